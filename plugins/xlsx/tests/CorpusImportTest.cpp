// Every xlsx workbook of the corpus through the real host and the built
// bundle into a document, compared cell by cell with another reader's
// values (expected-values/xlsx, see its README).
#include "app/SVDocument.h"
#include "foundation/StrUtils.h"
#include "model/SVSheet.h"
#include "pluginhost/tests/PluginHostTestSupport.h"
#include "plugins/common/ExFormat.h"
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/tests/XlsxBundleHost.h"
#include "testing/XlsxTestSupport.h"
#include "testing/CorpusTest.h"
#include "testing/ExpectedValues.h"
#include "testing/ResidentBundles.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/imaging/tests/MetafileFixtures.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include <unzip.h>

namespace {

using namespace pluginhosttest;

// One cell as the other reader gives it. The sheet is an index from zero into the dump's sheet
// names, while row and column count from one, as the keys of the imported cells do. The kind is
// 'n' for a number, 'b' for a boolean and 'e' for an error; whatever else stands there is compared
// as text. The value is text for every kind and is parsed only when compared.
struct Expected {
    int sheet;
    UInt16 row;
    UInt16 column;
    char kind;
    std::string value;
};

// The reference dump of a workbook: its sheet names and its cells.
bool ReadExpected(const std::filesystem::path& dump, std::vector<std::string>& sheets, std::vector<Expected>& cells)
{
    grixtest::ExpectedValues values;
    // On failure neither output is touched, so the caller's lists stay empty. The caller still
    // imports that workbook, to learn whether it opens and how long it takes.
    if (!grixtest::ReadExpectedValues(dump, values))
        return false;
    sheets = std::move(values.sheets);
    for (grixtest::ExpectedCell& cell : values.cells) {
        // The bounds have to be checked before the casts below: as a UInt16, row 65537 would
        // become row 1 and be compared with the wrong cell.
        if (cell.row > 65534 || cell.column > 256)
            continue; // beyond what a sheet holds
        cells.push_back(Expected {cell.sheet, UInt16(cell.row), UInt16(cell.column), cell.kind, std::move(cell.value)});
    }
    return true;
}

// Whether the workbook counts dates from 1904 (workbookPr's date1904), read
// with minizip apart from the importer.
bool CountsFrom1904(const std::filesystem::path& path)
{
    unzFile zip = unzOpen64(path.c_str());
    if (!zip)
        return false;
    std::string workbook;
    // The part is opened only once it is located. Without it the text stays empty, nothing matches
    // below, and the workbook counts as one from 1900.
    if (unzLocateFile(zip, "xl/workbook.xml", 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int read;
        // Reading ends at the part's end (0), at an error (negative) or once 16 MiB are held. The
        // size is tested before the append, so the text can pass that limit by less than one
        // buffer. After an error, what was read until then is still searched.
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0 && workbook.size() < (1 << 24))
            workbook.append(buffer, size_t(read));
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    // Compiled once, as the function runs for every workbook with a dump. It takes either kind of
    // quote and blanks around the equals sign; date1904="0" does not match, so it gives false just
    // as a missing attribute does.
    static const std::regex date1904(R"(date1904\s*=\s*["'](1|true|on)["'])");
    return std::regex_search(workbook, date1904);
}

// Compares an imported number with the dump's. Only a date of a workbook that counts from 1900 is
// converted first; in one that counts from 1904 both sides already use the same serials. The two
// systems lie 1462 days apart, so a wrong flag shows up as a difference far beyond the tolerance.
bool SameNumber(double actual, double expected, bool date, bool from1904)
{
    // The tolerance is relative above 1 and absolute below it: an expected 1000000 may be off by
    // 0.001, an expected 0.001 by 1e-9. The floor of 1.0 keeps an expected 0 from demanding an
    // exact match.
    auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
    // Dates reach the host counted from 1904; the other reader gives the workbook's own serials.
    return close(date && !from1904 ? ExFormat::Serial1904To1900(actual) : actual, expected);
}

using CorpusImport = xlsxtest::XlsxBundleHost;

} // namespace

// Differences are tallied and printed instead of failing one by one; only the two shares at the
// end decide. Each file adds to the share of opened workbooks, but only files with a dump add to
// the share of matching cells.
TEST_F(CorpusImport, CellValuesMatchAnotherReader)
{
    const auto files = grixtest::CorpusFiles("xlsx", ".xlsx");
    GRIX_SKIP_WITHOUT_CORPUS(files.empty());
    const grixtest::ResidentBundles resident(GRIX_APP_DIR);
    size_t compared = 0;
    size_t matched = 0;
    size_t opened = 0;
    std::map<std::string, size_t> differences;
    std::vector<std::string> examples;
    std::vector<std::string> refused;
    std::vector<std::pair<double, std::string>> slowest;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        std::vector<std::string> sheetNames;
        std::vector<Expected> expected;
        // The dump is named after the whole file name, extension included: Book.xlsx has
        // Book.xlsx.tsv. The workbook's folder plays no part, so file names have to be unique
        // across the corpus.
        const auto dump = grixtest::CorpusDir() / "expected-values" / "xlsx" / (path.filename().string() + ".tsv");
        const bool hasDump = ReadExpected(dump, sheetNames, expected);

        // A new document for each file, so that no sheet of the previous workbook can be found by
        // name below.
        SVDocument document(&mHost);
        const FSSpec spec = SpecIn(path.parent_path(), path.filename().string());
        const auto start = std::chrono::steady_clock::now();
        SInt32 result;
        try {
            // An LException counts like a returned error code: the file is listed as refused and
            // the loop goes on. An exception of another type is not caught here and ends the test.
            result = document.ImportDocument(&spec);
        } catch (const LException& e) {
            result = e.GetErrorCode();
        }
        // The time covers the import alone, whether it returned or threw, and neither reading the
        // dump nor comparing cells. The seconds come first in the pair because the sort further
        // down orders by them.
        slowest.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            path.filename().string());
        // A truncated workbook counts as opened. ReadExpected drops the cells beyond a sheet's
        // bounds in the same way, so they are not held against it.
        if (result == noErr || result == kErrSheetTruncated)
            ++opened;
        else
            refused.push_back(path.filename().string() + " " + std::to_string(result));
        // A refused workbook that has a dump is not skipped here. Its expected cells are still
        // counted, and those whose sheet is absent lower the share of matches.
        if (!hasDump)
            continue;
        const bool from1904 = CountsFrom1904(path);
        // Sheets are paired by name rather than by position, so a sheet that was not imported does
        // not shift those after it onto the wrong expected cells.
        std::map<std::string, SVSheet*> byName;
        for (SInt32 i = 1; i <= document.GetSheetCount(); ++i) {
            SVSheet* sheet = document.GetSheet(i);
            Handle name = sheet->GetSheetNameH();
            // The handle holds UTF-16 and its size is in bytes, hence the division by two: a name
            // of five units takes ten bytes. A null handle is filed under the empty name.
            byName[name ? xlsxtest::Utf8Of(reinterpret_cast<const UniChar*>(*name), size_t(GetHandleSize(name)) / 2) : ""]
                = sheet;
        }
        // Keyed by the dump's sheet index. It keeps the extracted cells of a sheet, so that
        // CellsOf runs once per sheet and not once per expected cell.
        std::map<int, std::map<std::pair<UInt16, UInt16>, xlsxtest::SheetCell>> actualSheets;
        for (const Expected& cell : expected) {
            // Counted before any lookup, so that a missing sheet or cell counts as a mismatch
            // instead of dropping out of the total.
            ++compared;
            // With at, a sheet index beyond the dump's names throws instead of reading outside the
            // list.
            const std::string& sheetName = sheetNames.at(size_t(cell.sheet));
            const auto sheet = byName.find(sheetName);
            if (sheet == byName.end()) {
                ++differences["sheet not imported"];
                continue;
            }
            if (!actualSheets.count(cell.sheet))
                actualSheets[cell.sheet] = xlsxtest::CellsOf(*sheet->second);
            const auto& cells = actualSheets[cell.sheet];
            const auto found = cells.find({cell.row, cell.column});
            if (found == cells.end()) {
                // An expected empty text is tallied apart from a real gap. Both still count as
                // unmatched; the split only helps whoever reads the report.
                ++differences[cell.value.empty() ? "empty text not stored" : "cell missing"];
                continue;
            }
            const xlsxtest::SheetCell& actual = found->second;
            bool same = false;
            switch (cell.kind) {
            case 'n':
                // The text is parsed only when the imported cell is a number, since the test of
                // the kind comes first. The cell's own date and time format flags decide whether
                // SameNumber may convert the serial.
                same = actual.value.kind == kSVValueNumber
                    && SameNumber(actual.value.value.number, std::stod(cell.value),
                        (actual.value.formatFlags & (kSVFormatDate | kSVFormatTime)) != 0, from1904);
                if (!same)
                    ++differences[actual.value.kind == kSVValueNumber ? "number differs" : "number shown as text"];
                break;
            case 'b':
                // Only "1" stands for true in the dump; any other value is taken as false.
                same = actual.value.kind == kSVValueBoolean && actual.value.value.boolean == (cell.value == "1");
                if (!same)
                    ++differences["boolean differs"];
                break;
            case 'e':
                // An error is compared by the text the cell shows, so its spelling has to match
                // the dump's exactly.
                same = actual.text == cell.value;
                if (!same)
                    ++differences["error differs"];
                break;
            default:
                same = actual.text == cell.value;
                // A text cell is judged by its shown text alone. One imported as a number still
                // matches if it shows the same text; only when the texts differ does the kind pick
                // the label.
                if (!same)
                    ++differences[actual.value.kind == kSVValueNumber ? "text read as number" : "text differs"];
                break;
            }
            matched += same ? 1 : 0;
            // Ten examples keep the report short, while the tallies above still cover each
            // mismatch.
            if (!same && examples.size() < 10)
                examples.push_back(path.filename().string() + " " + std::to_string(cell.sheet) + ":"
                    + std::to_string(cell.row) + "," + std::to_string(cell.column) + " expected [" + cell.value
                    + "] got [" + actual.text + "]");
        }
    }
    // Sorting through reverse iterators puts the longest time first, so the first three entries
    // are the slowest files.
    std::sort(slowest.rbegin(), slowest.rend());
    std::printf("xlsx corpus: %zu files, %zu opened; %zu of %zu cells match (%.2f %%)\n", files.size(), opened,
        matched, compared, compared ? 100.0 * double(matched) / double(compared) : 0.0);
    for (const auto& [kind, count] : differences)
        std::printf("  %-24s %zu\n", kind.c_str(), count);
    for (const std::string& file : refused)
        std::printf("  refused: %s\n", file.c_str());
    for (const std::string& example : examples)
        std::printf("  %s\n", example.c_str());
    for (size_t i = 0; i < std::min<size_t>(3, slowest.size()); ++i)
        std::printf("  slowest: %.2f s %s\n", slowest[i].first, slowest[i].second.c_str());
    // What the reader reaches today: every cell the other reader shows, bar a few.
    // The ones left are damaged packages and files that are no zip (which
    // this importer refuses, leaving them to the others).
    EXPECT_GE(opened * 100, files.size() * 97);
    // With 25000 cells compared, two may differ and three may not, as the limit is 24997.5. With
    // no dumps at all both sides are 0 and the check holds.
    EXPECT_GE(double(matched), 0.9999 * double(compared));
}

TEST_F(CorpusImport, RefusalsHaveMessagesForTheUser)
{
    struct Case {
        SInt16 code;
        const char* begins;
    };
    const Case cases[] = {
        {kErrPartUnreadable, "The workbook is damaged"},
        {kErrPartMissing, "The workbook is incomplete"},
        {kErrXmlMessage, "The workbook holds XML that Grix cannot read."},
        {kErrNotReadable, "The file cannot be read by this plug-in."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Str255 buffer;
        const std::string message = Text(strErr(buffer, c.code));
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the given words. What follows them may change freely.
        EXPECT_EQ(message.rfind(c.begins, 0), 0u) << message;
    }
}

// A drawing's offset lands where its own cell puts it in the document: 21 points into a row 45
// points high, not 21 points of a default row scaled up to that row.
TEST_F(CorpusImport, DrawingOffsetsLandInTheirOwnCells)
{
    // Rows and columns in an anchor count from zero, so row 1 is the sheet's second row. An offset
    // is in units of 12700 to the point: 266700 / 12700 = 21 points. The anchor ends at the top of
    // the third row.
    const std::string drawing =
        "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\">"
        "<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row>"
        "<xdr:rowOff>266700</xdr:rowOff></xdr:from><xdr:to><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff>"
        "<xdr:row>2</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to><xdr:sp/><xdr:clientData/></xdr:twoCellAnchor>"
        "</xdr:wsDr>";
    // Only row 2 has a height of its own, and row 1 keeps the default. An offset measured against
    // the wrong row's height therefore ends up visibly elsewhere.
    const std::string package =
        xlsxtest::WorkbookBuilder()
            .AddSheet("S", "<sheetData><row r=\"1\"><c><v>1</v></c></row><row r=\"2\" ht=\"45\" customHeight=\"1\"/>"
                           "</sheetData><drawing r:id=\"rId1\"/>")
            .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"d\" Target=\"../drawings/drawing1.xml\"/></Relationships>")
            .SetPart("xl/drawings/drawing1.xml", drawing)
            .Build();
    SVDocument document(&mHost);
    ASSERT_EQ(ImportPackage(document, package), noErr);
    const SVPictureGeoList& pictures = document.GetSheet(1)->GetPictureGeoList();
    SVPoint32 position;
    SVDimension16 size;
    ASSERT_TRUE(pictures.GetPositionAndSize(1, position, size));
    // Row 1 is 13 points (the sheet's default), so row 2 starts at 13 and row 3 at 58.
    EXPECT_EQ(position.h, 0);
    EXPECT_NEAR(position.v, 13 + 21, 1);
    // The end lies at 13 + 45 = 58, which leaves the drawing about 58 - 34 = 24 points high.
    EXPECT_NEAR(position.v + size.height, 58, 1);
}

namespace {

// With the host's picture service, as the application runs the importers (the corpus runs
// without it: decoding its pictures would cost the cells' test its time).
using CorpusDrawing = xlsxtest::XlsxServedBundleHost;

const char* const kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
const char* const kRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// The colour at the middle of a placed picture drawn at 100 %, 0xFFFFFFFF without a picture.
UInt32 MiddleColour(const SVPictureGeoList& pictures, SInt32 index)
{
    SVPictureData entry {};
    // The scale 10000 stands for 100 %. Pictures in the list are numbered from 1.
    const PicHandle picture = pictures.GetPicture(index, 10000, entry);
    SVDimension16 size {};
    if (!picture || !pictures.GetSize(index, size))
        return 0xFFFFFFFF;
    qdtest::StWorld world(size.width, size.height);
    // A Rect is given as top, left, bottom, right, so the height comes before the width.
    const Rect frame {0, 0, size.height, size.width};
    DrawPicture(picture, &frame);
    return qdtest::PixelAt(world.World(), SInt16(size.width / 2), SInt16(size.height / 2));
}

// Where a placed picture lies and how large it is: left, top, width, height.
std::array<SInt32, 4> PlacementOf(const SVPictureGeoList& pictures, SInt32 index)
{
    // Both are zeroed first because the result of the call is not looked at.
    SVPoint32 position {};
    SVDimension16 size {};
    pictures.GetPositionAndSize(index, position, size);
    return {position.h, position.v, size.width, size.height};
}

// Where the host places an anchor of cells.
std::array<SInt32, 4> PlacementOf(const SVPictureGeoList& pictures, const SVAnchorCells& cells)
{
    // The expected place is worked out by the same list from cell numbers, so the tests need not
    // know the default column widths and row heights.
    SVObjectAnchor anchor {};
    anchor.place.cells = cells;
    SVPoint32 position {};
    SVDimension16 size {};
    pictures.CalculatePositionAndSize(anchor, position, size);
    return {position.h, position.v, size.width, size.height};
}

// A workbook of one sheet without cells, with the drawing part given.
xlsxtest::WorkbookBuilder DrawingWorkbook(const std::string& drawing)
{
    // Returned before it is built, so that a test can still add the drawing's relationships and
    // images. The sheet's drawing element finds its part through rId1 in the sheet's
    // relationships.
    xlsxtest::WorkbookBuilder builder;
    builder.AddSheet("S", "<sheetData/><drawing r:id=\"rId1\"/>")
        .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
            std::string("<Relationships xmlns=\"") + kRelationshipsNs
                + "\"><Relationship Id=\"rId1\" Type=\"d\" Target=\"../drawings/drawing1.xml\"/></Relationships>")
        .SetPart("xl/drawings/drawing1.xml", drawing);
    return builder;
}

// A single colour throughout, so the pixel sampled does not depend on how the 4 by 4 image is
// scaled to its frame.
std::string SolidPng(UInt8 red, UInt8 green, UInt8 blue)
{
    imagetest::PNGSpec spec;
    spec.width = 4;
    spec.height = 4;
    const imagetest::Bytes png = imagetest::EncodePNG(spec, [&](SInt32, SInt32, int channel) -> UInt32 {
        return channel == 0 ? red : channel == 1 ? green : blue;
    });
    return std::string(png.begin(), png.end());
}

} // namespace

// A group of two pictures shows both, each with its own image at its place in the group, and no
// placeholder of the group over them.
TEST_F(CorpusDrawing, GroupedPicturesAreDrawnEachInItsPlace)
{
    // The x is in the group's child space, not in the sheet's units. Each picture takes half of
    // that space's width and all of its height.
    const auto picture = [](const char* id, int x) {
        return std::string("<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"3\" name=\"p\"/><xdr:cNvPicPr/></xdr:nvPicPr>"
                           "<xdr:blipFill><a:blip r:embed=\"")
            + id + "\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:xfrm><a:off x=\""
            + std::to_string(x) + "\" y=\"0\"/><a:ext cx=\"50\" cy=\"100\"/></a:xfrm><a:prstGeom prst=\"rect\"/>"
                                  "</xdr:spPr></xdr:pic>";
    };
    // 200 by 100 pixels at the sheet's top left; the child space is 100 by 100.
    const std::string drawing = std::string("<xdr:wsDr xmlns:xdr=\"") + kDrawingNs
        + "\" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:r=\"" + xlsxtest::kRelNs
        + "\"><xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"0\"/><xdr:ext cx=\"1905000\" cy=\"952500\"/><xdr:grpSp>"
          "<xdr:nvGrpSpPr><xdr:cNvPr id=\"2\" name=\"g\"/><xdr:cNvGrpSpPr/></xdr:nvGrpSpPr><xdr:grpSpPr><a:xfrm>"
          "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"1905000\" cy=\"952500\"/><a:chOff x=\"0\" y=\"0\"/>"
          "<a:chExt cx=\"100\" cy=\"100\"/></a:xfrm></xdr:grpSpPr>"
        + picture("rRed", 0) + picture("rBlue", 50) + "</xdr:grpSp><xdr:clientData/></xdr:absoluteAnchor></xdr:wsDr>";
    const std::string package =
        DrawingWorkbook(drawing)
            .SetPart("xl/drawings/_rels/drawing1.xml.rels",
                std::string("<Relationships xmlns=\"") + kRelationshipsNs
                    + "\"><Relationship Id=\"rRed\" Type=\"i\" Target=\"../media/red.png\"/>"
                      "<Relationship Id=\"rBlue\" Type=\"i\" Target=\"../media/blue.png\"/></Relationships>")
            .SetPart("xl/media/red.png", SolidPng(255, 0, 0))
            .SetPart("xl/media/blue.png", SolidPng(0, 0, 255))
            .Build();
    SVDocument document(&mHost);
    ASSERT_EQ(ImportPackage(document, package), noErr);
    const SVPictureGeoList& pictures = document.GetSheet(1)->GetPictureGeoList();
    // A placeholder for the group itself would be a third entry.
    ASSERT_EQ(pictures.GetCount(), 2u);
    // At 9525 units to the pixel the group is 1905000 / 9525 = 200 pixels wide and 100 high. Its
    // child space is 100 by 100, so a child unit is two pixels across and one down. The blue
    // picture at x 50, 50 wide and 100 high, thus lands at 100 and measures 100 by 100.
    const struct {
        std::array<SInt32, 4> placement;
        UInt32 colour;
    } expected[] = {{{0, 0, 100, 100}, 0xFF0000}, {{100, 0, 100, 100}, 0x0000FF}};
    for (SInt32 i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PlacementOf(pictures, i), expected[i - 1].placement);
        EXPECT_EQ(MiddleColour(pictures, i), expected[i - 1].colour);
    }
}

namespace {

// A placed picture drawn at 100 %: its colours at a quarter and three quarters across its middle
// (R red, B blue, G green, . white, ? other, - no picture).
std::string ColoursAcross(const SVPictureGeoList& pictures, SInt32 index)
{
    SVPictureData entry {};
    const PicHandle picture = pictures.GetPicture(index, 10000, entry);
    SVDimension16 size {};
    if (!picture || !pictures.GetSize(index, size))
        return "-";
    qdtest::StWorld world(size.width, size.height);
    const Rect frame {0, 0, size.height, size.width};
    DrawPicture(picture, &frame);
    std::string colours;
    // In a picture 100 pixels wide these are columns 25 and 75, well away from the seam between
    // the halves at 50, where scaling could mix the colours.
    for (SInt16 h : {SInt16(size.width / 4), SInt16(size.width * 3 / 4)}) {
        const UInt32 pixel = qdtest::PixelAt(world.World(), h, SInt16(size.height / 2));
        // The colours have to match exactly; a blend or a slightly shifted shade gives '?' and
        // fails the comparison.
        colours += pixel == 0xFF0000 ? 'R'
            : pixel == 0x0000FF      ? 'B'
            : pixel == 0x00FF00      ? 'G'
            : pixel == 0xFFFFFF      ? '.'
                                     : '?';
    }
    return colours;
}

} // namespace

// GIF and TIFF images are drawn, whatever their part's name says: the first frame of a GIF, its
// transparent colour and a TIFF's transparent part over white.
TEST_F(CorpusDrawing, GIFAndTIFFPicturesAreDrawn)
{
    // Each image is red on its left half and blue on its right, hence "RB". Where the right half
    // is transparent, the white beneath shows and gives "R.".
    const struct {
        const char* what;
        imagetest::Bytes image;
        const char* drawn;
    } cases[] = {
        {"GIF", imagetest::HalvesGIF(false, -1, false), "RB"},
        {"interlaced GIF", imagetest::HalvesGIF(true, -1, false), "RB"},
        {"GIF with a transparent colour", imagetest::HalvesGIF(false, 1, false), "R."},
        {"animated GIF", imagetest::HalvesGIF(false, -1, true), "RB"},
        {"uncompressed TIFF", imagetest::HalvesTIFF([](imagetest::TIFFSpec&) {}), "RB"},
        {"LZW TIFF", imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) { s.compression = 5; }), "RB"},
        {"deflate TIFF", imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) { s.compression = 8; }), "RB"},
        {"palette TIFF", imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) {
             s.samples = 1;
             s.bits = 1;
             s.photometric = 3;
             // A TIFF colour map lists all reds, then all greens, then all blues. With two entries
             // this reads red 65535, 0, green 0, 0 and blue 0, 65535: entry 0 is red and entry 1
             // is blue.
             s.colormap = {65535, 0, 0, 0, 0, 65535};
         }), "RB"},
        {"RGBA TIFF", imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) { s.samples = 4; s.extraSample = 2; }), "R."},
        {"tiled TIFF", imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) { s.tiled = true; s.compression = 8; }), "RB"},
    };
    // Side by side, 100 x 50 pixels each; every image in a part named as a PNG.
    std::string anchors, relationships;
    xlsxtest::WorkbookBuilder builder;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = "rImage" + std::to_string(i);
        // At 9525 units to the pixel, 952500 is 100 pixels and 476250 is 50. Image 2, for example,
        // starts at 1905000, which is pixel 200, where image 1 ends.
        anchors += "<xdr:absoluteAnchor><xdr:pos x=\"" + std::to_string(i * 952500)
            + "\" y=\"0\"/><xdr:ext cx=\"952500\" cy=\"476250\"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\""
            + std::to_string(i + 2) + "\" name=\"p\"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed=\""
            + id + "\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill></xdr:pic><xdr:clientData/>"
                   "</xdr:absoluteAnchor>";
        relationships += "<Relationship Id=\"" + id + "\" Type=\"i\" Target=\"../media/image" + std::to_string(i)
            + ".png\"/>";
        // The part's name says PNG for every image, so the format can be told only from the bytes.
        builder.SetPart("xl/media/image" + std::to_string(i) + ".png",
            std::string(cases[i].image.begin(), cases[i].image.end()));
    }
    const std::string drawing = std::string("<xdr:wsDr xmlns:xdr=\"") + kDrawingNs
        + "\" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:r=\"" + xlsxtest::kRelNs + "\">"
        + anchors + "</xdr:wsDr>";
    builder.AddSheet("S", "<sheetData/><drawing r:id=\"rId1\"/>")
        .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
            std::string("<Relationships xmlns=\"") + kRelationshipsNs
                + "\"><Relationship Id=\"rId1\" Type=\"d\" Target=\"../drawings/drawing1.xml\"/></Relationships>")
        .SetPart("xl/drawings/drawing1.xml", drawing)
        .SetPart("xl/drawings/_rels/drawing1.xml.rels",
            std::string("<Relationships xmlns=\"") + kRelationshipsNs + "\">" + relationships + "</Relationships>");
    SVDocument document(&mHost);
    ASSERT_EQ(ImportPackage(document, builder.Build()), noErr);
    const SVPictureGeoList& pictures = document.GetSheet(1)->GetPictureGeoList();
    ASSERT_EQ(pictures.GetCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Tells a fixture that produced no bytes apart from an image that the import failed to
        // draw.
        ASSERT_FALSE(cases[i].image.empty());
        EXPECT_EQ(PlacementOf(pictures, SInt32(i + 1)), (std::array<SInt32, 4> {SInt32(i) * 100, 0, 100, 50}));
        EXPECT_EQ(ColoursAcross(pictures, SInt32(i + 1)), cases[i].drawn);
    }
}

// A file embedded in a sheet shows its preview (a metafile icon) where it is anchored; one
// without a preview gets the host's placeholder that names it.
TEST_F(CorpusDrawing, EmbeddedObjectsShowTheirPreview)
{
    imagetest::Emf icon;
    // The brush is created as object 1 and then selected, which has to happen before the rectangle
    // is drawn with it. The null pen leaves out the outline, so the brush alone colours the icon.
    icon.Record(39, {1, 0, 0x0000FF, 0}) // a red brush
        .Record(37, {1})
        .Record(37, {SInt32(0x80000008)}) // the null pen
        .Record(43, {0, 0, 40, 40});      // filling the icon
    const imagetest::Bytes emf = icon.Data(40, 40);
    // Builds one embedded object, three columns' index as its end and two rows high. Only the
    // first choice carries an anchor, and the preview's relationship when one is given; the
    // fallback names the same object without either.
    const auto object = [](const char* previewAttribute, int row) {
        // One corner of an anchor, counted from zero and without offsets into the cell: column 1
        // is B.
        const auto point = [](int column, int line) {
            return "<xdr:col>" + std::to_string(column) + "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>"
                + std::to_string(line) + "</xdr:row><xdr:rowOff>0</xdr:rowOff>";
        };
        return std::string("<mc:AlternateContent><mc:Choice Requires=\"x14\"><oleObject progId=\"Package\" "
                           "shapeId=\"1025\" r:id=\"rObj\"><objectPr defaultSize=\"0\"")
            + previewAttribute + "><anchor moveWithCells=\"1\"><from>" + point(1, row) + "</from><to>"
            + point(3, row + 2) + "</to></anchor></objectPr></oleObject></mc:Choice><mc:Fallback><oleObject "
                                  "progId=\"Package\" shapeId=\"1025\" r:id=\"rObj\"/></mc:Fallback></mc:AlternateContent>";
    };
    const std::string package =
        xlsxtest::WorkbookBuilder()
            .AddSheet("S", "<sheetData/><oleObjects>" + object(" r:id=\"rIcon\"", 1) + object("", 5) + "</oleObjects>",
                std::string(" xmlns:xdr=\"") + kDrawingNs
                    + "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"")
            .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
                std::string("<Relationships xmlns=\"") + kRelationshipsNs
                    + "\"><Relationship Id=\"rObj\" Type=\"o\" Target=\"../embeddings/oleObject1.bin\"/>"
                      "<Relationship Id=\"rIcon\" Type=\"i\" Target=\"../media/image1.emf\"/></Relationships>")
            .SetPart("xl/embeddings/oleObject1.bin", "not read")
            .SetPart("xl/media/image1.emf", std::string(emf.begin(), emf.end()))
            .Build();
    SVDocument document(&mHost);
    ASSERT_EQ(ImportPackage(document, package), noErr);
    const SVPictureGeoList& pictures = document.GetSheet(1)->GetPictureGeoList();
    ASSERT_EQ(pictures.GetCount(), 2u);
    // Both where their anchors put them: from column B, rows 2 and 6, to column D, two rows down.
    EXPECT_EQ(PlacementOf(pictures, 1), PlacementOf(pictures, SVAnchorCells {2, 0, 2, 0, 4, 0, 4, 0}));
    // This is the same red as the brush's 0x0000FF: a metafile colour keeps red in its lowest
    // byte, while the sampled pixel has it in the highest.
    EXPECT_EQ(MiddleColour(pictures, 1), 0xFF0000u);

    // The cells are given as column, offset, row, offset for the start and again for the end,
    // counted from one. The file's rows 5 and 7 are therefore 6 and 8 here.
    EXPECT_EQ(PlacementOf(pictures, 2), PlacementOf(pictures, SVAnchorCells {2, 0, 6, 0, 4, 0, 8, 0}));
    SVPictureData entry {};
    // Without a preview there is no picture to hand out, yet the entry is still filled in, and its
    // kind is checked next.
    EXPECT_EQ(pictures.GetPicture(2, 10000, entry), nullptr);
    EXPECT_EQ(entry.objectKind, 8); // "a picture", as Excel counts embedded objects
}

// An anchor at the largest column a file can write, from a row before the first to the largest
// row: it lands on the sheet's last column, from its first row.
TEST_F(CorpusDrawing, HugeAnchorsStayOnTheSheet)
{
    // The largest signed 64-bit number. Adding one to it, to turn a count from zero into one from
    // one, would already overflow, so the value has to be limited before such a step.
    const std::string most = "9223372036854775807";
    const std::string drawing = std::string("<xdr:wsDr xmlns:xdr=\"") + kDrawingNs
        + "\"><xdr:twoCellAnchor><xdr:from><xdr:col>" + most + "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>-3"
          "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>" + most + "</xdr:col><xdr:colOff>"
        + most + "</xdr:colOff><xdr:row>" + most + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to><xdr:sp/>"
          "<xdr:clientData/></xdr:twoCellAnchor></xdr:wsDr>";
    SVDocument document(&mHost);
    ASSERT_EQ(ImportPackage(document, DrawingWorkbook(drawing).Build()), noErr);
    const SVPictureGeoList& pictures = document.GetSheet(1)->GetPictureGeoList();
    ASSERT_EQ(pictures.GetCount(), 1u);
    // Both columns are held at 256, the row -3 becomes row 1 and the last row 65534. The end's
    // huge offset into its column is held at 1024.
    EXPECT_EQ(PlacementOf(pictures, 1), PlacementOf(pictures, SVAnchorCells {256, 0, 1, 0, 256, 1024, 65534, 0}));
    // Both sides of the comparison above come from the same list and could agree on a place at the
    // left edge. This makes sure that the drawing really lies further right.
    EXPECT_GT(PlacementOf(pictures, 1)[0], 0);
}
