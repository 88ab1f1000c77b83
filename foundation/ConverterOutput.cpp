#include "foundation/ConverterOutput.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextEncoding.h"

#include <algorithm>

namespace {

// Releases the output handle unless the conversion hands it over.
class StOutputHandle {
public:
    explicit StOutputHandle(Handle handle) : mHandle(handle) {}
    ~StOutputHandle()
    {
        if (mHandle)
            DisposeHandle(mHandle);
    }
    StOutputHandle(const StOutputHandle&) = delete;
    StOutputHandle& operator=(const StOutputHandle&) = delete;

    Handle Get() const { return mHandle; }
    Handle Release()
    {
        Handle handle = mHandle;
        mHandle = nullptr;
        return handle;
    }

private:
    Handle mHandle;
};

bool IsBufferFull(OSStatus status)
{
    return status == kTECOutputBufferFullStatus || status == kTECBufferBelowMinimumSizeErr;
}

} // namespace

void ResizeOutputHandle(Handle output, char*& write, Size step)
{
    const Size offset = write - *output;
    HUnlock(output);
    SetHandleSize(output, GetHandleSize(output) + step);
    ThrowIfOSErr_(MemError());
    HLock(output);
    write = *output + offset;
}

Handle ConvertIntoHandle(void* converter, ConverterCall call, const char* data, unsigned long length,
                         OSStatus& outStatus)
{
    // Handles stop at kMaxBlockSize, so a longer input could not even get its first buffer.
    if (length > static_cast<unsigned long>(kMaxBlockSize))
        Throw_(err_NilPointer);
    const Size step = std::max<Size>(Size(length), 32);
    StOutputHandle output(NewHandle(step));
    if (!output.Get())
        Throw_(err_NilPointer);
    HLock(output.Get());
    char* write = *output.Get();
    Size room = step;
    Size written = 0;
    const char* input = data;
    ByteCount remaining = ByteCount(length);
    OSStatus status = noErr;
    do {
        ByteCount read = 0;
        ByteCount justWritten = 0;
        status = call(converter, input, remaining, write, ByteCount(room), read, justWritten);
        if (IsBufferFull(status)) {
            ResizeOutputHandle(output.Get(), write, step);
            room = room - Size(justWritten) + step;
        } else {
            room -= Size(justWritten);
        }
        write += justWritten;
        written += Size(justWritten);
        input += read;
        remaining -= read;
    } while (IsBufferFull(status));
    HUnlock(output.Get());
    outStatus = status;
    if (status != noErr && status != kTECUsedFallbacksStatus)
        return nullptr;
    if (written < GetHandleSize(output.Get()))
        SetHandleSize(output.Get(), written);
    return output.Release();
}

UnicodeMapping NativeUTF16Mapping(TextEncoding other)
{
    return {ResolveDefaultTextEncoding(
                CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant, kUnicode16BitFormat)),
            other, kUnicodeUseLatestMapping};
}
