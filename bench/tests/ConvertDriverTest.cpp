// grix-convert as a whole process: the importer chosen and the result of each
// kind of file, the cell dump, exports that never cost an existing file, and
// the arguments it refuses.
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/FolderListing.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/Strace.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using grixtest::JsonField;
using grixtest::ListSaved;
using grixtest::With;
using grixtest::kUntracedLeaks;
using grixtest::Mkdirs;
using grixtest::OnPath;
using grixtest::Renames;
using grixtest::UnlinkatsBefore;
using grixtest::UsableStrace;
using grixtest::ReadFile;
using grixtest::RunProgram;
using grixtest::WriteFile;

// Root may change any folder: run as root, the command (the program and its arguments) goes
// without the capabilities that allow it, through setpriv. False where they cannot be lowered here.
bool WithoutRootsPermissions(std::vector<std::string>& ioCommand)
{
    if (::geteuid() != 0)
        return true;
    const std::string setpriv = OnPath("setpriv");
    if (setpriv.empty())
        return false;
    ioCommand.insert(ioCommand.begin(), {setpriv, "--bounding-set=-dac_override,-dac_read_search"});
    return true;
}

// The lines LibreOffice reads in a file Grix wrote: a text file of tab-separated cells as the rows
// of a sheet, each its cells' texts between tabs (empty cells at the end left out), an RTF
// document as its paragraphs.
std::vector<std::string> LibreOfficeLines(const fs::path& inFile, const fs::path& inScratch)
{
    const bool text = inFile.extension() == ".txt";
    const fs::path out = inScratch / "libreoffice";
    const grixtest::ProgramResult run = text
        ? grixtest::LibreOfficeConvert({inFile}, "csv:Text - txt - csv (StarCalc):9,34,76,1,,0,false,true,true", out,
              inScratch, "Text - txt - csv (StarCalc):9,34,76,1")
        : grixtest::LibreOfficeConvert({inFile}, "txt:Text (encoded):UTF8", out, inScratch);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::string read = ReadFile(out / (inFile.stem().string() + (text ? ".csv" : ".txt")));
    if (read.starts_with("\xEF\xBB\xBF"))
        read.erase(0, 3);
    std::vector<std::string> lines;
    std::istringstream stream(read);
    for (std::string line; std::getline(stream, line);) {
        while (!line.empty() && (line.back() == '\r' || (text && line.back() == '\t')))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A workbook of two sheets as the user left it: rows 3 to 5 and column B of Data hidden, row 3 of
// Other; under the built-in date format 14, -1 (a day before day 0), 2958466 (the first day of the
// year 10000) and 3000000, which no calendar holds.
std::string HiddenAndFilledWorkbook()
{
    const auto text = [](const std::string& inCell, const std::string& inText) {
        return "<c r=\"" + inCell + "\" t=\"inlineStr\"><is><t>" + inText + "</t></is></c>";
    };
    const std::string data = "<cols><col min=\"2\" max=\"2\" width=\"9\" hidden=\"1\" customWidth=\"1\"/></cols>"
        "<sheetData><row r=\"1\">" + text("A1", "a1") + text("B1", "b1") + text("C1", "c1") + "</row>"
        "<row r=\"2\">" + text("A2", "a2") + text("B2", "b2") + text("C2", "c2") + "</row>"
        "<row r=\"3\" hidden=\"1\">" + text("A3", "a3") + "</row>"
        "<row r=\"4\" hidden=\"1\">" + text("A4", "a4") + text("C4", "c4") + "</row>"
        "<row r=\"5\" hidden=\"1\">" + text("A5", "a5") + "</row>"
        "<row r=\"6\"><c r=\"A6\" s=\"1\"><v>-1</v></c><c r=\"B6\"><v>5</v></c>"
        "<c r=\"C6\" s=\"1\"><v>2958466</v></c></row></sheetData>";
    const std::string other = "<sheetData><row r=\"1\">" + text("A1", "x") + "</row>"
        "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>3000000</v></c></row>"
        "<row r=\"3\" hidden=\"1\">" + text("A3", "gone") + "</row></sheetData>";
    return xlsxtest::WorkbookBuilder()
        .SetStyles(xlsxtest::StylesShowing({14}))
        .AddSheet("Data", data)
        .AddSheet("Other", other)
        .Build();
}

// Its rows as Text and RTF write them (tabs between the cells): the rows and column shown, the
// dates as the spreadsheet program's 255 '#'.
const std::string kHashes(255, '#');
const std::string kHiddenAndFilledRows[] = {"a1\tc1", "a2\tc2", kHashes + "\t" + kHashes, "x", kHashes};

// A workbook of one sheet, Marks, with a text in its symbol font (marked with the symbol character set,
// as Excel marks one) in each row of column A: a font's name and the text (UTF-8).
std::string SymbolFontWorkbook(const std::vector<std::pair<std::string, std::string>>& inCells)
{
    std::string fonts = "<font><sz val=\"11\"/><name val=\"Calibri\"/></font>", xfs = "<xf fontId=\"0\"/>", rows;
    for (size_t i = 0; i < inCells.size(); ++i) {
        const std::string row = std::to_string(i + 1);
        fonts += "<font><sz val=\"11\"/><name val=\"" + inCells[i].first + "\"/><charset val=\"2\"/></font>";
        xfs += "<xf fontId=\"" + row + "\" applyFont=\"1\"/>";
        rows += "<row r=\"" + row + "\"><c r=\"A" + row + "\" s=\"" + row + "\" t=\"inlineStr\"><is><t>"
            + inCells[i].second + "</t></is></c></row>";
    }
    const std::string count = std::to_string(inCells.size() + 1);
    return xlsxtest::WorkbookBuilder()
        .SetStyles("<fonts count=\"" + count + "\">" + fonts
            + "</fonts><fills count=\"1\"><fill><patternFill/></fill></fills><borders count=\"1\"><border/></borders>"
              "<cellXfs count=\"" + count + "\">" + xfs + "</cellXfs>")
        .AddSheet("Marks", "<sheetData>" + rows + "</sheetData>")
        .Build();
}

class ConvertDriver : public testing::Test {
protected:
    grixtest::ProgramResult Convert(std::vector<std::string> inArgs, const char* inApp = GRIX_TEST_APP)
    {
        inArgs.insert(inArgs.begin(), {GRIX_CONVERT, "--app", inApp});
        return RunProgram(inArgs, mScratch.Path());
    }
    fs::path Make(const std::string& inName, const std::string& inContent)
    {
        const fs::path path = mScratch.Path() / "in" / inName;
        WriteFile(path, inContent);
        return path;
    }
    // The cell dump of an import of the file with the options, "" when the import fails.
    std::string Dump(const fs::path& inFile, std::vector<std::string> inOptions = {})
    {
        const fs::path dump = mScratch.Path() / "cells.dump";
        fs::remove(dump);
        inOptions.insert(inOptions.end(), {"--dump", dump.string(), inFile.string()});
        const auto run = Convert(inOptions);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        return run.status == 0 ? ReadFile(dump) : std::string();
    }

    grixtest::ScratchDir mScratch;
};

} // namespace

TEST_F(ConvertDriver, ReportsTheImporterAndTheResultOfEachKindOfFile)
{
    struct Case {
        const char* what;
        const char* name;
        const char* content;
        const char* app;
        const char* importer; // JSON value
        const char* code;
        const char* sheets;
        const char* cells;
        int status;
    };
    const Case cases[] = {
        {"good CSV", "good.csv", "a,b\r\nc,\"d,e\"\r\n", GRIX_TEST_APP, "\"90-Text\"", "0", "1", "4", 0},
        {"empty file: one empty sheet", "empty.csv", "", GRIX_TEST_APP, "\"90-Text\"", "0", "1", "0", 0},
        {"marked file taken first", "cells.grx", "GRIX-TEST cells\n", GRIX_TEST_APP, "\"10-TestMarker\"", "0", "1",
            "3", 0},
        {"damaged file refused with a code", "damaged.grx", "GRIX-TEST refuse\n", GRIX_TEST_APP,
            "\"10-TestMarker\"", "32002", "0", "0", 1},
        {"a four-character code", "failed.grx", "GRIX-TEST nilP\n", GRIX_TEST_APP, "\"10-TestMarker\"", "1852402768",
            "0", "0", 1},
        {"no importer takes it", "plain.csv", "a,b\r\n", GRIX_MARKER_ONLY_APP, "null", "32001", "0", "0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = Make(c.name, c.content);
        const auto run = Convert({"--delimiter", "comma", file.string()}, c.app);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
        EXPECT_EQ(JsonField(run.out, "file"), "\"" + file.string() + "\"");
        EXPECT_EQ(JsonField(run.out, "importer"), c.importer);
        EXPECT_EQ(JsonField(run.out, "code"), c.code);
        EXPECT_EQ(JsonField(run.out, "sheets"), c.sheets);
        EXPECT_EQ(JsonField(run.out, "cells"), c.cells);
        EXPECT_NE(JsonField(run.out, "import_ms"), "");
        EXPECT_NE(JsonField(run.out, "peak_mb"), "");
        EXPECT_EQ(JsonField(run.out, "message") == "\"\"", std::string(c.code) == "0");
        EXPECT_EQ(JsonField(run.out, "message").find("no description"), std::string::npos) << "words for every code";
    }
}

// Without --delimiter a file's name gives its column delimiter as in the application; with it, the
// option holds for every name.
// Without --delimiter a file is imported at the delimiter that splits its first rows alike, else at
// its name's (commas for .csv, tabs for .tsv), as Grix does.
TEST_F(ConvertDriver, TheFilesRowsOrNameGiveItsDelimiterUnlessOneIsNamed)
{
    const std::string zurichTokyo = "0\t1\t1\ts\tZ\u00fcrich\tZ\u00fcrich\n0\t1\t2\ts\t\u6771\u4eac\t\u6771\u4eac\n";
    const std::string oneCell = "0\t1\t1\ts\tZ\u00fcrich;\u6771\u4eac\tZ\u00fcrich;\u6771\u4eac\n0\t2\t1\ts\tx\tx\n";
    const struct {
        const char* what;
        const char* name;
        const char* content;
        std::vector<std::string> options;
        std::string dump;
    } cases[] = {
        {".csv at its commas", "places.csv", "Z\u00fcrich,\u6771\u4eac\r\n", {}, zurichTokyo},
        {"a .tsv file at the commas of its rows", "places.tsv", "Z\u00fcrich,\u6771\u4eac\r\n", {}, zurichTokyo},
        {"a .csv file at the semicolons of its rows", "places.csv", "Z\u00fcrich;\u6771\u4eac\r\n", {}, zurichTokyo},
        {".tsv at its tabs when no delimiter splits its rows alike", "places.tsv",
         "Z\u00fcrich;\u6771\u4eac\r\nx\r\n", {}, oneCell},
        {"a delimiter named holds", "places.csv", "Z\u00fcrich,\u6771\u4eac\r\n", {"--delimiter", "tab"},
         "0\t1\t1\ts\tZ\u00fcrich,\u6771\u4eac\tZ\u00fcrich,\u6771\u4eac\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = Make(c.name, c.content);
        const fs::path dump = mScratch.Path() / "places.tsv.dump";
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--dump", dump.string(), file.string()});
        const auto run = Convert(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(dump), "# sheets: \n" + c.dump);
    }
}

// Text is read in the encoding --encoding names, whatever the file seems to be, or with utf8 as
// UTF-8, each byte that is not a U+FFFD. Without it a file that is UTF-8, or UTF-8 but for a few
// stray bytes, is read as UTF-8, any other in Windows Latin 1. French in Mac Roman is no UTF-8 for
// its apostrophes before accented letters (D5 8E is an Armenian letter in UTF-8). The Mac Roman
// and Windows Latin 1 bytes are Python's codecs'.
TEST_F(ConvertDriver, TheEncodingOptionNamesTheCodePageOrUtf8)
{
    const std::string french = "0\t1\t1\ts\tl\u2019\u00e9cole\tl\u2019\u00e9cole\n"
                               "0\t1\t2\ts\tl\u2019\u00e9quipe\tl\u2019\u00e9quipe\n"
                               "0\t2\t1\ts\td\u2019\u00c9vreux\td\u2019\u00c9vreux\n"
                               "0\t2\t2\ts\tZo\u00e9\tZo\u00e9\n";
    std::string names;
    for (int row = 1; row <= 100; ++row)
        names += row == 50 ? "Zo\xEB;x\n" : "Zo\xC3\xAB;\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\n";
    const struct {
        const char* what;
        std::string content;
        std::vector<std::string> options;
        std::vector<std::string> lines; // of the dump
    } cases[] = {
        {"Latin-1 in the default code page", "M\xFCller;Stra\xDF" "e\n", {},
         {"0\t1\t1\ts\tM\u00fcller\tM\u00fcller\n", "0\t1\t2\ts\tStra\u00dfe\tStra\u00dfe\n"}},
        {"in the one named", "M\xFCller;Stra\xDF" "e\n", {"--encoding", "macroman"},
         {"0\t1\t1\ts\tM\u00b8ller\tM\u00b8ller\n"}},
        {"as UTF-8", "M\xFCller;Stra\xDF" "e\n", {"--encoding", "utf8"},
         {"0\t1\t1\ts\tM\uFFFDller\tM\uFFFDller\n", "0\t1\t2\ts\tStra\uFFFDe\tStra\uFFFDe\n"}},
        {"UTF-8 but for a stray byte", names, {},
         {"0\t1\t1\ts\tZo\u00eb\tZo\u00eb\n", "0\t50\t1\ts\tZo\uFFFD\tZo\uFFFD\n",
          "0\t100\t2\ts\t\u0391\u03b8\u03ae\u03bd\u03b1\t\u0391\u03b8\u03ae\u03bd\u03b1\n"}},
        {"the same in the one named", names, {"--encoding", "latin1"},
         {"0\t1\t1\ts\tZo\u00c3\u00ab\tZo\u00c3\u00ab\n", "0\t50\t1\ts\tZo\u00eb\tZo\u00eb\n"}},
        {"UTF-8 throughout, in the one named", "Z\xC3\xBCrich;Zo\xC3\xAB\n", {"--encoding", "macroman"},
         {"0\t1\t1\ts\tZ\u221a\u00barich\tZ\u221a\u00barich\n", "0\t1\t2\ts\tZo\u221a\u00b4\tZo\u221a\u00b4\n"}},
        {"French in Mac Roman, named", "l\xD5\x8E" "cole;l\xD5\x8Equipe\nd\xD5\x83vreux;Zo\x8E\n",
         {"--encoding", "macroman"}, {french}},
        {"French in Windows Latin 1 by default", "l\x92\xE9" "cole;l\x92\xE9quipe\nd\x92\xC9vreux;Zo\xE9\n", {},
         {french}},
        {"Mac Roman that is UTF-8 by chance, named", "qu\xD5\x88 la;Oui\n", {"--encoding", "macroman"},
         {"0\t1\t1\ts\tqu\u2019\u00e0 la\tqu\u2019\u00e0 la\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = Make("names.csv", c.content);
        const fs::path dump = mScratch.Path() / "names.dump";
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--dump", dump.string(), file.string()});
        const auto run = Convert(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string cells = ReadFile(dump);
        for (const std::string& line : c.lines)
            EXPECT_NE(cells.find("\n" + line), std::string::npos) << line << "in\n" << cells.substr(0, 400);
    }
}

TEST_F(ConvertDriver, ImportsSeveralFilesInTurnEachIntoANewDocument)
{
    const fs::path good = Make("good.csv", "a,b\r\n");
    const fs::path damaged = Make("damaged.grx", "GRIX-TEST refuse\n");
    const fs::path cells = Make("cells.grx", "GRIX-TEST cells\n");
    // The same whether the importers are loaded for each file or stay loaded throughout.
    for (const bool keepLoaded : {false, true}) {
        SCOPED_TRACE(keepLoaded ? "--keep-loaded" : "loaded for each file");
        const fs::path dumps = mScratch.Path() / (keepLoaded ? "kept" : "each");
        fs::create_directories(dumps);
        std::vector<std::string> args = {"--delimiter", "comma", "--progress", "--dump", dumps.string(),
            good.string(), damaged.string(), cells.string()};
        if (keepLoaded)
            args.insert(args.begin(), "--keep-loaded");
        const auto run = Convert(args);
        EXPECT_EQ(run.status, 1) << "one of them failed";
        std::vector<std::string> lines;
        for (size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(run.out.substr(start, end - start));
        ASSERT_EQ(lines.size(), 3u) << run.out;
        const struct {
            const fs::path& file;
            const char* code;
            const char* cells;
        } expected[] = {{good, "0", "2"}, {damaged, "32002", "0"}, {cells, "0", "3"}};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(expected[i].file);
            EXPECT_EQ(JsonField(lines[i], "file"), "\"" + expected[i].file.string() + "\"");
            EXPECT_EQ(JsonField(lines[i], "code"), expected[i].code);
            EXPECT_EQ(JsonField(lines[i], "cells"), expected[i].cells) << "nothing left from the file before";
            EXPECT_NE(run.err.find("importing " + expected[i].file.string()), std::string::npos) << run.err;
        }
        EXPECT_EQ(ReadFile(dumps / "1.tsv"), "# sheets: \n0\t1\t1\ts\ta\ta\n0\t1\t2\ts\tb\tb\n");
        EXPECT_FALSE(fs::exists(dumps / "2.tsv")) << "no dump of a failed import";
        EXPECT_TRUE(fs::exists(dumps / "3.tsv"));
    }
}

TEST_F(ConvertDriver, AMissingFileIsReportedWithTheFileManagersCode)
{
    const auto run = Convert({(mScratch.Path() / "absent.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(JsonField(run.out, "code"), "-43");
    EXPECT_EQ(JsonField(run.out, "importer"), "null");
}

TEST_F(ConvertDriver, WhichNamesTheImporterWithoutImporting)
{
    const fs::path marked = Make("crash.grx", "GRIX-TEST crash\n");
    const auto run = Convert({"--which", marked.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonField(run.out, "importer"), "\"10-TestMarker\"");
    EXPECT_EQ(JsonField(run.out, "code"), "") << "nothing was imported";

    const auto none = Convert({"--which", Make("plain.csv", "x").string()}, GRIX_MARKER_ONLY_APP);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(JsonField(none.out, "importer"), "null");
}

TEST_F(ConvertDriver, DumpsEveryCellWithItsValueAndDisplayedText)
{
    const fs::path csv = Make("good.csv", "name,qty\r\n\"tab\there\",\"line\nbreak\"\r\n\\,3\r\n");
    const fs::path dump = mScratch.Path() / "good.tsv";
    const auto run = Convert({"--delimiter", "comma", "--dump", dump.string(), csv.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(dump),
        "# sheets: \n"
        "0\t1\t1\ts\tname\tname\n"
        "0\t1\t2\ts\tqty\tqty\n"
        "0\t2\t1\ts\ttab\\there\ttab\\there\n"
        "0\t2\t2\ts\tline\\nbreak\tline\\nbreak\n"
        "0\t3\t1\ts\t\\\\\t\\\\\n"
        "0\t3\t2\ts\t3\t3\n");

    const fs::path marked = Make("cells.grx", "GRIX-TEST cells\n");
    ASSERT_EQ(Convert({"--dump", dump.string(), marked.string()}).status, 0);
    EXPECT_EQ(ReadFile(dump),
        "# sheets: Caf\u00e9 \u65e5\n0\t2\t2\ts\tone\tone\n0\t2\t3\ts\ttwo\ttwo\n0\t3\t2\ts\tthree\tthree\n");
}

// Booleans read as the spreadsheet shows them, TRUE and FALSE, whatever the format: the same
// workbook saved as .xls and .xlsx, and an XML spreadsheet.
TEST_F(ConvertDriver, BooleansReadTrueAndFalseInEveryFormat)
{
    // The boolean cells of a dump: "SHEET ROW COL" to the value and the text shown.
    const auto booleans = [](const std::string& inDump) {
        std::map<std::string, std::string> cells;
        std::istringstream lines(inDump);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, '\t');)
                fields.push_back(field);
            if (fields.size() == 6 && fields[3] == "b")
                cells[fields[0] + " " + fields[1] + " " + fields[2]] = fields[4] + " " + fields[5];
        }
        return cells;
    };
    const fs::path xml = Make("flags.xml",
        "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"Flags\"><Table><Row>"
        "<Cell><Data ss:Type=\"Boolean\">1</Data></Cell><Cell><Data ss:Type=\"Boolean\">0</Data></Cell>"
        "</Row></Table></Worksheet></Workbook>\n");
    std::vector<fs::path> files {xml};
    const fs::path corpus = grixtest::CorpusDir() / "biff8" / "SheetJS+test_files" / "ErrorTypes.xls";
    if (fs::exists(corpus))
        files.insert(files.end(), {corpus, grixtest::CorpusDir() / "xlsx" / "SheetJS+test_files" / "ErrorTypes.xlsx"});
    std::vector<std::map<std::string, std::string>> read;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const fs::path dump = mScratch.Path() / "booleans.tsv";
        const auto run = Convert({"--dump", dump.string(), file.string()}, GRIX_APP_DIR);
        ASSERT_EQ(run.status, 0) << run.err;
        read.push_back(booleans(ReadFile(dump)));
        ASSERT_FALSE(read.back().empty());
        for (const auto& [cell, shown] : read.back()) {
            EXPECT_TRUE(shown == "1 TRUE" || shown == "0 FALSE") << cell << ": " << shown;
        }
    }
    EXPECT_EQ(read[0], (std::map<std::string, std::string> {{"0 1 1", "1 TRUE"}, {"0 1 2", "0 FALSE"}}));
    if (read.size() == 3) {
        EXPECT_EQ(read[1], read[2]) << "the same workbook as .xls and .xlsx";
    }
}

// General writes at most 15 significant digits wherever its text goes: the dump's displayed
// text and a Text export show 98765432.1 as typed, never the binary value's noise
// (98765432.099999994), however wide the column.
TEST_F(ConvertDriver, GeneralNumbersShowFifteenDigitsInTheDumpAndTheExport)
{
    const fs::path xml = Make("noise.xml",
        "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"Noise\"><Table>"
        "<Column ss:Width=\"300\"/>"
        "<Row><Cell><Data ss:Type=\"Number\">98765432.1</Data></Cell></Row>"
        "<Row><Cell><Data ss:Type=\"Number\">31415926.5358</Data></Cell></Row>"
        "<Row><Cell><Data ss:Type=\"Number\">-76736622.72</Data></Cell></Row>"
        "<Row><Cell><Data ss:Type=\"Number\">1234567.891234567</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>\n");
    const fs::path dump = mScratch.Path() / "noise.tsv";
    const fs::path out = mScratch.Path() / "noise.txt";
    const auto run = Convert({"--dump", dump.string(), "--export", "Text", "-o", out.string(), xml.string()},
        GRIX_APP_DIR);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonField(run.out, "export_code"), "0") << run.out;
    std::vector<std::string> shown;
    std::istringstream lines(ReadFile(dump));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("#"))
            shown.push_back(line.substr(line.rfind('\t') + 1));
    }
    const std::vector<std::string> expected = {"98765432.1", "31415926.5358", "-76736622.72", "1234567.89123457"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(ReadFile(out), "98765432.1\n31415926.5358\n-76736622.72\n1234567.89123457\n");
}
TEST_F(ConvertDriver, ExportsWithTheExporterOfTheFormatNumberOrName)
{
    const fs::path csv = Make("good.csv", "a,b\r\nc,d\r\n");
    const fs::path out = mScratch.Path() / "out" / "written.txt";
    fs::create_directories(out.parent_path());
    for (const char* format : {"4", "text", "Text"}) {
        SCOPED_TRACE(format);
        fs::remove(out);
        const auto run = Convert({"--delimiter", "comma", "--export-delimiter", "tab", "--export", format, "-o",
            out.string(), csv.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(JsonField(run.out, "exporter"), "\"Text\"");
        EXPECT_EQ(JsonField(run.out, "export_code"), "0");
        EXPECT_NE(JsonField(run.out, "export_ms"), "");
        EXPECT_EQ(ReadFile(out), "a\tb\nc\td\n");
    }
    // Only the written file is left in the folder: no temporary file, no companion.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out.parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"written.txt"}));
}

// The text export writes UTF-8 unless told otherwise, every character kept; in a code page named,
// what it holds, and it says which cells lost characters. The code-page bytes are Python's codecs'
// (mac_greek, mac_cyrillic, mac_roman, cp1252) for the same texts.
TEST_F(ConvertDriver, ExportsTextInUtf8OrInTheCodePageNamed)
{
    const std::string all = "Ελληνικά άέήίόύώ ϊΐϋΰ\r\nПривет ёлка\r\ncafé naïve\r\n체결(TIGHTENING) 吳\r\n";
    const fs::path input = Make("scripts.csv", all);
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::string bytes;
        const char* code;
    } cases[] = {
        {"UTF-8 by default", {}, "Ελληνικά άέήίόύώ ϊΐϋΰ\nПривет ёлка\ncafé naïve\n체결(TIGHTENING) 吳\n", "0"},
        {"UTF-8 named", {"--export-encoding", "utf8"},
         "Ελληνικά άέήίόύώ ϊΐϋΰ\nПривет ёлка\ncafé naïve\n체결(TIGHTENING) 吳\n", "0"},
        {"Mac Greek", {"--export-encoding", "6"},
         "\xB6\xEC\xEC\xE8\xEE\xE9\xEB\xC0 \xC0\xDB\xDC\xDD\xDE\xE0\xF1 \xFB\xFD\xFC\xFE\n?????? ????\ncaf\x8E na\x95ve\n"
         "??(TIGHTENING) ?\n",
         "32007"},
        {"Mac Cyrillic", {"--export-encoding", "7"},
         "???????? ??????? ????\n\x8F\xF0\xE8\xE2\xE5\xF2 \xDE\xEB\xEA\xE0\ncaf? na?ve\n??(TIGHTENING) ?\n", "32007"},
        {"Windows Latin 1", {"--export-encoding", "windows-latin1"},
         "???????? ??????? ????\n?????? ????\ncaf\xE9 na\xEFve\n??(TIGHTENING) ?\n", "32007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = mScratch.Path() / "scripts.txt";
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--replace", "--delimiter", "comma", "--export", "text", "-o", out.string(),
            input.string()});
        const auto run = Convert(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(JsonField(run.out, "export_code"), c.code) << run.out;
        EXPECT_EQ(ReadFile(out), c.bytes);
    }
}

// A file of any size is read as UTF-8 when its well-formed characters beyond ASCII outnumber its
// stray bytes (a NUL is one), each stray byte a U+FFFD; code-page text keeps the code page, and
// UTF-16 its own reading.
TEST_F(ConvertDriver, AFileIsReadAsUtf8WhenItsCharactersOutnumberItsStrayBytes)
{
    std::string rows; // past 64 KiB
    for (int row = 1; row <= 1000; ++row)
        rows += "row " + std::to_string(row) + "," + std::string(70, 'x') + "\n";
    const struct {
        const char* what;
        std::string content;
        std::vector<std::string> options;
        std::vector<std::string> lines; // of the dump
    } cases[] = {
        {"a small file with one Latin-1 byte", "Name,City\nZo\xC3\xAB,Z\xC3\xBCrich\nAnna,M\xFCnchen\n", {},
         {"0\t2\t1\ts\tZo\u00eb\tZo\u00eb\n", "0\t2\t2\ts\tZ\u00fcrich\tZ\u00fcrich\n",
          "0\t3\t2\ts\tM\uFFFDnchen\tM\uFFFDnchen\n"}},
        {"a NUL past 64 KiB and a few names", rows + "Zo\xC3\xAB,Z\xC3\xBCrich\n" + std::string("a\0b,x\n", 6), {},
         {"0\t1001\t1\ts\tZo\u00eb\tZo\u00eb\n", "0\t1002\t1\ts\ta\uFFFDb\ta\uFFFDb\n"}},
        {"a NUL in a small file", std::string("Zo\xC3\xAB,Z\xC3\xBCrich,M\0nchen\n", 21), {},
         {"0\t1\t3\ts\tM\uFFFDnchen\tM\uFFFDnchen\n"}},
        {"Latin-1", "M\xFCller,Stra\xDF" "e\n", {}, {"0\t1\t1\ts\tM\u00fcller\tM\u00fcller\n"}},
        {"a Latin-1 pair that is UTF-8 by chance", "\xC2\xA9 M\xFCller,x\n", {},
         {"0\t1\t1\ts\t\u00c2\u00a9 M\u00fcller\t\u00c2\u00a9 M\u00fcller\n"}},
        {"Windows text", "\x93Zo\xEB\x94,caf\xE9\n", {},
         {"0\t1\t1\ts\t\u201cZo\u00eb\u201d\t\u201cZo\u00eb\u201d\n", "0\t1\t2\ts\tcaf\u00e9\tcaf\u00e9\n"}},
        {"UTF-16 after its mark", std::string("\xFF\xFEZ\0o\0\xEB\0,\0x\0\n\0", 14), {},
         {"0\t1\t1\ts\tZo\u00eb\tZo\u00eb\n", "0\t1\t2\ts\tx\tx\n"}},
        {"UTF-16 without a mark, named", std::string("\0Z\0o\0\xEB\0,\0x\0\n", 12), {"--encoding", "utf16"},
         {"0\t1\t1\ts\tZo\u00eb\tZo\u00eb\n", "0\t1\t2\ts\tx\tx\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--delimiter", "comma"});
        const std::string cells = Dump(Make("names.csv", c.content), options);
        for (const std::string& line : c.lines)
            EXPECT_NE(cells.find("\n" + line), std::string::npos) << line << "in\n" << cells.substr(0, 400);
    }
}

// Shift-JIS text files hold a backslash and a tilde in the bytes 0x5C and 0x7E, as Windows and
// Python's shift_jis codec read them: what Grix writes comes back as it was. A yen sign has no byte
// of its own there, so it is lost and said, not written as a backslash. The bytes are Python's
// 'C:\\dir~x,日本\\~\n'.encode('shift_jis').
TEST_F(ConvertDriver, ShiftJisTextKeepsItsBackslashesAndTildes)
{
    const fs::path input = Make("paths.csv", "C:\\dir~x,\u65E5\u672C\\~\n\u00A5,x\n");
    const fs::path out = mScratch.Path() / "paths.txt";
    const auto run = Convert({"--delimiter", "comma", "--export", "text", "--export-encoding", "0x0A01", "-o",
        out.string(), input.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonField(run.out, "export_code"), "32007") << run.out;
    EXPECT_EQ(ReadFile(out), "C:\\dir~x,\x93\xFA\x96{\\~\n?,x\n");
    // The dump writes a backslash as two.
    const std::string cells = Dump(out, {"--delimiter", "comma", "--encoding", "0x0A01"});
    EXPECT_EQ(cells, "# sheets: \n0\t1\t1\ts\tC:\\\\dir~x\tC:\\\\dir~x\n"
                     "0\t1\t2\ts\t\u65E5\u672C\\\\~\t\u65E5\u672C\\\\~\n0\t2\t1\ts\t?\t?\n0\t2\t2\ts\tx\tx\n");
}

// utf16, which --help lists, writes little-endian UTF-16 after a byte-order mark, read back as it
// was; an encoding no converter serves fails the export with words, and writes nothing.
TEST_F(ConvertDriver, ExportsUtf16AndSaysWhyAnEncodingCannotBeWritten)
{
    const fs::path input = Make("scripts.csv", "a,Zo\u00EB\n\u65E5\u672C,\"x,y\"\n\U0001F600,\n");
    const fs::path out = mScratch.Path() / "scripts.txt";
    const auto run = Convert({"--delimiter", "comma", "--export", "text", "--export-encoding", "utf16", "-o",
        out.string(), input.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonField(run.out, "export_code"), "0") << run.out;
    std::string expected = "\xFF\xFE";
    for (const char16_t unit : std::u16string(u"a,Zo\u00EB\n\u65E5\u672C,\"x,y\"\n\U0001F600\n"))
        expected += {char(unit & 0xFF), char(unit >> 8)};
    EXPECT_EQ(ReadFile(out), expected);
    EXPECT_EQ(Dump(out, {"--delimiter", "comma"}),
        "# sheets: \n0\t1\t1\ts\ta\ta\n0\t1\t2\ts\tZo\u00EB\tZo\u00EB\n0\t2\t1\ts\t\u65E5\u672C\t\u65E5\u672C\n"
        "0\t2\t2\ts\tx,y\tx,y\n0\t3\t1\ts\t\U0001F600\t\U0001F600\n");

    for (const char* encoding : {"0x0C000100", "0x7777"}) { // UTF-32; no encoding at all
        SCOPED_TRACE(encoding);
        const fs::path failed = mScratch.Path() / (std::string(encoding) + ".txt");
        const auto refused = Convert({"--delimiter", "comma", "--export", "text", "--export-encoding", encoding, "-o",
            failed.string(), input.string()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(JsonField(refused.out, "export_code"), "-8738") << refused.out;
        EXPECT_NE(JsonField(refused.out, "export_message").find("text encoding"), std::string::npos) << refused.out;
        EXPECT_FALSE(fs::exists(failed));
    }
}

// A first cell that begins like a PDF document, a GIF picture or a JPEG one makes a file that is
// text throughout, and Grix reads it back.
TEST_F(ConvertDriver, ATextExportReadsBackWhateverItsFirstBytes)
{
    const struct {
        const char* what;
        std::string first;
        const char* encoding;
        std::string bytes;
    } cases[] = {
        {"a PDF signature", "%PDF-1.4", "utf8", "%PDF-1.4,x\n"},
        {"a GIF signature", "GIF89a", "utf8", "GIF89a,x\n"},
        {"a JPEG one in Windows Latin 1", "\u00FF\u00D8\u00FF", "windows-latin1", "\xFF\xD8\xFF,x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = Make("first.csv", c.first + ",x\n");
        const fs::path out = mScratch.Path() / "first.txt";
        const auto run = Convert({"--replace", "--delimiter", "comma", "--export", "text", "--export-encoding",
            c.encoding, "-o", out.string(), input.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(out), c.bytes);
        EXPECT_EQ(Dump(out, {"--delimiter", "comma", "--encoding", c.encoding}),
            "# sheets: \n0\t1\t1\ts\t" + c.first + "\t" + c.first + "\n0\t1\t2\ts\tx\tx\n");
    }
}

TEST_F(ConvertDriver, AnExportThatLeftSomethingOutKeepsItsFileAndSaysSo)
{
    // AppleWorks cells hold 255 bytes of text: the file is written and the loss reported.
    const fs::path csv = Make("long.csv", std::string(300, 'x') + "\r\n");
    const fs::path out = mScratch.Path() / "long.cwk";
    const auto run = Convert({"--export", "6", "-o", out.string(), csv.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonField(run.out, "export_code"), "32007");
    EXPECT_NE(JsonField(run.out, "export_message").find("does not fit"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::is_regular_file(out));
}

// Text and RTF leave out the cells of hidden rows and columns and write a date no calendar holds
// as the '#' that fills its cell, as the spreadsheet program's own text does: the export names the
// hidden rows and columns whose cells it left out, sheet by sheet, and the cells written as '#'.
// Grix reads the text as written. A Copy of the workbook leaves out and writes the same, as the
// window shows it, and names what it left out.
TEST_F(ConvertDriver, TextAndRTFNameTheHiddenCellsTheyLeaveOutAndTheDatesTheyWriteAsHashes)
{
    const fs::path book = Make("Hidden.xlsx", HiddenAndFilledWorkbook());
    std::string written;
    for (const std::string& row : kHiddenAndFilledRows)
        written += row + "\n";
    const std::string hidden = "8 cells were left out (Data: rows 3\u20135, column B; Other: row 3).";
    const std::string detail = "\"Hidden rows and columns are not written: " + hidden + " Dates and times before 1900 "
                               "or after the year 9999 show as \u201C#\u201D and were written so in 3 cells: Data!A6, "
                               "Data!C6, Other!A2.\"";
    for (const char* name : {"Hidden.txt", "Hidden.rtf"}) {
        SCOPED_TRACE(name);
        const fs::path out = mScratch.Path() / name;
        const auto run = Convert({"--export", out.extension() == ".txt" ? "Text" : "RTF", "-o", out.string(),
                                     book.string()}, GRIX_APP_DIR);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(JsonField(run.out, "export_code"), "32007") << run.out;
        EXPECT_EQ(JsonField(run.out, "export_detail"), detail);
    }
    EXPECT_EQ(ReadFile(mScratch.Path() / "Hidden.txt"), written);
    std::string dump = "# sheets: \n";
    for (size_t row = 0; row < std::size(kHiddenAndFilledRows); ++row) {
        std::istringstream cells(kHiddenAndFilledRows[row]);
        size_t column = 0;
        for (std::string cell; std::getline(cells, cell, '\t');)
            dump += "0\t" + std::to_string(row + 1) + "\t" + std::to_string(++column) + "\ts\t" + cell + "\t" + cell + "\n";
    }
    EXPECT_EQ(Dump(mScratch.Path() / "Hidden.txt", {"--delimiter", "tab"}), dump) << "as Grix reads it";

    const fs::path copy = mScratch.Path() / "copy.txt";
    const auto copied = Convert({"--copy", copy.string(), book.string()}, GRIX_APP_DIR);
    EXPECT_EQ(copied.status, 0) << copied.out << copied.err;
    EXPECT_EQ(ReadFile(copy), written);
    EXPECT_EQ(JsonField(copied.out, "copy_code"), "32007") << copied.out;
    EXPECT_EQ(JsonField(copied.out, "copy_detail"), "\"Hidden rows and columns are not copied: " + hidden + "\"");
    // A Copy whose file could not be written says what became of the file, not what its text lacks (the
    // report goes through a pipe, past the limit).
    const auto unwritten = RunProgram({"/bin/sh", "-c", "(ulimit -f 0 && exec \"$0\" \"$@\") | cat", GRIX_CONVERT, "--app",
                                          GRIX_APP_DIR, "--replace", "--copy", copy.string(), book.string()},
        mScratch.Path());
    EXPECT_EQ(JsonField(unwritten.out, "copy_code"), "-34") << unwritten.out << unwritten.err;
    EXPECT_EQ(JsonField(unwritten.out, "copy_detail"), "\"The file \u201Ccopy.txt\u201D was left as it was.\"");
    EXPECT_EQ(ReadFile(copy), written);
    // A Copy that left nothing out says nothing.
    const fs::path plain = Make("plain.csv", "a,b\r\n");
    const auto whole
        = Convert({"--delimiter", "comma", "--copy", copy.string(), "--replace", plain.string()}, GRIX_APP_DIR);
    EXPECT_EQ(JsonField(whole.out, "copy_code"), "0") << whole.out;
    EXPECT_EQ(JsonField(whole.out, "copy_detail"), "\"\"");
}

// LibreOffice reads the Text and RTF exports of hidden cells and dates no calendar holds as Grix
// wrote them: the rows shown, the '#' of the dates. Skipped without LibreOffice.
TEST_F(ConvertDriver, LibreOfficeReadsTheTextAndRTFOfHiddenCellsAndDatesWrittenAsHashes)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: no other program reads the files";
    const fs::path book = Make("Hidden.xlsx", HiddenAndFilledWorkbook());
    for (const char* name : {"Hidden.txt", "Hidden.rtf"}) {
        SCOPED_TRACE(name);
        const fs::path out = mScratch.Path() / name;
        const auto run = Convert({"--export", out.extension() == ".txt" ? "Text" : "RTF", "-o", out.string(),
                                     book.string()}, GRIX_APP_DIR);
        EXPECT_EQ(JsonField(run.out, "export_code"), "32007") << run.out << run.err;
        EXPECT_EQ(LibreOfficeLines(out, mScratch.Path()),
            std::vector<std::string>(std::begin(kHiddenAndFilledRows), std::end(kHiddenAndFilledRows)));
    }
}

// Text in symbol fonts goes out as its font's bytes under the font's name in every export that writes
// bytes (RTF, AppleWorks), and as the workbook's characters where the file holds characters (Text,
// Copy, XML Spreadsheet): Wingdings' check mark, ballot box with check, ballot X, box with X, empty
// box and Œ (its byte 0x8C in Windows Latin 1), Wingdings 2's check boxes P, R and £ and its Œ (a
// clock; a font of letters would write Mac Roman's 0xCE), Wingdings 3's triangles, Webdings' check
// mark, Symbol's Greek; Wingdings' curly quote, euro sign and curly double quote (bytes 0x92, 0x80,
// 0x93: in RTF bytes, never \rquote, which readers take for a quote), Zapf Dingbats' curly quote
// and flower. Every font of the one list of symbol fonts is marked \fcharset2 in RTF. Grix reads
// the AppleWorks file back as the workbook's characters (its bytes 0x80-0x9F as Windows Latin 1
// gives them, not as C1 controls). LibreOffice reads the RTF's bytes (as Unicode's symbol-font codes
// U+F0xx), unrtf its fonts' character set (it reads every symbol font's bytes as Symbol's letters),
// libmwaw the AppleWorks file's bytes as the symbols they stand for; each skipped with a word where
// it is missing.
TEST_F(ConvertDriver, SymbolFontTextGoesOutAsItsFontsBytesInEveryExport)
{
    const struct {
        const char* font;
        const char* text;    // UTF-8, as the workbook holds it
        const char* bytes;   // the font's bytes
        const char* libmwaw; // the symbols libmwaw reads them as, and the space it ends a cell with
    } cells[] = {
        {"Wingdings", "\u00FC\u00FE\u00FB\u00FD\u00A8\u0152", "\xFC\xFE\xFB\xFD\xA8\x8C",
            "\u2713\u2611\u2717\u2612\u25FB\u2776 "},
        {"Wingdings 2", "PR\u00A3\u0152", "PR\xA3\x8C", nullptr},
        {"Wingdings 3", "pu", "pu", nullptr},
        {"Webdings", "a", "a", nullptr},
        {"Symbol", "abg", "abg", "\u03B1\u03B2\u03B3 "},
        {"Wingdings", "\u2019\u20AC\u201CJ", "\x92\x80\x93J", "\u277C\u24EA\u277D\u263A "},
        {"Zapf Dingbats", "\u2019a", "\x92" "a", "\u0092\u2741 "},
    };
    std::vector<std::pair<std::string, std::string>> fontTexts;
    for (const auto& cell : cells)
        fontTexts.emplace_back(cell.font, cell.text);
    const fs::path book = Make("Marks.xlsx", SymbolFontWorkbook(fontTexts));
    const auto exported = [&](const char* format, const char* name) {
        const fs::path out = mScratch.Path() / name;
        const auto run = Convert({"--export", format, "-o", out.string(), book.string()}, GRIX_APP_DIR);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(JsonField(run.out, "export_code"), "0") << run.out;
        return out;
    };
    std::string characters;
    for (const auto& cell : cells)
        characters += std::string(cell.text) + "\n";
    EXPECT_EQ(ReadFile(exported("Text", "Marks.txt")), characters);
    const fs::path copy = mScratch.Path() / "copy.txt";
    const auto copied = Convert({"--copy", copy.string(), book.string()}, GRIX_APP_DIR);
    EXPECT_EQ(copied.status, 0) << copied.out << copied.err;
    EXPECT_EQ(ReadFile(copy), characters);

    const std::string xml = ReadFile(exported("XMLSpreadsheet", "Marks.xml"));
    const std::string rtfPath = exported("RTF", "Marks.rtf").string();
    const std::string rtf = ReadFile(rtfPath);
    const std::string appleWorks = ReadFile(exported("AppleWorks6", "Marks.cwk"));
    const std::map<grixtest::DumpPlace, std::string> readBack
        = grixtest::DumpedTexts({GRIX_CONVERT, "--app", GRIX_APP_DIR}, mScratch.Path() / "Marks.cwk", mScratch.Path());
    for (size_t i = 0; i < std::size(cells); ++i) {
        const auto& cell = cells[i];
        SCOPED_TRACE(cell.text);
        EXPECT_EQ(readBack.count({i + 1, 1}) ? readBack.at({i + 1, 1}) : "(none)", cell.text) << "Grix reads back";
        EXPECT_NE(xml.find(std::string("ss:FontName=\"") + cell.font + "\""), std::string::npos);
        EXPECT_NE(xml.find(std::string(">") + cell.text + "</Data>"), std::string::npos);
        EXPECT_NE(rtf.find(std::string("\\fcharset2 ") + cell.font + ";"), std::string::npos);
        std::string escaped;
        for (const char* b = cell.bytes; *b; ++b) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", unsigned(UInt8(*b)));
            escaped += UInt8(*b) >= 0x80 ? std::string(hex) : std::string(1, *b);
        }
        EXPECT_NE(rtf.find(escaped), std::string::npos) << escaped;
        const std::string name = std::string(1, char(std::strlen(cell.font))) + cell.font;
        EXPECT_NE(appleWorks.find(name), std::string::npos) << "the font's name";
        EXPECT_NE(appleWorks.find(cell.bytes), std::string::npos) << "the font's bytes";
    }

    for (const char* word : {"\\lquote", "\\rquote", "\\ldblquote", "\\rdblquote", "\\bullet", "\\endash"})
        EXPECT_EQ(rtf.find(word), std::string::npos) << word;

    if (grixtest::HasLibreOffice()) {
        std::vector<std::string> codes;
        for (const auto& cell : cells) {
            std::string line;
            for (const char* b = cell.bytes; *b; ++b) {
                const unsigned code = 0xF000 + UInt8(*b);
                line += {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
            }
            codes.push_back(line);
        }
        EXPECT_EQ(LibreOfficeLines(rtfPath, mScratch.Path()), codes);
    } else {
        std::printf("LibreOffice (soffice) is not installed: no other program reads the RTF's bytes\n");
    }
    if (const std::string unrtf = OnPath("unrtf"); !unrtf.empty()) {
        const auto read = RunProgram({unrtf, "--html", rtfPath}, mScratch.Path());
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_NE(read.out.find("<font face=\"Wingdings 2\"><span style=\"font-size:11pt\">&Pi;&Rho;"), std::string::npos)
            << read.out;
        EXPECT_NE(read.out.find("<font face=\"Wingdings 3\"><span style=\"font-size:11pt\">&pi;&upsilon;"),
            std::string::npos) << read.out;
    } else {
        std::printf("unrtf is not installed: the RTF's fonts are not read by another program\n");
    }
    if (fs::exists("/usr/bin/mwaw2text")) {
        const auto read = RunProgram({"/usr/bin/mwaw2text", (mScratch.Path() / "Marks.cwk").string()}, mScratch.Path());
        EXPECT_EQ(read.status, 0) << read.err;
        std::istringstream lines(read.out);
        for (const auto& cell : cells) {
            std::string line;
            std::getline(lines, line);
            if (cell.libmwaw)
                EXPECT_EQ(line, cell.libmwaw) << cell.text;
        }
    } else {
        std::printf("mwaw2text (libmwaw-tools) is not installed: the AppleWorks file is not read by libmwaw\n");
    }
}

// A character that stands for no byte of its symbol font (no byte in Windows Latin 1: an arrow, a
// not-equal sign in a Wingdings cell) is kept where the file can hold it: as itself in Text and XML
// Spreadsheet, in RTF in a group of the application font inside the symbol font's run (LibreOffice
// reads it as itself between the smileys' bytes), in AppleWorks, whose cell has one font, in the
// application font's script that holds it when no symbol shows beside it (libmwaw and Grix read it
// back). Beside symbols an AppleWorks cell cannot hold it: a space takes its place, not '?' (the
// font's writing hand), and the export's note names the cell.
TEST_F(ConvertDriver, ACharacterNoByteOfItsSymbolFontStandsForIsKeptOrNamedInEveryExport)
{
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"Wingdings", "\u2192"}, {"Wingdings", "J\u2192J"}, {"Wingdings", "\u2260"}};
    const fs::path book = Make("Arrows.xlsx", SymbolFontWorkbook(cells));
    const auto exported = [&](const char* format, const char* name) {
        const fs::path out = mScratch.Path() / name;
        const auto run = Convert({"--export", format, "-o", out.string(), book.string()}, GRIX_APP_DIR);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        return std::make_pair(out, run.out);
    };
    const auto texts = [&](const fs::path& inFile) {
        std::vector<std::string> read;
        for (const auto& [place, text] : grixtest::DumpedTexts({GRIX_CONVERT, "--app", GRIX_APP_DIR}, inFile, mScratch.Path()))
            read.push_back(text);
        return read;
    };
    const std::vector<std::string> workbook = {"\u2192", "J\u2192J", "\u2260"};

    EXPECT_EQ(ReadFile(exported("Text", "Arrows.txt").first), "\u2192\nJ\u2192J\n\u2260\n");
    const fs::path xml = exported("XMLSpreadsheet", "Arrows.xml").first;
    EXPECT_EQ(texts(xml), workbook);

    const fs::path rtf = exported("RTF", "Arrows.rtf").first;
    // The arrow's group names a font of a code page, not the symbol font.
    const std::string written = ReadFile(rtf);
    std::smatch group;
    ASSERT_TRUE(std::regex_search(written, group, std::regex(R"(\{\\f(\d+) \\u8594\?\})"))) << written;
    EXPECT_NE(written.find("{\\f" + group[1].str() + "\\fnil\\fcharset0 "), std::string::npos) << written;
    const std::string other = "{\\f" + group[1].str() + " ";
    for (const std::string& run : {"\\cchs2 " + other + "\\u8594?}", "J" + other + "\\u8594?}J", other + "\\u8800?}"})
        EXPECT_NE(written.find(run), std::string::npos) << run << "\n" << written;

    const auto [appleWorks, report] = exported("AppleWorks6", "Arrows.cwk");
    EXPECT_EQ(JsonField(report, "export_code"), "32007") << report;
    EXPECT_NE(JsonField(report, "export_detail").find("replaced in 1 cell: Marks!A2 (symbol font)"), std::string::npos)
        << report;
    EXPECT_EQ(texts(appleWorks), (std::vector<std::string> {"\u2192", "J J", "\u2260"}));

    if (grixtest::HasLibreOffice())
        EXPECT_EQ(LibreOfficeLines(rtf, mScratch.Path()),
            (std::vector<std::string> {"\u2192", "\uF04A\u2192\uF04A", "\u2260"}));
    else
        std::printf("LibreOffice (soffice) is not installed: no other program reads the RTF\n");
    if (fs::exists("/usr/bin/mwaw2text")) {
        const auto read = RunProgram({"/usr/bin/mwaw2text", appleWorks.string()}, mScratch.Path());
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.out, "\u2192 \n\u263A \u263A \n\u2260 \n\n") << read.out;
    } else {
        std::printf("mwaw2text (libmwaw-tools) is not installed: the AppleWorks file is not read by libmwaw\n");
    }
}

// A symbol font named in other capitals (SYMBOL, wingdings, WINGDINGS 3: font names are case-blind
// to Excel and LibreOffice) is that symbol font in every export, under the workbook's spelling:
// its text goes out as the same font's under its own name does. RTF marks it \fcharset2 and writes
// its bytes (a curly quote as \'92, never \rquote), which LibreOffice reads as Unicode's symbol-font
// codes; XML Spreadsheet gives it the same Font (x:CharSet 2 for Symbol) and Text its characters,
// which Grix and LibreOffice read back as they were. AppleWorks writes its bytes under the font's own
// spelling, as libmwaw (LibreOffice's reader of it) knows symbol fonts, without a note: Grix reads
// them back as the workbook's characters (Œ, byte 0x8C, and not Mac Roman's å) and libmwaw as it
// reads the same font's.
TEST_F(ConvertDriver, ASymbolFontNamedInOtherCapitalsGoesOutAsThatSymbolFont)
{
    const std::string text = "abgdp\u0152\u2019\u20AC", bytes = "abgdp\x8C\x92\x80";
    // Each font as its own name spells it, then in other capitals.
    const char* const fonts[] = {"Symbol", "SYMBOL", "Wingdings", "wingdings", "Wingdings 3", "WINGDINGS 3"};
    std::vector<std::pair<std::string, std::string>> cells;
    for (const char* font : fonts)
        cells.emplace_back(font, text);
    const fs::path book = Make("Capitals.xlsx", SymbolFontWorkbook(cells));
    const auto exported = [&](const char* format, const char* name) {
        const fs::path out = mScratch.Path() / name;
        const auto run = Convert({"--export", format, "-o", out.string(), book.string()}, GRIX_APP_DIR);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(JsonField(run.out, "export_code"), "0") << run.out;
        return out;
    };
    const auto readBack = [&](const fs::path& inFile, std::vector<std::string> inOptions = {}) {
        inOptions.insert(inOptions.begin(), {GRIX_CONVERT, "--app", GRIX_APP_DIR});
        std::vector<std::string> read;
        for (const auto& [place, shown] : grixtest::DumpedTexts(inOptions, inFile, mScratch.Path()))
            read.push_back(shown);
        return read;
    };
    const std::vector<std::string> workbook(std::size(fonts), text);

    const fs::path txt = exported("Text", "Capitals.txt");
    std::string lines;
    for (const std::string& line : workbook)
        lines += line + "\n";
    EXPECT_EQ(ReadFile(txt), lines);
    EXPECT_EQ(readBack(txt, {"--delimiter", "tab"}), workbook);

    const fs::path xml = exported("XMLSpreadsheet", "Capitals.xml");
    const std::string xmlText = ReadFile(xml);
    const auto fontElement = [&](const std::string& inFont) {
        const size_t name = xmlText.find("ss:FontName=\"" + inFont + "\"");
        if (name == std::string::npos)
            return std::string("(none)");
        const size_t start = xmlText.rfind("<Font ", name), end = xmlText.find("/>", name);
        std::string element = xmlText.substr(start, end - start);
        element.replace(element.find(inFont), inFont.size(), "NAME");
        return element;
    };
    for (size_t i = 0; i < std::size(fonts); i += 2)
        EXPECT_EQ(fontElement(fonts[i + 1]), fontElement(fonts[i])) << fonts[i + 1];
    EXPECT_NE(fontElement("SYMBOL").find("x:CharSet=\"2\""), std::string::npos) << fontElement("SYMBOL");
    EXPECT_EQ(readBack(xml), workbook);

    const fs::path rtf = exported("RTF", "Capitals.rtf");
    const std::string rtfText = ReadFile(rtf);
    for (const char* font : fonts)
        EXPECT_NE(rtfText.find(std::string("\\fcharset2 ") + font + ";"), std::string::npos) << font << "\n" << rtfText;
    size_t runs = 0;
    for (size_t at = 0; (at = rtfText.find("abgdp\\'8c\\'92\\'80", at)) != std::string::npos; ++at)
        ++runs;
    EXPECT_EQ(runs, std::size(fonts)) << rtfText;
    EXPECT_EQ(rtfText.find("\\rquote"), std::string::npos) << rtfText;

    const fs::path cwk = exported("AppleWorks6", "Capitals.cwk");
    const std::string appleWorks = ReadFile(cwk);
    for (size_t i = 0; i < std::size(fonts); ++i) {
        const std::string name = std::string(1, char(std::strlen(fonts[i]))) + fonts[i];
        EXPECT_EQ(appleWorks.find(name) != std::string::npos, i % 2 == 0) << fonts[i];
    }
    EXPECT_NE(appleWorks.find(bytes), std::string::npos);
    EXPECT_EQ(readBack(cwk), workbook);

    if (grixtest::HasLibreOffice()) {
        std::string codes;
        for (const char b : bytes) {
            const unsigned code = 0xF000 + UInt8(b);
            codes += {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
        }
        EXPECT_EQ(LibreOfficeLines(rtf, mScratch.Path()), std::vector<std::string>(std::size(fonts), codes));
        EXPECT_EQ(LibreOfficeLines(txt, mScratch.Path()), workbook);
        const auto books = grixtest::LibreOfficeRowsOfEach({xml}, mScratch.Path());
        ASSERT_EQ(books.size(), 1u);
        std::vector<std::string> shown;
        for (const std::vector<std::string>& row : books[0])
            shown.push_back(row.empty() ? std::string() : row[0]);
        EXPECT_EQ(shown, workbook);
    } else {
        std::printf("LibreOffice (soffice) is not installed: no other program reads the exports\n");
    }
    if (fs::exists("/usr/bin/mwaw2text")) {
        const auto read = RunProgram({"/usr/bin/mwaw2text", cwk.string()}, mScratch.Path());
        EXPECT_EQ(read.status, 0) << read.err;
        std::vector<std::string> rows;
        std::istringstream stream(read.out);
        for (std::string line; std::getline(stream, line) && rows.size() < std::size(fonts);)
            rows.push_back(line);
        ASSERT_EQ(rows.size(), std::size(fonts)) << read.out;
        EXPECT_TRUE(rows[0].starts_with("\u03B1\u03B2\u03B3\u03B4\u03C0")) << "Symbol's Greek: " << rows[0];
        for (size_t i = 0; i < std::size(fonts); i += 2)
            EXPECT_EQ(rows[i + 1], rows[i]) << fonts[i + 1];
    } else {
        std::printf("mwaw2text (libmwaw-tools) is not installed: the AppleWorks file is not read by libmwaw\n");
    }
}

TEST_F(ConvertDriver, AnExportOfSeveralDocumentsGoesIntoAFolderNamedAfterTheOutput)
{
    // Two sheets with cells: the AppleWorks exporter writes one document per sheet into a folder
    // named after the chosen file, beside it.
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    const fs::path out = mScratch.Path() / "out" / "Book.cwk";
    fs::create_directories(out.parent_path());
    auto names = [](const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto run = Convert({"--export", "AppleWorks6", "-o", out.string(), marked.string()});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(JsonField(run.out, "export_code"), "0");
    const fs::path folder = out.parent_path() / "Book.cwk[from Excel]";
    EXPECT_EQ(names(out.parent_path()), (std::vector<std::string> {"Book.cwk[from Excel]"})) << "nothing else left";
    EXPECT_EQ(names(folder),
              (std::vector<std::string> {"Caf\u00E9 \u65E5", "Caf\u00E9 \u65E51"}));

    // Again: the folder exists, and is kept unless replacing is allowed; then it is replaced whole,
    // a document of the last save that this one has not included.
    WriteFile(folder / "Old sheet", "saved before");
    const auto kept = Convert({"--export", "AppleWorks6", "-o", out.string(), marked.string()});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(JsonField(kept.out, "export_code"), "32012");
    EXPECT_EQ(JsonField(kept.out, "export_message"), "\"A folder with this name already exists.\"");
    EXPECT_EQ(JsonField(kept.out, "export_detail"),
        "\"The folder \u201CBook.cwk[from Excel]\u201D was left as it was; --replace replaces it.\"");
    EXPECT_EQ(names(folder).size(), 3u);
    const auto replaced = Convert({"--export", "AppleWorks6", "-o", out.string(), "--replace", marked.string()});
    EXPECT_EQ(replaced.status, 0) << replaced.out;
    EXPECT_EQ(names(out.parent_path()), (std::vector<std::string> {"Book.cwk[from Excel]"}));
    EXPECT_EQ(names(folder), (std::vector<std::string> {"Caf\u00E9 \u65E5", "Caf\u00E9 \u65E51"}));
}

// A disk that fills while the documents are written: the report says what stayed of the user's
// folder of documents beside the output, not of the exporter's own in the work folder, under the
// name the user's has (the exporter's is the Mac form of a name Mac Roman lacks).
TEST_F(ConvertDriver, AFailedExportSaysWhatStayedOfTheUsersFolderOfDocuments)
{
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    struct Case {
        const char* what;
        std::string target;
        bool existing; // a folder of documents is there
        std::string detail;
    };
    const Case cases[] = {
        {"a new folder", "Book.cwk", false,
            "No folder \u201CBook.cwk[from Excel]\u201D was made; nothing of it is left."},
        {"replacing a folder", "Book.cwk", true,
            "The folder \u201CBook.cwk[from Excel]\u201D was left as it was; nothing of the new one is left."},
        {"replacing a folder of a name Mac Roman lacks", "\u65E5\u672C.cwk", true,
            "The folder \u201C\u65E5\u672C.cwk[from Excel]\u201D was left as it was; nothing of the new one is left."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = mScratch.Path() / c.what;
        fs::create_directories(folder);
        if (c.existing)
            WriteFile(folder / (c.target + "[from Excel]") / "Old sheet", "saved before");
        const grixtest::Listing before = grixtest::List(folder);
        const auto run = RunProgram({"/bin/sh", "-c", "ulimit -f 2 && exec \"$0\" \"$@\"", GRIX_CONVERT, "--app",
                                        GRIX_TEST_APP, "--export", "AppleWorks6", "-o", (folder / c.target).string(),
                                        "--replace", marked.string()},
            mScratch.Path());
        EXPECT_EQ(JsonField(run.out, "export_code"), "-34") << run.out << run.err;
        EXPECT_EQ(JsonField(run.out, "export_detail"), "\"" + c.detail + "\"");
        EXPECT_EQ(grixtest::List(folder), before);
    }
}

// A folder of documents that a run killed as it replaced it had set aside comes back under its name
// with the next run in the folder; where that name holds something else now, both stay and the
// report says where the set-aside one is.
TEST_F(ConvertDriver, ARunGivesBackAFolderAKilledRunSetAside)
{
    const fs::path csv = Make("good.csv", "a,b\r\n");
    const std::string aside = "Book.cwk[from Excel].grix-aside-7";
    struct Case {
        const char* what;
        grixtest::Listing before;
        grixtest::Listing after; // besides the run's own file
        std::string detail;
    };
    const Case cases[] = {
        {"nothing at its name", {{aside + "/One", "1"}},
            {{"Book.cwk[from Excel]", "/"}, {"Book.cwk[from Excel]/One", "1"}}, ""},
        {"a file of the user's at its name", {{aside + "/One", "1"}, {"Book.cwk[from Excel]", "user's"}},
            {{aside, "/"}, {aside + "/One", "1"}, {"Book.cwk[from Excel]", "user's"}},
            "The folder \u201C" + aside + "\u201D, which a run that did not finish set aside, stays as it is: "
                "\u201CBook.cwk[from Excel]\u201D holds something else now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = mScratch.Path() / c.what;
        grixtest::Lay(folder, c.before);
        const auto run = Convert({"--delimiter", "comma", "--export", "Text", "-o", (folder / "good.txt").string(),
            csv.string()});
        EXPECT_EQ(JsonField(run.out, "export_code"), "0") << run.out << run.err;
        EXPECT_EQ(JsonField(run.out, "export_detail"), "\"" + c.detail + "\"");
        grixtest::Listing after = c.after;
        after["good.txt"] = "a,b\n";
        EXPECT_EQ(grixtest::List(folder), after);
    }
}

// A replace of a folder of documents, killed at each rename of its run where the file system cannot
// exchange two names: whether the name leaves room for the mark of a folder set aside or not (75
// CJK characters), with locks and without (no lock manager), the next run in the folder gives the
// user's documents back under their name, or, once the new folder has that name, keeps them beside
// it and says so. Without locks the killed run's work folder (the whole new export) goes too, as its
// process is known to be gone. The folder's every file is compared after.
TEST_F(ConvertDriver, ARunKilledAtAnyRenameHidesNothingWhateverTheNameOrTheLocks)
{
    const std::string strace = UsableStrace(mScratch.Path());
    if (strace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: the runs cannot be killed at their renames";
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    const fs::path csv = Make("next.csv", "a,b\r\n");
    const std::string longName = fs::path(std::u16string(75, u'\u65E5') + u".cwk").string();
    const std::vector<std::string> noLockManager = {"-e", "inject=flock:error=ENOLCK"};
    struct Case {
        const char* what;
        std::string target;
        std::vector<std::string> faults; // on every run, besides renameat2's lack of flags
    };
    const Case cases[] = {
        {"a long name", longName, {}},
        {"no lock manager", "Book.cwk", noLockManager},
        {"a long name, no lock manager", longName, noLockManager},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string book = c.target + "[from Excel]";
        const grixtest::Listing old = {{"notes", "the user's"}, {book, "/"}, {book + "/North", "old north"},
            {book + "/West", "old west"}};
        const grixtest::Listing replaced = {{"notes", "the user's"}, {book, "/"},
            {book + "/Caf\u00E9 \u65E5", "(document)"}, {book + "/Caf\u00E9 \u65E51", "(document)"}};
        const bool cut = c.target == longName;
        const fs::path folder = mScratch.Path() / c.what;
        const auto run = [&](const std::vector<std::string>& inStrace, const std::vector<std::string>& inArgs) {
            std::vector<std::string> args = {strace, "-f", "-qq", "-xx", "-s", "4096", "-e",
                "inject=renameat2:error=EINVAL"};
            args.insert(args.end(), kUntracedLeaks.begin(), kUntracedLeaks.end());
            args.insert(args.end(), c.faults.begin(), c.faults.end());
            args.insert(args.end(), inStrace.begin(), inStrace.end());
            args.insert(args.end(), {GRIX_CONVERT, "--app", GRIX_TEST_APP});
            args.insert(args.end(), inArgs.begin(), inArgs.end());
            return RunProgram(args, mScratch.Path());
        };
        const std::vector<std::string> save = {"--export", "AppleWorks6", "-o", (folder / c.target).string(),
            "--replace", marked.string()};
        const std::vector<std::string> next = {"--delimiter", "comma", "--export", "Text", "-o",
            (folder / "next.txt").string(), csv.string()};

        // The whole run, its renames traced (and what is failed: strace fails only what it traces).
        fs::remove_all(folder);
        grixtest::Lay(folder, old);
        const fs::path trace = mScratch.Path() / "renames.trace";
        const auto whole = run({"-e", "trace=rename,renameat2,flock", "-o", trace.string()}, save);
        ASSERT_EQ(JsonField(whole.out, "export_code"), "0") << whole.out << whole.err;
        EXPECT_EQ(ListSaved(folder), replaced);
        const auto renames = Renames(ReadFile(trace));
        const auto inPlace = std::find_if(renames.begin(), renames.end(),
            [&](const auto& inRename) { return inRename.second == (folder / book).string(); });
        ASSERT_NE(inPlace, renames.end()) << "no rename put the new folder in place";
        ASSERT_NE(inPlace, renames.begin());
        const std::string setAside = fs::path(inPlace[-1].second).filename().string();
        ASSERT_EQ(inPlace[-1].first, (folder / book).string()) << "the old folder set aside just before";
        const size_t mark = setAside.rfind(cut ? ".grix-aside-cut-" : ".grix-aside-");
        ASSERT_NE(mark, std::string::npos) << setAside;
        ASSERT_EQ(setAside.substr(0, mark), book.substr(0, cut ? mark : book.size())) << "the name, or its start";
        const size_t placed = size_t(inPlace - renames.begin()) + 1;

        for (size_t at = 1; at <= renames.size(); ++at) {
            SCOPED_TRACE("killed at rename " + std::to_string(at) + " of " + std::to_string(renames.size()));
            fs::remove_all(folder);
            grixtest::Lay(folder, old);
            const auto killed = run({"-o", "/dev/null", "-e", "inject=rename:signal=KILL:when=" + std::to_string(at)}, save);
            EXPECT_EQ(killed.status, -1) << killed.out;
            const auto after = run({"-o", "/dev/null"}, next);
            EXPECT_EQ(JsonField(after.out, "export_code"), "0") << after.out << after.err;
            grixtest::Listing seen = ListSaved(folder);
            EXPECT_EQ(seen.erase("next.txt"), 1u);
            if (at <= placed) {
                // Before the new folder took the place: the old one is back, nothing else is there.
                EXPECT_EQ(seen, old);
                EXPECT_EQ(JsonField(after.out, "export_detail"), "\"\"");
            } else {
                // After: the old one stays beside it under the name it was set aside with (a cut one
                // recorded whole beside it).
                const std::string kept = std::regex_replace(setAside, std::regex("[0-9]+$"), "N");
                grixtest::Listing both = With(replaced, {{kept, "/"}, {kept + "/North", "old north"}, {kept + "/West", "old west"}});
                if (cut)
                    both[".grix-aside-name-N"] = book;
                EXPECT_EQ(seen, both);
                EXPECT_NE(JsonField(after.out, "export_detail")
                              .find(", which a run that did not finish set aside, stays as it is: \u201C" + book
                                  + "\u201D holds something else now."),
                    std::string::npos)
                    << after.out;
            }
        }
    }
}

// Where the file system refuses a lock on a folder (NFSv4 answers EBADF to an exclusive lock on a
// descriptor not open for writing, as a folder's is), it keeps no locks; a folder of documents is
// replaced all the same, in one exchange or in steps.
TEST_F(ConvertDriver, AFolderIsReplacedWhereLocksOnFoldersAreRefused)
{
    const std::string strace = UsableStrace(mScratch.Path());
    if (strace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: the locks cannot be refused";
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    const std::string book = "Book.cwk[from Excel]";
    struct Case {
        const char* what;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"exchanged", {}},
        {"replaced in steps", {"-e", "inject=renameat2:error=EINVAL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = mScratch.Path() / c.what;
        grixtest::Lay(folder, {{"notes", "the user's"}, {book + "/Old sheet", "saved before"}});
        std::vector<std::string> args = {strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=flock:error=EBADF"};
        args.insert(args.end(), kUntracedLeaks.begin(), kUntracedLeaks.end());
        args.insert(args.end(), c.faults.begin(), c.faults.end());
        args.insert(args.end(), {GRIX_CONVERT, "--app", GRIX_TEST_APP, "--export", "AppleWorks6", "-o",
                                    (folder / "Book.cwk").string(), "--replace", marked.string()});
        const auto run = RunProgram(args, mScratch.Path());
        EXPECT_EQ(JsonField(run.out, "export_code"), "0") << run.out << run.err;
        EXPECT_EQ(ListSaved(folder), (grixtest::Listing {{"notes", "the user's"}, {book, "/"},
                                           {book + "/Caf\u00E9 \u65E5", "(document)"},
                                           {book + "/Caf\u00E9 \u65E51", "(document)"}}));
    }
}

// A folder of documents the user may not change (read-only) is not replaced, since its documents
// could not go; the report names the folder as the cause, and the folder is as it was.
TEST_F(ConvertDriver, AFolderOfDocumentsTheUserMayNotChangeIsNamedAndKept)
{
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    const fs::path folder = mScratch.Path() / "out", book = folder / "Book.cwk[from Excel]";
    grixtest::Lay(folder, {{"notes", "the user's"}, {"Book.cwk[from Excel]/Old sheet", "saved before"}});
    ASSERT_EQ(::chmod(book.c_str(), 0555), 0);
    const grixtest::Listing before = grixtest::List(folder);
    std::vector<std::string> args = {GRIX_CONVERT, "--app", GRIX_TEST_APP, "--export", "AppleWorks6", "-o",
        (folder / "Book.cwk").string(), "--replace", marked.string()};
    if (!WithoutRootsPermissions(args)) {
        ::chmod(book.c_str(), 0755);
        GTEST_SKIP() << "root's permissions cannot be lowered here (no setpriv)";
    }
    const auto run = RunProgram(args, mScratch.Path());
    const grixtest::Listing after = grixtest::List(folder);
    ::chmod(book.c_str(), 0755);
    EXPECT_EQ(JsonField(run.out, "export_code"), "-54") << run.out << run.err;
    EXPECT_EQ(JsonField(run.out, "export_detail"),
        "\"You do not have permission to change the folder \u201CBook.cwk[from Excel]\u201D, so it was left as it was; "
        "nothing of the new one is left.\"");
    EXPECT_EQ(after, before);
}

TEST_F(ConvertDriver, ExportsUnderNamesMacNamesCannotHoldAndNeverOverAUsersFile)
{
    // A colon is a folder separator in Mac names, but any character in a disk name: "a:b" is one
    // name; and what Mac Roman lacks stays in the name of the folder of documents. A user's file
    // where the folder of documents goes stops the export, which leaves that file as it was and
    // nothing of its own behind.
    struct Case {
        const char* what;
        const char* input;
        const char* format;
        const char* target;
        const char* usersFile; // an existing file of this name, or null
        const char* code;
        std::vector<std::string> left; // the output folder afterwards
    };
    const Case cases[] = {
        {"text file", "good.csv", "Text", "a:b.txt", nullptr, "0", {"a:b.txt"}},
        {"one AppleWorks document", "good.csv", "AppleWorks6", "a:b.cwk", nullptr, "0", {"a:b.cwk"}},
        {"a folder of AppleWorks documents", "two.grx", "AppleWorks6", "a:b.cwk", nullptr, "0",
            {"a:b.cwk[from Excel]"}},
        {"a name Mac Roman lacks", "two.grx", "AppleWorks6", "\u65E5\u672C.cwk", nullptr, "0",
            {"\u65E5\u672C.cwk[from Excel]"}},
        {"the folder's name is the user's file", "two.grx", "AppleWorks6", "Book.cwk", "Book.cwk[from Excel]",
            "-48", {"Book.cwk[from Excel]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = std::string(c.input) == "two.grx" ? Make(c.input, "GRIX-TEST sheets\n")
                                                                 : Make(c.input, "a,b\r\n");
        const fs::path folder = mScratch.Path() / c.what;
        fs::create_directories(folder);
        if (c.usersFile)
            WriteFile(folder / c.usersFile, "precious");
        const auto run = Convert({"--export", c.format, "-o", (folder / c.target).string(), input.string()});
        EXPECT_EQ(JsonField(run.out, "export_code"), c.code) << run.out << run.err;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        if (c.usersFile) {
            EXPECT_EQ(ReadFile(folder / c.usersFile), "precious");
        }
    }
}

TEST_F(ConvertDriver, KeepsAnExistingOutputUnlessToldToReplaceIt)
{
    const fs::path csv = Make("good.csv", "x,y\r\n");
    const fs::path out = mScratch.Path() / "kept file.txt";
    WriteFile(out, "precious");

    const auto refused = Convert({"--delimiter", "comma", "--export", "4", "-o", out.string(), csv.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("exists"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "") << "refused before importing";
    EXPECT_EQ(ReadFile(out), "precious");

    const auto replaced =
        Convert({"--delimiter", "comma", "--export", "4", "-o", out.string(), "--replace", csv.string()});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(ReadFile(out), "x,y\n"); // --delimiter serves the export too
}

// Under a file-size limit (ulimit -f) a write past it fails as on a full disk: an export and a Copy's
// file say so in the same words and keep the file they were to replace, where the signal of the
// limit would have ended the program.
TEST_F(ConvertDriver, AFileSizeLimitFailsAnExportOrACopyAsAFullDiskDoes)
{
    std::string rows;
    for (int row = 1; row <= 400; ++row)
        rows += "row " + std::to_string(row) + " of the figures," + std::to_string(row * 7) + "\r\n";
    const fs::path csv = Make("big.csv", rows);
    const fs::path out = mScratch.Path() / "out" / "big.txt";
    const struct {
        std::vector<std::string> args;
        const char* field; // of the report: FIELD_code, FIELD_message
    } cases[] = {
        {{"--export", "Text", "-o", out.string()}, "export"},
        {{"--delimiter", "comma", "--copy", out.string()}, "copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        WriteFile(out, "precious");
        std::vector<std::string> args = {"/bin/sh", "-c", "ulimit -f 8 && exec \"$0\" \"$@\"", GRIX_CONVERT, "--app",
            GRIX_TEST_APP, "--replace"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(csv.string());
        const auto run = RunProgram(args, mScratch.Path());
        EXPECT_EQ(run.status, 1) << "ended by a signal: " << run.err;
        EXPECT_EQ(JsonField(run.out, std::string(c.field) + "_code"), "-34") << run.out;
        EXPECT_EQ(JsonField(run.out, std::string(c.field) + "_message"), "\"The disk is full.\"") << run.out;
        EXPECT_EQ(ReadFile(out), "precious");
        EXPECT_EQ(grixtest::NamesIn(out.parent_path()), std::vector<std::string> {"big.txt"});
    }
}

TEST_F(ConvertDriver, AFailedImportWritesNoExportAndKeepsTheOutput)
{
    const fs::path out = mScratch.Path() / "kept.txt";
    WriteFile(out, "precious");
    const fs::path damaged = Make("damaged.grx", "GRIX-TEST refuse\n");
    const auto run = Convert({"--export", "4", "-o", out.string(), "--replace", damaged.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(JsonField(run.out, "code"), "32002");
    EXPECT_EQ(JsonField(run.out, "export_code"), "") << "no export after a failed import";
    EXPECT_EQ(ReadFile(out), "precious");
    for (const auto& entry : fs::directory_iterator(mScratch.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".grix-convert", 0), std::string::npos) << entry.path();
}

TEST_F(ConvertDriver, ListsTheImportersInTheOrderTheyAreTried)
{
    const auto run = Convert({"--formats"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t marker = run.out.find("10-TestMarker");
    const size_t text = run.out.find("90-Text");
    ASSERT_NE(marker, std::string::npos) << run.out;
    ASSERT_NE(text, std::string::npos) << run.out;
    EXPECT_LT(marker, text);
    EXPECT_NE(run.out.find("4  Text"), std::string::npos) << run.out;
}

TEST_F(ConvertDriver, RefusesWhatItCannotRun)
{
    const fs::path csv = Make("good.csv", "x\r\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* app;
        const char* says;
    } cases[] = {
        {"bad option", {"--fast", csv.string()}, GRIX_TEST_APP, "unknown option"},
        {"no exporter of the format", {"--export", "77", "-o", (mScratch.Path() / "o").string(), csv.string()},
            GRIX_TEST_APP, "no exporter"},
        {"output folder missing", {"--export", "4", "-o", (mScratch.Path() / "no/such/o.txt").string(), csv.string()},
            GRIX_TEST_APP, "cannot write"},
        {"no application folder", {csv.string()}, "/nonexistent", "no application resources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = Convert(c.args, c.app);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// A name too long for the folder of documents it would give (its own and "[from Excel]" past the
// disk's limit) is refused with the limit and how many characters to take away, replacing allowed
// or not: nothing is written, and the user's folders under the names it was once cut to (its first
// 63 characters, or what left room for the addition) stay as they were. The counts are worked out
// apart: 245 + 4 + 12 = 261 bytes, 8 over 253; 80 * 3 + 4 + 12 = 256, 3 over, one CJK character.
TEST_F(ConvertDriver, ANameTooLongForItsFolderOfDocumentsIsRefusedAndNothingIsTouched)
{
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    const std::string kanji = fs::path(std::u16string(80, u'\u65E5')).string();
    struct Case {
        const char* what;
        std::string target;
        std::vector<std::string> usersFolders;
        const char* bytes;
        const char* characters;
    };
    const Case cases[] = {
        {"ASCII", std::string(245, 'x') + ".cwk",
            {std::string(63, 'x') + "[from Excel]", std::string(241, 'x') + "[from Excel]"}, "261", "8 characters"},
        {"three bytes a letter", kanji + ".cwk", {kanji + ".[from Excel]"}, "256", "1 character"},
    };
    for (const Case& c : cases) {
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (replace ? ", --replace" : ""));
            const fs::path folder = mScratch.Path() / (std::string(c.what) + (replace ? " replacing" : ""));
            grixtest::Listing users = {{"notes", "the user's"}};
            for (const std::string& name : c.usersFolders)
                users[name + "/North"] = "the user's north";
            grixtest::Lay(folder, users);
            const grixtest::Listing before = grixtest::List(folder);
            std::vector<std::string> args = {"--export", "AppleWorks6", "-o", (folder / c.target).string(), marked.string()};
            if (replace)
                args.insert(args.begin(), "--replace");
            const auto run = Convert(args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(JsonField(run.out, "export_code"), "-1490") << run.out << run.err;
            EXPECT_EQ(JsonField(run.out, "export_detail"),
                std::string("\"The folder of its documents takes the file's name with \u201C[from Excel]\u201D added, ")
                    + c.bytes + " bytes in all, and a name on this disk holds at most 253: take away " + c.characters
                    + " from the name. Nothing was written.\"");
            EXPECT_EQ(grixtest::List(folder), before);
        }
    }
}

// A folder the run may not write in (read-only) is named as the cause, and a file there that was to
// be replaced is said to be as it was; every file is as it was.
TEST_F(ConvertDriver, AFolderTheRunMayNotWriteInIsNamed)
{
    const fs::path csv = Make("good.csv", "a,b\r\n");
    const fs::path folder = mScratch.Path() / "out";
    struct Case {
        const char* what;
        grixtest::Listing before;
        std::string detail;
    };
    const Case cases[] = {
        {"a new file", {{"notes", "the user's"}},
            "You do not have permission to write in the folder \u201Cout\u201D, so nothing was written."},
        {"over a file", {{"notes", "the user's"}, {"Book.txt", "precious"}},
            "You do not have permission to write in the folder \u201Cout\u201D, so nothing was written. The file "
            "\u201CBook.txt\u201D there was left as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        grixtest::Lay(folder, c.before);
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        std::vector<std::string> args = {GRIX_CONVERT, "--app", GRIX_TEST_APP, "--delimiter", "comma", "--export",
            "Text", "-o", (folder / "Book.txt").string(), "--replace", csv.string()};
        if (!WithoutRootsPermissions(args)) {
            ::chmod(folder.c_str(), 0755);
            GTEST_SKIP() << "root's permissions cannot be lowered here (no setpriv)";
        }
        const auto run = RunProgram(args, mScratch.Path());
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(JsonField(run.out, "export_code"), "-54") << run.out << run.err;
        EXPECT_EQ(JsonField(run.out, "export_detail"), "\"" + c.detail + "\"");
        EXPECT_EQ(grixtest::List(folder), c.before);
    }
}

// A replace of a folder of documents where the file system cannot exchange two names, failing at
// each step after the first (the old folder's claim of its name aside, its move aside, the new
// folder's claim of the place, its move into place) with an input/output error, a move across
// disks or a full disk: the report names the folder and says it was left as it was, and it is,
// every file. Where the move back fails too, the report says where the old folder is, and the next
// run gives it back.
TEST_F(ConvertDriver, EveryFailedStepOfAReplaceNamesTheFolderAndWhatWasKept)
{
    const std::string strace = UsableStrace(mScratch.Path());
    if (strace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no step of the replace can be failed";
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    const fs::path csv = Make("next.csv", "a,b\r\n");
    const std::string book = "Book.cwk[from Excel]";
    const fs::path folder = mScratch.Path() / "out";
    const grixtest::Listing old = {{"notes", "the user's"}, {book, "/"}, {book + "/North", "old north"},
        {book + "/West", "old west"}};
    const auto run = [&](const std::vector<std::string>& inStrace, const std::vector<std::string>& inArgs) {
        std::vector<std::string> args = {strace, "-f", "-qq", "-xx", "-s", "4096", "-e", "inject=renameat2:error=EINVAL"};
        args.insert(args.end(), kUntracedLeaks.begin(), kUntracedLeaks.end());
        args.insert(args.end(), inStrace.begin(), inStrace.end());
        args.insert(args.end(), {GRIX_CONVERT, "--app", GRIX_TEST_APP});
        args.insert(args.end(), inArgs.begin(), inArgs.end());
        return RunProgram(args, mScratch.Path());
    };
    const std::vector<std::string> save = {"--export", "AppleWorks6", "-o", (folder / "Book.cwk").string(),
        "--replace", marked.string()};

    // Where each step is among the run's renames and mkdirs.
    fs::remove_all(folder);
    grixtest::Lay(folder, old);
    const fs::path trace = mScratch.Path() / "steps.trace";
    const auto whole = run({"-e", "trace=rename,renameat2,mkdir", "-o", trace.string()}, save);
    ASSERT_EQ(JsonField(whole.out, "export_code"), "0") << whole.out << whole.err;
    const auto renames = Renames(ReadFile(trace));
    const auto mkdirs = Mkdirs(ReadFile(trace));
    const auto renameTo = [&](const std::function<bool(const std::string&)>& inWhere) {
        const auto found = std::find_if(renames.begin(), renames.end(), [&](const auto& inRename) { return inWhere(inRename.second); });
        return found == renames.end() ? 0 : size_t(found - renames.begin()) + 1;
    };
    const auto mkdirOf = [&](const std::string& inPath) {
        const auto found = std::find(mkdirs.begin(), mkdirs.end(), inPath);
        return found == mkdirs.end() ? 0 : size_t(found - mkdirs.begin()) + 1;
    };
    const size_t aside = renameTo([&](const std::string& inTo) { return inTo.starts_with((folder / book).string() + ".grix-aside-"); });
    const size_t place = renameTo([&](const std::string& inTo) { return inTo == (folder / book).string(); });
    ASSERT_GT(aside, 0u);
    ASSERT_GT(place, aside);
    const size_t asideClaim = mkdirOf(renames[aside - 1].second), placeClaim = mkdirOf((folder / book).string());
    ASSERT_GT(asideClaim, 0u);
    ASSERT_GT(placeClaim, asideClaim);

    const std::string kept = "\"The folder \u201C" + book + "\u201D was left as it was; nothing of the new one is left.\"";
    struct Step {
        const char* what;
        const char* call;
        size_t at;
    };
    const Step steps[] = {{"the claim of the name aside", "mkdir", asideClaim}, {"the move aside", "rename", aside},
        {"the claim of the place", "mkdir", placeClaim}, {"the move into place", "rename", place}};
    for (const Step& step : steps) {
        for (const char* error : {"EIO", "EXDEV", "ENOSPC"}) {
            SCOPED_TRACE(std::string(step.what) + ": " + error);
            fs::remove_all(folder);
            grixtest::Lay(folder, old);
            const auto failed = run({"-o", "/dev/null", "-e",
                std::string("inject=") + step.call + ":error=" + error + ":when=" + std::to_string(step.at)}, save);
            EXPECT_EQ(failed.status, 1) << failed.out << failed.err;
            EXPECT_NE(JsonField(failed.out, "export_code"), "0");
            EXPECT_EQ(JsonField(failed.out, "export_detail"), kept) << failed.out;
            EXPECT_EQ(ListSaved(folder), old);
        }
    }

    // The move into place fails, and so does every rename after it: the old folder stays aside,
    // named, until the next run gives it back.
    fs::remove_all(folder);
    grixtest::Lay(folder, old);
    const auto failed = run({"-o", "/dev/null", "-e", "inject=rename:error=EIO:when=" + std::to_string(place) + "+"}, save);
    EXPECT_EQ(JsonField(failed.out, "export_code"), "-36") << failed.out << failed.err;
    const std::string detail = JsonField(failed.out, "export_detail");
    const std::string asideName = book + ".grix-aside-N";
    EXPECT_EQ(std::regex_replace(detail, std::regex("aside-[0-9]+"), "aside-N"),
        "\"The folder \u201C" + book + "\u201D could not be moved back to its place, so it is beside it as \u201C" + asideName
            + "\u201D; the next run in this folder gives it back. Nothing of the new one is left.\"");
    EXPECT_EQ(ListSaved(folder), (grixtest::Listing {{"notes", "the user's"}, {asideName, "/"},
                                {asideName + "/North", "old north"}, {asideName + "/West", "old west"}}));
    const auto next = run({"-o", "/dev/null"},
        {"--delimiter", "comma", "--export", "Text", "-o", (folder / "next.txt").string(), csv.string()});
    EXPECT_EQ(JsonField(next.out, "export_detail"), "\"\"") << next.out;
    EXPECT_EQ(ListSaved(folder), With(old, {{"next.txt", "a,b\n"}}));
}

// A Text export whose own write or sync fails (an input/output error, a full disk) says what stayed:
// the file it was to replace, as it was, or that none was made; every file is as it was.
TEST_F(ConvertDriver, ATextExportWhoseWriteOrSyncFailsSaysWhatStayed)
{
    const std::string strace = UsableStrace(mScratch.Path());
    if (strace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no write can be failed";
    const fs::path csv = Make("next.csv", "a,b\r\n");
    struct Case {
        const char* call;
        const char* error;
        const char* code;
    };
    const Case cases[] = {{"pwrite64", "EIO", "-36"}, {"pwrite64", "ENOSPC", "-34"}, {"fsync", "EIO", "-36"},
        {"fsync", "ENOSPC", "-34"}};
    for (const Case& c : cases) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(c.call) + ": " + c.error + (replacing ? ", replacing a file" : ", a new file"));
            const fs::path folder = mScratch.Path() / "out";
            fs::remove_all(folder);
            grixtest::Lay(folder, replacing ? grixtest::Listing {{"notes", "the user's"}, {"Book.txt", "precious"}}
                                            : grixtest::Listing {{"notes", "the user's"}});
            const grixtest::Listing before = grixtest::List(folder);
            std::vector<std::string> args = {strace, "-f", "-qq", "-o", "/dev/null", "-e",
                std::string("inject=") + c.call + ":error=" + c.error};
            args.insert(args.end(), kUntracedLeaks.begin(), kUntracedLeaks.end());
            args.insert(args.end(), {GRIX_CONVERT, "--app", GRIX_TEST_APP, "--delimiter", "comma", "--export", "Text",
                                        "-o", (folder / "Book.txt").string(), "--replace", csv.string()});
            const auto run = RunProgram(args, mScratch.Path());
            EXPECT_EQ(run.status, 1) << run.out << run.err;
            EXPECT_EQ(JsonField(run.out, "export_code"), c.code) << run.out;
            EXPECT_EQ(JsonField(run.out, "export_detail"),
                replacing ? "\"The file \u201CBook.txt\u201D was left as it was.\""
                          : "\"No file \u201CBook.txt\u201D was made.\"");
            EXPECT_EQ(grixtest::List(folder), before);
        }
    }
}

// The Copy's file is saved as an export's is: an existing one is kept unless --replace is given,
// and a write or sync that fails (an input/output error, a full disk), or a kill at any write, sync
// or rename, leaves the user's file as it was, and the next run in the folder leaves nothing hidden.
TEST_F(ConvertDriver, ACopysFileIsSavedAsAnExportIsAndNeverCostsTheUsersFile)
{
    const fs::path csv = Make("copied.csv", "a,b\r\n");
    const fs::path folder = mScratch.Path() / "out";
    const fs::path copy = folder / "copy.txt";
    const grixtest::Listing old = {{"notes", "the user's"}, {"copy.txt", "precious"}};
    const grixtest::Listing copied = {{"notes", "the user's"}, {"copy.txt", "a,b\n"}};
    const std::vector<std::string> copyArgs = {"--delimiter", "comma", "--copy", copy.string(), csv.string()};

    fs::remove_all(folder);
    grixtest::Lay(folder, old);
    const auto refused = Convert(copyArgs);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("exists"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "") << "refused before importing";
    EXPECT_EQ(grixtest::List(folder), old);

    std::vector<std::string> replacing = copyArgs;
    replacing.insert(replacing.begin(), "--replace");
    const auto replaced = Convert(replacing);
    EXPECT_EQ(replaced.status, 0) << replaced.out << replaced.err;
    EXPECT_EQ(JsonField(replaced.out, "copy_bytes"), "4") << replaced.out;
    EXPECT_EQ(grixtest::List(folder), copied);

    const std::string strace = UsableStrace(mScratch.Path());
    if (strace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no write can be failed or killed";
    const auto traced = [&](const std::vector<std::string>& inFaults) {
        std::vector<std::string> args = {strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=renameat2:error=EINVAL"};
        args.insert(args.end(), kUntracedLeaks.begin(), kUntracedLeaks.end());
        args.insert(args.end(), inFaults.begin(), inFaults.end());
        args.insert(args.end(), {GRIX_CONVERT, "--app", GRIX_TEST_APP});
        args.insert(args.end(), replacing.begin(), replacing.end());
        return RunProgram(args, mScratch.Path());
    };
    struct Case {
        const char* call;
        const char* error;
        const char* code;
        const char* message; // the cause, in an export's words
    };
    const char* const kInputOutput = "\"An input/output error occurred.\"";
    const char* const kDiskFull = "\"The disk is full.\"";
    const Case failures[] = {{"pwrite64", "EIO", "-36", kInputOutput}, {"pwrite64", "ENOSPC", "-34", kDiskFull},
        {"fsync", "EIO", "-36", kInputOutput}, {"fsync", "ENOSPC", "-34", kDiskFull}};
    for (const Case& c : failures) {
        SCOPED_TRACE(std::string(c.call) + ": " + c.error);
        fs::remove_all(folder);
        grixtest::Lay(folder, old);
        const auto run = traced({"-e", std::string("inject=") + c.call + ":error=" + c.error});
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_EQ(JsonField(run.out, "copy_code"), c.code) << run.out;
        EXPECT_EQ(JsonField(run.out, "copy_message"), c.message) << run.out;
        EXPECT_EQ(JsonField(run.out, "copy_bytes"), "-1") << run.out;
        EXPECT_EQ(JsonField(run.out, "copy_detail"), "\"The file \u201Ccopy.txt\u201D was left as it was.\"");
        EXPECT_EQ(grixtest::List(folder), old);
    }
    for (const char* call : {"pwrite64", "fsync", "rename"}) {
        SCOPED_TRACE(std::string("killed at ") + call);
        fs::remove_all(folder);
        grixtest::Lay(folder, old);
        const auto killed = traced({"-e", std::string("inject=") + call + ":signal=KILL"});
        EXPECT_EQ(killed.status, -1) << killed.out;
        EXPECT_EQ(ReadFile(copy), "precious");
        const auto next = Convert(replacing);
        EXPECT_EQ(JsonField(next.out, "copy_detail"), "\"\"") << next.out;
        EXPECT_EQ(grixtest::List(folder), copied);
    }
}

// A folder of documents replaced whole whose old folder cannot all be removed once the new one is in
// place (each removal fails with an input/output error or is not permitted), with or without the
// file system's exchange of two names: the save is done and says so, and what is left of the old
// folder is not left in the hidden work folder for a later run to remove: it is beside the new one
// under the name the report gives, and a later save that cannot remove its old one either takes the
// next free name. A name with no room for the mark gives up as much of its end as the mark needs.
// Every file is compared.
TEST_F(ConvertDriver, AReplacedFolderThatCannotAllBeRemovedStaysBesideTheNewOneNamed)
{
    const std::string strace = UsableStrace(mScratch.Path());
    if (strace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no removal can be failed";
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    const fs::path folder = mScratch.Path() / "out";
    const std::vector<std::string> inSteps = {"-e", "inject=renameat2:error=EINVAL"};
    const auto run = [&](const std::string& inTarget, const std::vector<std::string>& inStrace) {
        std::vector<std::string> args = {strace, "-f", "-qq", "-xx", "-s", "4096"};
        args.insert(args.end(), kUntracedLeaks.begin(), kUntracedLeaks.end());
        args.insert(args.end(), inStrace.begin(), inStrace.end());
        args.insert(args.end(), {GRIX_CONVERT, "--app", GRIX_TEST_APP, "--export", "AppleWorks6", "-o",
                                    (folder / inTarget).string(), "--replace", marked.string()});
        return RunProgram(args, mScratch.Path());
    };
    // The 253 bytes of the longest folder name this disk takes for it.
    const std::string longest = std::string(237, 'x') + ".cwk";
    struct Case {
        const char* what;
        std::string target;
        bool exchange;
        const char* error;
        std::string kept;   // the first save's name for what is left
        std::string second; // the next one's
    };
    const Case cases[] = {
        {"exchanged", "Book.cwk", true, "EIO", "Book.cwk[from Excel] (replaced)", "Book.cwk[from Excel] (replaced 2)"},
        {"exchanged", "Book.cwk", true, "EPERM", "Book.cwk[from Excel] (replaced)", "Book.cwk[from Excel] (replaced 2)"},
        {"in steps", "Book.cwk", false, "EIO", "Book.cwk[from Excel] (replaced)", "Book.cwk[from Excel] (replaced 2)"},
        {"in steps", "Book.cwk", false, "EPERM", "Book.cwk[from Excel] (replaced)", "Book.cwk[from Excel] (replaced 2)"},
        {"the longest name", longest, true, "EIO", longest + "[fr (replaced)", longest + "[ (replaced 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + c.error);
        const std::string book = c.target + "[from Excel]";
        const grixtest::Listing old = {{"notes", "the user's"}, {book, "/"}, {book + "/North", "old north"},
            {book + "/West", "old west"}};
        const grixtest::Listing saved = {{"notes", "the user's"}, {book, "/"},
            {book + "/Caf\u00E9 \u65E5", "(document)"}, {book + "/Caf\u00E9 \u65E51", "(document)"}};
        const std::vector<std::string> steps = c.exchange ? std::vector<std::string> {} : inSteps;
        // Where the removal starts among the run's unlinkat calls: after the new folder took its place.
        fs::remove_all(folder);
        grixtest::Lay(folder, old);
        const fs::path trace = mScratch.Path() / "removal.trace";
        std::vector<std::string> traced = steps;
        traced.insert(traced.end(), {"-e", "trace=rename,renameat2,unlinkat", "-o", trace.string()});
        const auto whole = run(c.target, traced);
        ASSERT_EQ(JsonField(whole.out, "export_code"), "0") << whole.out << whole.err;
        ASSERT_EQ(ListSaved(folder), saved);
        const size_t removal = UnlinkatsBefore(ReadFile(trace), (folder / book).string()) + 1;

        fs::remove_all(folder);
        grixtest::Lay(folder, old);
        std::vector<std::string> failing = steps;
        failing.insert(failing.end(), {"-o", "/dev/null", "-e",
            std::string("inject=unlinkat:error=") + c.error + ":when=" + std::to_string(removal) + "+"});
        const auto said = [&](const std::string& inKept) {
            return "\"The folder \u201C" + book + "\u201D was saved, but not all of the old one could be removed: what "
                "is left of it is beside it as \u201C" + inKept + "\u201D.\"";
        };
        const auto first = run(c.target, failing);
        EXPECT_EQ(first.status, 0) << first.out << first.err;
        EXPECT_EQ(JsonField(first.out, "export_code"), "0");
        EXPECT_EQ(JsonField(first.out, "export_detail"), said(c.kept)) << first.out;
        const grixtest::Listing kept = With(saved, {{c.kept, "/"}, {c.kept + "/North", "old north"},
                                                       {c.kept + "/West", "old west"}});
        EXPECT_EQ(ListSaved(folder), kept);
        // Again: the name is taken, and the last save's documents are what is left.
        const auto again = run(c.target, failing);
        EXPECT_EQ(JsonField(again.out, "export_code"), "0") << again.out << again.err;
        EXPECT_EQ(JsonField(again.out, "export_detail"), said(c.second)) << again.out;
        EXPECT_EQ(ListSaved(folder), With(kept, {{c.second, "/"}, {c.second + "/Caf\u00E9 \u65E5", "(document)"},
                                                    {c.second + "/Caf\u00E9 \u65E51", "(document)"}}));
    }
}

// Every removal of the old folder and of the work folder after the new one took its place fails
// once (the disk's passing error, tried again) or from then on, with or without the file system's
// exchange of two names: the save is done, no folder without a file is left, hidden or named, and
// every folder the report says something is left in holds it. A removal that fails once leaves
// nothing at all.
TEST_F(ConvertDriver, NoFailedRemovalLeavesAnEmptyFolderOrNamesOneThatHoldsNothing)
{
    const std::string strace = UsableStrace(mScratch.Path());
    if (strace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no removal can be failed";
    const fs::path marked = Make("two.grx", "GRIX-TEST sheets\n");
    const fs::path folder = mScratch.Path() / "out";
    const std::string book = "Book.cwk[from Excel]";
    const grixtest::Listing old = {{"notes", "the user's"}, {book, "/"}, {book + "/North", "old north"},
        {book + "/Sub", "/"}, {book + "/Sub/South", "old south"}, {book + "/Empty", "/"}};
    const grixtest::Listing saved = {{"notes", "the user's"}, {book, "/"},
        {book + "/Caf\u00E9 \u65E5", "(document)"}, {book + "/Caf\u00E9 \u65E51", "(document)"}};
    const auto run = [&](const std::vector<std::string>& inStrace) {
        std::vector<std::string> args = {strace, "-f", "-qq", "-xx", "-s", "4096"};
        args.insert(args.end(), kUntracedLeaks.begin(), kUntracedLeaks.end());
        args.insert(args.end(), inStrace.begin(), inStrace.end());
        args.insert(args.end(), {GRIX_CONVERT, "--app", GRIX_TEST_APP, "--export", "AppleWorks6", "-o",
                                    (folder / "Book.cwk").string(), "--replace", marked.string()});
        return RunProgram(args, mScratch.Path());
    };
    for (const bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "exchanged" : "in steps");
        const std::vector<std::string> steps
            = exchange ? std::vector<std::string> {} : std::vector<std::string> {"-e", "inject=renameat2:error=EINVAL"};
        // The removals after the new folder took its place.
        fs::remove_all(folder);
        grixtest::Lay(folder, old);
        const fs::path tracePath = mScratch.Path() / "removal.trace";
        std::vector<std::string> traced = steps;
        traced.insert(traced.end(), {"-e", "trace=rename,renameat2,unlinkat,rmdir", "-o", tracePath.string()});
        const auto whole = run(traced);
        ASSERT_EQ(JsonField(whole.out, "export_code"), "0") << whole.out << whole.err;
        ASSERT_EQ(ListSaved(folder), saved);
        const std::string trace = ReadFile(tracePath);
        for (const char* call : {"unlinkat", "rmdir"}) {
            const size_t before = grixtest::CallsBefore(trace, call, (folder / book).string());
            const size_t all = grixtest::Calls(trace, call);
            ASSERT_GT(all, before) << call;
            for (size_t at = before + 1; at <= all; ++at) {
                for (const bool always : {false, true}) {
                    if (always && std::string(call) == "rmdir")
                        continue; // a disk that never removes an empty folder keeps it: nothing can
                    SCOPED_TRACE(std::string(call) + " " + std::to_string(at) + (always ? " on" : " once"));
                    fs::remove_all(folder);
                    grixtest::Lay(folder, old);
                    std::vector<std::string> failing = steps;
                    failing.insert(failing.end(), {"-o", "/dev/null", "-e",
                        std::string("inject=") + call + ":error=EIO:when=" + std::to_string(at) + (always ? "+" : "")});
                    const auto failed = run(failing);
                    EXPECT_EQ(failed.status, 0) << failed.out << failed.err;
                    EXPECT_EQ(JsonField(failed.out, "export_code"), "0");
                    EXPECT_EQ(grixtest::FoldersWithoutFiles(folder), std::vector<std::string> {}) << failed.out;
                    const std::string detail = JsonField(failed.out, "export_detail");
                    for (const std::string& left : grixtest::NamedAsLeft(detail)) {
                        EXPECT_TRUE(fs::is_directory(folder / left) && grixtest::HoldsAFile(folder / left))
                            << left << " is named as holding what is left: " << detail;
                    }
                    if (!always) {
                        EXPECT_EQ(ListSaved(folder), saved);
                        EXPECT_EQ(detail, "\"\"");
                    }
                }
            }
        }
    }
}

// Work items whose run cannot be known stay and are named: on a disk without locks, another
// computer's (or another boot's) and one of a Grix before stamps; with locks or without, a killed
// run's that holds a file of the user's it had set aside. With locks the others go.
TEST_F(ConvertDriver, WorkItemsWhoseRunCannotBeKnownAreNamed)
{
    const std::string strace = UsableStrace(mScratch.Path());
    const fs::path csv = Make("good.csv", "a,b\r\n");
    const std::string elsewhere = "00000000.1.1.1"; // a boot id no machine has now
    const std::string other = ".grix-convert-" + elsewhere + "-0", older = ".grix-convert-4711-0",
                      work = ".grix-work-Elsewhere0-" + elsewhere, undo = ".grix-convert-4712-0";
    const auto unknown = [](const std::string& inName) {
        return "The hidden item \u201C" + inName + "\u201D stays: a run that did not finish, or one still running on "
            "another computer, left it, and this disk keeps no locks to tell which. Remove it once no run writes in "
            "this folder.";
    };
    const std::string usersFile = "The hidden folder \u201C" + undo
        + "\u201D stays: it holds a file of yours that a run that did not finish had set aside.";
    const grixtest::Listing undone = {{undo + "/.grix-undo/0/Book.txt", "the user's last"}};
    const grixtest::Listing stale = With(undone, {{other + "/Book.txt", "new"}, {older + "/Book.txt", "new"},
        {work + "/One", "new"}});
    struct Case {
        const char* what;
        bool locks;
        std::vector<std::string> named;
        grixtest::Listing kept;
    };
    const Case cases[] = {
        {"with locks", true, {usersFile}, undone},
        {"without locks", false, {unknown(other), unknown(older), unknown(work), usersFile}, stale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.locks && strace.empty())
            GTEST_SKIP() << "strace is not installed or may not trace here: the locks cannot be refused";
        const fs::path folder = mScratch.Path() / c.what, expected = mScratch.Path() / (std::string(c.what) + " after");
        grixtest::Lay(folder, stale);
        grixtest::Lay(expected, With(c.kept, {{"good.txt", "a,b\n"}}));
        std::vector<std::string> args = {GRIX_CONVERT, "--app", GRIX_TEST_APP, "--delimiter", "comma", "--export",
            "Text", "-o", (folder / "good.txt").string(), csv.string()};
        if (!c.locks) {
            std::vector<std::string> traced = {strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=flock:error=ENOLCK"};
            traced.insert(traced.end(), kUntracedLeaks.begin(), kUntracedLeaks.end());
            args.insert(args.begin(), traced.begin(), traced.end());
        }
        const auto run = RunProgram(args, mScratch.Path());
        EXPECT_EQ(JsonField(run.out, "export_code"), "0") << run.out << run.err;
        const std::string detail = JsonField(run.out, "export_detail");
        for (const std::string& named : c.named)
            EXPECT_NE(detail.find(named), std::string::npos) << named << "\nin " << detail;
        EXPECT_EQ(grixtest::List(folder), grixtest::List(expected));
    }
}
