// A sheet's drawing layer through the Excel 97 importer: pictures from the
// blip store at their anchors, text boxes with their text, runs and margins,
// shapes in CONTINUE records and in groups, drawn shapes as previews, and
// damaged drawing records and shapes that cost their objects but never the
// sheet's cells.
#include "pluginhost/TCallBack.h"
#include "plugins/common/SVImporter.h"
#include "plugins/excel/drawing/shapes/tests/EsPresetShapesFile.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"
#include "plugins/excel/tests/support/ExRecordingHost.h"
#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <array>

using namespace extest;
using namespace estest;

namespace {

void ExcelMain(XBlock* block)
{
    SVImporterMain(block);
}

typedef std::pair<UInt16, Bytes> Rec;

SInt32 Import(ExRecordingHost& host, const Bytes& stream)
{
    host.files["Book.xls"] = CompoundFile({{"Workbook", stream}});
    return host.Import(ExcelMain, "Book.xls");
}

// An OBJ of the given type: the common object data, then the end.
Rec Obj(UInt16 type, UInt16 id)
{
    return {0x005D, LE().U16(0x15).U16(18).U16(type).U16(id).U16(0x6011).Raw(Bytes(12, 0)).U16(0).U16(0).Get()};
}

Rec Drawing(const Bytes& data)
{
    return {0x00EC, data};
}

Rec Continue(const Bytes& data)
{
    return {0x003C, data};
}

Rec Txo(UInt16 options, UInt16 rotation, UInt16 chars, UInt16 runs)
{
    return {0x01B6, LE().U16(options).U16(rotation).Raw(Bytes(6, 0)).U16(chars).U16(runs).U32(0).Get()};
}

Rec Number(UInt16 row, UInt16 column, double value)
{
    return {0x0203, LE().U16(row).U16(column).U16(15).F64(value).Get()};
}

Bytes Anchor(UInt16 firstColumn, UInt16 firstRow, UInt16 lastColumn, UInt16 lastRow)
{
    return ClientAnchor({0, firstColumn, 0, firstRow, 0, lastColumn, 0, lastRow, 0});
}

Bytes Shape(UInt16 type, UInt32 id, std::initializer_list<Bytes> more)
{
    Bytes data = ShapeRecord(type, id);
    for (const Bytes& part : more)
        data.insert(data.end(), part.begin(), part.end());
    return Record(0xF004, 0, data, 0xF);
}

// A version 2 picture of a 10-point square that draws nothing.
const Bytes kPICT {0x00, 0x10, 0, 0, 0, 0, 0, 10, 0, 10, 0x00, 0x11, 0x02, 0xFF, 0x00, 0xFF};
// Not a PNG the decoder reads: the host's service gets it.
const Bytes kPNG = [] {
    Bytes bytes {0x89, 'P', 'N', 'G'};
    bytes.resize(48, 0);
    return bytes;
}();

// The drawing group, split over MSODRAWINGGROUP and CONTINUE: a PICT and a PNG.
std::vector<Rec> DrawingGroup()
{
    const Bytes group = Container(0xF000, {Record(0xF006, 0, Bytes(16, 0)),
        Container(0xF001, {BSE(4, EmbeddedBlip(0xF01C, 0x542, kPICT, true, 0xFE)),
                              BSE(6, EmbeddedBlip(0xF01E, 0x6E0, kPNG, false))}, 2)});
    const size_t half = group.size() / 2;
    return {{0x00EB, Bytes(group.begin(), group.begin() + long(half))},
        {0x003C, Bytes(group.begin() + long(half), group.end())}};
}

// The sheet's first drawing record: the drawing, its outermost group and a first shape.
Bytes FirstDrawing(const Bytes& firstShape)
{
    return Container(0xF002, {Record(0xF008, 1, Bytes(8, 0)),
        Container(0xF003, {Shape(0, 1024, {GroupRect(0, 0, 0, 0)}), firstShape})});
}

// A picture's bytes drawn at a size; the colour at a share of its width and height.
UInt32 ColourDrawn(const std::string& picture, SInt16 width, SInt16 height, double x, double y)
{
    Handle bytes = nullptr;
    PtrToHand(picture.data(), &bytes, long(picture.size()));
    qdtest::StWorld world(width, height);
    const Rect all {0, 0, height, width};
    DrawPicture(PicHandle(bytes), &all);
    DisposeHandle(bytes);
    return qdtest::PixelAt(world.World(), SInt16(std::min(x * width, width - 1.0)),
        SInt16(std::min(y * height, height - 1.0)));
}

// The preview drawn at its frame's size.
UInt32 PreviewColour(const HostPicture& picture, double x, double y)
{
    const Rect& frame = picture.previewFrame;
    return ColourDrawn(picture.previewBytes, SInt16(frame.right - frame.left), SInt16(frame.bottom - frame.top), x, y);
}

} // namespace

TEST(ExDrawingImport, PicturesAndTextBoxesAtTheirAnchors)
{
    const Bytes text = LE().U8(1).Utf16(u"Hello box").Get();
    const Bytes runs = LE().U16(0).U16(0).U32(0).U16(6).U16(1).U32(0).U16(9).U16(0).U32(0).Get();
    // A group whose shape comes in the record after its own.
    const Bytes child = Shape(1, 1031, {ChildAnchor(250, 500, 750, 1000)});
    const Bytes groupShape = Shape(0, 1030, {GroupRect(0, 0, 1000, 1000), Anchor(4, 10, 8, 20)});
    Bytes group = Container(0xF003, {groupShape, child});
    group.resize(8 + groupShape.size());

    ExRecordingHost host;
    std::vector<Rec> sheet = {
        Number(0, 0, 1.5),
        Drawing(FirstDrawing(Shape(75, 1025, {Properties({{0x4000 | 260, 1}}), Anchor(1, 2, 3, 4)}))),
        Obj(8, 1),
        Drawing(Shape(202, 1026, {Properties({{129, 91440}, {130, 25400}}), Anchor(5, 1, 7, 3)})),
        Obj(6, 2),
        Drawing(Record(0xF00D, 0, {})),
        Txo(0x0014, 0, 9, 24),
        Continue(text),
        Continue(runs),
        Drawing(Shape(75, 1027, {Properties({{0x4000 | 260, 2}}), Anchor(2, 6, 3, 7)})),
        Obj(8, 3),
        // Shapes after the first in a CONTINUE record, as some files have them.
        Continue(Shape(75, 1028, {Properties({{0x4000 | 260, 1}}), Anchor(9, 9, 10, 10)})),
        Obj(8, 4),
        Drawing(group),
        Obj(0, 5),
        Drawing(child),
        Obj(1, 6),
        // A cell note stays with its cell.
        Drawing(Shape(202, 1040, {Anchor(1, 1, 2, 2)})),
        Obj(25, 7),
        Drawing(Record(0xF00D, 0, {})),
        Txo(0x0012, 0, 4, 16),
        Continue(LE().U8(0).Raw("note").Get()),
        Continue(LE().U16(0).U16(0).U32(0).U16(4).U16(0).U32(0).Get()),
        Number(5, 5, 2.5),
    };
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}}, DrawingGroup())), noErr);
    const HostSheet& s = host.sheets[0];
    ASSERT_NE(s.Cell(1, 1), nullptr);
    ASSERT_NE(s.Cell(6, 6), nullptr);
    // The group itself sends nothing: its shape comes as an object of its own.
    ASSERT_EQ(s.pictures.size(), 5u);

    const HostPicture& picture = s.pictures[0];
    EXPECT_EQ(picture.objectKind, 8);
    EXPECT_EQ(picture.bytes, std::string(kPICT.begin(), kPICT.end()));
    EXPECT_EQ(picture.anchorFlags, 0);
    EXPECT_EQ(picture.anchor.firstColumn, 2);
    EXPECT_EQ(picture.anchor.firstRow, 3);
    EXPECT_EQ(picture.anchor.lastColumn, 4);
    EXPECT_EQ(picture.anchor.lastRow, 5);
    EXPECT_FALSE(picture.hasTextBox);

    const HostPicture& box = s.pictures[1];
    EXPECT_EQ(box.objectKind, 6);
    ASSERT_TRUE(box.hasTextBox);
    EXPECT_EQ(box.text, u"Hello box");
    EXPECT_EQ(box.textBox.horizontalAlign, 2);
    EXPECT_EQ(box.textBox.verticalAlign, 1);
    EXPECT_EQ(box.textBox.textEncoding, 256u);
    ASSERT_EQ(box.runs.size(), 2u);
    EXPECT_EQ(box.runs[1].start, 6u);
    // 91440 EMU is 7.2 points; 25400 is 2.
    EXPECT_EQ(box.textBox.textRect.left, 7);
    EXPECT_EQ(box.textBox.textRect.top, 2);
    EXPECT_EQ(box.textBox.textRect.right, 3);
    EXPECT_EQ(box.textBox.textRect.bottom, 1);
    EXPECT_TRUE(box.bytes.empty());

    EXPECT_TRUE(s.pictures[2].bytes.empty()); // the PNG went to the host's service
    EXPECT_EQ(s.pictures[2].anchor.firstColumn, 3);
    EXPECT_EQ(host.pictureRequests, 1u);
    EXPECT_EQ(s.pictures[3].bytes, std::string(kPICT.begin(), kPICT.end()));
    EXPECT_EQ(s.pictures[3].anchor.firstColumn, 10);

    // The group's shape placed inside the group's anchor, in sheet pixels.
    const HostPicture& placed = s.pictures[4];
    EXPECT_EQ(placed.objectKind, 1);
    EXPECT_EQ(placed.anchorFlags, kSVAnchorAbsolute);
    // The group spans columns 4 to 8 (64 pixels each) and rows 10 to 20 (20 each).
    const SVAnchorPixels pixels = placed.pixels; // out of the packed record
    EXPECT_EQ(SInt32(pixels.left), 4 * 64 + 256 / 4);
    EXPECT_EQ(SInt32(pixels.right), 4 * 64 + 3 * 256 / 4);
    EXPECT_EQ(SInt32(pixels.top), 10 * 20 + 200 / 2);
    EXPECT_EQ(SInt32(pixels.bottom), 20 * 20);
}

// A table of figures in a group: pictures at their child anchors mapped through the group's
// rectangle, whether the group opens in the sheet's first drawing record (its figures in records
// of their own) or holds its figures in its own record, and through each of two sibling groups
// inside a group onto its own place in it.
TEST(ExDrawingImport, PicturesInAGroupAtTheirPlaceInIt)
{
    const auto figure = [](UInt32 id, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
        return Shape(75, id, {Properties({{0x4000 | 260, 1}}), ChildAnchor(left, top, right, bottom)});
    };
    // The first group spans columns 4 to 8 (64 pixels each) and rows 10 to 20 (20 each): 256 x 200
    // pixels from (256, 200); its space 0 to 1000 each way, in quarters.
    const Bytes firstShape = Shape(0, 1026, {GroupRect(0, 0, 1000, 1000), Anchor(4, 10, 8, 20)});
    const std::vector<Bytes> quarters = {figure(1027, 0, 0, 500, 500), figure(1028, 500, 0, 1000, 500),
        figure(1029, 0, 500, 500, 1000), figure(1030, 500, 500, 1000, 1000)};
    Bytes first = FirstDrawing(Container(0xF003, {firstShape, quarters[0], quarters[1], quarters[2], quarters[3]}));
    size_t membersSize = 0;
    for (const Bytes& member : quarters)
        membersSize += member.size();
    first.resize(first.size() - membersSize);
    // The second spans columns 1 to 3 and rows 30 to 40 (128 x 200 pixels from (64, 600)); its space
    // 100 to 1100, its two figures in its own record at the top right and the bottom left.
    const Bytes second = Container(0xF003, {Shape(0, 1040, {GroupRect(100, 100, 1100, 1100), Anchor(1, 30, 3, 40)}),
        figure(1041, 600, 100, 1100, 600), figure(1042, 100, 600, 600, 1100)});
    // The third spans columns 10 to 14 and rows 0 to 10 (256 x 200 pixels from (640, 0)), its space
    // 0 to 1000; it holds two groups side by side, each with a figure: the left half, whose space of
    // 0 to 100 its figure fills, and the top of the right half, whose figure is the left half of its
    // space of 0 to 10.
    const Bytes third = Container(0xF003, {Shape(0, 1050, {GroupRect(0, 0, 1000, 1000), Anchor(10, 0, 14, 10)}),
        Container(0xF003, {Shape(0, 1051, {GroupRect(0, 0, 100, 100), ChildAnchor(0, 0, 500, 1000)}),
                              figure(1052, 0, 0, 100, 100)}),
        Container(0xF003, {Shape(0, 1053, {GroupRect(0, 0, 10, 10), ChildAnchor(500, 0, 1000, 500)}),
                              figure(1054, 0, 0, 5, 10)})});

    std::vector<Rec> sheet = {Number(0, 0, 1), Drawing(first), Obj(0, 1)};
    UInt16 id = 2;
    for (const Bytes& member : quarters) {
        sheet.push_back(Drawing(member));
        sheet.push_back(Obj(8, id++));
    }
    sheet.push_back(Drawing(second));
    sheet.push_back(Obj(0, id++));
    sheet.push_back(Drawing(third));
    sheet.push_back(Obj(0, id));
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}}, DrawingGroup())), noErr);
    const std::vector<HostPicture>& pictures = host.sheets.at(0).pictures;
    const std::vector<std::array<SInt32, 4>> expected = {
        {256, 200, 384, 300}, {384, 200, 512, 300}, {256, 300, 384, 400}, {384, 300, 512, 400},
        {128, 600, 192, 700}, {64, 700, 128, 800}, {640, 0, 768, 200}, {768, 0, 832, 100}};
    EXPECT_EQ(pictures.size(), expected.size());
    for (size_t i = 0; i < std::min(expected.size(), pictures.size()); ++i) {
        SCOPED_TRACE(i);
        const HostPicture& picture = pictures[i];
        EXPECT_EQ(picture.objectKind, 8);
        EXPECT_EQ(picture.bytes, std::string(kPICT.begin(), kPICT.end()));
        EXPECT_EQ(picture.anchorFlags, kSVAnchorAbsolute);
        const SVAnchorPixels pixels = picture.pixels; // out of the packed record
        EXPECT_EQ((std::array<SInt32, 4> {pixels.left, pixels.top, pixels.right, pixels.bottom}), expected[i]);
    }
}

// A picture of the blip store that many shapes show is a picture for each, and each takes its
// bytes from the run's picture budget: past it, the shapes come without their picture, and the
// import goes on.
TEST(ExDrawingImport, EachShowingOfAPictureCountsAgainstTheBudget)
{
    Bytes pict = kPICT;
    pict.resize(4000, 0); // room the picture does not draw
    const Bytes group = Container(0xF000, {Record(0xF006, 0, Bytes(16, 0)),
        Container(0xF001, {BSE(4, EmbeddedBlip(0xF01C, 0x542, pict, true, 0xFE))}, 1)});
    std::vector<Rec> sheet = {Drawing(FirstDrawing(Shape(75, 1025, {Properties({{0x4000 | 260, 1}}),
        Anchor(1, 1, 2, 2)}))), Obj(8, 1)};
    for (UInt16 i = 1; i < 5; ++i) {
        sheet.push_back(Drawing(Shape(75, 1025 + i, {Properties({{0x4000 | 260, 1}}), Anchor(1, 2 * i, 2, 2 * i)})));
        sheet.push_back(Obj(8, UInt16(1 + i)));
    }
    sheet.push_back(Number(20, 0, 1));
    ExRecordingHost host;
    StartPictureBudget(2 * pict.size() + pict.size() / 2);
    const SInt32 result = Import(host, Workbook({{u"S", sheet}}, {{0x00EB, group}}));
    EndPictureBudget();
    ASSERT_EQ(result, noErr);
    const std::vector<HostPicture>& pictures = host.sheets[0].pictures;
    ASSERT_EQ(pictures.size(), 5u);
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(pictures[i].bytes.size(), i < 2 ? pict.size() : 0) << i;
    EXPECT_NE(host.sheets[0].Cell(21, 1), nullptr);
}

namespace {

// A record's data in records of at most 8224 bytes: the first of its own type, then CONTINUE.
std::vector<Rec> Split(UInt16 type, const Bytes& data)
{
    constexpr size_t kMost = 8224;
    std::vector<Rec> records;
    for (size_t at = 0; at < data.size(); at += kMost)
        records.push_back({at == 0 ? type : UInt16(0x003C),
            Bytes(data.begin() + long(at), data.begin() + long(std::min(data.size(), at + kMost)))});
    return records;
}

} // namespace

// GIF and TIFF blips are drawn: GIFs kept in PNG blips (as some writers store them) by what their
// bytes are, through the graphics importer; TIFF blips through the host's picture service.
TEST(ExDrawingImport, GIFAndTIFFPicturesAreDrawn)
{
    const struct {
        const char* what;
        UInt16 blipType;
        Bytes image;
        const char* drawn; // at a quarter and three quarters across: R red, B blue, . white
    } cases[] = {
        {"GIF", 6, imagetest::HalvesGIF(false, -1, false), "RB"},
        {"interlaced GIF", 6, imagetest::HalvesGIF(true, -1, false), "RB"},
        {"GIF with a transparent colour", 6, imagetest::HalvesGIF(false, 1, false), "R."},
        {"animated GIF", 6, imagetest::HalvesGIF(false, -1, true), "RB"},
        {"uncompressed TIFF", 0x11, imagetest::HalvesTIFF([](imagetest::TIFFSpec&) {}), "RB"},
        {"LZW TIFF", 0x11, imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) { s.compression = 5; }), "RB"},
        {"deflate TIFF", 0x11, imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) { s.compression = 8; }), "RB"},
        {"palette TIFF", 0x11, imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) {
             s.samples = 1;
             s.bits = 1;
             s.photometric = 3;
             s.colormap = {65535, 0, 0, 0, 0, 65535};
         }), "RB"},
        {"RGBA TIFF", 0x11,
         imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) { s.samples = 4; s.extraSample = 2; }), "R."},
        {"tiled TIFF", 0x11,
         imagetest::HalvesTIFF([](imagetest::TIFFSpec& s) { s.tiled = true; s.compression = 8; }), "RB"},
        {"TIFF in a PNG blip", 6, imagetest::HalvesTIFF([](imagetest::TIFFSpec&) {}), "RB"},
    };
    Bytes blips;
    std::vector<Rec> sheet;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const Bytes blip = BSE(c.blipType, c.blipType == 6 ? EmbeddedBlip(0xF01E, 0x6E0, c.image, false)
                                                           : EmbeddedBlip(0xF029, 0x6E4, c.image, false));
        blips.insert(blips.end(), blip.begin(), blip.end());
        const UInt16 row = UInt16(3 * i);
        const Bytes shape
            = Shape(75, UInt32(1025 + i), {Properties({{0x4000 | 260, UInt32(i + 1)}}), Anchor(1, row, 3, row + 2)});
        sheet.push_back(Drawing(i == 0 ? FirstDrawing(shape) : shape));
        sheet.push_back(Obj(8, UInt16(i + 1)));
    }
    const Bytes group = Container(0xF000,
        {Record(0xF006, 0, Bytes(16, 0)), Record(0xF001, UInt16(std::size(cases)), blips, 0xF)});
    ExRecordingHost host;
    host.pictureService = TCallBack::CallBack;
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}}, Split(0x00EB, group))), noErr);
    const std::vector<HostPicture>& pictures = host.sheets.at(0).pictures;
    ASSERT_EQ(pictures.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_FALSE(pictures[i].bytes.empty());
        std::string drawn;
        for (double x : {0.25, 0.75}) {
            const UInt32 colour = ColourDrawn(pictures[i].bytes, 100, 50, x, 0.5);
            drawn += colour == 0xFF0000 ? 'R' : colour == 0x0000FF ? 'B' : colour == 0xFFFFFF ? '.' : '?';
        }
        EXPECT_EQ(drawn, cases[i].drawn);
    }
    // The TIFF blips went to the host's service; the images in PNG blips did not need it.
    EXPECT_EQ(host.pictureRequests, 6u);
}

// Every cut of a drawing record, and a drawing group cut anywhere, costs at
// most the objects; the cells all arrive.
TEST(ExDrawingImport, DamagedDrawingsKeepTheCells)
{
    const Bytes first = FirstDrawing(Shape(75, 1025, {Properties({{0x4000 | 260, 1}, {0x8000 | 192, 8}},
        LE().Utf16(u"WORD").Get()), Anchor(1, 2, 3, 4)}));
    const std::vector<Rec> group = DrawingGroup();
    Bytes joinedGroup = group[0].second;
    joinedGroup.insert(joinedGroup.end(), group[1].second.begin(), group[1].second.end());
    for (size_t cut = 0; cut <= first.size(); cut += 3) {
        SCOPED_TRACE(cut);
        ExRecordingHost host;
        const Bytes drawing(first.begin(), first.begin() + long(cut));
        const Bytes groupCut(joinedGroup.begin(), joinedGroup.begin() + long(std::min(cut * 2, joinedGroup.size())));
        ASSERT_EQ(Import(host, Workbook({{u"S", {Number(0, 0, 1), Drawing(drawing), Obj(8, 1), Drawing(drawing),
            Txo(0, 0, 50, 800), Continue(Bytes {1, 'x'}), Number(1, 1, 2)}}}, {{0x00EB, groupCut}})), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        EXPECT_NE(host.sheets[0].Cell(1, 1), nullptr);
        EXPECT_NE(host.sheets[0].Cell(2, 2), nullptr);
    }
}

TEST(ExDrawingImport, TextBoxesOfEveryLength)
{
    struct Case {
        const char* what;
        std::vector<Rec> records;
        std::u16string text;
        size_t runs;
    };
    const Bytes shape = Shape(202, 1025, {Anchor(1, 1, 2, 2)});
    const auto box = [&](std::vector<Rec> tail) {
        std::vector<Rec> records {Drawing(FirstDrawing(shape)), Obj(6, 1), Drawing(Record(0xF00D, 0, {}))};
        records.insert(records.end(), tail.begin(), tail.end());
        return records;
    };
    const Bytes oneRun = LE().U16(0).U16(0).U32(0).Get();
    const Bytes endRun = LE().U16(0).U16(0).U32(0).U16(5).U16(0).U32(0).Get();
    const Case cases[] = {
        {"no characters, no records", box({Txo(0, 0, 0, 0)}), u"", 0},
        {"8-bit characters", box({Txo(0, 0, 5, 16), Continue(LE().U8(0).Raw("abcde").Get()), Continue(endRun)}),
            u"abcde", 1},
        {"a single run", box({Txo(0, 0, 5, 8), Continue(LE().U8(0).Raw("abcde").Get()), Continue(oneRun)}),
            u"abcde", 1},
        {"characters over two records", box({Txo(0, 0, 5, 16), Continue(LE().U8(1).Utf16(u"ab").Get()),
                                             Continue(LE().U8(0).Raw("cde").Get()), Continue(endRun)}),
            u"abcde", 1},
        {"fewer characters than counted", box({Txo(0, 0, 9, 16), Continue(LE().U8(0).Raw("abc").Get())}),
            u"abc", 0},
        {"runs beyond the text", box({Txo(0, 0, 2, 24), Continue(LE().U8(0).Raw("ab").Get()),
                                      Continue(LE().U16(0).U16(0).U32(0).U16(7).U16(1).U32(0).Get())}),
            u"ab", 1},
        {"no object before it", {Txo(0, 0, 2, 0), Continue(LE().U8(0).Raw("ab").Get())}, u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExRecordingHost host;
        ASSERT_EQ(Import(host, Workbook({{u"S", c.records}})), noErr);
        const std::vector<HostPicture>& pictures = host.sheets[0].pictures;
        if (c.records.size() == 2) {
            EXPECT_TRUE(pictures.empty());
            continue;
        }
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(pictures[0].hasTextBox);
        EXPECT_EQ(pictures[0].text, c.text);
        EXPECT_EQ(pictures[0].runs.size(), c.runs);
    }
}

// A flowchart's boxes as the spreadsheet program writes them once a box is empty: the TXO of an
// empty box has no CONTINUE records, and the drawing records after it (shapes and client text
// boxes) come in CONTINUE records. Each box keeps its place, its drawing and its text.
TEST(ExDrawingImport, TextBoxesAroundAnEmptyOneKeepTheirText)
{
    const auto box = [](UInt32 id, UInt16 column) { return Shape(202, id, {Anchor(column, 1, column + 1, 2)}); };
    const Bytes textbox = Record(0xF00D, 0, {});
    const auto text = [](const char* chars) { return Continue(LE().U8(0).Raw(std::string(chars)).Get()); };
    const auto runs = [](UInt16 end) { return Continue(LE().U16(0).U16(0).U32(0).U16(end).U16(0).U32(0).Get()); };
    const std::vector<Rec> sheet = {
        Drawing(FirstDrawing(box(1025, 1))), Obj(6, 1), Drawing(textbox), Txo(0, 0, 5, 16), text("First"), runs(5),
        Drawing(box(1026, 3)), Obj(6, 2), Drawing(textbox), Txo(0, 0, 0, 0),
        Continue(box(1027, 5)), Obj(6, 3), Continue(textbox), Txo(0, 0, 22, 16), text("Raw materials received"),
        runs(22),
        // An empty box that states runs all the same.
        Continue(box(1028, 7)), Obj(6, 4), Continue(textbox), Txo(0, 0, 0, 16),
        Continue(box(1029, 9)), Obj(6, 5), Continue(textbox), Txo(0, 0, 4, 16), text("Last"), runs(4),
        Number(0, 0, 1),
    };
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}})), noErr);
    const std::vector<HostPicture>& pictures = host.sheets[0].pictures;
    const std::u16string texts[] = {u"First", u"", u"Raw materials received", u"", u"Last"};
    ASSERT_EQ(pictures.size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictures[i].anchor.firstColumn, 2 + 2 * i);
        EXPECT_TRUE(pictures[i].hasTextBox);
        EXPECT_EQ(pictures[i].text, texts[i]);
    }
    EXPECT_NE(host.sheets[0].Cell(1, 1), nullptr);
}

// A picture shape's line is drawn around the picture, over it; a picture without one comes as it was.
TEST(ExDrawingImport, PictureShapesDrawTheirLineOverThePicture)
{
    UseResFile(PresetShapesFile());
    // A PICT that paints its whole frame red.
    qdtest::StWorld scratch(10, 10);
    const Rect frame {0, 0, 40, 128};
    const OpenCPicParams header {frame, 72 << 16, 72 << 16, -2, 0, 0};
    PicHandle red = OpenCPicture(&header);
    const RGBColor redColour = {0xFFFF, 0, 0};
    RGBForeColor(&redColour);
    PaintRect(&frame);
    ClosePicture();
    const Bytes pict(reinterpret_cast<const UInt8*>(*red), reinterpret_cast<const UInt8*>(*red) + GetHandleSize(Handle(red)));
    KillPicture(red);
    const Bytes group = Container(0xF000, {Record(0xF006, 0, Bytes(16, 0)),
        Container(0xF001, {BSE(4, EmbeddedBlip(0xF01C, 0x542, pict, true, 0xFE))}, 1)});

    // A black line a point wide (its line flags on), then the same picture without a line.
    const std::vector<Rec> sheet = {
        Drawing(FirstDrawing(Shape(75, 1025, {Properties({{0x4000 | 260, 1}, {448, 0x08000040}, {511, 0x80008}}),
            Anchor(1, 2, 3, 4)}))),
        Obj(8, 1),
        Drawing(Shape(75, 1026, {Properties({{0x4000 | 260, 1}}), Anchor(5, 2, 7, 4)})),
        Obj(8, 2),
        Number(0, 0, 1),
    };
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}}, {{0x00EB, group}})), noErr);
    const std::vector<HostPicture>& pictures = host.sheets[0].pictures;
    ASSERT_EQ(pictures.size(), 2u);
    // 128 x 40 pixels: two columns of 64, two rows of 20.
    const HostPicture& framed = pictures[0];
    EXPECT_TRUE(framed.hasPreview);
    constexpr UInt32 kRedPixel = 0xFF0000, kBlackPixel = 0;
    EXPECT_EQ(ColourDrawn(framed.bytes, 128, 40, 0.5, 0.5), kRedPixel);
    for (const auto& [x, y] : {std::pair {0.5, 0.0}, {0.5, 1.0}, {0.0, 0.5}, {1.0, 0.5}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(ColourDrawn(framed.bytes, 128, 40, x, y), kBlackPixel);
    }
    const HostPicture& plain = pictures[1];
    EXPECT_FALSE(plain.hasPreview);
    EXPECT_EQ(plain.bytes, std::string(pict.begin(), pict.end()));
}

// Shapes arrive with their drawings as previews; a shape whose settings are
// out of every range draws what it can, and costs nothing else.
TEST(ExDrawingImport, ShapesDrawnAsPreviews)
{
    UseResFile(PresetShapesFile());
    // Colours as the properties give them (blue, green, red from the high byte) and as pixels.
    constexpr UInt32 kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
    constexpr UInt32 kRedPixel = 0xFF0000, kGreenPixel = 0x00FF00, kBluePixel = 0x0000FF;
    const std::vector<Rec> sheet = {
        Number(0, 0, 1),
        Drawing(FirstDrawing(Shape(1, 1025, {Properties({{385, kRed}, {448, kBlue}, {459, 25400}}),
            Anchor(1, 1, 3, 5)}))),
        Obj(2, 1),
        Drawing(Shape(3, 1026, {Properties({{385, kGreen}, {511, 0x80000}}), Anchor(4, 1, 6, 5)})),
        Obj(3, 2),
        Drawing(Shape(20, 1027, {Properties({{459, 25400}, {464, 1}, {465, 2}}), Anchor(1, 6, 5, 8)})),
        Obj(1, 3),
        // Controls draw themselves; a picture shows its picture only.
        Drawing(Shape(201, 1028, {Anchor(1, 9, 2, 10)})),
        Obj(20, 4),
        Drawing(Shape(75, 1029, {Properties({{0x4000 | 260, 1}}), Anchor(3, 9, 4, 10)})),
        Obj(8, 5),
        // Out of range: line width, dashes, compound style, heads, shadow, adjust value, rotation.
        Drawing(Shape(5, 1030, {Properties({{4, 0x7FFFFFFF}, {327, 0x80000000}, {385, kRed}, {459, 0xFFFFFFFF},
            {461, 0x7FFF}, {462, 0x7FFF}, {464, 15}, {465, 9}, {466, 0xFF}, {517, 0x7FFFFFFF},
            {518, 0x80000000}, {575, 2}}), Anchor(1, 11, 3, 13)})),
        Obj(2, 6),
        Drawing(Shape(1, 1031, {Properties({{385, kBlue}}), Anchor(1, 14, 2, 15)})),
        Obj(2, 7),
        Number(20, 0, 2),
    };
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}}, DrawingGroup())), noErr);
    const HostSheet& s = host.sheets[0];
    ASSERT_NE(s.Cell(21, 1), nullptr);
    ASSERT_EQ(s.pictures.size(), 7u);
    // The rectangle: red inside a blue line 2 points wide, at its anchor's size (128 x 80 pixels).
    const HostPicture& rectangle = s.pictures[0];
    ASSERT_TRUE(rectangle.hasPreview);
    EXPECT_NEAR(rectangle.previewFrame.right - rectangle.previewFrame.left, 128, 3);
    EXPECT_NEAR(rectangle.previewFrame.bottom - rectangle.previewFrame.top, 80, 3);
    EXPECT_EQ(PreviewColour(rectangle, 0.5, 0.5), kRedPixel);
    EXPECT_EQ(PreviewColour(rectangle, 0.5, 0.005), kBluePixel);
    // The oval without a line: green in its middle, nothing in its corners.
    ASSERT_TRUE(s.pictures[1].hasPreview);
    EXPECT_EQ(PreviewColour(s.pictures[1], 0.5, 0.5), kGreenPixel);
    EXPECT_EQ(PreviewColour(s.pictures[1], 0.02, 0.02), 0xFFFFFFu);
    // The line with a head at each end.
    ASSERT_TRUE(s.pictures[2].hasPreview);
    EXPECT_EQ(PreviewColour(s.pictures[2], 0.5, 0.5), 0u);
    EXPECT_FALSE(s.pictures[3].hasPreview);
    EXPECT_FALSE(s.pictures[4].hasPreview);
    // The damaged shape reaches at most its own size past its anchor (128 x 40 pixels) on each
    // side; the shape after it is drawn as ever.
    if (s.pictures[5].hasPreview) {
        EXPECT_LE(s.pictures[5].previewFrame.right - s.pictures[5].previewFrame.left, 3 * 128);
        EXPECT_LE(s.pictures[5].previewFrame.bottom - s.pictures[5].previewFrame.top, 40 + 2 * 128);
    }
    ASSERT_TRUE(s.pictures[6].hasPreview);
    EXPECT_EQ(PreviewColour(s.pictures[6], 0.5, 0.5), kBluePixel);
}

// Fills and lines given as system colour indexes are painted in the system's colours; an index that
// names no colour paints the default (white fill, black line), never the index's bytes.
TEST(ExDrawingImport, SystemColoursPaintAsTheSystemsColours)
{
    UseResFile(PresetShapesFile());
    struct Case {
        const char* what;
        UInt16 shapeType;
        UInt32 fill;
        UInt32 line;
        UInt32 inside; // pixels
        UInt32 edge;
    };
    constexpr UInt32 kRed = 0x0000FF, kRedPixel = 0xFF0000, kWhitePixel = 0xFFFFFF, kGreyPixel = 0xC0C0C0;
    const Case cases[] = {
        {"text box on the window background", 202, 0x10000011, 0x10000001, kWhitePixel, 0},
        {"button face", 1, 0x10000000, 0x10000008, kGreyPixel, 0x808080},
        {"the shape's own fill colour: none known", 1, 0x100000F0, 0x100000F2, kWhitePixel, 0},
        {"a modified window background: none known", 1, 0x10400211, 0x10400211, kWhitePixel, 0},
        {"a line in the window background colour", 1, kRed, 0x10000011, kRedPixel, kWhitePixel},
    };
    std::vector<Rec> sheet = {Number(0, 0, 1)};
    UInt16 row = 1;
    for (const Case& c : cases) {
        const Bytes shape = Shape(c.shapeType, 1024 + row, {Properties({{385, c.fill}, {448, c.line}, {459, 25400}}),
            Anchor(1, row, 3, UInt16(row + 4))});
        sheet.push_back(Drawing(row == 1 ? FirstDrawing(shape) : shape));
        sheet.push_back(Obj(c.shapeType == 202 ? 6 : 2, row));
        row = UInt16(row + 5);
    }
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}}, DrawingGroup())), noErr);
    const std::vector<HostPicture>& pictures = host.sheets.at(0).pictures;
    ASSERT_EQ(pictures.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(pictures[i].hasPreview);
        EXPECT_EQ(PreviewColour(pictures[i], 0.5, 0.5), cases[i].inside);
        EXPECT_EQ(PreviewColour(pictures[i], 0.5, 0.005), cases[i].edge);
    }
}

// What shows nothing sends nothing: a group (its shapes come as objects of their own) and a shape
// drawn without fill, line, text or picture. What cannot be drawn still comes, for its placeholder.
TEST(ExDrawingImport, ObjectsThatShowNothingAreNotSent)
{
    UseResFile(PresetShapesFile());
    const auto properties = [](UInt32 fill, UInt32 line) { return Properties({{447, fill}, {511, line}}); };
    constexpr UInt32 kNoFill = 0x100000, kFilled = 0x100010, kNoLine = 0x80000;
    const Bytes member = Shape(1, 1031, {properties(kFilled, kNoLine), ChildAnchor(0, 0, 500, 500)});
    const Bytes groupShape = Shape(0, 1030, {GroupRect(0, 0, 1000, 1000), Anchor(4, 10, 8, 20)});
    Bytes group = Container(0xF003, {groupShape, member});
    group.resize(8 + groupShape.size());
    const auto emptyBox = [](UInt16 id) {
        return std::vector<Rec> {Obj(6, id), Drawing(Record(0xF00D, 0, {})), Txo(0, 0, 0, 0)};
    };
    std::vector<Rec> sheet = {
        Number(0, 0, 1),
        // An empty text box with neither fill nor line, then one with a fill.
        Drawing(FirstDrawing(Shape(202, 1025, {properties(kNoFill, kNoLine), Anchor(1, 1, 3, 3)}))),
    };
    const auto append = [&](std::vector<Rec> more) { sheet.insert(sheet.end(), more.begin(), more.end()); };
    append(emptyBox(1));
    append({Drawing(Shape(202, 1026, {properties(kFilled, kNoLine), Anchor(1, 4, 3, 6)}))});
    append(emptyBox(2));
    // An invisible box with text, and an invisible rectangle.
    append({Drawing(Shape(202, 1027, {properties(kNoFill, kNoLine), Anchor(1, 7, 3, 9)})), Obj(6, 3),
        Drawing(Record(0xF00D, 0, {})), Txo(0, 0, 2, 16), Continue(LE().U8(0).Raw("hi").Get()),
        Continue(LE().U16(0).U16(0).U32(0).U16(2).U16(0).U32(0).Get())});
    append({Drawing(Shape(1, 1028, {properties(kNoFill, kNoLine), Anchor(4, 1, 5, 2)})), Obj(2, 4)});
    // A button and a picture whose image is not in the store: neither can be drawn.
    append({Drawing(Shape(201, 1029, {Anchor(4, 3, 5, 4)})), Obj(7, 5)});
    append({Drawing(Shape(75, 1032, {Properties({{0x4000 | 260, 9}}), Anchor(4, 5, 5, 6)})), Obj(8, 6)});
    // A group of one filled rectangle.
    append({Drawing(group), Obj(0, 7), Drawing(member), Obj(2, 8)});
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}}, DrawingGroup())), noErr);
    const std::vector<HostPicture>& pictures = host.sheets.at(0).pictures;
    std::vector<SInt16> kinds;
    for (const HostPicture& picture : pictures)
        kinds.push_back(picture.objectKind);
    EXPECT_EQ(kinds, (std::vector<SInt16> {6, 6, 7, 8, 2}));
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_TRUE(pictures[0].hasPreview); // the filled box
    EXPECT_EQ(pictures[1].text, u"hi");
    EXPECT_FALSE(pictures[2].hasPreview);
    EXPECT_TRUE(pictures[2].bytes.empty());
    EXPECT_TRUE(pictures[3].bytes.empty());
    EXPECT_EQ(pictures[4].anchorFlags, kSVAnchorAbsolute); // the group's rectangle, placed in it
    EXPECT_TRUE(pictures[4].hasPreview);
}

// A picture shape shows the part of its picture its crop properties leave (16.16 shares of the
// picture's width and height), over its whole frame; a crop below 0 leaves room.
TEST(ExDrawingImport, CroppedPicturesShowTheirPart)
{
    // A PICT of two halves: red at the left, blue at the right.
    qdtest::StWorld scratch(10, 10);
    const Rect frame {0, 0, 40, 128};
    PicHandle halves = OpenPicture(&frame);
    const RGBColor red = {0xFFFF, 0, 0}, blue = {0, 0, 0xFFFF};
    const Rect left {0, 0, 40, 64}, right {0, 64, 40, 128};
    RGBForeColor(&red);
    PaintRect(&left);
    RGBForeColor(&blue);
    PaintRect(&right);
    ClosePicture();
    const Bytes pict(reinterpret_cast<const UInt8*>(*halves),
        reinterpret_cast<const UInt8*>(*halves) + GetHandleSize(Handle(halves)));
    KillPicture(halves);
    const Bytes group = Container(0xF000, {Record(0xF006, 0, Bytes(16, 0)),
        Container(0xF001, {BSE(4, EmbeddedBlip(0xF01C, 0x542, pict, true, 0xFE))}, 1)});

    constexpr UInt32 kHalf = 0x8000, kThreeQuarters = 0xC000, kMinusOne = 0xFFFF0000;
    const std::vector<Rec> sheet = {
        // The right half, then the left quarter, then the whole with its own width of room at the right.
        Drawing(FirstDrawing(Shape(75, 1025, {Properties({{0x4000 | 260, 1}, {258, kHalf}}), Anchor(1, 2, 3, 4)}))),
        Obj(8, 1),
        Drawing(Shape(75, 1026, {Properties({{0x4000 | 260, 1}, {259, kThreeQuarters}}), Anchor(5, 2, 7, 4)})),
        Obj(8, 2),
        Drawing(Shape(75, 1027, {Properties({{0x4000 | 260, 1}, {259, kMinusOne}}), Anchor(1, 6, 3, 8)})),
        Obj(8, 3),
        Number(0, 0, 1),
    };
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook({{u"S", sheet}}, {{0x00EB, group}})), noErr);
    const std::vector<HostPicture>& pictures = host.sheets.at(0).pictures;
    ASSERT_EQ(pictures.size(), 3u);
    constexpr UInt32 kRedPixel = 0xFF0000, kBluePixel = 0x0000FF, kWhitePixel = 0xFFFFFF;
    // Drawn over white, 128 x 40 pixels as the anchors make them.
    const auto at = [&](size_t picture, double x) { return ColourDrawn(pictures[picture].bytes, 128, 40, x, 0.5); };
    EXPECT_EQ(at(0, 0.05), kBluePixel);
    EXPECT_EQ(at(0, 0.95), kBluePixel);
    EXPECT_EQ(at(1, 0.05), kRedPixel);
    EXPECT_EQ(at(1, 0.95), kRedPixel);
    EXPECT_EQ(at(2, 0.2), kRedPixel);
    EXPECT_EQ(at(2, 0.3), kBluePixel);
    EXPECT_EQ(at(2, 0.75), kWhitePixel);
}
