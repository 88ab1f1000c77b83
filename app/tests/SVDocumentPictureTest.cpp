// Pictures of a real workbook through the real importer and the host's picture service:
// the images of an Open XML workbook arrive as real pictures, and its embedded objects are
// drawn on the sheet.
#include "app/SVDocument.h"

#include "app/SVAppCore.h"
#include "app/tests/CallbackAppFixture.h"
#include "app/tests/SheetInPane.h"
#include "model/SVSheet.h"
#include "pluginhost/TCallBack.h"
#include "testing/CorpusTest.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/imaging/tests/MetafileFixtures.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "views/SVCellView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

using namespace pluginhosttest;

// The number of colours a picture shows drawn over a small world: a placeholder box has few.
size_t ColoursOf(PicHandle picture)
{
    qdtest::StWorld world(64, 64);
    const Rect dst{0, 0, 64, 64};
    DrawPicture(picture, &dst);
    std::set<UInt32> colours;
    for (SInt16 v = 0; v < 64; ++v)
        for (SInt16 h = 0; h < 64; ++h)
            colours.insert(qdtest::PixelAt(world.World(), h, v));
    return colours.size();
}

class DocumentPictureTest : public CallbackAppFixture {
protected:
    SVAppCore mApp;
};

TEST_F(DocumentPictureTest, OpenXMLImagesArriveAsRealPictures)
{
    const auto files = grixtest::CorpusFiles("xlsx");
    const auto found = std::find_if(files.begin(), files.end(), [](const fs::path& p) {
        return p.filename().string().find("resize_compare.xlsx") != std::string::npos;
    });
    GRIX_SKIP_WITHOUT_CORPUS(found == files.end());
    LookForImporters();
    SVDocument document(&mHost);
    const FSSpec file = SpecIn(found->parent_path(), found->filename().string());
    ASSERT_EQ(document.ImportDocument(&file), noErr);
    SVPictureList& pictures = document.GetPictureList();
    size_t real = 0;
    for (SInt32 i = 1; i <= SInt32(pictures.GetCount()); ++i) {
        SVPictureData entry{};
        if (PicHandle picture = pictures.GetPicture(i, kSVPictureZoom100, entry); picture && ColoursOf(picture) > 8)
            ++real;
    }
    // Two PNG images: without the service they would be placeholder boxes.
    EXPECT_EQ(pictures.GetCount(), 2u);
    EXPECT_EQ(real, 2u);
}

// An enhanced metafile's fonts go through the user's substitutions, as the workbook's own do: text in
// a font that is not installed takes the face the Fonts preferences give it.
TEST_F(DocumentPictureTest, MetafileFontsTakeTheUsersSubstitutions)
{
    auto width = [](const std::u16string& face) {
        imagetest::Emf emf;
        imagetest::EmfFont(emf, 1, -20, face).Record(37, {1}).Record(22, {24});
        imagetest::EmfText(emf, 2, 30, u"mmmm");
        const imagetest::Bytes data = emf.Data(199, 39);
        constexpr SInt16 kEnhancedMetafileKind = 3;
        const Rect frame{0, 0, 40, 200};
        PicHandle picture = nullptr;
        TCallBack::CallBackPicture(data.data(), SInt32(data.size()), &frame, kEnhancedMetafileKind, 0, &picture);
        if (!picture)
            return -1;
        qdtest::StWorld world(200, 40);
        DrawPicture(picture, &frame);
        KillPicture(picture);
        const Rect ink = qdtest::InkBox(world);
        return ink.right - ink.left;
    };
    MtchDefs entry{};
    const std::string from = "Nowhere Sans", to = "Courier";
    entry.fromName[0] = UInt8(from.size());
    std::copy(from.begin(), from.end(), entry.fromName + 1);
    entry.toName[0] = UInt8(to.size());
    std::copy(to.begin(), to.end(), entry.toName + 1);
    mApp.GetFontPrefs()->matchLists[0]->AddItem(entry);
    const int courier = width(u"Courier");
    ASSERT_GT(courier, 0);
    EXPECT_EQ(width(u"Nowhere Sans"), courier);
    EXPECT_NE(width(u"Times"), courier);
}

// The part of a sheet's pixels from the top-left of one 1-based cell to the top-left pixel of
// another, included, as the host places an anchor of cells.
Rect CellsUpTo(SVSheet& inSheet, UInt16 inFirstRow, UInt16 inFirstColumn, UInt16 inLastRow, UInt16 inLastColumn)
{
    double zoom = 1.0;
    SInt32 left = 0, right = 0, top = 0, bottom = 0, far = 0;
    inSheet.GetColumnList().CalculateColumnPlacement(inFirstColumn, zoom, left, far);
    inSheet.GetColumnList().CalculateColumnPlacement(inLastColumn, zoom, right, far);
    inSheet.GetRowList().CalculateRowPlacement(inFirstRow, zoom, top, far);
    inSheet.GetRowList().CalculateRowPlacement(inLastRow, zoom, bottom, far);
    return Rect{SInt16(top), SInt16(left), SInt16(bottom + 1), SInt16(right + 1)};
}

// Embedded objects that only the sheet's legacy (VML) drawing places, as Excel 2007 saves them,
// drawn by the cell pane at 100 %: the one with a PNG preview shows it from its first anchor
// cell to its last, the one whose preview does not decode the placeholder that names it; the
// comment's shape beside them is no object.
TEST_F(DocumentPictureTest, EmbeddedObjectsOfTheLegacyDrawingAreDrawnAtTheirAnchors)
{
    imagetest::PNGSpec png;
    png.width = 4;
    png.height = 4;
    const imagetest::Bytes red =
        imagetest::EncodePNG(png, [](SInt32, SInt32, int channel) -> UInt32 { return channel == 0 ? 255 : 0; });
    const auto shape = [](const std::string& inId, const char* inType, const std::string& inInside) {
        return "<v:shape id=\"_x0000_s" + inId + "\" type=\"#_x0000_t75\" style='position:absolute;z-index:1'>"
            + inInside + "<x:ClientData ObjectType=\"" + inType + "\">";
    };
    // The comment's shape is left open and its text holds what XML does not allow, as such parts do.
    const std::string vml =
        "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
        + shape("1024", "Note", "<v:textbox><div>Q1 & Q2<br>totals</div></v:textbox>")
        + "<x:Anchor>1, 0, 6, 0, 7, 0, 9, 0</x:Anchor></x:ClientData>"
        + shape("1025", "Pict", "<v:imagedata o:relid=\"rRed\" o:title=\"\"/>")
        + "<x:Anchor>\n 1, 0, 1, 0, 3, 0, 4, 0</x:Anchor><x:CF>Pict</x:CF></x:ClientData></v:shape>"
        + shape("1026", "Pict", "<v:imagedata o:relid=\"rOdd\" o:title=\"\"/>")
        + "<x:Anchor>\n 5, 0, 1, 0, 7, 0, 4, 0</x:Anchor><x:CF>Pict</x:CF></x:ClientData></v:shape></xml>";
    const std::string relationships = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const fs::path file = mScratch.Path() / "objects.xlsx";
    std::ofstream(file, std::ios::binary)
        << xlsxtest::WorkbookBuilder()
               .AddSheet("Objects",
                   "<sheetData/><legacyDrawing r:id=\"rVml\"/><oleObjects>"
                   "<oleObject progId=\"Excel.Sheet.8\" shapeId=\"1025\" r:id=\"rBook\"/>"
                   "<oleObject progId=\"Package\" shapeId=\"1026\" r:id=\"rZip\"/></oleObjects>")
               .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
                   relationships + "<Relationship Id=\"rVml\" Type=\"v\" Target=\"../drawings/vmlDrawing1.vml\"/>"
                       "<Relationship Id=\"rBook\" Type=\"o\" Target=\"../embeddings/oleObject1.bin\"/>"
                       "<Relationship Id=\"rZip\" Type=\"o\" Target=\"../embeddings/oleObject2.bin\"/>"
                       "</Relationships>")
               .SetPart("xl/drawings/vmlDrawing1.vml", vml)
               .SetPart("xl/drawings/_rels/vmlDrawing1.vml.rels",
                   relationships + "<Relationship Id=\"rRed\" Type=\"i\" Target=\"../media/image1.png\"/>"
                       "<Relationship Id=\"rOdd\" Type=\"i\" Target=\"../media/image2.emf\"/></Relationships>")
               .SetPart("xl/media/image1.png", std::string(red.begin(), red.end()))
               .SetPart("xl/media/image2.emf", "no metafile")
               .SetPart("xl/embeddings/oleObject1.bin", "not read")
               .SetPart("xl/embeddings/oleObject2.bin", "not read")
               .Build();
    SVDocument document(&mHost);
    ASSERT_EQ(Import(document, file), noErr);
    SVSheet& sheet = *document.GetSheet(1);
    ASSERT_EQ(sheet.GetPictureGeoList().GetCount(), 2u);

    const Rect book = CellsUpTo(sheet, 2, 2, 5, 4);
    const Rect zip = CellsUpTo(sheet, 2, 6, 5, 8);
    const SInt16 width = SInt16(zip.right + 20), height = SInt16(zip.bottom + 20);
    apptest::SheetInPane shown(sheet, width, height);
    shown.Draw();

    const auto count = [&](const Rect& inBox, auto inWhich) {
        size_t found = 0;
        for (SInt16 v = inBox.top; v < inBox.bottom; ++v)
            for (SInt16 h = inBox.left; h < inBox.right; ++h)
                found += inWhich(qdtest::PixelAt(shown.world, h, v)) ? 1 : 0;
        return found;
    };
    const auto isRed = [](UInt32 inPixel) { return inPixel == 0xFF0000u; };
    const auto isDark = [](UInt32 inPixel) { return (inPixel >> 16 & 0xFF) < 0x60 && (inPixel & 0xFF) < 0x60; };
    const auto isWhite = [](UInt32 inPixel) { return inPixel == 0xFFFFFFu; };
    const size_t bookArea = size_t(book.right - book.left) * size_t(book.bottom - book.top);
    const size_t zipArea = size_t(zip.right - zip.left) * size_t(zip.bottom - zip.top);
    // The preview fills its cells, and nothing red lies outside them.
    EXPECT_EQ(count(book, isRed), bookArea);
    EXPECT_EQ(count(Rect{0, 0, height, width}, isRed), bookArea);
    // The placeholder: a white box framed in black, whose words are dark.
    const Rect inside = {SInt16(zip.top + 1), SInt16(zip.left + 1), SInt16(zip.bottom - 1), SInt16(zip.right - 1)};
    EXPECT_EQ(count(Rect{zip.top, zip.left, zip.bottom, SInt16(zip.left + 1)}, isDark), size_t(zip.bottom - zip.top));
    EXPECT_GT(count(inside, isDark), 20u);
    EXPECT_GT(count(inside, isWhite), zipArea / 2);
}

} // namespace
