// Fuzz target for the text exporter, checked by reading its file back: random
// cells of any UTF-16 are exported to a file as the host runs an export, and
// the file is imported as the host runs an import told the encoding it was
// written in. The first byte of the input chooses:
//   bits 0-3  the encoding: UTF-8, or one of the code pages users choose from
//             (those glibc's iconv converts, so it can judge them; not
//             ISO-2022-CN, whose glibc decoder misreads a second character
//             set chosen while shifted: 日本吳 comes back as 日本善)
//   bits 4-5  the column delimiter: tab, comma, ";" (a custom one), comma
// The rest are the cells from A1 on, row by row. An ASCII byte is itself (NUL,
// quotes, delimiters and line ends included); 0x80-0xEF one of kCharacters;
// 0xF0 ends the cell, 0xF1 also leaves a column empty, 0xF2 ends the row,
// 0xF3 also leaves a row empty; 0xF4 n repeats the last character (n + 1) *
// 256 times (long cells); 0xF5 hi lo is a UTF-16 unit as it is (lone
// surrogates too); 0xF6-0xFF are ignored.
// It checks that the export answers noErr, or kErrExportShortened naming as
// many cells as had a character the encoding cannot hold (by iconv, one
// character at a time, there and back; U+0000 and lone surrogates never), that the file holds
// no NUL and its bytes are valid in their encoding (for a code page that
// shifts, each cell's), and that reading back gives every cell written at its
// place, and nothing else, with its text as iconv makes it of the encoding
// and back, '?' (U+FFFD in UTF-8) standing for each character lost; a cell
// longer than a cell holds is cut between characters and the run says the
// sheet was cut. The importer refuses the file exactly where its documented
// checks do, and never a file that is plain text throughout.
#include "plugins/common/SVExporter.h"
#include "plugins/common/SVImporter.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "plugins/text/SVTextCheck.h"
#include "plugins/text/SVTextImporter.h"
#include "testing/FuzzChecks.h"

#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using grixtest::FuzzCheck;

struct Encoding {
    UInt32 encoding;
    const char* iconvName; // nullptr: UTF-8
    bool shifts;           // escape sequences or shift bytes switch between character sets
};

constexpr Encoding kEncodings[] = {
    {grixtest::kUTF8, nullptr, false},  {0x000, "MACINTOSH", false},   {0x500, "CP1252", false},
    {0x410, "CP850", false},            {0x201, "ISO-8859-1", false},  {0x007, "MAC-CYRILLIC", false},
    {0x502, "CP1251", false},           {0x420, "CP932", false},       {0x820, "ISO-2022-JP", true},
    {0xA03, "BIG5", false},             {0x421, "CP936", false},       {0x940, "EUC-KR", false},
    {0x840, "ISO-2022-KR", true},       {0x505, "CP1255", false},      {0x41D, "CP874", false},
    {0x501, "CP1250", false},
};

constexpr SInt16 kColumnKinds[] = {kSVDelimiterTab, kSVDelimiterComma, kSVDelimiterCustom, kSVDelimiterComma};

// Characters that code pages hold differently or not at all, whose bytes look like marks or hold
// a quote, a delimiter or a backslash, line ends of Unicode, pairs, lone surrogates and combining
// marks.
constexpr char32_t kCharacters[] = {
    0x00E9, 0x00FF, 0x00FE, 0x00EF, 0x00BB, 0x00BF, 0x02DB, 0x02C7, 0xFEFF, 0xFFFD, 0x65E5, 0x672C,
    0x5433, 0x4E10, 0x4E82, 0x4E09, 0x541C, 0x4E88, 0xAC00, 0xD55C, 0x0416, 0x03A9, 0x05D1, 0x05BC,
    0x0627, 0x0E01, 0x20AC, 0x00A5, 0x20A9, 0xFF5E, 0x301C, 0x2014, 0x2028, 0x2029, 0x0085, 0x00A0,
    0xFF61, 0x30A2, 0x0301, 0xE000, 0xF8FF, 0xFFFE, 0x2122, 0x0152, 0x1F600, 0x20000, 0x1F1EF, 0xD800,
    0xDC00, 0x0000, 0x10FFFF,
};

constexpr size_t kMaxUnits = 200000;
constexpr UInt16 kMaxRows = 300;

void AppendCharacter(char32_t c, std::u16string& ioText)
{
    if (c >= 0x10000) {
        ioText += char16_t(0xD800 + ((c - 0x10000) >> 10));
        ioText += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        ioText += char16_t(c);
    }
}

// The cells the input makes, in row then column order.
std::vector<grixtest::FakeCell> CellsOf(const UInt8* data, size_t size)
{
    std::vector<grixtest::FakeCell> cells;
    UInt16 row = 1;
    UInt16 column = 1;
    std::u16string text;
    size_t units = 0;
    size_t lastLength = 0; // of the last character, in units
    auto end = [&](UInt16 columns, UInt16 rows) {
        if (!text.empty() && column <= kSVMaxColumns && row <= kMaxRows)
            cells.push_back(grixtest::FakeCell {row, column, {}, {}, 0, kSVValueText, std::nullopt, text});
        text.clear();
        lastLength = 0;
        column = UInt16(rows ? 1 : std::min(column + columns, kSVMaxColumns + 1));
        row = UInt16(std::min(row + rows, kMaxRows + 1));
    };
    for (size_t at = 0; at < size && units < kMaxUnits; ++at) {
        const UInt8 byte = data[at];
        const size_t before = text.size();
        if (byte < 0x80) {
            text += char16_t(byte);
        } else if (byte < 0xF0) {
            AppendCharacter(kCharacters[(byte - 0x80) % std::size(kCharacters)], text);
        } else if (byte <= 0xF3) {
            end(byte == 0xF1 ? 2 : 1, byte == 0xF2 ? 1 : byte == 0xF3 ? 2 : 0);
            continue;
        } else if (byte == 0xF4 && at + 1 < size && lastLength > 0) {
            const std::u16string last = text.substr(text.size() - lastLength);
            const size_t times = std::min((size_t(data[++at]) + 1) * 256, (kMaxUnits - units) / lastLength);
            for (size_t i = 0; i < times; ++i)
                text += last;
        } else if (byte == 0xF5 && at + 2 < size) {
            text += char16_t(data[at + 1] << 8 | data[at + 2]);
            at += 2;
        } else {
            continue;
        }
        if (byte != 0xF4)
            lastLength = text.size() - before;
        units += text.size() - before;
    }
    end(1, 0);
    return cells;
}

class Iconv {
public:
    Iconv(const char* to, const char* from) : mConverter(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(mConverter); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // The whole input converted from the first state, then back to it (once: ISO-2022-KR's
    // converter writes its header again at each return); false at any input it cannot convert.
    bool Convert(const std::string& inInput, std::string& outOutput)
    {
        outOutput.clear();
        iconv(mConverter, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(inInput.data());
        size_t inLeft = inInput.size();
        bool flushed = false;
        while (!flushed) {
            char buffer[4096];
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            flushed = inLeft == 0;
            const size_t result = flushed ? iconv(mConverter, nullptr, nullptr, &out, &outLeft)
                                          : iconv(mConverter, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            outOutput.append(buffer, size_t(out - buffer));
            if (result == size_t(-1) && error != E2BIG)
                return false;
            flushed = flushed && result != size_t(-1);
        }
        return true;
    }

private:
    iconv_t mConverter;
};

std::string Bytes(const std::u16string& inUnits)
{
    return std::string(reinterpret_cast<const char*>(inUnits.data()), inUnits.size() * 2);
}

std::u16string Units(const std::string& inBytes)
{
    std::u16string units(inBytes.size() / 2, u'\0');
    std::memcpy(units.data(), inBytes.data(), units.size() * 2);
    return units;
}

size_t CharacterLength(const std::u16string& inText, size_t inAt)
{
    const bool pair = inText[inAt] >= 0xD800 && inText[inAt] <= 0xDBFF && inAt + 1 < inText.size()
        && inText[inAt + 1] >= 0xDC00 && inText[inAt + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

bool IsLost(const std::u16string& inCharacter)
{
    return inCharacter.size() == 1 && (inCharacter[0] == 0 || (inCharacter[0] >= 0xD800 && inCharacter[0] <= 0xDFFF));
}

// What the cell's text becomes: in UTF-8 (no encoder) itself, but U+FFFD for each character lost;
// in a code page each character's bytes (or '?') decoded together.
std::u16string ExpectedText(const std::u16string& inText, Iconv* ioEncoder, Iconv& ioDecoder, bool& outLost)
{
    outLost = false;
    std::string bytes;
    std::u16string expected;
    for (size_t at = 0; at < inText.size();) {
        const std::u16string character = inText.substr(at, CharacterLength(inText, at));
        at += character.size();
        // Lost too: what the code page writes for a character but cannot read back alone (ESC,
        // SO and SI where they are escapes).
        std::string encoded;
        std::string back;
        const bool lost = IsLost(character)
            || (ioEncoder
                && (!ioEncoder->Convert(Bytes(character), encoded) || !ioDecoder.Convert(encoded, back) || back.empty()));
        outLost = outLost || lost;
        if (!ioEncoder)
            expected += lost ? u"\uFFFD" : character;
        else
            bytes += lost ? "?" : encoded;
    }
    if (ioEncoder) {
        std::string units;
        FuzzCheck(ioDecoder.Convert(bytes, units));
        expected = Units(units);
    }
    return expected;
}

// Plain text throughout, judged apart from the importer: no NUL and no control character but tab,
// line ends and the escape and shifts of ISO-2022 text.
bool IsPlainText(const std::string& inFile)
{
    return std::none_of(inFile.begin(), inFile.end(), [](char c) {
        const auto byte = static_cast<UInt8>(c);
        return byte == 0 || byte == 0x7F || (byte < 0x20 && !std::strchr("\t\n\v\f\r\x0E\x0F\x1B", byte));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    if (size == 0)
        return 0;
    const Encoding& encoding = kEncodings[data[0] & 0x0F];
    const SInt16 columnKind = kColumnKinds[(data[0] >> 4) & 3];
    const std::vector<grixtest::FakeCell> cells = CellsOf(data + 1, size - 1);

    grixtest::SVFakeHost host;
    host.encoding = encoding.encoding;
    host.columnKind = columnKind;
    host.hasCustomColumn = columnKind == kSVDelimiterCustom;
    host.customColumn = ";";
    grixtest::FakeSheet sheet;
    sheet.cells = cells;
    host.document = {sheet};
    const SInt32 exported = host.RunExport(SVExporterMain, kSVRunFile | kSVRunCurrentSheet, "out.txt");

    // What each cell should become, judged apart from the exporter.
    const char* utf16 = "UTF-16LE";
    std::unique_ptr<Iconv> encoder;
    std::unique_ptr<Iconv> decoder;
    if (encoding.iconvName) {
        encoder = std::make_unique<Iconv>(encoding.iconvName, utf16);
        decoder = std::make_unique<Iconv>(utf16, encoding.iconvName);
    } else {
        decoder = std::make_unique<Iconv>(utf16, "UTF-8");
    }
    std::vector<std::u16string> expected;
    size_t lostCells = 0;
    for (const grixtest::FakeCell& cell : cells) {
        bool lost = false;
        expected.push_back(ExpectedText(cell.units, encoder.get(), *decoder, lost));
        lostCells += lost ? 1 : 0;
    }
    FuzzCheck(exported == (lostCells > 0 ? kErrExportShortened : noErr));
    if (lostCells > 0) {
        const std::string count = " " + std::to_string(lostCells) + (lostCells == 1 ? " cell: " : " cells: ");
        FuzzCheck(host.runMessage.find(count) != std::string::npos);
    }

    // The file: no NUL, and text in its encoding throughout.
    const std::string file = host.files["out.txt"];
    FuzzCheck(file.find('\0') == std::string::npos);
    std::string units;
    FuzzCheck(encoding.shifts || decoder->Convert(file, units));

    // Read back, told the encoding. The importer refuses a file only as its documented checks do
    // (a start no text has in a file that is not plain text throughout, or more controls than
    // text in the first block), and never for its start alone.
    const SInt32 imported = host.RunImport(SVImporterMain, "out.txt");
    const auto* bytes = reinterpret_cast<const UInt8*>(file.data());
    const size_t length = std::min(file.size(), SVTextCheck::kBlockSize);
    const Str31 column = {1, UInt8(columnKind == kSVDelimiterTab ? '\t' : columnKind == kSVDelimiterComma ? ',' : ';')};
    const Str31 row = {1, '\r'};
    OSErr refused = SVTextCheck::CheckContent(bytes, file.size());
    FuzzCheck(refused == noErr || !IsPlainText(file));
    if (refused == noErr) {
        refused = SVTextCheck::Check(bytes, length,
                                     encoding.iconvName ? SVTextCheck::Reading::kCodePage : SVTextCheck::Reading::kUTF8,
                                     column, row);
    }
    if (refused != noErr) {
        FuzzCheck(imported == refused);
        return 0;
    }
    FuzzCheck(imported == noErr || imported == kErrSheetTruncated);
    FuzzCheck(host.sheets.size() == 1);
    const std::vector<grixtest::RecordedCell>& back = host.sheets[0].cells;
    FuzzCheck(back.size() == cells.size());
    bool cut = false;
    for (size_t i = 0; i < back.size() && i < cells.size(); ++i) {
        FuzzCheck(back[i].row == cells[i].row && back[i].column == cells[i].column);
        std::string read;
        FuzzCheck(decoder->Convert(back[i].bytes, read));
        const std::u16string text = Units(read);
        if (text == expected[i])
            continue;
        // Cut between characters near the cell's length (a code page that composes a letter with
        // the marks after it holds one back, and a pair takes two units); a code page's text that
        // happens to be UTF-8 throughout is read as UTF-8, and cut as such.
        cut = true;
        FuzzCheck(text.size() < expected[i].size() && expected[i].compare(0, text.size(), text) == 0);
        const bool readAsUTF8 = encoding.iconvName && back[i].encoding == grixtest::kUTF8;
        FuzzCheck(readAsUTF8
                  || (text.size() <= SVTextImporter::kMaxFieldChars && text.size() + 4 > SVTextImporter::kMaxFieldChars));
    }
    FuzzCheck(cut == (imported == kErrSheetTruncated));
    return 0;
}
