// The delimiter settings and the application's delimiter service.
#include "app/CPreferences.h"

#include "app/SVAppCore.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

Handle Delimiter(char inByte)
{
    Handle delimiter = NewHandle(1);
    **delimiter = inByte;
    return delimiter;
}

// Text that is not UTF-8 is read as Windows Latin 1 until the user chooses; exports write UTF-8.
TEST(Preferences, DefaultsAreTabReturnWindowsLatin1AndUtf8)
{
    CPreferences prefs;
    for (const SVDelimData* data : {prefs.GetImportDelimData(), prefs.GetExportDelimData()}) {
        EXPECT_EQ(data->columnKind, kSVDelimiterTab);
        EXPECT_EQ(data->rowKind, kSVDelimiterReturn);
        EXPECT_EQ(data->askEachTime, 1);
        EXPECT_EQ(data->sheetNames, 0);
    }
    EXPECT_EQ(prefs.GetImportEncoding(), UInt32(kTextEncodingWindowsLatin1));
    EXPECT_EQ(prefs.GetImportPlatform(), CPreferences::kWindowsPlatform);
    EXPECT_EQ(prefs.GetExportEncoding(), kUTF8TextEncoding);
    EXPECT_EQ(prefs.GetExportPlatform(), CPreferences::kUTF8Platform);
    prefs.GetColumnDelimList().AddItem(Delimiter(';'));
    prefs.SetDefaults();
    EXPECT_EQ(prefs.GetColumnDelimList().GetCount(), 0u);
}

TEST(Preferences, FillDelimitersRecord)
{
    CPreferences prefs;
    Handle semicolon = Delimiter(';');
    Handle pipe = Delimiter('|');
    prefs.GetColumnDelimList().AddItem(semicolon);
    prefs.GetRowDelimList().AddItem(pipe);
    struct Case {
        const char* what;
        SVDelimData data;
        SInt16 columnKind;
        Handle column;
        SInt16 rowKind;
        Handle row;
        UInt8 flags;
    };
    const Case cases[] = {
        {"plain kinds", {kSVDelimiterComma, kSVDelimiterReturn, 1, 1, 0, 1, {}}, kSVDelimiterComma, nullptr,
            kSVDelimiterReturn, nullptr, kSVDelimitersWriteSheetNames},
        {"custom both", {kSVDelimiterCustom, kSVDelimiterCustom, 1, 1, 0, 0, {}}, kSVDelimiterCustom, semicolon,
            kSVDelimiterCustom, pipe, 0},
        {"custom without index", {kSVDelimiterCustom, kSVDelimiterCustom, 0, 0, 0, 0, {}}, kSVDelimiterTab, nullptr,
            kSVDelimiterReturn, nullptr, 0},
        {"custom past the lists", {kSVDelimiterCustom, kSVDelimiterCustom, 2, 0xFFFFFFFF, 0, 0, {}},
            kSVDelimiterTab, nullptr, kSVDelimiterReturn, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVDelimiters record {};
        record.direction = 7;
        prefs.FillSVDelimitersRecord(c.data, 0x0600, record);
        EXPECT_EQ(record.columnKind, c.columnKind);
        EXPECT_EQ(record.customColumn, c.column);
        EXPECT_EQ(record.rowKind, c.rowKind);
        EXPECT_EQ(record.customRow, c.row);
        EXPECT_EQ(record.flags, c.flags);
        EXPECT_EQ(record.encoding, 0x0600u);
        EXPECT_EQ(record.direction, 7);
    }
}

// Answers the dialog with a fixed choice, or cancels.
// Answers a comma and Windows Cyrillic, and stores them as the dialog does, or cancels.
class FixedAsker : public SVDelimiterAsker {
public:
    explicit FixedAsker(CPreferences& inPrefs) : prefs(inPrefs) {}
    bool AskDelimiters(UInt8 inDirection, SVEncodingReason, UInt32, SVDelimData& ioData, UInt32& ioEncoding) override
    {
        asked = inDirection;
        if (cancel)
            return false;
        ioData.columnKind = kSVDelimiterComma;
        ioEncoding = kTextEncodingWindowsCyrillic;
        if (inDirection == kSVDelimitersImport) {
            prefs.SetImportEncoding(ioEncoding);
            prefs.SetImportPlatform(CPreferences::kWindowsPlatform);
        } else {
            prefs.SetExportEncoding(ioEncoding);
            prefs.SetExportPlatform(CPreferences::kWindowsPlatform);
        }
        return true;
    }
    CPreferences& prefs;
    bool cancel = false;
    int asked = -1;
};

TEST(Application, TextDelimitersAskWhenTheSettingsSaySo)
{
    SVAppCore application;
    EXPECT_EQ(SVAppCore::GetAppCore(), &application);
    SVDelimiters record {};
    record.direction = kSVDelimitersImport;
    EXPECT_FALSE(application.GetTextDelimiters(record)); // no dialog to ask in

    FixedAsker asker(application.GetPrefs());
    application.SetDelimiterAsker(&asker);
    asker.cancel = true;
    EXPECT_FALSE(application.GetTextDelimiters(record));
    EXPECT_EQ(application.GetPrefs().GetImportDelimData()->columnKind, kSVDelimiterTab);

    asker.cancel = false;
    ASSERT_TRUE(application.GetTextDelimiters(record));
    EXPECT_EQ(asker.asked, kSVDelimitersImport);
    EXPECT_EQ(record.columnKind, kSVDelimiterComma);
    EXPECT_EQ(record.encoding, UInt32(kTextEncodingWindowsCyrillic));
    // The delimiter chosen becomes the stored setting; the encoding is the file's alone.
    EXPECT_EQ(application.GetPrefs().GetImportDelimData()->columnKind, kSVDelimiterComma);
    EXPECT_EQ(application.GetPrefs().GetImportEncoding(), kDefaultImportCodePage);

    // Export: its own settings and encoding, UTF-8 unless chosen; no question when told not to ask.
    application.GetPrefs().GetExportDelimData()->askEachTime = 0;
    application.GetPrefs().GetExportDelimData()->sheetNames = 1;
    SVDelimiters exportRecord {};
    exportRecord.direction = 0;
    asker.asked = -1;
    ASSERT_TRUE(application.GetTextDelimiters(exportRecord));
    EXPECT_EQ(asker.asked, -1);
    EXPECT_EQ(exportRecord.columnKind, kSVDelimiterTab);
    EXPECT_EQ(exportRecord.encoding, kUTF8TextEncoding);
    EXPECT_EQ(exportRecord.flags, kSVDelimitersWriteSheetNames);
    application.GetPrefs().GetExportDelimData()->askEachTime = 1;
    ASSERT_TRUE(application.GetTextDelimiters(exportRecord));
    EXPECT_EQ(exportRecord.encoding, UInt32(kTextEncodingWindowsCyrillic));
    EXPECT_EQ(application.GetPrefs().GetExportEncoding(), UInt32(kTextEncodingWindowsCyrillic));
}

// Shows what it was given, then answers with a column kind (0: as shown) or cancels.
class ProposalAsker : public SVDelimiterAsker {
public:
    bool AskDelimiters(UInt8, SVEncodingReason, UInt32, SVDelimData& ioData, UInt32&) override
    {
        shown = SInt16(ioData.columnKind);
        if (answer != 0)
            ioData.columnKind = UInt16(answer);
        return true;
    }
    SInt16 answer = 0;
    SInt16 shown = -1;
};

FSSpec Named(const char* inName)
{
    FSSpec file {};
    file.name[0] = UInt8(std::strlen(inName));
    std::memcpy(file.name + 1, inName, file.name[0]);
    return file;
}

// An import starts from the column delimiter its file's name gives, and an export to a file from
// the one the name it is written under gives, asked or not; only a delimiter the user picked in the
// dialog is stored for later files.
TEST(Application, TheFilesNameProposesTheColumnDelimiter)
{
    struct Case {
        const char* what;
        const char* name;
        SInt16 setting;
        bool ask;
        SInt16 answer; // 0: the proposal kept
        SInt16 shown;  // -1: not asked
        SInt16 used;
        SInt16 stored;
    };
    const Case cases[] = {
        {"a .csv file proposes the comma", "data.csv", kSVDelimiterTab, true, 0, kSVDelimiterComma,
         kSVDelimiterComma, kSVDelimiterTab},
        {"in capitals too", "DATA.CSV", kSVDelimiterTab, true, 0, kSVDelimiterComma, kSVDelimiterComma,
         kSVDelimiterTab},
        {".tsv the tab", "data.tsv", kSVDelimiterComma, true, 0, kSVDelimiterTab, kSVDelimiterTab, kSVDelimiterComma},
        {".tab the tab", "data.tab", kSVDelimiterComma, true, 0, kSVDelimiterTab, kSVDelimiterTab, kSVDelimiterComma},
        {"other names the setting", "data.txt", kSVDelimiterComma, true, 0, kSVDelimiterComma, kSVDelimiterComma,
         kSVDelimiterComma},
        {"no extension", "csv", kSVDelimiterTab, true, 0, kSVDelimiterTab, kSVDelimiterTab, kSVDelimiterTab},
        {"a delimiter picked is stored", "data.csv", kSVDelimiterComma, true, kSVDelimiterTab, kSVDelimiterComma,
         kSVDelimiterTab, kSVDelimiterTab},
        {"without asking the name decides", "data.csv", kSVDelimiterTab, false, 0, -1, kSVDelimiterComma,
         kSVDelimiterTab},
        {"without asking, other names the setting", "data.txt", kSVDelimiterComma, false, 0, -1, kSVDelimiterComma,
         kSVDelimiterComma},
    };
    for (const Case& c : cases) {
        for (const UInt8 direction : {kSVDelimitersImport, UInt8(0)}) {
            SCOPED_TRACE(std::string(c.what) + (direction == kSVDelimitersImport ? ", import" : ", export"));
            SVAppCore application;
            ProposalAsker asker;
            asker.answer = c.answer;
            application.SetDelimiterAsker(&asker);
            CPreferences& prefs = application.GetPrefs();
            SVDelimData& settings =
                direction == kSVDelimitersImport ? *prefs.GetImportDelimData() : *prefs.GetExportDelimData();
            settings.columnKind = UInt16(c.setting);
            settings.askEachTime = c.ask ? 1 : 0;
            const FSSpec file = Named(c.name);
            SVDelimiters record {};
            record.direction = direction;
            ASSERT_TRUE(application.GetTextDelimiters(record, &file));
            EXPECT_EQ(asker.shown, c.shown);
            EXPECT_EQ(record.columnKind, c.used);
            EXPECT_EQ(settings.columnKind, c.stored);
        }
    }

    // Tools that keep the setting do not look at names, in either direction.
    SVAppCore application;
    application.GetPrefs().GetImportDelimData()->askEachTime = 0;
    application.GetPrefs().GetExportDelimData()->askEachTime = 0;
    application.SetColumnDelimiterByName(false);
    const FSSpec file = Named("data.csv");
    for (const UInt8 direction : {kSVDelimitersImport, UInt8(0)}) {
        SVDelimiters record {};
        record.direction = direction;
        ASSERT_TRUE(application.GetTextDelimiters(record, &file));
        EXPECT_EQ(record.columnKind, kSVDelimiterTab);
    }
}

// What the importer found in the file's first rows wins over its name: the delimiter that split
// them alike, the name's own among several, else the tab, the semicolon and the comma in turn.
TEST(Application, TheFilesFirstRowsProposeTheColumnDelimiter)
{
    struct Case {
        const char* what;
        const char* name;
        UInt8 columns;
        SInt16 used;
        const char* custom; // the custom delimiter used, when one is
    };
    const Case cases[] = {
        {"a semicolon .csv", "data.csv", kSVFileColumnSemicolon, kSVDelimiterCustom, ";"},
        {"tabs in a .csv", "data.csv", kSVFileColumnTab, kSVDelimiterTab, nullptr},
        {"commas in a .txt", "data.txt", kSVFileColumnComma, kSVDelimiterComma, nullptr},
        {"the name's among several", "data.csv", kSVFileColumnComma | kSVFileColumnSemicolon, kSVDelimiterComma,
         nullptr},
        {"the semicolon before the comma", "data.txt", kSVFileColumnComma | kSVFileColumnSemicolon,
         kSVDelimiterCustom, ";"},
        {"the tab before both", "data.txt", kSVFileColumnComma | kSVFileColumnSemicolon | kSVFileColumnTab,
         kSVDelimiterTab, nullptr},
        {"none: the name", "data.csv", 0, kSVDelimiterComma, nullptr},
        {"none: the setting", "data.txt", 0, kSVDelimiterCustom, "|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVAppCore application;
        CPreferences& prefs = application.GetPrefs();
        prefs.GetColumnDelimList().AddItem(Delimiter('|'));
        SVDelimData& settings = *prefs.GetImportDelimData();
        settings = SVDelimData {kSVDelimiterCustom, kSVDelimiterReturn, 1, 0, 0, 0, {0, 0}};
        const FSSpec file = Named(c.name);
        SVDelimiters record {};
        record.direction = kSVDelimitersImport;
        record.fileColumns = c.columns;
        ASSERT_TRUE(application.GetTextDelimiters(record, &file));
        EXPECT_EQ(record.columnKind, c.used);
        if (c.custom) {
            ASSERT_NE(record.customColumn, nullptr);
            EXPECT_EQ(std::string(*record.customColumn, size_t(GetHandleSize(record.customColumn))), c.custom);
        }
        EXPECT_EQ(settings.columnKind, kSVDelimiterCustom) << "the settings stay";
        EXPECT_EQ(settings.columnIndex, 1u);
    }

    // The semicolon joins the custom delimiters once.
    SVAppCore application;
    application.GetPrefs().GetImportDelimData()->askEachTime = 0;
    const FSSpec file = Named("data.csv");
    for (int i = 0; i < 2; ++i) {
        SVDelimiters record {};
        record.direction = kSVDelimitersImport;
        record.fileColumns = kSVFileColumnSemicolon;
        ASSERT_TRUE(application.GetTextDelimiters(record, &file));
    }
    EXPECT_EQ(application.GetPrefs().GetColumnDelimList().GetCount(), 1u);
}

// Shows the encoding it was given and why; answers with it or another, stored as the dialog
// stores a code page.
class EncodingAsker : public SVDelimiterAsker {
public:
    explicit EncodingAsker(CPreferences& inPrefs) : prefs(inPrefs) {}
    bool AskDelimiters(UInt8, SVEncodingReason inReason, UInt32 inStrayBytes, SVDelimData&, UInt32& ioEncoding) override
    {
        reason = inReason;
        strayBytes = inStrayBytes;
        shown = ioEncoding;
        if (answer != 0)
            ioEncoding = answer;
        if (ioEncoding != kUTF8TextEncoding) {
            prefs.SetImportEncoding(ioEncoding);
            prefs.SetImportPlatform(answerFamily);
        }
        return true;
    }
    CPreferences& prefs;
    UInt32 answer = 0; // 0: the proposal kept
    SInt16 answerFamily = 0;
    SVEncodingReason reason = SVEncodingReason::kSettings;
    UInt32 strayBytes = 0;
    UInt32 shown = 0xFFFFFFFF;
};

// The question proposes the encoding the import will use: UTF-8 for a file that is UTF-8, or UTF-8
// but for a few stray bytes (which it names), for one that is not the Western page its letters
// read as letters in where the code page for other files is a Western one, else that code page;
// UTF-8 for that only when a tool set UTF-8 as that code page. What the question answers is for
// the file alone: the settings keep their code page.
TEST(Application, TheImportProposesTheEncodingOfWhatTheFileIs)
{
    constexpr UInt32 kLatin1 = kTextEncodingWindowsLatin1, kCyrillic = kTextEncodingWindowsCyrillic;
    constexpr UInt32 kISOLatin1 = kTextEncodingISOLatin1, kMacRoman = kTextEncodingMacRoman;
    constexpr UInt8 kMacPage = kSVFilePageMacRoman, kWindowsPage = kSVFilePageWindowsLatin1;
    struct Case {
        const char* what;
        UInt8 fileText;
        UInt8 filePage;
        UInt32 stored;
        SInt16 storedFamily;
        UInt32 answer; // 0: kept
        SVEncodingReason reason;
        UInt32 shown;
        UInt32 used;
    };
    const Case cases[] = {
        {"a UTF-8 file", kSVFileTextUTF8, 0, kLatin1, 2, 0, SVEncodingReason::kUTF8, kUTF8TextEncoding,
         kUTF8TextEncoding},
        {"after a UTF-8 mark", kSVFileTextUTF8Mark, 0, kLatin1, 2, 0, SVEncodingReason::kUTF8, kUTF8TextEncoding,
         kUTF8TextEncoding},
        {"ASCII alone", kSVFileTextASCII, 0, kCyrillic, 2, 0, SVEncodingReason::kASCII, kCyrillic, kCyrillic},
        {"ASCII alone, UTF-8 once stored", kSVFileTextASCII, 0, kUTF8TextEncoding, 5, 0, SVEncodingReason::kASCII,
         kLatin1, kLatin1},
        {"UTF-16 after its mark", kSVFileTextUTF16Mark, 0, kLatin1, 2, 0, SVEncodingReason::kUTF16, kLatin1, kLatin1},
        {"not UTF-8: the code page", kSVFileTextOther, 0, kLatin1, 2, 0, SVEncodingReason::kCodePage, kLatin1, kLatin1},
        {"not UTF-8: the code page chosen before", kSVFileTextOther, 0, kCyrillic, 2, 0, SVEncodingReason::kCodePage,
         kCyrillic, kCyrillic},
        {"not UTF-8, UTF-8 set by a tool", kSVFileTextOther, 0, kUTF8TextEncoding, 5, 0, SVEncodingReason::kCodePage,
         kUTF8TextEncoding, kUTF8TextEncoding},
        {"UTF-8 but for a few bytes", kSVFileTextUTF8Mostly, 0, kCyrillic, 2, 0, SVEncodingReason::kUTF8Mostly,
         kUTF8TextEncoding, kUTF8TextEncoding},
        {"UTF-8 but for a few bytes, a code page chosen", kSVFileTextUTF8Mostly, 0, kLatin1, 2, kISOLatin1,
         SVEncodingReason::kUTF8Mostly, kUTF8TextEncoding, kISOLatin1},
        {"another code page chosen", kSVFileTextOther, 0, kLatin1, 2, kISOLatin1, SVEncodingReason::kCodePage, kLatin1,
         kISOLatin1},
        {"nothing known of the file", 0, 0, kCyrillic, 2, 0, SVEncodingReason::kSettings, kCyrillic, kCyrillic},
        {"Mac Roman letters, Windows Latin 1 kept", kSVFileTextOther, kMacPage, kLatin1, 2, 0,
         SVEncodingReason::kMacText, kMacRoman, kMacRoman},
        {"Windows Latin 1 letters, Mac Roman kept", kSVFileTextOther, kWindowsPage, kMacRoman, 1, 0,
         SVEncodingReason::kWindowsText, kLatin1, kLatin1},
        {"Windows Latin 1 letters, ISO Latin 1 kept", kSVFileTextOther, kWindowsPage, kISOLatin1, 4, 0,
         SVEncodingReason::kWindowsText, kLatin1, kLatin1},
        {"Mac Roman letters, Mac Roman kept", kSVFileTextOther, kMacPage, kMacRoman, 1, 0, SVEncodingReason::kMacText,
         kMacRoman, kMacRoman},
        {"the Western pages say nothing of another language", kSVFileTextOther, kMacPage, kCyrillic, 2, 0,
         SVEncodingReason::kCodePage, kCyrillic, kCyrillic},
        {"nor of DOS text", kSVFileTextOther, kMacPage, kTextEncodingDOSLatin1, 3, 0, SVEncodingReason::kCodePage,
         kTextEncodingDOSLatin1, kTextEncodingDOSLatin1},
        {"nor of UTF-8 set by a tool", kSVFileTextOther, kWindowsPage, kUTF8TextEncoding, 5, 0,
         SVEncodingReason::kCodePage, kUTF8TextEncoding, kUTF8TextEncoding},
        {"Mac Roman letters, Windows Latin 1 chosen", kSVFileTextOther, kMacPage, kLatin1, 2, kLatin1,
         SVEncodingReason::kMacText, kMacRoman, kLatin1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool ask : {true, false}) {
            if (!ask && c.answer != 0)
                continue;
            SVAppCore application;
            CPreferences& prefs = application.GetPrefs();
            EncodingAsker asker(prefs);
            asker.answer = c.answer;
            asker.answerFamily = 4;
            application.SetDelimiterAsker(&asker);
            prefs.GetImportDelimData()->askEachTime = ask ? 1 : 0;
            prefs.SetImportEncoding(c.stored);
            prefs.SetImportPlatform(c.storedFamily);
            SVDelimiters record {};
            record.direction = kSVDelimitersImport;
            record.fileText = c.fileText;
            record.filePage = c.filePage;
            record.fileStrayBytes = c.fileText == kSVFileTextUTF8Mostly ? 3 : 0;
            ASSERT_TRUE(application.GetTextDelimiters(record));
            if (ask) {
                EXPECT_EQ(asker.reason, c.reason);
                EXPECT_EQ(asker.shown, c.shown);
                EXPECT_EQ(asker.strayBytes, record.fileStrayBytes);
            }
            EXPECT_EQ(record.encoding, c.used);
            EXPECT_EQ(prefs.GetImportEncoding(), c.stored);
            EXPECT_EQ(prefs.GetImportPlatform(), c.storedFamily);
            // The question's answer is the user's choice for the file; the settings alone are not.
            EXPECT_EQ(record.flags & kSVDelimitersEncodingChosen, ask ? kSVDelimitersEncodingChosen : 0);
        }
    }
}

// An encoding a tool names for every file (grix-convert --encoding) is proposed for each, whatever
// it is, and marked the user's choice, so the importer reads the file in it; a byte-order mark
// still decides, as the importer reads it.
TEST(Application, AnEncodingChosenForEveryFileHolds)
{
    constexpr UInt32 kMacRoman = kTextEncodingMacRoman;
    const std::pair<UInt8, UInt32> cases[] = {
        {kSVFileTextUTF8, kMacRoman},       {kSVFileTextUTF8Mostly, kMacRoman}, {kSVFileTextOther, kMacRoman},
        {kSVFileTextASCII, kMacRoman},      {0, kMacRoman},                     {kSVFileTextUTF8Mark, kUTF8TextEncoding},
        {kSVFileTextUTF16Mark, kMacRoman},
    };
    for (const auto& [fileText, used] : cases) {
        SCOPED_TRACE(int(fileText));
        SVAppCore application;
        application.GetPrefs().GetImportDelimData()->askEachTime = 0;
        application.GetPrefs().SetImportEncoding(kMacRoman);
        application.SetImportEncodingChosen(true);
        SVDelimiters record {};
        record.direction = kSVDelimitersImport;
        record.fileText = fileText;
        ASSERT_TRUE(application.GetTextDelimiters(record));
        EXPECT_EQ(record.encoding, used);
        EXPECT_EQ(record.flags & kSVDelimitersEncodingChosen, kSVDelimitersEncodingChosen);
        // An export's encoding is no import's choice.
        SVDelimiters exported {};
        application.GetPrefs().GetExportDelimData()->askEachTime = 0;
        ASSERT_TRUE(application.GetTextDelimiters(exported));
        EXPECT_EQ(exported.flags & kSVDelimitersEncodingChosen, 0);
    }
}

// The Region preference's East Asian language is the script Han characters are written in.
TEST(Application, TheRegionPreferenceChoosesTheHanScript)
{
    {
        SVAppCore application;
        SInt32& eastAsia = application.GetPrefs().GetFontPrefs()->regions[kSVRegionEastAsia];
        const std::pair<SInt32, ScriptCode> cases[] = {
            {0, smJapanese}, {1, smTradChinese}, {2, smSimpChinese}, {3, smKorean}, {4, smJapanese}, {-1, smJapanese}};
        for (const auto& [choice, script] : cases) {
            eastAsia = choice;
            EXPECT_EQ(SMHanScript(), script) << choice;
        }
        eastAsia = 3;
    }
    EXPECT_EQ(SMHanScript(), smJapanese) << "without the application";
}

} // namespace
