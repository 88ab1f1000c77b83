// Documents exported to delimited text and imported again, and the CSV files
// other programs wrote.
#include "plugins/text/SVTextImporter.h"
#include "plugins/text/tests/TextTestSupport.h"
#include "testing/CorpusTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace grixtest;

namespace {

// The single zero-initialised run gives each cell made here the same font and size, including the
// cell with empty text.
FakeCell Cyrillic(UInt16 row, UInt16 column, const std::string& text)
{
    SVFFormatRun run {};
    run.style.font = kCyrillicFont;
    run.style.size = 120;
    return FakeCell {row, column, text, {run}};
}

// The cells the import should deliver when row 1 of sheet s stands on line firstLines[s], so that
// array needs an entry for each sheet. With {1, 5}, the second sheet's cell at row 2, column 5 is
// expected at row 6. Empty cells are left out, because an empty field comes back as no cell. The
// comparison is ordered, so the sheets must list their cells row by row.
std::vector<Cell> Expected(const std::vector<FakeSheet>& sheets, const std::vector<int>& firstLines)
{
    std::vector<Cell> cells;
    for (size_t s = 0; s < sheets.size(); ++s)
        for (const FakeCell& c : sheets[s].cells)
            if (!c.text.empty())
                cells.emplace_back(firstLines[s] + c.row - 1, c.column, c.text);
    return cells;
}

// Texts holding the comma, quotes, a return, a line feed and a tab, which come back whole only if
// the export quotes them and the import undoes it. The first sheet ends at row 4 with row 2 empty;
// the line numbers in the tests below depend on that.
std::vector<FakeSheet> MixedDocument()
{
    FakeSheet first;
    first.name = "Первый";
    first.nameEncoding = kMacCyrillic;
    first.cells = {Cyrillic(1, 1, "Привет"), Cyrillic(1, 3, "a,b"), Cyrillic(1, 4, ""),
                   Cyrillic(3, 2, "say \"hi\""), Cyrillic(4, 1, "line1\rline2"), Cyrillic(4, 2, "tab\there"),
                   Cyrillic(4, 3, "\"\"")};
    FakeSheet second;
    second.name = "Zweite";
    second.cells = {Cyrillic(1, 1, "мир"), Cyrillic(2, 2, "x\ny"), Cyrillic(2, 5, "ёлка, \"ель\"")};
    return {first, second};
}

} // namespace

TEST(TextRoundTrip, CommaSeparatedFileKeepsEveryCell)
{
    SVFakeHost host;
    host.columnKind = kSVDelimiterComma;
    host.encoding = kMacCyrillic;
    host.document = MixedDocument();
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunAllSheets, "book.csv"), noErr);
    ASSERT_EQ(host.RunImport(ImporterMain, "book.csv"), noErr);
    // Without sheet names the second sheet starts on the line after the first one's last.
    EXPECT_EQ(CellsOf(host), Expected(host.document, {1, 5}));
}

TEST(TextRoundTrip, SheetNamesTakeTheirLines)
{
    SVFakeHost host;
    host.columnKind = kSVDelimiterComma;
    host.encoding = kMacCyrillic;
    host.delimiterFlags = kSVDelimitersWriteSheetNames;
    host.document = MixedDocument();
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunAllSheets), noErr);
    ASSERT_EQ(ImportBytes(host, host.textOutput), noErr);
    std::vector<Cell> expected = {{1, 1, "Первый"}};
    for (const Cell& c : Expected({host.document[0]}, {3}))
        expected.push_back(c);
    expected.emplace_back(9, 1, "Zweite");
    for (const Cell& c : Expected({host.document[1]}, {11}))
        expected.push_back(c);
    EXPECT_EQ(CellsOf(host), expected);
}

TEST(TextRoundTrip, TabsAndCustomDelimitersInMacRoman)
{
    struct Case {
        const char* what;
        SInt16 columnKind;
        SInt16 rowKind;
        const char* column;
        const char* row;
    };
    const Case cases[] = {
        {"tab and return", kSVDelimiterTab, kSVDelimiterReturn, nullptr, nullptr},
        {"two-character delimiters", kSVDelimiterCustom, kSVDelimiterCustom, "||", "##"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.columnKind = c.columnKind;
        host.rowKind = c.rowKind;
        host.hasCustomColumn = c.column != nullptr;
        // A std::string must not be built from a null pointer, so the flag above tells whether
        // there is a delimiter and the text falls back to empty.
        host.customColumn = c.column ? c.column : "";
        host.hasCustomRow = c.row != nullptr;
        host.customRow = c.row ? c.row : "";
        FakeSheet sheet;
        // The gaps, columns 1 to 3 of row 2 and the whole of rows 3 and 4, check that empty fields
        // and lines still advance the position.
        sheet.cells = {FakeCell {1, 1, "café", {}}, FakeCell {1, 2, "ñandú \"quoted\"", {}},
                       FakeCell {2, 4, "Zürich", {}}, FakeCell {5, 2, "ﬁ ligature and ¿?", {}}};
        host.document = {sheet};
        ASSERT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "roman.txt"), noErr);
        ASSERT_EQ(host.RunImport(ImporterMain, "roman.txt"), noErr);
        EXPECT_EQ(CellsOf(host), Expected(host.document, {1}));
    }
}

namespace {

// The row count and the widest row of a CSV file, read independently of the
// importer: quotes around (and doubled inside) a field, any line end.
struct Extent {
    // The furthest row and column with text inside the sheet's limits, 0 when there is none.
    int rows = 0;
    int columns = 0;
    bool cut = false; // text beyond the last row or column of a sheet
};

// For a,"b,c" and a CR LF this gives one row and two columns: the quoted comma is text, and the
// line after the line end holds nothing to count.
Extent MeasureCsv(const std::string& bytes)
{
    Extent extent;
    int row = 1;
    int column = 1;
    bool quoted = false;
    bool fieldHasText = false;
    // Only a field with text counts, so trailing commas and blank lines do not widen the extent.
    auto endField = [&] {
        if (fieldHasText && row <= int(SVTextImporter::kMaxRow) && column <= int(SVTextImporter::kMaxColumn)) {
            extent.rows = std::max(extent.rows, row);
            extent.columns = std::max(extent.columns, column);
        } else if (fieldHasText) {
            extent.cut = true;
        }
        fieldHasText = false;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"') {
            // Inside quotes a doubled quote is one character of text; any other quote opens or
            // closes, so "" alone stays an empty field.
            if (quoted && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                fieldHasText = true;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (quoted) {
            fieldHasText = true;
        } else if (c == ',') {
            endField();
            ++column;
        } else if (c == '\r' || c == '\n') {
            // CR LF is one line end; without the skip the row would advance twice.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            endField();
            ++row;
            column = 1;
        } else {
            fieldHasText = true;
        }
    }
    // The last line may lack a line end, which leaves its final field still open.
    endField();
    return extent;
}

} // namespace

TEST(TextRoundTrip, CorpusCsvFilesOpenWithTheirRowsAndColumns)
{
    const auto files = CorpusFiles("xmlss", ".csv");
    GRIX_SKIP_WITHOUT_CORPUS(files.empty());
    SVFakeHost host;
    host.columnKind = kSVDelimiterComma;
    host.encoding = kMacRoman;
    host.countOnly = true;
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        // Binary mode keeps the line ends as they are in the file.
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        const std::string bytes = content.str();
        const Extent expected = MeasureCsv(bytes);
        // A file with text past the limits must report the cut, yet its extent within them is
        // still compared.
        ASSERT_EQ(ImportBytes(host, bytes), expected.cut ? kErrSheetTruncated : noErr);
        EXPECT_EQ(host.maxRow, expected.rows);
        EXPECT_EQ(host.maxColumn, expected.columns);
    }
}
