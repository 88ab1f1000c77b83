/*
 * Runs the RTF exporter against a fake host that holds sheets of cells, then parses the written
 * file back and compares its text, formats, tab stops and tables. The fixture's tests fill
 * mHost.document, set any host options, and call Export(), which also keeps the raw RTF in mRTF
 * for checks on exact escapes. The two tests at the end write real files in a scratch folder
 * instead, to see what is left on disk after a failure and after a success.
 */
#include "plugins/rtf/TRTFExporter.h"
#include "plugins/rtf/tests/RTFTokenizer.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "testing/Corpus.h"
#include "toolbox/files/Files.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <regex>
#include <sys/resource.h>

using namespace grixtest;
using namespace rtftest;

namespace {

void ExporterMain(XBlock* block)
{
    SVExporterMain(block);
}

// An empty run list becomes one run from offset 0 in font 3 at size 100. Sizes are in tenths of a
// point, so that is 10 points.
FakeCell Cell(UInt16 row, UInt16 column, const std::string& text, std::vector<SVFFormatRun> runs = {},
              UInt8 alignment = 0, UInt8 kind = kSVValueText)
{
    if (runs.empty()) {
        SVFFormatRun plain {};
        plain.style.font = 3;
        plain.style.size = 100;
        runs.push_back(plain);
    }
    return FakeCell {row, column, text, runs, alignment, kind};
}

SVFColumnData Column(UInt16 column, UInt32 pixels, SInt16 chars, UInt16 flags = 0)
{
    SVFColumnData data {};
    data.column = column;
    data.width = pixels;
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

class RTFExport : public ::testing::Test {
protected:
    // Exports the document to "out.rtf" and parses it.
    Document Export(UInt32 sheets = kSVRunCurrentSheet, SInt32 expected = noErr)
    {
        // A wrong result is recorded without stopping, so the parse below still runs. After a
        // failed export that wrote nothing, indexing files adds an empty entry under the name, so
        // a test that counts files after a failure should call RunExport itself.
        EXPECT_EQ(mHost.RunExport(ExporterMain, kSVRunFile | sheets, "out.rtf"), expected);
        mRTF = mHost.files["out.rtf"];
        return Parse(mRTF);
    }

    SVFakeHost mHost;
    std::string mRTF;
};

} // namespace

TEST_F(RTFExport, CellsAreSeparatedByTheDelimiters)
{
    FakeSheet sheet;
    sheet.cells = {Cell(1, 1, "A1"), Cell(1, 2, "B1"), Cell(2, 1, "A2")};
    mHost.document = {sheet};
    const Document doc = Export();
    ASSERT_TRUE(doc.balanced) << doc.error << "\n" << mRTF;
    // The last row gets its delimiter too, and A2 has no tab after it because no cell follows in
    // its row.
    EXPECT_EQ(doc.Utf8(), "A1\tB1\nA2\n");
}

TEST_F(RTFExport, TabStopsAtTheColumnEdgesUpToALine)
{
    FakeSheet sheet;
    sheet.columnWidth = 64;
    sheet.columns = {Column(1, 72, 10), Column(2, 100, 14), Column(3, 60, 8)};
    sheet.cells = {Cell(1, 1, "x")};
    mHost.document = {sheet};
    const Document doc = Export();
    ASSERT_TRUE(doc.balanced) << doc.error;
    // Stops are the running sum of the column widths, at 20 twips a point: 72, 172 and 232 points
    // give 1440, 3440 and 4640.
    std::vector<int> expected {1440, 3440, 4640};
    // Past the declared columns each stop adds the default width of 64. The first is at 296 points
    // and the last at 1576, as 1640 would pass the limit of 1584; these 21 and the 3 above make
    // 24.
    for (int points = 232 + 64; points <= 1584; points += 64)
        expected.push_back(points * 20);
    ASSERT_FALSE(doc.tabStops.empty());
    EXPECT_EQ(doc.tabStops.front(), expected);
    EXPECT_EQ(expected.size(), 24u);
    EXPECT_NE(mRTF.find("\\deftab1280"), std::string::npos);
}

// The file is written whole; the run then says what it left out.
TEST_F(RTFExport, HiddenRowsAndColumnsWriteNeitherTextNorDelimiter)
{
    FakeSheet sheet;
    sheet.columns = {Column(2, 64, 10, kSVHiddenNow)};
    sheet.rows = {Row(2, kSVHiddenNow)};
    sheet.cells = {Cell(1, 1, "a"), Cell(1, 2, "hidden"), Cell(1, 3, "c"), Cell(2, 1, "hidden"), Cell(3, 1, "e")};
    mHost.document = {sheet};
    const Document doc = Export(kSVRunCurrentSheet, kErrExportShortened);
    // One tab stands between a and c, and no empty line stands for row 2: a delimiter written for
    // a hidden column or row would show up here.
    EXPECT_EQ(doc.Utf8(), "a\tc\ne\n");
    EXPECT_EQ(mHost.runMessage, "Hidden rows and columns are not written: 2 cells were left out (row 2, column B).");
}

TEST_F(RTFExport, SpaceModePadsToTheColumnWidth)
{
    mHost.columnKind = kSVDelimiterSpace;
    FakeSheet sheet;
    sheet.columnChars = 5;
    sheet.cells = {Cell(1, 1, "abc", {}, kSVAlignRight), Cell(1, 2, "de"),
                   Cell(2, 2, "12", {}, 0, kSVValueNumber)};
    mHost.document = {sheet};
    const Document doc = Export();
    // Each column is 5 characters wide. Right-aligned abc gets 2 spaces before it and de gets 3
    // after it. In row 2 the missing first cell still takes 5 spaces, and the number, with
    // alignment 0, goes to the right behind 3 more, which makes 8.
    EXPECT_EQ(doc.Utf8(), "  abcde   \n        12\n");
}

TEST_F(RTFExport, SheetNamesWithTheirRowDelimiters)
{
    mHost.delimiterFlags = kSVDelimitersWriteSheetNames;
    FakeSheet first;
    first.name = "One";
    first.cells = {Cell(1, 1, "a")};
    FakeSheet second;
    second.name = "Two";
    second.cells = {Cell(1, 1, "b")};
    mHost.document = {first, second};
    const Document doc = Export(kSVRunAllSheets);
    // A name is followed by two row delimiters. After the first sheet's last row, which ends with
    // its own delimiter, two more come before the next name.
    EXPECT_EQ(doc.Utf8(), "One\n\na\n\n\nTwo\n\nb\n");
}

TEST_F(RTFExport, SheetsWithoutNamesStartOnANewLine)
{
    FakeSheet first;
    first.cells = {Cell(1, 1, "a")};
    FakeSheet second;
    second.cells = {Cell(1, 1, "b")};
    mHost.document = {first, second};
    EXPECT_EQ(Export(kSVRunAllSheets).Utf8(), "a\nb\n");
}

TEST_F(RTFExport, TextsInSeveralScriptsComeBackExactly)
{
    const std::vector<std::string> texts = {
        "Grüße, déjà vu", "Привет", "日本語のテキスト", "שלום", "Ελληνικά", "€ 5 – “quoted”", "{braces} \\ back",
        "emoji 😀",
    };
    FakeSheet sheet;
    // Each text goes in a row of its own, all in the same default font, so the exporter has to
    // cope with characters outside that font's code page. The emoji is two UTF-16 units and must
    // come back as one character.
    for (size_t i = 0; i < texts.size(); ++i)
        sheet.cells.push_back(Cell(UInt16(i + 1), 1, texts[i]));
    mHost.document = {sheet};
    const Document doc = Export();
    ASSERT_TRUE(doc.balanced) << doc.error;
    std::string expected;
    for (const std::string& text : texts)
        expected += text + "\n";
    EXPECT_EQ(doc.Utf8(), expected);
}

TEST_F(RTFExport, LineBreaksInsideACellStayInItsRow)
{
    FakeSheet sheet;
    sheet.cells = {Cell(1, 1, "abc\ndef"), Cell(1, 2, "x\r\ny"), Cell(1, 3, "p\rq"), Cell(1, 4, "u\u2028v"),
                   Cell(2, 1, "next")};
    mHost.document = {sheet};
    const Document doc = Export();
    ASSERT_TRUE(doc.balanced) << doc.error << "\n" << mRTF;
    // Each kind of break comes back as a single U+2028, and the pair \r\n counts as one break, not
    // two. The tabs and the final \n are still the cell and row delimiters.
    EXPECT_EQ(doc.Utf8(), "abc\u2028def\tx\u2028y\tp\u2028q\tu\u2028v\nnext\n");
    // The space ends the control word and is not part of the text.
    EXPECT_NE(mRTF.find("abc\\line def"), std::string::npos) << mRTF;
}

TEST_F(RTFExport, CharactersTheCodePageHoldsAreWrittenAsThemselves)
{
    // Windows Latin 1: ü FC, ß DF, é E9, à E0; code page 932: 日 93 FA, 本 96 7B.
    SVFFormatRun japanese {};
    japanese.style.font = SInt16(GetScriptVariable(smJapanese, smScriptAppFond));
    japanese.style.size = 100;
    ASSERT_NE(japanese.style.font, 0) << "fonts-droid-fallback gives a Japanese family";
    FakeSheet sheet;
    sheet.cells = {Cell(1, 1, "Gr\u00FC\u00DFe, d\u00E9j\u00E0 vu"), Cell(2, 1, "\u65E5\u672C", {japanese})};
    mHost.document = {sheet};
    const Document doc = Export();
    ASSERT_TRUE(doc.balanced) << doc.error;
    EXPECT_NE(mRTF.find("Gr\\'fc\\'dfe, d\\'e9j\\'e0 vu"), std::string::npos) << mRTF;
    EXPECT_NE(mRTF.find("\\'93\\'fa\\'96\\'7b"), std::string::npos) << mRTF;
    EXPECT_FALSE(std::regex_search(mRTF, std::regex(R"(\\u-?[0-9])")))
        << "no Unicode escapes: every character is in its code page";
    EXPECT_EQ(doc.Utf8(), "Gr\u00FC\u00DFe, d\u00E9j\u00E0 vu\n\u65E5\u672C\n");
}

TEST_F(RTFExport, RunsKeepTheirFormatsAndFontsAndColoursAreDeclared)
{
    SVFFormatRun bold {};
    bold.style.font = 3;
    bold.style.size = 120;
    bold.style.face = 0x1;
    // A run reaches to the start of the next one: BB is bold, ii is red italic from offset 2, pp
    // is plain from offset 4. Each copy keeps the size and changes only what is set after it.
    SVFFormatRun redItalic = bold;
    redItalic.start = 2;
    redItalic.style.face = 0x2;
    redItalic.style.color = RGBColor {0xFFFF, 0, 0};
    SVFFormatRun plain = bold;
    plain.start = 4;
    plain.style.face = 0;
    plain.style.font = 4;
    FakeSheet sheet;
    sheet.cells = {Cell(1, 1, "BBiipp", {bold, redItalic, plain})};
    mHost.document = {sheet};
    const Document doc = Export();
    ASSERT_TRUE(doc.balanced) << doc.error;
    ASSERT_EQ(doc.Utf8(), "BBiipp\n");
    EXPECT_TRUE(doc.text[0].format.bold && doc.text[1].format.bold);
    EXPECT_TRUE(doc.text[2].format.italic && !doc.text[2].format.bold);
    // The 16-bit component 0xFFFF comes back as 255 in the colour table.
    EXPECT_EQ(doc.colors.at(size_t(doc.text[2].format.color)), (Color {255, 0, 0}));
    EXPECT_FALSE(doc.text[4].format.bold || doc.text[4].format.italic);
    EXPECT_NE(doc.text[4].format.font, doc.text[0].format.font);
    for (const Char& c : doc.text) {
        // Index -1 means that no font was chosen, so there is no table entry to look for; likewise
        // colour 0 is the automatic one.
        if (c.format.font >= 0) {
            EXPECT_TRUE(doc.fonts.count(c.format.font)) << c.format.font;
        }
        if (c.format.color > 0) {
            EXPECT_LT(size_t(c.format.color), doc.colors.size());
        }
    }
}

TEST_F(RTFExport, RunsFromTheFileOutOfOrderOrPastTheTextKeepTheText)
{
    SVFFormatRun first {};
    first.start = 3; // the text before the first run's start still comes out
    first.style.font = 3;
    // This run starts before the one listed ahead of it, and the next starts at 99 in a text of 6
    // characters. Neither may drop, repeat or reorder a character.
    SVFFormatRun backwards = first;
    backwards.start = 1;
    backwards.style.face = 0x1;
    SVFFormatRun past = first;
    past.start = 99;
    FakeSheet sheet;
    sheet.cells = {Cell(1, 1, "abcdef", {first, backwards, past})};
    mHost.document = {sheet};
    EXPECT_EQ(Export().Utf8(), "abcdef\n");
}

TEST_F(RTFExport, AFailureKeepsAnExistingTargetAndLeavesNothingElse)
{
    struct Case {
        const char* what;
        SInt32 delimiterError;
        SInt32 cellError;
    };
    for (const Case& c : {Case {"cancel in the delimiter dialog", -128, noErr},
                          Case {"a cell that cannot be read", noErr, -108}}) {
        SCOPED_TRACE(c.what);
        // A new host for each case keeps the files and error settings of one from reaching the
        // next.
        SVFakeHost host;
        host.files["out.rtf"] = "the user's file";
        host.delimiterError = c.delimiterError;
        host.cellError = c.cellError;
        FakeSheet sheet;
        sheet.cells = {Cell(1, 1, "a")};
        host.document = {sheet};
        EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, "out.rtf"),
                  c.delimiterError != noErr ? c.delimiterError : c.cellError);
        // One file means no partial or temporary file stayed behind. The count comes before the
        // lookup because indexing a missing name would add it.
        ASSERT_EQ(host.files.size(), 1u);
        EXPECT_EQ(host.files["out.rtf"], "the user's file");
    }
}

TEST_F(RTFExport, ASuccessfulExportReplacesAnExistingTarget)
{
    mHost.files["out.rtf"] = "old";
    FakeSheet sheet;
    sheet.cells = {Cell(1, 1, "new")};
    mHost.document = {sheet};
    EXPECT_EQ(Export().Utf8(), "new\n");
    EXPECT_EQ(mHost.files.size(), 1u);
}

namespace {

// Names that begin with "._" are left out, so a test that cares about such a companion file must
// look for it separately. The sort is needed because directory iteration has no fixed order.
std::vector<std::string> Listing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("._", 0) != 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the \r\n pairs as written. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(RTFFiles, AWriteThatFailsWhileTheDocumentIsAssembledFailsTheExport)
{
    ScratchDir dir;
    SVFakeHost host;
    SVSetFileAccess(nullptr); // the toolbox's files
    FakeSheet sheet;
    // The 200 rows hold 4000 letters before any RTF is added, which helps to keep the reduced
    // limit below above 4096 bytes.
    for (UInt16 row = 1; row <= 200; ++row)
        sheet.cells.push_back(Cell(row, 1, std::string(20, char('a' + row % 26))));
    host.document = {sheet};
    // A first export without a limit measures the finished size. Its file and any companion are
    // then removed so that the listing at the end shows only what the failing export left;
    // removing a file that is not there is no error.
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, SpecIn(dir.Path(), "probe.rtf")), noErr);
    const auto size = std::filesystem::file_size(dir.Path() / "probe.rtf");
    std::filesystem::remove(dir.Path() / "probe.rtf");
    std::filesystem::remove(dir.Path() / "._probe.rtf");
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the export starts.
    std::ofstream(dir.Path() / "out.rtf") << "the user's file";

    // Room for the body's work file, not for the whole document: the close
    // phase's write fails as on a full disk.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; with the signal ignored, a write past the limit returns
    // an error that the exporter can report.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards. It applies to each
    // file separately, not to their sum.
    small.rlim_cur = size - 300;
    ASSERT_GT(small.rlim_cur, 4096u);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so it is put back before any check runs. An ASSERT
    // between the two calls could return early and leave later tests with the small limit.
    const SInt32 result = host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, SpecIn(dir.Path(), "out.rtf"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_NE(result, noErr);
    // The old target must be the only file listed, with its content unchanged, so the failed
    // export may neither leave its work file nor touch the target.
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"out.rtf"});
    EXPECT_EQ(ReadFile(dir.Path() / "out.rtf"), "the user's file");
}

TEST(RTFFiles, AnExportWritesTheFileAloneAndLeavesNoWorkFile)
{
    ScratchDir dir;
    SVFakeHost host;
    SVSetFileAccess(nullptr);
    FakeSheet sheet;
    sheet.cells = {Cell(1, 1, "a")};
    host.document = {sheet};
    const FSSpec target = SpecIn(dir.Path(), "Book.rtf");
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, target), noErr);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Book.rtf"});
    EXPECT_EQ(Parse(ReadFile(dir.Path() / "Book.rtf")).Utf8(), "a\n");
    // Listing() skips this name, so the check above would pass even if the companion existed.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "._Book.rtf")) << "no companion for its type";
}
