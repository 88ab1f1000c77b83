#include "plugins/text/SVTextEncoder.h"

#include "framework/core/LException.h"
#include "plugins/common/SVLostCharacters.h"
#include "toolbox/text/TextCodec.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(UniChar unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(UniChar unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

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

// East Asian wide and fullwidth characters take two columns, as in a terminal.
UInt32 ColumnsOf(UInt32 codePoint)
{
    const bool wide = (codePoint >= 0x1100 && codePoint <= 0x115F) || (codePoint >= 0x2E80 && codePoint <= 0x303E)
        || (codePoint >= 0x3041 && codePoint <= 0x33FF) || (codePoint >= 0x3400 && codePoint <= 0x4DBF)
        || (codePoint >= 0x4E00 && codePoint <= 0x9FFF) || (codePoint >= 0xA000 && codePoint <= 0xA4CF)
        || (codePoint >= 0xAC00 && codePoint <= 0xD7A3) || (codePoint >= 0xF900 && codePoint <= 0xFAFF)
        || (codePoint >= 0xFE30 && codePoint <= 0xFE4F) || (codePoint >= 0xFF00 && codePoint <= 0xFF60)
        || (codePoint >= 0xFFE0 && codePoint <= 0xFFE6) || (codePoint >= 0x20000 && codePoint <= 0x3FFFD);
    return wide ? 2 : 1;
}

} // namespace

SVTextEncoder::SVTextEncoder() : mEncoding(kTextEncodingUTF8) {}

SVTextEncoder::~SVTextEncoder() = default;

void SVTextEncoder::SetEncoding(UInt32 encoding)
{
    if (encoding == kTextEncodingUTF8) {
        mCodec.reset();
    } else {
        std::unique_ptr<grix::text::TextCodec> codec = grix::text::MakeTextCodec(encoding);
        if (!codec || grix::text::IsNativeUTF16(encoding))
            Throw_(kTextUnsupportedEncodingErr);
        mCodec = std::move(codec);
    }
    mEncoding = encoding;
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
        if (unit < 0x80) {
            mBytes.push_back(UInt8(unit));
            ++at;
            continue;
        }
        UInt32 length = 0;
        const UInt32 codePoint = CodePointAt(units, count, at, length);
        mLost = mLost || (codePoint >= 0xD800 && codePoint <= 0xDFFF);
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
    mBytes.resize(size_t(count) * 2 + 16);
    const UniChar* in = units;
    const UniChar* const inEnd = units + count;
    size_t written = 0;
    for (;;) {
        UInt8* out = mBytes.data() + written;
        const CodecStop stop = mCodec->Encode(in, inEnd, out, mBytes.data() + mBytes.size());
        written = size_t(out - mBytes.data());
        if (stop == CodecStop::kDone) {
            UInt8* finish = mBytes.data() + written;
            if (mCodec->FinishEncode(finish, mBytes.data() + mBytes.size())) {
                written = size_t(finish - mBytes.data());
                break;
            }
            mBytes.resize(mBytes.size() + 16);
            continue;
        }
        if (stop == CodecStop::kOutputFull || mBytes.size() - written < 16) {
            mBytes.resize(mBytes.size() * 2);
            continue;
        }
        // A character the code page lacks (or a lone surrogate): one '?'.
        mLost = true;
        mBytes[written++] = '?';
        UInt32 length = 1;
        if (in < inEnd)
            CodePointAt(units, count, UInt32(in - units), length);
        in += std::min<ptrdiff_t>(length, inEnd - in);
    }
    mBytes.resize(written);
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
