#include "foundation/CUnicodeToEnc.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleLocker.h"
#include "foundation/ConverterOutput.h"
#include "toolbox/memory/MacMemory.h"

namespace {

OSStatus EncodeStep(void* converter, const char* input, ByteCount inputLength, char* output, ByteCount room,
                    ByteCount& read, ByteCount& written)
{
    return ConvertFromUnicodeToText(static_cast<UnicodeToTextInfo>(converter), inputLength,
                                    reinterpret_cast<const UniChar*>(input),
                                    kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask, 0, nullptr, nullptr, nullptr,
                                    room, &read, &written, output);
}

} // namespace

CUnicodeToEnc::CUnicodeToEnc(TextEncoding encoding)
{
    const UnicodeMapping mapping = NativeUTF16Mapping(encoding);
    ThrowIfOSStatus_(CreateUnicodeToTextInfo(&mapping, &mConverter));
}

CUnicodeToEnc::~CUnicodeToEnc()
{
    if (mConverter)
        DisposeUnicodeToTextInfo(&mConverter);
}

Handle CUnicodeToEnc::Convert(const char* data, unsigned long length)
{
    if (!mConverter)
        return nullptr;
    OSStatus status = noErr;
    return ConvertIntoHandle(mConverter, EncodeStep, data, length, status);
}

Handle CUnicodeToEnc::Convert(Handle text)
{
    if (!text)
        return nullptr;
    StHandleLocker lock(text);
    return Convert(*text, static_cast<unsigned long>(GetHandleSize(text)));
}
