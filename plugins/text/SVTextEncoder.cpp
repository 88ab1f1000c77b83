#include "plugins/text/SVTextEncoder.h"

#include "framework/core/LException.h"
#include "plugins/common/SVLostCharacters.h"
#include "toolbox/text/TextCodec.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/text/UnicodeTables.h"

#include <algorithm>
#include <iterator>

namespace {

using grix::text::IsHighSurrogate;
using grix::text::IsLowSurrogate;

// What a code page is handed at a time: after a character it lacks, a little, growing while the
// text goes well. A codec may look at all it is handed before it stops at such a character, so
// what it is handed again after each stop must stay in proportion to what it wrote.
constexpr size_t kFirstWindow = 1;
constexpr size_t kLargestWindow = 4096;
// Room kept free at the end of the output, for a codec's escape sequences.
constexpr size_t kRoom = 16;

// The code point at units[at] and how many units it takes; a lone surrogate is itself.
UInt32 CodePointAt(const UniChar* units, UInt32 count, UInt32 at, UInt32& outLength)
{
    const UniChar unit = units[at];
    if (IsHighSurrogate(unit) && at + 1 < count && IsLowSurrogate(units[at + 1])) {
        outLength = 2;
        return 0x10000 + ((UInt32(unit) - 0xD800) << 10) + (UInt32(units[at + 1]) - 0xDC00);
    }
    outLength = 1;
    return unit;
}

bool IsUnicodeEncoding(UInt32 encoding)
{
    const TextEncodingBase base = GetTextEncodingBase(encoding);
    return base >= 0x100 && base <= 0x1FF;
}

// Wide and fullwidth characters, and emoji, take two columns, as in a terminal.
UInt32 ColumnsOf(UInt32 codePoint)
{
    return grix::text::IsWideCharacter(codePoint) ? 2 : 1;
}

} // namespace

SVTextEncoder::SVTextEncoder() : mEncoding(kTextEncodingUTF8) {}

SVTextEncoder::~SVTextEncoder() = default;

void SVTextEncoder::SetEncoding(UInt32 encoding)
{
    if (encoding == kTextEncodingUTF8 || grix::text::IsNativeUTF16(encoding)) {
        mCodec.reset();
        mEncoding = encoding;
        mUTF16 = encoding != kTextEncodingUTF8;
        return;
    }
    // Other forms of Unicode (UTF-32, UTF-7, UTF-16 of a fixed order) would need delimiters of
    // their own too; no code page stands for them.
    std::unique_ptr<grix::text::TextCodec> codec = grix::text::MakeTextCodec(encoding);
    if (!codec || IsUnicodeEncoding(encoding))
        Throw_(kTextUnsupportedEncodingErr);
    SetCodePage(encoding, std::move(codec));
}

void SVTextEncoder::SetCodePage(UInt32 encoding, std::unique_ptr<grix::text::TextCodec> codec)
{
    mCodec = std::move(codec);
    mEncoding = encoding;
    mUTF16 = false;
    mLacked.assign(0x10000 / 64, 0);
    // A code page that shifts writes ESC, SO and SI as they are, and its readers then take them for
    // its own escapes: those it cannot read back are lacked, and no window holds them.
    mStopControls = UInt32(1) << 0;
    for (const UniChar control : {UniChar(0x0E), UniChar(0x0F), UniChar(0x1B)}) {
        if (!ReadsBack(control)) {
            mLacked[0] |= UInt64(1) << control;
            mStopControls |= UInt32(1) << control;
        }
    }
    mCodec->Reset();
}

bool SVTextEncoder::ReadsBack(UniChar unit)
{
    using grix::text::CodecStop;
    mCodec->Reset();
    UInt8 bytes[32];
    const UniChar* in = &unit;
    UInt8* out = bytes;
    if (mCodec->Encode(in, in + 1, out, bytes + sizeof bytes) != CodecStop::kDone
        || !mCodec->FinishEncode(out, bytes + sizeof bytes))
        return false;
    mCodec->Reset();
    const UInt8* read = bytes;
    UniChar units[32];
    UniChar* back = units;
    return mCodec->Decode(read, out, back, units + std::size(units)) == CodecStop::kDone
        && mCodec->FinishDecode(back, units + std::size(units)) && back == units + 1 && units[0] == unit;
}

std::string SVTextEncoder::EncodingName() const
{
    return SVLostCharacters::TextEncodingName(mEncoding);
}

void SVTextEncoder::Convert(const UniChar* units, UInt32 count)
{
    mBytes.clear();
    mLost = false;
    if (mCodec)
        ConvertToCodePage(units, count);
    else
        ConvertToUTF8(units, count);
}

void SVTextEncoder::ConvertToUTF8(const UniChar* units, UInt32 count)
{
    mBytes.reserve(size_t(count) * 3);
    for (UInt32 at = 0; at < count;) {
        const UniChar unit = units[at];
        if (unit < 0x80 && unit != 0) {
            mBytes.push_back(UInt8(unit));
            ++at;
            continue;
        }
        UInt32 length = 0;
        UInt32 codePoint = CodePointAt(units, count, at, length);
        // A NUL would make the file binary to its readers.
        if (codePoint == 0 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            codePoint = 0xFFFD;
            mLost = true;
        }
        char encoded[4];
        const size_t size = grix::text::EncodeUTF8(codePoint, encoded);
        mBytes.insert(mBytes.end(), encoded, encoded + size);
        at += length;
    }
}

void SVTextEncoder::ConvertToCodePage(const UniChar* units, UInt32 count)
{
    using grix::text::CodecStop;
    mCodec->Reset();
    mBytes.resize(size_t(count) * 2 + kRoom);
    size_t written = 0;
    // A character lost is a '?', which the codec writes: a code page that shifts leaves its
    // double-byte state first (there the byte would be half of another character). Right after
    // the codec wrote '?' as that byte, and nothing since, more are the byte; otherwise they wait
    // to be written together before the next text.
    UInt32 waiting = 0;
    bool afterMark = false;
    auto lose = [&] {
        mLost = true;
        if (!afterMark) {
            ++waiting;
            return;
        }
        if (mBytes.size() - written < kRoom)
            mBytes.resize(mBytes.size() * 2);
        mBytes[written++] = '?';
    };
    size_t window = kLargestWindow;
    for (UInt32 at = 0; at < count;) {
        UInt32 length = 1;
        if (IsKnownLost(units, count, at, length)) {
            lose();
            at += length;
            continue;
        }
        if (waiting > 0) {
            afterMark = WriteQuestionMarks(waiting, written);
            waiting = 0;
        }
        // At most a window, ending between characters and before a NUL or a control the code
        // page cannot read back.
        UInt32 end = at + UInt32(std::min<size_t>(window, count - at));
        if (end < count && IsHighSurrogate(units[end - 1]) && IsLowSurrogate(units[end]))
            ++end;
        const UniChar* in = units + at;
        const size_t before = written;
        const UniChar* const stops = std::find_if(
            in, units + end, [this](UniChar unit) { return unit < 32 && (mStopControls >> unit & 1); });
        const CodecStop stop = Encode(in, stops, written);
        afterMark = afterMark && in == units + at && written == before;
        at = UInt32(in - units);
        if (stop == CodecStop::kDone) {
            window = std::min(window * 2, kLargestWindow);
            continue;
        }
        // The code page lacks the character at `at` (or it is a lone surrogate).
        CodePointAt(units, count, at, length);
        if (length == 1 && !IsHighSurrogate(units[at]) && !IsLowSurrogate(units[at]))
            mLacked[units[at] / 64] |= UInt64(1) << (units[at] % 64);
        lose();
        at += length;
        window = kFirstWindow;
    }
    if (waiting > 0)
        WriteQuestionMarks(waiting, written);
    for (;;) {
        UInt8* finish = mBytes.data() + written;
        if (mCodec->FinishEncode(finish, mBytes.data() + mBytes.size())) {
            written = size_t(finish - mBytes.data());
            break;
        }
        mBytes.resize(mBytes.size() * 2);
    }
    mBytes.resize(written);
}

bool SVTextEncoder::IsKnownLost(const UniChar* units, UInt32 count, UInt32 at, UInt32& outLength) const
{
    const UInt32 codePoint = CodePointAt(units, count, at, outLength);
    return codePoint == 0 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        || (codePoint < 0x10000 && (mLacked[codePoint / 64] >> (codePoint % 64) & 1));
}

grix::text::CodecStop SVTextEncoder::Encode(const UniChar*& ioIn, const UniChar* inEnd, size_t& ioWritten)
{
    for (;;) {
        UInt8* out = mBytes.data() + ioWritten;
        const grix::text::CodecStop stop = mCodec->Encode(ioIn, inEnd, out, mBytes.data() + mBytes.size());
        ioWritten = size_t(out - mBytes.data());
        if (stop != grix::text::CodecStop::kOutputFull && mBytes.size() - ioWritten >= kRoom)
            return stop;
        mBytes.resize(mBytes.size() * 2);
        if (stop != grix::text::CodecStop::kOutputFull)
            return stop;
    }
}

bool SVTextEncoder::WriteQuestionMarks(UInt32 count, size_t& ioWritten)
{
    static const std::vector<UniChar> kMarks(64, UniChar('?'));
    const size_t start = ioWritten;
    for (UInt32 left = count; left > 0;) {
        const UInt32 chunk = std::min<UInt32>(left, UInt32(kMarks.size()));
        const UniChar* in = kMarks.data();
        Encode(in, kMarks.data() + chunk, ioWritten);
        // A code page without '?' (none is offered) gets the byte.
        for (; in < kMarks.data() + chunk; ++in) {
            if (mBytes.size() - ioWritten < kRoom)
                mBytes.resize(mBytes.size() * 2);
            mBytes[ioWritten++] = '?';
        }
        left -= chunk;
    }
    return ioWritten - start == count && mBytes[ioWritten - 1] == '?';
}

UInt32 SVTextEncoder::Columns(const UniChar* units, UInt32 count)
{
    UInt32 columns = 0;
    FittingUnits(units, count, 0xFFFFFFFF, columns);
    return columns;
}

UInt32 SVTextEncoder::FittingUnits(const UniChar* units, UInt32 count, UInt32 inColumns, UInt32& outColumns)
{
    UInt32 at = 0;
    outColumns = 0;
    while (at < count) {
        UInt32 length = 0;
        const UInt32 columns = ColumnsOf(CodePointAt(units, count, at, length));
        if (outColumns + columns > inColumns)
            break;
        outColumns += columns;
        at += length;
    }
    return at;
}
