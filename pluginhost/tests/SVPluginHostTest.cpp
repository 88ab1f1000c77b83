// Discovery and loading over the test application folder built beside this
// test (TestApp/Importers, TestApp/Exporters) and bundles made in scratch folders.
#include "pluginhost/SVPluginHost.h"

#include "pluginhost/SVPluginComparator.h"
#include "pluginhost/tests/PluginHostTestSupport.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace pluginhosttest;

TEST(PluginFolders, ApplicationResourcesNameTheBuiltFolders)
{
    const SInt16 refNum = OpenResources(GRIX_APP_RSRC);
    // An assertion, because GetIndString searches the open resource files: without this one, the
    // comparisons below would say nothing about it.
    ASSERT_NE(refNum, -1);
    Str255 name;
    GetIndString(name, kSVPluginFoldersStrings, kSVImportersFolderItem);
    EXPECT_EQ(Text(name), GRIX_IMPORTERS_FOLDER);
    GetIndString(name, kSVPluginFoldersStrings, kSVExportersFolderItem);
    EXPECT_EQ(Text(name), GRIX_EXPORTERS_FOLDER);
    // Closed by hand: this is a plain TEST, with no fixture to put the resource chain back for the
    // tests that follow.
    CloseResFile(refNum);
}

// Adds to the fixture a spec in the built test application folder and helpers that make plug-in
// data from a bundle's location. The helpers set the file spec alone, so loading can be tested
// without discovery having run first.
class PluginHostTest : public TestAppFixture {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called here; the tests rely
        // on the scratch folder and the current resource file it provides.
        TestAppFixture::SetUp();
        mApplication = SpecIn(GRIX_TEST_APP_DIR, "Grix");
    }

    // Splits the path into parent folder and last part, as SpecIn takes them:
    // .../Importers/TestAlpha.bundle gives .../Importers and TestAlpha.bundle. Flags, format id
    // and references keep the values a new SVPluginData starts with.
    SVPluginData PluginAt(const fs::path& bundle)
    {
        SVPluginData data;
        data.fileSpec = SpecIn(bundle.parent_path(), bundle.filename().string());
        return data;
    }
    SVPluginData TestPlugin(const char* folder, const char* name)
    {
        return PluginAt(fs::path(GRIX_TEST_APP_DIR) / folder / (std::string(name) + ".bundle"));
    }
    // A copy of a test bundle in the scratch folder, under a new name.
    fs::path CopyBundle(const char* folder, const char* name, const std::string& newName)
    {
        const fs::path source = fs::path(GRIX_TEST_APP_DIR) / folder / (std::string(name) + ".bundle");
        // The copies of one test share this folder, so each needs a name of its own: copy_file
        // without options fails when the target exists.
        const fs::path target = mScratch.Path() / "Copies" / (newName + ".bundle");
        fs::create_directories(target / "Contents/Linux");
        fs::copy_file(source / "Contents/PkgInfo", target / "Contents/PkgInfo");
        // The executable is renamed with its bundle, since NAME.bundle holds
        // Contents/Linux/NAME.so. Resources are not copied, so a copy has no format id even when
        // its source, like TestAlpha, has one.
        fs::copy_file(source / "Contents/Linux" / (std::string(name) + ".so"), target / "Contents/Linux" / (newName + ".so"));
        return target;
    }

    FSSpec mApplication {};
};

TEST_F(PluginHostTest, ListsOwnBundlesOfEachKindInNameOrder)
{
    SVPluginHost host;
    host.Initialize(mApplication);

    // The text order of the script ignores case: byte order would put "testBeta" last.
    EXPECT_EQ(Names(host.GetImporterList()), (std::vector<std::string> {"TestAlpha.bundle", "testBeta.bundle", "TestGamma.bundle"}));
    EXPECT_EQ(Names(host.GetExporterList()), (std::vector<std::string> {"TestExporter.bundle"}));

    const SVPluginList& importers = host.GetImporterList();
    const SInt16 expectedIds[] = {2, 3, 0}; // TestGamma has no 'FmTy'
    // The list counts from 1 and the array from 0: item 2, testBeta, is compared with
    // expectedIds[1], which is 3.
    for (ArrayIndexT i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(importers[i].formatId, expectedIds[i - 1]);
        EXPECT_EQ(importers[i].flags, kSVPluginValidImporter);
        // Discovery records what a plug-in is but does not leave it loaded; the bundle reference
        // and the entry are filled in by LoadPlugin.
        EXPECT_EQ(importers[i].bundle, nullptr);
        EXPECT_EQ(importers[i].entry, nullptr);
        EXPECT_EQ(SInt32(importers[i].fileSpec.parID), DirIDOf(fs::path(GRIX_TEST_APP_DIR) / "Importers"));
    }
    EXPECT_EQ(host.GetExporterList()[1].formatId, 7);
    EXPECT_EQ(host.GetExporterList()[1].flags, kSVPluginValidExporter);

    // The count is asserted because the next lines index the list. The format id, 7, is the one
    // the exporter carries, which is how an export type leads back to its plug-in.
    ASSERT_EQ(host.GetExportTypesList().GetCount(), 1u);
    EXPECT_EQ(Text(host.GetExportTypesList()[1].menuName), "Format seven");
    EXPECT_EQ(host.GetExportTypesList()[1].formatId, 7);
}

TEST_F(PluginHostTest, ListsManyBundlesInBatches)
{
    const fs::path app = mScratch.Path() / "App";
    for (int i = 0; i < 45; ++i) {
        char name[32];
        // Names are made in falling order, Plugin44 first and Plugin00 last, so a sorted list
        // cannot be an echo of the order of creation. Two digits make name order and number order
        // agree.
        std::snprintf(name, sizeof name, "Plugin%02d.bundle", 44 - i);
        // Package info is all these bundles have. Finding them therefore cannot depend on an
        // executable or on resources.
        WriteFile(app / "Importers" / name / "Contents/PkgInfo", "SVimGrix");
    }
    // A plain file between the bundles must not be listed, or the count would be 46.
    WriteFile(app / "Importers" / "Not a bundle", "plain file");
    FSSpec application = SpecIn(app, "Grix");
    SVPluginHost host;
    SVPluginList list;
    host.LookForPlugins(list, application, kSVPluginValidImporter);
    ASSERT_EQ(list.GetCount(), 45u);
    EXPECT_EQ(Text(list[1].fileSpec.name), "Plugin00.bundle");
    EXPECT_EQ(Text(list[45].fileSpec.name), "Plugin44.bundle");
}

TEST_F(PluginHostTest, MissingFolderLeavesTheListAsItWas)
{
    const fs::path app = mScratch.Path() / "Empty";
    // The application folder exists but holds neither plug-in folder, so both searches below meet
    // a missing folder.
    fs::create_directories(app);
    FSSpec application = SpecIn(app, "Grix");
    SVPluginList list;
    SVPluginData kept;
    // This bundle is not on disk either: a search that rebuilt the list from the folder would lose
    // the entry.
    kept.fileSpec = SpecIn(app, "Kept.bundle");
    list.AddItem(kept);
    SVPluginHost host;
    host.LookForPlugins(list, application, kSVPluginValidImporter);
    host.LookForPlugins(list, application, kSVPluginValidExporter);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST_F(PluginHostTest, PackageInfoDecidesTheFlags)
{
    struct Case {
        const char* what;
        const char* pkgInfo; // null: none
        UInt32 flags;
    };
    // Package info is a four-character type followed by a four-character creator, so SVimGrix is
    // type SVim, creator Grix. A different creator gives 0 even with a known type, while the right
    // creator with an unknown type still gives kSVPluginOwn.
    const Case cases[] = {
        {"importer", "SVimGrix", kSVPluginValidImporter},
        {"exporter", "SVexGrix", kSVPluginValidExporter},
        {"another creator", "SVimOthr", 0},
        {"another package type", "APPLGrix", kSVPluginOwn},
        {"no package info", nullptr, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path bundle = mScratch.Path() / ("Info" + std::to_string(index++) + ".bundle");
        // Contents is made in each case, so the one without package info is still a bundle folder
        // and lacks just that file.
        fs::create_directories(bundle / "Contents");
        if (c.pkgInfo)
            WriteFile(bundle / "Contents/PkgInfo", c.pkgInfo);
        SVPluginData data;
        // Neither 99 nor 0xFF is expected by any case, so a field that GetPluginInfo leaves
        // unwritten fails the comparison.
        data.formatId = 99;
        data.flags = 0xFF;
        const FSSpec spec = SpecIn(mScratch.Path(), bundle.filename().string());
        SVPluginHost::GetPluginInfo(data, &spec);
        EXPECT_EQ(data.flags, c.flags);
        EXPECT_EQ(data.formatId, 0) << "no resources: format id 0";
        if (c.flags & (kSVPluginImporter | kSVPluginExporter)) {
            EXPECT_EQ(Text(data.fileSpec.name), bundle.filename().string());
        }
    }

    // Two specs that lead to no bundle folder: a plain file with the bundle suffix, and a name
    // with nothing behind it. Both have to end with flags 0.
    SVPluginData data;
    WriteFile(mScratch.Path() / "File.bundle", "not a folder");
    const FSSpec file = SpecIn(mScratch.Path(), "File.bundle");
    SVPluginHost::GetPluginInfo(data, &file);
    EXPECT_EQ(data.flags, 0u);
    const FSSpec missing = SpecIn(mScratch.Path(), "Missing.bundle");
    SVPluginHost::GetPluginInfo(data, &missing);
    EXPECT_EQ(data.flags, 0u);
}

TEST_F(PluginHostTest, FormatIdComesFromTheFirstFmTyAndIsCheckedForSize)
{
    struct Case {
        const char* what;
        std::vector<UInt8> bytes;
        SInt16 formatId;
    };
    // The id is a signed 16-bit big-endian number: 0x01 0x02 gives 258 and the third byte is
    // ignored, 0xFF 0xFE gives -2. With fewer than two bytes, as for 0x07 alone, the id is 0.
    const Case cases[] = {
        {"big-endian value", {0x01, 0x02, 0xFF}, 0x0102},
        {"negative", {0xFF, 0xFE}, -2},
        {"cut short", {0x07}, 0},
        {"empty", {}, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Format" + std::to_string(index++);
        // The copy comes without resources, so the resource added below is the only one
        // GetPluginInfo can find in it.
        const fs::path bundle = CopyBundle("Importers", "TestAlpha", name);
        const fs::path resources = bundle / "Contents/Resources";
        fs::create_directories(resources);
        FSRef folder;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(resources.c_str()), &folder, nullptr), noErr);
        std::vector<UniChar> fileName;
        // The call below wants the name in UTF-16. The name is plain ASCII, so widening each
        // character is enough.
        for (char ch : name + ".rsrc")
            fileName.push_back(UniChar(ch));
        // The resources are kept in the data fork of the file, so creating and opening it must
        // both name that fork.
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        FSRef file;
        ASSERT_EQ(FSCreateResourceFile(&folder, fileName.size(), fileName.data(), kFSCatInfoNone, nullptr,
                      dataFork.length, dataFork.unicode, &file, nullptr),
            noErr);
        SInt16 refNum = -1;
        ASSERT_EQ(FSOpenResourceFile(&file, dataFork.length, dataFork.unicode, fsRdWrPerm, &refNum), noErr);
        // The handle's size becomes the resource's size, so the empty case stores a resource of
        // length zero. The copy is skipped there because data() of an empty vector may be null.
        Handle data = NewHandle(Size(c.bytes.size()));
        if (!c.bytes.empty())
            std::memcpy(*data, c.bytes.data(), c.bytes.size());
        // AddResource adds to the current file, which is the one just opened. From here the handle
        // belongs to that file: CloseResFile writes it out and releases it, so the test must not
        // dispose of it.
        AddResource(data, kSVFormatIdType, 128, PStr(""));
        ASSERT_EQ(ResError(), noErr);
        CloseResFile(refNum);
        // Makes the application's file current again, so that the last check of this loop measures
        // what GetPluginInfo does and not what the set-up left behind.
        UseResFile(mAppResources);

        SVPluginData plugin;
        const FSSpec spec = SpecIn(bundle.parent_path(), bundle.filename().string());
        SVPluginHost::GetPluginInfo(plugin, &spec);
        // A resource that is too short costs the plug-in its format id, not its validity: the
        // flags stay those of an importer.
        EXPECT_EQ(plugin.flags, kSVPluginValidImporter);
        EXPECT_EQ(plugin.formatId, c.formatId);
        EXPECT_EQ(CurResFile(), mAppResources);
    }
}

TEST_F(PluginHostTest, LoadsUnloadsAndKeepsTheResourceChain)
{
    SVPluginData plugin = TestPlugin("Importers", "TestAlpha");
    ASSERT_TRUE(SVPluginHost::LoadPlugin(plugin));
    EXPECT_TRUE(plugin.flags & kSVPluginLoaded);
    EXPECT_NE(plugin.bundle, nullptr);
    EXPECT_NE(plugin.entry, nullptr);
    // -1 stands for no open resource file. The checks that follow need a real map.
    ASSERT_NE(plugin.resourceMap, -1);
    EXPECT_EQ(CurResFile(), plugin.resourceMap) << "the bundle's map stays current while loaded";
    // Get1Resource searches the current file alone, so a hit proves that the resource comes from
    // the bundle and not from the application's file further down the chain.
    Handle formatId = Get1Resource(kSVFormatIdType, 128);
    ASSERT_NE(formatId, nullptr);
    ReleaseResource(formatId);

    // Kept to compare with after the second load: opening the bundle's resources again would show
    // as another reference number.
    const SVPluginData loaded = plugin;
    EXPECT_TRUE(SVPluginHost::LoadPlugin(plugin)) << "loading a loaded plug-in is a no-op";
    EXPECT_EQ(plugin.bundle, loaded.bundle);
    EXPECT_EQ(plugin.resourceMap, loaded.resourceMap);

    SVPluginHost::UnloadPlugin(plugin);
    EXPECT_FALSE(plugin.flags & kSVPluginLoaded);
    EXPECT_EQ(plugin.bundle, nullptr);
    EXPECT_EQ(plugin.entry, nullptr);
    EXPECT_EQ(plugin.resourceMap, -1);
    EXPECT_EQ(CurResFile(), mAppResources);
    // Unloading twice must not close anything more, or the application's own file would no longer
    // be current.
    SVPluginHost::UnloadPlugin(plugin);
    EXPECT_EQ(CurResFile(), mAppResources);
}

TEST_F(PluginHostTest, BundleWithoutResourcesLoads)
{
    SVPluginData plugin = TestPlugin("Importers", "TestGamma");
    ASSERT_TRUE(SVPluginHost::LoadPlugin(plugin));
    // The load succeeded although the map is -1, so resourceMap does not tell whether a plug-in is
    // loaded; the kSVPluginLoaded flag does.
    EXPECT_EQ(plugin.resourceMap, -1);
    EXPECT_EQ(CurResFile(), mAppResources);
    SVPluginHost::UnloadPlugin(plugin);
}

TEST_F(PluginHostTest, DescribesThePlugin)
{
    for (bool unload : {true, false}) {
        SCOPED_TRACE(unload ? "unloading" : "staying loaded");
        SVPluginData plugin = TestPlugin("Exporters", "TestExporter");
        XBlock block;
        XDescribe description;
        // Filling both structures with 0xAB keeps the zero and null values checked below from
        // being there by chance.
        std::memset(&block, 0xAB, sizeof block);
        std::memset(&description, 0xAB, sizeof description);
        ASSERT_TRUE(SVPluginHost::GetPluginDescription(plugin, block, description, unload));
        EXPECT_STREQ(description.name, "TestExporter");
        EXPECT_EQ(UInt32(description.fileTypes[0].matchFlags), kXMatchAny); // copies: packed fields
        EXPECT_EQ(UInt32(description.fileTypes[1].matchFlags), 0u) << "zeroed before the call";
        EXPECT_EQ(block.selector, kXSelectorDescribe);
        EXPECT_EQ(block.version, kXInterfaceVersion);
        EXPECT_EQ(block.paramBlock, nullptr);
        EXPECT_EQ(block.result, noErr);
        EXPECT_EQ(bool(plugin.flags & kSVPluginLoaded), !unload);
        // In the first round this repeats an unload that the call has done already; in the second
        // it is the one that releases the bundle.
        SVPluginHost::UnloadPlugin(plugin);
    }
}

TEST_F(PluginHostTest, MainAnswersBySelectorAndVersion)
{
    // The entry is called directly from here on, so the answers are those of the plug-in, without
    // the host preparing the block or reading the result.
    SVPluginData plugin = TestPlugin("Importers", "TestAlpha");
    ASSERT_TRUE(SVPluginHost::LoadPlugin(plugin));

    XDescribe description;
    std::memset(&description, 0xAB, sizeof description);
    XBlock block {};
    block.selector = kXSelectorDescribe;
    // Any version but kXInterfaceVersion would do. The plug-in has to answer with an error before
    // it writes to the description, which the loop checks byte by byte.
    block.version = 1003;
    block.describe = &description;
    plugin.entry(&block);
    EXPECT_EQ(block.result, kErrWrongInterface);
    for (size_t i = 0; i < sizeof description; ++i)
        ASSERT_EQ(reinterpret_cast<const UInt8*>(&description)[i], 0xAB) << "buffer touched at " << i;

    // The block is reset between calls so that no result or buffer pointer carries over. Here the
    // describe pointer is left unset on purpose.
    block = XBlock {};
    block.selector = kXSelectorDescribe;
    block.version = kXInterfaceVersion;
    plugin.entry(&block); // no buffer: nothing to copy
    EXPECT_EQ(block.result, noErr);

    block = XBlock {};
    block.selector = kXSelectorGoodbye;
    // A value no answer uses: goodbye has to replace it with noErr, while the unknown selector
    // further down has to leave it. The test sets no version for either.
    block.result = 1234;
    plugin.entry(&block);
    EXPECT_EQ(block.result, noErr);

    block = XBlock {};
    block.selector = 50;
    block.result = 1234;
    plugin.entry(&block);
    EXPECT_EQ(block.result, 1234) << "other selectors leave the result alone";
    SVPluginHost::UnloadPlugin(plugin);
}

TEST_F(PluginHostTest, BrokenBundlesFailToLoad)
{
    struct Case {
        const char* what;
        void (*damage)(const fs::path& executable);
    };
    // Each case damages a fresh copy. The ELF literal is split because E is a hex digit and would
    // otherwise extend the \x7F escape. In the last case three parents up from
    // Contents/Linux/NAME.so is the bundle folder itself.
    const Case cases[] = {
        {"executable missing", [](const fs::path& so) { fs::remove(so); }},
        {"executable not an object file", [](const fs::path& so) { WriteFile(so, "\x7F" "ELF but not really"); }},
        {"executable without main",
            [](const fs::path& so) {
                // copy_file would refuse the existing target, so the good executable goes first.
                fs::remove(so);
                fs::copy_file(GRIX_TEST_FOREIGN_CODE, so);
            }},
        {"bundle folder gone", [](const fs::path& so) { fs::remove_all(so.parent_path().parent_path().parent_path()); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Broken" + std::to_string(index++);
        const fs::path bundle = CopyBundle("Importers", "TestAlpha", name);
        // Made before the damage, as the last case removes the very folder the spec names.
        SVPluginData plugin = PluginAt(bundle);
        c.damage(bundle / "Contents/Linux" / (name + ".so"));

        EXPECT_FALSE(SVPluginHost::LoadPlugin(plugin));
        // A failed load must leave the data as if it had never been tried, including a resource
        // file that may have been opened before the executable failed.
        EXPECT_FALSE(plugin.flags & kSVPluginLoaded);
        EXPECT_EQ(plugin.bundle, nullptr);
        EXPECT_EQ(plugin.entry, nullptr);
        EXPECT_EQ(plugin.resourceMap, -1);
        EXPECT_EQ(CurResFile(), mAppResources);

        XBlock block;
        XDescribe description;
        EXPECT_FALSE(SVPluginHost::GetPluginDescription(plugin, block, description, true));
        SVParamBlock params {};
        // RunPlugin tries to load the plug-in itself and reports this one code for each kind of
        // damage.
        EXPECT_EQ(SVPluginHost::RunPlugin(plugin, params), kErrPluginNotLoaded);
    }
}

TEST_F(PluginHostTest, RunsPhasesAndAlwaysSaysGoodbye)
{
    struct Case {
        const char* folder;
        const char* name;
        SInt32 result;
        SInt32 seen; // phases (1 << phase) and goodbye (0x100)
    };
    // Each phase sets its bit and goodbye sets 0x100: TestAlpha runs phases 0, 1 and 2 and ends at
    // 0x107, testBeta stops after phase 1 and ends at 0x103. Goodbye is there in both, after an
    // error too.
    const Case cases[] = {
        {"Importers", "TestAlpha", noErr, 0x1 | 0x2 | 0x4 | 0x100},
        {"Importers", "testBeta", kErrNotReadable, 0x1 | 0x2 | 0x100}, // fails in phase 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVPluginData plugin = TestPlugin(c.folder, c.name);
        // The test plug-ins report through serviceResult, so it has to start at 0.
        SVParamBlock params {};
        EXPECT_EQ(SVPluginHost::RunPlugin(plugin, params), c.result);
        EXPECT_EQ(params.serviceResult, c.seen);
        // The test never loaded the plug-in: RunPlugin loads it for the run and unloads it
        // afterwards, whatever the result.
        EXPECT_FALSE(plugin.flags & kSVPluginLoaded);
        EXPECT_EQ(CurResFile(), mAppResources);
    }
}

} // namespace

namespace {

using namespace pluginhosttest;

SVPluginData Named(const char* name)
{
    SVPluginData data;
    const PStr pascal(name);
    // Byte 0 of a Pascal string is its length, so length plus one bytes are copied: 9 for
    // a.bundle.
    std::memcpy(data.fileSpec.name, pascal.bytes, size_t(pascal.bytes[0]) + 1);
    return data;
}

TEST(SVPluginComparator, OrdersByNameAndFindsByKey)
{
    // No sort call is needed, as AddItem puts each entry in its place. Byte order would put
    // C.bundle first, ahead of both lower-case names.
    SVPluginList list;
    for (const char* name : {"b.bundle", "C.bundle", "a.bundle"})
        list.AddItem(Named(name));
    EXPECT_EQ(Names(list), (std::vector<std::string> {"a.bundle", "b.bundle", "C.bundle"}));
    // The key is a bare Pascal name, not a whole SVPluginData, and the index found counts from 1.
    EXPECT_EQ(list.FetchIndexOfKey(PStr("C.bundle")), 3);
    EXPECT_EQ(list.FetchIndexOfKey(PStr("d.bundle")), LArray::index_Bad);
}

TEST(SVPluginComparator, DeletingTheSharedOneClearsIt)
{
    SVPluginComparator* shared = SVPluginComparator::GetComparator();
    EXPECT_EQ(SVPluginComparator::GetComparator(), shared);
    delete shared;
    // A stale pointer would be a use after free here (the sanitizer build sees it).
    const SVPluginData a = Named("a"), b = Named("b");
    EXPECT_LT(SVPluginComparator::GetComparator()->Compare(&a, &b, sizeof a, sizeof b), 0);
    // The call above made a new shared object, and this removes it again so that the test leaves
    // none behind.
    delete SVPluginComparator::GetComparator();
}

} // namespace
