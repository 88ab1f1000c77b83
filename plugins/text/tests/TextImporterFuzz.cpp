// Fuzz target for the text importer, run as the host runs it: the check-file
// phase, then (when it takes the file) the import, with the delimiters of the
// settings and the encoding the host proposes for what the importer tells of
// the file. The first byte of the input chooses them:
//   bits 0-1  the import encoding stored in the preferences: Mac Roman,
//             Windows Latin 1, UTF-8 (as grix-convert --encoding utf8 sets it)
//             or 16-bit Unicode (as another host may answer)
//   bit 2     a UTF-8 byte-order mark goes before the rest of the input
//   bits 3-4  the column delimiter: ";" (a custom one), tab, comma or space
//   bit 5     the row delimiter: any line end, or "||" (a custom one)
//   bits 6-7  both set: the user cancels the question; 1: the stored encoding
//             is the user's choice for the file (as grix-convert --encoding
//             makes it)
// The rest is the file. Besides not crashing, it checks what the importer
// promises: refusals and results are documented codes; what it tells of the
// file is what the file is, with its stray bytes and the characters that do
// not fit their neighbours; one sheet, cells in order
// on the sheet's rows and columns, none past the cell's length in UTF-16
// units as the host converts it, no text that the file does not hold (a NUL
// byte read as UTF-8 becomes the three bytes of U+FFFD); the encoding each
// cell is read in is the documented one, and UTF-8 cells hold no NUL.
#include "foundation/CEncToUnicode.h"
#include "foundation/SVUtils.h"
#include "plugins/common/SVImporter.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "plugins/text/SVDelimTextStream.h"
#include "plugins/text/SVTextImporter.h"
#include "testing/FuzzChecks.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/UnicodeTables.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using grixtest::FuzzCheck;

constexpr UInt32 kStored[] = {kTextEncodingMacRoman, kTextEncodingWindowsLatin1, grixtest::kUTF8,
                              grixtest::kUnicode};
constexpr SInt16 kColumnKinds[] = {kSVDelimiterCustom, kSVDelimiterTab, kSVDelimiterComma, kSVDelimiterSpace};

// The length of the well-formed UTF-8 character of more than one byte at the start, 0 when
// none starts there; written apart from the importer's validator: no overlong form, no
// surrogate, nothing past U+10FFFF, no sequence cut by the end.
size_t SequenceAt(const UInt8* inAt, const UInt8* inEnd)
{
    const UInt8 lead = *inAt;
    size_t more = 0;
    UInt8 low = 0x80;
    UInt8 high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (size_t(inEnd - inAt) <= more || inAt[1] < low || inAt[1] > high)
        return 0;
    for (size_t i = 2; i <= more; ++i)
        if (inAt[i] < 0x80 || inAt[i] > 0xBF)
            return 0;
    return more + 1;
}

// What the file is (kSVFileText...) and its stray bytes, judged apart from the importer: each NUL
// and each byte beyond ASCII that no well-formed sequence holds is stray, a two-byte sequence
// whose character is of another script than Latin beside a Latin letter (a Greek one: between two)
// does not fit, and an IPA or modifier letter tells nothing unless it is between Latin letters;
// UTF-8 needs more fitting sequences than stray bytes and misfits together.
std::pair<UInt8, UInt32> FileText(const std::string& inFile)
{
    using grix::text::ScriptKind;
    if (inFile.compare(0, 2, "\xFE\xFF") == 0 || inFile.compare(0, 2, "\xFF\xFE") == 0)
        return {kSVFileTextUTF16Mark, 0};
    if (inFile.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return {kSVFileTextUTF8Mark, 0};
    struct Character {
        bool sequence;
        ScriptKind kind;
        UInt32 code;
    };
    std::vector<Character> characters;
    size_t stray = 0;
    const auto* at = reinterpret_cast<const UInt8*>(inFile.data());
    const auto* end = at + inFile.size();
    while (at < end) {
        if (*at > 0 && *at < 0x80) {
            const bool letter = (*at >= 'A' && *at <= 'Z') || (*at >= 'a' && *at <= 'z');
            characters.push_back({false, letter ? ScriptKind::kLatinLetter : ScriptKind::kNeutral, *at});
            ++at;
        } else if (const size_t length = *at ? SequenceAt(at, end) : 0) {
            UInt32 code = *at & (0xFF >> (length + 1));
            for (size_t i = 1; i < length; ++i)
                code = code << 6 | (at[i] & 0x3F);
            characters.push_back({true, grix::text::ScriptKindOf(code), code});
            at += length;
        } else {
            characters.push_back({false, ScriptKind::kNeutral, *at});
            ++stray;
            ++at;
        }
    }
    size_t valid = 0;
    size_t misfits = 0;
    size_t silent = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (!characters[i].sequence)
            continue;
        ++valid;
        const bool before = i > 0 && characters[i - 1].kind == ScriptKind::kLatinLetter;
        const bool after = i + 1 < characters.size() && characters[i + 1].kind == ScriptKind::kLatinLetter;
        if (characters[i].code >= 0x250 && characters[i].code <= 0x2FF)
            silent += !(before && after);
        else if (characters[i].code < 0x800)
            misfits += characters[i].kind == ScriptKind::kOther ? before || after
                                                                : characters[i].kind == ScriptKind::kGreek && before && after;
    }
    if (stray + misfits == 0 && valid == 0)
        return {kSVFileTextASCII, 0};
    if (valid - misfits - silent <= stray + misfits)
        return {kSVFileTextOther, 0};
    return {stray == 0 ? kSVFileTextUTF8 : kSVFileTextUTF8Mostly, UInt32(stray)};
}

// The encoding the host proposes: the stored one when the user chose it for a file without a
// mark; UTF-8 for text that is UTF-8, or nearly; for any other the code page of the preferences
// (UTF-8 only as a tool sets it; ASCII keeps a code page), but the Western page the importer names
// over a Western one; the mark decides for UTF-16.
UInt32 HostProposal(UInt8 inFileText, UInt8 inFilePage, UInt32 inStored, bool inChosen)
{
    if (inChosen && inFileText != kSVFileTextUTF8Mark && inFileText != kSVFileTextUTF16Mark)
        return inStored;
    switch (inFileText) {
    case kSVFileTextUTF8Mark:
    case kSVFileTextUTF8:
    case kSVFileTextUTF8Mostly:
        return grixtest::kUTF8;
    case kSVFileTextASCII:
        return inStored == grixtest::kUTF8 ? kTextEncodingWindowsLatin1 : inStored;
    case kSVFileTextOther:
        if (inStored != kTextEncodingMacRoman && inStored != kTextEncodingWindowsLatin1)
            return inStored;
        return inFilePage == kSVFilePageMacRoman ? kTextEncodingMacRoman
            : inFilePage == kSVFilePageWindowsLatin1 ? kTextEncodingWindowsLatin1
                                                     : inStored;
    default:
        return inStored;
    }
}

// The encoding the file's text is read in: a UTF-16 mark decides, then UTF-8 throughout unless the
// user chose another; a 16-bit answer reads big-endian UTF-16; a UTF-8 mark or answer UTF-8; else
// the answered code page.
UInt32 ExpectedEncoding(UInt8 inFileText, UInt32 inAnswer, bool inChosen)
{
    if (inFileText == kSVFileTextUTF16Mark)
        return SVDelimTextStream::kUnicodeEncoding;
    if (inFileText == kSVFileTextUTF8 && !inChosen)
        return SVDelimTextStream::kUTF8Encoding;
    if (SVUtils::IsTwoByteUnicode(inAnswer))
        return inAnswer;
    if (inFileText == kSVFileTextUTF8Mark || inAnswer == grixtest::kUTF8)
        return SVDelimTextStream::kUTF8Encoding;
    return inAnswer;
}

// The cell's length in UTF-16 units as the host's converter makes it. No byte makes more than
// one unit (a four-byte character makes two), so only long texts need the converter.
size_t UnitsOf(const grixtest::RecordedCell& inCell)
{
    if (SVUtils::IsTwoByteUnicode(inCell.encoding))
        return inCell.bytes.size() / 2;
    if (inCell.bytes.size() <= SVTextImporter::kMaxFieldChars)
        return inCell.bytes.size();
    CEncToUnicode converter(inCell.encoding);
    Handle units = converter.Convert(inCell.bytes.data(), inCell.bytes.size());
    const size_t count = size_t(GetHandleSize(units)) / 2;
    DisposeHandle(units);
    return count;
}

// Plain text throughout, judged apart from the importer: no NUL and no control character but tab,
// line ends and the escape and shifts of ISO-2022 text. Such a file is text whatever its start.
bool IsPlainText(const std::string& inFile)
{
    return std::none_of(inFile.begin(), inFile.end(), [](char c) {
        const auto byte = static_cast<UInt8>(c);
        return byte == 0 || byte == 0x7F || (byte < 0x20 && !std::strchr("\t\n\v\f\r\x0E\x0F\x1B", byte));
    });
}

bool IsRefusal(SInt32 inResult)
{
    return inResult == kErrOtherAppleWorksDocument || inResult == kErrPictureFile
        || inResult == kErrDamagedWorkbook || inResult == kErrBinaryFile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    if (size == 0)
        return 0;
    const UInt8 choice = data[0];
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (choice & 0x04)
        file.insert(0, "\xEF\xBB\xBF");
    const bool cancels = (choice >> 6) == 3;
    const bool chosen = (choice >> 6) == 1;

    grixtest::SVFakeHost host;
    const UInt32 stored = kStored[choice & 3];
    host.proposeEncoding = [stored, chosen](UInt8 fileText, UInt8 filePage) {
        return HostProposal(fileText, filePage, stored, chosen);
    };
    host.delimiterFlags = chosen ? kSVDelimitersEncodingChosen : 0;
    host.columnKind = kColumnKinds[(choice >> 3) & 3];
    host.customColumn = ";";
    host.hasCustomColumn = true;
    host.rowKind = (choice & 0x20) ? kSVDelimiterCustom : kSVDelimiterReturn;
    host.customRow = "||";
    host.hasCustomRow = true;
    host.delimiterError = cancels ? userCanceledErr : noErr;
    host.files["text"] = file;

    // The check-file phase refuses only what is no text, saying what it seems to be.
    const SInt32 checked = host.RunCheckFile(SVImporterMain, "text");
    FuzzCheck(checked == noErr || IsRefusal(checked));
    FuzzCheck(checked == noErr || !IsPlainText(file));
    if (checked != noErr)
        return 0;

    const SInt32 result = host.RunImport(SVImporterMain, "text");
    if (cancels) {
        FuzzCheck((result == userCanceledErr || IsRefusal(result)) && host.sheets.empty());
        return 0;
    }
    if (IsRefusal(result)) { // refused before any sheet is made
        FuzzCheck(host.sheets.empty());
        return 0;
    }
    FuzzCheck(result == noErr || result == kErrSheetTruncated);
    FuzzCheck(host.sheets.size() == 1);

    const auto [fileText, strayBytes] = FileText(file);
    FuzzCheck(host.fileText == fileText);
    FuzzCheck(host.fileStrayBytes == strayBytes);
    // A Western page is named for code-page text alone.
    FuzzCheck(host.filePage == 0 || (fileText == kSVFileTextOther
        && (host.filePage == kSVFilePageMacRoman || host.filePage == kSVFilePageWindowsLatin1)));
    FuzzCheck((host.fileColumns & ~(kSVFileColumnComma | kSVFileColumnSemicolon | kSVFileColumnTab)) == 0);
    const UInt32 expected
        = ExpectedEncoding(fileText, HostProposal(fileText, host.filePage, stored, chosen), chosen);
    size_t textBytes = 0;
    UInt32 previous = 0; // row and column of the cell before
    for (const grixtest::RecordedCell& cell : host.sheets[0].cells) {
        FuzzCheck(grixtest::IsSheetPlace(cell.row, cell.column));
        const UInt32 at = UInt32(cell.row) << 16 | cell.column;
        FuzzCheck(at > previous);
        previous = at;
        FuzzCheck(!cell.bytes.empty());
        FuzzCheck(cell.encoding == expected);
        FuzzCheck(cell.encoding != SVDelimTextStream::kUTF8Encoding || cell.bytes.find('\0') == std::string::npos);
        FuzzCheck(!SVUtils::IsTwoByteUnicode(cell.encoding) || cell.bytes.size() % 2 == 0);
        FuzzCheck(UnitsOf(cell) <= SVTextImporter::kMaxFieldChars);
        textBytes += cell.bytes.size();
    }
    FuzzCheck(textBytes <= file.size() + 2 * size_t(std::count(file.begin(), file.end(), '\0')));
    return 0;
}
