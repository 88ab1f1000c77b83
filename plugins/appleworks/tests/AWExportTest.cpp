// Workbooks saved through the real AppleWorks exporters and opened again
// through the real importers: values, texts and styles come back; sheet names
// become safe file names; the chosen file is replaced only by a complete
// one and no other file is replaced; what does not fit is reported.
#include "plugins/appleworks/document/tests/CWTestDocuments.h"
#include "plugins/appleworks/tests/AWHostTestSupport.h"

#include "pluginhost/TCallBack.h"
#include "plugins/common/ExFormatColor.h"
#include "plugins/common/SVNamedCells.h"
#include "plugins/common/tests/FormatTestSupport.h"
#include "testing/FileSizeLimit.h"
#include "testing/FolderListing.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

using namespace awtest;

namespace {

namespace fs = std::filesystem;

// A cell's value and its number format as the host keeps them.
struct Value {
    UInt8 kind = kSVValueText;
    double number = 0;
    SInt32 integer = 0;
    UInt32 flags = kSVFormatGeneral;
    UInt8 decimals = 0;
    std::u16string format; // its number-format code
};

class AWExport : public HostFixture {
protected:
    SInt32 Call(SVCallbackProc proc, const std::function<void(SVFCallbackRecord&)>& fill)
    {
        SVFCallbackData data {};
        fill(data.record);
        proc(&data);
        return data.error;
    }

    void AddSheet(const std::u16string& name)
    {
        Handle handle = nullptr;
        PtrToHand(name.data(), &handle, long(name.size() * 2));
        SVSheetName sheetName{handle, 0};
        ASSERT_EQ(Call(SVCallbacks::AddSheet, [&](SVFCallbackRecord& r) { r.sheet.name = &sheetName; }), noErr);
        DisposeHandle(handle);
    }

    // Without a text style the cell comes without runs, as a text file's cells do.
    void AddCell(UInt16 row, UInt16 column, const std::u16string& text, const Value& value = {},
        const SVFCellStyle* style = nullptr, const SVFTextStyle* textStyle = nullptr, bool withRuns = true)
    {
        SVFCellAltData number {};
        number.kind = value.kind;
        number.formatFlags = value.flags;
        number.decimals = value.decimals;
        if (!value.format.empty()) {
            number.formatText = const_cast<char16_t*>(value.format.data());
            number.formatLength = UInt32(value.format.size() * 2);
            number.formatEncoding = kSVFirstUnicodeEncoding;
        }
        if (value.kind == kSVValueNumber)
            number.value.number = value.number;
        else if (value.kind == kSVValueInteger)
            number.value.integer = value.integer;
        else if (value.kind == kSVValueBoolean || value.kind == kSVValueError)
            number.value.bytes[0] = UInt8(value.integer);
        SVFFormatRun run {};
        if (textStyle)
            run.style = *textStyle;
        else
            run.style.size = 90;
        SVFCellText cellText {};
        cellText.text = const_cast<char16_t*>(text.data());
        cellText.textLength = UInt32(text.size() * 2);
        cellText.textEncoding = kSVFirstUnicodeEncoding;
        cellText.runs = withRuns ? &run : nullptr;
        cellText.runCount = withRuns ? 1 : 0;
        cellText.altData = &number;
        ASSERT_EQ(Call(SVCallbacks::AddCell, [&](SVFCallbackRecord& r) {
            r.cell.content = {const_cast<SVFCellStyle*>(style), &cellText};
            r.cell.location = {row, column};
        }), noErr);
    }

    void Finish()
    {
        SVCallbacks::FinalizeImport();
        mSource->SelectSheet(1);
    }

    // A new workbook of one sheet, the texts of the cells (items with a text) down its column A.
    template <class Cell, size_t N>
    void OneColumnOf(const std::u16string& sheet, const Cell (&cells)[N])
    {
        mSource = std::make_unique<SVDocument>(nullptr);
        Begin();
        AddSheet(sheet);
        for (UInt16 row = 1; row <= N; ++row)
            AddCell(row, 1, cells[row - 1].text);
        Finish();
    }

    SInt32 Export(const std::string& name, UInt16 format, bool allSheets = true,
        SVPluginHost::ExistingFolder folder = SVPluginHost::ExistingFolder::kKeep)
    {
        for (SInt32 i = 1; i <= mSource->GetSheetCount(); ++i)
            mSource->GetSheet(i)->SetExportArea(kSVWholeSheet);
        mSource->ResetExportCursors();
        SVCallbacks::SetCurrentDocument(mSource.get());
        const SInt32 result = mHost.ExportToFileByType(ChosenSpec(name), format, allSheets, folder);
        SVCallbacks::FinalizeExport();
        SVCallbacks::SetCurrentDocument(nullptr);
        return result;
    }

    // The FSSpec the Save dialog answers for a name typed (UTF-8): a name without a short Mac Roman
    // form gets a mangled one that stands for it.
    FSSpec ChosenSpec(const std::string& name)
    {
        FSSpec spec {};
        EXPECT_EQ(FileSystemBridge::SpecForPath((mScratch.Path() / name).string(), spec), noErr) << name;
        return spec;
    }

    std::unique_ptr<SVDocument> Reopen(const fs::path& folder, const std::string& name, SInt32 expected = noErr)
    {
        auto document = std::make_unique<SVDocument>(&mHost);
        FSRef ref;
        FSSpec file {};
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((folder / name).c_str()), &ref, nullptr), noErr) << name;
        EXPECT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &file, nullptr), noErr) << name;
        SInt32 result;
        try {
            result = document->ImportDocument(&file);
        } catch (const LException& e) {
            result = e.GetErrorCode();
        }
        EXPECT_EQ(result, expected) << name;
        return document;
    }

    std::vector<std::string> Files(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("._", 0) != 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    void Begin()
    {
        SVCallbacks::SetCurrentDocument(mSource.get());
    }

    // Sheets One and Two, a cell each: what makes a folder of documents.
    void TwoSheets()
    {
        Begin();
        AddSheet(u"One");
        AddCell(1, 1, u"a");
        AddSheet(u"Two");
        AddCell(1, 1, u"b");
        Finish();
    }

    // The host's service entry, through which an exporter says what its run left.
    void HearRunMessages()
    {
        SVCallbacks::InstallCallbacks(&TCallBack::CallBack);
    }

    std::unique_ptr<SVDocument> mSource = std::make_unique<SVDocument>(nullptr);
};

} // namespace

TEST_F(AWExport, ValuesTextsAndStylesComeBack)
{
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        mSource = std::make_unique<SVDocument>(nullptr);
        Begin();
        AddSheet(u"Data");
        SVFCellStyle right {};
        right.alignment = UInt8(kSVAlignRight << kSVHorizontalShift);
        right.leftRightLines = UInt8(kSVLineThin << 4);
        right.fillFlags = kSVStyleHasPattern;
        right.patternFore = {0xFFFF, 0, 0};
        SVFTextStyle bold {20, 140, kSVFaceBold | kSVFaceItalic, {0, 0, 0xFFFF}, 0};
        AddCell(1, 1, u"Hello", {}, &right, &bold);
        AddCell(2, 1, u"3.14", {kSVValueNumber, 3.14159, 0, kSVFormatFixed, 2, u"0.00"});
        AddCell(3, 1, u"42", {kSVValueInteger, 0, 42, kSVFormatGeneral, 0, u"General"});
        AddCell(4, 1, u"TRUE", {kSVValueBoolean, 0, 1, kSVFormatGeneral, 0, u"General"});
        AddCell(5, 1, u"#DIV/0!", {kSVValueError, 0, 2, kSVFormatGeneral, 0, u"General"});
        AddCell(6, 1, u"25.60%", {kSVValueNumber, 0.256, 0, kSVFormatPercent | kSVFormatFixed, 2, u"0.00%"});
        AddCell(7, 1, u"1 1/2", {kSVValueNumber, 1.5, 0, kSVFormatFraction, 2, u"# ?/?"}); // the nearest format
        AddCell(1, 3, u"right column");
        const char areaName[] = "Totals";
        ASSERT_EQ(Call(SVCallbacks::AddNamedArea,
            [&](SVFCallbackRecord& r) { r.namedArea = {1, {2, 1}, {4, 1}, 6, areaName}; }), noErr);
        Finish();

        ASSERT_EQ(Export("Book", format), kErrExportShortened) << "the fraction's format is named";
        auto document = Reopen(mScratch.Path(), "Book");
        ASSERT_EQ(document->GetFileInfo().formatId, SInt16(format));
        auto cells = Cells(*document->GetSheet(1));
        EXPECT_EQ(cells[std::make_pair(UInt16(1), UInt16(1))].text, "Hello");
        EXPECT_EQ(cells[std::make_pair(UInt16(2), UInt16(1))].text, "3.14");
        EXPECT_DOUBLE_EQ(cells[std::make_pair(UInt16(2), UInt16(1))].value.number, 3.14159);
        EXPECT_EQ(cells[std::make_pair(UInt16(3), UInt16(1))].value.integer, 42);
        EXPECT_EQ(cells[std::make_pair(UInt16(4), UInt16(1))].text, "TRUE");
        EXPECT_EQ(cells[std::make_pair(UInt16(5), UInt16(1))].text, "#DIV/0!");
        EXPECT_EQ(cells[std::make_pair(UInt16(6), UInt16(1))].text, "25.60%");
        EXPECT_EQ(cells[std::make_pair(UInt16(7), UInt16(1))].text, "1.50");
        EXPECT_EQ(cells[std::make_pair(UInt16(7), UInt16(1))].value.number, 1.5);
        EXPECT_EQ(cells[std::make_pair(UInt16(1), UInt16(3))].text, "right column");

        const HostCell& hello = cells[std::make_pair(UInt16(1), UInt16(1))];
        EXPECT_EQ(hello.textStyle.face & (kSVFaceBold | kSVFaceItalic), kSVFaceBold | kSVFaceItalic);
        EXPECT_EQ(hello.textStyle.size, 140);
        EXPECT_EQ(hello.textStyle.font, 20);
        EXPECT_EQ(hello.textStyle.color.blue, 0xFFFF);
        EXPECT_EQ(hello.textStyle.color.red, 0);
        EXPECT_EQ((hello.style.alignment & kSVHorizontalMask) >> kSVHorizontalShift, kSVAlignRight);
        EXPECT_EQ(hello.style.leftRightLines >> 4, kSVLineThin);
        EXPECT_EQ(hello.style.patternFore.red, 0xFFFF);
        EXPECT_EQ(hello.style.patternFore.green, 0);

        SVNamedArea area {};
        ASSERT_TRUE(document->GetNamedAreaList().GetNamedArea(1, area));
        EXPECT_EQ(std::string(*area.name, size_t(GetHandleSize(area.name))), "Totals");
        EXPECT_EQ(area.area.bottomRight.row, 4);
        fs::remove(mScratch.Path() / "Book");
        fs::remove(mScratch.Path() / "._Book");
    }
}

// Each document is named after its sheet in full, whatever the script, and the folder after the
// chosen file's whole name, even one the Save dialog's FSSpec holds only a short form of. An empty
// sheet is in the folder too, a document without cells, as Grix reads it back; libmwaw knows the file
// but finds no sheet of cells to print, as in the document of a workbook without content (skipped
// without libmwaw-tools).
TEST_F(AWExport, EverySheetGoesIntoAFolderUnderItsWholeSafeName)
{
    const std::u16string cyrillic(126, u'\u0416'); // 252 bytes of UTF-8
    struct Case {
        const char* what;
        std::u16string sheet;
        std::u16string file;
    };
    const Case cases[] = {
        {"plain", u"Data", u"Data"},
        {"taken: the next number", u"Data", u"Data1"},
        {"Cyrillic", u"\u041F\u0440\u043E\u0434\u0430\u0436\u0438", u"\u041F\u0440\u043E\u0434\u0430\u0436\u0438"},
        {"CJK", u"\u58F2\u4E0A", u"\u58F2\u4E0A"},
        {"a combining accent", u"Cafe\u0301", u"Cafe\u0301"},
        {"an emoji", u"Budget \U0001F4CA", u"Budget \U0001F4CA"},
        {"path separators", u"a:b/c", u"a-b-c"},
        {"a folder climb", u"../evil", u"__-evil"},
        {"a leading dot", u".profile", u"_profile"},
        {"a control character", u"\x01hidden", u"-hidden"},
        {"half a character", std::u16string(u"x") + char16_t(0xD800) + u"y", u"x-y"},
        {"longer than Mac names", u"A name much longer than any Mac file name holds",
            u"A name much longer than any Mac file name holds"},
        {"over the disk's limit: cut before a letter and its accent", cyrillic + u"e\u0301 and more", cyrillic},
    };
    Begin();
    std::vector<std::string> expected {"Empty"};
    for (const Case& c : cases) {
        AddSheet(c.sheet);
        AddCell(1, 1, u"x");
        expected.push_back(fs::path(c.file).string());
    }
    AddSheet(u"Empty");
    Finish();
    std::sort(expected.begin(), expected.end());

    const std::string chosen = fs::path(u"\u0413\u043E\u0434\u043E\u0432\u043E\u0439 \u043E\u0442\u0447\u0451\u0442 "
                                        u"2024 \u2014 \u5831\u8868.cwk").string();
    ASSERT_EQ(Export(chosen, 6), noErr);
    const fs::path folder = mScratch.Path() / (chosen + "[from Excel]");
    EXPECT_EQ(Files(mScratch.Path()), (std::vector<std::string>{chosen + "[from Excel]"}));
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Files(folder), expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = Reopen(folder, fs::path(c.file).string());
        ASSERT_EQ(document->GetSheetCount(), 1);
        EXPECT_EQ(Cells(*document->GetSheet(1))[std::make_pair(UInt16(1), UInt16(1))].text, "x");
    }
    auto empty = Reopen(folder, "Empty");
    ASSERT_EQ(empty->GetSheetCount(), 1);
    EXPECT_TRUE(Cells(*empty->GetSheet(1)).empty());

    const fs::path libmwaw = "/usr/bin/mwaw2text";
    if (!fs::exists(libmwaw))
        GTEST_SKIP() << "mwaw2text (libmwaw-tools) is not installed: the empty sheet is not read by libmwaw";
    const grixtest::ProgramResult read =
        grixtest::RunProgram({libmwaw.string(), (folder / "Empty").string()}, mScratch.Path(), 60);
    EXPECT_EQ(read.out + read.err, "ERROR: find no sheets!\n") << "not \"Unsupported file format!\"";
}

// What an empty sheet's document lost is told where the document is written: in a folder, wherever
// the sheet stands, and in the chosen file when no sheet has content; not where the chosen file holds
// the one sheet with content, which leaves the empty ones out and names them.
TEST_F(AWExport, WhatAnEmptySheetLostIsToldWhereItIsWritten)
{
    HearRunMessages();
    struct Sheet {
        const char16_t* name;
        bool content;
        bool wide; // a column wider than AppleWorks holds
    };
    const struct {
        const char* what;
        std::vector<Sheet> sheets;
        std::vector<std::string> folder; // the documents of the folder, none for the chosen file alone
        std::string message;
    } cases[] = {
        {"a folder, the empty sheet first", {{u"Wide", false, true}, {u"One", true, false}, {u"Two", true, true}},
            {"One", "Two", "Wide"},
            "Columns wider than the 510 pixels an AppleWorks column holds are 510 pixels wide: Wide!B:B and "
            "Two!B:B."},
        {"a folder, two empty sheets between",
            {{u"One", true, false}, {u"Wide", false, true}, {u"Wider", false, true}, {u"Two", true, true}},
            {"One", "Two", "Wide", "Wider"},
            "Columns wider than the 510 pixels an AppleWorks column holds are 510 pixels wide: Wide!B:B, Wider!B:B "
            "and Two!B:B."},
        {"a folder, the empty sheet last", {{u"One", true, false}, {u"Two", true, false}, {u"Wide", false, true}},
            {"One", "Two", "Wide"},
            "Columns wider than the 510 pixels an AppleWorks column holds are 510 pixels wide: Wide!B:B."},
        {"one sheet with content", {{u"Wide", false, true}, {u"One", true, false}, {u"Plain", false, false}}, {},
            "Only \u201COne\u201D has content, so the file holds it alone, without the empty sheets \u201CWide\u201D "
            "and \u201CPlain\u201D."},
        {"no sheet with content", {{u"Wide", false, true}, {u"Plain", false, false}}, {},
            "No sheet has content, so the file holds the first, \u201CWide\u201D, alone, without the empty sheet "
            "\u201CPlain\u201D. Columns wider than the 510 pixels an AppleWorks column holds are 510 pixels wide: "
            "Wide!B:B."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(mScratch.Path());
        fs::create_directories(mScratch.Path());
        mSource = std::make_unique<SVDocument>(nullptr);
        Begin();
        for (const Sheet& sheet : c.sheets) {
            AddSheet(sheet.name);
            if (sheet.content)
                AddCell(1, 1, u"x");
            if (sheet.wide) {
                ASSERT_EQ(Call(SVCallbacks::AddColumn, [](SVFCallbackRecord& r) {
                    r.column.column = 2;
                    r.column.width = 700;
                }), noErr);
            }
        }
        Finish();
        EXPECT_EQ(Export("Book", 6), c.message.empty() ? noErr : kErrExportShortened);
        EXPECT_EQ(SVPluginHost::RunMessage(), c.message);
        if (c.folder.empty()) {
            // The sheet with content, or the first.
            EXPECT_EQ(Files(mScratch.Path()), (std::vector<std::string> {"Book"}));
            const bool content =
                std::any_of(c.sheets.begin(), c.sheets.end(), [](const Sheet& s) { return s.content; });
            EXPECT_EQ(Cells(*Reopen(mScratch.Path(), "Book")->GetSheet(1)).size(), content ? 1u : 0u);
            continue;
        }
        EXPECT_EQ(Files(mScratch.Path() / "Book[from Excel]"), c.folder);
    }
}

// A workbook made here, read by the real XML spreadsheet importer and written by either exporter: where one
// sheet has cells, the chosen file holds it alone and the note names every empty sheet left out beside
// it (the first sheet where none has cells); where several have cells, the folder holds every sheet and
// none is named. Grix reads each file back, and LibreOffice the files with cells (skipped without it).
TEST_F(AWExport, EmptySheetsLeftOutBesideTheOneWrittenAreNamed)
{
    HearRunMessages();
    struct Sheet {
        const char* name;
        int number; // its one cell's, in A1; 0: no cells
    };
    const struct {
        const char* what;
        std::vector<Sheet> sheets;
        std::vector<std::string> folder; // the documents of the folder, none for the chosen file alone
        int written;                     // the number of the sheet the chosen file holds (0: none)
        std::string message;
    } cases[] = {
        {"cells on one sheet among empty ones", {{"Summary", 0}, {"Data 2024", 42}, {"Notes & Plans", 0},
            {"\xC3\x9C" "berblick", 0}}, {}, 42,
            "Only \u201CData 2024\u201D has content, so the file holds it alone, without the empty sheets "
            "\u201CSummary\u201D, \u201CNotes & Plans\u201D and \u201C\u00DCberblick\u201D."},
        {"one empty sheet after it", {{"Data", 7}, {"Empty", 0}}, {}, 7,
            "Only \u201CData\u201D has content, so the file holds it alone, without the empty sheet "
            "\u201CEmpty\u201D."},
        {"a sheet alone", {{"Data", 9}}, {}, 9, ""},
        {"no sheet with cells", {{"First", 0}, {"Second", 0}, {"Third", 0}}, {}, 0,
            "No sheet has content, so the file holds the first, \u201CFirst\u201D, alone, without the empty sheets "
            "\u201CSecond\u201D and \u201CThird\u201D."},
        {"cells on two sheets: a folder of every sheet", {{"One", 1}, {"Empty", 0}, {"Two", 2}},
            {"Empty", "One", "Two"}, 0, ""},
    };
    std::vector<fs::path> withCells;
    std::vector<int> numbers;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        std::string xml = "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                          "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">";
        for (const Sheet& sheet : c.sheets) {
            xml += "<Worksheet ss:Name=\"" + xlsxtest::XmlEscaped(sheet.name) + "\"><Table>";
            if (sheet.number != 0)
                xml += "<Row><Cell><Data ss:Type=\"Number\">" + std::to_string(sheet.number) + "</Data></Cell></Row>";
            xml += "</Table></Worksheet>";
        }
        const std::string source = "Sheets" + std::to_string(i) + ".xml";
        WriteFile(mScratch.Path() / source, xml + "</Workbook>");
        ASSERT_EQ(ImportFile(source, mSource), noErr);
        ASSERT_EQ(mSource->GetSheetCount(), SInt32(c.sheets.size()));
        for (UInt16 format : {UInt16(6), UInt16(5)}) {
            SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
            const std::string name = "Book" + std::to_string(i) + "-" + std::to_string(format) + ".cwk";
            EXPECT_EQ(Export(name, format), c.message.empty() ? noErr : kErrExportShortened);
            EXPECT_EQ(SVPluginHost::RunMessage(), c.message);
            if (!c.folder.empty()) {
                EXPECT_FALSE(fs::exists(mScratch.Path() / name));
                EXPECT_EQ(Files(mScratch.Path() / (name + "[from Excel]")), c.folder);
                continue;
            }
            auto document = Reopen(mScratch.Path(), name);
            ASSERT_EQ(document->GetSheetCount(), 1);
            auto cells = Cells(*document->GetSheet(1));
            if (c.written == 0) {
                EXPECT_TRUE(cells.empty());
                continue;
            }
            ASSERT_EQ(cells.size(), 1u);
            EXPECT_EQ(cells.begin()->second.text, std::to_string(c.written));
            withCells.push_back(mScratch.Path() / name);
            numbers.push_back(c.written);
        }
    }
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the files are not read by it";
    const auto books = grixtest::LibreOfficeRowsOfEach(withCells, mScratch.Path());
    ASSERT_EQ(books.size(), withCells.size());
    for (size_t i = 0; i < books.size(); ++i) {
        SCOPED_TRACE(withCells[i].filename().string() + ", as LibreOffice shows it");
        ASSERT_EQ(books[i].size(), 1u);
        EXPECT_EQ(books[i].front().front(), std::to_string(numbers[i]));
    }
}

// A chosen name whose folder's name would pass the disk's limit is refused, replacing allowed or
// not: the host hears the limit and how many characters to take away, nothing is written, and the
// user's folder under the name cut short (where an export once went) stays as it was. A name that
// fits only without the number a file of the user's would make it take is refused too.
TEST_F(AWExport, AChosenNameTooLongForItsFolderIsRefused)
{
    TwoSheets();
    HearRunMessages();
    struct Case {
        const char* what;
        std::u16string chosen;
        std::u16string cutFolder; // the user's folder of the name it was cut to
        std::string message;
    };
    const Case cases[] = {
        {"ASCII", std::u16string(245, u'x') + u".cwk", std::u16string(241, u'x') + u"[from Excel]",
            "The folder of its documents takes the file's name with \u201C[from Excel]\u201D added, 261 bytes in all, "
            "and a name on this disk holds at most 253: take away 8 characters from the name. Nothing was written."},
        {"two bytes a letter", std::u16string(123, u'\u0416') + u".cwk", std::u16string(120, u'\u0416') + u".[from Excel]",
            "The folder of its documents takes the file's name with \u201C[from Excel]\u201D added, 262 bytes in all, "
            "and a name on this disk holds at most 253: take away 5 characters from the name. Nothing was written."},
        {"one character over", std::u16string(80, u'\u65E5') + u".cwk", std::u16string(80, u'\u65E5') + u".[from Excel]",
            "The folder of its documents takes the file's name with \u201C[from Excel]\u201D added, 256 bytes in all, "
            "and a name on this disk holds at most 253: take away 1 character from the name. Nothing was written."},
    };
    for (const Case& c : cases) {
        for (const auto folder : {SVPluginHost::ExistingFolder::kKeep, SVPluginHost::ExistingFolder::kReplace}) {
            SCOPED_TRACE(std::string(c.what) + (folder == SVPluginHost::ExistingFolder::kReplace ? ", replacing" : ""));
            fs::remove_all(mScratch.Path());
            grixtest::Lay(mScratch.Path(), {{fs::path(c.cutFolder).string() + "/Notes", "the user's"}});
            const grixtest::Listing before = grixtest::List(mScratch.Path());
            EXPECT_EQ(Export(fs::path(c.chosen).string(), 6, true, folder), kErrNameTooLong);
            EXPECT_EQ(SVPluginHost::RunMessage(), c.message);
            EXPECT_EQ(grixtest::List(mScratch.Path()), before);
        }
    }

    // 253 bytes with "[from Excel]": the name itself, but no room for a number after it.
    const std::string chosen = std::string(237, 'x') + ".cwk";
    fs::remove_all(mScratch.Path());
    grixtest::Lay(mScratch.Path(), {{chosen + "[from Excel]", "the user's file"}});
    const grixtest::Listing before = grixtest::List(mScratch.Path());
    EXPECT_EQ(Export(chosen, 6), kErrNameTooLong);
    EXPECT_EQ(grixtest::List(mScratch.Path()), before);
    fs::remove_all(mScratch.Path());
    fs::create_directories(mScratch.Path());
    ASSERT_EQ(Export(chosen, 6), noErr);
    EXPECT_EQ(Files(mScratch.Path() / (chosen + "[from Excel]")), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(AWExport, OnlyTheChosenFileIsReplaced)
{
    TwoSheets();
    WriteFile(mScratch.Path() / "Book", "replace me");
    WriteFile(mScratch.Path() / "Book[from Excel]", "keep me");
    ASSERT_EQ(Export("Book", 6), noErr);
    std::ifstream kept(mScratch.Path() / "Book[from Excel]");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_TRUE(fs::is_directory(mScratch.Path() / "Book[from Excel]1"));

    // The current sheet alone replaces the chosen file, and nothing is left beside it.
    ASSERT_EQ(Export("Book", 6, false), noErr);
    EXPECT_EQ(Reopen(mScratch.Path(), "Book")->GetSheetCount(), 1);
    EXPECT_EQ(Files(mScratch.Path()), (std::vector<std::string>{"Book", "Book[from Excel]", "Book[from Excel]1"}));
}

// Saving again where the folder of documents is: the host hears of it before anything is written,
// and, told to replace it, the folder is replaced whole: no document of the old one stays beside
// the new ones.
TEST_F(AWExport, AnExistingFolderOfDocumentsIsReplacedWholeOnlyWhenAllowed)
{
    TwoSheets();
    HearRunMessages();
    const fs::path folder = mScratch.Path() / "Book.cwk[from Excel]";
    ASSERT_EQ(Export("Book.cwk", 6), noErr);
    WriteFile(folder / "Old sheet", "the user's last save had it");
    const std::vector<std::string> before = Files(folder);

    EXPECT_EQ(Export("Book.cwk", 6), kErrExportFolderExists);
    EXPECT_EQ(SVPluginHost::RunMessage(), "Book.cwk[from Excel]");
    EXPECT_EQ(Files(folder), before);
    EXPECT_EQ(Files(mScratch.Path()), std::vector<std::string>{"Book.cwk[from Excel]"}) << "nothing written";

    ASSERT_EQ(Export("Book.cwk", 6, true, SVPluginHost::ExistingFolder::kReplace), noErr);
    EXPECT_EQ(Files(folder), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(Files(mScratch.Path()), std::vector<std::string>{"Book.cwk[from Excel]"});
    EXPECT_EQ(Reopen(folder, "Two")->GetSheetCount(), 1);
}

// A disk that fills while the documents are written: an existing folder stays as it was, a new
// one is not made, nothing of the new one is left, and the host hears which.
TEST_F(AWExport, AFolderThatCannotBeWrittenLeavesNothingAndSaysWhatStayed)
{
    Begin();
    for (const char16_t* sheet : {u"One", u"Two"}) {
        AddSheet(sheet);
        for (UInt16 row = 1; row <= 400; ++row)
            AddCell(row, 1, u"a text that takes room in the document");
    }
    Finish();
    HearRunMessages();
    struct Case {
        const char* what;
        bool existing;
        const char* message;
    };
    const Case cases[] = {
        {"a new folder", false, "No folder \u201CBook.cwk[from Excel]\u201D was made; nothing of it is left."},
        {"replacing a folder", true,
            "The folder \u201CBook.cwk[from Excel]\u201D was left as it was; nothing of the new one is left."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(mScratch.Path() / "Book.cwk[from Excel]");
        if (c.existing) {
            ASSERT_EQ(Export("Book.cwk", 6), noErr);
        }
        const std::vector<std::string> before = Files(mScratch.Path());
        SInt32 result = noErr;
        {
            grixtest::StFileSizeLimit fullDisk(4096);
            result = Export("Book.cwk", 6, true, SVPluginHost::ExistingFolder::kReplace);
        }
        EXPECT_EQ(result, dskFulErr);
        EXPECT_EQ(SVPluginHost::RunMessage(), c.message);
        EXPECT_EQ(Files(mScratch.Path()), before);
        if (c.existing) {
            EXPECT_EQ(Files(mScratch.Path() / "Book.cwk[from Excel]"), (std::vector<std::string>{"One", "Two"}));
            EXPECT_EQ(Reopen(mScratch.Path() / "Book.cwk[from Excel]", "One")->GetSheetCount(), 1);
        }
    }
}

TEST_F(AWExport, AFailedExportLeavesTheChosenFileAsItWas)
{
    Begin();
    AddSheet(u"One");
    AddCell(1, 1, u"a");
    Finish();
    SVCallbacks::SetCurrentDocument(nullptr); // every callback answers 'nilP'
    EXPECT_NE(mHost.ExportToFileByType(SpecIn(mScratch.Path(), "Book"), 6, true), noErr);
    EXPECT_TRUE(Files(mScratch.Path()).empty());

    WriteFile(mScratch.Path() / "Book", "keep me");
    EXPECT_NE(mHost.ExportToFileByType(SpecIn(mScratch.Path(), "Book"), 6, true), noErr);
    std::ifstream book(mScratch.Path() / "Book");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(book), {}), "keep me");
    EXPECT_EQ(Files(mScratch.Path()), std::vector<std::string>{"Book"});
}

// What does not fit is left out, cut or changed, and the export says so; the note names the rows beyond
// what a document holds of each sheet, the columns of the cells left out there and how many they were,
// and every other loss the run counts where it was: the named ranges left out (whole columns as such),
// the columns narrowed to the 510 pixels AppleWorks holds (the sheet's default width too), the cells,
// rows and columns whose font size above 255 points was cut to it, and the cells whose colours the
// full palette did not hold.
TEST_F(AWExport, WhatDoesNotFitIsReported)
{
    HearRunMessages();
    Begin();
    AddSheet(u"Big");
    SVFTextStyle huge {20, 3000, 0, {0, 0, 0}, 0};
    AddCell(1, 1, std::u16string(300, u'x'), {}, nullptr, &huge);
    AddCell(16385, 1, u"beyond the last row");
    AddCell(20000, 3, u"far below");
    // The palette has 254 entries free: the 255th new colour and those after it take the nearest.
    for (UInt16 row = 1; row <= 260; ++row) {
        const SVFTextStyle colored {20, 100, 0, {UInt16(row * 250), 0x1234, 0x4321}, 0};
        AddCell(row, 2, u"c", {}, nullptr, &colored);
    }
    SVFFormatRun hugeRun {0, huge};
    SVFCellText hugeText {};
    hugeText.runs = &hugeRun;
    hugeText.runCount = 1;
    ASSERT_EQ(Call(SVCallbacks::AddColumn, [](SVFCallbackRecord& r) {
        r.column.column = 2;
        r.column.width = 700;
    }), noErr);
    ASSERT_EQ(Call(SVCallbacks::AddColumn, [&](SVFCallbackRecord& r) {
        r.column.content = {nullptr, &hugeText};
        r.column.column = 4;
        r.column.width = 60;
    }), noErr);
    ASSERT_EQ(Call(SVCallbacks::AddRow, [&](SVFCallbackRecord& r) {
        r.row.content = {nullptr, &hugeText};
        r.row.row = 3;
        r.row.height = 20;
    }), noErr);
    const char areaName[] = "Far";
    ASSERT_EQ(Call(SVCallbacks::AddNamedArea,
        [&](SVFCallbackRecord& r) { r.namedArea = {1, {20000, 1}, {20001, 1}, 3, areaName}; }), noErr);
    const char titlesName[] = "Titles"; // whole columns, which run to the host's last row
    ASSERT_EQ(Call(SVCallbacks::AddNamedArea, [&](SVFCallbackRecord& r) {
        r.namedArea = {1, {1, 2}, {kSVLastRowOrColumn, 3}, 6, titlesName};
    }), noErr);
    const std::string rangeName = "Quarterly_revenue_by_region_and_product_line_before_adjustments_2024";
    ASSERT_EQ(Call(SVCallbacks::AddNamedArea, [&](SVFCallbackRecord& r) {
        r.namedArea = {1, {1, 1}, {2, 1}, UInt16(rangeName.size()), rangeName.c_str()};
    }), noErr);
    Handle longName = nullptr;
    PtrToHand(u"Long Data", &longName, 18);
    SVSheetName sheetName {longName, 0};
    ASSERT_EQ(Call(SVCallbacks::AddSheet, [&](SVFCallbackRecord& r) {
        r.sheet.name = &sheetName;
        r.sheet.columnWidth = 600;
    }), noErr);
    DisposeHandle(longName);
    AddCell(1, 1, u"x");
    AddCell(65534, 256, u"the host's last row and column");
    Finish();
    EXPECT_EQ(Export("Big", 6), kErrExportShortened);
    EXPECT_EQ(SVPluginHost::RunMessage(),
        "An AppleWorks spreadsheet holds 16,384 rows and 256 columns: rows 16,385 to 20,000 of Big (2 cells in "
        "columns A to C) and row 65,534 of 'Long Data' (1 cell in column IV) were left out. Named ranges beyond the "
        "16,384 rows and 256 columns an AppleWorks spreadsheet holds were left out: Titles (Big!B:C) and Far "
        "(Big!A20000:A20001). A name longer than the 63 bytes an AppleWorks name holds was cut: " + rangeName + " as "
            + rangeName.substr(0, 63) + ". Texts "
        "longer than the 255 bytes an AppleWorks cell holds were cut in 1 cell: Big!A1. Columns wider than the 510 "
        "pixels an AppleWorks column holds are 510 pixels wide: Big!B:B and the default width of 'Long Data'. Font "
        "sizes above the 255 points AppleWorks holds are 255 points in 1 cell: Big!A1, and in the styles of rows "
        "Big!3:3 and of columns Big!D:D. Colours the full AppleWorks palette (256 colours) does not hold show as the "
        "nearest it holds in 6 cells: Big!B255:B260.");
    const fs::path folder = mScratch.Path() / "Big[from Excel]";
    auto document = Reopen(folder, "Big");
    auto cells = Cells(*document->GetSheet(1));
    const HostCell& cut = cells[std::make_pair(UInt16(1), UInt16(1))];
    EXPECT_EQ(cut.text.size(), 255u);
    EXPECT_EQ(cut.textStyle.size, 2550);
    EXPECT_EQ(cells.size(), 261u) << "only the cells inside";
    EXPECT_EQ(cells[std::make_pair(UInt16(254), UInt16(2))].textStyle.color.red, UInt16(254 * 250));
    EXPECT_NE(cells[std::make_pair(UInt16(255), UInt16(2))].textStyle.color.red, UInt16(255 * 250)) << "the nearest";
    ASSERT_EQ(document->GetNamedAreaList().GetCount(), 1u);
    SVNamedArea written {};
    ASSERT_TRUE(document->GetNamedAreaList().GetNamedArea(1, written));
    EXPECT_EQ(std::string(*written.name, size_t(GetHandleSize(written.name))), rangeName.substr(0, 63));
    EXPECT_EQ(Cells(*Reopen(folder, "Long Data")->GetSheet(1)).size(), 1u);
}

// More sheets than the note names are counted.
TEST_F(AWExport, TheNoteCountsTheSheetsItDoesNotName)
{
    HearRunMessages();
    Begin();
    for (const char16_t* name : {u"A", u"B", u"C", u"D", u"E"}) {
        AddSheet(name);
        AddCell(1, 1, u"in");
        AddCell(16385, 2, u"out");
        AddCell(16386, 2, u"out");
    }
    Finish();
    EXPECT_EQ(Export("Many", 5), kErrExportShortened);
    EXPECT_EQ(SVPluginHost::RunMessage(),
        "An AppleWorks spreadsheet holds 16,384 rows and 256 columns: rows 16,385 to 16,386 of A (2 cells in "
        "column B), rows 16,385 to 16,386 of B (2 cells in column B), rows 16,385 to 16,386 of C (2 cells in "
        "column B) and 4 cells of 2 more sheets were left out.");
}

// The note names every cell whose text was cut or whose error AppleWorks lacks, runs of them as ranges, and
// every number whose format changed, even in a cell the host gives no text style (which still keeps its
// format). libmwaw reads the cut texts and the date. Skipped for libmwaw without libmwaw-tools.
TEST_F(AWExport, TheNoteNamesEveryCutTextAndEveryErrorAppleWorksLacks)
{
    HearRunMessages();
    const std::u16string longText = std::u16string(250, u'x') + u"0123456789";
    Begin();
    AddSheet(u"Data");
    for (UInt16 row = 2; row <= 40; ++row)
        AddCell(row, 1, longText);
    AddCell(2, 2, u"#NULL!", {kSVValueError, 0, kSVErrorNull, kSVFormatGeneral, 0, u"General"});
    AddCell(3, 2, u"#DIV/0!", {kSVValueError, 0, 2, kSVFormatGeneral, 0, u"General"});
    constexpr UInt32 kShortDate = kSVFormatDate | kSVFormatWroteDayNumber | kSVFormatWroteMonthNumber
        | kSVFormatWroteShortYear;
    AddCell(2, 3, u"07/05/07", {kSVValueNumber, 37747, 0, kShortDate, 0, u"dd/mm/yy"}, nullptr, nullptr, false);
    AddSheet(u"Other sheet");
    AddCell(1, 1, u"#NULL!", {kSVValueError, 0, kSVErrorNull, kSVFormatGeneral, 0, u"General"});
    Finish();
    ASSERT_EQ(Export("Book", 6), kErrExportShortened);
    EXPECT_EQ(SVPluginHost::RunMessage(),
        "Numbers keep their values under the nearest format AppleWorks has, which shows them otherwise, in 1 cell: "
        "Data!C2 (dd/mm/yy). Texts longer than the 255 bytes an AppleWorks cell holds were cut in 39 cells: "
        "Data!A2:A40. Errors AppleWorks does not have show as another in 2 cells: Data!B2 (#NULL! as #VALUE!); "
        "'Other sheet'!A1 (#NULL! as #VALUE!).");

    const fs::path folder = mScratch.Path() / "Book[from Excel]";
    auto cells = Cells(*Reopen(folder, "Data")->GetSheet(1));
    const std::string cut = std::string(250, 'x') + "01234";
    EXPECT_EQ(cells[std::make_pair(UInt16(40), UInt16(1))].text, cut);
    EXPECT_EQ(cells[std::make_pair(UInt16(2), UInt16(2))].text, "#VALUE!");
    EXPECT_EQ(cells[std::make_pair(UInt16(3), UInt16(2))].text, "#DIV/0!");
    EXPECT_EQ(cells[std::make_pair(UInt16(2), UInt16(3))].text, "5/7/07") << "under the short date";

    const fs::path libmwaw = "/usr/bin/mwaw2text";
    if (!fs::exists(libmwaw))
        GTEST_SKIP() << "mwaw2text (libmwaw-tools) is not installed: the file is not read by libmwaw";
    const grixtest::ProgramResult read = grixtest::RunProgram({libmwaw.string(), (folder / "Data").string()},
        mScratch.Path(), 60);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("\t05/07/2007"), std::string::npos) << read.out.substr(0, 600);
    size_t lines = 0;
    for (size_t at = read.out.find(cut); at != std::string::npos; at = read.out.find(cut, at + 1))
        ++lines;
    EXPECT_EQ(lines, 39u);
    EXPECT_EQ(read.out.find(cut + "5"), std::string::npos);
}

// Times under formats Grix names by their number or their name go out as times of day, though the
// cells are typed as dates (an XML spreadsheet's DateTime), and an elapsed time of a day or more as its
// days: files made here, read by the real importers, written, and read back by Grix and by libmwaw
// (skipped without libmwaw-tools).
TEST_F(AWExport, TimesUnderNamedAndBuiltInFormatsGoOutAsTimes)
{
    const std::string xml = "<?xml version=\"1.0\"?>\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles>"
        "<Style ss:ID=\"st\"><NumberFormat ss:Format=\"Short Time\"/></Style>"
        "<Style ss:ID=\"mt\"><NumberFormat ss:Format=\"Medium Time\"/></Style>"
        "<Style ss:ID=\"lt\"><NumberFormat ss:Format=\"Long Time\"/></Style>"
        "<Style ss:ID=\"h\"><NumberFormat ss:Format=\"h\"/></Style>"
        "<Style ss:ID=\"e\"><NumberFormat ss:Format=\"[h]:mm:ss\"/></Style>"
        "</Styles><Worksheet ss:Name=\"Times\"><Table>"
        "<Row><Cell ss:StyleID=\"st\"><Data ss:Type=\"DateTime\">1899-12-31T01:00:00.000</Data></Cell></Row>"
        "<Row><Cell ss:StyleID=\"mt\"><Data ss:Type=\"DateTime\">1899-12-31T16:17:00.000</Data></Cell></Row>"
        "<Row><Cell ss:StyleID=\"lt\"><Data ss:Type=\"DateTime\">1899-12-31T16:17:18.000</Data></Cell></Row>"
        "<Row><Cell ss:StyleID=\"h\"><Data ss:Type=\"DateTime\">1899-12-31T18:00:00.000</Data></Cell></Row>"
        "<Row><Cell ss:StyleID=\"e\"><Data ss:Type=\"DateTime\">1900-01-01T18:00:00.000</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>";
    // Open XML's built-in times 21 (h:mm:ss), 18 (h:mm AM/PM), 46 ([h]:mm:ss) and 20 (h:mm).
    const std::string styles = xlsxtest::StylesShowing({21, 18, 46, 20});
    const char* const values[] = {"0.041666666666666664", "0.67847222222222225", "1.75", "0.5"};
    std::string rows;
    for (int row = 1; row <= 4; ++row) {
        const std::string r = std::to_string(row);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"" + r + "\"><v>" + values[row - 1] + "</v></c></row>";
    }
    const struct {
        const char* file;
        std::string bytes;
        std::vector<const char*> texts;   // as Grix reads the written file back
        std::vector<const char*> libmwaw; // as mwaw2text shows it
    } cases[] = {
        {"Times.xml", xml, {"1:00 AM", "4:17 PM", "4:17:18 PM", "6:00 PM", "1.75"},
            {"01:00:00", "16:17:00", "16:17:18", "18:00:00", "1.75"}},
        {"Times.xlsx", xlsxtest::WorkbookBuilder().SetStyles(styles).AddSheet("Times", "<sheetData>" + rows +
            "</sheetData>").Build(), {"1:00:00 AM", "4:17 PM", "1.75", "12:00 PM"},
            {"01:00:00", "16:17:00", "1.75", "12:00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(mScratch.Path() / c.file, c.bytes);
        ASSERT_EQ(ImportFile(c.file, mSource), noErr);
        const std::string written = std::string(c.file) + ".cwk";
        ASSERT_EQ(Export(written, 6), kErrExportShortened) << "the 24-hour times and the elapsed time are named";
        auto cells = Cells(*Reopen(mScratch.Path(), written)->GetSheet(1));
        std::vector<std::string> texts;
        for (const auto& [place, cell] : cells)
            texts.push_back(cell.text);
        EXPECT_EQ(texts, std::vector<std::string>(c.texts.begin(), c.texts.end()));

        const fs::path libmwaw = "/usr/bin/mwaw2text";
        if (!fs::exists(libmwaw)) {
            std::printf("mwaw2text (libmwaw-tools) is not installed: the file is not read by libmwaw\n");
            continue;
        }
        const grixtest::ProgramResult read =
            grixtest::RunProgram({libmwaw.string(), (mScratch.Path() / written).string()}, mScratch.Path(), 60);
        ASSERT_EQ(read.status, 0) << read.err;
        std::istringstream lines(read.out);
        for (const char* wanted : c.libmwaw) {
            std::string line;
            ASSERT_TRUE(std::getline(lines, line));
            EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), wanted);
        }
    }
}

// Numbers under formats of every kind, in column A, as a workbook of either date system holds them, with
// what the AppleWorks document holds and shows for them (worked out by hand: AppleWorks shows a fraction
// as fixed decimals, a date with a time as its date, a time of day with AM or PM, an elapsed time of a
// day or more as its days under General, a number a format scaled by thousands unscaled), the red ones
// in red, and what libmwaw's mwaw2text shows of them (its numbers in six digits, its dates mm/dd/yyyy,
// its times hh:mm:ss).
struct FormattedNumber {
    const char* code;
    double value;        // as the workbook holds it
    bool from1900;       // the workbook counts days from 1900: the host keeps them from 1904
    const char* text;    // what the AppleWorks document shows
    double written;      // what it holds: days from 1904
    const char* libmwaw; // what mwaw2text shows
    const char* libreOffice; // what LibreOffice shows, through libmwaw
};

// 2024-02-29 and 2007-05-07 counted from 1 January 1904.
constexpr double kLeapDay = 43889;
constexpr double kSeventhOfMay = 37747;

const FormattedNumber kFormattedNumbers[] = {
    {"0.00;[Red]0.00", -1234.5, false, "-1234.50", -1234.5, "-1234.5", "-1234.50"},
    {"#,##0.00;[RED]#,##0.00", -1234.5, false, "-1,234.50", -1234.5, "-1234.5", "-1,234.50"},
    {"0.00;@", -5.25, false, "-5.25", -5.25, "-5.25", "-5.25"},
    {"0.00\" kg\"", 12.5, false, "12.50", 12.5, "12.5", "12.50"},
    {"0.0%;[Red]0.0%", -0.125, false, "-12.5%", -0.125, "-12.5%", "-12.5%"},
    {"# ?/?", 12345.6789, false, "12345.68", 12345.6789, "12345.7", "12345.68"},
    {"# ?/?", 0.29, false, "0.29", 0.29, "0.29", "0.29"},
    {"# ?/?;[Red]# ?/?", -1.5, false, "-1.50", -1.5, "-1.5", "-1.50"},
    {"# ?/8", 2.3, false, "2.300", 2.3, "2.3", "2.300"},
    {"[h]:mm;[Red][h]:mm", 1.25, true, "1.25", 1.25, "1.25", "1.25"},
    {"[h]:mm:ss", 1.75, false, "1.75", 1.75, "1.75", "1.75"},
    {"[h]:mm:ss", 0.25, true, "6:00:00 AM", 0.25, "06:00:00", "6:00:00 AM"},
    {"h:mm:ss.00", 0.75 + 1.25 / 86400, false, "6:00:01 PM", 0.75 + 1.25 / 86400, "18:00:01", "6:00:01 PM"},
    {"h:mm AM/PM", 14.0 / 24 + 20.0 / 1440, true, "2:20 PM", 14.0 / 24 + 20.0 / 1440, "14:20:00", "2:20 PM"},
    {"h:mm", 0.5, true, "12:00 PM", 0.5, "12:00:00", "12:00 PM"},
    {"h:mm:ss AM/PM", 86399.0 / 86400, true, "11:59:59 PM", 86399.0 / 86400, "23:59:59", "11:59:59 PM"},
    {"m/d/yy h:mm", kLeapDay + 13.75 / 24, false, "2/29/24", kLeapDay + 13.75 / 24, "02/29/2024", "2/29/24"},
    {"yyyy-mm-dd", kLeapDay, false, "2/29/24", kLeapDay, "02/29/2024", "2/29/24"},
    {"m/d/yy", kSeventhOfMay, false, "5/7/07", kSeventhOfMay, "05/07/2007", "5/7/07"},
    {"dd/mm/yy", kSeventhOfMay, false, "5/7/07", kSeventhOfMay, "05/07/2007", "5/7/07"}, // its flags are m/d/yy's
    {"mmmm d, yyyy", kLeapDay, false, "February 29, 2024", kLeapDay, "02/29/2024", "February 29, 2024"},
    {"#,##0,", 1500000, false, "1,500,000", 1500000, "1.5e+06", "1,500,000"},
    {"[=1]\"Yes\";[=0]\"No\";General", 0, false, "0", 0, "0", "0"},
    {"0", 435.84, false, "436", 435.84, "435.84", "436"},
    // Times below none, which show no time of day: '#' in a 1900 workbook, "-6:00" in a 1904 one.
    {"h:mm", -1.2, true, "-1.2", -1.2, "-1.2", "-1.2"},
    {"h:mm", -0.25, false, "-0.25", -0.25, "-0.25", "-0.25"},
};

// A number is written as a number whatever its format: under the AppleWorks format that shows it,
// or the nearest one AppleWorks has, and the note names every cell AppleWorks shows otherwise (a
// negative whose format showed no minus too). A colour shows as the cell's text colour. A time of day and an elapsed time are counted from
// day 0 of 1904, whatever the workbook's date system, so that libmwaw (and LibreOffice through it) reads
// the times and days the workbook showed. Skipped for libmwaw without libmwaw-tools, for LibreOffice
// without it.
TEST_F(AWExport, NumbersStayNumbersUnderTheNearestFormatAppleWorksHas)
{
    HearRunMessages();
    const fs::path libmwaw = "/usr/bin/mwaw2text";
    if (!fs::exists(libmwaw))
        std::printf("mwaw2text (libmwaw-tools) is not installed: the values are not read by libmwaw\n");
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        mSource = std::make_unique<SVDocument>(nullptr);
        Begin();
        AddSheet(u"Values");
        UInt16 row = 1;
        for (const FormattedNumber& c : kFormattedNumbers) {
            std::unique_ptr<ExFormat> engine = formattest::MakeFormat(c.code);
            double value = c.value; // the host's: moved to 1904 as a reader moves it
            UInt8 color = kSVFormatNoColor, dateShift = c.from1900 ? 1 : 0;
            SVFormatInfo info {};
            ExFormatText shown;
            ASSERT_TRUE(engine->FormatNumber(value, color, info, dateShift, shown)) << c.code;
            SVFTextStyle textStyle {0, 90, 0, {0, 0, 0}, 0};
            ExFormatColor(color, textStyle.color);
            const std::string code = c.code;
            AddCell(row++, 1, std::u16string(reinterpret_cast<const char16_t*>(shown.Chars()), shown.Length()),
                {kSVValueNumber, value, 0, info.flags, info.decimals, std::u16string(code.begin(), code.end())},
                nullptr, &textStyle);
        }
        Finish();
        const std::string name = format == 6 ? "Values6" : "Values5";
        ASSERT_EQ(Export(name, format), kErrExportShortened);
        EXPECT_EQ(SVPluginHost::RunMessage(),
            "Numbers keep their values under the nearest format AppleWorks has, which shows them otherwise, in 20 "
            "cells: Values!A1 (0.00;[Red]0.00); Values!A2 (#,##0.00;[RED]#,##0.00); Values!A4 (0.00\" kg\"); "
            "Values!A5 (0.0%;[Red]0.0%); Values!A6:A7 (# ?/?); Values!A8 (# ?/?;[Red]# ?/?); Values!A9 (# ?/8); "
            "Values!A10 ([h]:mm;[Red][h]:mm); Values!A11:A12 ([h]:mm:ss); Values!A13 (h:mm:ss.00); Values!A15, Values!A25:A26 (h:mm); "
            "Values!A17 (m/d/yy h:mm); Values!A18 (yyyy-mm-dd); Values!A20 (dd/mm/yy); Values!A22 (#,##0,); "
            "Values!A23 ([=1]\"Yes\";[=0]\"No\";Gener\u2026).");

        auto document = Reopen(mScratch.Path(), name);
        auto cells = Cells(*document->GetSheet(1));
        row = 1;
        for (const FormattedNumber& c : kFormattedNumbers) {
            SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
            const HostCell& cell = cells[std::make_pair(row++, UInt16(1))];
            EXPECT_EQ(cell.text, c.text);
            ASSERT_EQ(cell.kind, kSVValueNumber);
            EXPECT_NEAR(cell.value.number, c.written, 1e-9);
            const bool red = std::strstr(c.code, ";[R") && c.value < 0;
            const RGBColor& ink = cell.textStyle.color;
            EXPECT_EQ(ink.red > 0x8000 && ink.green < 0x4000 && ink.blue < 0x4000, red) << "its colour";
        }

        if (fs::exists(libmwaw)) {
            const grixtest::ProgramResult read =
                grixtest::RunProgram({libmwaw.string(), (mScratch.Path() / name).string()}, mScratch.Path(), 60);
            ASSERT_EQ(read.status, 0) << read.err;
            std::istringstream lines(read.out);
            for (const FormattedNumber& c : kFormattedNumbers) {
                SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value) + ", as libmwaw reads it");
                std::string line;
                ASSERT_TRUE(std::getline(lines, line));
                EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), c.libmwaw);
            }
        }
        if (!grixtest::HasLibreOffice()) {
            std::printf("LibreOffice (soffice) is not installed: the values are not read by it\n");
            continue;
        }
        const std::vector<std::vector<std::string>> rows = grixtest::LibreOfficeRows(mScratch.Path() / name, mScratch.Path());
        ASSERT_EQ(rows.size(), std::size(kFormattedNumbers));
        for (size_t i = 0; i < std::size(kFormattedNumbers); ++i) {
            const FormattedNumber& c = kFormattedNumbers[i];
            SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value) + ", as LibreOffice shows it");
            EXPECT_EQ(rows[i].front(), c.libreOffice);
        }
    }
}

namespace {

using xlsxtest::CodedCell;

// A format code as the note quotes it: its first 24 characters (ASCII here).
std::string QuotedCode(const std::string& code)
{
    return code.size() <= 24 ? code : code.substr(0, 24) + "\u2026";
}

// A text without its spaces: padding and fills are no change.
std::u16string WithoutSpaces(const std::u16string& text)
{
    std::u16string kept;
    for (char16_t c : text) {
        if (c != u' ' && c != u'\u00A0')
            kept += c;
    }
    return kept;
}

// What libmwaw's mwaw2text shows of each row of a written file, its trailing spaces dropped; empty
// without libmwaw-tools.
std::vector<std::string> LibmwawLines(const fs::path& file, const fs::path& scratch)
{
    const fs::path libmwaw = "/usr/bin/mwaw2text";
    if (!fs::exists(libmwaw))
        return {};
    const grixtest::ProgramResult read = grixtest::RunProgram({libmwaw.string(), file.string()}, scratch, 60);
    EXPECT_EQ(read.status, 0) << read.err;
    std::vector<std::string> lines;
    std::istringstream in(read.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// A cell of a written file as libmwaw's mwaw2raw reads it: its font's name and its text (UTF-8).
struct LibmwawCell {
    std::string font;
    std::string text;
};

// The cells of column A of a written file by row (1-based) as mwaw2raw reads them; empty without
// libmwaw-tools.
std::map<UInt16, LibmwawCell> LibmwawCells(const fs::path& file, const fs::path& scratch)
{
    const fs::path reader = "/usr/bin/mwaw2raw";
    if (!fs::exists(reader))
        return {};
    const grixtest::ProgramResult read = grixtest::RunProgram({reader.string(), file.string()}, scratch, 120);
    EXPECT_EQ(read.status, 0) << read.err;
    const auto field = [](const std::string& line, const std::string& name) {
        const size_t at = line.find(name + ": ");
        if (at == std::string::npos)
            return std::string();
        const size_t start = at + name.size() + 2;
        return line.substr(start, line.find_first_of(",)", start) - start);
    };
    std::map<UInt16, LibmwawCell> cells;
    LibmwawCell* cell = nullptr;
    std::istringstream in(read.out);
    for (std::string line; std::getline(in, line);) {
        if (line.find("openSheetCell(") != std::string::npos && field(line, "librevenge:column") == "0") {
            cell = &cells[UInt16(std::stoi(field(line, "librevenge:row")) + 1)];
            cell->font = field(line, "style:font-name");
        } else if (const size_t text = line.find("insertText(text: "); text != std::string::npos && cell) {
            cell->text += line.substr(text + 17, line.rfind(')') - text - 17);
        } else if (line.find("closeSheetCell()") != std::string::npos) {
            cell = nullptr;
        }
    }
    return cells;
}

constexpr const char* kNumbersLead =
    "Numbers keep their values under the nearest format AppleWorks has, which shows them otherwise, in";
constexpr const char* kTextsLead =
    "Texts are written as they are, without what their format showed instead (AppleWorks has no formats of "
    "text), in";

} // namespace

// Numbers and texts of formats whose AppleWorks text differs from the workbook's in many ways, and of
// formats whose text it keeps, in a workbook of each date system made here and read by the real Open
// XML importer: the note names exactly the cells whose text, as Grix reads the written file, differs
// from the workbook's in more than spaces, and every value stays. What AppleWorks shows is worked out
// by hand (a ZIP code without its zeros, a negative with the minus its format left out, the exponent
// AppleWorks writes, the day before 1 January 1900 as 12/31/99, a 24-hour time with AM or PM); where
// the dollar format or the parentheses of negatives show the workbook's text, the cell takes them. libmwaw's mwaw2text reads the written
// values (its numbers in six digits, its dates mm/dd/yyyy, its times hh:mm:ss); skipped without
// libmwaw-tools.
TEST_F(AWExport, TheNoteNamesEveryCellAppleWorksShowsOtherwise)
{
    HearRunMessages();
    const struct {
        CodedCell cell;
        bool date1904;
        const char* appleWorks; // what Grix reads back
        double written;         // the number the cell holds (days from 1904)
        bool named;
        const char* libmwaw;
    } cases[] = {
        {{"0.00", "3.14159"}, false, "3.14", 3.14159, false, "3.14159"},
        {{"00000", "1333"}, false, "1333", 1333, true, "1333"},
        {{"[$$-409]#,##0.00", "169"}, false, "$169.00", 169, false, "169$"},
        {{"[$$-409]#,##0.00", "-1234.5"}, false, "-$1,234.50", -1234.5, false, "-1234.5$"},
        {{"\"$\"0", "169"}, false, "$169", 169, false, "169$"},
        {{"[$\u20AC-407] #,##0.00", "5"}, false, "5.00", 5, true, "5"},
        {{"[Red]0.00;[Red]0.00", "-1.5"}, false, "-1.50", -1.5, true, "-1.5"},
        {{"0.00E+00", "12345"}, false, "1.23e+4", 12345, true, "12345"},
        {{"#,##0.00_);(#,##0.00)", "1234.5"}, false, "1,234.50", 1234.5, false, "1234.5"},
        {{"#,##0.00_);(#,##0.00)", "-1234.5"}, false, "(1,234.50)", -1234.5, false, "-1234.5"},
        {{"#,##0;\\(#,##0\\)", "-1234"}, false, "(1,234)", -1234, false, "-1234"},
        {{"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", "1234"}, false, "1,234", 1234, false, "1234"},
        {{"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", "0"}, false, "0", 0, true, "0"},
        {{"#,##0\\ ", "1234"}, false, "1,234", 1234, false, "1234"},
        {{"General", "0.1"}, false, "0.1", 0.1, false, "0.1"},
        {{"0%", "0.256"}, false, "26%", 0.256, false, "25.6%"},
        {{"#,##0,", "1500000"}, false, "1,500,000", 1500000, true, "1.5e+06"},
        {{"# ?/?", "1.5"}, false, "1.50", 1.5, true, "1.5"},
        {{"m/d/yy", "0"}, false, "12/31/99", -1461, true, "01/01/1900"}, // libmwaw shows no earlier day
        {{"m/d/yy", "45351"}, false, "2/29/24", 43889, false, "02/29/2024"},
        {{"dd/mm/yy", "45351"}, false, "2/29/24", 43889, true, "02/29/2024"},
        {{"dd/mm/yy", "45638"}, false, "12/12/24", 44176, false, "12/12/2024"},
        {{"h:mm AM/PM", "0.75"}, false, "6:00 PM", 0.75, false, "18:00:00"},
        {{"h:mm", "0.75"}, false, "6:00 PM", 0.75, true, "18:00:00"},
        {{"[h]:mm", "1.75"}, false, "1.75", 1.75, true, "1.75"},
        {{"\"T1 \"[h]:mm", "3000"}, false, "3000", 3000, true, "3000"},
        {{"[s]", "0.01"}, false, "12:14:24 AM", 0.01, true, "00:14:24"},
        {{"@\" kg\"", "", "foo"}, false, "foo", 0, true, "foo"},
        {{"\"ID-\"@", "", "abc"}, false, "abc", 0, true, "abc"},
        {{";;;", "", "bar"}, false, "bar", 0, true, "bar"},
        {{"@", "", "plain"}, false, "plain", 0, false, "plain"},
        {{"* @", "", "filled"}, false, "filled", 0, false, "filled"},
        {{"0.00* ", "1234"}, false, "1234.00", 1234, false, "1234"},
        {{"[h]:mm", "1.75"}, true, "1.75", 1.75, true, "1.75"},
        {{"\"T1 \"[h]:mm", "3000"}, true, "3000", 3000, true, "3000"},
        {{"m/d/yy", "0"}, true, "1/1/04", 0, false, "01/01/1904"},
    };
    for (const bool date1904 : {false, true}) {
        std::vector<CodedCell> cells;
        std::vector<size_t> rows;
        for (size_t i = 0; i < std::size(cases); ++i) {
            if (cases[i].date1904 == date1904) {
                cells.push_back(cases[i].cell);
                rows.push_back(i);
            }
        }
        const std::string source = date1904 ? "Shown1904.xlsx" : "Shown1900.xlsx";
        WriteFile(mScratch.Path() / source, xlsxtest::ColumnWorkbook("Shown", cells, date1904));
        ASSERT_EQ(ImportFile(source, mSource), noErr);
        auto shown = Cells(*mSource->GetSheet(1));
        for (UInt16 format : {UInt16(6), UInt16(5)}) {
            SCOPED_TRACE(source + (format == 6 ? ", AppleWorks 6" : ", AppleWorks 5"));
            const std::string name = source + std::to_string(format) + ".cwk";
            ASSERT_EQ(Export(name, format), kErrExportShortened);
            const std::string message = SVPluginHost::RunMessage();
            auto written = Cells(*Reopen(mScratch.Path(), name)->GetSheet(1));
            const std::vector<std::string> libmwaw = LibmwawLines(mScratch.Path() / name, mScratch.Path());

            // The note, as the cells read back tell it: each cell whose text differs from the workbook's.
            Handle sheetName = nullptr;
            PtrToHand(u"Shown", &sheetName, 10);
            const SVSheetName sheet {sheetName, 0};
            SVNamedCells numbers, texts;
            numbers.BeginSheet(&sheet);
            texts.BeginSheet(&sheet);
            DisposeHandle(sheetName);
            for (UInt16 row = 1; row <= rows.size(); ++row) {
                const auto& c = cases[rows[row - 1]];
                SCOPED_TRACE(c.cell.code + " with " + (c.cell.number.empty() ? c.cell.text : c.cell.number));
                const HostCell& before = shown[{row, 1}];
                const HostCell& after = written[{row, 1}];
                EXPECT_EQ(after.text, c.appleWorks) << "the workbook showed " << before.text;
                const bool differs = WithoutSpaces(before.characters) != WithoutSpaces(after.characters);
                EXPECT_EQ(differs, c.named) << before.text << " as " << after.text;
                if (differs)
                    (c.cell.number.empty() ? texts : numbers).Add({row, 1}, QuotedCode(c.cell.code));
                if (!c.cell.number.empty()) {
                    ASSERT_TRUE(after.kind == kSVValueNumber || after.kind == kSVValueInteger);
                    EXPECT_NEAR(after.kind == kSVValueInteger ? after.value.integer : after.value.number, c.written,
                        1e-9) << "the value stays";
                }
                if (!libmwaw.empty()) {
                    ASSERT_LT(size_t(row - 1), libmwaw.size());
                    EXPECT_EQ(libmwaw[row - 1], c.libmwaw) << "as libmwaw reads it";
                }
            }
            std::string note = numbers.Listing(kNumbersLead);
            if (texts.Count() > 0)
                note += (note.empty() ? "" : " ") + texts.Listing(kTextsLead);
            EXPECT_EQ(message, note);
        }
        if (!fs::exists("/usr/bin/mwaw2text"))
            std::printf("mwaw2text (libmwaw-tools) is not installed: the values are not read by libmwaw\n");
    }
}

namespace {

UInt32 Big(const std::vector<UInt8>& bytes, size_t at, int width)
{
    UInt32 value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | (at + size_t(i) < bytes.size() ? bytes[at + size_t(i)] : 0);
    return value;
}

SInt16 Signed(const std::vector<UInt8>& bytes, size_t at)
{
    return SInt16(UInt16(Big(bytes, at, 2)));
}

std::vector<UInt8> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), {});
}

bool Contains(const std::vector<UInt8>& bytes, const std::string& wanted)
{
    const std::vector<UInt8> pattern(wanted.begin(), wanted.end());
    return std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) != bytes.end();
}

// The ten bytes of a normal number as AppleWorks keeps it, an 80-bit extended, big-endian: sign and
// exponent (bias 16,383), then 64 bits of mantissa whose top bit is the integer bit; worked out here
// apart from the exporter's own conversion.
std::string ExtendedBytes(double value)
{
    UInt64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const UInt16 head = UInt16((bits >> 63) << 15 | (((bits >> 52) & 0x7FF) - 1023 + 16383));
    const UInt64 mantissa = (UInt64(1) << 63) | (bits & ((UInt64(1) << 52) - 1)) << 11;
    std::string bytes(1, char(head >> 8));
    bytes += char(head);
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes += char(mantissa >> shift);
    return bytes;
}

} // namespace

// AppleWorks has no formats of text: a text goes as its own text, not as the text its format's text
// section shows ("foo kg" for foo under '@" kg"', "<foo>" under a fourth section '"<"@">"'), and is
// named; one its format only pads with spaces (a fill) is no change. An elapsed time counts its days in
// its own workbook: 72,000 hours under '"T1 "[h]:mm' are 3,000 days in either date system, not the
// 1,538 the digit of its literal once gave. The file holds the bytes "foo" and the number 3000; libmwaw
// reads them (skipped without libmwaw-tools).
TEST_F(AWExport, TextsGoAsTheyAreAndElapsedTimesKeepTheirDays)
{
    HearRunMessages();
    const std::vector<CodedCell> cells = {
        {"@\" kg\"", "", "foo"}, {"0;-0;0;\"<\"@\">\"", "", "foo"}, {"\"T1 \"[h]:mm", "3000"}, {"* @", "", "foo"},
        {"General;General;General;General\\ ", "", "foo"}};
    for (const bool date1904 : {false, true}) {
        SCOPED_TRACE(date1904 ? "1904" : "1900");
        const std::string source = date1904 ? "Own1904.xlsx" : "Own1900.xlsx";
        WriteFile(mScratch.Path() / source, xlsxtest::ColumnWorkbook("Shown", cells, date1904));
        ASSERT_EQ(ImportFile(source, mSource), noErr);
        auto shown = Cells(*mSource->GetSheet(1));
        ASSERT_EQ(shown[std::make_pair(UInt16(1), UInt16(1))].text, "foo kg") << "as the workbook shows it";
        ASSERT_EQ(shown[std::make_pair(UInt16(2), UInt16(1))].text, "<foo>");
        ASSERT_EQ(shown[std::make_pair(UInt16(3), UInt16(1))].text, "T1 72000:00");
        ASSERT_EQ(shown[std::make_pair(UInt16(4), UInt16(1))].text, "foo"); // a fill without room: nothing
        ASSERT_EQ(shown[std::make_pair(UInt16(5), UInt16(1))].text, "foo ");

        const std::string name = source + ".cwk";
        ASSERT_EQ(Export(name, 6), kErrExportShortened);
        EXPECT_EQ(SVPluginHost::RunMessage(),
            std::string(kNumbersLead) + " 1 cell: Shown!A3 (\"T1 \"[h]:mm). " + kTextsLead
                + " 3 cells: Shown!A1 (@\" kg\"); Shown!A2 (0;-0;0;\"<\"@\">\"); Shown!A5 (General;General;General;\xE2\x80\xA6).");
        const std::vector<UInt8> bytes = FileBytes(mScratch.Path() / name);
        EXPECT_TRUE(Contains(bytes, "\x03" "foo"));
        EXPECT_FALSE(Contains(bytes, "foo kg"));
        EXPECT_FALSE(Contains(bytes, "<foo>"));
        EXPECT_FALSE(Contains(bytes, " foo"));
        auto written = Cells(*Reopen(mScratch.Path(), name)->GetSheet(1));
        EXPECT_EQ(written[std::make_pair(UInt16(1), UInt16(1))].text, "foo");
        EXPECT_EQ(written[std::make_pair(UInt16(2), UInt16(1))].text, "foo");
        EXPECT_EQ(written[std::make_pair(UInt16(3), UInt16(1))].value.number, 3000);
        EXPECT_EQ(written[std::make_pair(UInt16(4), UInt16(1))].text, "foo");
        EXPECT_EQ(written[std::make_pair(UInt16(5), UInt16(1))].text, "foo");

        const std::vector<std::string> libmwaw = LibmwawLines(mScratch.Path() / name, mScratch.Path());
        if (libmwaw.empty()) {
            std::printf("mwaw2text (libmwaw-tools) is not installed: the file is not read by libmwaw\n");
            continue;
        }
        EXPECT_EQ(libmwaw, (std::vector<std::string> {"foo", "foo", "3000", "foo", "foo"}));
    }
}

namespace {

// The sentence of the note that names a cell.
enum class Named : UInt8 { kNot, kNumbers, kLeapDay };

constexpr const char* kLeapDayLead =
    "Excel's 29 February 1900, a day no other calendar holds, was written as 28 February in";
constexpr const char* kHiddenDayLead =
    "AppleWorks counts days from 1904: times of days before it keep their time of day, but the day behind them, "
    "which their format does not show, is four years and a day later in";

// The day behind a count, as days from 1 January 1900, worked out here apart from Grix. A 1900 count
// (Excel's: day 1 is 1 January 1900, and day 60 a 29 February 1900 no calendar holds) names none below
// 1, a time alone; a 1904 count (AppleWorks's and a 1904 workbook's) names 1 January 1904 at 0.
std::optional<long> DayBehind(double count, bool from1904)
{
    const long day = long(std::floor(count));
    if (from1904)
        return day + 1460;
    if (day < 1)
        return std::nullopt;
    if (day == 60)
        return -1;
    return day < 60 ? day - 1 : day - 2;
}

// Whether a code of the table below shows a time of day alone: no day or year, no elapsed count.
bool ShowsTimeOfDayAlone(std::string_view code)
{
    return code.find_first_of("dy[") == std::string_view::npos;
}

// A date, a time or both of a workbook of either date system, under a code of its own, with what the
// workbook shows, the number the AppleWorks file holds (days from 1 January 1904, worked out by hand:
// 1 January 1900 is -1,460, 1 March 1900 -1,401, Excel's 1,000 is 26 September 1902, -462), what Grix
// reads back from it, the sentence of the note that names it, and what libmwaw's mwaw2text and
// LibreOffice (through libmwaw) show.
struct DatedCell {
    const char* code;
    const char* number; // as the workbook's file writes it
    bool date1904;
    const char* workbook;
    double written;
    const char* appleWorks;
    Named named;
    const char* libmwaw;
    const char* libreOffice;
};

// What a date format shows below none of a 1900 workbook.
const std::string kNoDateShown(255, '#');

const DatedCell kDatedCells[] = {
    // A time of day before 1904 goes out as the workbook's own count, which holds the same time: the
    // moment itself would be below none, which other readers show as midnight (2 May 1900 10:48 as
    // -1338.55; 30 hours, 1.25, as -1459.75). From 1904 on it is the moment.
    {"h:mm", "123.45", false, "10:48", 123.45, "10:48 AM", Named::kNumbers, "10:48:00", "10:48 AM"},
    {"h:mm AM/PM", "123.45", false, "10:48 AM", 123.45, "10:48 AM", Named::kNot, "10:48:00", "10:48 AM"},
    {"h:mm:ss AM/PM", "1233.567", false, "1:36:29 PM", 1233.567, "1:36:29 PM", Named::kNot, "13:36:29",
        "1:36:29 PM"},
    {"h:mm", "1.25", false, "6:00", 1.25, "6:00 AM", Named::kNumbers, "06:00:00", "6:00 AM"},
    {"h:mm AM/PM", "2.5", false, "12:00 PM", 2.5, "12:00 PM", Named::kNot, "12:00:00", "12:00 PM"},
    // Excel's false 29 February 1900 (day 60) has the 28th's count in the host: under a time alone nothing
    // tells them apart.
    {"h:mm", "60.5", false, "12:00", 59.5, "12:00 PM", Named::kNumbers, "12:00:00", "12:00 PM"},
    {"h:mm AM/PM", "1461.75", false, "6:00 PM", 1461.75, "6:00 PM", Named::kNot, "18:00:00", "6:00 PM"},
    {"h:mm AM/PM", "1462.25", false, "6:00 AM", 0.25, "6:00 AM", Named::kNot, "06:00:00", "6:00 AM"},
    {"h:mm AM/PM", "45000.25", false, "6:00 AM", 43538.25, "6:00 AM", Named::kNot, "06:00:00", "6:00 AM"},
    // A time alone goes out on AppleWorks's day 0, its own count in full (not to the millisecond).
    {"h:mm AM/PM", "0.64604166", false, "3:30 PM", 0.64604166, "3:30 PM", Named::kNot, "15:30:18", "3:30 PM"},
    {"h:mm:ss", "0.5", false, "12:00:00", 0.5, "12:00:00 PM", Named::kNumbers, "12:00:00", "12:00:00 PM"},
    // Dates keep their day, before 1904 too; Excel's false 29 February 1900 has the 28th's count.
    {"m/d/yy", "1000", false, "9/26/02", -462, "9/26/02", Named::kNot, "09/26/1902", "9/26/02"},
    {"m/d/yy h:mm", "1000.25", false, "9/26/02 6:00", -461.75, "9/26/02", Named::kNumbers, "09/26/1902",
        "9/26/02"},
    {"m/d/yy", "59", false, "2/28/00", -1402, "2/28/00", Named::kNot, "02/28/1900", "2/28/00"},
    {"m/d/yy", "60", false, "2/29/00", -1402, "2/28/00", Named::kLeapDay, "02/28/1900", "2/28/00"},
    {"mmmm d, yyyy", "60.5", false, "February 29, 1900", -1401.5, "February 28, 1900", Named::kLeapDay,
        "02/28/1900", "February 28, 1900"},
    {"m/d/yy", "61", false, "3/1/00", -1401, "3/1/00", Named::kNot, "03/01/1900", "3/1/00"},
    {"m/d/yy", "45000", false, "3/15/23", 43538, "3/15/23", Named::kNot, "03/15/2023", "3/15/23"},
    // Below none a 1900 workbook shows '#'s, no date: the number keeps its own value (its moment, before
    // 1900, other readers show as another day at midnight: -1.2 as -1462.2, 31 December 1899).
    {"m/d/yy h:mm", "-1.2", false, kNoDateShown.c_str(), -1.2, "-1.2", Named::kNumbers, "-1.2", "-1.2"},
    {"mmmm d, yyyy", "-12.34", false, kNoDateShown.c_str(), -12.34, "-12.34", Named::kNumbers, "-12.34",
        "-12.34"},
    // An elapsed time counts the days of its own workbook: 60.5 for the 1452:00 it showed (not 59.5),
    // 1.16680596 itself (not 1.1668059606481481, the nearest millisecond), the whole second the file's
    // 15 digits give 10 days 15:10:10.
    {"[h]:mm", "60.5", false, "1452:00", 60.5, "60.5", Named::kNumbers, "60.5", "60.5"},
    {"[h]:mm", "59.5", false, "1428:00", 59.5, "59.5", Named::kNumbers, "59.5", "59.5"},
    {"[h]:mm:ss.00", "1.16680596", false, "28:00:12.03", 1.16680596, "1.16680596", Named::kNumbers, "1.16681",
        "1.166806"},
    {"[h]:mm:ss.00", "10.6320601851852", false, "255:10:10.00", 918610.0 / 86400, "10.6320601851852",
        Named::kNumbers, "10.6321", "10.63206"},
    {"[h]:mm", "0.5", false, "12:00", 0.5, "12:00 PM", Named::kNumbers, "12:00:00", "12:00 PM"},
    // A 1904 workbook counts as AppleWorks does; before 1904 its times show no time of day in AppleWorks,
    // its dates the day they count (Excel shows the time or the date as far after 1904 after a minus).
    {"h:mm", "-1338.55", true, "-13:12", -1338.55, "-1338.55", Named::kNumbers, "-1338.55", "-1338.55"},
    {"h:mm AM/PM", "0.64604166", true, "3:30 PM", 0.64604166, "3:30 PM", Named::kNot, "15:30:18", "3:30 PM"},
    {"h:mm", "1.25", true, "6:00", 1.25, "6:00 AM", Named::kNumbers, "06:00:00", "6:00 AM"},
    {"h:mm AM/PM", "43538.25", true, "6:00 AM", 43538.25, "6:00 AM", Named::kNot, "06:00:00", "6:00 AM"},
    {"m/d/yy", "-462", true, "-4/7/05", -462, "9/26/02", Named::kNumbers, "09/26/1902", "9/26/02"},
    {"m/d/yy h:mm", "43538.25", true, "3/15/23 6:00", 43538.25, "3/15/23", Named::kNumbers, "03/15/2023",
        "3/15/23"},
    {"[h]:mm", "12.3", true, "295:12", 12.3, "12.3", Named::kNumbers, "12.3", "12.3"},
    {"[h]:mm", "0.25", true, "6:00", 0.25, "6:00 AM", Named::kNumbers, "06:00:00", "6:00 AM"},
};

// What an earlier export wrote instead, and no longer does: a date's time without its day, times to the
// nearest millisecond, times before 1904 as the moment, below none, dates below none of a 1900
// workbook as the moment, before 1900.
const double kNoLongerWritten[] = {0.45, 0.567, 0.6460416550925926, 1.1668059606481481, -228.433, -1459.75, -1458.5,
    -0.25, -1462.2, -1473.34};

} // namespace

// Dates and times keep their values in either date system: the bytes of each number in the file are
// worked out here apart from the exporter, Grix reads them back, and libmwaw and LibreOffice read them
// (skipped without libmwaw-tools or LibreOffice; they show a time below none as midnight and no day
// before 1900), each showing the time Grix shows. The note names every cell whose text AppleWorks shows
// otherwise under "Numbers keep their values", every cell that showed Excel's 29 February 1900
// (which no other calendar holds) as written as the 28th, and every time of day alone whose day, as the
// workbook counts it and as Grix reads the file, is another (1.25 and 2.5 of a 1900 workbook too).
TEST_F(AWExport, DatesAndTimesKeepTheirValuesInEitherDateSystem)
{
    HearRunMessages();
    struct Written {
        fs::path file;
        std::vector<const DatedCell*> rows;
    };
    std::vector<Written> files;
    for (const bool date1904 : {false, true}) {
        std::vector<CodedCell> cells;
        std::vector<const DatedCell*> rows;
        for (const DatedCell& c : kDatedCells) {
            if (c.date1904 == date1904) {
                cells.push_back({c.code, c.number});
                rows.push_back(&c);
            }
        }
        const std::string source = date1904 ? "Dated1904.xlsx" : "Dated1900.xlsx";
        WriteFile(mScratch.Path() / source, xlsxtest::ColumnWorkbook("Dated", cells, date1904));
        ASSERT_EQ(ImportFile(source, mSource), noErr);
        auto shown = Cells(*mSource->GetSheet(1));
        Handle sheetName = nullptr;
        PtrToHand(u"Dated", &sheetName, 10);
        const SVSheetName sheet {sheetName, 0};
        SVNamedCells numbers, leapDays, emptyListing;
        numbers.BeginSheet(&sheet);
        leapDays.BeginSheet(&sheet);
        emptyListing.BeginSheet(&sheet);
        DisposeHandle(sheetName);
        for (UInt16 row = 1; row <= rows.size(); ++row) {
            const DatedCell& c = *rows[row - 1];
            SCOPED_TRACE(std::string(c.code) + " with " + c.number);
            ASSERT_EQ(shown[std::make_pair(row, UInt16(1))].text, c.workbook) << "as the workbook shows it";
            if (c.named == Named::kNumbers)
                numbers.Add({row, 1}, QuotedCode(c.code));
            else if (c.named == Named::kLeapDay)
                leapDays.Add({row, 1}, {});
        }
        std::string note = numbers.Listing(kNumbersLead);
        if (leapDays.Count() > 0)
            note += (note.empty() ? "" : " ") + leapDays.Listing(kLeapDayLead);

        for (UInt16 format : {UInt16(6), UInt16(5)}) {
            SCOPED_TRACE(source + (format == 6 ? ", AppleWorks 6" : ", AppleWorks 5"));
            const std::string name = source + std::to_string(format) + ".cwk";
            ASSERT_EQ(Export(name, format), kErrExportShortened);
            const std::string message = SVPluginHost::RunMessage();
            // The note names the times whose day, which they do not show, the file holds as another.
            SVNamedCells hiddenDays = emptyListing;
            const std::vector<UInt8> bytes = FileBytes(mScratch.Path() / name);
            auto written = Cells(*Reopen(mScratch.Path(), name)->GetSheet(1));
            const std::vector<std::string> libmwaw = LibmwawLines(mScratch.Path() / name, mScratch.Path());
            for (UInt16 row = 1; row <= rows.size(); ++row) {
                const DatedCell& c = *rows[row - 1];
                SCOPED_TRACE(std::string(c.code) + " with " + c.number);
                EXPECT_TRUE(Contains(bytes, ExtendedBytes(c.written))) << "the file holds " << c.written;
                const HostCell& back = written[std::make_pair(row, UInt16(1))];
                EXPECT_EQ(back.text, c.appleWorks);
                ASSERT_EQ(back.kind, kSVValueNumber);
                EXPECT_EQ(back.value.number, c.written);
                if (!libmwaw.empty()) {
                    ASSERT_LT(size_t(row - 1), libmwaw.size());
                    EXPECT_EQ(libmwaw[row - 1], c.libmwaw) << "as libmwaw reads it";
                }
                const std::optional<long> day = DayBehind(std::stod(c.number), date1904);
                if (ShowsTimeOfDayAlone(c.code) && day && day != DayBehind(back.value.number, true))
                    hiddenDays.Add({row, 1}, {});
            }
            EXPECT_EQ(message, hiddenDays.Count() == 0 ? note : note + " " + hiddenDays.Listing(kHiddenDayLead));
            for (const double old : kNoLongerWritten)
                EXPECT_FALSE(Contains(bytes, ExtendedBytes(old))) << old;
            files.push_back({mScratch.Path() / name, rows});
        }
    }
    if (!fs::exists("/usr/bin/mwaw2text"))
        std::printf("mwaw2text (libmwaw-tools) is not installed: the values are not read by libmwaw\n");
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the values are not read by it";
    std::vector<fs::path> paths;
    for (const Written& file : files)
        paths.push_back(file.file);
    const auto books = grixtest::LibreOfficeRowsOfEach(paths, mScratch.Path());
    ASSERT_EQ(books.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].file.filename().string() + ", as LibreOffice shows it");
        ASSERT_EQ(books[i].size(), files[i].rows.size());
        for (size_t row = 0; row < files[i].rows.size(); ++row) {
            const DatedCell& c = *files[i].rows[row];
            EXPECT_EQ(books[i][row].front(), c.libreOffice) << c.code << " with " << c.number;
        }
    }
}

// A control character, which no AppleWorks cell holds (a NUL would end the text for other readers),
// becomes '?', and the cell is named; a line break stays one CR. In a cell of a symbol font, whose
// bytes are its characters, a curly quote is its byte in Windows Latin 1 (0x93), as the cell shows
// it, and comes back as that quote; a character that is none of its bytes (an arrow beside a
// bullet) is not written as its low byte nor as '?', another symbol: a space holds its place, and
// the cell is named. Grix and libmwaw read the texts back (libmwaw skipped without libmwaw-tools).
TEST_F(AWExport, CharactersACellCannotHoldAreReplacedAndNamed)
{
    HearRunMessages();
    Str255 symbolName;
    symbolName[0] = 6;
    std::memcpy(symbolName + 1, "Symbol", 6);
    short symbol = 0;
    GetFNum(symbolName, &symbol);
    ASSERT_NE(symbol, 0) << "Symbol is known by its name";
    const SVFTextStyle symbolStyle {symbol, 100, 0, {0, 0, 0}, kSVTextSymbolFont};
    const std::u16string texts[] = {std::u16string(u"a\0b", 3), u"tab\there", u"bell\a", u"two\nlines", u"plain",
        u"\u00B7 \u201Cx\u2192"};
    Begin();
    AddSheet(u"Data");
    for (UInt16 row = 1; row <= std::size(texts); ++row)
        AddCell(row, 1, texts[row - 1], {}, nullptr, row == std::size(texts) ? &symbolStyle : nullptr);
    Finish();
    ASSERT_EQ(Export("Controls", 6), kErrExportShortened);
    EXPECT_EQ(SVPluginHost::RunMessage(),
        "Characters their encoding cannot hold were replaced in 1 cell: Data!A6 (symbol font). Control characters, "
        "which an AppleWorks cell does not hold, became '?' in 3 cells: Data!A1:A3.");
    std::vector<std::u16string> read;
    for (const auto& [place, cell] : Cells(*Reopen(mScratch.Path(), "Controls")->GetSheet(1)))
        read.push_back(cell.characters);
    EXPECT_EQ(read, (std::vector<std::u16string> {u"a?b", u"tab?here", u"bell?", u"two\rlines", u"plain",
                        u"\u00B7 \u201Cx "}));
    const std::vector<std::string> libmwaw = LibmwawLines(mScratch.Path() / "Controls", mScratch.Path());
    if (libmwaw.empty()) {
        std::printf("mwaw2text (libmwaw-tools) is not installed: the file is not read by libmwaw\n");
        return;
    }
    ASSERT_GE(libmwaw.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(libmwaw.begin(), libmwaw.begin() + 3),
        (std::vector<std::string> {"a?b", "tab?here", "bell?"}));
}

// What other readers (libmwaw, and through it LibreOffice) find in an AppleWorks file, read from
// the written bytes by hand: every data set's record carries its place in the list as its id (record
// bytes 14-15); the column table starts with 'CTAB'; right after CWMoreDocInfo's last 32 bytes comes
// the print record (a 120-byte Mac print record of the page), then three blocks, the palette second;
// the window record says 1 x 1 pages; AppleWorks 6 keeps the page size and margins in DocInfo.
TEST_F(AWExport, WrittenFilesHoldWhatOtherReadersLookFor)
{
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        const bool six = format == 6;
        mSource = std::make_unique<SVDocument>(nullptr);
        Begin();
        AddSheet(u"Data");
        AddCell(1, 1, u"Hello");
        AddCell(70, 2, u"42", {kSVValueInteger, 0, 42, kSVFormatGeneral, 0, u"General"});
        Finish();
        const std::string name = six ? "Book6" : "Book5";
        ASSERT_EQ(Export(name, format), noErr);
        const std::vector<UInt8> file = FileBytes(mScratch.Path() / name);

        std::vector<UInt32> ids;
        for (size_t n = 0, at; (at = cwtest::Find(file, "DSET", n)) != std::string::npos; ++n)
            ids.push_back(Big(file, at + 8 + 14, 2));
        EXPECT_EQ(ids, (std::vector<UInt32> {1, 2}));

        // The spreadsheet's record, its two blocks, the section length and the word 1, then the column table.
        size_t at = cwtest::Find(file, "DSET", 0);
        ASSERT_NE(at, std::string::npos);
        at += 8 + Big(file, at + 4, 4);
        for (int i = 0; i < 2; ++i)
            at += 4 + Big(file, at, 4);
        EXPECT_EQ(Big(file, at + 4, 2), 1u);
        EXPECT_EQ(Big(file, at + 6, 4), 0x408u) << "a column table of 256 columns";
        EXPECT_EQ(std::string(file.begin() + long(at + 10), file.begin() + long(at + 14)), "CTAB");

        // From the start: header, DocInfo, DocumentPrefs, seven blocks, then the continuation offset.
        at = 20;
        if (six) {
            EXPECT_EQ(Big(file, at + 10, 2), 792u) << "the paper's height";
            EXPECT_EQ(Big(file, at + 12, 2), 612u) << "and width";
            for (size_t margin = 0; margin < 4; ++margin)
                EXPECT_EQ(Big(file, at + 14 + 2 * margin, 2), 36u);
            at += 76;
            at += 4 + Big(file, at, 4);
            at += 242;
            at += Big(file, at, 2);
        } else {
            at += 324;
        }
        for (int i = 0; i < 7; ++i)
            at += 4 + Big(file, at, 4);
        at = Big(file, at, 4);
        ASSERT_EQ(Big(file, at, 4), 0u) << "no LOM data";
        at += six ? 4 : 6;
        at += 32;
        ASSERT_EQ(Big(file, at, 4), 120u) << "the print record";
        const size_t print = at + 4;
        EXPECT_EQ(Big(file, print + 4, 2), 72u) << "vertical resolution";
        EXPECT_EQ(Big(file, print + 6, 2), 72u) << "horizontal resolution";
        const SInt16 page[4] = {Signed(file, print + 8), Signed(file, print + 10), Signed(file, print + 12),
                                Signed(file, print + 14)};
        const SInt16 paper[4] = {Signed(file, print + 16), Signed(file, print + 18), Signed(file, print + 20),
                                 Signed(file, print + 22)};
        EXPECT_EQ(paper[2] - paper[0], 792) << "US Letter";
        EXPECT_EQ(paper[3] - paper[1], 612);
        EXPECT_TRUE(paper[0] <= page[0] && paper[1] <= page[1] && page[2] <= paper[2] && page[3] <= paper[3]);
        EXPECT_TRUE(page[0] < page[2] && page[1] < page[3]);
        at = print + 120;
        at += 4 + Big(file, at, 4);
        EXPECT_EQ(Big(file, at + 4, 2), 256u) << "the palette, with its 256 colours";
        at += 4 + Big(file, at, 4);
        at += 4 + Big(file, at, 4);
        EXPECT_EQ(Big(file, at + 30, 2), 1u) << "the window record: pages across";
        EXPECT_EQ(Big(file, at + 32, 2), 1u) << "pages down";
        at += six ? 372 : 370;
        EXPECT_EQ(Big(file, at, 2), 3u) << "the data-set count";
        EXPECT_EQ(std::string(file.begin() + long(at + 2), file.begin() + long(at + 6)), "DSET");

        // The style sheet's tables that other readers look up by name: the styles, text styles, cell
        // formats, the style-number map and the font map; a table's name opens its extra header bytes.
        at = cwtest::Find(file, "STYL", 0);
        ASSERT_NE(at, std::string::npos);
        const size_t end = at + 8 + Big(file, at + 4, 4);
        std::vector<std::string> names;
        for (at += 8; at + 4 <= end; at += 4 + Big(file, at, 4)) {
            if (Big(file, at, 4) >= 16 && Big(file, at + 4 + 8, 2) >= 4 && file[at + 16] != 0)
                names.emplace_back(file.begin() + long(at + 16), file.begin() + long(at + 20));
        }
        EXPECT_EQ(names, (std::vector<std::string> {"STYL", "CHAR", "CELL", "LKUP", "FNTM"}));
    }
}

// Text in a symbol font keeps its bytes under that font's name, installed here or not (the font
// catalogue knows the symbol families workbooks name): a Wingdings check mark is the byte FC under
// "Wingdings", which Grix reads back as it was and libmwaw reads as the check mark it draws. Skipped
// for libmwaw without libmwaw-tools.
TEST_F(AWExport, TextInASymbolFontKeepsItsFontAndBytes)
{
    const struct {
        const char* font;
        std::u16string text;
        const char* libmwaw; // UTF-8
    } cells[] = {
        {"Wingdings", u"\u00FC", "\xE2\x9C\x93"},    // ✓
        {"Symbol", u"a", "\xCE\xB1"},                  // α
        {"Zapf Dingbats", u"4", "\xE2\x9C\x94"},      // ✔
    };
    const fs::path libmwaw = "/usr/bin/mwaw2text";
    if (!fs::exists(libmwaw))
        std::printf("mwaw2text (libmwaw-tools) is not installed: the file is not read by libmwaw\n");
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        mSource = std::make_unique<SVDocument>(nullptr);
        Begin();
        AddSheet(u"Marks");
        UInt16 row = 1;
        for (const auto& cell : cells) {
            Str255 name;
            name[0] = UInt8(std::strlen(cell.font));
            std::memcpy(name + 1, cell.font, name[0]);
            short number = 0;
            GetFNum(name, &number);
            ASSERT_NE(number, 0) << cell.font << " is known by its name";
            SVFTextStyle symbol {number, 100, 0, {0, 0, 0}, kSVTextSymbolFont};
            AddCell(row++, 1, cell.text, {}, nullptr, &symbol);
        }
        Finish();
        const std::string file = format == 6 ? "Marks6" : "Marks5";
        ASSERT_EQ(Export(file, format), noErr);
        const std::vector<UInt8> bytes = FileBytes(mScratch.Path() / file);
        EXPECT_TRUE(Contains(bytes, "\x01\xFC")) << "the check mark's byte";
        EXPECT_TRUE(Contains(bytes, "\x09Wingdings")) << "under its font's name";

        size_t index = 0;
        for (const auto& [place, cell] : Cells(*Reopen(mScratch.Path(), file)->GetSheet(1))) {
            ASSERT_LT(index, std::size(cells));
            SCOPED_TRACE(cells[index].font);
            EXPECT_EQ(cell.characters, cells[index].text);
            EXPECT_EQ(cell.textStyle.flags & kSVTextSymbolFont, kSVTextSymbolFont);
            Str255 name;
            GetFontName(cell.textStyle.font, name);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), cells[index].font);
            ++index;
        }
        EXPECT_EQ(index, std::size(cells));

        if (!fs::exists(libmwaw))
            continue;
        const grixtest::ProgramResult read =
            grixtest::RunProgram({libmwaw.string(), (mScratch.Path() / file).string()}, mScratch.Path(), 60);
        ASSERT_EQ(read.status, 0) << read.err;
        std::istringstream lines(read.out);
        for (const auto& cell : cells) {
            std::string line;
            ASSERT_TRUE(std::getline(lines, line));
            EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), cell.libmwaw) << cell.font;
        }
    }
}

// An AppleWorks cell holds one font: a cell whose text has runs of other fonts goes out in one font, and
// the note names it; runs of one font that differ otherwise (bold) are no change. A Wingdings check
// mark before " Done" in Calibri (an Open XML workbook's rich text, made here) keeps the mark's byte
// under Wingdings, so " Done" is drawn in Wingdings too: libmwaw shows those bytes as the symbols
// Wingdings draws. Text of another script takes that script's font whatever its runs' fonts were.
// Grix reads the texts back; libmwaw reads them (skipped without libmwaw-tools).
TEST_F(AWExport, RunsOfOtherFontsInACellAreNamed)
{
    HearRunMessages();
    const auto run = [](const char* font, const char* text, bool bold = false, int family = 0) {
        return std::string("<r><rPr>") + (bold ? "<b/>" : "") + "<sz val=\"11\"/><rFont val=\"" + font + "\"/>"
            + (family ? "<family val=\"" + std::to_string(family) + "\"/>" : std::string())
            + "</rPr><t xml:space=\"preserve\">" + text + "</t></r>";
    };
    const struct {
        std::string runs;
        const char* text; // as Grix reads it back, UTF-8
        const char* font; // the cell's as Grix reads it back (null: the family installed for its script)
        bool named;
        const char* libmwaw;
    } cases[] = {
        {run("Wingdings", "\xC3\xBC") + run("Calibri", " Done"), "\xC3\xBC Done", "Wingdings", true,
            "\xE2\x9C\x93 \xF0\x9F\x91\x8E\xE2\x9E\xA1\xE2\x96\xA0\xE2\x99\x8F"}, // ✓ 👎➡■♏
        {run("Calibri", "Total ") + run("Calibri", "12", true), "Total 12", "Calibri", false, "Total 12"},
        {run("Arial", "a") + run("Times New Roman", "b"), "ab", "Arial", true, "ab"},
        {run("Arial", "\xD0\x9F\xD1\x80\xD0\xB8") + run("Times New Roman", "\xD0\xB2\xD0\xB5\xD1\x82"),
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", nullptr, true,
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}, // Привет
        // A font no face has, asked for as a serif and a sans serif face: two stand-ins, one name.
        {run("Foo Sans", "a", false, 2) + run("Foo Sans", "b", false, 1), "ab", "Foo Sans", false, "ab"},
    };
    std::string rows;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string r = std::to_string(i + 1);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is>" + cases[i].runs + "</is></c></row>";
    }
    WriteFile(mScratch.Path() / "Runs.xlsx",
        xlsxtest::WorkbookBuilder().AddSheet("Runs", "<sheetData>" + rows + "</sheetData>").Build());
    ASSERT_EQ(ImportFile("Runs.xlsx", mSource), noErr);
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        const std::string name = "Runs" + std::to_string(format) + ".cwk";
        ASSERT_EQ(Export(name, format), kErrExportShortened);
        EXPECT_EQ(SVPluginHost::RunMessage(),
            "Texts whose characters their font lacks in AppleWorks went out in a font that has them in 1 cell: "
            "Runs!A4 (\u201CArial\u201D as \u201CGeneva CY\u201D). An AppleWorks cell holds one font: text in other "
            "fonts took the cell's font in 3 cells: Runs!A1, Runs!A3:A4.");
        const std::vector<UInt8> bytes = FileBytes(mScratch.Path() / name);
        EXPECT_TRUE(Contains(bytes, "\x06\xFC Done")) << "the check mark's byte, then the rest";
        EXPECT_TRUE(Contains(bytes, "\x09Geneva CY")) << "the Cyrillic text's font";
        // Its fonts' names last while the document does.
        const auto reopened = Reopen(mScratch.Path(), name);
        auto written = Cells(*reopened->GetSheet(1));
        const std::vector<std::string> libmwaw = LibmwawLines(mScratch.Path() / name, mScratch.Path());
        for (UInt16 row = 1; row <= std::size(cases); ++row) {
            const auto& c = cases[row - 1];
            SCOPED_TRACE(c.text);
            const HostCell& back = written[std::make_pair(row, UInt16(1))];
            const auto* units = reinterpret_cast<const UniChar*>(back.characters.data());
            EXPECT_EQ(xlsxtest::Utf8Of(units, back.characters.size()), c.text);
            Str255 font;
            GetFontName(back.textStyle.font, font);
            if (c.font)
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(font + 1), font[0]), c.font);
            if (!libmwaw.empty()) {
                ASSERT_LT(size_t(row - 1), libmwaw.size());
                EXPECT_EQ(libmwaw[row - 1], c.libmwaw) << "as libmwaw reads it";
            }
        }
    }
    if (!fs::exists("/usr/bin/mwaw2text"))
        std::printf("mwaw2text (libmwaw-tools) is not installed: the texts are not read by libmwaw\n");
}

// A font goes out under the workbook's name where the file can hold it; where not, under the name it
// can, and the note says which: a text of another script under that script's Mac font, a name Mac Roman
// cannot spell under the family that draws it here, a name longer than the 63 bytes of the font map cut,
// and the cells of a name longer than the 255 bytes Grix keeps.
// mwaw2raw (libmwaw-tools) names the fonts of the formats as the file holds them; skipped without it.
TEST_F(AWExport, FontsWrittenUnderOtherNamesAreNamed)
{
    HearRunMessages();
    const std::string longName = "Font " + std::string(65, 'x');
    const std::string tooLong = "Font " + std::string(300, 'y');
    const std::string gothic = "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"; // ＭＳ Ｐゴシック
    const struct {
        std::string font;
        const char* text; // UTF-8
        const char* written; // the name in the file: null for the family drawing it here
    } cases[] = {
        {"Verdana", "plain", "Verdana"},
        {"Calibri", "\xD0\x9F\xD1\x80\xD0\xB8", "Geneva CY"},                         // При
        {"Calibri", "\xE6\x97\xA5\xE6\x9C\xAC", "Osaka"},                             // 日本
        {gothic, "abc", nullptr},
        {longName, "long", nullptr},
        {"Verdana", "again", "Verdana"},
        {tooLong, "longer", nullptr},
    };
    std::string rows;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string r = std::to_string(i + 1);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><r><rPr><sz val=\"11\"/><rFont val=\""
            + cases[i].font + "\"/></rPr><t>" + cases[i].text + "</t></r></is></c></row>";
    }
    WriteFile(mScratch.Path() / "Fonts.xlsx",
        xlsxtest::WorkbookBuilder().AddSheet("Fonts", "<sheetData>" + rows + "</sheetData>").Build());
    ASSERT_EQ(ImportFile("Fonts.xlsx", mSource), noErr);
    // What draws the two names no family has here, as the file then names them.
    const auto cells = Cells(*mSource->GetSheet(1));
    const auto drawnBy = [&](UInt16 row) {
        return FontFamilyNameUTF8(DrawingFontFamily(cells.at(std::make_pair(row, UInt16(1))).textStyle.font));
    };
    const std::string gothicWritten = drawnBy(4);
    ASSERT_FALSE(gothicWritten.empty());
    const std::string longWritten = longName.substr(0, 63);
    const auto quoted = [](const std::string& name) { return "\u201C" + name + "\u201D"; };
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        const std::string name = "Fonts" + std::to_string(format) + ".cwk";
        ASSERT_EQ(Export(name, format), kErrExportShortened);
        EXPECT_EQ(SVPluginHost::RunMessage(),
            "Fonts were written under other names than the workbook's: " + quoted(gothic) + " as "
                + quoted(gothicWritten) + ", " + quoted(longName) + " as " + quoted(longWritten) + " and "
                + quoted(tooLong.substr(0, 255)) + " as " + quoted(tooLong.substr(0, 63))
                + ". Texts whose characters their font lacks in AppleWorks went out in a font that has them in 2 "
                  "cells: Fonts!A2 (" + quoted("Calibri") + " as " + quoted("Geneva CY") + "); Fonts!A3 ("
                + quoted("Calibri") + " as " + quoted("Osaka")
                + "). Font names longer than the 255 bytes Grix keeps were cut in 1 cell: Fonts!A7.");
        const std::vector<UInt8> bytes = FileBytes(mScratch.Path() / name);
        for (const std::string& font : {std::string("Verdana"), std::string("Geneva CY"), std::string("Osaka"),
                 gothicWritten, longWritten})
            EXPECT_TRUE(Contains(bytes, char(font.size()) + font)) << font << " in the font map";
        const fs::path reader = "/usr/bin/mwaw2raw";
        if (!fs::exists(reader))
            continue;
        const grixtest::ProgramResult read =
            grixtest::RunProgram({reader.string(), (mScratch.Path() / name).string()}, mScratch.Path(), 60);
        ASSERT_EQ(read.status, 0) << read.err;
        for (const std::string& font : {std::string("Verdana"), std::string("Geneva CY"), longWritten})
            EXPECT_NE(read.out.find("style:font-name: " + font), std::string::npos) << font << " as libmwaw reads it";
    }
    if (!fs::exists("/usr/bin/mwaw2raw"))
        std::printf("mwaw2raw (libmwaw-tools) is not installed: the fonts are not read by libmwaw\n");
}

// A text of characters its font lacks in AppleWorks goes out in the Mac font of a script that has them,
// and the note names its cell with both fonts; where LibreOffice and libmwaw read that script's page as
// Mac Roman, the note names the cell with the script and what they show. The note is checked against
// what the file holds as libmwaw (mwaw2raw) reads it: each cell's font and text against the workbook's;
// LibreOffice shows the texts libmwaw reads (each skipped without its program). Grix reads every text
// back as it was.
TEST_F(AWExport, TextsInAnotherFontOrShownOtherwiseByOtherReadersAreNamed)
{
    HearRunMessages();
    const struct {
        const char* font;
        const char* text;   // UTF-8
        const char* script; // of the page it goes into
    } cases[] = {
        {"DejaVu Sans", "\u2192\u00FC", "Mac Simplified Chinese"},
        {"DejaVu Sans", "plain", "Mac Roman"},
        {"Calibri", "\u041F\u0440\u0438\u0432\u0435\u0442", "Mac Cyrillic"},
        {"Symbol", "\u65E5\u672C", "Mac Japanese"},
        {"Calibri", "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", "Mac Greek"},
        {"Arial", "\u05E9\u05DC\u05D5\u05DD", "Mac Hebrew"},
        {"Verdana", "\uD55C\uAD6D\uC5B4", "Mac Korean"},
        {"Calibri", "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", "Mac Greek"},
        {"Calibri", "caf\u00E9", "Mac Roman"},
        // C6 AD F0 A3: the bytes Apple's Mac Roman reads otherwise than the system's.
        {"Calibri", "\u9A97\u7A51", "Mac Simplified Chinese"},
    };
    std::string rows;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string r = std::to_string(i + 1);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><r><rPr><sz val=\"11\"/><rFont val=\""
            + cases[i].font + "\"/></rPr><t>" + cases[i].text + "</t></r></is></c></row>";
    }
    WriteFile(mScratch.Path() / "Scripts.xlsx",
        xlsxtest::WorkbookBuilder().AddSheet("Scripts", "<sheetData>" + rows + "</sheetData>").Build());
    ASSERT_EQ(ImportFile("Scripts.xlsx", mSource), noErr);
    if (!fs::exists("/usr/bin/mwaw2raw"))
        std::printf("mwaw2raw (libmwaw-tools) is not installed: the note is not checked against the file\n");
    const auto quoted = [](const std::string& text) { return "\u201C" + text + "\u201D"; };
    Handle sheetName = nullptr;
    PtrToHand(u"Scripts", &sheetName, 14);
    const SVSheetName sheet {sheetName, 0};
    SVNamedCells emptyListing;
    emptyListing.BeginSheet(&sheet);
    DisposeHandle(sheetName);
    std::vector<fs::path> files;
    std::vector<std::map<UInt16, LibmwawCell>> read;
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        const fs::path file = mScratch.Path() / ("Scripts" + std::to_string(format) + ".cwk");
        ASSERT_EQ(Export(file.filename().string(), format), kErrExportShortened);
        const std::string message = SVPluginHost::RunMessage();
        const auto written = Cells(*Reopen(mScratch.Path(), file.filename().string())->GetSheet(1));
        const std::map<UInt16, LibmwawCell> libmwaw = LibmwawCells(file, mScratch.Path());
        SVNamedCells fonts = emptyListing, shown = emptyListing;
        for (UInt16 row = 1; row <= std::size(cases); ++row) {
            const auto& c = cases[row - 1];
            SCOPED_TRACE(c.text);
            const HostCell& back = written.at(std::make_pair(row, UInt16(1)));
            const auto* units = reinterpret_cast<const UniChar*>(back.characters.data());
            EXPECT_EQ(xlsxtest::Utf8Of(units, back.characters.size()), c.text) << "as Grix reads it";
            const auto cell = libmwaw.find(row);
            if (cell == libmwaw.end())
                continue;
            if (cell->second.font != c.font)
                fonts.Add({row, 1}, quoted(c.font) + " as " + quoted(cell->second.font));
            if (cell->second.text != c.text)
                shown.Add({row, 1}, std::string(c.script) + ", shown there as " + quoted(cell->second.text));
        }
        if (libmwaw.empty())
            continue;
        EXPECT_EQ(message,
            fonts.Listing("Texts whose characters their font lacks in AppleWorks went out in a font that has them in")
                + " "
                + shown.Listing("LibreOffice and libmwaw read the Mac pages of some scripts as Mac Roman, so they show "
                                "other characters than AppleWorks in"));
        files.push_back(file);
        read.push_back(libmwaw);
    }
    if (files.empty() || !grixtest::HasLibreOffice())
        return;
    const auto books = grixtest::LibreOfficeRowsOfEach(files, mScratch.Path());
    ASSERT_EQ(books.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].filename().string() + ", as LibreOffice shows it");
        ASSERT_EQ(books[i].size(), std::size(cases));
        for (UInt16 row = 1; row <= std::size(cases); ++row)
            EXPECT_EQ(books[i][row - 1].front(), read[i].at(row).text) << "row " << row;
    }
}

// A workbook of 3,000 fonts, more than any spreadsheet program's, a cell in each: the style sheet of its
// thousands of styles passes 64 KB, and each cell keeps its font by the workbook's name. Grix reads each
// cell back in its font, and libmwaw (mwaw2raw; skipped without libmwaw-tools) each cell's text in it.
TEST_F(AWExport, AWorkbookOfThousandsOfFontsKeepsEachCellsFont)
{
    HearRunMessages();
    constexpr int kFonts = 3000;
    const auto fontName = [](int n) { return "Nofont " + std::to_string(n); };
    std::string fonts = "<fonts count=\"" + std::to_string(kFonts + 1) + "\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>";
    std::string formats = "<cellXfs count=\"" + std::to_string(kFonts + 1)
        + "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>";
    std::string rows;
    for (int n = 1; n <= kFonts; ++n) {
        const std::string r = std::to_string(n);
        fonts += "<font><sz val=\"11\"/><name val=\"" + fontName(n) + "\"/></font>";
        formats += "<xf numFmtId=\"0\" fontId=\"" + r + "\" fillId=\"0\" borderId=\"0\" applyFont=\"1\"/>";
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"" + r + "\" t=\"inlineStr\"><is><t>c" + r + "</t></is></c></row>";
    }
    WriteFile(mScratch.Path() / "Fonts.xlsx",
        xlsxtest::WorkbookBuilder()
            .SetStyles(fonts + "</fonts><fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
                "<borders count=\"1\"><border/></borders>" + formats + "</cellXfs>")
            .AddSheet("Fonts", "<sheetData>" + rows + "</sheetData>")
            .Build());
    ASSERT_EQ(ImportFile("Fonts.xlsx", mSource), noErr);
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        const std::string name = "Fonts" + std::to_string(format) + ".cwk";
        ASSERT_EQ(Export(name, format), noErr) << SVPluginHost::RunMessage();
        const auto reopened = Reopen(mScratch.Path(), name);
        const auto written = Cells(*reopened->GetSheet(1));
        const std::map<UInt16, LibmwawCell> libmwaw = LibmwawCells(mScratch.Path() / name, mScratch.Path());
        ASSERT_EQ(written.size(), size_t(kFonts));
        for (UInt16 row = 1; row <= kFonts; ++row) {
            const std::string text = "c" + std::to_string(row);
            const HostCell& back = written.at(std::make_pair(row, UInt16(1)));
            EXPECT_EQ(back.text, text);
            EXPECT_EQ(FontFamilyNameUTF8(back.textStyle.font), fontName(row)) << text;
            if (libmwaw.empty())
                continue;
            const auto read = libmwaw.find(row);
            ASSERT_NE(read, libmwaw.end()) << text;
            EXPECT_EQ(read->second.text, text);
            EXPECT_EQ(read->second.font, fontName(row)) << text;
        }
    }
    if (!fs::exists("/usr/bin/mwaw2raw"))
        std::printf("mwaw2raw (libmwaw-tools) is not installed: the cells are not read by libmwaw\n");
}

// Text of other scripts goes into the script its characters name, with a font of that script, whatever
// font drew it; Han text into the first East Asian script that holds all of it, installed here or not;
// what no script holds is reported; Latin text that Mac Roman lacks goes into Mac Central European,
// which no family here shows, before any East Asian script (Mac Korean also holds Ł). The machine has
// a Japanese family (fonts-droid-fallback), and Latin families that show Greek and Cyrillic. A CR LF
// in a cell is one line break.
TEST_F(AWExport, TextOfOtherScriptsKeepsItsCharacters)
{
    const std::string family = "Droid Sans Fallback";
    Str255 name;
    name[0] = UInt8(family.size());
    std::memcpy(name + 1, family.data(), family.size());
    short droid = 0;
    GetFNum(name, &droid);
    ASSERT_EQ(FontToScript(droid), smJapanese);
    SVFTextStyle drawnByDroid {};
    drawnByDroid.font = droid;
    drawnByDroid.size = 90;
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        mSource = std::make_unique<SVDocument>(nullptr);
        Begin();
        AddSheet(u"Data");
        AddCell(1, 1, u"\u65E5\u672C\u8A9Eabc");
        AddCell(2, 1, u"caf\u00E9");
        AddCell(3, 1, u"x\U0001F600");
        AddCell(4, 1, u"\u041F\u0440\u0438\u0432\u0435\u0442", {}, nullptr, &drawnByDroid);
        AddCell(5, 1, u"\u0393\u03B5\u03B9\u03B1", {}, nullptr, &drawnByDroid);
        AddCell(6, 1, u"one\r\ntwo\nthree");
        AddCell(7, 1, u"\u5433\u8FA6\u6B65", {}, nullptr, &drawnByDroid); // Japanese lacks all three
        AddCell(8, 1, u"\u5BEC\u983B"); // 寬 only in the rows Windows adds to Shift-JIS (FA AA)
        AddCell(9, 1, u"\u0141\u00F3d\u017A Gda\u0144sk");
        Finish();
        const std::string file = format == 6 ? "Book6" : "Book5";
        ASSERT_EQ(Export(file, format), kErrExportShortened) << "the emoji is in no script";
        const std::vector<UInt8> bytes = FileBytes(mScratch.Path() / file);
        // The cells' texts: a length byte, then Shift-JIS 93 FA 96 7B 8C EA and "abc"; Mac Roman 8E for é;
        // Mac Cyrillic and Mac Greek although a Japanese font drew them.
        EXPECT_TRUE(Contains(bytes, "\x09\x93\xFA\x96\x7B\x8C\xEA" "abc"));
        EXPECT_TRUE(Contains(bytes, "\x04" "caf\x8E"));
        EXPECT_TRUE(Contains(bytes, "\x02x?"));
        EXPECT_TRUE(Contains(bytes, "\x06\x8F\xF0\xE8\xE2\xE5\xF2"));
        EXPECT_TRUE(Contains(bytes, "\x04\xA1\xE5\xE9\xE1"));
        EXPECT_TRUE(Contains(bytes, "\x0Done\rtwo\rthree"));
        EXPECT_TRUE(Contains(bytes, "\x06\xA7\x64\xBF\xEC\xA8\x42")) << "Big5, as Mac Chinese Traditional";
        EXPECT_TRUE(Contains(bytes, "\x04\xBC\x65\xC0\x57"));
        EXPECT_TRUE(Contains(bytes, "\x0B\xFC\x97" "d\x90 Gda\xC4sk")) << "Mac Central European";
        // The font map names the scripts as a Mac does (Osaka 16384, Geneva CY 19456), not by the families
        // installed here.
        EXPECT_TRUE(Contains(bytes, std::string("\x40\x00\x00\x02\x05" "Osaka", 10)));
        EXPECT_TRUE(Contains(bytes, std::string("\x4C\x00\x00\x02\x09" "Geneva CY", 14)));
        EXPECT_TRUE(Contains(bytes, std::string("\x42\x00\x00\x02\x06" "Taipei", 11)));
        EXPECT_TRUE(Contains(bytes, std::string("\x78\x00\x00\x02\x09" "Geneva CE", 14)));
        EXPECT_FALSE(Contains(bytes, "Seoul"));
        EXPECT_FALSE(Contains(bytes, char(family.size()) + family));

        auto document = Reopen(mScratch.Path(), file);
        std::vector<std::u16string> texts;
        std::vector<ScriptCode> scripts;
        for (const auto& [place, cell] : Cells(*document->GetSheet(1))) {
            texts.push_back(cell.characters);
            const SInt16 font = cell.textStyle.font;
            // No family here shows Traditional Chinese or Central European: those rows keep the Mac
            // font's number, for the host's font matching (none in this fixture) to answer.
            Str255 fontName;
            GetFontName(font, fontName);
            if (FontToScript(font) != smTradChinese && FontToScript(font) != smCentralEuroRoman)
                EXPECT_NE(fontName[0], 0) << "an installed family shows row " << texts.size();
            scripts.push_back(FontToScript(font));
        }
        EXPECT_EQ(texts, (std::vector<std::u16string> {u"\u65E5\u672C\u8A9Eabc", u"caf\u00E9", u"x?",
                             u"\u041F\u0440\u0438\u0432\u0435\u0442", u"\u0393\u03B5\u03B9\u03B1",
                             u"one\rtwo\rthree", u"\u5433\u8FA6\u6B65", u"\u5BEC\u983B",
                             u"\u0141\u00F3d\u017A Gda\u0144sk"}));
        ASSERT_EQ(scripts.size(), 9u);
        EXPECT_EQ(scripts[0], smJapanese);
        EXPECT_EQ(scripts[3], smCyrillic) << "a font of the text's script";
        EXPECT_EQ(scripts[4], smGreek);
        EXPECT_EQ(scripts[6], smTradChinese);
        EXPECT_EQ(scripts[7], smTradChinese);
        EXPECT_EQ(scripts[8], smCentralEuroRoman);
    }
}

// Every script the exporter writes goes into its Mac page under the Mac font of that script, numbered at
// the start of the script's range; Grix's reader takes the page from that number and reads each text back
// as it was written. The bytes are worked out apart from Grix, by Python's codecs of the Mac pages
// (mac_roman, mac_latin2, mac_greek, mac_cyrillic, mac_arabic) and of the standards whose letters the
// other Mac pages hold at the same bytes (Shift-JIS, Big5, GB 2312, EUC-KR, ISO 8859-8, TIS-620). The
// machine has no Korean, Chinese, Arabic, Hebrew or Thai family: their texts go out all the same.
// libmwaw 0.3.21 (and LibreOffice, which reads AppleWorks through it) is an oracle only for the pages it
// has: Mac Roman, Central European, Cyrillic and Shift-JIS. It has no Mac Greek, Hebrew, Arabic, Thai,
// Korean or Chinese page under any font name and reads those bytes as Mac Roman, so for them the texts
// written here are the only oracle. The libmwaw part is skipped without libmwaw-tools.
TEST_F(AWExport, EveryScriptGoesIntoItsMacPageUnderAMacFontOfIt)
{
    const struct {
        ScriptCode script;
        std::u16string text;
        std::string bytes;
        std::string font;    // the font-map element: number, 2, the name's length and the name
        const char* libmwaw; // the text as libmwaw reads it (UTF-8), where it has the page
    } cells[] = {
        {smRoman, u"caf\u00E9 cr\u00E8me", "caf\x8E cr\x8Fme", "", "caf\xC3\xA9 cr\xC3\xA8me"},
        {smCentralEuroRoman, u"\u0141\u00F3d\u017A Gda\u0144sk", "\xFC\x97" "d\x90 Gda\xC4sk",
            std::string("\x78\x00\x00\x02\x09" "Geneva CE", 14), "\xC5\x81\xC3\xB3" "d\xC5\xBA Gda\xC5\x84sk"},
        {smGreek, u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", "\xB6\xEC\xEC\xE8\xEE\xE9\xEB\xC0",
            std::string("\x4A\x00\x00\x02\x0C" "Geneva Greek", 17), nullptr},
        {smCyrillic, u"\u041F\u0440\u0438\u0432\u0435\u0442", "\x8F\xF0\xE8\xE2\xE5\xF2",
            std::string("\x4C\x00\x00\x02\x09" "Geneva CY", 14),
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {smJapanese, u"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8",
            "\x93\xFA\x96\x7B\x8C\xEA\x83\x65\x83\x4C\x83\x58\x83\x67", std::string("\x40\x00\x00\x02\x05" "Osaka", 10),
            "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"},
        {smTradChinese, u"\u5433\u8FA6\u6B65", "\xA7\x64\xBF\xEC\xA8\x42",
            std::string("\x42\x00\x00\x02\x06" "Taipei", 11), nullptr},
        {smSimpChinese, u"\u7B80\u4F53\u4E2D\u6587", "\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4",
            std::string("\x70\x00\x00\x02\x07" "Beijing", 12), nullptr},
        {smKorean, u"\uD55C\uAD6D\uC5B4", "\xC7\xD1\xB1\xB9\xBE\xEE", std::string("\x44\x00\x00\x02\x05" "Seoul", 10),
            nullptr},
        {smArabic, u"\u0639\u0631\u0628\u064A", "\xD9\xD1\xC8\xEA", std::string("\x46\x00\x00\x02\x05" "Geeza", 10),
            nullptr},
        {smHebrew, u"\u05E2\u05D1\u05E8\u05D9\u05EA", "\xF2\xE1\xF8\xE9\xFA",
            std::string("\x48\x00\x00\x02\x07" "Raanana", 12), nullptr},
        {smThai, u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", "\xC0\xD2\xC9\xD2\xE4\xB7\xC2",
            std::string("\x68\x00\x00\x02\x08" "Ayuthaya", 13), nullptr},
    };
    const fs::path libmwaw = "/usr/bin/mwaw2text";
    if (!fs::exists(libmwaw))
        std::printf("mwaw2text (libmwaw-tools) is not installed: the texts are not read by libmwaw\n");
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        OneColumnOf(u"Scripts", cells);
        const std::string name = format == 6 ? "Book6" : "Book5";
        // Every text fits its page; those of the pages other readers take for Mac Roman are named.
        HearRunMessages();
        ASSERT_EQ(Export(name, format), kErrExportShortened);
        const std::string message = SVPluginHost::RunMessage();
        for (size_t row = 1; row <= std::size(cells); ++row) {
            const bool named = message.find("Scripts!A" + std::to_string(row) + " (") != std::string::npos;
            EXPECT_EQ(named, !cells[row - 1].libmwaw) << "row " << row << ": " << message;
        }
        // Read back without the host's font service, which gives the Mac fonts no family here has
        // families of their names in the Roman range.
        SVCallbacks::InstallCallbacks(nullptr);
        const std::vector<UInt8> bytes = FileBytes(mScratch.Path() / name);
        for (const auto& cell : cells) {
            SCOPED_TRACE(cell.bytes);
            EXPECT_TRUE(Contains(bytes, char(cell.bytes.size()) + cell.bytes)) << "the text in its Mac page";
            if (!cell.font.empty())
                EXPECT_TRUE(Contains(bytes, cell.font)) << "the script's Mac font";
        }

        auto document = Reopen(mScratch.Path(), name);
        size_t row = 0;
        for (const auto& [place, cell] : Cells(*document->GetSheet(1))) {
            ASSERT_LT(row, std::size(cells));
            EXPECT_EQ(cell.characters, cells[row].text) << "row " << row + 1;
            ASSERT_NE(cell.runCount, 0u) << "row " << row + 1;
            EXPECT_EQ(FontToScript(cell.textStyle.font), cells[row].script) << "row " << row + 1;
            ++row;
        }
        EXPECT_EQ(row, std::size(cells));

        if (!fs::exists(libmwaw))
            continue;
        const grixtest::ProgramResult read =
            grixtest::RunProgram({libmwaw.string(), (mScratch.Path() / name).string()}, mScratch.Path(), 60);
        ASSERT_EQ(read.status, 0) << read.err;
        for (const auto& cell : cells) {
            if (cell.libmwaw)
                EXPECT_NE(read.out.find(cell.libmwaw), std::string::npos) << cell.libmwaw << " in\n" << read.out;
        }
    }
}

// libmwaw (and LibreOffice through it) reads the texts of other scripts with every character: it knows
// Shift-JIS from Osaka, Mac Cyrillic from a " CY" family and Mac Central European from a " CE" one,
// and names the formats' fonts by the 'FNTM' chunk. It has no Mac Greek, so Greek is not checked here, and no Mac Chinese Traditional: Taipei's
// text comes out as Mac Roman, which shows its bytes are Big5's (吳 A7 64, 增 BC 57), not a Mac
// Japanese reading of them or '?'. Skipped without libmwaw-tools.
TEST_F(AWExport, LibmwawReadsTheTextsOfOtherScripts)
{
    const fs::path reader = "/usr/bin/mwaw2raw";
    if (!fs::exists(reader))
        GTEST_SKIP() << "mwaw2raw (libmwaw-tools) is not installed";
    const struct {
        std::u16string text;
        const char* read; // UTF-8
    } cells[] = {
        {u"caf\u00E9", "caf\xC3\xA9"},
        {u"\u041F\u0440\u0438\u0432\u0435\u0442", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {u"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8",
            "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"},
        {u"\u5433\u78A7\u82AC", "\xC3\x9F" "d\xE2\x88\xAB\xE2\x80\x94\xE2\x84\xA2\xE2\x80\x9A"}, // ßd∫—™‚
        {u"\u589E\u52A0", "\xC2\xBAW\xE2\x80\xA2["},                                                // ºW•[
        {u"\u0141\u00F3d\u017A Gda\u0144sk", "\xC5\x81\xC3\xB3" "d\xC5\xBA Gda\xC5\x84sk"},
    };
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        OneColumnOf(u"Data", cells);
        const std::string name = format == 6 ? "Book6" : "Book5";
        ASSERT_EQ(Export(name, format), kErrExportShortened) << "Taipei's text is named";
        const grixtest::ProgramResult read =
            grixtest::RunProgram({reader.string(), (mScratch.Path() / name).string()}, mScratch.Path(), 60);
        ASSERT_EQ(read.status, 0) << read.err;
        for (const auto& cell : cells)
            EXPECT_NE(read.out.find(std::string("insertText(text: ") + cell.read + ")"), std::string::npos) << cell.read;
        for (const char* font : {"Osaka", "Geneva CY", "Taipei", "Geneva CE"})
            EXPECT_NE(read.out.find(std::string("style:font-name: ") + font), std::string::npos) << font;
    }
}
