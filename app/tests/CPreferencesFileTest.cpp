// The preferences file: first run, a round trip of every value, surplus
// resources, old records, a damaged file set aside, and the folder.
#include "app/CPreferences.h"

#include "testing/Corpus.h"
#include "toolbox/BigEndian.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Copies the bytes with no length byte or terminator, so the handle's size alone carries the
// length. Nothing here disposes the handle; the tests hand it on to a preferences list or to
// AddResource.
Handle HandleOf(const std::string& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// Takes the length from the handle, so zero bytes inside are kept, and leaves the handle to its
// owner. The handle must not be null, as it is dereferenced unchecked.
std::string BytesOf(Handle h)
{
    return std::string(*h, size_t(GetHandleSize(h)));
}

// Remembers what it was told.
class Notifier : public SVPrefsDamageNotifier {
public:
    void PreferencesSetAside(ConstStr255Param inName) override
    {
        // The name is a counted string: byte 0 is the length and the text starts at byte 1.
        names.emplace_back(reinterpret_cast<const char*>(inName + 1), inName[0]);
    }
    std::vector<std::string> names;
};

// A configuration folder of its own and the application's string lists.
class PreferencesFile : public ::testing::Test {
protected:
    // The environment variable has to be set before a test initialises its CPreferences, so that
    // the folder is found in the scratch directory and not in the user's own configuration.
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", mConfig.Path().c_str(), 1);
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_TEST_APP_RSRC), &ref, nullptr), noErr);
        // A fork name of length 0 means the data fork, which is where this resource file keeps its
        // resources.
        ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &mAppResources), noErr);
    }
    void TearDown() override
    {
        CloseResFile(mAppResources);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::path FilePath() const { return mConfig.Path() / "Grix" / "Grix Preferences"; }
    // The FSSpec of a file in the preferences folder (which must exist).
    FSSpec FileSpec(const char* name = "Grix Preferences") const
    {
        const std::string path = (mConfig.Path() / "Grix" / name).string();
        FSRef ref;
        FSSpec spec{};
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one. After a failure the spec may be of no use, but the path
        // is in the message.
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr) << path;
        FSGetCatalogInfo(&ref, 0, nullptr, nullptr, &spec, nullptr);
        return spec;
    }

    // gtest builds a new fixture object for each test, so no test sees the preferences another one
    // left.
    grixtest::ScratchDir mConfig;
    SInt16 mAppResources = -1;
};

// Follows the first-run flag through its life: reading when there was no file leaves it set, the
// save clears it, and a second object that reads the saved file starts with it clear.
TEST_F(PreferencesFile, FirstRunMakesAnEmptyFileAndTheNextSaveFillsIt)
{
    CPreferences prefs;
    prefs.Initialize();
    ASSERT_TRUE(prefs.IsLocationValid());
    prefs.ReadPrefs();
    EXPECT_TRUE(prefs.IsRunningForTheFirstTime());
    const FSSpec spec = FileSpec();
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('pref'));
    EXPECT_EQ(info.fdCreator, OSType('Grix'));
    prefs.SavePrefs();
    EXPECT_FALSE(prefs.IsRunningForTheFirstTime());

    // Opening the file makes it the current resource file, so the calls with a 1 in their names
    // look in it alone and not in the application's resources, which are open too.
    const SInt16 file = FSpOpenResFile(&spec, fsRdPerm);
    ASSERT_NE(file, -1);
    struct Expected {
        ResType type;
        ResourceCount count;
    };
    // These counts come from defaults alone. The recent files and the custom delimiters are empty
    // lists, so 'alis' and 'cCDl' must have no resource at all, not an empty one.
    for (const Expected& e : {Expected{'Pref', 7}, Expected{'stl1', 1}, Expected{'FMt1', 12}, Expected{'RegL', 1},
                              Expected{'PrnD', 1}, Expected{'Cmnd', 2}, Expected{'alis', 0}, Expected{'cCDl', 0}})
        EXPECT_EQ(Count1Resources(e.type), e.count) << std::string(reinterpret_cast<const char*>(&e.type), 4);
    Handle version = Get1Resource('Pref', 128);
    ASSERT_NE(version, nullptr);
    // Numbers in the file are big-endian whatever the machine, hence the read through GetBigU32
    // and not through a cast pointer.
    EXPECT_EQ(GetBigU32(reinterpret_cast<const UInt8*>(*version)), 0x00010000u);
    Str255 name;
    ResID id;
    ResType type;
    GetResInfo(version, &id, &type, name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Prefs Version Number");
    CloseResFile(file);

    CPreferences again;
    again.Initialize();
    again.ReadPrefs();
    EXPECT_FALSE(again.IsRunningForTheFirstTime());
}

// The values are chosen to differ from the defaults, so one that was not stored would show: 5
// recent files where the default is 10, 12 points where it is 9. The first object is gone before
// the second reads, so the values can come from the file alone.
TEST_F(PreferencesFile, EveryValueRoundTrips)
{
    {
        CPreferences prefs;
        prefs.Initialize();
        prefs.ReadPrefs();
        prefs.SetDontShowFontWarning();
        prefs.SetUseGrixForWpDoc();
        prefs.SetOpenRecentMaxCount(5);
        prefs.SetGraphicBehavior(2);
        prefs.SetLastExporter(7);
        prefs.GetColumnDelimList().AddItem(HandleOf(";"));
        prefs.GetRowDelimList().AddItem(HandleOf("|\n"));
        // The lists count from 1, so index 1 with the custom kind means the entry just added, the
        // ";" for columns. The sixth value is the one read back as sheetNames, 0 here and 1 for
        // the export.
        prefs.SetImportDelimData(SVDelimData{kSVDelimiterCustom, kSVDelimiterCustom, 1, 1, 0, 0, {0, 0}});
        prefs.SetExportDelimData(SVDelimData{kSVDelimiterComma, kSVDelimiterReturn, 0, 0, 0, 1, {0, 0}});
        prefs.SetImportEncoding(0x0100);
        prefs.SetImportPlatform(3);
        prefs.SetExportEncoding(0x0502);
        prefs.SetExportPlatform(2);
        SVFontPrefInfo* fonts = prefs.GetFontPrefs();
        // The blue part is the end of the style record and has two different bytes, so checking it
        // later catches both a record cut short and swapped bytes.
        fonts->defaultStyles[0] = TextStyle{kFontTimes, 1, 0, 12, RGBColor{0xFFFF, 0, 0x1234}};
        MtchDefs entry{};
        // Counted names: 1 length byte and 6 letters make 7 bytes, and 8 for the other name. The
        // second literal is split because C is a hex digit: unsplit, the escape would take it in
        // and give the one character 0x7C.
        std::memcpy(entry.fromName, "\x06Tahoma", 7);
        std::memcpy(entry.toName, "\x07" "Courier", 8);
        // Filled in slot 3 while slot 0 stays empty; both are checked after reading, so a list
        // that came back in the wrong slot would be noticed.
        fonts->matchLists[3]->AddItem(entry);
        fonts->regions[0] = 4;
        // A negative number, to show that the sign survives the file.
        fonts->regions[1] = -7;
        *prefs.GetPrintPrefsPtr() = SVPrintData{10, 20, 30, 40, 2, kSVPrintGrid | kSVPrintPageNumber};
        prefs.GetOpenRecentList().AddItem(RecentItem{1000, HandleOf("alias one")});
        prefs.GetOpenRecentList().AddItem(RecentItem{2000, HandleOf("alias two")});
        prefs.SetWordProcessorCommand("\"/opt/Pennix 3/pennix\" --open %f");
        prefs.SetConverterCommand("ssconvert --merge-to=x %i %o");
        prefs.SetConverterTimeLimit(45);
        prefs.SavePrefs();
    }
    CPreferences prefs;
    prefs.Initialize();
    prefs.ReadPrefs();
    EXPECT_FALSE(prefs.IsRunningForTheFirstTime());
    EXPECT_FALSE(prefs.GetShowFontWarning());
    EXPECT_FALSE(prefs.GetShowWPDocAlert());
    EXPECT_FALSE(prefs.IsUsingPennixForWPDoc());
    EXPECT_EQ(prefs.GetOpenRecentMaxCount(), 5);
    EXPECT_EQ(prefs.GetGraphicBehavior(), 2);
    EXPECT_EQ(prefs.GetLastExporter(), 0); // kept in memory only
    // The count is asserted before the entry is read, so a missing entry ends the test here and
    // [1] is not taken from an empty list.
    ASSERT_EQ(prefs.GetColumnDelimList().GetCount(), 1u);
    EXPECT_EQ(BytesOf(prefs.GetColumnDelimList()[1]), ";");
    ASSERT_EQ(prefs.GetRowDelimList().GetCount(), 1u);
    EXPECT_EQ(BytesOf(prefs.GetRowDelimList()[1]), "|\n");
    EXPECT_EQ(prefs.GetImportDelimData()->columnIndex, 1u);
    EXPECT_EQ(prefs.GetImportDelimData()->askEachTime, 0);
    EXPECT_EQ(prefs.GetExportDelimData()->columnKind, kSVDelimiterComma);
    EXPECT_EQ(prefs.GetExportDelimData()->sheetNames, 1);
    EXPECT_EQ(prefs.GetImportEncoding(), 0x0100u);
    EXPECT_EQ(prefs.GetImportPlatform(), 3);
    EXPECT_EQ(prefs.GetExportEncoding(), 0x0502u);
    EXPECT_EQ(prefs.GetExportPlatform(), 2);
    const SVFontPrefInfo* fonts = prefs.GetFontPrefs();
    EXPECT_EQ(fonts->defaultStyles[0].tsFont, kFontTimes);
    EXPECT_EQ(fonts->defaultStyles[0].tsFace, 1);
    EXPECT_EQ(fonts->defaultStyles[0].tsSize, 12);
    EXPECT_EQ(fonts->defaultStyles[0].tsColor.blue, 0x1234);
    ASSERT_EQ(fonts->matchLists[3]->GetCount(), 1u);
    EXPECT_EQ(std::memcmp((*fonts->matchLists[3])[1].toName, "\x07" "Courier", 8), 0);
    EXPECT_EQ(fonts->matchLists[0]->GetCount(), 0u);
    EXPECT_EQ(fonts->regions[0], 4);
    EXPECT_EQ(fonts->regions[1], -7);
    EXPECT_EQ(prefs.GetPrintPrefsPtr()->right, 40);
    EXPECT_EQ(prefs.GetPrintPrefsPtr()->unit, 2);
    EXPECT_EQ(prefs.GetPrintPrefsPtr()->flags, kSVPrintGrid | kSVPrintPageNumber);
    ASSERT_EQ(prefs.GetOpenRecentList().GetCount(), 2u);
    // The second entry's date and alias are both checked, which proves the order of the list and
    // that each date stayed with its alias.
    EXPECT_EQ(prefs.GetOpenRecentList()[2].date, 2000u);
    EXPECT_EQ(BytesOf(prefs.GetOpenRecentList()[2].alias), "alias two");
    EXPECT_EQ(prefs.GetWordProcessorCommand(), "\"/opt/Pennix 3/pennix\" --open %f");
    EXPECT_EQ(prefs.GetConverterCommand(), "ssconvert --merge-to=x %i %o");
    EXPECT_EQ(prefs.GetConverterTimeLimit(), 45u);
}

// A second save with shorter lists must remove what the first one wrote. The first leaves three
// aliases, three dates and three delimiters; after the second, one alias, one date and no
// delimiter may remain, or old entries would linger in the file.
TEST_F(PreferencesFile, FewerEntriesRemoveTheSurplusResources)
{
    {
        CPreferences prefs;
        prefs.Initialize();
        prefs.ReadPrefs();
        for (int i = 0; i < 3; ++i) {
            prefs.GetOpenRecentList().AddItem(RecentItem{UInt32(i), HandleOf("alias " + std::to_string(i))});
            prefs.GetColumnDelimList().AddItem(HandleOf(std::to_string(i)));
        }
        prefs.SavePrefs();
        prefs.DeleteRecentItems();
        prefs.DeleteCustomDelims();
        prefs.GetOpenRecentList().AddItem(RecentItem{9, HandleOf("only")});
        prefs.SavePrefs();
    }
    const FSSpec spec = FileSpec();
    const SInt16 file = FSpOpenResFile(&spec, fsRdPerm);
    ASSERT_NE(file, -1);
    EXPECT_EQ(Count1Resources('alis'), 1);
    EXPECT_EQ(Count1Resources('Date'), 1);
    EXPECT_EQ(Count1Resources('cCDl'), 0);
    EXPECT_EQ(BytesOf(Get1IndResource('alis', 1)), "only");
    CloseResFile(file);
}

TEST_F(PreferencesFile, OlderRecordsAndWrongSizes)
{
    {
        CPreferences prefs;
        prefs.Initialize();
        prefs.ReadPrefs();
        prefs.SavePrefs();
    }
    // Five default styles, the first without a font; a 'Date' of 3 bytes; a 'PrnD' of 11.
    const FSSpec spec = FileSpec();
    const SInt16 file = FSpOpenResFile(&spec, fsRdWrPerm);
    ASSERT_NE(file, -1);
    Handle styles = Get1Resource('stl1', 1);
    SetHandleSize(styles, 5 * 12);
    // The pointer is taken after the resize, because SetHandleSize may move the block and leave an
    // earlier pointer dangling.
    UInt8* s = reinterpret_cast<UInt8*>(*styles);
    std::memset(s, 0, 5 * 12);
    // A stored style is 12 bytes: font at 0, face at 2, size at 4, colour at 6. Slot 4 therefore
    // starts at byte 48, with its size at byte 52.
    PutBigU16(s + 4, 14);                       // slot 0: font 0, 14 points
    PutBigU16(s + 12 * 4, UInt16(kFontCourier)); // slot 4: Courier
    PutBigU16(s + 12 * 4 + 4, 10);
    // Marks the resource as changed, so that CloseResFile writes it out. Without this the edit
    // would stay in memory and the test would read the old record.
    ChangedResource(styles);
    Handle alias = HandleOf("alias");
    // AddResource gives the handle to the open file, so it must not be disposed here. The alias
    // and its date go in under the same number, 200.
    AddResource(alias, 'alis', 200, reinterpret_cast<const unsigned char*>(""));
    Handle date = HandleOf("abc");
    AddResource(date, 'Date', 200, reinterpret_cast<const unsigned char*>(""));
    Handle print = Get1Resource('PrnD', 128);
    SetHandleSize(print, 11);
    ChangedResource(print);
    CloseResFile(file);

    CPreferences prefs;
    prefs.Initialize();
    prefs.ReadPrefs();
    const SVFontPrefInfo* fonts = prefs.GetFontPrefs();
    EXPECT_EQ(fonts->defaultStyles[0].tsFont, applFont); // kept the default font
    EXPECT_EQ(fonts->defaultStyles[0].tsSize, 14);        // took the stored size
    EXPECT_EQ(fonts->defaultStyles[4].tsFont, kFontCourier);
    EXPECT_EQ(fonts->defaultStyles[5].tsSize, 9);         // past the five records: the default
    // The broken date does not cost the user the entry: the alias is still listed, with a date
    // made up for it.
    ASSERT_EQ(prefs.GetOpenRecentList().GetCount(), 1u);
    // Mac dates count seconds from the start of 1904, so this bound falls in January 1999 and any
    // present-day clock is above it. The three stray bytes could not give such a number.
    EXPECT_GT(prefs.GetOpenRecentList()[1].date, 3000000000u); // now, not the broken date
    EXPECT_EQ(prefs.GetPrintPrefsPtr()->top, 72);                // the default
}

// An older Grix kept one import encoding and wrote it each time, Mac Roman unless the user chose
// another. Its Mac Roman is read as never chosen (Windows Latin 1 is this system's code page), and
// so is UTF-8, which is no code page; another choice stays. Exports of such a file write UTF-8.
TEST_F(PreferencesFile, AnOlderFilesImportEncodingCountsOnlyWhenChosen)
{
    // The first pair is what the older file holds; the second pair is what the preferences must
    // answer after reading it.
    struct Case {
        const char* what;
        UInt32 encoding;
        SInt16 platform;
        UInt32 read;
        SInt16 readPlatform;
    };
    const Case cases[] = {
        {"Mac Roman, the old default", 0x000, 1, 0x500, 2},
        {"UTF-8", 0x08000100, 5, 0x500, 2},
        {"Windows Cyrillic, chosen", 0x502, 2, 0x502, 2},
        {"ISO Latin 1, chosen", 0x201, 4, 0x201, 4},
        {"Mac Cyrillic, chosen", 0x007, 1, 0x007, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // A normal save gives a complete file of today's form, which is then turned into an
            // old one below. The delete at the end of the loop makes each case begin without a
            // file.
            CPreferences prefs;
            prefs.Initialize();
            prefs.ReadPrefs();
            prefs.SavePrefs();
        }
        // The file as the older Grix left it: its two resources, not today's.
        const FSSpec spec = FileSpec();
        const SInt16 file = FSpOpenResFile(&spec, fsRdWrPerm);
        ASSERT_NE(file, -1);
        for (ResID id : {137, 138}) {
            Handle resource = Get1Resource('Pref', id);
            ASSERT_NE(resource, nullptr) << id;
            // RemoveResource takes the resource out of the file's map but does not free it; from
            // then on the handle is the caller's to dispose. Disposing first would leave the map
            // pointing at freed memory.
            RemoveResource(resource);
            DisposeHandle(resource);
        }
        UInt8 bytes[4];
        PutBigU32(bytes, c.encoding);
        // The old form is a four-byte encoding in 134 and a two-byte platform in 135. HandleOf
        // copies the bytes, so the buffer can be used again for the platform.
        AddResource(HandleOf(std::string(reinterpret_cast<char*>(bytes), 4)), 'Pref', 134,
                    reinterpret_cast<const unsigned char*>(""));
        PutBigU16(bytes, UInt16(c.platform));
        AddResource(HandleOf(std::string(reinterpret_cast<char*>(bytes), 2)), 'Pref', 135,
                    reinterpret_cast<const unsigned char*>(""));
        CloseResFile(file);

        CPreferences prefs;
        prefs.Initialize();
        prefs.ReadPrefs();
        EXPECT_EQ(prefs.GetImportEncoding(), c.read);
        EXPECT_EQ(prefs.GetImportPlatform(), c.readPlatform);
        // The same for each case: the old import choice must not leak into the export settings.
        EXPECT_EQ(prefs.GetExportEncoding(), 0x08000100u);
        EXPECT_EQ(prefs.GetExportPlatform(), 5);
        // What is read is saved in today's form, and a choice of Mac Roman now counts.
        prefs.SetImportEncoding(0x000);
        prefs.SetImportPlatform(1);
        prefs.SavePrefs();
        CPreferences again;
        again.Initialize();
        again.ReadPrefs();
        // The same value that was read as never chosen in the first case is now returned as it
        // stands, since it was saved in the new resources.
        EXPECT_EQ(again.GetImportEncoding(), 0x000u);
        EXPECT_EQ(again.GetImportPlatform(), 1);
        ASSERT_EQ(FSpDelete(&spec), noErr); // with its companion
    }
}

// The programs to give back survive a reset of the settings and a session; a line of the file
// that is no MIME type and desktop entry (it would go to xdg-mime's arguments) is left out.
TEST_F(PreferencesFile, TheDesktopsPreviousProgramsAreKept)
{
    // The second type had no program before. It must come back with an empty name and not be
    // dropped.
    const std::vector<SVPreviousProgram> previous = {{"text/csv", "libreoffice-calc.desktop"},
        {"application/vnd.ms-excel", ""}};
    {
        CPreferences prefs;
        prefs.Initialize();
        prefs.ReadPrefs();
        EXPECT_FALSE(prefs.IsRegisteredWithDesktop());
        prefs.SetRegisteredWithDesktop(true, previous);
        prefs.SetDefaults();
        EXPECT_TRUE(prefs.IsRegisteredWithDesktop());
        prefs.SavePrefs();
    }
    CPreferences read;
    read.Initialize();
    read.ReadPrefs();
    EXPECT_TRUE(read.IsRegisteredWithDesktop());
    EXPECT_EQ(read.GetPreviousPrograms(), previous);

    const FSSpec spec = FileSpec();
    const SInt16 file = FSpOpenResFile(&spec, fsRdWrPerm);
    ASSERT_NE(file, -1);
    Handle record = Get1Resource('DskR', 128);
    ASSERT_NE(record, nullptr);
    // The record is plain text: a word for the state, then one line for each type with its program
    // after the equals sign. An empty program leaves nothing after the sign.
    EXPECT_EQ(BytesOf(record), "registered\ntext/csv=libreoffice-calc.desktop\napplication/vnd.ms-excel=\n");
    // The first bad line has an option where the type belongs, the second has shell characters in
    // the entry's name, and the third has no equals sign. The good line comes last, to show that
    // bad ones are skipped and do not end the reading.
    const std::string damaged = "registered\n--help=x.desktop\ntext/csv=$(rm -rf ~).desktop\ntext/plain\n"
                                "text/tab-separated-values=org.gnumeric.gnumeric.desktop\n";
    SetHandleSize(record, Size(damaged.size()));
    std::memcpy(*record, damaged.data(), damaged.size());
    ChangedResource(record);
    CloseResFile(file);
    // The same object reads again while it still holds the two earlier programs, so the single
    // entry expected below also shows that reading replaces the list and does not add to it.
    read.ReadPrefs();
    EXPECT_TRUE(read.IsRegisteredWithDesktop());
    EXPECT_EQ(read.GetPreviousPrograms(),
        (std::vector<SVPreviousProgram>{{"text/tab-separated-values", "org.gnumeric.gnumeric.desktop"}}));
    // Programs are passed here too, yet the list must end up empty: once unregistered there is
    // nothing to give back.
    read.SetRegisteredWithDesktop(false, previous);
    EXPECT_TRUE(read.GetPreviousPrograms().empty());
}

// Two rounds, because the name for the damaged file depends on those already there: the first
// round's file is still in the folder, so the second must get a number and must not overwrite it.
TEST_F(PreferencesFile, ADamagedFileIsSetAsideAndTheDefaultsUsed)
{
    Notifier notifier;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        {
            CPreferences prefs;
            prefs.Initialize();
            prefs.ReadPrefs();
            // Saves 3 so that the 10 found after the damage can be the default alone and not a
            // value rescued from the file.
            prefs.SetOpenRecentMaxCount(3);
            prefs.SavePrefs();
        }
        // The resource fork turns to garbage.
        const FSSpec spec = FileSpec();
        SInt16 fork = 0;
        // FSpOpenRF opens the fork as plain bytes, past the Resource Manager. A fork begins with
        // the offsets of its data and map, so overwriting its start makes both point far outside
        // the file.
        ASSERT_EQ(FSpOpenRF(&spec, fsRdWrPerm, &fork), noErr);
        const std::string garbage(300, '\x5A');
        long count = long(garbage.size());
        ASSERT_EQ(FSWrite(fork, &count, garbage.data()), noErr);
        FSClose(fork);

        CPreferences prefs;
        // Set before reading, because the damage is found and reported during the read. The
        // notifier is declared outside the loop and outlives each CPreferences that points to it.
        prefs.SetDamageNotifier(&notifier);
        prefs.Initialize();
        prefs.ReadPrefs();
        EXPECT_TRUE(prefs.IsRunningForTheFirstTime());
        EXPECT_EQ(prefs.GetOpenRecentMaxCount(), 10);
        // One name more in each round, so a file set aside is reported exactly once.
        ASSERT_EQ(notifier.names.size(), size_t(round));
        const std::string expected = round == 1 ? "Grix Preferences (damaged)" : "Grix Preferences (damaged 2)";
        EXPECT_EQ(notifier.names.back(), expected);
        // The user's file is kept as it was, under the new name.
        const FSSpec kept = FileSpec(expected.c_str());
        SInt16 keptFork = 0;
        ASSERT_EQ(FSpOpenRF(&kept, fsRdPerm, &keptFork), noErr);
        std::string read(300, '\0');
        long readCount = 300;
        // FSRead reports an end-of-file error when it gets fewer bytes than asked for, so noErr
        // also proves that the kept fork has at least the 300 bytes.
        EXPECT_EQ(FSRead(keptFork, &readCount, read.data()), noErr);
        EXPECT_EQ(read, garbage);
        FSClose(keptFork);
        prefs.SavePrefs();
    }
}

TEST_F(PreferencesFile, AFileWhereTheFolderBelongsIsKept)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // preferences look for their folder.
    std::ofstream(mConfig.Path() / "Grix") << "not a folder";
    CPreferences prefs;
    prefs.Initialize();
    // The name is taken by a file, so the preferences move to "Grix Folder" beside it and the
    // location still counts as valid.
    EXPECT_TRUE(prefs.IsLocationValid());
    std::ifstream kept(mConfig.Path() / "Grix");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "not a folder");
    prefs.ReadPrefs();
    prefs.SavePrefs();
    EXPECT_TRUE(std::filesystem::exists(mConfig.Path() / "Grix Folder" / "Grix Preferences"));
    // The next start finds the same folder and the saved file.
    CPreferences again;
    again.Initialize();
    again.ReadPrefs();
    EXPECT_FALSE(again.IsRunningForTheFirstTime());
}

TEST_F(PreferencesFile, AnotherVersionReadsNothing)
{
    {
        CPreferences prefs;
        prefs.Initialize();
        prefs.ReadPrefs();
        prefs.SetOpenRecentMaxCount(3);
        prefs.SavePrefs();
    }
    const FSSpec spec = FileSpec();
    const SInt16 file = FSpOpenResFile(&spec, fsRdWrPerm);
    Handle version = Get1Resource('Pref', 128);
    // Only the version changes, from 0x00010000 to 0x00020000. The stored count of 3 is still
    // intact, so the default of 10 below shows that the rest was deliberately left unread.
    PutBigU32(reinterpret_cast<UInt8*>(*version), 0x00020000);
    ChangedResource(version);
    CloseResFile(file);
    CPreferences prefs;
    prefs.Initialize();
    prefs.ReadPrefs();
    EXPECT_TRUE(prefs.IsRunningForTheFirstTime());
    EXPECT_EQ(prefs.GetOpenRecentMaxCount(), 10);
}

// Without Initialize there is no folder. The flag stays set even after SavePrefs, unlike in the
// first-run test, because nothing was written.
TEST(Preferences, WithoutALocationNothingIsReadOrWritten)
{
    CPreferences prefs; // not initialised
    prefs.ReadPrefs();
    EXPECT_TRUE(prefs.IsRunningForTheFirstTime());
    prefs.SavePrefs();
    EXPECT_TRUE(prefs.IsRunningForTheFirstTime());
}

TEST(Preferences, FlagsAndFontDefaults)
{
    CPreferences prefs;
    EXPECT_TRUE(prefs.GetShowBrowserAlert());
    prefs.SetDontShowBrowserAlert();
    EXPECT_FALSE(prefs.GetShowBrowserAlert());
    EXPECT_TRUE(prefs.GetShowWPDocAlert());
    prefs.SetUseGrixForWpDoc();
    EXPECT_FALSE(prefs.GetShowWPDocAlert());
    EXPECT_FALSE(prefs.IsUsingPennixForWPDoc());
    // The flags record departures from the default, so 0 means that the alerts are shown.
    // Comparing the whole word proves that the two calls set their own bits and no others.
    EXPECT_EQ(prefs.GetMainPrefs()->flags, CPreferences::kDontShowBrowserAlert | CPreferences::kUseGrixForWpDoc);
    prefs.SetUseQDInsteadOfATSUI();
    EXPECT_TRUE(prefs.GetUseQDInsteadOfATSUI());
    prefs.SetUseATSUIWhenAvailable();
    EXPECT_FALSE(prefs.GetUseQDInsteadOfATSUI());
    prefs.SetDefaults();
    EXPECT_EQ(prefs.GetMainPrefs()->flags, 0u);

    const SVFontPrefInfo* fonts = prefs.GetFontPrefs();
    EXPECT_EQ(fonts->defaultStyles[0].tsFont, applFont);
    EXPECT_EQ(fonts->defaultStyles[10].tsFont, applFont);
    EXPECT_EQ(fonts->defaultStyles[11].tsFont, kFontZapfDingbats);
    // Slot 4 takes the application font of the Japanese script, so the expected number is asked of
    // the script system and not written out. GetScriptVariable returns a long, hence the cast.
    EXPECT_EQ(fonts->defaultStyles[4].tsFont, SInt16(GetScriptVariable(smJapanese, smScriptAppFond)));
    for (const TextStyle& style : fonts->defaultStyles)
        EXPECT_EQ(style.tsSize, 9);
    for (SVFontMatchList* list : fonts->matchLists)
        ASSERT_NE(list, nullptr);
    // Leaves null pointers behind, not empty lists, so code that runs after it must not use a
    // match list without a check.
    prefs.DeleteFontMatches();
    for (SVFontMatchList* list : prefs.GetFontPrefs()->matchLists)
        EXPECT_EQ(list, nullptr);
}

} // namespace
