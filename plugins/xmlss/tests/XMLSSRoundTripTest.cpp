// Exports through the real bundles and the application's host, imported
// again: values, texts, runs, styles and merged areas come back as they were.
#include "pluginhost/TCallBack.h"
#include "plugins/xmlss/tests/XMLSSHostSupport.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace xmlsstest;
using grixtest::ReadFile;
using namespace std::string_literals;

namespace {

bool SameColor(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// What must come back of a cell: its text, value, runs and the parts of its style the format holds.
void ExpectSameCell(const SnapshotCell& before, const SnapshotCell& after)
{
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.kind, before.kind);
    if (before.kind == kSVValueNumber) {
        EXPECT_EQ(after.number, before.number);
    } else if (before.kind == kSVValueBoolean || before.kind == kSVValueError) {
        EXPECT_EQ(after.byte, before.byte);
    }
    // Each character keeps its formatting; runs of equal formatting may join.
    const auto styleAt = [](const SnapshotCell& cell, UInt32 at) -> const SVFTextStyle* {
        const SVFTextStyle* style = nullptr;
        for (const SVFFormatRun& run : cell.runs)
            if (run.start <= at)
                style = &run.style;
        return style;
    };
    for (UInt32 at = 0; at < before.text.size(); ++at) {
        const SVFTextStyle* a = styleAt(before, at);
        const SVFTextStyle* b = styleAt(after, at);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (!a)
            continue;
        EXPECT_EQ(b->face, a->face) << at;
        EXPECT_EQ(b->size, a->size) << at;
        EXPECT_TRUE(SameColor(b->color, a->color)) << at;
    }
    const SVFCellStyle& a = before.style;
    const SVFCellStyle& b = after.style;
    EXPECT_EQ(b.alignment & 0x3F, a.alignment & 0x3F);
    EXPECT_EQ(b.rotation, a.rotation);
    EXPECT_EQ(b.textControl, a.textControl);
    EXPECT_EQ(b.fillFlags, a.fillFlags);
    EXPECT_EQ(b.leftRightLines, a.leftRightLines);
    EXPECT_EQ(b.topBottomLines, a.topBottomLines);
    EXPECT_TRUE(SameColor(b.topBorder, a.topBorder));
    EXPECT_EQ(std::memcmp(b.fillPattern.pat, a.fillPattern.pat, 8), 0);
    EXPECT_TRUE(SameColor(b.patternFore, a.patternFore));
}

void ExpectSameSheet(const SnapshotSheet& before, const SnapshotSheet& after)
{
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.cells.size(), before.cells.size());
    for (const auto& [place, cell] : before.cells) {
        SCOPED_TRACE("cell " + std::to_string(place.first) + "," + std::to_string(place.second));
        const SnapshotCell* again = after.Cell(place.first, place.second);
        ASSERT_NE(again, nullptr);
        ExpectSameCell(cell, *again);
    }
    ASSERT_EQ(after.merges.size(), before.merges.size());
    for (size_t i = 0; i < before.merges.size(); ++i) {
        EXPECT_EQ(std::memcmp(&after.merges[i], &before.merges[i], sizeof(SVFMergedArea)), 0) << i;
    }
}

class XMLSSRoundTrip : public XMLSSHost {
protected:
    // The file exported from the document (the export answering expected) and imported again.
    std::vector<SnapshotSheet> ExportAndImport(SVDocument& document, bool allSheets,
                                               const SVCellArea& area = SVCellArea {{1, 1}, {0xFFFF, 0xFFFF}},
                                               SInt32 expected = noErr)
    {
        const FSSpec target = SpecIn(mScratch.Path(), "out.xml");
        EXPECT_EQ(ExportFile(document, target, allSheets, area), expected);
        mExportNote = SVPluginHost::RunMessage();
        std::unique_ptr<SVDocument> again;
        EXPECT_EQ(ImportFile(target, again), noErr);
        return again ? Snapshot(*again) : std::vector<SnapshotSheet>();
    }

    // A number in column A of the sheet being imported, under the format code, with a text of its
    // own as an importer gives one; the host's answer.
    std::string mExportNote; // of the last export

    static SInt32 AddNumberCell(UInt16 row, double number, const std::u16string& format, UInt32 formatFlags)
    {
        SVFCellAltData value {};
        value.kind = kSVValueNumber;
        value.value.number = number;
        value.formatFlags = formatFlags;
        value.formatText = const_cast<char16_t*>(format.data());
        value.formatLength = UInt32(format.size() * 2);
        value.formatEncoding = kSVFirstUnicodeEncoding;
        const std::u16string shown = u"shown";
        SVFCellText text {};
        text.text = const_cast<char16_t*>(shown.data());
        text.textLength = UInt32(shown.size() * 2);
        text.textEncoding = kSVFirstUnicodeEncoding;
        text.altData = &value;
        SVFCallbackData data {};
        data.record.cell.content.text = &text;
        data.record.cell.location = {row, 1};
        SVCallbacks::AddCell(&data);
        return data.error;
    }

    grixtest::ScratchDir mScratch;
};

} // namespace

TEST_F(XMLSSRoundTrip, KeepsValuesTextsRunsStylesAndMergedAreas)
{
    std::unique_ptr<SVDocument> document;
    ASSERT_EQ(ImportFile(SpecOf(GRIX_XMLSS_ROUND_TRIP), document), noErr);
    const std::vector<SnapshotSheet> before = Snapshot(*document);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_GT(before[0].cells.size(), 30u);
    const std::vector<SnapshotSheet> after = ExportAndImport(*document, true);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].name);
        ExpectSameSheet(before[i], after[i]);
    }
    // The texts that must survive the markup.
    const SnapshotSheet& values = after[0];
    EXPECT_EQ(values.Cell(5, 1)->text, "tab\tline\nreturn\rend");
    EXPECT_EQ(values.Cell(5, 2)->text, "]]> <b> & \"quoted\" 'single'");
    EXPECT_EQ(values.Cell(5, 3)->text, "\xCE\xA9mega \xE2\x82\xAC \xF0\x9F\x98\x80 \xC4\xB3");
    EXPECT_EQ(values.Cell(6, 2)->text, "Ab]]>");
    EXPECT_EQ(values.Cell(1, 6)->number, 1.7976931348623157E+308);
    EXPECT_EQ(values.Cell(3, 10)->text, "#CIRC!");
}

TEST_F(XMLSSRoundTrip, ExportsTheCurrentSheetAndASelection)
{
    std::unique_ptr<SVDocument> document;
    ASSERT_EQ(ImportFile(SpecOf(GRIX_XMLSS_ROUND_TRIP), document), noErr);
    const std::vector<SnapshotSheet> before = Snapshot(*document);

    const std::vector<SnapshotSheet> current = ExportAndImport(*document, false);
    ASSERT_EQ(current.size(), 1u);
    ExpectSameSheet(before[0], current[0]);

    // Rows 5 to 9, columns 2 to 5: renumbered from (1,1), merged areas clipped.
    const std::vector<SnapshotSheet> selection = ExportAndImport(*document, false, SVCellArea {{5, 2}, {9, 5}});
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0].Cell(1, 1)->text, before[0].Cell(5, 2)->text);
    EXPECT_EQ(selection[0].Cell(1, 4)->text, "styled");
    EXPECT_EQ(selection[0].Cell(5, 1)->text, "beside");
    EXPECT_EQ(selection[0].Cell(4, 4)->text, "5");
    for (const auto& [place, cell] : selection[0].cells) {
        EXPECT_LE(place.first, 5);
        EXPECT_LE(place.second, 4);
    }
    ASSERT_FALSE(selection[0].merges.empty());
}

TEST_F(XMLSSRoundTrip, CopyStillGoesToTheTextExporter)
{
    SVPluginData exporter;
    ASSERT_TRUE(mHost.FindExporterByType(exporter, 4));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(exporter.fileSpec.name + 1), exporter.fileSpec.name[0]),
        "Text.bundle");
    ASSERT_TRUE(mHost.FindExporterByType(exporter, kXMLFormat));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(exporter.fileSpec.name + 1), exporter.fileSpec.name[0]),
        "XMLSpreadsheet.bundle");
}

TEST_F(XMLSSRoundTrip, TextsXMLCannotHoldComeBackReplaced)
{
    // A document made through the callbacks, as another importer would make it.
    SVDocument document(&mHost);
    SVCallbacks::SetCurrentDocument(&document);
    const auto call = [](SVCallbackProc proc, const std::function<void(SVFCallbackRecord&)>& fill) {
        SVFCallbackData data {};
        fill(data.record);
        proc(&data);
        ASSERT_EQ(data.error, noErr);
    };
    call(SVCallbacks::AddSheet, [](SVFCallbackRecord&) {});
    const std::u16string control = u"a\u0001b\u0000c]]>"s;
    const auto addCell = [&](UInt16 column, const std::u16string& text, SVFCellAltData* value) {
        SVFCellText record {};
        record.text = const_cast<char16_t*>(text.data());
        record.textLength = UInt32(text.size() * 2);
        record.textEncoding = kSVFirstUnicodeEncoding;
        record.altData = value;
        call(SVCallbacks::AddCell, [&](SVFCallbackRecord& r) {
            r.cell.content.text = &record;
            r.cell.location = {1, column};
        });
    };
    addCell(1, control, nullptr);
    // An integer in a date format, a short integer, a blank.
    SVFCellAltData date {};
    date.kind = kSVValueInteger;
    date.value.integer = 36164;
    date.formatFlags = kSVFormatDate;
    const std::u16string dateFormat = u"yyyy\\-mm\\-dd";
    date.formatText = const_cast<char16_t*>(dateFormat.data());
    date.formatLength = UInt32(dateFormat.size() * 2);
    date.formatEncoding = kSVFirstUnicodeEncoding;
    addCell(2, u"2003-01-05", &date);
    SVFCellAltData small {};
    small.kind = kSVValueShortInteger;
    small.value.shortInteger = -7;
    addCell(3, u"-7", &small);
    SVFCellAltData blank {};
    blank.kind = kSVValueBlank;
    addCell(4, u"", &blank);
    SVCallbacks::FinalizeImport();

    // The file is complete; the note, which the host's service entry hears, names the cell that lost
    // characters.
    SVCallbacks::InstallCallbacks(&TCallBack::CallBack);
    const std::vector<SnapshotSheet> after
        = ExportAndImport(document, true, SVCellArea {{1, 1}, {0xFFFF, 0xFFFF}}, kErrExportShortened);
    EXPECT_EQ(mExportNote, "Characters XML cannot hold (control characters, unpaired surrogates) were written as "
                           "U+FFFD in 1 cell: A1.");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Cell(1, 1)->text, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c]]>");
    EXPECT_EQ(after[0].Cell(1, 2)->text, "2003-01-05");
    EXPECT_EQ(after[0].Cell(1, 2)->number, 36164);
    EXPECT_EQ(after[0].Cell(1, 3)->number, -7);
    ASSERT_NE(after[0].Cell(1, 4), nullptr);
    EXPECT_EQ(after[0].Cell(1, 4)->text, "");
}

TEST_F(XMLSSRoundTrip, ReplacesAnExistingFileOnlyWhenComplete)
{
    std::unique_ptr<SVDocument> document;
    ASSERT_EQ(ImportFile(SpecOf(GRIX_XMLSS_ROUND_TRIP), document), noErr);
    const fs::path existing = mScratch.Path() / "book.xml";
    std::ofstream(existing) << "keep me";

    // A folder the exporter may not write into.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(mScratch.Path().c_str(), 0555), 0);
        EXPECT_NE(ExportFile(*document, SpecIn(mScratch.Path(), "book.xml"), true), noErr);
        chmod(mScratch.Path().c_str(), 0755);
        EXPECT_EQ(ReadFile(existing), "keep me");
    }
    // A write that fails part way, as on a full disk: a file-size limit stops it.
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction previous {};
        ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
        rlimit limit {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit small {2048, limit.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const SInt32 result = ExportFile(*document, SpecIn(mScratch.Path(), "book.xml"), true);
        setrlimit(RLIMIT_FSIZE, &limit);
        sigaction(SIGXFSZ, &previous, nullptr);
        EXPECT_NE(result, noErr);
        EXPECT_EQ(ReadFile(existing), "keep me");
    }
    // A folder in the target's place cannot be replaced.
    fs::create_directory(mScratch.Path() / "folder.xml");
    EXPECT_NE(ExportFile(*document, SpecIn(mScratch.Path(), "folder.xml"), true), noErr);
    EXPECT_TRUE(fs::is_directory(mScratch.Path() / "folder.xml"));

    // Nothing is left beside the files; a good save replaces the file.
    ASSERT_EQ(ExportFile(*document, SpecIn(mScratch.Path(), "book.xml"), true), noErr);
    EXPECT_EQ(ReadFile(existing).rfind("<?xml", 0), 0u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(mScratch.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> {"book.xml", "folder.xml"})); // no companion for its type
}

TEST_F(XMLSSRoundTrip, DatesAreWrittenAsExcelWritesThem)
{
    // Values the host keeps (days from 1904) and the texts worked out apart from Grix: a date from day 0
    // (1899-12-31) to the end of 9999 to the millisecond; before and after, where a date format shows no
    // date, the number counted from 1900, as Excel writes it (a spreadsheet writing -1.2 as
    // 1899-12-29T19:12 counts so).
    struct Case {
        double value;
        const char* type;
        const char* written;
    };
    const Case cases[] = {
        {42807, "DateTime", "2021-03-14T00:00:00.000"},
        {42807 + 1.0 / 3, "DateTime", "2021-03-14T08:00:00.000"}, // no exact millisecond
        {42807.123456789, "DateTime", "2021-03-14T02:57:46.667"},
        {-1460.75 - 0.4 / 86400000, "DateTime", "1899-12-31T06:00:00.000"}, // before 1904, rounded up
        {-1460, "DateTime", "1900-01-01T00:00:00.000"},
        {-1461, "DateTime", "1899-12-31T00:00:00.000"},
        {-1461.5, "Number", "-0.5"},
        {-1462.2, "Number", "-1.2"},
        {-2695.5678, "Number", "-1234.5678"},
        // Below none by less than half a millisecond: still below none, never day 0. A number
        // goes out in full as the workbook's count, the one of fewest digits that the host's count
        // stands for (-2^-30 is -9.313225746154785E-10, but only four digits of it outlive the move).
        {-1461 - 0x1p-30, "Number", "-9.313E-10"},
        {-1461 - 1e-6, "Number", "-1E-06"}, // not its millisecond, -9.953703703703704E-07
        // The last day a DateTime's four-digit year holds, and the first past it.
        {2958465 - 1462 + 0.5, "DateTime", "9999-12-31T12:00:00.000"},
        {2958466 - 1462, "Number", "2958466"},
        {2958466.25 - 1462, "Number", "2958466.25"},
        {3000000.123456789 - 1462, "Number", "3000000.123456789"}, // not its millisecond, 3000000.123457
    };
    SVDocument document(&mHost);
    SVCallbacks::SetCurrentDocument(&document);
    SVFCallbackData sheet {};
    SVCallbacks::AddSheet(&sheet);
    ASSERT_EQ(sheet.error, noErr);
    const std::u16string format = u"yyyy\\-mm\\-dd h:mm:ss.000";
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(AddNumberCell(UInt16(i + 1), cases[i].value, format, kSVFormatDate | kSVFormatTime), noErr);
    SVCallbacks::FinalizeImport();

    const FSSpec target = SpecIn(mScratch.Path(), "dates.xml");
    ASSERT_EQ(ExportFile(document, target, true, SVCellArea {{1, 1}, {0xFFFF, 0xFFFF}}), noErr);
    const std::string file = ReadFile(mScratch.Path() / "dates.xml");
    size_t at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string data = std::string("<Data ss:Type=\"") + c.type + "\">" + c.written + "</Data>";
        const size_t found = file.find(data, at);
        EXPECT_NE(found, std::string::npos) << file;
        at = found == std::string::npos ? at : found;
        // The cell keeps its style, and with it the date format.
        const size_t cell = file.rfind("<Cell", found);
        EXPECT_NE(file.substr(cell, found - cell).find("ss:StyleID="), std::string::npos) << file;
    }
    ASSERT_NE(file.find("yyyy\\-mm\\-dd\\ h:mm:ss.000"), std::string::npos) << file;
}

namespace {

// Number formats as other programs' files give them, literals bare, with values and the texts
// they show, worked out by hand (dates as the host keeps them: days from 1904, so 43889 is
// 29 February 2024 and 35063 is 31 December 1999). ss:Format is the code as Excel writes it.
struct FormatCase {
    const char16_t* code;
    double value;
    bool date;
    const char* written;
    const char* shown;
};
const FormatCase kFormatCases[] = {
    {u"[Blue]0.00;[Red]-0.00", -12.5, false, "[Blue]0.00;[Red]\\-0.00", "-12.50"},
    {u"yyyy-mm-dd", 43889, true, "yyyy\\-mm\\-dd", "2024-02-29"},
    {u"d mmmm yyyy", 35063, true, "d\\ mmmm\\ yyyy", "31 December 1999"},
    {u"mmm d, yyyy", 35063, true, "mmm\\ d\\,\\ yyyy", "Dec 31, 1999"},
    {u"dd.mm.yyyy", 43889, true, "dd\\.mm\\.yyyy", "29.02.2024"},
    {u"h:mm AM/PM", 35063 + (13 * 60 + 5) / 1440.0, true, "h:mm\\ AM/PM", "1:05 PM"},
    {u"#,##0_);[Red](#,##0)", -1234, false, "#,##0_);[Red]\\(#,##0\\)", "(1,234)"},
    {u"$#,##0.00", 1234.5, false, "\\$#,##0.00", "$1,234.50"},
    {u"+0.0;-0.0", 3.25, false, "\\+0.0;\\-0.0", "+3.3"},
    {u"# ?/?", 1.25, false, "#\\ ?/?", "1 1/4"},
    {u"0.00E+00", 12345, false, "0.00E+00", "1.23E+04"},
    {u"#,##0.00 \u20AC", 1234.5, false, "#,##0.00\\ &quot;\xE2\x82\xAC&quot;", "1,234.50 \xE2\x82\xAC"},
    {u"hh:mm:ss.00,", 43889.75, true, "hh:mm:ss.00\\,", "18:00:00.00,"},
    // Letters in either case: written in lower case.
    {u"HH:MM", 43889.25, true, "hh:mm", "06:00"},
    {u"YYYY-MM-DD", 43889, true, "yyyy\\-mm\\-dd", "2024-02-29"},
    // Written so already: kept as it is.
    {u"[Red]\\-0.00", 7, false, "[Red]\\-0.00", "-7.00"},
    {u"0.0\" kg\"", 7, false, "0.0&quot; kg&quot;", "7.0 kg"},
};

} // namespace

class XMLSSNumberFormats : public XMLSSRoundTrip {
protected:
    // A document of one column, a value of each case a row, as another importer makes it;
    // exported to "formats.xml".
    fs::path ExportFormatCases()
    {
        SVDocument document(&mHost);
        SVCallbacks::SetCurrentDocument(&document);
        SVFCallbackData sheet {};
        SVCallbacks::AddSheet(&sheet);
        EXPECT_EQ(sheet.error, noErr);
        for (size_t i = 0; i < std::size(kFormatCases); ++i) {
            const FormatCase& c = kFormatCases[i];
            EXPECT_EQ(AddNumberCell(UInt16(i + 1), c.value, c.code, c.date ? kSVFormatDate : kSVFormatFixed), noErr);
        }
        SVCallbacks::FinalizeImport();
        const FSSpec target = SpecIn(mScratch.Path(), "formats.xml");
        EXPECT_EQ(ExportFile(document, target, true), noErr);
        return mScratch.Path() / "formats.xml";
    }
};

TEST_F(XMLSSNumberFormats, LiteralsAreWrittenEscapedAndShowAsBefore)
{
    const fs::path file = ExportFormatCases();
    const std::string written = ReadFile(file);
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.written);
        EXPECT_NE(written.find(std::string("ss:Format=\"") + c.written + "\""), std::string::npos);
    }
    // Grix reads the escaped codes back to the same texts.
    std::unique_ptr<SVDocument> again;
    ASSERT_EQ(ImportFile(SpecOf(file), again), noErr);
    const std::vector<SnapshotSheet> sheets = Snapshot(*again);
    ASSERT_EQ(sheets.size(), 1u);
    for (size_t i = 0; i < std::size(kFormatCases); ++i) {
        SCOPED_TRACE(kFormatCases[i].written);
        const SnapshotCell* cell = sheets[0].Cell(int(i + 1), 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, kFormatCases[i].shown);
    }
}

// LibreOffice has two readers of the format: the one it chooses for these files, and the older
// one that takes bare literals for nothing (it showed -12.5 under "[Blue]0.00;[Red]-0.00" as 12.50
// and 29 February 2024 under "yyyy-mm-dd" as 20240229). Both show the texts Grix shows. Skipped
// without LibreOffice.
TEST_F(XMLSSNumberFormats, LibreOfficeShowsTheSameTexts)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const fs::path file = ExportFormatCases();
    for (const char* filter : {"", "MS Excel 2003 XML"}) {
        SCOPED_TRACE(*filter ? filter : "the reader LibreOffice chooses");
        const std::vector<std::vector<std::string>> rows = grixtest::LibreOfficeRows(file, mScratch.Path(), filter);
        ASSERT_EQ(rows.size(), std::size(kFormatCases));
        for (size_t i = 0; i < std::size(kFormatCases); ++i) {
            SCOPED_TRACE(kFormatCases[i].written);
            EXPECT_EQ(rows[i].at(0), kFormatCases[i].shown);
        }
    }
}
