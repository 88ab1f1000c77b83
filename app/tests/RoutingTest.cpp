// File kinds and routing: the kind of a file from its type, name and first
// bytes; where each kind goes, with every other program replaced by a
// recording stand-in; the converter's route with a fake converter.
#include "app/tests/AppTestSupport.h"

#include "app/CPreferences.h"
#include "app/LAboutBox.h"
#include "app/SVPrefPanel.h"
#include "framework/ui/LCaption.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "pluginhost/TCallBack.h"
#include "toolbox/launch/Applications.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Theme.h"

#include "testing/ProgramRun.h"
#include "testing/RecordingLauncher.h"
#include "testing/XlsxTestSupport.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>
#include <sys/stat.h>

using namespace apptest;

namespace {

constexpr UInt8 kReturn = '\r', kEscape = 0x1B;

// The application's kinds of files.
TEST_F(AppFixture, KindsComeFromTypeNameAndFirstBytes)
{
    const std::string html = "<html><body>x</body></html>";
    struct Case {
        const char* name;
        OSType type;
        std::string bytes;
        SInt16 kind;
    };
    const Case cases[] = {
        {"report.txt", 'XLS8', "a\tb", kFileKindSpreadsheet}, // the type decides before the name
        {"letter.doc", 'TEXT', "text", kFileKindWordProcessing},
        {"old.wk3", '????', "\x00\x00\x02\x00", kFileKindOtherSpreadsheet},
        {"notes.zzz", 'TEXT', "text", kFileKindSpreadsheet},
        {"notes.zzz", '????', "text", kFileKindUnknown},
        {"letter.rtf", 'XLS8', "{\\rtf1", kFileKindSpreadsheet},
        {"story", 'W8BN', "", kFileKindWordProcessing},
        {".xls", '????', "", kFileKindUnknown},  // a dot at the first position is no extension
        {"a.xls", '????', "1,2", kFileKindSpreadsheet},
        {"data.abcdefghijklmnopq", 'XLS8', "1", kFileKindSpreadsheet}, // dot too far back: the type
        {"data.abcdefghijklmnopq", '????', "1", kFileKindUnknown},
        {"Chart.XLS", '????', "1", kFileKindSpreadsheet},
        {"trailing.", 'TEXT', "1", kFileKindSpreadsheet},
        {"page.xls", '????', html, kFileKindHTML},
        {"page.csv", '????', " \r\n\t\x80\xFF" + html, kFileKindHTML}, // blanks: signed value at most 32
        {"page.xls", '????', "<HTML><body></body></HTML>", kFileKindSpreadsheet}, // the tag is case-sensitive
        {"page.xls", '????', "<html>", kFileKindSpreadsheet}, // the tag must come before the last six bytes
        {"tiny.xls", '????', "<ht", kFileKindSpreadsheet},   // shorter than the tag
        {"empty.xls", '????', "", kFileKindSpreadsheet},
        {"late.xls", '????', std::string(5000, ' ') + html, kFileKindSpreadsheet}, // beyond what is read
        {"page.doc", '????', html, kFileKindWordProcessing}, // only spreadsheets and text are tested
        {"page.wk3", '????', html, kFileKindOtherSpreadsheet},
        // Today's word-processing documents, web pages by their names, tab-separated text.
        {"letter.docx", '????', "PK\x03\x04", kFileKindWordProcessing},
        {"letter.ODT", '????', "PK\x03\x04", kFileKindWordProcessing},
        {"page.html", '????', "<p>x</p>", kFileKindHTML},
        {"page.htm", 'TEXT', "x", kFileKindHTML},
        {"table.tab", '????', "a\tb", kFileKindSpreadsheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()));
        const fs::path path = Path(c.name);
        WriteFile(path, c.bytes);
        const FSSpec spec = SpecOf(path);
        EXPECT_EQ(SVApp::CheckTypeAndExtension(&spec, c.type), c.kind);
        fs::remove(path);
    }
}

// Where each kind of file goes; every program Grix starts records instead of running.
TEST_F(AppFixture, EachKindGoesItsWay)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    mApp->RegisterHelperApplications();
    CPreferences& prefs = mApp->GetPrefs();
    const fs::path workbook = fs::path(GRIX_SOURCE_DIR) / "samples" / "sample.xml";

    // A spreadsheet opens in a document, once: opening it again brings that document forward.
    const fs::path sheet = Path("Budget.xml");
    fs::copy_file(workbook, sheet);
    FSSpec spec = SpecOf(sheet);
    mApp->OpenDocument(&spec);
    ASSERT_EQ(DocumentCount(), 1u);
    mApp->OpenDocument(&spec);
    EXPECT_EQ(DocumentCount(), 1u);

    // A word-processing document: the question, answered by its first button, hands it over.
    const fs::path letter = Path("letter.doc");
    WriteFile(letter, "{\\rtf1 hello}");
    FSSpec letterSpec = SpecOf(letter);
    AnswerNext(kReturn);
    mApp->OpenDocument(&letterSpec);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts.back().id, kAskThreeButtons);
    // Cancelled, it goes nowhere.
    AnswerNext(kEscape);
    mApp->OpenDocument(&letterSpec);
    EXPECT_EQ(mAlerts.size(), 2u);
    // The remembered choice skips the question.
    prefs.SetUsePennixForWpDoc();
    mApp->OpenDocument(&letterSpec);
    EXPECT_EQ(mAlerts.size(), 2u);
    EXPECT_EQ(DocumentCount(), 1u);

    // A web page under a spreadsheet's name goes to the browser as a copy; the file stays as it is.
    const fs::path page = Path("page.xls");
    const std::string pageBytes = "\n<html><body><table><tr><td>1</td></tr></table></body></html>\n";
    WriteFile(page, pageBytes);
    FSSpec pageSpec = SpecOf(page);
    AnswerNext(kReturn);
    mApp->OpenDocument(&pageSpec);
    EXPECT_EQ(ReadFile(page), pageBytes);
    EXPECT_FALSE(fs::exists(Path("page.html")));
    prefs.SetDontShowBrowserAlert();
    mApp->OpenDocument(&pageSpec);
    EXPECT_EQ(mAlerts.size(), 3u); // asked once
    EXPECT_EQ(DocumentCount(), 1u);

    // Programs started without waiting may record in any order.
    const auto calls = launcher.WaitForCalls(4);
    ASSERT_EQ(calls.size(), 4u);
    size_t letters = 0;
    for (const auto& call : calls) {
        ASSERT_EQ(call.size(), 2u);
        EXPECT_EQ(call[0], "xdg-open");
        if (call[1] == letter.string()) {
            ++letters;
            continue;
        }
        EXPECT_EQ(fs::path(call[1]).filename(), "page.html");
        EXPECT_EQ(ReadFile(call[1]), pageBytes);
    }
    EXPECT_EQ(letters, 2u);
}

// The Open dialog offers the files Grix opens: the kinds it knows by name or type, and whatever an
// importer recognises by its first bytes (any text, a log too, is the text importer's); pictures,
// PDFs and other files are greyed.
TEST_F(AppFixture, TheOpenDialogOffersWhatAnImporterTakes)
{
    const std::string workbook = ReadFile(fs::path(GRIX_SOURCE_DIR) / "plugins/excel/fuzz/seeds/workbook.xls");
    const struct {
        const char* name;
        std::string bytes;
        bool offered;
    } cases[] = {
        {"a.csv", "a,b\n1,2\n", true},
        {"notes.txt", "plain text\n", true},
        {"Budget", workbook, true},               // a workbook without an extension: the importer knows it
        {"other.wks", "\x00\x00\x02\x00", true},  // another program's spreadsheet: the converter's
        {"picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), false},
        {"report.pdf", std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<</Length 4>>stream\n\x78\x9C\x03\x00", 47),
         false},
        {"run.log", "2024-01-01 started\n", true},
        {"letter.doc", workbook, false},          // a word-processing document goes elsewhere
    };
    mApp->BeginChoosingDocuments();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path(c.name), c.bytes);
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(Path(c.name).c_str()), &ref, nullptr), noErr);
        EXPECT_EQ(mApp->CanChooseDocument(ref), c.offered);
    }
    mApp->EndChoosingDocuments();
    EXPECT_TRUE(mAlerts.empty());
}

// A word-processing document that no program on the desktop opens (xdg-open's "no method
// available") has the stop alert a page or Help has, naming it; without an opener at all, one that
// says what the user can do. The question's buttons are wide enough for their titles.
TEST_F(AppFixture, AWordProcessingDocumentNoProgramOpensIsNamed)
{
    std::vector<std::pair<std::string, SInt16>> buttons; // each title and the room it has
    mWhileShown = [&] {
        for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window)) {
            LWindow* dialog = LWindow::FetchWindowObject(window);
            for (PaneIDT id : {PaneIDT('OK  '), PaneIDT('Cncl'), PaneIDT('Xtra')}) {
                auto* button = dialog ? dynamic_cast<LControl*>(dialog->FindPaneByID(id)) : nullptr;
                if (!button)
                    continue;
                Str255 title;
                button->GetDescriptor(title);
                buttons.emplace_back(Text(title), button->GetFrameSize().width);
            }
        }
    };
    const fs::path letter = Path("letter.doc");
    WriteFile(letter, "{\\rtf1 hello}");
    {
        grixtest::RecordingLauncher noProgram(mScratch.Path(), 3);
        mApp->RegisterHelperApplications();
        Open(letter); // the question, cancelled: only its buttons are looked at
        mWhileShown = nullptr;
        ASSERT_EQ(buttons.size(), 3u);
        for (const auto& [title, width] : buttons) {
            SCOPED_TRACE(title);
            // A push button draws its title within its width less 8 pixels, and cuts what does not fit.
            EXPECT_LE(grix::ui::UTF8Width(grix::text::MacRomanToUTF8(reinterpret_cast<const UInt8*>(title.data()), title.size()), grix::ui::kSystemFontSize, false) + 8,
                width);
        }
        EXPECT_EQ(buttons[0].first, "Open in Word Processor");
        mAlerts.clear();

        AnswerNext(kReturn); // Open in Word Processor
        Open(letter);
        ASSERT_EQ(mAlerts.size(), 1u) << "the opener started";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (mAlerts.size() < 2 && std::chrono::steady_clock::now() < deadline) {
            LPeriodical::DevoteTimeToRepeaters(EventRecord{});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(noProgram.WaitForCalls(1), (std::vector<std::vector<std::string>>{{"xdg-open", letter.string()}}));
    }
    ASSERT_EQ(mAlerts.size(), 2u);
    EXPECT_EQ(mAlerts[1].id, kStopAlert);
    EXPECT_NE(mAlerts[1].text.find("letter.doc\xD3: no program on this computer opens it."), std::string::npos)
        << mAlerts[1].text;

    // No opener at all: said at once, with what to do instead of a setting Grix does not have.
    mAlerts.clear();
    const std::string path = std::getenv("PATH");
    setenv("PATH", mScratch.Path().c_str(), 1);
    AnswerNext(kReturn);
    Open(letter);
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(mAlerts.size(), 2u);
    EXPECT_EQ(mAlerts[1].id, kStopAlert);
    EXPECT_EQ(mAlerts[1].text.find("preferences"), std::string::npos) << mAlerts[1].text;
    EXPECT_NE(mAlerts[1].text.find("open the document with your word processor yourself"), std::string::npos)
        << mAlerts[1].text;
    EXPECT_EQ(DocumentCount(), 0u);
}

// Today's word-processing documents go to the desktop's opener as the older ones do; a web page
// named as one goes to the browser as it is, unasked.
TEST_F(AppFixture, TodaysDocumentsAndWebPagesGoToTheirPrograms)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    mApp->RegisterHelperApplications();
    const fs::path docx = Path("letter.docx");
    const fs::path odt = Path("story.odt");
    const fs::path html = Path("page.html");
    const fs::path htm = Path("Index.HTM");
    WriteFile(docx, std::string("PK\x03\x04\x14\x00\x06\x00", 8) + std::string(40, '\0'));
    WriteFile(odt, std::string("PK\x03\x04\x14\x00\x00\x08", 8) + "mimetypeapplication/vnd.oasis.opendocument.text");
    WriteFile(html, "<!DOCTYPE html><table><tr><td>1</td></tr></table>");
    WriteFile(htm, "<html><body>x</body></html>");
    for (const fs::path& file : {docx, odt}) {
        AnswerNext(kReturn); // Open in Word Processor
        Open(file);
    }
    ASSERT_EQ(mAlerts.size(), 2u);
    for (const ShownAlert& alert : mAlerts)
        EXPECT_EQ(alert.id, kAskThreeButtons);
    Open(html);
    Open(htm);
    EXPECT_EQ(mAlerts.size(), 2u) << "no question for a page named as one";
    EXPECT_EQ(DocumentCount(), 0u);
    // Programs started without waiting may record in any order.
    auto calls = launcher.WaitForCalls(4);
    std::sort(calls.begin(), calls.end());
    std::vector<std::vector<std::string>> expected;
    for (const fs::path& file : {docx, odt, html, htm})
        expected.push_back({"xdg-open", file.string()});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calls, expected);
}

// A file that no importer takes and that is no text is refused at once with what it seems to
// be: neither the unknown-kind question nor the delimiter dialog comes first.
TEST_F(AppFixture, FilesThatAreNoTextAreRefusedBeforeAnyQuestion)
{
    static int sDelimiterDialogs = 0;
    sDelimiterDialogs = 0;
    SVPrefPanel::SetDialogObserver([](LWindow*) {
        if (grix::display::PendingInput().empty()) {
            ++sDelimiterDialogs;
            headless::PostKey(kEscape);
        }
    });
    ASSERT_EQ(mApp->GetPrefs().GetImportDelimData()->askEachTime, 1);
    ASSERT_TRUE(mApp->GetPrefs().GetShowUnknownDocAlert());
    const std::string zeros(300, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        SInt32 code;
        SInt16 item; // of the error texts
    };
    const Case cases[] = {
        {"photo.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + zeros, kErrPictureFile, 14},
        {"program.xls", std::string("\x7F" "ELF\x02\x01\x01", 7) + zeros, kErrBinaryFile, 16},
        {"Letter", std::string("\x06\x07\xE1\x00" "BOBO\x06\x07\xE1\x00", 12) + zeros, kErrOtherAppleWorksDocument,
         13},
        {"archive.zip", std::string("PK\x03\x04\x14\x00", 6) + zeros, kErrDamagedWorkbook, 15},
        {"backup.gz", "\x1F\x8B\x08\x08" "abc", kErrBinaryFile, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mAlerts.clear();
        WriteFile(Path(c.name), c.bytes);
        EXPECT_EQ(Open(Path(c.name)), nullptr);
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, kErrorAlert);
        Str255 text;
        GetIndString(text, 10000, c.item);
        EXPECT_EQ(mAlerts[0].text, Text(text));
        EXPECT_EQ(sDelimiterDialogs, 0);
    }
    EXPECT_EQ(DocumentCount(), 0u);
    SVPrefPanel::SetDialogObserver(nullptr);
}

TEST_F(AppFixture, UnknownFilesAreOpenedOnlyWhenTheUserSaysSo)
{
    const fs::path file = Path("mystery.zzz");
    WriteFile(file, "Name\tValue\nA\t1\n");
    FSSpec spec = SpecOf(file);
    AnswerNext(kEscape);
    mApp->OpenDocument(&spec);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kAskTwoButtons);
    EXPECT_EQ(mAlerts[0].subject, "mystery.zzz"); // the question names its file
    EXPECT_EQ(DocumentCount(), 0u);
    // Opened, the text importer asks for delimiters: the settings say no.
    mApp->GetPrefs().GetImportDelimData()->askEachTime = 0;
    AnswerNext(kReturn);
    mApp->OpenDocument(&spec);
    EXPECT_EQ(DocumentCount(), 1u);
}

// A workbook whose reader recognises it by its contents is a known kind, whatever its name: it opens
// without the question about unknown files, from the Open dialog as from the file manager. The
// documents of an AppleWorks folder Grix wrote have no extension; text of an unknown name is still
// asked about (above).
TEST_F(AppFixture, AWorkbookItsReaderRecognisesOpensWithoutAQuestion)
{
    ASSERT_TRUE(mApp->GetPrefs().GetShowUnknownDocAlert());
    WriteFile(Path("Regions.xlsx"),
        xlsxtest::WorkbookBuilder()
            .AddSheet("North", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>")
            .AddSheet("South", "<sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c></row></sheetData>")
            .Build());
    const grixtest::ProgramResult run = grixtest::RunProgram({(fs::path(GRIX_APP_DIR) / "bench" / "grix-convert").string(),
        "--export", "AppleWorks 6 Spreadsheet", "--output", Path("Regions.cwk").string(), Path("Regions.xlsx").string()},
        mScratch.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path folder = Path("Regions.cwk[from Excel]");
    ASSERT_TRUE(fs::exists(folder / "North")) << run.out;
    fs::copy_file(fs::path(GRIX_SOURCE_DIR) / "plugins/excel/fuzz/seeds/workbook.xls", Path("Budget"));
    fs::copy_file(fs::path(GRIX_SOURCE_DIR) / "samples/sample.xml", Path("Report.data"));
    const fs::path files[] = {folder / "North", folder / "South", Path("Budget"), Path("Report.data")};
    mApp->BeginChoosingDocuments();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(file.c_str()), &ref, nullptr), noErr);
        EXPECT_TRUE(mApp->CanChooseDocument(ref));
    }
    mApp->EndChoosingDocuments();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        SVDocument* document = Open(file);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetSheetCount(), 1 + SInt32(file.filename() == "Budget" || file.filename() == "Report.data"));
    }
    EXPECT_TRUE(mAlerts.empty());
    EXPECT_EQ(DocumentCount(), std::size(files));
}

TEST_F(AppFixture, TheApplicationsOwnFilesAreIgnored)
{
    // The preferences file: creator 'Grix', type 'pref', with 'Pref' resources.
    mApp->GetPrefs().ReadPrefs();
    mApp->GetPrefs().SavePrefs();
    FSSpec prefs = SpecOf(mScratch.Path() / "config" / "Grix" / "Grix Preferences");
    mApp->OpenDocument(&prefs);
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(AppFixture, DamagedAndRefusedFilesGiveTheirAlertAndNoWindow)
{
    const std::string workbook = ReadFile(fs::path(GRIX_SOURCE_DIR) / "plugins/excel/fuzz/seeds/workbook.xls");
    ASSERT_GT(workbook.size(), 1024u);
    // A workbook cut short (one under a name in three scripts).
    std::vector<std::pair<fs::path, ResIDT>> cases = {{Path("cut.xls"), kErrorAlert},
        {Path("\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 \xE5\xA0\xB1\xE8\xA1\xA8 e\xCC\x81.xls"), kErrorAlert}};
    WriteFile(cases[0].first, workbook.substr(0, 700));
    WriteFile(cases[1].first, workbook.substr(0, 700));
    for (const fs::path& file : grixtest::CorpusFiles("biff8", ".xls"))
        if (file.filename().string().find("password_2002_40_basecrypto") != std::string::npos)
            cases.push_back({file, kStopAlert}); // encrypted
    for (const auto& [file, alert] : cases) {
        SCOPED_TRACE(file.string());
        mAlerts.clear();
        FSSpec spec = SpecOf(file);
        mApp->OpenDocument(&spec);
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, alert) << mAlerts[0].text;
        EXPECT_EQ(mAlerts[0].subject, file.filename().string()); // with twenty files open, this one
        EXPECT_EQ(DocumentCount(), 0u);
        EXPECT_EQ(FrontWindow(), nullptr);
    }
}

// A folder, dropped or named on the command line, is said to be one at once: no question whether to
// open it anyway first, whatever its name, and no window.
TEST_F(AppFixture, AFolderIsSaidToBeOneAtOnce)
{
    ASSERT_TRUE(mApp->GetPrefs().GetShowUnknownDocAlert());
    for (const char* name : {"Reports", "folder.xls", "book.txt"}) {
        SCOPED_TRACE(name);
        fs::create_directory(Path(name));
        WriteFile(Path(name) / "inside.xml", "<Workbook/>");
        mAlerts.clear();
        EXPECT_EQ(Open(Path(name)), nullptr);
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, kStopAlert);
        Str255 text;
        GetIndString(text, kStopAlert, 26);
        EXPECT_EQ(mAlerts[0].text, Text(text));
        EXPECT_NE(mAlerts[0].text.find("folder"), std::string::npos);
        EXPECT_EQ(mAlerts[0].subject, name);
    }
    EXPECT_EQ(DocumentCount(), 0u);
}

TEST_F(AppFixture, EveryFailureToOpenHasItsAlert)
{
    constexpr SInt16 kGrixErrors = 10000, kSystemErrors = 10001;
    struct Case {
        SInt32 code;
        ResIDT alert; // 0: none
        SInt16 list;  // where the message is: the alert's own list, or the error texts of 'errs'
        SInt16 item;
    };
    const Case cases[] = {
        {32001, kNoteAlert, kNoteAlert, 1},
        {32003, kStopAlert, kStopAlert, 3},
        {32004, kStopAlert, kStopAlert, 4},
        {32005, kStopAlert, kStopAlert, 6},
        {-108, kStopAlert, kStopAlert, 5},
        {-41, kStopAlert, kStopAlert, 5},
        {-128, 0, 0, 0},
        {32002, kErrorAlert, kGrixErrors, 3},
        {32000, kErrorAlert, kGrixErrors, 1},
        {-9999, kErrorAlert, kGrixErrors, 12},
        {-39, kErrorAlert, kSystemErrors, 5},
        {-45, kErrorAlert, kSystemErrors, 7},
        {'nilP', kErrorAlert, kGrixErrors, 18},
        {-5000, kErrorAlert, kErrorAlert, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        mAlerts.clear();
        SVApp::ReportOpenFailure(c.code);
        if (c.alert == 0) {
            EXPECT_TRUE(mAlerts.empty());
            continue;
        }
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, c.alert);
        Str255 text;
        GetIndString(text, c.list, c.item);
        EXPECT_EQ(mAlerts[0].text, Text(text));
        EXPECT_FALSE(mAlerts[0].text.empty());
    }
}

// Runs that end with a warning keep what they made and say so once, in a note.
TEST_F(AppFixture, WarningsOfARunAreNotesWithTheirText)
{
    struct Case {
        SInt32 code;
        const char* starts; // the note's first words; null: no note
    };
    const Case cases[] = {
        {kErrSheetTruncated, "The file holds more than a sheet can show."},
        {kErrExportShortened, "Part of the workbook does not fit the chosen format."},
        {-5000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        mAlerts.clear();
        CAlert::CodeNote(c.code);
        if (!c.starts) {
            EXPECT_TRUE(mAlerts.empty());
            continue;
        }
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, kNoteAlert);
        EXPECT_EQ(mAlerts[0].text.rfind(c.starts, 0), 0u) << mAlerts[0].text;
    }
}

// The translator's route: a converter command turns the file into a workbook in a private folder.
class ConverterTest : public AppFixture {
protected:
    void UseConverter(const std::string& inBody, UInt32 inSeconds = 30)
    {
        const fs::path script = Path("fake-converter");
        WriteFile(script, "#!/bin/sh\n" + inBody);
        chmod(script.c_str(), 0755);
        mApp->GetPrefs().SetConverterCommand("'" + script.string() + "' --from %i --to %o");
        mApp->GetPrefs().SetConverterTimeLimit(inSeconds);
        mApp->RegisterHelperApplications();
        mSource = Path("Ledger 1987.wk3");
        WriteFile(mSource, std::string("\x00\x00\x02\x00\x06\x04", 6));
        mSourceSpec = SpecOf(mSource);
    }
    // The private folders the converter was given (the folder of its --to argument).
    std::vector<fs::path> Folders() const
    {
        std::vector<fs::path> folders;
        std::istringstream lines(ReadFile(mScratch.Path() / "converter.log"));
        for (std::string line; std::getline(lines, line);)
            folders.push_back(fs::path(line).parent_path());
        return folders;
    }

    fs::path mSource;
    FSSpec mSourceSpec{};
};

TEST_F(ConverterTest, AConvertedWorkbookIsImportedAndItsFolderRemoved)
{
    const fs::path workbook = fs::path(GRIX_SOURCE_DIR) / "plugins/excel/fuzz/seeds/workbook.xls";
    UseConverter("[ \"$1\" = --from ] && [ \"$3\" = --to ] || exit 9\necho \"$4\" >> '" + Path("converter.log").string()
        + "'\ncp '" + workbook.string() + "' \"$4\"\n");
    AnswerNext(kReturn);
    mApp->OpenDocument(&mSourceSpec);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kCautionAlert);
    ASSERT_EQ(DocumentCount(), 1u);
    const auto folders = Folders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_FALSE(fs::exists(folders[0]));
    EXPECT_TRUE(fs::exists(mSource)); // the user's file stays
}

TEST_F(ConverterTest, DeclinedFailedAndHungConversionsImportNothing)
{
    UseConverter("echo \"$4\" >> '" + Path("converter.log").string() + "'\nexit 3\n");
    AnswerNext(kEscape);
    EXPECT_EQ(mApp->RedirectToWuq(&mSourceSpec), userCanceledErr);
    EXPECT_TRUE(Folders().empty());

    AnswerNext(kReturn);
    mApp->OpenDocument(&mSourceSpec);
    ASSERT_EQ(mAlerts.size(), 3u);
    EXPECT_EQ(mAlerts[2].id, kStopAlert);
    EXPECT_EQ(DocumentCount(), 0u);
    ASSERT_EQ(Folders().size(), 1u);
    EXPECT_FALSE(fs::exists(Folders()[0]));

    // A converter that never ends is stopped at the limit, and the user is told.
    UseConverter("echo \"$4\" >> '" + Path("converter.log").string() + "'\nsleep 30\n", 1);
    mAlerts.clear();
    AnswerNext(kReturn);
    const auto started = std::chrono::steady_clock::now();
    mApp->OpenDocument(&mSourceSpec);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    ASSERT_EQ(mAlerts.size(), 2u);
    EXPECT_EQ(mAlerts[1].id, kStopAlert);
    Str255 timedOut;
    GetIndString(timedOut, kStopAlert, 19);
    EXPECT_EQ(mAlerts[1].text, Text(timedOut));
    EXPECT_EQ(DocumentCount(), 0u);

    // Without a converter the user learns what to install; nothing is asked.
    mApp->GetPrefs().SetConverterCommand("grix-no-such-converter %i %o");
    mApp->RegisterHelperApplications();
    mAlerts.clear();
    mApp->OpenDocument(&mSourceSpec);
    ASSERT_EQ(mAlerts.size(), 1u);
    Str255 install;
    GetIndString(install, kStopAlert, 18);
    EXPECT_EQ(mAlerts[0].text, Text(install));
    EXPECT_EQ(DocumentCount(), 0u);
}

} // namespace

// The plug-ins' font service warns once per run when a workbook's fonts are of a script no
// installed font has; the answer goes on, goes on for good, or stops the import.
TEST_F(AppFixture, TheMissingFontWarningGoesOnOrStopsTheImport)
{
    // A script the machine has no fonts for, among those that deserve the warning.
    static UInt16 sMissing = 0;
    for (UInt16 script = 1; script <= 28 && sMissing == 0; ++script) {
        if (!mApp->IsScriptInstalled(script))
            sMissing = script;
    }
    if (sMissing == 0)
        GTEST_SKIP() << "fonts of every script are installed";
    TCallBack::SetFontMatcher([](const XFont*, UInt16& outScript) -> SInt16 {
        outScript = sMissing;
        return 3;
    });
    // The question's box, from layout 2017: the window's content at (240, 180), the box at (20, 72).
    const Point box = {180 + 82, 240 + 40};
    struct Case {
        const char* what;
        bool tick;
        UInt8 key;
        SInt32 result;
        bool stillWanted;
    };
    // In this order: the last one turns the warning off.
    const Case cases[] = {
        {"Open Anyway", false, kReturnCharCode, noErr, true},
        {"Stop Opening", false, kEscapeCharCode, userCanceledErr, true},
        {"Stop Opening with the box ticked asks again next time", true, kEscapeCharCode, userCanceledErr, true},
        {"Open Anyway, do not ask again", true, kReturnCharCode, noErr, false},
    };
    const XFont request{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mAlerts.clear();
        TCallBack::ResetFontWarning(); // a new run
        if (c.tick)
            AnswerNextBy([box, key = c.key] {
                headless::PostClick(box);
                headless::PostKey(key);
            });
        else
            AnswerNext(c.key);
        SInt32 result = 1;
        EXPECT_EQ(TCallBack::CallBackFont(&request, result), 3);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, kAskTwoButtons);
        Str255 script;
        GetIndString(script, 1005, SInt16(sMissing + 1));
        EXPECT_NE(mAlerts[0].text.find(" " + Text(script) + " text"), std::string::npos) << mAlerts[0].text;
        EXPECT_EQ(mApp->GetPrefs().GetShowFontWarning(), c.stillWanted);
        // Once per run: the next font of the same run asks nothing.
        EXPECT_EQ(TCallBack::CallBackFont(&request, result), 3);
        EXPECT_EQ(result, noErr);
        EXPECT_EQ(mAlerts.size(), 1u);
    }
    // Turned off: no question at all.
    mAlerts.clear();
    TCallBack::ResetFontWarning();
    SInt32 result = 1;
    TCallBack::CallBackFont(&request, result);
    EXPECT_EQ(result, noErr);
    EXPECT_TRUE(mAlerts.empty());
    TCallBack::SetFontMatcher(nullptr);
}

// The about box goes at the first click or key, wherever the click is in it.
TEST_F(AppFixture, TheAboutBoxGoesAtAnyClickOrKey)
{
    // The box's content, from layout 2007: at (312, 170), 400 by 200.
    const std::pair<const char*, std::function<void()>> inputs[] = {
        {"a key", [] { headless::PostKey('x'); }},
        {"a click on its name", [] { headless::PostClick({170 + 30, 312 + 200}); }},
        {"a click on empty space", [] { headless::PostClick({170 + 190, 312 + 390}); }},
    };
    for (const auto& [what, post] : inputs) {
        SCOPED_TRACE(what);
        grix::events::ResetEventState();
        StDialogHandler handler(LAboutBox::kLayoutID, mApp.get());
        auto* box = dynamic_cast<LAboutBox*>(handler.GetDialog());
        ASSERT_NE(box, nullptr);
        auto* version = dynamic_cast<LCaption*>(box->FindPaneByID(LAboutBox::kVersionID));
        ASSERT_NE(version, nullptr);
        box->Show();
        post();
        headless::PostKey('y'); // still waiting afterwards: the box ended at the first input
        MessageT message = msg_Nothing;
        for (int turn = 0; turn < 20 && message == msg_Nothing; ++turn)
            message = handler.DoDialog();
        EXPECT_EQ(message, msg_Cancel);
        EXPECT_FALSE(grix::display::PendingInput().empty());
    }
}
