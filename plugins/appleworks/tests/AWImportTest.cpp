// AppleWorks spreadsheets opened through the real host and bundles: values,
// displayed texts, styles, names, pictures and document information; files
// the importers refuse or cut.
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWCells.h"
#include "plugins/appleworks/document/CWStyles.h"
#include "plugins/appleworks/document/tests/CWAppleWorksFile.h"
#include "plugins/appleworks/document/tests/CWTestDocuments.h"
#include "plugins/appleworks/tests/AWHostTestSupport.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>

using namespace awtest;
using namespace cwtest;
using namespace CWOffsets;

namespace {

const CWVersion kVersions[] = {CWVersion::kAppleWorks6, CWVersion::kAppleWorks5};

std::vector<UInt8> SampleFile(CWVersion version, const std::vector<TestCell>& cells = SampleCells())
{
    auto document = MakeDocument(version, cells);
    return Write(*document);
}

std::string HandleText(Handle h)
{
    return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string("<null>");
}

class AWImport : public HostFixture {};

struct ExpectedCell {
    UInt16 row, column;
    const char* text;
    UInt8 kind; // checked for values
};

// The sheet holds these cells, with these displayed texts and value kinds.
void ExpectCells(std::map<std::pair<UInt16, UInt16>, HostCell>& cells, std::initializer_list<ExpectedCell> expected)
{
    for (const ExpectedCell& e : expected) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << " column " << e.column);
        ASSERT_EQ(cells.count(std::make_pair(e.row, e.column)), 1u);
        const HostCell& cell = cells[std::make_pair(e.row, e.column)];
        EXPECT_EQ(cell.text, e.text);
        if (e.kind != kSVValueText) {
            EXPECT_EQ(cell.kind, e.kind);
        }
    }
}

} // namespace

TEST_F(AWImport, OpensSpreadsheetsOfBothVersions)
{
    for (CWVersion version : kVersions) {
        SCOPED_TRACE(version == CWVersion::kAppleWorks6 ? "AppleWorks 6" : "AppleWorks 5");
        std::unique_ptr<SVDocument> document;
        ASSERT_EQ(Import(SampleFile(version), document), noErr);
        const SVFileInfo& info = document->GetFileInfo();
        EXPECT_EQ(info.formatId, SInt16(version)) << "read by the bundle of its version";
        EXPECT_EQ(HandleText(info.title), "Budget");
        EXPECT_EQ(HandleText(info.author), "Ann");

        ASSERT_EQ(document->GetSheetCount(), 1);
        auto cells = Cells(*document->GetSheet(1));
        ExpectCells(cells, {
            {1, 1, "-2", kSVValueShortInteger}, {2, 1, "Hello", kSVValueText}, {3, 1, "2.5", kSVValueNumber},
            {4, 1, "42", kSVValueInteger}, {5, 1, "TRUE", kSVValueBoolean}, {6, 1, "#DIV/0!", kSVValueError},
            {131, 3, "65536", kSVValueInteger},
        });
        EXPECT_EQ(cells[std::make_pair(UInt16(1), UInt16(1))].value.shortInteger, -2);
        EXPECT_DOUBLE_EQ(cells[std::make_pair(UInt16(3), UInt16(1))].value.number, 2.5);
        EXPECT_EQ(cells[std::make_pair(UInt16(4), UInt16(1))].value.integer, 42);
        EXPECT_EQ(cells[std::make_pair(UInt16(6), UInt16(1))].value.error, 2);

        // Style 1: based on style 0, bold 12 pt in the second font, right-aligned.
        const HostCell& hello = cells[std::make_pair(UInt16(2), UInt16(1))];
        EXPECT_EQ(hello.textStyle.face & kSVFaceBold, kSVFaceBold);
        EXPECT_EQ(hello.textStyle.size, 120);
        EXPECT_EQ(hello.textStyle.font, 20) << "Times keeps its number without a font service";
        EXPECT_EQ((hello.style.alignment & kSVHorizontalMask) >> kSVHorizontalShift, kSVAlignRight);
        EXPECT_EQ(cells[std::make_pair(UInt16(1), UInt16(1))].textStyle.size, 90);

        // The named range and the picture of the draw layer.
        SVNamedArea area {};
        ASSERT_TRUE(document->GetNamedAreaList().GetNamedArea(1, area));
        EXPECT_EQ(HandleText(area.name), "Total");
        EXPECT_EQ(area.area.topLeft.row, 2);
        EXPECT_EQ(area.area.bottomRight.row, 5);
        EXPECT_EQ(area.area.bottomRight.column, 3);
        const SVPictureGeoList& pictures = document->GetSheet(1)->GetPictureGeoList();
        ASSERT_GE(pictures.GetCount(), 1u);
        SVPoint32 position;
        SVDimension16 size;
        ASSERT_TRUE(pictures.GetPositionAndSize(1, position, size));
        EXPECT_EQ(position.h, 5);
        EXPECT_EQ(position.v, 10);
        EXPECT_EQ(size.width, 40);
        EXPECT_EQ(size.height, 20);
    }
}

// Sheets laid out byte by byte as AppleWorks 5 and 6 write them (not by this program's writer):
// numbers, texts, a date and a bold right-aligned style.
TEST_F(AWImport, OpensTheSheetsAppleWorksWrites)
{
    for (CWVersion version : kVersions) {
        SCOPED_TRACE(version == CWVersion::kAppleWorks6 ? "AppleWorks 6" : "AppleWorks 5");
        std::unique_ptr<SVDocument> document;
        ASSERT_EQ(Import(AppleWorksFile(version), document), noErr);
        EXPECT_EQ(document->GetFileInfo().formatId, SInt16(version));
        EXPECT_EQ(HandleText(document->GetFileInfo().title), "Fruit 1999");
        ASSERT_EQ(document->GetSheetCount(), 1);
        auto cells = Cells(*document->GetSheet(1));
        EXPECT_EQ(cells.size(), 9u);
        ExpectCells(cells, {
            {1, 1, "Fruit", kSVValueText}, {1, 2, "Amount", kSVValueText}, {2, 1, "Apples", kSVValueText},
            {2, 2, "42", kSVValueShortInteger}, {2, 3, "100000", kSVValueInteger}, {3, 1, "Pears", kSVValueText},
            {3, 2, "2.5", kSVValueNumber}, {4, 1, "Bought", kSVValueText}, {4, 2, "Dec 31, 1999", kSVValueNumber},
        });
        EXPECT_DOUBLE_EQ(cells[std::make_pair(UInt16(4), UInt16(2))].value.number, kAppleWorksFileDate);
        const HostCell& heading = cells[std::make_pair(UInt16(1), UInt16(1))];
        EXPECT_EQ(heading.textStyle.face & kSVFaceBold, kSVFaceBold);
        EXPECT_EQ((heading.style.alignment & kSVHorizontalMask) >> kSVHorizontalShift, kSVAlignRight);
        EXPECT_EQ(heading.textStyle.size, 100) << "10 points from style 0";
        const HostCell& apples = cells[std::make_pair(UInt16(2), UInt16(1))];
        EXPECT_EQ(apples.textStyle.face & kSVFaceBold, 0u);
    }
}

TEST_F(AWImport, RowsAndColumnsOfTheirOwn)
{
    std::unique_ptr<SVDocument> document;
    ASSERT_EQ(Import(SampleFile(CWVersion::kAppleWorks6), document), noErr);
    SVSheet& sheet = *document->GetSheet(1);
    sheet.SetExportArea(kSVWholeSheet);
    sheet.BeginExport();
    std::vector<std::pair<UInt16, UInt32>> rows;
    for (SVFRowData row {}; sheet.GetNextRow(row); row = {})
        rows.push_back({row.row, row.height});
    std::vector<std::pair<UInt16, UInt32>> columns;
    for (SVFColumnData column {}; sheet.GetNextColumn(column); column = {})
        columns.push_back({column.column, column.width});
    sheet.EndExport();
    // Row styles for rows 2 and 5, heights for 5 and 7; the default height is 16.
    for (const auto& [row, height] : {std::pair<UInt16, UInt32>{3, 16}, {6, 30}, {8, 0}}) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), std::make_pair(row, height)), rows.end()) << row;
    }
    // Column 1 (0-based) is 100 pixels wide.
    EXPECT_NE(std::find(columns.begin(), columns.end(), std::make_pair(UInt16(2), UInt32(100))), columns.end());
}

TEST_F(AWImport, DocumentsOfOtherKindsAndVersionsGoElsewhere)
{
    // A word-processing document is refused by both AppleWorks importers, and by the text importer,
    // which says what it is instead of showing its bytes as lines of text.
    auto words = MakeDocument(CWVersion::kAppleWorks6, SampleCells());
    CWBytes::Put8(words->DocInfo(), words->Layout().docInfoKind, kCWWordProcessingKind);
    std::unique_ptr<SVDocument> document;
    EXPECT_EQ(Import(Write(*words), document, "letter.cwk"), kErrOtherAppleWorksDocument);
    EXPECT_EQ(document->GetSheetCount(), 0);
}

TEST_F(AWImport, CellsBeyondTheSheetAreCut)
{
    std::vector<TestCell> cells = SampleCells();
    cells.push_back({65534, 0, CellRecord(CWCells::kShortInteger, 0, {0, 1})}); // row 65535
    cells.push_back({0, 300, CellRecord(CWCells::kShortInteger, 0, {0, 2})});   // column 301
    std::unique_ptr<SVDocument> document;
    ASSERT_EQ(Import(SampleFile(CWVersion::kAppleWorks6, cells), document), kErrSheetTruncated);
    auto stored = Cells(*document->GetSheet(1));
    EXPECT_EQ(stored[std::make_pair(UInt16(2), UInt16(1))].text, "Hello") << "what fits is delivered";
    for (const auto& [place, cell] : stored)
        EXPECT_LE(place.second, 256);
}

// Formatted empty cells past the last row or column leave nothing shown
// out: the import is not reported as cut.
TEST_F(AWImport, FormattedEmptyCellsBeyondTheSheetAreNoCut)
{
    std::vector<TestCell> cells = SampleCells();
    cells.push_back({65534, 0, CellRecord(CWCells::kEmpty, 1, {})}); // row 65535
    cells.push_back({65535, 3, CellRecord(CWCells::kEmpty, 1, {})}); // row 65536
    cells.push_back({0, 300, CellRecord(CWCells::kEmpty, 1, {})});   // column 301
    std::unique_ptr<SVDocument> document;
    ASSERT_EQ(Import(SampleFile(CWVersion::kAppleWorks6, cells), document), noErr);
    auto stored = Cells(*document->GetSheet(1));
    EXPECT_EQ(stored[std::make_pair(UInt16(2), UInt16(1))].text, "Hello");
    for (const auto& [place, cell] : stored)
        EXPECT_TRUE(place.first <= 65534 && place.second <= 256);
}

TEST_F(AWImport, DamagedFilesAreNotReadable)
{
    std::vector<UInt8> file = SampleFile(CWVersion::kAppleWorks6);
    const size_t chunk = Find(file, "CHNK");
    PutBigU16(file.data() + chunk + 12, 0xFFF0);
    std::unique_ptr<SVDocument> document;
    EXPECT_EQ(Import(file, document), kErrNotReadable);
    file.resize(file.size() / 2);
    file.insert(file.end(), {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF0, 0xF1, 0xF2, 0xF3, 0, 0, 0, 0});
    EXPECT_EQ(Import(file, document), kErrNotReadable) << "cut short, with the trailer in place";
}

// The second font is of the Japanese script: an installed family (fonts-droid-fallback) under its own
// number, as documents Grix wrote before name it, or Osaka under 16384, as AppleWorks on a Mac names it.
// The text of style 1 is Shift-JIS either way, 93 FA 96 7B 8C EA for 日本語, and an installed family of
// the script shows it.
TEST_F(AWImport, TextOfAnotherScriptIsReadInThatScriptAndShownInAFamilyOfIt)
{
    const std::string family = "Droid Sans Fallback";
    Str255 name;
    name[0] = UInt8(family.size());
    std::memcpy(name + 1, family.data(), family.size());
    short droid = 0;
    GetFNum(name, &droid);
    ASSERT_NE(droid, 0);
    ASSERT_EQ(FontToScript(droid), smJapanese);
    const SInt16 japanese = SInt16(GetScriptVariable(smJapanese, smScriptAppFond));
    ASSERT_EQ(FontToScript(japanese), smJapanese);
    std::vector<TestCell> cells = SampleCells();
    cells[1].record = CellRecord(CWCells::kText, 1, {9, 0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA, 'a', 'b', 'c'});
    const struct {
        UInt16 number;
        std::string name;
        SInt16 shownIn;
    } fonts[] = {{UInt16(droid), family, droid}, {16384, "Osaka", japanese}};
    for (const auto& font : fonts) {
        for (CWVersion version : kVersions) {
            SCOPED_TRACE(font.name + (version == CWVersion::kAppleWorks6 ? ", AppleWorks 6" : ", AppleWorks 5"));
            auto source = MakeDocument(version, cells);
            Handle map = source->SlotBlock(source->StyleSheet(), kFontMap);
            CWBytes::Put16(map, 16 + 68, font.number);
            const std::vector<UInt8> field = PString(font.name, 64);
            std::memcpy(CWBytes::At(map, 16 + 68 + 4, 64), field.data(), 64);
            std::unique_ptr<SVDocument> document;
            ASSERT_EQ(Import(Write(*source), document), noErr);
            const HostCell cell = Cells(*document->GetSheet(1))[std::make_pair(UInt16(2), UInt16(1))];
            EXPECT_EQ(cell.characters, u"\u65E5\u672C\u8A9Eabc");
            EXPECT_EQ(cell.textStyle.font, font.shownIn);
        }
    }
}

// A symbol font's bytes are its glyphs: each arrives as the character that stands for it, as Excel's
// workbooks hold such text and the exports write it (SymbolFontByteOf): the byte of that number, but
// for 0x80-0x9F, which arrive as their characters in Windows Latin 1 (0x8C Œ, 0x92 a curly quote,
// 0x80 the euro sign), not as C1 controls; 0x81, which that code page leaves undefined, as itself.
TEST_F(AWImport, SymbolFontTextArrivesAsItsCharacterNumbers)
{
    std::vector<TestCell> cells = SampleCells();
    cells[1].record = CellRecord(CWCells::kText, 1, {9, 'J', 0x8C, 0x92, 0x80, 0x81, 0x9F, 0xA0, 0xFC, 0xD7});
    auto source = MakeDocument(CWVersion::kAppleWorks6, cells);
    // The second font becomes Symbol: the text (style 1) is in a symbol font.
    Handle fonts = source->SlotBlock(source->StyleSheet(), kFontMap);
    const std::vector<UInt8> name = PString("Symbol", 64);
    std::memcpy(CWBytes::At(fonts, 16 + 68 + 4, 64), name.data(), 64);
    std::unique_ptr<SVDocument> document;
    ASSERT_EQ(Import(Write(*source), document), noErr);
    auto read = Cells(*document->GetSheet(1));
    EXPECT_EQ(read[std::make_pair(UInt16(2), UInt16(1))].characters, u"J\u0152\u2019\u20AC\u0081\u0178\u00A0\u00FC\u00D7");
    EXPECT_EQ(read[std::make_pair(UInt16(2), UInt16(1))].textStyle.flags & kSVTextSymbolFont, kSVTextSymbolFont);
    EXPECT_EQ(read[std::make_pair(UInt16(4), UInt16(1))].text, "42");
}
