#include "plugins/text/SVEncodingCheck.h"

#include "plugins/text/SVRomanPageGuess.h"
#include "plugins/text/SVUTF8Validator.h"
#include "protocol/SVCallbackData.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace SVEncodingCheck {

namespace {

constexpr size_t kChunk = 64 * 1024;

// Follows the bytes in file order.
class Judge {
public:
    explicit Judge(UInt64 inLength) : mLeft(inLength) {}

    // False once the answer is known to be kSVFileTextOther.
    bool Feed(const UInt8* inBytes, size_t inLength)
    {
        // A NUL is a stray byte of UTF-8 text, one U+FFFD; UTF-16 without a mark has them by the half.
        mNuls += UInt64(std::count(inBytes, inBytes + inLength, UInt8(0)));
        mValidator.Feed(inBytes, inLength);
        mPage.Feed(inBytes, inLength);
        mLeft -= std::min<UInt64>(mLeft, inLength);
        // Each sequence still to come takes two bytes at least (one that has begun, one more):
        // past this many stray bytes and misfits the rest cannot make the file UTF-8.
        return IsMostlyUTF8(mValidator.FittingSequences() + mLeft / 2 + 1, Against());
    }
    Verdict Answer()
    {
        mValidator.Finish();
        mPage.Finish();
        const UInt64 stray = mValidator.StrayBytes() + mNuls;
        if (Against() == 0 && mValidator.ValidSequences() == 0)
            return {kSVFileTextASCII, 0, 0};
        // Sequences that are all silent tell nothing of UTF-8: the bytes are a code page's.
        if (!IsMostlyUTF8(mValidator.FittingSequences(), Against()))
            return {kSVFileTextOther, 0, mPage.Page()};
        // Misfits are well formed: read as UTF-8, only stray bytes become U+FFFD.
        if (stray == 0)
            return {kSVFileTextUTF8, 0, 0};
        return {kSVFileTextUTF8Mostly, UInt32(std::min<UInt64>(stray, std::numeric_limits<UInt32>::max())), 0};
    }

private:
    UInt64 Against() const { return mValidator.StrayBytes() + mNuls + mValidator.Misfits(); }

    SVUTF8Validator mValidator;
    SVRomanPageGuess mPage;
    UInt64 mNuls = 0;
    UInt64 mLeft; // bytes of the file not fed yet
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

Verdict Examine(const UInt8* inBytes, size_t inLength)
{
    if (const UInt8 mark = MarkOf(inBytes, inLength))
        return {mark, 0, 0};
    Judge judge(inLength);
    judge.Feed(inBytes, inLength);
    return judge.Answer();
}

Verdict Examine(LStream& ioSource)
{
    ioSource.SetMarker(0, streamFrom_Start);
    const std::unique_ptr<UInt8[]> chunk(new UInt8[kChunk]);
    SInt32 got = ioSource.ReadData(chunk.get(), SInt32(kChunk));
    Verdict verdict {got > 0 ? MarkOf(chunk.get(), size_t(got)) : UInt8(0), 0, 0};
    if (verdict.fileText == 0) {
        Judge judge(UInt64(std::max<SInt64>(ioSource.GetLength(), 0)));
        while (got > 0 && judge.Feed(chunk.get(), size_t(got)) && got == SInt32(kChunk))
            got = ioSource.ReadData(chunk.get(), SInt32(kChunk));
        verdict = judge.Answer();
    }
    ioSource.SetMarker(0, streamFrom_Start);
    return verdict;
}

} // namespace SVEncodingCheck
