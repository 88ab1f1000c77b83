// Drawings through the importer's main: anchors of each kind as the host
// takes them, images handed to the picture service, and placeholders for
// everything that gives no picture.
#include "plugins/xlsx/tests/XlsxHost.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace xlsxtest;

namespace {

const std::string kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
const std::string kMlNs = "http://schemas.openxmlformats.org/drawingml/2006/main";

std::string AnchorXml(const char* prefix, int column, long columnOffset, int row, long rowOffset)
{
    const std::string p = prefix;
    return "<" + p + "col>" + std::to_string(column) + "</" + p + "col><" + p + "colOff>" + std::to_string(columnOffset)
        + "</" + p + "colOff><" + p + "row>" + std::to_string(row) + "</" + p + "row><" + p + "rowOff>"
        + std::to_string(rowOffset) + "</" + p + "rowOff>";
}

std::string PictureXml(const std::string& blipAttributes)
{
    return "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"2\" name=\"p\" hidden=\"1\"/></xdr:nvPicPr>"
           "<xdr:blipFill><a:blip "
        + blipAttributes + "/><a:stretch/></xdr:blipFill></xdr:pic>";
}

std::string TwoCell(const std::string& content)
{
    return "<xdr:twoCellAnchor><xdr:from>" + AnchorXml("xdr:", 1, 304800, 2, 0) + "</xdr:from><xdr:to>"
        + AnchorXml("xdr:", 3, 0, 5, 0) + "</xdr:to>" + content + "<xdr:clientData/></xdr:twoCellAnchor>\n  ";
}

const std::string kPngStart = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0');

std::string Package(const std::string& anchors, const char* root = "xdr:wsDr",
    const std::string& sheetData = "<sheetData><row r=\"1\"><c><v>1</v></c></row></sheetData>",
    const std::string& image = kPngStart)
{
    const std::string drawing = std::string("<") + root + " xmlns:xdr=\"" + kDrawingNs + "\" xmlns:a=\"" + kMlNs
        + "\" xmlns:r=\"" + kRelNs + "\">\n  " + anchors + "</" + root + ">";
    return WorkbookBuilder()
        .AddSheet("S", sheetData + "<drawing r:id=\"rId1\"/>")
        .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"d\" Target=\"../drawings/drawing1.xml\"/></Relationships>")
        .SetPart("xl/drawings/drawing1.xml", drawing)
        .SetPart("xl/drawings/_rels/drawing1.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rImg\" Type=\"i\" Target=\"../media/image1.png\"/>"
            "<Relationship Id=\"rGone\" Type=\"i\" Target=\"../media/missing.png\"/>"
            "<Relationship Id=\"rOut\" Type=\"i\" Target=\"http://example.com/a.png\" TargetMode=\"External\"/>"
            "</Relationships>")
        .SetPart("xl/media/image1.png", image)
        .Build();
}

} // namespace

TEST(Drawing, AnchorsReachTheHostAsCellsOrPixels)
{
    const std::string oneCell = "<xdr:oneCellAnchor><xdr:from>" + AnchorXml("xdr:", 0, 0, 0, 0)
        + "</xdr:from><xdr:ext cx=\"952500\" cy=\"190500\"/>" + PictureXml("r:embed=\"rImg\"")
        + "<xdr:clientData/></xdr:oneCellAnchor>";
    const std::string absolute = "<xdr:absoluteAnchor><xdr:pos x=\"95250\" y=\"190500\"/>"
                                 "<xdr:ext cx=\"952500\" cy=\"952500\"/><xdr:sp/><xdr:clientData/></xdr:absoluteAnchor>";
    XlsxHost host;
    ASSERT_EQ(host.Import(Package(TwoCell(PictureXml("r:embed=\"rImg\"")) + oneCell + "\n  " + absolute)), noErr);
    const std::vector<HostPicture>& pictures = host.sheets.at(0).pictures;
    ASSERT_EQ(pictures.size(), 3u); // the white space between anchors is none

    const SVAnchorCells cells = pictures[0].anchor.place.cells;
    const SInt16 flags = pictures[0].anchor.flags;
    EXPECT_EQ(flags, 0);
    const std::array<UInt16, 6> got {cells.firstColumn, cells.firstColumnOffset, cells.firstRow, cells.firstRowOffset,
        cells.lastColumn, cells.lastRow};
    // 304800 EMU is 32 pixels into column B, which has the sheet's default width.
    const double columnPixels = host.sheets[0].defaults.columnWidth;
    const UInt16 share = UInt16(std::lround(32 / columnPixels * 1024));
    EXPECT_EQ(got, (std::array<UInt16, 6> {2, share, 3, 0, 4, 6}));

    struct Case {
        SVAnchorPixels pixels;
    };
    const Case placed[] = {
        {{0, 0, 100, 20}},    // one cell: its first point and its size
        {{10, 20, 110, 120}}, // absolute: its position and size
    };
    for (size_t i = 0; i < std::size(placed); ++i) {
        SCOPED_TRACE(i);
        const HostPicture& picture = pictures[i + 1];
        const SInt16 flags = picture.anchor.flags;
        EXPECT_EQ(flags, kSVAnchorAbsolute);
        // Copied out field by field: the protocol's records are packed.
        const SVAnchorPixels pixels = picture.anchor.place.pixels;
        const std::array<SInt32, 4> got {pixels.left, pixels.top, pixels.right, pixels.bottom};
        const std::array<SInt32, 4> expected {
            placed[i].pixels.left, placed[i].pixels.top, placed[i].pixels.right, placed[i].pixels.bottom};
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(picture.hasPicture);
        EXPECT_EQ(picture.frame.right - picture.frame.left, placed[i].pixels.right - placed[i].pixels.left);
        EXPECT_EQ(picture.frame.bottom - picture.frame.top, placed[i].pixels.bottom - placed[i].pixels.top);
    }
}

// Offsets are shares of the cell they lie in, as wide and high as the sheet makes it: a column
// of its own width, a row of its own height, the others of the sheet's defaults; an offset
// past its cell stays at the cell's edge.
TEST(Drawing, OffsetsAreSharesOfTheirOwnCells)
{
    struct Case {
        const char* what;
        int column;
        double columnPixels; // into the column
        int row;
        double rowPoints; // into the row
    };
    // Column B is wide (17 characters); row 7 is 45 points high, the other rows 15 (the part's
    // default, not the host's own).
    const Case cases[] = {
        {"a logo 100 pixels into a wide column", 1, 100, 6, 0},
        {"21 points into a 45-point row", 0, 0, 6, 21},
        {"half a default row", 0, 0, 2, 7.5},
        {"16 pixels into a default column", 2, 16, 0, 0},
        {"past its cell", 1, 1000, 2, 150},
        {"before its cell", 1, -1, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string anchor = "<xdr:twoCellAnchor><xdr:from>"
            + AnchorXml("xdr:", c.column, std::lround(c.columnPixels * 9525), c.row, std::lround(c.rowPoints * 12700))
            + "</xdr:from><xdr:to>" + AnchorXml("xdr:", 9, 0, 20, 0)
            + "</xdr:to><xdr:sp/><xdr:clientData/></xdr:twoCellAnchor>";
        XlsxHost host;
        ASSERT_EQ(host.Import(Package(anchor, "xdr:wsDr",
                      "<sheetFormatPr defaultRowHeight=\"15\"/><cols><col min=\"2\" max=\"2\" width=\"17\"/></cols>"
                      "<sheetData><row r=\"1\"><c><v>1</v></c></row><row r=\"7\" ht=\"45\" customHeight=\"1\"/>"
                      "</sheetData>")),
            noErr);
        const HostSheet& sheet = host.sheets.at(0);
        ASSERT_EQ(sheet.columns.size(), 1u);
        ASSERT_EQ(sheet.pictures.size(), 1u);
        // How many pixels 17 characters make depends on the font's digits: the host was told.
        const double width = c.column == 1 ? sheet.columns[0].width : sheet.defaults.columnWidth;
        const double height = c.row == 6 ? 45 : 15;
        const SVAnchorCells cells = sheet.pictures[0].anchor.place.cells;
        EXPECT_EQ(cells.firstColumn, c.column + 1);
        EXPECT_EQ(cells.firstRow, c.row + 1);
        EXPECT_NEAR(cells.firstColumnOffset, std::clamp(c.columnPixels / width, 0.0, 1.0) * 1024, 0.5);
        EXPECT_NEAR(cells.firstRowOffset, std::clamp(c.rowPoints / height, 0.0, 1.0) * 256, 0.5);
        EXPECT_EQ(cells.lastColumnOffset, 0);
    }
}

TEST(Drawing, SheetsOfPicturesWithoutCellsKeepThem)
{
    for (const char* sheetData : {"<sheetData/>", "<sheetData>\n  </sheetData>"}) {
        SCOPED_TRACE(sheetData);
        XlsxHost host;
        ASSERT_EQ(host.Import(Package(TwoCell(PictureXml("r:embed=\"rImg\"")), "xdr:wsDr", sheetData)), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        EXPECT_TRUE(host.sheets[0].cells.empty());
        EXPECT_EQ(host.sheets[0].pictures.size(), 1u);
    }
}

TEST(Drawing, WhatGivesNoImageArrivesAsAPlaceholder)
{
    struct Case {
        const char* what;
        std::string content;
        bool asksForImage;
    };
    const Case cases[] = {
        {"picture", PictureXml("r:embed=\"rImg\""), true},
        {"shape", "<xdr:sp><xdr:nvSpPr/></xdr:sp>", false},
        {"chart", "<xdr:graphicFrame><a:graphic/></xdr:graphicFrame>", false},
        {"missing image", PictureXml("r:embed=\"rGone\""), false},
        {"unknown id", PictureXml("r:embed=\"rNone\""), false},
        {"linked image", PictureXml("r:link=\"rOut\""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        ASSERT_EQ(host.Import(Package(TwoCell(c.content))), noErr);
        ASSERT_EQ(host.sheets.at(0).pictures.size(), 1u);
        const HostPicture& picture = host.sheets[0].pictures[0];
        // The service gives nothing here: a placeholder of the anchor's size.
        EXPECT_TRUE(picture.hasPicture);
        const UInt16 share = picture.anchor.place.cells.firstColumnOffset;
        EXPECT_EQ(picture.frame.right - picture.frame.left, 2 * 64 - share * 64 / 1024);
        EXPECT_EQ(picture.frame.bottom - picture.frame.top, 3 * 20);
        EXPECT_EQ(host.pictureKinds.size(), c.asksForImage ? 1u : 0u);
        if (c.asksForImage) {
            EXPECT_EQ(host.pictureKinds[0], 8); // PNG
        }
    }
}

// The service is told what an image is by its first bytes, whatever its part's name says.
TEST(Drawing, ImagesReachTheServiceAsTheirBytesSay)
{
    std::string emf(108, '\0');
    emf[0] = 1;    // the header record
    emf[4] = 108;  // its size
    emf.replace(40, 4, " EMF");
    const struct {
        const char* what;
        std::string bytes;
        SInt16 kind; // 0: not asked
    } cases[] = {
        {"PNG", kPngStart, 8},
        {"JPEG", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(32, '\0'), 6},
        {"placeable WMF", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'), 10},
        {"WMF", std::string("\x01\x00\x09\x00", 4) + std::string(40, '\0'), 10},
        {"BMP", "BM" + std::string(52, '\0'), 2},
        {"EMF", emf, 3},
        {"header record without its signature", std::string(emf).replace(40, 4, "XXXX"), 0},
        {"GIF", "GIF89a" + std::string(32, '\0'), 11},
        {"TIFF", std::string("II*\0", 4) + std::string(32, '\0'), 12},
        {"big-endian TIFF", std::string("MM\0*", 4) + std::string(32, '\0'), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        ASSERT_EQ(host.Import(Package(TwoCell(PictureXml("r:embed=\"rImg\"")), "xdr:wsDr",
                      "<sheetData><row r=\"1\"><c><v>1</v></c></row></sheetData>", c.bytes)),
            noErr);
        ASSERT_EQ(host.pictureKinds.size(), c.kind ? 1u : 0u);
        if (c.kind)
            EXPECT_EQ(host.pictureKinds[0], c.kind);
    }
}

TEST(Drawing, NamespacesNotPrefixesMakeTheDrawing)
{
    // Another prefix for the same namespace is the same drawing; the right
    // name in another namespace is none.
    const std::string other = "<d:wsDr xmlns:d=\"" + kDrawingNs + "\" xmlns:a=\"" + kMlNs + "\" xmlns:r=\"" + kRelNs
        + "\"><d:twoCellAnchor><d:from>" + AnchorXml("d:", 0, 0, 0, 0) + "</d:from><d:to>" + AnchorXml("d:", 1, 0, 1, 0)
        + "</d:to><d:sp/></d:twoCellAnchor></d:wsDr>";
    const std::string package = WorkbookBuilder()
        .AddSheet("S", "<sheetData><row r=\"1\"><c><v>1</v></c></row></sheetData><drawing r:id=\"rId1\"/>")
        .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"d\" Target=\"../drawings/drawing1.xml\"/></Relationships>")
        .SetPart("xl/drawings/drawing1.xml", other)
        .Build();
    XlsxHost host;
    ASSERT_EQ(host.Import(package), noErr);
    EXPECT_EQ(host.sheets.at(0).pictures.size(), 1u);

    XlsxHost foreign;
    const std::string wrong = "<wsDr xmlns=\"urn:other\"><twoCellAnchor/></wsDr>";
    ASSERT_EQ(foreign.Import(WorkbookBuilder()
                                 .AddSheet("S", "<sheetData><row r=\"1\"><c><v>1</v></c></row></sheetData><drawing r:id=\"rId1\"/>")
                                 .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
                                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                     "<Relationship Id=\"rId1\" Type=\"d\" Target=\"../drawings/drawing1.xml\"/></Relationships>")
                                 .SetPart("xl/drawings/drawing1.xml", wrong)
                                 .Build()),
        noErr);
    EXPECT_TRUE(foreign.sheets.at(0).pictures.empty());
}

// A picture shows the part of its image that "srcRect" leaves (l, t, r, b in 1/1000 of a percent)
// over its whole frame; a side below 0 leaves empty room there.
TEST(Drawing, CroppedImagesShowTheirPart)
{
    imagetest::PNGSpec spec;
    spec.width = 8;
    spec.height = 2;
    // The left half red, the right half blue.
    const imagetest::Bytes png = imagetest::EncodePNG(spec, [](SInt32 x, SInt32, int channel) -> UInt32 {
        return (x < 4 ? channel == 0 : channel == 2) ? 255 : 0;
    });
    const std::string image(png.begin(), png.end());
    const auto cropped = [](const std::string& rect) {
        return "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"2\" name=\"p\"/></xdr:nvPicPr><xdr:blipFill>"
               "<a:blip r:embed=\"rImg\"/>"
            + rect + "<a:stretch><a:fillRect/></a:stretch></xdr:blipFill></xdr:pic>";
    };
    const struct {
        const char* what;
        std::string rect;
        const char* drawn; // R red, B blue, . nothing, at ten points across (3, 13, ... 93 of 100)
    } cases[] = {
        {"whole", "", "RRRRRBBBBB"},
        {"an empty source rectangle", "<a:srcRect/>", "RRRRRBBBBB"},
        {"the right half", "<a:srcRect l=\"50000\"/>", "BBBBBBBBBB"},
        {"the left quarter", "<a:srcRect r=\"75000\" t=\"10000\"/>", "RRRRRRRRRR"},
        {"room as wide as the image at its right", "<a:srcRect r=\"-100000\"/>", "RRRBB....."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        host.decodePictures = true;
        ASSERT_EQ(host.Import(Package(TwoCell(cropped(c.rect)), "xdr:wsDr",
                      "<sheetData><row r=\"1\"><c><v>1</v></c></row></sheetData>", image)),
            noErr);
        ASSERT_EQ(host.sheets.at(0).pictures.size(), 1u);
        const HostPicture& picture = host.sheets[0].pictures[0];
        ASSERT_FALSE(picture.bytes.empty());
        Handle bytes = nullptr;
        ASSERT_EQ(PtrToHand(picture.bytes.data(), &bytes, long(picture.bytes.size())), noErr);
        qdtest::StWorld world(100, 20);
        const Rect all {0, 0, 20, 100};
        DrawPicture(PicHandle(bytes), &all);
        DisposeHandle(bytes);
        std::string drawn;
        for (SInt16 h = 3; h < 100; h += 10) {
            const UInt32 pixel = qdtest::PixelAt(world.World(), h, 10);
            drawn += pixel == 0xFF0000 ? 'R' : pixel == 0x0000FF ? 'B' : pixel == 0xFFFFFF ? '.' : '?';
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}

namespace {

// An object's place in its group's child space.
std::string Transform(long x, long y, long cx, long cy)
{
    return "<a:xfrm><a:off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\""
        + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/></a:xfrm>";
}

std::string MemberPicture(long x, long y, long cx, long cy)
{
    return "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"5\" name=\"m\"/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed=\"rImg\"/>"
           "</xdr:blipFill><xdr:spPr>"
        + Transform(x, y, cx, cy) + "</xdr:spPr></xdr:pic>";
}

std::string MemberShape(const std::string& fill, long x, long y, long cx, long cy)
{
    return "<xdr:sp><xdr:spPr>" + Transform(x, y, cx, cy) + fill + "</xdr:spPr></xdr:sp>";
}

// A group: its own place, its child space (none when childSpace is empty) and its members.
std::string Group(const std::string& own, const std::string& childSpace, const std::string& members)
{
    return "<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id=\"4\" name=\"g\"/></xdr:nvGrpSpPr><xdr:grpSpPr><a:xfrm>" + own
        + childSpace + "</a:xfrm></xdr:grpSpPr>" + members + "</xdr:grpSp>";
}

// Pixels on the test host's sheet: columns 64 wide, rows 20 high.
std::array<SInt32, 4> PixelsOf(const HostPicture& picture)
{
    const SVAnchorPixels pixels = picture.anchor.place.pixels;
    return {pixels.left, pixels.top, pixels.right, pixels.bottom};
}

} // namespace

// A group sends its members, each where the group's child space puts it on the group's anchor
// (nested groups too): pictures with their images, shapes as placeholders, a shape that puts
// no ink not at all, and nothing of the group itself.
TEST(Drawing, GroupMembersArriveAtTheirPlaces)
{
    // The child space is 256000 by 160000 from (1000, 2000): the members fill its quarters.
    const std::string members = MemberPicture(1000, 2000, 128000, 80000) // top left
        + MemberPicture(129000, 82000, 128000, 80000)                    // bottom right
        + Group("<a:off x=\"1000\" y=\"82000\"/><a:ext cx=\"128000\" cy=\"80000\"/>",
            "<a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"100\" cy=\"100\"/>",
            MemberPicture(50, 0, 50, 50))                                // right top of the bottom left
        + MemberShape("<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>", 129000, 2000, 128000, 80000)
        + MemberShape("<a:noFill/><a:ln><a:noFill/></a:ln>", 1000, 2000, 256000, 160000);
    const std::string own = "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"2438400\" cy=\"1524000\"/>";
    const std::string childSpace = "<a:chOff x=\"1000\" y=\"2000\"/><a:chExt cx=\"256000\" cy=\"160000\"/>";
    const std::string group = Group(own, childSpace, members);
    // Each anchor puts the group at (64, 40)-(320, 200): 256 by 160 pixels from B3.
    const std::string from = "<xdr:from>" + AnchorXml("xdr:", 1, 0, 2, 0) + "</xdr:from>";
    const std::string size = "<xdr:ext cx=\"2438400\" cy=\"1524000\"/>";
    const struct {
        const char* what;
        std::string anchor;
    } cases[] = {
        {"two cells", "<xdr:twoCellAnchor>" + from + "<xdr:to>" + AnchorXml("xdr:", 5, 0, 10, 0) + "</xdr:to>" + group
                + "<xdr:clientData/></xdr:twoCellAnchor>"},
        {"one cell", "<xdr:oneCellAnchor>" + from + size + group + "<xdr:clientData/></xdr:oneCellAnchor>"},
        {"absolute", "<xdr:absoluteAnchor><xdr:pos x=\"609600\" y=\"381000\"/>" + size + group
                + "<xdr:clientData/></xdr:absoluteAnchor>"},
        {"a child space of no size: the group's own", "<xdr:twoCellAnchor>" + from + "<xdr:to>"
                + AnchorXml("xdr:", 5, 0, 10, 0) + "</xdr:to>"
                + Group("<a:off x=\"1000\" y=\"2000\"/><a:ext cx=\"256000\" cy=\"160000\"/>",
                    "<a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/>", members)
                + "<xdr:clientData/></xdr:twoCellAnchor>"},
    };
    const std::array<SInt32, 4> expected[] = {
        {64, 40, 192, 120},   // the first picture
        {192, 120, 320, 200}, // the second
        {128, 120, 192, 160}, // the picture of the inner group
        {192, 40, 320, 120},  // the shape, as a placeholder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        ASSERT_EQ(host.Import(Package(c.anchor)), noErr);
        const std::vector<HostPicture>& pictures = host.sheets.at(0).pictures;
        ASSERT_EQ(pictures.size(), std::size(expected));
        for (size_t i = 0; i < pictures.size(); ++i) {
            SCOPED_TRACE(i);
            const SInt16 flags = pictures[i].anchor.flags;
            EXPECT_EQ(flags, kSVAnchorAbsolute);
            EXPECT_EQ(PixelsOf(pictures[i]), expected[i]);
            EXPECT_TRUE(pictures[i].hasPicture);
            EXPECT_EQ(pictures[i].frame.right - pictures[i].frame.left, expected[i][2] - expected[i][0]);
            EXPECT_EQ(pictures[i].frame.bottom - pictures[i].frame.top, expected[i][3] - expected[i][1]);
        }
        // The three pictures' images were asked for.
        EXPECT_EQ(host.pictureKinds, (std::vector<SInt16> {8, 8, 8}));
    }
}

// A shape that the file says puts no ink (no fill, no line, no text) is not sent, where its
// placeholder would show what is not there; a shape with any of them, or with what is unsaid,
// keeps its placeholder.
TEST(Drawing, ShapesThatPutNoInkSendNothing)
{
    const std::string none = "<a:noFill/><a:ln><a:noFill/></a:ln>";
    const auto shape = [](const std::string& attributes, const std::string& properties, const std::string& style,
                           const std::string& text) {
        return "<xdr:sp" + attributes + "><xdr:nvSpPr><xdr:cNvPr id=\"3\" name=\"t\"/><xdr:cNvSpPr txBox=\"1\"/>"
               "</xdr:nvSpPr><xdr:spPr>"
            + properties + "</xdr:spPr>" + style + "<xdr:txBody><a:bodyPr/><a:p><a:r><a:t>" + text
            + "</a:t></a:r></a:p></xdr:txBody></xdr:sp>";
    };
    const auto style = [](int line, int fill) {
        return "<xdr:style><a:lnRef idx=\"" + std::to_string(line) + "\"/><a:fillRef idx=\"" + std::to_string(fill)
            + "\"/><a:effectRef idx=\"0\"/><a:fontRef idx=\"minor\"/></xdr:style>";
    };
    const struct {
        const char* what;
        std::string shape;
        bool sent;
    } cases[] = {
        {"an empty text box without fill or line", shape("", none, "", ""), false},
        {"the theme's fill and line none", shape("", "", style(0, 0), ""), false},
        {"with text", shape("", none, "", "Total"), true},
        {"with a line", shape("", "<a:noFill/><a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>", "", ""),
            true},
        {"with the theme's fill", shape("", "<a:ln><a:noFill/></a:ln>", style(0, 1), ""), true},
        {"with a cell's text", shape(" textlink=\"$A$1\"", none, "", ""), true},
        {"fill and line unsaid", "<xdr:sp/>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        ASSERT_EQ(host.Import(Package(TwoCell(c.shape))), noErr);
        EXPECT_EQ(host.sheets.at(0).pictures.size(), c.sent ? 1u : 0u);
    }
}

namespace {

const std::string kCompatibilityNs = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// An embedded object placed from B2 to E4, its preview named by previewId (none when empty).
std::string EmbeddedObject(const std::string& previewId)
{
    return "<oleObject progId=\"Package\" shapeId=\"1025\" r:id=\"rObj\"><objectPr defaultSize=\"0\""
        + (previewId.empty() ? std::string() : " r:id=\"" + previewId + "\"") + "><anchor moveWithCells=\"1\"><from>"
        + AnchorXml("xdr:", 1, 0, 1, 0) + "</from><to>" + AnchorXml("xdr:", 4, 0, 3, 0)
        + "</to></anchor></objectPr></oleObject>";
}

// How files write them: an object with its anchor for readers of objectPr, one without for the others.
std::string Alternatives(const std::string& object)
{
    return "<mc:AlternateContent><mc:Choice Requires=\"x14\">" + object
        + "</mc:Choice><mc:Fallback><oleObject progId=\"Package\" shapeId=\"1025\" r:id=\"rObj\"/></mc:Fallback>"
          "</mc:AlternateContent>";
}

// A sheet without cells or drawing that embeds objects; its preview is a PNG. With shapes, the
// sheet has a legacy drawing of them, whose own relationships name the same PNG "rIcon".
std::string ObjectsPackage(const std::string& objects, const std::string& preview, const std::string& shapes = {})
{
    const std::string relationships = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    WorkbookBuilder builder;
    builder
        .AddSheet("S",
            "<sheetData/>" + std::string(shapes.empty() ? "" : "<legacyDrawing r:id=\"rVml\"/>") + "<oleObjects>"
                + objects + "</oleObjects>",
            " xmlns:xdr=\"" + kDrawingNs + "\" xmlns:mc=\"" + kCompatibilityNs + "\"")
        .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
            relationships + "<Relationship Id=\"rObj\" Type=\"o\" Target=\"../embeddings/oleObject1.bin\"/>"
                "<Relationship Id=\"rPrev\" Type=\"i\" Target=\"../media/image1.png\"/>"
                "<Relationship Id=\"rGone\" Type=\"i\" Target=\"../media/missing.png\"/>"
                "<Relationship Id=\"rVml\" Type=\"v\" Target=\"../drawings/vmlDrawing1.vml\"/></Relationships>")
        .SetPart("xl/embeddings/oleObject1.bin", "not read")
        .SetPart("xl/media/image1.png", preview);
    if (!shapes.empty()) {
        builder
            .SetPart("xl/drawings/vmlDrawing1.vml",
                "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\"\n xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
                " xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n <o:shapelayout v:ext=\"edit\">\n"
                "  <o:idmap v:ext=\"edit\" data=\"1\"/>\n </o:shapelayout>"
                    + shapes + "</xml>")
            .SetPart("xl/drawings/_rels/vmlDrawing1.vml.rels",
                relationships + "<Relationship Id=\"rIcon\" Type=\"i\" Target=\"../media/image1.png\"/>"
                    "<Relationship Id=\"rGone\" Type=\"i\" Target=\"../media/missing.png\"/></Relationships>");
    }
    return builder.Build();
}

// An object as Excel 2007 writes one: its shape in the legacy drawing places it.
std::string ShapedObject(int shapeId)
{
    return "<oleObject progId=\"Package\" shapeId=\"" + std::to_string(shapeId) + "\" r:id=\"rObj\"/>";
}

// A shape of the legacy drawing as Excel writes one for an embedded object: how it is numbered,
// the eight numbers of its anchor, its preview (none when empty) and what it is.
std::string VmlShape(const std::string& numbered, const std::string& anchor, const std::string& preview = "rIcon",
    const std::string& type = "Pict")
{
    return "<v:shape " + numbered + " type=\"#_x0000_t75\" style='position:absolute;\n  margin-left:50.4pt;"
           "margin-top:14.4pt;width:181.5pt;height:41.1pt;z-index:1'\n  filled=\"t\" fillcolor=\"window [65]\">\n"
           "  <v:fill color2=\"window [65]\"/>\n"
        + (preview.empty() ? std::string() : "  <v:imagedata o:relid=\"" + preview + "\" o:title=\"\"/>\n")
        + "  <x:ClientData ObjectType=\"" + type + "\">\n   <x:SizeWithCells/>\n   <x:Anchor>\n    " + anchor
        + "</x:Anchor>\n   <x:CF>Pict</x:CF>\n  </x:ClientData>\n </v:shape>";
}

} // namespace

// A file embedded in a sheet shows its preview at its anchor; without one, the host's
// placeholder that names it (no picture, the object's kind). One without an anchor of its own
// in a sheet without a legacy drawing has no place.
TEST(Drawing, EmbeddedObjectsShowTheirPreviewOrNameThemselves)
{
    imagetest::PNGSpec spec;
    spec.width = 4;
    spec.height = 4;
    const imagetest::Bytes png = imagetest::EncodePNG(spec, [](SInt32, SInt32, int) -> UInt32 { return 128; });
    const struct {
        const char* what;
        std::string objects;
        size_t sent;
        bool preview;
    } cases[] = {
        {"the preview of the first alternative", Alternatives(EmbeddedObject("rPrev")), 1, true},
        {"written without alternatives", EmbeddedObject("rPrev"), 1, true},
        {"a preview the package lacks", Alternatives(EmbeddedObject("rGone")), 1, false},
        {"no preview", Alternatives(EmbeddedObject("")), 1, false},
        {"to be placed by a legacy drawing the sheet lacks", ShapedObject(1025), 0, false},
        {"two objects", EmbeddedObject("rPrev") + Alternatives(EmbeddedObject("rGone")), 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        host.decodePictures = true;
        ASSERT_EQ(host.Import(ObjectsPackage(c.objects, std::string(png.begin(), png.end()))), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        const std::vector<HostPicture>& pictures = host.sheets[0].pictures;
        ASSERT_EQ(pictures.size(), c.sent);
        if (c.sent == 0)
            continue;
        const HostPicture& picture = pictures[0];
        EXPECT_EQ(picture.objectKind, 8); // as Excel counts an embedded object: a picture
        EXPECT_EQ(picture.hasPicture, c.preview);
        const SInt16 flags = picture.anchor.flags;
        EXPECT_EQ(flags, 0);
        const SVAnchorCells cells = picture.anchor.place.cells;
        EXPECT_EQ((std::array<UInt16, 8> {cells.firstColumn, cells.firstColumnOffset, cells.firstRow,
                      cells.firstRowOffset, cells.lastColumn, cells.lastColumnOffset, cells.lastRow, cells.lastRowOffset}),
            (std::array<UInt16, 8> {2, 0, 2, 0, 5, 0, 4, 0}));
        if (c.preview) {
            EXPECT_EQ(picture.frame.right - picture.frame.left, 3 * 64);
            EXPECT_EQ(picture.frame.bottom - picture.frame.top, 2 * 20);
        }
    }
}

// Anchors from hostile files (any 64-bit number) arrive within the sheet: cells past its edges
// are its edge cells, pixels are kept between its top left and its far corner.
TEST(Drawing, AnchorsOffTheSheetStayOnIt)
{
    const std::string most = "9223372036854775807";
    const std::string least = "-9223372036854775808";
    const auto twoCell = [](const std::string& column, const std::string& row) {
        return "<xdr:twoCellAnchor><xdr:from><xdr:col>" + column + "</xdr:col><xdr:colOff>" + column
            + "</xdr:colOff><xdr:row>" + row + "</xdr:row><xdr:rowOff>" + row + "</xdr:rowOff></xdr:from><xdr:to>"
            + AnchorXml("xdr:", 3, 0, 5, 0) + "</xdr:to><xdr:sp/></xdr:twoCellAnchor>";
    };
    const auto sized = [](const std::string& place, const std::string& size) {
        return "<xdr:absoluteAnchor><xdr:pos " + place + "/><xdr:ext " + size + "/><xdr:sp/></xdr:absoluteAnchor>";
    };
    const struct {
        const char* what;
        std::string anchor;
        std::array<UInt16, 2> firstCell; // column and row; {0, 0}: placed in pixels
    } cases[] = {
        {"the last column and row there are", twoCell(most, most), {256, 65534}},
        {"before the first column and row", twoCell(least, "-5"), {1, 1}},
        {"left of and above the sheet", sized("x=\"-952500\" y=\"" + least + "\"", "cx=\"95250\" cy=\"95250\""), {0, 0}},
        {"larger than the sheet", sized("x=\"0\" y=\"0\"", "cx=\"" + most + "\" cy=\"" + most + "\""), {0, 0}},
        {"one cell past the sheet, larger than it", "<xdr:oneCellAnchor><xdr:from>" + AnchorXml("xdr:", 300, 0, 70000, 0)
                + "</xdr:from><xdr:ext cx=\"" + most + "\" cy=\"" + most + "\"/><xdr:sp/></xdr:oneCellAnchor>",
            {0, 0}},
        {"a group's member far from it", TwoCell(Group("<a:off x=\"0\" y=\"0\"/><a:ext cx=\"10\" cy=\"10\"/>",
                                               "<a:chOff x=\"" + least + "\" y=\"0\"/><a:chExt cx=\"1\" cy=\"1\"/>",
                                               MemberPicture(std::numeric_limits<long>::max(), -1000000000, 1, 1))),
            {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        ASSERT_EQ(host.Import(Package(c.anchor)), noErr);
        ASSERT_EQ(host.sheets.at(0).pictures.size(), 1u);
        EXPECT_EQ(host.objectsOffSheet, 0u);
        const HostPicture& picture = host.sheets[0].pictures[0];
        const SInt16 flags = picture.anchor.flags;
        EXPECT_EQ(flags, c.firstCell[0] ? 0 : kSVAnchorAbsolute);
        if (c.firstCell[0]) {
            const SVAnchorCells cells = picture.anchor.place.cells;
            EXPECT_EQ((std::array<UInt16, 2> {cells.firstColumn, cells.firstRow}), c.firstCell);
        }
    }
}

// An object without an anchor of its own lies where the legacy drawing's shape of its number puts
// it (columns and rows 0-based, offsets in pixels), with that shape's preview from the drawing's
// own relationships, or the host's placeholder naming it. The drawing need not be well-formed;
// comments' shapes and other numbers place nothing.
TEST(Drawing, EmbeddedObjectsPlacedByTheLegacyDrawing)
{
    imagetest::PNGSpec spec;
    spec.width = 4;
    spec.height = 4;
    const imagetest::Bytes png = imagetest::EncodePNG(spec, [](SInt32, SInt32, int) -> UInt32 { return 128; });
    const std::string excel = "id=\"_x0000_s1025\"";
    // From B2, 16 pixels in and 5 pixels down, to E4, 32 pixels in.
    const std::string anchor = "1, 16, 1, 5, 4, 32, 3, 0";
    const std::array<UInt16, 8> placed = {2, 16, 2, 5, 5, 32, 4, 0};
    const struct {
        const char* what;
        std::string objects;
        std::string shapes;
        size_t sent;
        bool preview;
        std::array<UInt16, 8> cells; // of the first, 1-based, the offsets in pixels
    } cases[] = {
        {"as Excel 2007 writes it", ShapedObject(1025), VmlShape(excel, anchor), 1, true, placed},
        {"numbered in o:spid", ShapedObject(1025), VmlShape("id=\"Object 1\" o:spid=\"_x0000_s1025\"", anchor), 1,
            true, placed},
        {"the anchor's numbers on lines of their own", ShapedObject(1025),
            VmlShape(excel, "1,\n16 ,\t1, 5,4,\r\n 32, 3, 0 , 7"), 1, true, placed},
        {"without a preview", ShapedObject(1025), VmlShape(excel, anchor, ""), 1, false, placed},
        {"a preview the package lacks", ShapedObject(1025), VmlShape(excel, anchor, "rGone"), 1, false, placed},
        {"a preview named in the sheet's relationships only", ShapedObject(1025), VmlShape(excel, anchor, "rPrev"), 1,
            false, placed},
        {"two objects in the sheet's order", ShapedObject(1026) + ShapedObject(1025),
            VmlShape(excel, anchor) + VmlShape("id=\"_x0000_s1026\"", "0, 0, 0, 0, 1, 0, 1, 0"), 2, true,
            {1, 0, 1, 0, 2, 0, 2, 0}},
        {"among markup that is not well-formed", ShapedObject(1025),
            "<v:shape id=\"_x0000_s1024\" type=\"#_x0000_t202\"><v:textbox><div style='text-align:left'>Tom & Jerry"
            "<br>2 < 3<br></div></v:textbox><x:ClientData ObjectType=\"Note\"><x:Anchor>0, 0, 0, 0, 1, 0, 1, 0"
            "</x:Anchor></x:ClientData>\n<!-- <v:shape id=\"_x0000_s1025\"><x:Anchor>9, 0, 9, 0, 9, 0, 9, 0</x:Anchor> -->"
            "<![CDATA[<v:shape id=\"_x0000_s1025\">]]><?mso-application progid=\"Excel\"?>"
                + VmlShape(excel, anchor),
            1, true, placed},
        {"a shape left open before the next", ShapedObject(1025) + ShapedObject(1026),
            VmlShape(excel, anchor).substr(0, VmlShape(excel, anchor).rfind("</v:shape>"))
                + VmlShape("id=\"_x0000_s1026\"", "0, 0, 0, 0, 1, 0, 1, 0"),
            2, true, placed},
        {"past the sheet's edges, offsets negative", ShapedObject(1025),
            VmlShape(excel, "300, -5, 70000, -9223372036854775808, 99999999999999999999, 5, 70000, 3"), 1, true,
            {256, 0, 65534, 0, 256, 5, 65534, 3}},
        {"placed by its own anchor too", EmbeddedObject("rPrev"), VmlShape(excel, "7, 0, 7, 0, 9, 0, 9, 0"), 1, true,
            {2, 0, 2, 0, 5, 0, 4, 0}},
        {"a comment's shape of its number", ShapedObject(1025), VmlShape(excel, anchor, "rIcon", "Note"), 0, false, {}},
        {"a shape whose number ends in its number", ShapedObject(1025), VmlShape("id=\"_x0000_s11025\"", anchor), 0,
            false, {}},
        {"an anchor of seven numbers", ShapedObject(1025), VmlShape(excel, "1, 16, 1, 5, 4, 32, 3"), 0, false, {}},
        {"an anchor of words", ShapedObject(1025), VmlShape(excel, "1, 16, 1, 5, 4, 32, 3, end"), 0, false, {}},
        {"an object without a number", "<oleObject progId=\"Package\" r:id=\"rObj\"/>", VmlShape(excel, anchor), 0,
            false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        host.decodePictures = true;
        ASSERT_EQ(host.Import(ObjectsPackage(c.objects, std::string(png.begin(), png.end()), c.shapes)), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        const std::vector<HostPicture>& pictures = host.sheets[0].pictures;
        ASSERT_EQ(pictures.size(), c.sent);
        EXPECT_EQ(host.objectsOffSheet, 0u);
        if (c.sent == 0)
            continue;
        const HostPicture& picture = pictures[0];
        EXPECT_EQ(picture.objectKind, 8);
        EXPECT_EQ(picture.hasPicture, c.preview);
        const SInt16 flags = picture.anchor.flags;
        EXPECT_EQ(flags, 0);
        // The host's offsets are shares of the cell: 1/1024 of a column of the sheet's default width, 1/256
        // of a row of its default height in points (of 4/3 pixels).
        const double columnPixels = host.sheets[0].defaults.columnWidth;
        const double rowPixels = host.sheets[0].defaults.rowHeight * 4.0 / 3.0;
        const auto across = [&](UInt16 pixels) { return UInt16(std::lround(pixels / columnPixels * 1024)); };
        const auto down = [&](UInt16 pixels) { return UInt16(std::lround(pixels / rowPixels * 256)); };
        const std::array<UInt16, 8> expected = {c.cells[0], across(c.cells[1]), c.cells[2], down(c.cells[3]), c.cells[4],
            across(c.cells[5]), c.cells[6], down(c.cells[7])};
        const SVAnchorCells cells = picture.anchor.place.cells;
        EXPECT_EQ((std::array<UInt16, 8> {cells.firstColumn, cells.firstColumnOffset, cells.firstRow,
                      cells.firstRowOffset, cells.lastColumn, cells.lastColumnOffset, cells.lastRow, cells.lastRowOffset}),
            expected);
    }
}
