#include "plugins/text/SVTextExporter.h"
#include "plugins/text/tests/TextTestSupport.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

using namespace grixtest;

namespace {

FakeCell Text(UInt16 row, UInt16 column, const std::string& text, UInt8 alignment = 0, UInt8 kind = kSVValueText)
{
    FakeCell cell {row, column, text, {}, alignment, kind};
    return cell;
}

SVFColumnData Column(UInt16 column, SInt16 chars, UInt16 flags = 0)
{
    SVFColumnData data {};
    data.column = column;
    data.widthChars = chars;
    data.flags = flags;
    return data;
}

SVFRowData Row(UInt16 row, UInt16 flags)
{
    SVFRowData data {};
    data.row = row;
    data.flags = flags;
    return data;
}

SVFFormatRun StyleRun(UInt32 start, SInt16 font, SInt16 size, UInt32 face = 0, UInt16 red = 0)
{
    SVFFormatRun run {};
    run.start = start;
    run.style.font = font;
    run.style.size = size;
    run.style.face = face;
    run.style.color.red = red;
    return run;
}

// The 'styl' data as (start, line height, ascent, font, face, size, red) per element.
typedef std::tuple<UInt32, int, int, int, int, int, int> Element;

UInt32 BigEndian(const std::string& s, size_t at, int bytes)
{
    UInt32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | UInt8(s[at + i]);
    return value;
}

std::vector<Element> ElementsOf(const std::string& styl)
{
    std::vector<Element> elements;
    if (styl.size() < 2)
        return elements;
    const size_t count = BigEndian(styl, 0, 2);
    EXPECT_EQ(styl.size(), 2 + 20 * count);
    for (size_t i = 0; i < count && 2 + 20 * (i + 1) <= styl.size(); ++i) {
        const size_t at = 2 + 20 * i;
        EXPECT_EQ(styl[at + 11], 0);
        elements.emplace_back(BigEndian(styl, at, 4), BigEndian(styl, at + 4, 2), BigEndian(styl, at + 6, 2),
            BigEndian(styl, at + 8, 2), UInt8(styl[at + 10]), BigEndian(styl, at + 12, 2),
            BigEndian(styl, at + 14, 2));
    }
    return elements;
}

constexpr UInt32 kCurrentToMemory = kSVRunHandles | kSVRunCurrentSheet;
constexpr UInt32 kAllToMemory = kSVRunHandles | kSVRunAllSheets;
constexpr UInt32 kDesktopText = kSVRunHandles | kSVRunDesktopText;

} // namespace

// What is hidden is left out, and named in the run's note (a Copy's: "copied").
TEST(TextExporter, WritesDelimitedCells)
{
    struct Case {
        const char* what;
        FakeSheet sheet;
        std::string text;
        std::string note = {}; // empty: none, and the run answers noErr
    };
    FakeSheet basic;
    basic.cells = {Text(1, 1, "x"), Text(1, 3, "y"), Text(2, 1, "z")};
    FakeSheet hiddenColumn = basic;
    hiddenColumn.columns = {Column(2, 10, kSVHiddenNow | kSVHiddenInFile)};
    FakeSheet hiddenCells;
    hiddenCells.columns = {Column(2, 10, kSVHiddenNow)};
    hiddenCells.rows = {Row(2, kSVHiddenNow)};
    hiddenCells.cells = {Text(1, 1, "a"), Text(1, 2, "hidden"), Text(2, 1, "hidden"), Text(3, 1, "b")};
    FakeSheet emptyCell;
    emptyCell.cells = {Text(1, 1, "a"), Text(1, 2, ""), Text(1, 4, "b")};
    FakeSheet zeroWidthColumn; // only hiding leaves a column out
    zeroWidthColumn.columns = {Column(2, 0)};
    zeroWidthColumn.cells = {Text(1, 1, "a"), Text(1, 2, "b")};
    const Case cases[] = {
        {"gaps become delimiters", basic, "x\t\ty\rz\r"},
        {"hidden column", hiddenColumn, "x\ty\rz\r"},
        {"hidden row and column", hiddenCells, "a\rb\r",
            "Hidden rows and columns are not copied: 2 cells were left out (row 2, column B)."},
        {"empty cell writes nothing", emptyCell, "a\t\t\tb\r"},
        {"zero-width column", zeroWidthColumn, "a\tb\r"},
        {"sheet without cells", FakeSheet {}, "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.document = {c.sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), c.note.empty() ? noErr : kErrExportShortened);
        EXPECT_EQ(host.textOutput, c.text);
        EXPECT_EQ(host.runMessage, c.note);
    }
}

TEST(TextExporter, NoCurrentSheetWritesNothing)
{
    SVFakeHost host;
    host.currentSheet = 3;
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
    EXPECT_EQ(host.textOutput, "");
    EXPECT_FALSE(host.hasStylOutput);
}

// Semicolons, the comma of spreadsheets where the comma is the decimal separator, quote alike.
TEST(TextExporter, CommaAndSemicolonFieldsAreQuotedWhenTheyMustBe)
{
    struct Case {
        SInt16 kind;
        const char* custom;
        std::string output;
    };
    const Case cases[] = {
        {kSVDelimiterComma, nullptr, "plain,\"a,b\",\"say \"\"hi\"\"\",a;b\r\"two\rlines\",\"lf\nonly\"\r"},
        {kSVDelimiterCustom, ";", "plain;a,b;\"say \"\"hi\"\"\";\"a;b\"\r\"two\rlines\";\"lf\nonly\"\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        SVFakeHost host;
        host.columnKind = c.kind;
        host.hasCustomColumn = c.custom != nullptr;
        host.customColumn = c.custom ? c.custom : "";
        FakeSheet sheet;
        sheet.cells = {Text(1, 1, "plain"), Text(1, 2, "a,b"), Text(1, 3, "say \"hi\""), Text(1, 4, "a;b"),
                       Text(2, 1, "two\rlines"), Text(2, 2, "lf\nonly")};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
        EXPECT_EQ(host.textOutput, c.output);
    }
}

TEST(TextExporter, ACustomRowDelimiterInsideAFieldIsQuoted)
{
    // The row delimiter would split the row: of one byte or of several, only the whole of it counts.
    struct Case { const char* row; std::vector<std::string> fields; std::string output; };
    const Case cases[] = {
        {";", {"a;b", "plain", "|"}, "\"a;b\",plain,|;"},
        {"||", {"a||b", "a|b", "|"}, "\"a||b\",a|b,|||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SVFakeHost host;
        host.columnKind = kSVDelimiterComma;
        host.rowKind = kSVDelimiterCustom;
        host.hasCustomRow = true;
        host.customRow = c.row;
        FakeSheet sheet;
        for (size_t i = 0; i < c.fields.size(); ++i)
            sheet.cells.push_back(Text(1, UInt16(i + 1), c.fields[i].c_str()));
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
        EXPECT_EQ(host.textOutput, c.output);
    }
}

TEST(TextExporter, TabFieldsAreQuotedWhenTheyMust)
{
    // A tab or a line break inside a cell would split its row; quotes keep it whole, as in comma mode.
    SVFakeHost host;
    FakeSheet sheet;
    sheet.cells = {Text(1, 1, "plain"), Text(1, 2, "a\tb"), Text(1, 3, "say \"hi\""), Text(2, 1, "two\rlines"),
                   Text(2, 2, "lf\nonly"), Text(2, 3, "a,b")};
    host.document = {sheet};
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
    EXPECT_EQ(host.textOutput, "plain\t\"a\tb\"\t\"say \"\"hi\"\"\"\r\"two\rlines\"\t\"lf\nonly\"\ta,b\r");
}

TEST(TextExporter, OtherDelimitersWriteFieldsAsTheyStand)
{
    SVFakeHost host;
    host.columnKind = kSVDelimiterCustom;
    host.hasCustomColumn = true;
    host.customColumn = "|";
    FakeSheet sheet;
    sheet.cells = {Text(1, 1, "a,\"b\"\t;"), Text(1, 2, "c")};
    host.document = {sheet};
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
    EXPECT_EQ(host.textOutput, "a,\"b\"\t;|c\r");
}

// A file is written in the one encoding the host asks for: UTF-8 keeps every character; a code page
// what it holds, the rest becoming '?' and the cell named with the code page. The bytes are Python's
// codecs' (utf-8, cp1252, mac_roman, latin-1, cp1251, cp932) for the same text.
TEST(TextExporter, AFileIsWrittenInTheEncodingAskedFor)
{
    const std::string text = "caf\u00E9 \u03A9\u03BC\u03AD\u03B3\u03B1 \u65E5\u672C \u041F\u0440\u0438\u0432\u0435\u0442";
    struct Case {
        const char* what;
        UInt32 encoding;
        std::string bytes;
        const char* lost; // the encoding named, or nullptr: nothing lost
    };
    const Case cases[] = {
        {"UTF-8", kUTF8, text, nullptr},
        {"Windows Latin 1", 0x500, "caf\xE9 ????? ?? ??????", "Windows Latin 1"},
        {"Mac Roman", 0x000, "caf\x8E \xBD???? ?? ??????", "Mac Roman"},
        {"ISO Latin 1", 0x201, "caf\xE9 ????? ?? ??????", "ISO Latin 1"},
        {"Windows Cyrillic", 0x502, "caf? ????? ?? \xCF\xF0\xE8\xE2\xE5\xF2", "Windows Cyrillic"},
        {"DOS Japanese", 0x420,
         "caf? \x83\xB6\x83\xCA?\x83\xC1\x83\xBF \x93\xFA\x96{ \x84P\x84\x82\x84y\x84r\x84u\x84\x84", "DOS Japanese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.columnKind = kSVDelimiterComma;
        host.encoding = c.encoding;
        FakeSheet sheet;
        sheet.name = "Data";
        FakeCell cell = Text(1, 2, text);
        cell.runs = {StyleRun(0, 3, 120)};
        sheet.cells = {Text(1, 1, "plain"), cell};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "out.csv"),
                  c.lost ? kErrExportShortened : noErr);
        EXPECT_EQ(host.files["out.csv"], "plain," + c.bytes + "\n");
        if (c.lost) {
            EXPECT_EQ(host.runMessage,
                      "Characters their encoding cannot hold were replaced in 1 cell: B1 (" + std::string(c.lost) + ").");
        }
        // Copy keeps the Mac text of each script, whatever the file's encoding.
        host.RunExport(ExporterMain, kCurrentToMemory);
        EXPECT_EQ(host.textOutput.substr(0, 11), "plain,caf\x8E ");
    }

    // Sheet names too; an encoding no converter has fails the run and leaves no file.
    SVFakeHost host;
    host.encoding = kUTF8;
    host.delimiterFlags = kSVDelimitersWriteSheetNames;
    FakeSheet sheet;
    sheet.name = "\u65E5\u672C";
    sheet.cells = {Text(1, 1, "x")};
    host.document = {sheet};
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunAllSheets, "named.txt"), noErr);
    EXPECT_EQ(host.files["named.txt"], "\u65E5\u672C\n\nx\n");
    host.encoding = 0x7FFF;
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunAllSheets, "none.txt"), kTextUnsupportedEncodingErr);
    EXPECT_EQ(host.files.count("none.txt"), 0u);
}


// A sheet name written as a heading that the encoding cannot hold whole is named in the note, as a
// cell is: the run is shortened and says which names, not a note with nothing in it.
TEST(TextExporter, ASheetNameThatLostCharactersIsNamed)
{
    SVFakeHost host;
    host.encoding = 0x201; // ISO Latin 1
    host.delimiterFlags = kSVDelimitersWriteSheetNames;
    FakeSheet japanese, latin, greek;
    japanese.name = "\u65E5\u672C";
    japanese.cells = {Text(1, 1, "x")};
    latin.name = "Caf\u00E9";
    latin.cells = {Text(1, 1, "y")};
    greek.name = "\u03A9";
    greek.cells = {Text(1, 1, "z")};
    host.document = {japanese, latin, greek};
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunAllSheets, "named.txt"), kErrExportShortened);
    EXPECT_EQ(host.files["named.txt"], "??\n\nx\n\n\nCaf\xE9\n\ny\n\n\n?\n\nz\n");
    EXPECT_EQ(host.runMessage, "Characters their encoding cannot hold were replaced in the names of 2 sheets: "
                               "\u201C\u65E5\u672C\u201D (ISO Latin 1), \u201C\u03A9\u201D (ISO Latin 1).");
}

// What a text file cannot hold is replaced and the cell named: a NUL (readers take a file with one
// for binary data) and a lone surrogate as U+FFFD in UTF-8, as '?' in a code page; in a code page
// that shifts, the '?' comes in its first state, and ESC, which its readers take for an escape, is
// lost too. The bytes are Python's codecs' (utf-8, cp1252,
// iso2022_jp) for the text with the replacements.
TEST(TextExporter, WhatAFileCannotHoldIsReplacedAndNamed)
{
    struct Case {
        const char* what;
        UInt32 encoding;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"NUL in UTF-8", kUTF8, std::u16string(u"a\0b", 3), "a\xEF\xBF\xBD" "b"},
        {"NUL in Windows Latin 1", 0x500, std::u16string(u"\u00E9\0", 2), "\xE9?"},
        {"lone surrogates in UTF-8", kUTF8, u"\xDC00x\xD800", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        {"lone surrogate in Windows Latin 1", 0x500, u"x\xD800", "x?"},
        {"lacked between shifted characters", 0x820, u"\u65E5\u00E9\u672C",
         "\x1B$BF|\x1B(B?\x1B$BK\\\x1B(B"},
        {"NUL between shifted characters", 0x820, std::u16string(u"\u65E5\0\u672C", 3),
         "\x1B$BF|\x1B(B?\x1B$BK\\\x1B(B"},
        {"ESC, which would start an escape", 0x820, u"\u65E5\x1B$B", "\x1B$BF|\x1B(B?$B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.encoding = c.encoding;
        FakeSheet sheet;
        FakeCell cell = Text(1, 2, "");
        cell.units = c.text;
        sheet.cells = {Text(1, 1, "x"), cell};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "out.txt"), kErrExportShortened);
        EXPECT_EQ(host.files["out.txt"], "x\t" + c.bytes + "\n");
        EXPECT_NE(host.runMessage.find("in 1 cell: B1 ("), std::string::npos) << host.runMessage;
    }
}

// A reader takes bytes that begin a file like a byte-order mark for the file's mark and drops them.
// A UTF-8 file whose first text begins with U+FEFF gets a mark of its own before it; in a code
// page, which has no mark, a first field that begins like one (of UTF-8 or either UTF-16 order)
// is quoted. Text elsewhere, and the desktop's text, are written as they stand.
TEST(TextExporter, AFirstTextThatBeginsLikeAMarkStaysText)
{
    struct Case {
        const char* what;
        UInt32 encoding;
        SInt16 columnKind;
        UInt32 flags;
        UInt8 delimiterFlags;
        FakeCell first;
        std::string bytes;
    };
    const UInt32 kFile = kSVRunFile | kSVRunCurrentSheet;
    FakeCell markThenId = Text(1, 1, "\uFEFFId");
    const Case cases[] = {
        {"UTF-8", kUTF8, kSVDelimiterComma, kFile, 0, markThenId, "\xEF\xBB\xBF\xEF\xBB\xBFId,,x\n"},
        {"UTF-8, padded", kUTF8, kSVDelimiterSpace, kFile, 0, Text(1, 1, "\uFEFFId", kSVAlignLeft),
         "\xEF\xBB\xBF\xEF\xBB\xBFId" + std::string(17, ' ') + "x" + std::string(9, ' ') + "\n"},
        {"UTF-8, not first", kUTF8, kSVDelimiterComma, kFile, 0, Text(1, 1, "a\uFEFF"), "a\xEF\xBB\xBF,,x\n"},
        {"UTF-8, the sheet's name", kUTF8, kSVDelimiterComma, kSVRunFile | kSVRunAllSheets,
         kSVDelimitersWriteSheetNames, Text(1, 1, "a"), "\xEF\xBB\xBF\xEF\xBB\xBFS\n\na,,x\n"},
        {"the desktop's text", kUTF8, kSVDelimiterComma, kDesktopText | kSVRunCurrentSheet, 0, markThenId,
         "\xEF\xBB\xBFId,,x\n"},
        {"Windows Latin 1, UTF-16 little-endian", 0x500, kSVDelimiterComma, kFile, 0, Text(1, 1, "\u00FF\u00FEx"),
         "\"\xFF\xFEx\",,x\n"},
        {"Mac Roman, UTF-16 big-endian", 0x000, kSVDelimiterTab, kFile, 0, Text(1, 1, "\u02DB\u02C7"),
         "\"\xFE\xFF\"\t\tx\n"},
        {"Windows Latin 1, UTF-8", 0x500, kSVDelimiterComma, kFile, 0, Text(1, 1, "\u00EF\u00BB\u00BF"),
         "\"\xEF\xBB\xBF\",,x\n"},
        {"Windows Latin 1, not first", 0x500, kSVDelimiterComma, kFile, 0, Text(1, 2, "\u00FF\u00FE"),
         ",\xFF\xFE,x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.encoding = c.encoding;
        host.columnKind = c.columnKind;
        host.delimiterFlags = c.delimiterFlags;
        FakeSheet sheet;
        sheet.name = "\uFEFFS";
        sheet.cells = {c.first, Text(1, 3, "x", kSVAlignLeft)};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, c.flags, "out.txt"), noErr) << host.runMessage;
        EXPECT_EQ(c.flags & kSVRunFile ? host.files["out.txt"] : host.textOutput, c.bytes);
    }
}

TEST(TextExporter, OtherScriptsGoIntoTheirOwnFontsAndLossesAreReported)
{
    // The machine has a Japanese family (fonts-droid-fallback), a Latin family that shows Greek, and no
    // Hebrew one.
    const SInt16 japanese = SInt16(GetScriptVariable(smJapanese, smScriptAppFond));
    ASSERT_NE(japanese, 0);
    const SInt16 greekFamily = SInt16(GetScriptVariable(smGreek, smScriptAppFond));
    ASSERT_NE(greekFamily, 0);
    ASSERT_EQ(GetScriptVariable(smHebrew, smScriptAppFond), 0);
    SVFakeHost host;
    FakeSheet sheet;
    FakeCell mixed = Text(1, 1, "caf\u00E9 \u65E5\u672C\u8A9Eabc");
    mixed.runs = {StyleRun(0, 3, 120)};
    FakeCell greek = Text(1, 2, "\u03B1\u03B2");
    greek.runs = {StyleRun(0, 3, 120)};
    FakeCell hebrew = Text(1, 3, "\u05E9\u05DC\u05D5\u05DD");
    hebrew.runs = {StyleRun(0, 3, 120)};
    sheet.cells = {mixed, greek, hebrew};
    host.document = {sheet};
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
    // Mac Roman "café ", then Shift-JIS for 日本語 (93 FA 96 7B 8C EA) with "abc" kept in it; the
    // Greek letters are in Mac Greek (E1 E2), not in the Shift-JIS that also has them; the Hebrew ones
    // in Mac Hebrew (ISO 8859-8's bytes) under the first number of its range, a Mac's Hebrew font.
    EXPECT_EQ(host.textOutput, "caf\x8E \x93\xFA\x96\x7B\x8C\xEA" "abc\t\xE1\xE2\t\xF9\xEC\xE5\xED\r");
    EXPECT_EQ(ElementsOf(host.stylOutput), (std::vector<Element> {{0, 16, 12, 3, 0, 12, 0},
                                                                  {5, 16, 12, japanese, 0, 12, 0},
                                                                  {15, 16, 12, greekFamily, 0, 12, 0},
                                                                  {18, 16, 12, 0x4800, 0, 12, 0}}));

    // Devanagari and an emoji are in no script written: they are lost, and the run says so.
    FakeCell lost = Text(2, 1, "x\u0915\U0001F600");
    lost.runs = {StyleRun(0, 3, 120)};
    host.document[0].cells = {lost};
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), kErrExportShortened);
    EXPECT_EQ(host.textOutput, "\rx??\r");
    EXPECT_EQ(host.runMessage, "Characters their encoding cannot hold were replaced in 1 cell: A2 (Mac Roman).");
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "lost.txt"), kErrExportShortened);
    EXPECT_EQ(host.files["lost.txt"], "\nx??\n") << "the file is complete and kept";
    // Every sheet: the cells are named with their sheets', whether or not the names are written.
    host.document[0].name = "Data";
    FakeSheet second;
    second.name = "Sales 2024";
    second.cells = {lost, Text(3, 2, "\U0001F600")};
    host.document.push_back(second);
    EXPECT_EQ(host.RunExport(ExporterMain, kAllToMemory), kErrExportShortened);
    EXPECT_EQ(host.runMessage, "Characters their encoding cannot hold were replaced in 3 cells: Data!A2 (Mac Roman); "
                               "'Sales 2024'!A2, 'Sales 2024'!B3 (Mac Roman).");
}

TEST(TextExporter, SpaceModePadsToTheColumnWidth)
{
    struct Case {
        const char* what;
        FakeCell cell;
        std::string text;
    };
    const Case cases[] = {
        {"right", Text(1, 2, "ab", kSVAlignRight), "   ab"},
        {"centre", Text(1, 2, "ab", kSVAlignCenter), " ab  "},
        {"left", Text(1, 2, "ab", kSVAlignLeft), "ab   "},
        {"cut to the width", Text(1, 2, "abcdefg", kSVAlignLeft), "abcde"},
        {"general text goes left", Text(1, 2, "ab"), "ab   "},
        {"general number goes right", Text(1, 2, "12", 0, kSVValueNumber), "   12"},
        {"general boolean is centred", Text(1, 2, "T", 0, kSVValueBoolean), "  T  "},
        {"fill pads as left", Text(1, 2, "ab", kSVAlignFill), "ab   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.columnKind = kSVDelimiterSpace;
        FakeSheet sheet;
        sheet.columns = {Column(1, 3), Column(2, 5)};
        sheet.cells = {c.cell, Text(2, 1, "z", kSVAlignLeft)};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
        EXPECT_EQ(host.textOutput, "   " + c.text + "\rz  \r");
        EXPECT_FALSE(host.hasStylOutput);
    }
}

// A file pads by characters, an East Asian wide one taking two columns, whatever its bytes, and
// cuts between characters.
TEST(TextExporter, SpaceModeInAFileCountsCharacters)
{
    struct Case {
        const char* what;
        UInt32 encoding;
        FakeCell cell;
        std::string text;
    };
    const Case cases[] = {
        {"accents are one column", kUTF8, Text(1, 2, "\u00E9t\u00E9", kSVAlignRight), "  \u00E9t\u00E9"},
        {"wide characters two", kUTF8, Text(1, 2, "\u65E5\u672C", kSVAlignLeft), "\u65E5\u672C "},
        {"cut to the width", kUTF8, Text(1, 2, "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", kSVAlignLeft),
         "\u00E9\u00E9\u00E9\u00E9\u00E9"},
        {"a wide character that does not fit leaves a space", kUTF8, Text(1, 2, "ab\u65E5\u672C", kSVAlignLeft),
         "ab\u65E5 "},
        {"a pair is one character", kUTF8, Text(1, 2, "\U00020000xxxxx", kSVAlignLeft), "\U00020000xxx"},
        {"in a code page", 0x500, Text(1, 2, "\u00E9t\u00E9s\u00E9", kSVAlignLeft), "\xE9t\xE9s\xE9"},
        {"a double-byte one", 0x420, Text(1, 2, "\u65E5\u672C\u65E5", kSVAlignLeft), "\x93\xFA\x96{ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.columnKind = kSVDelimiterSpace;
        host.encoding = c.encoding;
        FakeSheet sheet;
        sheet.columns = {Column(1, 3), Column(2, 5)};
        sheet.cells = {c.cell, Text(2, 1, "z", kSVAlignLeft)};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "padded.txt"), noErr);
        EXPECT_EQ(host.files["padded.txt"], "   " + c.text + "\nz  \n");
    }
}

// Wide and fullwidth characters take two columns, and so do emoji, whether or not the old East Asian
// blocks hold them; the rest one. Widths are Python's unicodedata.east_asian_width (W and F two), and
// Emoji_Presentation of Unicode's emoji-data.txt for the regional indicator.
TEST(TextExporter, PaddingCountsWideCharactersAndEmojiAsTwoColumns)
{
    struct Case {
        const char* what;
        std::string text;
        UInt32 columns;
    };
    const Case cases[] = {
        {"watch (W)", "\u231A", 2},
        {"umbrella with rain drops (W)", "\u2614", 2},
        {"vertical comma (W)", "\uFE10", 2},
        {"grinning face (W)", "\U0001F600", 2},
        {"Tangut iteration mark (W)", "\U00016FE0", 2},
        {"archaic kana (W)", "\U0001B000", 2},
        {"regional indicator (N, emoji presentation)", "\U0001F1EF", 2},
        {"fullwidth exclamation mark (F)", "\uFF01", 2},
        {"heavy black heart (N, text presentation)", "\u2764", 1},
        {"halfwidth full stop (H)", "\uFF61", 1},
        {"e acute (A)", "\u00E9", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.columnKind = kSVDelimiterSpace;
        host.encoding = kUTF8;
        FakeSheet sheet;
        sheet.columns = {Column(1, 6)};
        // Right-aligned in six columns: the spaces before it show the columns it takes.
        sheet.cells = {Text(1, 1, c.text + "|", kSVAlignRight)};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "wide.txt"), noErr);
        EXPECT_EQ(host.files["wide.txt"], std::string(5 - c.columns, ' ') + c.text + "|\n");
    }
}

TEST(TextExporter, AllSheetsWithAndWithoutNames)
{
    FakeSheet first;
    first.name = "One";
    first.cells = {Text(1, 1, "a"), Text(2, 1, "b")};
    FakeSheet second;
    second.name = "Two";
    second.cells = {Text(1, 1, "c")};
    FakeSheet unnamed;
    unnamed.hasName = false;
    unnamed.cells = {Text(1, 2, "d")};
    struct Case {
        UInt8 flags;
        std::string text;
    };
    const Case cases[] = {
        {kSVDelimitersWriteSheetNames, "One\r\ra\rb\r\r\rTwo\r\rc\r\r\r\td\r"},
        {0, "a\rb\rc\r\td\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        SVFakeHost host;
        host.delimiterFlags = c.flags;
        host.document = {first, second, unnamed};
        EXPECT_EQ(host.RunExport(ExporterMain, kAllToMemory), noErr);
        EXPECT_EQ(host.textOutput, c.text);
    }
}

// Copy asks for the desktop's text: every character as the cell holds it, in UTF-8 with LF,
// whatever script or font it is in, and no style runs.
TEST(TextExporter, TheDesktopsTextKeepsEveryCharacter)
{
    FakeSheet scripts;
    scripts.name = "Donn\xC3\xA9\x65s \xED\x95\x9C"; // Données 한
    scripts.cells = {Text(1, 1, "\xEC\xB2\xB4\xEA\xB2\xB0(TIGHTENING)"), Text(1, 2, "\xE5\x90\xB3"),
                     Text(2, 1, "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1 \xD0\xA0\xD1\x83\xD1\x81"),
                     Text(2, 3, "say \"\xF0\x9F\x8E\xBB\"\nnow")};
    scripts.cells[0].runs = {StyleRun(0, 2, 120), StyleRun(2, 0, 90, 1)};
    struct Case {
        const char* what;
        UInt32 flags;
        SInt16 columnKind;
        std::string custom; // a custom column delimiter, Mac Roman
        UInt8 delimiterFlags;
        std::string text;
    };
    const Case cases[] = {
        {"tabs", kDesktopText | kSVRunCurrentSheet, kSVDelimiterTab, "", 0,
         "\xEC\xB2\xB4\xEA\xB2\xB0(TIGHTENING)\t\xE5\x90\xB3\n"
         "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1 \xD0\xA0\xD1\x83\xD1\x81\t\t\"say \"\"\xF0\x9F\x8E\xBB\"\"\nnow\"\n"},
        {"a custom delimiter of Mac Roman", kDesktopText | kSVRunCurrentSheet, 0, "\xA6", 0,
         "\xEC\xB2\xB4\xEA\xB2\xB0(TIGHTENING)\xC2\xB6\xE5\x90\xB3\n"
         "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1 \xD0\xA0\xD1\x83\xD1\x81\xC2\xB6\xC2\xB6say \"\xF0\x9F\x8E\xBB\"\nnow\n"},
        {"the sheet's name", kDesktopText | kSVRunAllSheets, kSVDelimiterComma, "", kSVDelimitersWriteSheetNames,
         "Donn\xC3\xA9\x65s \xED\x95\x9C\n\n\xEC\xB2\xB4\xEA\xB2\xB0(TIGHTENING),\xE5\x90\xB3\n"
         "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1 \xD0\xA0\xD1\x83\xD1\x81,,\"say \"\"\xF0\x9F\x8E\xBB\"\"\nnow\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.columnKind = c.columnKind;
        host.hasCustomColumn = !c.custom.empty();
        host.customColumn = c.custom;
        host.delimiterFlags = c.delimiterFlags;
        host.document = {scripts};
        EXPECT_EQ(host.RunExport(ExporterMain, c.flags), noErr) << host.runMessage;
        EXPECT_EQ(host.textOutput, c.text);
        EXPECT_FALSE(host.hasStylOutput);
    }
}

// Padding counts characters, not the bytes of their UTF-8 form (an East Asian wide one two
// columns, as a file's), and cuts between characters.
TEST(TextExporter, TheDesktopsTextIsPaddedByCharacters)
{
    struct Case {
        const char* what;
        FakeCell cell;
        std::string text;
    };
    const Case cases[] = {
        {"Hangul left, two columns each", Text(1, 2, "\xED\x95\x9C\xEA\xB8\x80", kSVAlignLeft),
         "\xED\x95\x9C\xEA\xB8\x80 "},
        {"accents right", Text(1, 2, "\xC3\xA9t\xC3\xA9", kSVAlignRight), "  \xC3\xA9t\xC3\xA9"},
        {"cut after five characters", Text(1, 2, "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\xCE\xB6", kSVAlignLeft),
         "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5"},
        {"an emoji two columns", Text(1, 2, "\xF0\x9F\x98\x80", kSVAlignCenter), " \xF0\x9F\x98\x80  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        host.columnKind = kSVDelimiterSpace;
        FakeSheet sheet;
        sheet.columns = {Column(1, 3), Column(2, 5)};
        sheet.cells = {c.cell, Text(2, 1, "z", kSVAlignLeft)};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kDesktopText | kSVRunCurrentSheet), noErr);
        EXPECT_EQ(host.textOutput, "   " + c.text + "\nz  \n");
    }
}

TEST(TextExporter, StyleElementsFollowTheRuns)
{
    SVFakeHost host;
    FakeSheet sheet;
    FakeCell leading = Text(1, 2, "bold plain");
    leading.runs = {StyleRun(0, 3, 120, kSVFaceBold), StyleRun(5, 3, 120)};
    FakeCell same = Text(1, 3, "same");
    same.runs = {StyleRun(0, 3, 120)};
    FakeCell sizes = Text(2, 1, "xyz");
    sizes.runs = {StyleRun(0, 4, 0), StyleRun(1, 4, 100), StyleRun(2, 4, 95, 0, 0xFFFF)};
    sheet.cells = {leading, same, sizes};
    host.document = {sheet};
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
    EXPECT_EQ(host.textOutput, "\tbold plain\tsame\rxyz\r");
    ASSERT_TRUE(host.hasStylOutput);
    const std::vector<Element> expected = {
        {0, 16, 12, 3, 1, 12, 0},  // the first run also covers the text before it
        {6, 16, 12, 3, 0, 12, 0},  // "plain"; "same" keeps that style
        {17, 16, 12, 4, 0, 0, 0},  // size 0 counts as 12 points
        {18, 13, 10, 4, 0, 10, 0}, // 10 points: line height 13
        {19, 12, 9, 4, 0, 9, 0xFFFF}, // 9.5 points is 9
    };
    EXPECT_EQ(ElementsOf(host.stylOutput), expected);
}

TEST(TextExporter, QuotedRunsStartWhereTheirTextLands)
{
    SVFakeHost host;
    host.columnKind = kSVDelimiterComma;
    FakeSheet sheet;
    FakeCell cell = Text(1, 1, "\"q\",x");
    cell.runs = {StyleRun(0, 3, 120), StyleRun(3, 3, 120, kSVFaceItalic)};
    sheet.cells = {cell};
    host.document = {sheet};
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
    EXPECT_EQ(host.textOutput, "\"\"\"q\"\",x\"\r");
    // Run 2 starts at ',' : after the opening quote and two doubled quotes.
    EXPECT_EQ(ElementsOf(host.stylOutput),
              (std::vector<Element> {{0, 16, 12, 3, 0, 12, 0}, {6, 16, 12, 3, 2, 12, 0}}));
}

TEST(TextExporter, SheetNameGetsItsOwnStyle)
{
    SVFakeHost host;
    host.delimiterFlags = kSVDelimitersWriteSheetNames;
    FakeSheet sheet;
    sheet.name = "Daten ü";
    FakeCell cell = Text(1, 1, "v");
    cell.runs = {StyleRun(0, 5, 90)};
    sheet.cells = {cell};
    host.document = {sheet};
    EXPECT_EQ(host.RunExport(ExporterMain, kAllToMemory), noErr);
    EXPECT_EQ(host.textOutput, "Daten \x9F\r\rv\r"); // the name in Mac Roman
    EXPECT_EQ(ElementsOf(host.stylOutput),
              (std::vector<Element> {{0, 16, 12, 0, 0, 12, 0}, {9, 12, 9, 5, 0, 9, 0}}));
}

TEST(TextExporter, AFileHoldsTheTextAloneWithLinuxLineEnds)
{
    SVFakeHost host;
    FakeSheet sheet;
    FakeCell cell = Text(1, 1, "styled");
    cell.runs = {StyleRun(0, 3, 140, kSVFaceItalic)};
    sheet.cells = {cell, Text(1, 2, "plain"), Text(2, 1, "two\rlines")};
    host.document = {sheet};

    // The clipboard's Mac text ends its rows with CR and carries its style runs.
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
    EXPECT_EQ(host.textOutput, "styled\tplain\r\"two\rlines\"\r");
    EXPECT_EQ(ElementsOf(host.stylOutput), (std::vector<Element> {{0, 18, 14, 3, 2, 14, 0}}));

    // A file ends them with LF, the platform's line end, and has no style resource (its fork
    // would be a companion file no other program reads). A line break inside a cell is kept.
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "out.txt"), noErr);
    EXPECT_EQ(host.files["out.txt"], "styled\tplain\n\"two\rlines\"\n");

    // A custom row delimiter stays as the user set it.
    host.rowKind = kSVDelimiterCustom;
    host.customRow = "\r\n";
    host.hasCustomRow = true;
    host.document[0].cells = {Text(1, 1, "a"), Text(2, 1, "b")};
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "crlf.txt"), noErr);
    EXPECT_EQ(host.files["crlf.txt"], "a\r\nb\r\n");
}

TEST(TextExporter, FailuresLeaveNoFileAndNoOutput)
{
    SVFakeHost host;
    FakeSheet sheet;
    sheet.cells = {Text(1, 1, "a")};
    host.document = {sheet};

    // A failure while writing leaves an existing file as it was and deletes the new one.
    host.files["taken.txt"] = "keep me";
    host.cellError = -34;
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "taken.txt"), -34);
    EXPECT_EQ(host.files["taken.txt"], "keep me");
    EXPECT_EQ(host.files.size(), 1u);
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "new.txt"), -34);
    EXPECT_EQ(host.files.count("new.txt"), 0u);
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), -34);
    EXPECT_TRUE(host.textOutput.empty());
    EXPECT_FALSE(host.hasStylOutput);

    // A complete export replaces the existing file.
    host.cellError = 0;
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "taken.txt"), noErr);
    EXPECT_EQ(host.files["taken.txt"], "a\n");

    host.cellError = noErr;
    host.delimiterError = userCanceledErr;
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), userCanceledErr);
}

TEST(TextExporter, StyleChangesBeyondTheCountKeepTheLastStyle)
{
    SVFakeHost host;
    FakeSheet sheet;
    for (UInt16 row = 1; row <= 33000; ++row) {
        FakeCell cell = Text(row, 1, "v");
        cell.runs = {StyleRun(0, 3, 120, row % 2 ? kSVFaceBold : 0)};
        sheet.cells.push_back(cell);
    }
    host.document = {sheet};
    EXPECT_EQ(host.RunExport(ExporterMain, kCurrentToMemory), noErr);
    ASSERT_GE(host.stylOutput.size(), 2u);
    EXPECT_EQ(BigEndian(host.stylOutput, 0, 2), 32767u);
    EXPECT_EQ(host.stylOutput.size(), 2u + 20u * 32767u);
}
