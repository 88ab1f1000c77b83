#include "foundation/CEncToUnicode.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleLocker.h"
#include "foundation/ConverterOutput.h"
#include "toolbox/memory/MacMemory.h"

namespace {

OSStatus DecodeStep(void* converter, const char* input, ByteCount inputLength, char* output, ByteCount room,
                    ByteCount& read, ByteCount& written)
{
    return ConvertFromTextToUnicode(static_cast<TextToUnicodeInfo>(converter), inputLength, input,
                                    kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask, 0, nullptr, nullptr, nullptr,
                                    room, &read, &written, reinterpret_cast<UniChar*>(output));
}

} // namespace

CEncToUnicode::CEncToUnicode(TextEncoding encoding)
{
    const UnicodeMapping mapping = NativeUTF16Mapping(encoding);
    ThrowIfOSStatus_(CreateTextToUnicodeInfo(&mapping, &mConverter));
}

CEncToUnicode::~CEncToUnicode()
{
    DisposeTextToUnicodeInfo(&mConverter);
}

Handle CEncToUnicode::Convert(const char* data, unsigned long length)
{
    OSStatus status = noErr;
    Handle result = ConvertIntoHandle(mConverter, DecodeStep, data, length, status);
    if (!result)
        Throw_(status);
    return result;
}

Handle CEncToUnicode::Convert(Handle text)
{
    ThrowIfNil_(text);
    StHandleLocker lock(text);
    return Convert(*text, static_cast<unsigned long>(GetHandleSize(text)));
}
