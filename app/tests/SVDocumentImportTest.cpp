// Imports through real bundles loaded with dlopen: a test importer that sends
// every kind of record, and the delimited-text importer of the application.
#include "app/SVDocument.h"

#include "app/SVAppCore.h"
#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/tests/PluginHostTestSupport.h"
#include "testing/WesternTexts.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/UTF8Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

using namespace pluginhosttest;

std::string HandleText(Handle inHandle)
{
    if (!inHandle)
        return {};
    return std::string(*inHandle, size_t(GetHandleSize(inHandle)));
}

// ASCII test texts, whichever way the list stores them.
std::string StoredText(const SVTextList& inTexts, SInt32 inIndex)
{
    unsigned long length = 0;
    std::string text;
    if (inTexts.IsUnicode()) {
        const UniChar* units = inTexts.GetUniTextPtr(inIndex, length);
        for (unsigned long i = 0; units && i < length; ++i)
            text += char(units[i]);
    } else if (const UInt8* bytes = inTexts.GetTextPtr(inIndex, length)) {
        text.assign(reinterpret_cast<const char*>(bytes), length);
    }
    return text;
}

// Any text, as UTF-8, from a list that keeps Unicode.
std::string StoredUTF8(const SVTextList& inTexts, SInt32 inIndex)
{
    unsigned long length = 0;
    const UniChar* units = inTexts.IsUnicode() ? inTexts.GetUniTextPtr(inIndex, length) : nullptr;
    return units ? grix::text::ToUTF8(units, length) : "<not Unicode>";
}

std::string CellText(const SVSheet& inSheet, UInt16 inRow, UInt16 inColumn,
    std::string (*inRead)(const SVTextList&, SInt32) = StoredText)
{
    const SVCellList& cells = inSheet.GetCellList();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(cells.GetCount()); ++i) {
        const SVCellData& cell = cells[i];
        if (cell.location.row == inRow && cell.location.column == inColumn) {
            return inRead(inSheet.GetTextList(), cell.content.textIndex);
        }
    }
    return "<none>";
}

class DocumentImportTest : public TestAppFixture {
protected:
    void SetUp() override
    {
        TestAppFixture::SetUp();
        SVCallbacks::InstallCallbacks(nullptr);
        mApp.GetPrefs().GetImportDelimData()->askEachTime = 0;
    }
    // The host of an application folder holding the importers.
    void Discover(const fs::path& inAppFolder)
    {
        FSSpec application = SpecIn(inAppFolder, "Grix");
        mHost.LookForPlugins(mHost.GetImporterList(), application, kSVPluginValidImporter);
    }
    FSSpec MakeFile(const std::string& inName, const std::string& inContent)
    {
        WriteFile(mScratch.Path() / inName, inContent);
        return SpecIn(mScratch.Path(), inName);
    }

    SVAppCore mApp;
    SVPluginHost mHost;
};

TEST_F(DocumentImportTest, TestImporterFillsEveryKindOfRecord)
{
    Discover(fs::path(GRIX_TEST_IMPORT_APPS_DIR) / "Full");
    SVDocument document(&mHost);
    const FSSpec file = MakeFile("book.bin", "anything");
    EXPECT_EQ(document.ImportDocument(&file), noErr);
    EXPECT_EQ(SVCallbacks::GetCurrentDocument(), nullptr);
    EXPECT_EQ(SVCallbacks::GetCurrentSheet(), nullptr);
    EXPECT_EQ(document.GetDataForkLength(), 8u);

    const SVFileInfo& info = document.GetFileInfo();
    EXPECT_EQ(HandleText(info.title), "Quarterly");
    EXPECT_EQ(info.subject, nullptr);
    EXPECT_EQ(HandleText(info.author), "Ann");
    EXPECT_EQ(info.formatId, 3);

    // Sheet, then top-left order; the name plays no part.
    SVNamedAreaList& names = document.GetNamedAreaList();
    ASSERT_EQ(names.GetCount(), 3u);
    const char* order[] = {"Zeta", "Alpha", "Later"};
    for (SInt32 i = 1; i <= 3; ++i) {
        SVNamedArea area {};
        ASSERT_TRUE(names.GetNamedArea(i, area));
        EXPECT_EQ(HandleText(area.name), order[i - 1]);
    }

    ASSERT_EQ(document.GetSheetCount(), 2);
    EXPECT_EQ(document.GetCurrentSheetIndex(), 1);
    SVSheet& first = *document.GetSheet(1);
    EXPECT_EQ(HandleText(first.GetSheetNameH()), "First");
    EXPECT_EQ(CellText(first, 1, 1), "Hello");
    EXPECT_EQ(CellText(first, 2, 2), "Bold");
    EXPECT_EQ(first.GetCellStyleList().GetCount(), 1u);
    EXPECT_EQ(first.GetMergedCellsList().GetCount(), 1u);
    GridCell last;
    first.GetBottomRightCell(last);
    EXPECT_EQ(last.row, 3);
    EXPECT_EQ(last.column, 2);
    // Ended acquisition: the rows with cells have records and seeds.
    EXPECT_EQ(first.GetRowList().GetCount(), 3u);

    // The converted anchor: column 2 from half its 65 pixels to column 3's start,
    // row 1 from half its 14 pixels to row 2's start.
    const SVPictureGeoList& pictures = first.GetPictureGeoList();
    ASSERT_EQ(pictures.GetCount(), 3u);
    SVPoint32 position;
    SVDimension16 size;
    ASSERT_TRUE(pictures.GetPositionAndSize(1, position, size));
    EXPECT_EQ(position.h, 97);
    EXPECT_EQ(position.v, 7);
    EXPECT_EQ(size.width, 34);
    EXPECT_EQ(size.height, 8);
    SVPictureData entry;
    EXPECT_NE(pictures.GetPicture(1, 10000, entry), nullptr);
    EXPECT_EQ(entry.objectKind, 8);
    // The text box's text lives in the sheet's text list.
    pictures.GetPicture(2, 10000, entry);
    EXPECT_EQ(entry.kind, kSVPictureDrawing);
    EXPECT_EQ(StoredText(first.GetTextList(), entry.textIndex), "Box");
    EXPECT_EQ(entry.textRect.bottom, 30);

    SVPictureList& list = document.GetPictureList();
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_TRUE(list.IsPictureValid(1));
    EXPECT_TRUE(list.IsPictureValid(2));
    EXPECT_FALSE(list.IsPictureValid(3)); // a chart without a preview
    EXPECT_TRUE(list.HasUnsupportedPicture());
    first.RemoveUnsupportedPictures();
    EXPECT_EQ(pictures.GetCount(), 2u);
    EXPECT_EQ(list.GetCount(), 3u);

    SVSheet& second = *document.GetSheet(2);
    EXPECT_EQ(HandleText(second.GetSheetNameH()), "Second");
    EXPECT_EQ(CellText(second, 4, 3), "x");
    EXPECT_EQ(second.GetColumnList().GetDefaultColumnData().width, 80);
}

TEST_F(DocumentImportTest, FailedRunsLeaveAsTheirCode)
{
    struct Case {
        const char* fault;
        const char* appFolder;
        bool withFile;
        SInt32 code;
    };
    const Case cases[] = {
        {"no importer takes the file", "", true, kErrNoImporter},
        {"no file", "Full", false, kErrNotReadable},
        {"a cell before any sheet", "CellFirst", true, err_NilPointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SVPluginHost host;
        fs::path folder = fs::path(GRIX_TEST_IMPORT_APPS_DIR) / c.appFolder;
        if (!*c.appFolder) {
            folder = mScratch.Path() / "EmptyApp";
            fs::create_directories(folder / "Importers");
        }
        FSSpec application = SpecIn(folder, "Grix");
        host.LookForPlugins(host.GetImporterList(), application, kSVPluginValidImporter);
        SVDocument document(&host);
        const FSSpec file = MakeFile("book.bin", "data");
        SInt32 thrown = noErr;
        try {
            document.ImportDocument(c.withFile ? &file : nullptr);
        } catch (const LException& e) {
            thrown = e.GetErrorCode();
        }
        EXPECT_EQ(thrown, c.code);
        EXPECT_EQ(SVCallbacks::GetCurrentDocument(), nullptr);
    }
}

TEST_F(DocumentImportTest, WorkbookWithoutSheetsGetsOneEmptySheet)
{
    Discover(fs::path(GRIX_TEST_IMPORT_APPS_DIR) / "Empty");
    SVDocument document(&mHost);
    const FSSpec file = MakeFile("empty.bin", "");
    EXPECT_EQ(document.ImportDocument(&file), noErr);
    ASSERT_EQ(document.GetSheetCount(), 1);
    EXPECT_EQ(document.GetCurrentSheet(), document.GetSheet(1));
    EXPECT_EQ(document.GetSheet(1)->GetSheetNameH(), nullptr);
    EXPECT_EQ(document.GetSheet(1)->GetCellList().GetCount(), 0u);
    document.SelectSheet(0);
    document.SelectSheet(2);
    EXPECT_EQ(document.GetCurrentSheetIndex(), 1);
}

TEST_F(DocumentImportTest, FileInformationIsKeptAsCopies)
{
    SVDocument document(nullptr);
    const FSSpec missing = SpecIn(mScratch.Path(), "missing.bin");
    EXPECT_EQ(document.GetBasicFileInfo(missing), fnfErr);
    EXPECT_EQ(document.GetDataForkLength(), 0u);
    EXPECT_EQ(document.GetModificationDate(), 0u);
    const FSSpec file = MakeFile("book.bin", "12345");
    EXPECT_EQ(document.GetBasicFileInfo(file), noErr);
    EXPECT_EQ(document.GetDataForkLength(), 5u);
    EXPECT_NE(document.GetModificationDate(), 0u);

    Handle title = nullptr;
    ASSERT_EQ(PtrToHand("First", &title, 5), noErr);
    SVFileInfo info {title, nullptr, nullptr, 2, 0, 0};
    document.AddFileInfo(info);
    ASSERT_EQ(PtrToXHand("Again", title, 5), noErr);
    info.formatId = 5;
    document.AddFileInfo(info); // replaces the first copy, which must not leak
    DisposeHandle(title);
    EXPECT_EQ(HandleText(document.GetFileInfo().title), "Again");
    EXPECT_EQ(document.GetFileInfo().formatId, 5);
}

TEST_F(DocumentImportTest, DocumentWithoutHostCannotImport)
{
    SVDocument document(nullptr);
    const FSSpec file = MakeFile("book.bin", "data");
    try {
        document.ImportDocument(&file);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
    }
}

TEST_F(DocumentImportTest, DelimitedTextThroughTheTextImporter)
{
    Discover(fs::path(GRIX_APP_DIR));
    SVDocument document(&mHost);
    const FSSpec file = MakeFile("table.txt", "name\tcount\rpears\t12\rplums\t7\r");
    EXPECT_EQ(document.ImportDocument(&file), noErr);
    ASSERT_EQ(document.GetSheetCount(), 1);
    const SVSheet& sheet = *document.GetSheet(1);
    EXPECT_EQ(CellText(sheet, 1, 1), "name");
    EXPECT_EQ(CellText(sheet, 1, 2), "count");
    EXPECT_EQ(CellText(sheet, 2, 1), "pears");
    EXPECT_EQ(CellText(sheet, 3, 2), "7");
    EXPECT_EQ(document.GetFileInfo().formatId, 4);
}

// Without a question a .csv file is split at its commas and a .tsv file at its tabs, whatever the
// settings, and any file at the delimiter that splits its rows alike; UTF-8 reaches the sheet as the
// characters it holds.
// A file that is not UTF-8 is read in the code page for such files, Windows Latin 1 until chosen
// (UTF-8 only as a tool sets it, each stray byte a U+FFFD); a file with a Mac file type in the Mac
// code page; a semicolon .csv file at its semicolons.
TEST_F(DocumentImportTest, TextThatIsNotUtf8IsReadInItsCodePage)
{
    Discover(fs::path(GRIX_APP_DIR));
    struct Case {
        const char* what;
        std::string content;
        UInt32 stored;
        SInt16 storedFamily;
        bool macFile;
        const char* a2;
        const char* b2;
    };
    const Case cases[] = {
        {"Latin-1 at semicolons", "Name;Ort\r\nM\xFCller;Stra\xDF" "e\r\n", kDefaultImportCodePage, 2, false,
         "Müller", "Straße"},
        {"UTF-8 set by a tool", "Name;Ort\r\nM\xFCller;Stra\xDF" "e\r\n", kUTF8TextEncoding, 5, false,
         "M\uFFFDller", "Stra\uFFFDe"},
        {"another code page stored", "Name;Ort\r\n\xCC\xEE\xF1\xEA\xE2\xE0;x\r\n", kTextEncodingWindowsCyrillic,
         2, false, "Москва", "x"},
        {"a Mac file", "Name,Ort\r\ncaf\x8E,Z\x9Frich\r\n", kDefaultImportCodePage, 2, true, "café", "Zürich"},
        {"UTF-8 whatever is stored", "Name;Ort\r\nM\xC3\xBCller;Stra\xC3\x9F" "e\r\n", kTextEncodingWindowsCyrillic,
         2, true, "Müller", "Straße"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mApp.GetPrefs().SetImportEncoding(c.stored);
        mApp.GetPrefs().SetImportPlatform(c.storedFamily);
        const FSSpec file = MakeFile("people.csv", c.content);
        if (c.macFile) {
            // Finder information lives in a companion, which a resource fork makes.
            FSpCreateResFile(&file, 'ttxt', 'TEXT', smRoman);
            ASSERT_EQ(ResError(), noErr);
            FInfo info {};
            ASSERT_EQ(FSpGetFInfo(&file, &info), noErr);
            info.fdType = 'TEXT';
            ASSERT_EQ(FSpSetFInfo(&file, &info), noErr);
        }
        SVDocument document(&mHost);
        ASSERT_EQ(document.ImportDocument(&file), noErr);
        const SVSheet& sheet = *document.GetSheet(1);
        EXPECT_EQ(CellText(sheet, 2, 1, StoredUTF8), c.a2);
        EXPECT_EQ(CellText(sheet, 2, 2, StoredUTF8), c.b2);
        EXPECT_EQ(mApp.GetPrefs().GetImportEncoding(), c.stored) << "the settings stay";
        FSpDelete(&file);
    }
}

namespace {

// Answers the question with an encoding, or keeps the one proposed (0), and stores a code page it
// answers in the preferences as the dialog does; notes why the encoding was proposed.
class EncodingAnswer : public SVDelimiterAsker {
public:
    explicit EncodingAnswer(CPreferences& inPrefs) : prefs(inPrefs) {}
    bool AskDelimiters(UInt8, SVEncodingReason inReason, UInt32 inStrayBytes, SVDelimData&, UInt32& ioEncoding) override
    {
        reason = inReason;
        strayBytes = inStrayBytes;
        proposed = ioEncoding;
        if (answer != 0)
            ioEncoding = answer;
        if (ioEncoding != kUTF8TextEncoding) {
            prefs.SetImportEncoding(ioEncoding);
            prefs.SetImportPlatform(answerFamily);
        }
        return true;
    }
    CPreferences& prefs;
    UInt32 answer = 0;
    SInt16 answerFamily = CPreferences::kMacPlatform;
    SVEncodingReason reason = SVEncodingReason::kSettings;
    UInt32 strayBytes = 0;
    UInt32 proposed = 0;
};

// A cell's row and column.
using CellPlace = std::pair<size_t, size_t>;

// Every cell of the sheet, (row, column) to its text in UTF-8.
std::map<CellPlace, std::string> CellsOf(const SVSheet& inSheet)
{
    std::map<CellPlace, std::string> texts;
    const SVCellList& cells = inSheet.GetCellList();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(cells.GetCount()); ++i) {
        const SVCellData& cell = cells[i];
        texts[{cell.location.row, cell.location.column}] = StoredUTF8(inSheet.GetTextList(), cell.content.textIndex);
    }
    return texts;
}

// 4,000 rows of names in UTF-8; the row given holds what is put there instead.
std::string Names(int inRow = 0, const std::string& inInstead = {})
{
    std::string text;
    for (int row = 1; row <= 4000; ++row)
        text += row == inRow ? inInstead : "Zo\xC3\xAB,\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\n";
    return text;
}

} // namespace

// One stray byte does not turn a UTF-8 file into a code page's: the file is proposed as UTF-8,
// named with its stray bytes, and each of them shows as U+FFFD; a NUL byte too. The code page is
// one choice away, and UTF-8 is among the choices for a file that is not UTF-8. A file with a few
// stray bytes and no UTF-8 is read in the code page whose letters they are.
TEST_F(DocumentImportTest, TextThatIsUtf8ButForAFewBytesIsReadAsUtf8)
{
    Discover(fs::path(GRIX_APP_DIR));
    EncodingAnswer question(mApp.GetPrefs());
    mApp.SetDelimiterAsker(&question);
    mApp.GetPrefs().GetImportDelimData()->askEachTime = 1;
    std::string ascii;
    for (int row = 1; row <= 4000; ++row)
        ascii += "Zoe,Athens\n";
    struct Case {
        const char* what;
        std::string content;
        UInt32 answer; // 0: the proposal kept
        SVEncodingReason reason;
        UInt32 strayBytes;
        UInt16 row; // where the stray bytes are
        const char* a;
        const char* b;
        const char* first; // A1
    };
    const Case cases[] = {
        {"one Latin-1 byte", Names(2000, "Zo\xEB,\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\n"), 0,
         SVEncodingReason::kUTF8Mostly, 1, 2000, "Zo\uFFFD", "Αθήνα", "Zoë"},
        {"one NUL past the first block", Names(3000, std::string("Zo\0,x\n", 6)), 0, SVEncodingReason::kUTF8Mostly,
         1, 3000, "Zo\uFFFD", "x", "Zoë"},
        {"a code page chosen", Names(2000, "Zo\xEB,x\n"), kTextEncodingWindowsLatin1, SVEncodingReason::kUTF8Mostly,
         1, 2000, "Zoë", "x", "ZoÃ«"},
        {"a few stray bytes and no UTF-8", ascii + "Zo\xEB,Ath\xE8nes\n", 0, SVEncodingReason::kWindowsText, 0, 4001,
         "Zoë", "Athènes", "Zoe"},
        {"UTF-8 chosen for them", ascii + "Zo\xEB,Ath\xE8nes\n", kUTF8TextEncoding, SVEncodingReason::kWindowsText, 0,
         4001, "Zo\uFFFD", "Ath\uFFFDnes", "Zoe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        question.answer = c.answer;
        const FSSpec file = MakeFile("names.csv", c.content);
        SVDocument document(&mHost);
        ASSERT_EQ(document.ImportDocument(&file), noErr);
        EXPECT_EQ(question.reason, c.reason);
        EXPECT_EQ(question.strayBytes, c.strayBytes);
        const SVSheet& sheet = *document.GetSheet(1);
        EXPECT_EQ(CellText(sheet, c.row, 1, StoredUTF8), c.a);
        EXPECT_EQ(CellText(sheet, c.row, 2, StoredUTF8), c.b);
        EXPECT_EQ(CellText(sheet, 1, 1, StoredUTF8), c.first);
        EXPECT_EQ(mApp.GetPrefs().GetImportEncoding(), kDefaultImportCodePage) << "the settings stay";
        FSpDelete(&file);
    }
    mApp.SetDelimiterAsker(nullptr);
}

// The question proposes each file's own page, saying which it is: Mac Roman for French, German,
// Spanish and Portuguese a Mac wrote, Windows Latin 1 for the same written on Windows, UTF-8 for
// UTF-8. The file is read in it.
TEST_F(DocumentImportTest, TheQuestionProposesEachFilesOwnPage)
{
    Discover(fs::path(GRIX_APP_DIR));
    EncodingAnswer question(mApp.GetPrefs());
    mApp.SetDelimiterAsker(&question);
    mApp.GetPrefs().GetImportDelimData()->askEachTime = 1;
    for (const grixtest::WesternTextFile& text : grixtest::WesternTextFiles()) {
        SCOPED_TRACE(text.what);
        const FSSpec file = MakeFile("text.csv", text.bytes);
        SVDocument document(&mHost);
        ASSERT_EQ(document.ImportDocument(&file), noErr);
        switch (text.page) {
        case grixtest::WesternPage::kMacRoman:
            EXPECT_EQ(question.reason, SVEncodingReason::kMacText);
            EXPECT_EQ(question.proposed, kTextEncodingMacRoman);
            break;
        case grixtest::WesternPage::kWindowsLatin1:
            EXPECT_EQ(question.reason, SVEncodingReason::kWindowsText);
            EXPECT_EQ(question.proposed, kTextEncodingWindowsLatin1);
            break;
        case grixtest::WesternPage::kUTF8:
            EXPECT_EQ(question.reason, text.stray ? SVEncodingReason::kUTF8Mostly : SVEncodingReason::kUTF8);
            EXPECT_EQ(question.proposed, kUTF8TextEncoding);
            break;
        }
        EXPECT_EQ(CellsOf(*document.GetSheet(1)), grixtest::CellsMadeOf<CellPlace>(text.text));
        EXPECT_EQ(mApp.GetPrefs().GetImportEncoding(), kDefaultImportCodePage) << "the settings stay";
        FSpDelete(&file);
    }
    mApp.SetDelimiterAsker(nullptr);
}

// An encoding chosen in the question is the file's: the next file is proposed its own page, or,
// where its bytes do not tell, the preferences' code page, not the one chosen before.
TEST_F(DocumentImportTest, TheEncodingChosenForAFileHoldsForItAlone)
{
    Discover(fs::path(GRIX_APP_DIR));
    EncodingAnswer question(mApp.GetPrefs());
    mApp.SetDelimiterAsker(&question);
    mApp.GetPrefs().GetImportDelimData()->askEachTime = 1;
    struct Step {
        const char* what;
        std::string bytes;
        UInt32 answer; // 0: the proposal kept
        SVEncodingReason reason;
        UInt32 proposed;
        const char* b2;
    };
    const Step steps[] = {
        // Москва reads as Œîñêâà in Windows Latin 1: letters among letters.
        {"Russian from a Mac, Mac Cyrillic chosen", "Stadt,Name\nx,\x8C\xEE\xF1\xEA\xE2\xE0\n",
         kTextEncodingMacCyrillic, SVEncodingReason::kWindowsText, kTextEncodingWindowsLatin1, "Москва"},
        {"German from Windows", "Name,Ort\nx,M\xFCller\n", 0, SVEncodingReason::kWindowsText,
         kTextEncodingWindowsLatin1, "Müller"},
        {"French from a Mac, Windows Latin 1 chosen", "Name,Ort\nx,caf\x8E\n", kTextEncodingWindowsLatin1,
         SVEncodingReason::kMacText, kTextEncodingMacRoman, "cafŽ"},
        {"German from a Mac", "Name,Ort\nx,M\x9Fller\n", 0, SVEncodingReason::kMacText, kTextEncodingMacRoman,
         "Müller"},
        {"a euro sign alone: the bytes do not tell", "Preis,Betrag\nx,\x80\n", 0, SVEncodingReason::kCodePage,
         kDefaultImportCodePage, "€"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        question.answer = step.answer;
        const FSSpec file = MakeFile("next.csv", step.bytes);
        SVDocument document(&mHost);
        ASSERT_EQ(document.ImportDocument(&file), noErr);
        EXPECT_EQ(question.reason, step.reason);
        EXPECT_EQ(question.proposed, step.proposed);
        EXPECT_EQ(CellText(*document.GetSheet(1), 2, 2, StoredUTF8), step.b2);
        EXPECT_EQ(mApp.GetPrefs().GetImportEncoding(), kDefaultImportCodePage) << "the settings stay";
        EXPECT_EQ(mApp.GetPrefs().GetImportPlatform(), CPreferences::kWindowsPlatform);
        FSpDelete(&file);
    }
    mApp.SetDelimiterAsker(nullptr);
}

// The column delimiter is proposed from the rows as the importer reads them: a byte-order mark is
// no text before a quoted first field.
TEST_F(DocumentImportTest, TheDelimiterOfAMarkedFileIsFoundBehindItsMark)
{
    Discover(fs::path(GRIX_APP_DIR));
    mApp.GetPrefs().GetImportDelimData()->columnKind = kSVDelimiterTab;
    const FSSpec file = MakeFile("people.txt", "\xEF\xBB\xBF\"Name, First\",Age\r\n\"Doe, Jane\",42\r\n");
    SVDocument document(&mHost);
    ASSERT_EQ(document.ImportDocument(&file), noErr);
    const SVSheet& sheet = *document.GetSheet(1);
    EXPECT_EQ(CellText(sheet, 1, 1, StoredUTF8), "Name, First");
    EXPECT_EQ(CellText(sheet, 1, 2, StoredUTF8), "Age");
    EXPECT_EQ(CellText(sheet, 2, 2, StoredUTF8), "42");
}

TEST_F(DocumentImportTest, TextFilesOfEveryNameAndUtf8WithoutAQuestion)
{
    Discover(fs::path(GRIX_APP_DIR));
    const std::string places = "\xEF\xBB\xBFZürich,東京,Москва\r\n";
    struct Case {
        const char* name;
        SInt16 setting;
        std::string content;
        const char* b1;
    };
    const Case cases[] = {
        {"places.csv", kSVDelimiterTab, places, "東京"},
        {"places.CSV", kSVDelimiterTab, places.substr(3), "東京"},
        {"places.tsv", kSVDelimiterComma, "Zürich\t東京,Москва\r\n", "東京,Москва"},
        {"places.txt", kSVDelimiterComma, places, "東京"},
        {"places.txt", kSVDelimiterTab, places, "東京"},
        {"places.txt", kSVDelimiterTab, places + "Oslo\r\n", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.setting));
        mApp.GetPrefs().GetImportDelimData()->columnKind = UInt16(c.setting);
        SVDocument document(&mHost);
        const FSSpec file = MakeFile(c.name, c.content);
        ASSERT_EQ(document.ImportDocument(&file), noErr);
        const SVSheet& sheet = *document.GetSheet(1);
        EXPECT_EQ(CellText(sheet, 1, 2, StoredUTF8), c.b1);
        EXPECT_EQ(mApp.GetPrefs().GetImportDelimData()->columnKind, UInt16(c.setting)) << "the settings stay";
        fs::remove(mScratch.Path() / c.name);
    }
    SVDocument document(&mHost);
    const FSSpec file = MakeFile("places.csv", places);
    ASSERT_EQ(document.ImportDocument(&file), noErr);
    EXPECT_EQ(CellText(*document.GetSheet(1), 1, 1, StoredUTF8), "Zürich");
    EXPECT_EQ(CellText(*document.GetSheet(1), 1, 3, StoredUTF8), "Москва");

    // Told to, a tool keeps the settings' delimiter for every name.
    mApp.SetColumnDelimiterByName(false);
    mApp.GetPrefs().GetImportDelimData()->columnKind = kSVDelimiterTab;
    SVDocument tabs(&mHost);
    ASSERT_EQ(tabs.ImportDocument(&file), noErr);
    EXPECT_EQ(CellText(*tabs.GetSheet(1), 1, 2, StoredUTF8), "<none>");
}

TEST_F(DocumentImportTest, TextImportStopsWhenTheUserCancelsTheDelimiters)
{
    // Asking each time with no dialog to ask in is a cancel.
    mApp.GetPrefs().GetImportDelimData()->askEachTime = 1;
    Discover(fs::path(GRIX_APP_DIR));
    SVDocument document(&mHost);
    const FSSpec file = MakeFile("table.txt", "a\tb\r");
    try {
        document.ImportDocument(&file);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), userCanceledErr);
    }
}

TEST_F(DocumentImportTest, DelimitedTextRoundTripThroughBothTextPlugins)
{
    Discover(fs::path(GRIX_APP_DIR));
    FSSpec application = SpecIn(fs::path(GRIX_APP_DIR), "Grix");
    mHost.LookForPlugins(mHost.GetExporterList(), application, kSVPluginValidExporter);
    mApp.GetPrefs().GetExportDelimData()->askEachTime = 0;
    SVDocument document(&mHost);
    const std::string table = "name\tcount\rpears\t12\rplums\t7\r";
    const FSSpec file = MakeFile("table.txt", table);
    ASSERT_EQ(document.ImportDocument(&file), noErr);

    struct Case {
        const char* name;
        bool allSheets;
        SVCellArea area;
        std::string expected;
    };
    const Case cases[] = {
        {"all sheets", true, {{1, 1}, {0xFFFF, 0xFFFF}}, table},
        {"selection", false, {{2, 2}, {3, 2}}, "12\r7\r"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        document.GetSheet(1)->SetExportArea(test.area);
        document.ResetExportCursors();
        Handle text = nullptr;
        Handle styl = nullptr;
        SVCallbacks::SetCurrentDocument(&document);
        const SInt32 result = mHost.ExportToHandleByType(text, styl, 4, test.allSheets);
        SVCallbacks::FinalizeExport();
        EXPECT_EQ(result, noErr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(*text, size_t(GetHandleSize(text))), test.expected);
        DisposeHandle(text);
        if (styl)
            DisposeHandle(styl);
    }
}

} // namespace
