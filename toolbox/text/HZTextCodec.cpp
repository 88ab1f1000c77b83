/*
 * Converts between HZ and UTF-16 one character at a time and remembers for each direction whether
 * it is inside a GB run. Decode interprets the tilde escapes and Encode writes them where the text
 * changes between ASCII and GB; the GB characters themselves go through mGB as EUC-CN. The cursors
 * move only past whole characters and escapes, so a call can resume where the last one stopped. At
 * the end of a text FinishEncode must close an open run, and Reset forgets the state of both
 * directions.
 */
#include "toolbox/text/HZTextCodec.h"

namespace grix::text {

std::unique_ptr<HZTextCodec> HZTextCodec::Open()
{
    auto gb = IconvTextCodec::Open("EUC-CN");
    if (!gb)
        return nullptr;
    return std::unique_ptr<HZTextCodec>(new HZTextCodec(std::move(gb)));
}

CodecStop HZTextCodec::Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd)
{
    while (in < inEnd) {
        const UInt8 byte = in[0];
        // The tilde is tested before the GB range, so inside a run too it starts an escape and is
        // never a lead byte.
        if (byte == '~') {
            if (inEnd - in < 2)
                return CodecStop::kIncomplete;
            switch (in[1]) {
            case '~':
                if (out == outEnd)
                    return CodecStop::kOutputFull;
                *out++ = '~';
                break;
            case '{':
                mDecodingGB = true;
                break;
            case '}':
                mDecodingGB = false;
                break;
            // An escaped line end joins two lines: both bytes go, nothing is written and the run
            // stays as it was.
            case '\n':
                break;
            default:
                return CodecStop::kInvalid;
            }
            in += 2;
            continue;
        }
        if (!mDecodingGB || byte == '\n' || byte == '\r') {
            // A line end also ends a GB run: writers may not carry one across lines.
            if (byte >= 0x80)
                return CodecStop::kInvalid;
            if (out == outEnd)
                return CodecStop::kOutputFull;
            // The state changes only after the room check, so a retry after kOutputFull meets the
            // same byte in the same state.
            mDecodingGB = mDecodingGB && byte != '\n' && byte != '\r';
            *out++ = byte;
            ++in;
            continue;
        }
        if (byte < 0x21 || byte > 0x7E)
            return CodecStop::kInvalid;
        if (inEnd - in < 2)
            return CodecStop::kIncomplete;
        if (in[1] < 0x21 || in[1] > 0x7E)
            return CodecStop::kInvalid;
        // Setting the high bits turns the pair into EUC-CN: 0x30 0x21 becomes 0xB0 0xA1.
        const UInt8 euc[2] = {UInt8(byte | 0x80), UInt8(in[1] | 0x80)};
        const UInt8* eucCursor = euc;
        UniChar unit[2];
        UniChar* unitCursor = unit;
        if (mGB->Decode(eucCursor, euc + 2, unitCursor, unit + 2) != CodecStop::kDone || unitCursor != unit + 1)
            return CodecStop::kInvalid;
        // The character was decoded into a local buffer and in has not moved, so a full output
        // loses nothing.
        if (out == outEnd)
            return CodecStop::kOutputFull;
        *out++ = unit[0];
        in += 2;
    }
    return CodecStop::kDone;
}

CodecStop HZTextCodec::Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd)
{
    for (; in < inEnd; ++in) {
        const UniChar unit = *in;
        if (unit < 0x80) {
            // Escape and character are written together or not at all. A tilde inside a run needs
            // 4 bytes, "~}" and "~~".
            const ptrdiff_t needed = (mEncodingGB ? 2 : 0) + (unit == '~' ? 2 : 1);
            if (outEnd - out < needed)
                return CodecStop::kOutputFull;
            if (mEncodingGB) {
                *out++ = '~';
                *out++ = '}';
                mEncodingGB = false;
            }
            if (unit == '~')
                *out++ = '~';
            *out++ = UInt8(unit);
            continue;
        }
        UInt8 euc[4];
        UInt8* eucCursor = euc;
        const UniChar* unitCursor = in;
        // Only a two-byte result with both bytes from 0xA1 up can be written in 7 bits. Units are
        // passed singly, so half of a surrogate pair is refused here.
        if (mGB->Encode(unitCursor, in + 1, eucCursor, euc + sizeof euc) != CodecStop::kDone || eucCursor != euc + 2
            || euc[0] < 0xA1 || euc[1] < 0xA1)
            return CodecStop::kInvalid;
        const ptrdiff_t needed = (mEncodingGB ? 0 : 2) + 2;
        if (outEnd - out < needed)
            return CodecStop::kOutputFull;
        if (!mEncodingGB) {
            *out++ = '~';
            *out++ = '{';
            mEncodingGB = true;
        }
        *out++ = euc[0] & 0x7F;
        *out++ = euc[1] & 0x7F;
    }
    return CodecStop::kDone;
}

bool HZTextCodec::FinishEncode(UInt8*& out, UInt8* outEnd)
{
    if (!mEncodingGB)
        return true;
    // On failure the run stays open, and the call can be repeated with more room.
    if (outEnd - out < 2)
        return false;
    *out++ = '~';
    *out++ = '}';
    mEncodingGB = false;
    return true;
}

void HZTextCodec::Reset()
{
    mDecodingGB = false;
    mEncodingGB = false;
}

} // namespace grix::text
