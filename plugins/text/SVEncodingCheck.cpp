#include "plugins/text/SVEncodingCheck.h"

#include "plugins/text/SVUTF8Validator.h"
#include "protocol/SVCallbackData.h"

#include <cstring>
#include <memory>

namespace SVEncodingCheck {

namespace {

constexpr size_t kChunk = 64 * 1024;

// Follows the bytes in file order.
class Judge {
public:
    // False once the answer is known to be kSVFileTextOther.
    bool Feed(const UInt8* inBytes, size_t inLength)
    {
        // A NUL is no character of a text in UTF-8 or a code page: UTF-16 without a mark has them.
        if (std::memchr(inBytes, 0, inLength)) {
            mOther = true;
            return false;
        }
        if (!mBeyondAscii) {
            const size_t first = SVUTF8Validator::FirstNonAscii(inBytes, inLength);
            if (first == inLength)
                return true;
            mBeyondAscii = true;
            inBytes += first;
            inLength -= first;
        }
        mOther = !mValidator.Feed(inBytes, inLength);
        return !mOther;
    }
    UInt8 Answer() const
    {
        if (mOther || !mValidator.IsComplete())
            return kSVFileTextOther;
        return mBeyondAscii ? kSVFileTextUTF8 : kSVFileTextASCII;
    }

private:
    SVUTF8Validator mValidator;
    bool mBeyondAscii = false;
    bool mOther = false;
};

UInt8 MarkOf(const UInt8* inBytes, size_t inLength)
{
    if (inLength >= 2 && ((inBytes[0] == 0xFE && inBytes[1] == 0xFF) || (inBytes[0] == 0xFF && inBytes[1] == 0xFE)))
        return kSVFileTextUTF16Mark;
    if (inLength >= 3 && inBytes[0] == 0xEF && inBytes[1] == 0xBB && inBytes[2] == 0xBF)
        return kSVFileTextUTF8Mark;
    return 0;
}

} // namespace

UInt8 Examine(const UInt8* inBytes, size_t inLength)
{
    if (const UInt8 mark = MarkOf(inBytes, inLength))
        return mark;
    Judge judge;
    judge.Feed(inBytes, inLength);
    return judge.Answer();
}

UInt8 Examine(LStream& ioSource)
{
    ioSource.SetMarker(0, streamFrom_Start);
    const std::unique_ptr<UInt8[]> chunk(new UInt8[kChunk]);
    SInt32 got = ioSource.ReadData(chunk.get(), SInt32(kChunk));
    UInt8 answer = got > 0 ? MarkOf(chunk.get(), size_t(got)) : 0;
    if (answer == 0) {
        Judge judge;
        while (got > 0 && judge.Feed(chunk.get(), size_t(got)) && got == SInt32(kChunk))
            got = ioSource.ReadData(chunk.get(), SInt32(kChunk));
        answer = judge.Answer();
    }
    ioSource.SetMarker(0, streamFrom_Start);
    return answer;
}

} // namespace SVEncodingCheck
