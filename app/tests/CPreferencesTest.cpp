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

TEST(Preferences, DefaultsAreTabReturnAndMacRoman)
{
    CPreferences prefs;
    for (const SVDelimData* data : {prefs.GetImportDelimData(), prefs.GetExportDelimData()}) {
        EXPECT_EQ(data->columnKind, kSVDelimiterTab);
        EXPECT_EQ(data->rowKind, kSVDelimiterReturn);
        EXPECT_EQ(data->askEachTime, 1);
        EXPECT_EQ(data->sheetNames, 0);
    }
    EXPECT_EQ(prefs.GetImportEncoding(), UInt32(kTextEncodingMacRoman));
    EXPECT_EQ(prefs.GetImportPlatform(), 1);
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
class FixedAsker : public SVDelimiterAsker {
public:
    bool AskDelimiters(UInt8 inDirection, SVDelimData& ioData, UInt32& ioEncoding) override
    {
        asked = inDirection;
        if (cancel)
            return false;
        ioData.columnKind = kSVDelimiterComma;
        ioEncoding = 0x0100;
        return true;
    }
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

    FixedAsker asker;
    application.SetDelimiterAsker(&asker);
    asker.cancel = true;
    EXPECT_FALSE(application.GetTextDelimiters(record));
    EXPECT_EQ(application.GetPrefs().GetImportDelimData()->columnKind, kSVDelimiterTab);

    asker.cancel = false;
    ASSERT_TRUE(application.GetTextDelimiters(record));
    EXPECT_EQ(asker.asked, kSVDelimitersImport);
    EXPECT_EQ(record.columnKind, kSVDelimiterComma);
    EXPECT_EQ(record.encoding, 0x0100u);
    // The choice becomes the stored setting.
    EXPECT_EQ(application.GetPrefs().GetImportDelimData()->columnKind, kSVDelimiterComma);
    EXPECT_EQ(application.GetPrefs().GetImportEncoding(), 0x0100u);

    // Export: its own settings, encoding 0, no question when told not to ask.
    application.GetPrefs().GetExportDelimData()->askEachTime = 0;
    application.GetPrefs().GetExportDelimData()->sheetNames = 1;
    SVDelimiters exportRecord {};
    exportRecord.direction = 0;
    asker.asked = -1;
    ASSERT_TRUE(application.GetTextDelimiters(exportRecord));
    EXPECT_EQ(asker.asked, -1);
    EXPECT_EQ(exportRecord.columnKind, kSVDelimiterTab);
    EXPECT_EQ(exportRecord.encoding, 0u);
    EXPECT_EQ(exportRecord.flags, kSVDelimitersWriteSheetNames);
}

// Shows what it was given, then answers with a column kind (0: as shown) or cancels.
class ProposalAsker : public SVDelimiterAsker {
public:
    bool AskDelimiters(UInt8, SVDelimData& ioData, UInt32&) override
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

// An import starts from the column delimiter its file's name gives, asked or not; only a
// delimiter the user picked in the dialog is stored for later files.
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
        SCOPED_TRACE(c.what);
        SVAppCore application;
        ProposalAsker asker;
        asker.answer = c.answer;
        application.SetDelimiterAsker(&asker);
        SVDelimData& settings = *application.GetPrefs().GetImportDelimData();
        settings.columnKind = UInt16(c.setting);
        settings.askEachTime = c.ask ? 1 : 0;
        const FSSpec file = Named(c.name);
        SVDelimiters record {};
        record.direction = kSVDelimitersImport;
        ASSERT_TRUE(application.GetTextDelimiters(record, &file));
        EXPECT_EQ(asker.shown, c.shown);
        EXPECT_EQ(record.columnKind, c.used);
        EXPECT_EQ(settings.columnKind, c.stored);
    }

    // Exports and tools that keep the setting do not look at names.
    SVAppCore application;
    application.GetPrefs().GetImportDelimData()->askEachTime = 0;
    application.GetPrefs().GetExportDelimData()->askEachTime = 0;
    const FSSpec file = Named("data.csv");
    SVDelimiters exported {};
    ASSERT_TRUE(application.GetTextDelimiters(exported, &file));
    EXPECT_EQ(exported.columnKind, kSVDelimiterTab);
    application.SetColumnDelimiterByName(false);
    SVDelimiters imported {};
    imported.direction = kSVDelimitersImport;
    ASSERT_TRUE(application.GetTextDelimiters(imported, &file));
    EXPECT_EQ(imported.columnKind, kSVDelimiterTab);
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
