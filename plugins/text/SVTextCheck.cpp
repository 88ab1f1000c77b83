#include "plugins/text/SVTextCheck.h"

#include "framework/core/LStream.h"
#include "plugins/text/SVEncodingCheck.h"
#include "plugins/text/SVUTF8Validator.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/imaging/GraphicsImporter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace SVTextCheck {

namespace {

bool StartsWith(const UInt8* block, size_t length, const char* signature, size_t size, size_t at = 0)
{
    return length >= at + size && std::memcmp(block + at, signature, size) == 0;
}

bool IsPicture(const UInt8* block, size_t length)
{
    if (GuessImageFormat(block, length, 0, nullptr) != ImageFormat::Unknown || PictDataOffset(block, length) >= 0)
        return true;
    // Metafiles the decoders refuse are still pictures: a placeable header's key, a Windows metafile's
    // header (in memory or on disk, 9 words, version 3), an enhanced metafile's " EMF" at 40.
    if (StartsWith(block, length, "\xD7\xCD\xC6\x9A", 4) || StartsWith(block, length, " EMF", 4, 40))
        return true;
    return length >= 6 && (block[0] == 1 || block[0] == 2) && block[1] == 0 && block[2] == 9 && block[3] == 0
        && block[4] == 0 && block[5] == 3;
}

bool IsWorkbookContainer(const UInt8* block, size_t length)
{
    // A zip package (an Open XML workbook), a compound file (Excel 97 and later, Excel 5), or a bare
    // Excel record stream starting with its BOF record.
    if (StartsWith(block, length, "PK\x03\x04", 4) || StartsWith(block, length, "PK\x05\x06", 4)
        || StartsWith(block, length, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return true;
    return length >= 4 && block[0] == 0x09 && (block[1] == 0x00 || block[1] == 0x02 || block[1] == 0x04
                                                  || block[1] == 0x08);
}

bool StartsWithUTF16Mark(const UInt8* block, size_t length)
{
    return length >= 2 && ((block[0] == 0xFE && block[1] == 0xFF) || (block[0] == 0xFF && block[1] == 0xFE));
}

// Starts no text file can have: each signature holds bytes that are not text, or is a known format's
// own words.
bool HasBinarySignature(const UInt8* block, size_t length)
{
    static const struct {
        const char* bytes;
        size_t size;
    } kSignatures[] = {
        {"\x89PNG\r\n\x1A\n", 8},
        {"\xFF\xD8\xFF", 3},                       // JPEG
        {"GIF87a", 6},
        {"GIF89a", 6},
        {"PK\x03\x04", 4},                          // zip
        {"PK\x05\x06", 4},                          // an empty zip
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8},  // compound file
        {"\x1F\x8B", 2},                            // gzip
        {"\xFD" "7zXZ", 5},                          // xz
        {"7z\xBC\xAF\x27\x1C", 6},
        {"Rar!\x1A\x07", 6},
        {"\x7F" "ELF", 4},                           // Linux programs and libraries
        {"\xCF\xFA\xED\xFE", 4},                    // Mach-O programs
        {"\xCE\xFA\xED\xFE", 4},
        {"%PDF-", 5},
    };
    for (const auto& signature : kSignatures)
        if (StartsWith(block, length, signature.bytes, signature.size))
            return true;
    return false;
}

// UTF-16 text without a byte-order mark has NUL bytes too, but only at even or only at odd offsets;
// UTF-8 text may hold a few anywhere, stray bytes among more characters beyond ASCII.
bool HasNulsNoTextExplains(const UInt8* block, size_t length)
{
    bool even = false;
    bool odd = false;
    size_t nuls = 0;
    for (size_t at = 0; at < length; ++at) {
        if (block[at] == 0) {
            (at % 2 ? odd : even) = true;
            ++nuls;
        }
    }
    if (!even || !odd)
        return false;
    // A sequence the block's end cuts is neither counted nor stray.
    SVUTF8Validator validator;
    validator.Feed(block, length);
    return !SVEncodingCheck::IsMostlyUTF8(
        validator.FittingSequences(), validator.StrayBytes() + validator.Misfits() + nuls);
}

// Bytes no plain text holds: NUL and the control characters other than tab, line ends, and the
// escape and shifts with which ISO-2022 text changes character sets.
constexpr std::array<bool, 256> NotPlainBytes()
{
    std::array<bool, 256> table {};
    for (unsigned byte = 0; byte < 32; ++byte)
        table[byte] = true;
    table[0x7F] = true;
    for (UInt8 allowed : {'\t', '\n', '\v', '\f', '\r', '\x0E', '\x0F', '\x1B'})
        table[allowed] = false;
    return table;
}

bool IsPlainText(const UInt8* bytes, size_t length)
{
    static constexpr std::array<bool, 256> kNotPlain = NotPlainBytes();
    return std::none_of(bytes, bytes + length, [](UInt8 byte) { return kNotPlain[byte]; });
}

// The rest of the file, from the marker on, is plain text. It is read a chunk at a time until the
// first byte that is not: a binary file shows one within its first few hundred bytes.
bool RestIsPlainText(LStream& file)
{
    constexpr SInt32 kChunk = 64 * 1024;
    const std::unique_ptr<UInt8[]> chunk(new UInt8[kChunk]);
    for (;;) {
        const SInt32 got = file.ReadData(chunk.get(), kChunk);
        if (got <= 0)
            return true;
        if (!IsPlainText(chunk.get(), size_t(got)))
            return false;
        if (got < kChunk)
            return true;
    }
}

// What a block that is not text seems to be.
OSErr Classify(const UInt8* block, size_t length)
{
    // Creator 'BOBO' at 4: AppleWorks and ClarisWorks documents of every kind and version; the
    // AppleWorks importers took the spreadsheets they read.
    if (StartsWith(block, length, "BOBO", 4, 4))
        return kErrOtherAppleWorksDocument;
    if (IsPicture(block, length))
        return kErrPictureFile;
    if (IsWorkbookContainer(block, length))
        return kErrDamagedWorkbook;
    return kErrBinaryFile;
}

// The verdict of the first block; outNeedsRest when it is text only if the rest of the file is
// plain text too.
OSErr CheckFirstBlock(const UInt8* block, size_t length, bool& outNeedsRest)
{
    outNeedsRest = false;
    if (StartsWithUTF16Mark(block, length))
        return noErr;
    if (HasNulsNoTextExplains(block, length))
        return Classify(block, length);
    if (!HasBinarySignature(block, length))
        return noErr;
    if (!IsPlainText(block, length))
        return Classify(block, length);
    outNeedsRest = true;
    return noErr;
}

} // namespace

OSErr CheckContent(const UInt8* block, size_t length, LStream& file)
{
    bool needsRest = false;
    const OSErr err = CheckFirstBlock(block, length, needsRest);
    if (err != noErr || !needsRest)
        return err;
    file.SetMarker(SInt32(length), streamFrom_Start);
    return RestIsPlainText(file) ? noErr : Classify(block, length);
}

OSErr CheckContent(const UInt8* file, size_t length)
{
    const size_t blockLength = std::min(length, kBlockSize);
    bool needsRest = false;
    const OSErr err = CheckFirstBlock(file, blockLength, needsRest);
    if (err != noErr || !needsRest)
        return err;
    return IsPlainText(file + blockLength, length - blockLength) ? noErr : Classify(file, blockLength);
}

OSErr Check(const UInt8* block, size_t length, Reading reading, ConstStr31Param column, ConstStr31Param row)
{
    if (StartsWithUTF16Mark(block, length))
        return noErr;
    // Control characters that text holds, and the delimiters' own.
    std::array<bool, 32> allowed {};
    for (UInt8 c : {'\t', '\n', '\v', '\f', '\r'})
        allowed[c] = true;
    for (ConstStr31Param delimiter : {column, row}) {
        for (UInt8 i = 1; delimiter && i <= delimiter[0]; ++i) {
            if (delimiter[i] > 0 && delimiter[i] < 32)
                allowed[delimiter[i]] = true;
        }
    }
    const bool twoByte = reading == Reading::kUTF16;
    const size_t step = twoByte ? 2 : 1;
    size_t units = 0;
    size_t controls = 0;
    bool nul = false;
    for (size_t at = 0; at + step <= length; at += step, ++units) {
        const UInt16 unit = twoByte ? UInt16(block[at] << 8 | block[at + 1]) : block[at];
        if (unit == 0 && reading != Reading::kUTF8)
            nul = true;
        else if ((unit < 32 && !allowed[unit]) || unit == 0x7F)
            ++controls;
    }
    if (!nul && controls * 2 <= units)
        return noErr;
    return Classify(block, length);
}

} // namespace SVTextCheck
