// The Excel 5 importer through its `main` and a recording host: texts in the
// workbook's code page, rich strings, cell formats, names and pictures.
#include "plugins/common/SVImporter.h"
#include "plugins/excel/tests/support/ExRecordingHost.h"

#include <gtest/gtest.h>

using namespace extest;

namespace {

void Excel5Main(XBlock* block)
{
    SVImporterMain(block);
}

typedef std::pair<UInt16, Bytes> Rec;

Rec Label(UInt16 row, UInt16 column, UInt16 xf, const std::string& bytes)
{
    return {0x0204, LE().U16(row).U16(column).U16(xf).U16(UInt32(bytes.size())).Raw(bytes)};
}

Rec Number(UInt16 row, UInt16 column, UInt16 xf, double value)
{
    return {0x0203, LE().U16(row).U16(column).U16(xf).F64(value)};
}

// A cell XF over style 0 with the given group bits, its own orientation and alignment.
Bytes XF5(UInt16 font, UInt16 format, UInt16 w2, UInt16 w3, UInt32 fill = 0x20C0, UInt32 lines = 0)
{
    return LE().U16(font).U16(format).U16(w2).U16(w3).U32(fill).U32(lines);
}

SInt32 Import(ExRecordingHost& host, const Bytes& stream)
{
    host.files["Book.xls"] = CompoundFile({{"Book", stream}});
    return host.Import(Excel5Main, "Book.xls");
}

} // namespace

TEST(Excel5Import, LabelsFollowTheWorkbooksCodePage)
{
    struct Case {
        UInt16 codePage;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {0, "caf\xE9", u"caf\u00E9"},            // no CODEPAGE: Windows Latin 1
        {1252, "caf\xE9", u"caf\u00E9"},
        {10000, "caf\x8E", u"caf\u00E9"},        // Mac Roman
        {1251, "\xC0\xC1", u"\u0410\u0411"},     // Windows Cyrillic
        {932, "\x93\xFA\x96\x7B", u"\u65E5\u672C"}, // Shift-JIS
        {1200, "caf\xE9", u"caf\u00E9"},       // UTF-16 names no 8-bit text: Windows Latin 1
        {1201, "caf\xE9", u"caf\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        ExRecordingHost host;
        ASSERT_EQ(Import(host, Workbook5({{"Sheet", {Label(0, 0, 15, c.bytes), {0x0006,
            LE().U16(1).U16(0).U16(15).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U16(0xFFFF).U16(0).U32(0).U16(0)},
            {0x0207, LE().U16(UInt32(c.bytes.size())).Raw(c.bytes)}}}}, c.codePage)), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        EXPECT_EQ(host.sheets[0].Cell(1, 1)->text, c.text);
        EXPECT_EQ(host.sheets[0].Cell(2, 1)->text, c.text); // a formula's text result too
    }
}

TEST(Excel5Import, SheetNamesTakeTheCodePageOrTheFirstFontsEncoding)
{
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook5({{"\xC0\xC1", {}}}, 1251)), noErr);
    EXPECT_EQ(host.sheets[0].name, u"\u0410\u0411");
    // Without CODEPAGE: the first font's encoding, here Mac Roman (the host gives font 0).
    ExRecordingHost roman;
    ASSERT_EQ(Import(roman, Workbook5({{"caf\x8E", {}}}, 0)), noErr);
    EXPECT_EQ(roman.sheets[0].name, u"caf\u00E9");
    // Names, number formats and texts of a workbook that claims UTF-16.
    ExRecordingHost wide;
    ASSERT_EQ(Import(wide, Workbook5({{"Caf\xE9", {Number(0, 0, 16, 3)}}}, 1200,
                  {{0x041E, LE().U16(164).U8(9).Raw(std::string("0 \"caf\xE9\"", 9))},
                      {0x00E0, XF5(0, 164, 0x0001, 0x0400 | 0x20)}})),
        noErr);
    EXPECT_EQ(wide.sheets[0].name, u"Caf\u00E9");
    EXPECT_EQ(wide.sheets[0].Cell(1, 1)->text, u"3 caf\u00E9");
}

// A symbol font's bytes are its glyphs, whatever the workbook's code page: each is read as the
// character that stands for it, that of Windows Latin 1 (0x92 a curly quote, not a C1 control).
TEST(Excel5Import, SymbolFontsKeepTheirBytes)
{
    // XF 16 uses font index 2, "Symbol".
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook5({{"S", {Label(0, 0, 16, "\xE9\x61\x92\x81"), Label(0, 1, 15, "\xE9\x61")}}},
                  1251, {{0x00E0, XF5(2, 0, 0x0001, 0x0800 | 0x20)}})),
        noErr);
    EXPECT_EQ(host.sheets[0].Cell(1, 1)->text, u"\u00E9a\u2019\u0081");
    EXPECT_EQ(host.sheets[0].Cell(1, 2)->text, u"\u0439a"); // Windows Cyrillic 0xE9
}

// Font names go to the host in UTF-8, read in the workbook's code page.
TEST(Excel5Import, FontNamesFollowTheWorkbooksCodePage)
{
    const struct {
        UInt16 codePage;
        std::string bytes;
        std::string name;
    } cases[] = {
        {1252, "M\xE9" "dium", "M\u00E9dium"},
        {1251, "\xC0\xF0\xE8\xE0\xEB", "\u0410\u0440\u0438\u0430\u043B"},
        {932, "\x82\x6C\x82\x72 \x96\xBE\x92\xA9", "\uFF2D\uFF33 \u660E\u671D"},
        {0, "M\xE9" "dium", "M\u00E9dium"}, // no CODEPAGE: Windows Latin 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        ExRecordingHost host;
        ASSERT_EQ(Import(host, Workbook5({{"S", {}}}, c.codePage, {{0x0031, Font5(200, 0, 0x7FFF, 400, c.bytes)}})),
            noErr);
        EXPECT_EQ(host.lastFontName, c.name);
    }
}

TEST(Excel5Import, RichStringsRunByCharacter)
{
    const auto rstring = [](const std::string& bytes, std::vector<std::pair<UInt8, UInt8>> runs) {
        LE data;
        data.U16(0).U16(0).U16(15).U16(UInt32(bytes.size())).Raw(bytes).U8(UInt32(runs.size()));
        for (const auto& [first, font] : runs)
            data.U8(first).U8(font);
        return Rec {0x00D6, data};
    };
    struct Case {
        UInt16 codePage;
        std::string bytes;
        std::vector<std::pair<UInt8, UInt8>> runs;
        std::vector<UInt32> starts;
    };
    const Case cases[] = {
        {1252, "plain bold", {{0, 0}, {6, 1}}, {0, 6}},
        {1252, "late start", {{5, 1}}, {0, 5}},
        {932, "\x93\xFA\x96\x7Bxy", {{2, 1}, {4, 0}}, {0, 1, 2}}, // byte 4 is character 2
        {1252, "short", {{3, 1}, {1, 0}, {40, 1}}, {0, 3}},        // out of order, past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ExRecordingHost host;
        ASSERT_EQ(Import(host, Workbook5({{"S", {rstring(c.bytes, c.runs)}}}, c.codePage)), noErr);
        const HostCell* cell = host.sheets[0].Cell(1, 1);
        ASSERT_NE(cell, nullptr);
        std::vector<UInt32> starts;
        for (const SVFFormatRun& run : cell->runs)
            starts.push_back(run.start);
        EXPECT_EQ(starts, c.starts);
    }
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook5({{"S", {rstring("plain bold", {{0, 0}, {6, 1}})}}}, 1252)), noErr);
    EXPECT_EQ(host.sheets[0].Cell(1, 1)->runs[1].style.face, kSVFaceBold);
}

TEST(Excel5Import, CellFormatsOfSixteenBytes)
{
    const UInt32 fill = 1u << 16 | 10 | 9 << 7 | 2u << 22 | 12u << 25; // solid red, medium bottom line
    const UInt32 lines = 1 | 3 << 3 | 6 << 6 | 12 << 9;                 // thin top, dashed left, double right
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook5({{"S", {Number(0, 0, 16, 1), Number(0, 1, 17, 2), Number(0, 2, 18, 3),
                                                Number(0, 3, 19, 4), Number(0, 4, 20, 5)}}},
                  1252,
                  {
                      {0x00E0, XF5(0, 0, 0x0001, 0x0100 | 0x7C00 | 0x0003, fill, lines)}, // 16: stacked, right
                      {0x00E0, XF5(0, 0, 0x0001, 0x0200)},                              // 17: rotated up
                      {0x00E0, LE().Raw(XF5(0, 0, 0x0001, 0x0300)).U32(0xDEADBEEF)},    // 18: longer record
                      {0x00E0, XF5(0, 0, 0x0145, 0x0020)},                              // 19: style, parent 20
                      {0x00E0, XF5(0, 0, 0x0135 | 0x0004, 0x0020)},                     // 20: style, parent 19
                  })),
        noErr);
    const HostSheet& sheet = host.sheets[0];
    const SVFCellStyle& style = sheet.Cell(1, 1)->style;
    EXPECT_EQ(style.rotation, 255);
    EXPECT_EQ(style.alignment & kSVHorizontalMask, kSVAlignRight << kSVHorizontalShift);
    EXPECT_TRUE(style.fillFlags & kSVStyleHasPattern);
    EXPECT_EQ(style.patternFore.red, 221 * 257);
    EXPECT_EQ(style.leftRightLines, 0x36);
    EXPECT_EQ(style.topBottomLines, 0x12);
    EXPECT_EQ(style.topBorder.blue, 212 * 257); // colour 12 is (0, 0, 212)
    EXPECT_EQ(style.bottomBorder.blue, 212 * 257);
    EXPECT_EQ(sheet.Cell(1, 2)->style.rotation, 90);
    // A record longer than 16 bytes keeps the walk in step: XF 19 and 20 are still themselves.
    EXPECT_EQ(sheet.Cell(1, 3)->style.rotation, 180);
    // Style formats whose parents lead back to them end the chain.
    EXPECT_TRUE(sheet.Cell(1, 4)->hasStyle);
    EXPECT_TRUE(sheet.Cell(1, 5)->hasStyle);
}

TEST(Excel5Import, NamesAndFormatsOfTheWorkbook)
{
    // A built-in Print_Area on the third sheet, and a name in the code page on the first.
    const Bytes area = LE().U8(0x3B).U16(0xFFFF).Raw(Bytes(8, 0)).U16(2).U16(2).U16(0xC000).U16(4).U8(0).U8(3);
    const Bytes ref = LE().U8(0x3A).U16(0xFFFF).Raw(Bytes(8, 0)).U16(0).U16(0).U16(1).U8(2);
    const auto name = [](UInt16 flags, const std::string& text, const Bytes& formula) {
        return LE().U16(flags).U8(0).U8(UInt32(text.size())).U16(UInt32(formula.size())).U16(0).U16(0).U32(0)
            .Raw(text).Raw(formula);
    };
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook5({{"A", {Number(0, 0, 16, 1234.5)}}, {"B", {}}, {"C", {}}}, 1252,
                  {{0x041E, LE().U16(164).U8(8).Raw("\xA3#,##0.0")},
                      {0x00E0, XF5(0, 164, 0x0001, 0x0400 | 0x20)},
                      {0x0018, name(0x0020, std::string(1, '\x06'), area)},
                      {0x0018, name(0, "Caf\xE9", ref)},
                      {0x0018, name(0, "Sum", LE().U8(0x19).U16(0))}})),
        noErr);
    // The format's pound sign comes through the code page.
    EXPECT_EQ(host.sheets[0].Cell(1, 1)->text, u"\u00A31,234.5");
    ASSERT_EQ(host.names.size(), 2u);
    EXPECT_EQ(host.names[0].name, "Print_Area");
    EXPECT_EQ(host.names[0].sheet, 3);
    EXPECT_EQ(host.names[0].area.topLeft.row, 1);
    EXPECT_EQ(host.names[0].area.bottomRight.row, 5);
    EXPECT_EQ(host.names[0].area.bottomRight.column, 4);
    EXPECT_EQ(host.names[1].name, "Caf\x8E");
    EXPECT_EQ(host.names[1].area.topLeft.row, 2);
    EXPECT_EQ(host.names[1].area.topLeft.column, 3);
}

TEST(Excel5Import, PicturesFromImageData)
{
    const auto obj = [](UInt16 type) {
        return Rec {0x005D, LE().U32(1).U16(type).U16(1).U16(0).U16(1).U16(0).U16(2).U16(0).U16(3).U16(512).U16(5)
                                 .U16(128).U16(0).Raw(Bytes(6, 0))};
    };
    const auto imdata = [](UInt16 format, UInt16 environment, const std::string& data, UInt32 length) {
        return Rec {0x007F, LE().U16(format).U16(environment).U32(length).Raw(data)};
    };
    // A version 2 picture of a 10-point square that draws nothing.
    const std::string pict("\x00\x10\x00\x00\x00\x00\x00\x0A\x00\x0A\x00\x11\x02\xFF\x00\xFF", 16);
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook5({{"S", {
        obj(8), imdata(2, 2, pict.substr(0, 6), 16), {0x003C, LE().Raw(pict.substr(6))}, // a PICT over two records
        obj(8), imdata(2, 1, "WMF.", 4),                                  // to the host's service
        obj(8), imdata(9, 2, "BMP.", 400),                                // longer than the records
        obj(8), imdata(0x0E, 1, "NATV", 4),                               // a native format
        obj(25), imdata(2, 2, "note", 4),                                 // a cell note
        imdata(2, 2, "lone", 4),                                          // no OBJ before it
        obj(8),                                                           // no picture
    }}}, 1252)), noErr);
    // Every object but the note arrives at its anchor; only the PICT has a picture here.
    const HostSheet& sheet = host.sheets[0];
    ASSERT_EQ(sheet.pictures.size(), 5u);
    EXPECT_EQ(sheet.pictures[0].bytes, pict);
    for (const HostPicture& picture : sheet.pictures) {
        EXPECT_EQ(picture.objectKind, 8);
        EXPECT_EQ(picture.anchor.firstColumn, 2);
        EXPECT_EQ(picture.anchor.firstRow, 3);
        EXPECT_EQ(picture.anchor.lastColumnOffset, 512);
        EXPECT_EQ(picture.anchor.lastRow, 6);
        EXPECT_FALSE(picture.hasTextBox);
    }
    for (size_t i = 1; i < sheet.pictures.size(); ++i)
        EXPECT_TRUE(sheet.pictures[i].bytes.empty());
    EXPECT_EQ(host.pictureRequests, 1u); // the metafile, which this host does not decode
}

TEST(Excel5Import, TextBoxesInTheWorkbooksCodePage)
{
    const Rec obj {0x005D, LE().U32(1).U16(6).U16(1).U16(0).U16(1).U16(0).U16(2).U16(0).U16(3).U16(0).U16(4)
                              .U16(0).U16(0).Raw(Bytes(6, 0))};
    const auto txo = [](UInt16 options, UInt16 rotation, UInt16 chars, UInt16 runs) {
        return Rec {0x01B6, LE().U16(options).U16(rotation).Raw(Bytes(6, 0)).U16(chars).U16(runs).U32(0)};
    };
    const Rec text {0x003C, LE().Raw("Gr\xfc\xdf" "e").Get()};
    const Rec runs {0x003C, LE().U16(0).U16(0).U32(0).U16(2).U16(5).U32(0).U16(5).U16(0).U32(0).Get()};
    ExRecordingHost host;
    ASSERT_EQ(Import(host, Workbook5({{"S", {obj, txo(0x0012 | 0x0020, 2, 5, 24), text, runs,
        txo(0, 0, 3, 0), {0x003C, LE().Raw("lost").Get()}}}}, 1252)), noErr);
    const HostSheet& sheet = host.sheets[0];
    ASSERT_EQ(sheet.pictures.size(), 1u);
    const HostPicture& box = sheet.pictures[0];
    ASSERT_TRUE(box.hasTextBox);
    EXPECT_EQ(box.text, u"Gr\u00FC\u00DFe");
    EXPECT_EQ(box.textBox.horizontalAlign, 1);
    EXPECT_EQ(box.textBox.verticalAlign, 3);
    EXPECT_EQ(box.textBox.orientation, 2);
    EXPECT_EQ(box.textBox.textEncoding, 256u);
    ASSERT_EQ(box.runs.size(), 2u); // the last run marks the end
    EXPECT_EQ(box.runs[0].start, 0u);
    EXPECT_EQ(box.runs[1].start, 2u);
    EXPECT_TRUE(box.bytes.empty());
}

TEST(Excel5Import, OnlyWorkbooksOfItsVersion)
{
    ExRecordingHost host;
    host.files["Book97.xls"] = CompoundFile({{"Workbook", Workbook({{u"S", {}}})}});
    EXPECT_EQ(host.CheckFile(Excel5Main, "Book97.xls"), kErrNotReadable);
    // The BOF tells the version, not the stream's name: BIFF8 under "Book"
    // is no Excel 5 workbook, BIFF5 under "Workbook" is one.
    host.files["Mislabelled.xls"] = CompoundFile({{"Book", Workbook({{u"S", {}}})}});
    EXPECT_EQ(host.CheckFile(Excel5Main, "Mislabelled.xls"), kErrNotReadable);
    EXPECT_EQ(host.Import(Excel5Main, "Mislabelled.xls"), kErrNotReadable);
    host.files["Renamed.xls"] = CompoundFile({{"Workbook", Workbook5({{"S", {Number(0, 0, 15, 5)}}}, 1252)}});
    EXPECT_EQ(host.CheckFile(Excel5Main, "Renamed.xls"), noErr);
    ASSERT_EQ(host.Import(Excel5Main, "Renamed.xls"), noErr);
    EXPECT_EQ(host.sheets.at(0).Cell(1, 1)->text, u"5");
    host.files["Old.xls"] = {0x09, 0x04, 0x06, 0x00, 0x10, 0x00};
    EXPECT_EQ(host.CheckFile(Excel5Main, "Old.xls"), kErrNotReadable); // only the Excel 97 reader tells these
    host.files["Encrypted.xls"] = CompoundFile({{"Book", Workbook5({{"S", {}}}, 1252, {{0x002F, LE().U16(0)}})}});
    EXPECT_EQ(host.Import(Excel5Main, "Encrypted.xls"), kErrEncrypted);
}

// Formatted empty cells past the last row or column leave no value out, so
// the import is not reported as cut; a value there is.
TEST(Excel5Import, OnlyValuesPastTheEdgesCountAsCut)
{
    const Rec blank = {0x0201, LE().U16(65535).U16(0).U16(15)};
    const Rec blanks = {0x00BE, LE().U16(2).U16(255).U16(15).U16(15).U16(256)};
    ExRecordingHost formatted;
    ASSERT_EQ(Import(formatted, Workbook5({{"S", {Number(65533, 0, 15, 1), blanks, blank}}}, 1252)), noErr);
    EXPECT_EQ(formatted.sheets.at(0).Cell(65534, 1)->text, u"1");
    ExRecordingHost valued;
    EXPECT_EQ(Import(valued, Workbook5({{"S", {Number(65533, 0, 15, 1), Number(65534, 0, 15, 2)}}}, 1252)),
        kErrSheetTruncated);
}
