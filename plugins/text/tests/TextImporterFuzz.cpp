// Fuzz target for the text importer, run as the host runs it: the check-file
// phase, then (when it takes the file) the import, with the delimiters of the
// settings and the encoding the host proposes for what the importer tells of
// the file. The first byte of the input chooses them:
//   bits 0-1  the import encoding stored in the preferences: Mac Roman,
//             Windows Latin 1, UTF-8 (as an older Grix stored it) or 16-bit
//             Unicode (as another host may answer)
//   bit 2     a UTF-8 byte-order mark goes before the rest of the input
//   bits 3-4  the column delimiter: ";" (a custom one), tab, comma or space
//   bit 5     the row delimiter: any line end, or "||" (a custom one)
//   bits 6-7  both set: the user cancels the question
// The rest is the file. Besides not crashing, it checks what the importer
// promises: refusals and results are documented codes; what it tells of the
// file is what the file is; one sheet, cells in order on the sheet's rows
// and columns, none past the cell's length in UTF-16 units as the host
// converts it, no text that the file does not hold; the encoding each cell
// is read in is the documented one, never UTF-8 for a file that is not.
#include "foundation/CEncToUnicode.h"
#include "foundation/SVUtils.h"
#include "plugins/common/SVImporter.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "plugins/text/SVDelimTextStream.h"
#include "plugins/text/SVTextImporter.h"
#include "testing/FuzzChecks.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using grixtest::FuzzCheck;

constexpr UInt32 kStored[] = {kTextEncodingMacRoman, kTextEncodingWindowsLatin1, grixtest::kUTF8,
                              grixtest::kUnicode};
constexpr SInt16 kColumnKinds[] = {kSVDelimiterCustom, kSVDelimiterTab, kSVDelimiterComma, kSVDelimiterSpace};

bool IsAscii(const std::string& inBytes)
{
    return std::all_of(inBytes.begin(), inBytes.end(), [](char c) { return UInt8(c) < 0x80; });
}

// Strict UTF-8, written apart from the importer's validator: no overlong form, no surrogate,
// nothing past U+10FFFF, no sequence cut at the end.
bool IsUTF8(const std::string& inBytes)
{
    const auto* at = reinterpret_cast<const UInt8*>(inBytes.data());
    const auto* end = at + inBytes.size();
    while (at < end) {
        const UInt8 lead = *at++;
        if (lead < 0x80)
            continue;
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
            return false;
        }
        if (size_t(end - at) < more || *at < low || *at > high)
            return false;
        ++at;
        for (size_t i = 1; i < more; ++i, ++at)
            if (*at < 0x80 || *at > 0xBF)
                return false;
    }
    return true;
}

// What the file is (kSVFileText...), judged apart from the importer.
UInt8 FileText(const std::string& inFile)
{
    if (inFile.compare(0, 2, "\xFE\xFF") == 0 || inFile.compare(0, 2, "\xFF\xFE") == 0)
        return kSVFileTextUTF16Mark;
    if (inFile.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return kSVFileTextUTF8Mark;
    if (inFile.find('\0') != std::string::npos)
        return kSVFileTextOther;
    if (IsAscii(inFile))
        return kSVFileTextASCII;
    return IsUTF8(inFile) ? kSVFileTextUTF8 : kSVFileTextOther;
}

// The encoding the host proposes: UTF-8 for text that is UTF-8; for any other the code page of
// the preferences, never UTF-8 (which reads ASCII alike); the mark decides for UTF-16.
UInt32 HostProposal(UInt8 inFileText, UInt32 inStored)
{
    switch (inFileText) {
    case kSVFileTextUTF8Mark:
    case kSVFileTextUTF8:
        return grixtest::kUTF8;
    case kSVFileTextASCII:
    case kSVFileTextOther:
        return inStored == grixtest::kUTF8 ? kTextEncodingWindowsLatin1 : inStored;
    default:
        return inStored;
    }
}

// The encoding the file's text is read in: a UTF-16 mark decides, then UTF-8 throughout; a
// 16-bit answer reads big-endian UTF-16; a UTF-8 mark or answer UTF-8; else the answered code page.
UInt32 ExpectedEncoding(UInt8 inFileText, UInt32 inAnswer)
{
    if (inFileText == kSVFileTextUTF16Mark)
        return SVDelimTextStream::kUnicodeEncoding;
    if (inFileText == kSVFileTextUTF8)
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

    grixtest::SVFakeHost host;
    const UInt32 stored = kStored[choice & 3];
    host.proposeEncoding = [stored](UInt8 fileText) { return HostProposal(fileText, stored); };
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

    const UInt8 fileText = FileText(file);
    FuzzCheck(host.fileText == fileText);
    FuzzCheck((host.fileColumns & ~(kSVFileColumnComma | kSVFileColumnSemicolon | kSVFileColumnTab)) == 0);
    const UInt32 expected = ExpectedEncoding(fileText, HostProposal(fileText, stored));
    size_t textBytes = 0;
    UInt32 previous = 0; // row and column of the cell before
    for (const grixtest::RecordedCell& cell : host.sheets[0].cells) {
        FuzzCheck(grixtest::IsSheetPlace(cell.row, cell.column));
        const UInt32 at = UInt32(cell.row) << 16 | cell.column;
        FuzzCheck(at > previous);
        previous = at;
        FuzzCheck(!cell.bytes.empty());
        FuzzCheck(cell.encoding == expected);
        FuzzCheck(cell.encoding != SVDelimTextStream::kUTF8Encoding || fileText != kSVFileTextOther);
        FuzzCheck(!SVUtils::IsTwoByteUnicode(cell.encoding) || cell.bytes.size() % 2 == 0);
        FuzzCheck(UnitsOf(cell) <= SVTextImporter::kMaxFieldChars);
        textBytes += cell.bytes.size();
    }
    FuzzCheck(textBytes <= file.size());
    return 0;
}
