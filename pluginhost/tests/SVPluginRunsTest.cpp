// Choosing the importer of a file and running import and export, over
// application folders assembled from the built test bundles.
#include "pluginhost/SVPluginHost.h"

#include "pluginhost/tests/PluginHostTestSupport.h"
#include "toolbox/BigEndian.h"
#include "toolbox/files/AppleDouble.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pluginhosttest;

// Assembles an application folder in the scratch folder and searches it. Bundles have to be in
// place before Discover or HostWith looks for them, because a host works from the lists filled at
// that time and does not notice later changes on disk.
class PluginRunsTest : public TestAppFixture {
protected:
    // NAME.bundle in the scratch application's folder, with the executable (and
    // the resources, if any) of a built bundle; no executable for an empty source.
    void AddBundle(const char* folder, const std::string& name, const fs::path& source, const char* pkgInfo)
    {
        const fs::path bundle = App() / folder / (name + ".bundle");
        // Written even when there is no source: such a bundle is still discovered by its package
        // info and fails only when it is loaded.
        WriteFile(bundle / "Contents/PkgInfo", pkgInfo);
        if (source.empty())
            return;
        // Files inside a bundle carry the bundle's name, so they are renamed on the way:
        // ChooseAny.so becomes 10-ChooseAny.so in 10-ChooseAny.bundle.
        const std::string sourceName = source.stem().string();
        fs::create_directories(bundle / "Contents/Linux");
        fs::copy_file(source / "Contents/Linux" / (sourceName + ".so"), bundle / "Contents/Linux" / (name + ".so"));
        const fs::path resources = source / "Contents/Resources" / (sourceName + ".rsrc");
        // Resources are optional; a bundle copied without them is listed with format id 0.
        if (fs::exists(resources)) {
            fs::create_directories(bundle / "Contents/Resources");
            fs::copy_file(resources, bundle / "Contents/Resources" / (name + ".rsrc"));
        }
    }
    // Importers "NN-Variant" made from the chooser variants ("NN-Broken": no executable).
    void AddImporters(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            // The part after the first hyphen picks the variant, and the number before it only
            // fixes the place in name order: 20-ChooseAny uses ChooseAny. Without a hyphen, npos +
            // 1 wraps to 0 and the whole name is the variant.
            const std::string variant = name.substr(name.find('-') + 1);
            const fs::path source
                = variant == "Broken" ? fs::path() : fs::path(GRIX_TEST_VARIANTS_DIR) / (variant + ".bundle");
            AddBundle("Importers", name, source, "SVimGrix");
        }
    }
    void AddExporter(const std::string& name, const char* testBundle)
    {
        // The source lies among the importers, yet the result is an exporter: the package info
        // written with it decides the kind, not the code inside.
        AddBundle("Exporters", name, fs::path(GRIX_TEST_APP_DIR) / "Importers" / (std::string(testBundle) + ".bundle"),
            "SVexGrix");
    }
    void AddExporterFrom(const std::string& name, const char* folder, const char* testBundle)
    {
        AddBundle("Exporters", name, fs::path(GRIX_TEST_APP_DIR) / folder / (std::string(testBundle) + ".bundle"),
            "SVexGrix");
    }
    void Discover()
    {
        FSSpec application = SpecIn(App(), "Grix");
        // Fills the lists through LookForPlugins instead of Initialize. A folder the test never
        // made, such as Exporters in an import test, leaves its list empty.
        mHost.LookForPlugins(mHost.GetImporterList(), application, kSVPluginValidImporter);
        mHost.LookForPlugins(mHost.GetExporterList(), application, kSVPluginValidExporter);
    }
    // A file in a folder of its own, with the content and, when type is not 0, Finder information.
    FSSpec MakeFile(const std::string& name, const std::string& content, OSType type = 0, OSType creator = 0)
    {
        // The counter gives each file its own folder, so files of the same name can exist side by
        // side, each with its own companion or none.
        const fs::path folder = mScratch.Path() / "Files" / std::to_string(mFileCount++);
        WriteFile(folder / name, content);
        FSSpec spec = SpecIn(folder, name);
        if (type) {
            // A file copied from a Mac: its type and creator in its companion.
            AppleDouble companion;
            // Finder information starts with the type and then the creator, four big-endian bytes
            // each; the rest stays zero. For 'TEXT' the first bytes are 0x54 0x45 0x58 0x54.
            std::vector<UInt8> finder(AppleDouble::kFinderInfoSize, 0);
            PutBigU32(finder.data(), type);
            PutBigU32(finder.data() + 4, creator);
            companion.Set(AppleDouble::kFinderInfo, finder);
            // An expectation, because the ASSERT macros return without a value and so cannot be
            // used in a function that returns a spec.
            EXPECT_EQ(companion.Store((folder / name).string()), noErr);
        }
        return spec;
    }
    fs::path App() const { return mScratch.Path() / "App"; }
    // A host of its own over an application folder of just these importers.
    std::unique_ptr<SVPluginHost> HostWith(const std::vector<std::string>& inImporters)
    {
        // The loops call this once per case on the same folder. Importers left from the case
        // before would compete for the file, and copying one of the same name again would fail.
        fs::remove_all(App());
        AddImporters(inImporters);
        auto host = std::make_unique<SVPluginHost>();
        FSSpec application = SpecIn(App(), "Grix");
        host->LookForPlugins(host->GetImporterList(), application, kSVPluginValidImporter);
        return host;
    }

    SVPluginHost mHost;
    int mFileCount = 0;
};

TEST_F(PluginRunsTest, ChoosesTheFirstImporterThatTakesTheFile)
{
    struct Case {
        const char* what;
        std::vector<std::string> importers;
        const char* fileName;
        const char* content;
        OSType type, creator;
        const char* chosen; // "" for none
    };
    // 90-ChooseAny takes what is left, so its being chosen shows that the earlier importer passed.
    // The signature is expected at offset 4: xxxxGRIXyy has it there, GRIXxxxxxx has it at 0, and
    // xxxxGR ends two bytes short. The pattern accepts data1 and database but not mydata. In the
    // last case the names are given out of order, and 10 still comes before 20.
    const Case cases[] = {
        {"signature at its offset", {"10-ChooseSignature", "90-ChooseAny"}, "a.bin", "xxxxGRIXyy", 0, 0,
            "10-ChooseSignature.bundle"},
        {"signature elsewhere", {"10-ChooseSignature", "90-ChooseAny"}, "a.bin", "GRIXxxxxxx", 0, 0,
            "90-ChooseAny.bundle"},
        {"file ends inside the signature", {"10-ChooseSignature", "90-ChooseAny"}, "a.bin", "xxxxGR", 0, 0,
            "90-ChooseAny.bundle"},
        {"suffix", {"10-ChooseSuffix", "90-ChooseAny"}, "report.csv", "", 0, 0, "10-ChooseSuffix.bundle"},
        {"other suffix", {"10-ChooseSuffix", "90-ChooseAny"}, "report.txt", "", 0, 0, "90-ChooseAny.bundle"},
        {"pattern on the name without suffix", {"10-ChoosePattern", "90-ChooseAny"}, "data1.txt", "", 0, 0,
            "10-ChoosePattern.bundle"},
        {"pattern on a name without suffix", {"10-ChoosePattern", "90-ChooseAny"}, "database", "", 0, 0,
            "10-ChoosePattern.bundle"},
        {"pattern not matched", {"10-ChoosePattern", "90-ChooseAny"}, "mydata.txt", "", 0, 0, "90-ChooseAny.bundle"},
        {"type and creator", {"10-ChooseTypeCreator", "90-ChooseAny"}, "notes", "", 'TEXT', 'ttxt',
            "10-ChooseTypeCreator.bundle"},
        {"other creator", {"10-ChooseTypeCreator", "90-ChooseAny"}, "notes", "", 'TEXT', 'R*ch', "90-ChooseAny.bundle"},
        {"no Finder information: only name tests and any-file entries", {"10-ChooseTypeCreator", "90-ChooseAny"},
            "notes", "", 0, 0, "90-ChooseAny.bundle"},
        {"no entries match nothing", {"10-ChooseNothing"}, "notes", "", 0, 0, ""},
        {"refused in the check-file phase: the next one gets it", {"10-ChooseRefuses", "20-ChooseChecks", "90-ChooseAny"},
            "a.bin", "x", 0, 0, "20-ChooseChecks.bundle"},
        {"throws out of the check-file phase: the next one gets it", {"10-ThrowsInCheck", "90-ChooseAny"}, "a.bin",
            "x", 0, 0, "90-ChooseAny.bundle"},
        {"bundle that does not load is passed over", {"10-Broken", "90-ChooseAny"}, "a.bin", "x", 0, 0,
            "90-ChooseAny.bundle"},
        {"two accept: the first name wins", {"20-ChooseAny", "10-ChooseChecks"}, "a.bin", "x", 0, 0,
            "10-ChooseChecks.bundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<SVPluginHost> host = HostWith(c.importers);
        const FSSpec file = MakeFile(c.fileName, c.content, c.type, c.creator);

        SVPluginData chosen;
        // With false as the last argument the chosen plug-in comes back loaded, and unloading it
        // is then up to the caller.
        const bool found = host->FindTranslator(file, chosen, false);
        EXPECT_EQ(found, *c.chosen != 0);
        if (found) {
            EXPECT_EQ(Text(chosen.fileSpec.name), c.chosen);
            EXPECT_TRUE(chosen.flags & kSVPluginLoaded) << "kept loaded for the run";
            SVPluginHost::UnloadPlugin(chosen);
        }
        // Checked whether or not one was chosen: an importer that refused, threw or did not load
        // must not leave its resource file current.
        EXPECT_EQ(CurResFile(), mAppResources);
    }
}

TEST_F(PluginRunsTest, FindTranslatorUnloadsWhenAsked)
{
    AddImporters({"10-ChooseAny"});
    Discover();
    const FSSpec file = MakeFile("a.bin", "x");
    SVPluginData chosen;
    ASSERT_TRUE(mHost.FindTranslator(file, chosen, true));
    // With true the caller learns which importer takes the file but holds nothing that has to be
    // released.
    EXPECT_FALSE(chosen.flags & kSVPluginLoaded);
    EXPECT_EQ(chosen.bundle, nullptr);

    // A host that never searched a folder has an empty importer list, and finding nothing is then
    // a plain false.
    SVPluginHost empty;
    EXPECT_FALSE(empty.FindTranslator(file, chosen, true));
}

TEST_F(PluginRunsTest, ImportsWithTheChosenImporter)
{
    // The suffix importer comes first and takes .csv files; others fall through to the one that
    // decides in its check-file phase.
    AddImporters({"10-ChooseSuffix", "20-ChooseChecks"});
    Discover();
    EXPECT_EQ(Text(mHost.GetLastImporter().name), "") << "before any import";
    EXPECT_EQ(mHost.Import(MakeFile("a.csv", "x")), noErr);
    EXPECT_EQ(Text(mHost.GetLastImporter().name), "10-ChooseSuffix.bundle");
    EXPECT_EQ(mHost.Import(MakeFile("a.txt", "x")), noErr) << "the check-file importer takes it";
    EXPECT_EQ(Text(mHost.GetLastImporter().name), "20-ChooseChecks.bundle");

    fs::remove_all(App() / "Importers" / "20-ChooseChecks.bundle");
    // A new host is needed, since mHost still lists the bundle just removed.
    SVPluginHost onlySuffix;
    FSSpec application = SpecIn(App(), "Grix");
    onlySuffix.LookForPlugins(onlySuffix.GetImporterList(), application, kSVPluginValidImporter);
    // This import has to succeed first, so that there is a last importer for the failing one to
    // clear.
    ASSERT_EQ(onlySuffix.Import(MakeFile("b.csv", "x")), noErr);
    EXPECT_EQ(onlySuffix.Import(MakeFile("b.txt", "x")), kErrNoImporter);
    EXPECT_EQ(Text(onlySuffix.GetLastImporter().name), "") << "none took the last file";
}

// With no importer for the file, the answer is what a check-file refusal said the file is, when
// one did, rather than that no importer took it; found without a run, too.
TEST_F(PluginRunsTest, ARefusalThatSaysWhatTheFileIsIsTheAnswer)
{
    struct Case {
        const char* what;
        std::vector<std::string> importers;
        SInt32 result;
    };
    // In the second case the plain refusal comes after the telling one and must not replace it. In
    // the last, an importer that takes the file outweighs what an earlier refusal said.
    const Case cases[] = {
        {"a picture", {"10-RefusesPicture"}, kErrPictureFile},
        {"said before a plain refusal", {"10-RefusesPicture", "20-ChooseRefuses"}, kErrPictureFile},
        {"only plain refusals", {"10-ChooseRefuses"}, kErrNoImporter},
        {"another importer takes it", {"10-RefusesPicture", "90-ChooseAny"}, noErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<SVPluginHost> host = HostWith(c.importers);
        const FSSpec file = MakeFile("a.bin", "x");
        // CheckImport gives the answer Import would give, without the run. Calling it first on the
        // same host also shows that it does not change the import after it.
        EXPECT_EQ(host->CheckImport(file), c.result);
        EXPECT_EQ(host->Import(file), c.result);
    }
}

TEST_F(PluginRunsTest, ImportReportsTheFirstPhaseError)
{
    AddBundle("Importers", "10-Beta", fs::path(GRIX_TEST_APP_DIR) / "Importers/testBeta.bundle", "SVimGrix");
    Discover();
    // The importer accepts the file and then fails in phase 1, so the answer is its own error and
    // not kErrNoImporter.
    EXPECT_EQ(mHost.Import(MakeFile("a.bin", "x")), kErrNotReadable);
}

// Each N gives a function of its own, so a slot can be checked for exactly the callback meant for
// it. The body is empty because only the address matters.
template <int N>
void FakeCallback(SVFCallbackData*)
{
}

SInt32 FakeService(XCallBackBlock*)
{
    return 0;
}

// Assigns set[0] = FakeCallback<0>, set[1] = FakeCallback<1> and so on by expanding the index
// pack. A run-time loop could not do it, as a template argument has to be a constant.
template <int... N>
void FillSet(SVCallbackProc* set, std::integer_sequence<int, N...>)
{
    ((set[N] = &FakeCallback<N>), ...);
}

TEST(PrepareSVParamBlock, FillsFlagsCallbacksAndFile)
{
    SVHostCallbacks callbacks;
    callbacks.service = &FakeService;
    FillSet(callbacks.importSet, std::make_integer_sequence<int, kSVCallbackSlots>());
    FillSet(callbacks.exportSet, std::make_integer_sequence<int, kSVCallbackSlots>());
    // Both sets were filled alike, so the export set gets its own sheet callback to show which set
    // was used. The one for the current sheet has another number again, to tell all three apart.
    callbacks.exportSet[kSVSlotSheet] = &FakeCallback<100>;
    callbacks.useCurrentSheet = &FakeCallback<101>;
    // The callbacks are set for the host class as a whole, not for one object, so they stay in
    // force until the reset at the end of this test.
    SVPluginHost::SetHostCallbacks(callbacks);

    // Zeroed first because the whole structure is compared with memcmp, including the bytes of the
    // name after its single character.
    FSSpec file {};
    file.vRefNum = -1;
    file.parID = 77;
    file.name[0] = 1;
    file.name[1] = 'f';

    struct Case {
        const char* what;
        bool import, toFile, allSheets;
        UInt32 flags;
        SVCallbackProc sheetSlot;
        SVCallbackProc documentInfoSlot;
    };
    // The import set has a document info callback too, but an import must get null in that slot.
    // For export, allSheets decides the sheet slot: true keeps the callback of the export set,
    // false puts in useCurrentSheet.
    const Case cases[] = {
        {"import", true, true, true, kSVRunFile | kSVRunAllSheets, &FakeCallback<0>, nullptr},
        {"export of all sheets to a file", false, true, true, kSVRunFile | kSVRunAllSheets, &FakeCallback<100>,
            &FakeCallback<kSVSlotDocumentInfo>},
        {"export of the current sheet to memory", false, false, false, kSVRunHandles | kSVRunCurrentSheet,
            &FakeCallback<101>, &FakeCallback<kSVSlotDocumentInfo>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVParamBlock params;
        // With 0xEE in each byte, a field that PrepareSVParamBlock does not write is recognizable,
        // and the null checks below cannot pass by luck.
        std::memset(&params, 0xEE, sizeof params);
        // Whoever wants a clean serviceResult has to set it before the run, as preparing the block
        // keeps the old value.
        params.serviceResult = 1234;
        SVPluginHost::PrepareSVParamBlock(params, &file, c.import, c.toFile, c.allSheets);
        EXPECT_EQ(params.phase, kSVPhaseInit);
        EXPECT_EQ(params.flags, c.flags);
        EXPECT_EQ(params.serviceResult, 1234) << "not written";
        EXPECT_EQ(params.callBack, &FakeService);
        EXPECT_EQ(params.callbacks[kSVSlotSheet], c.sheetSlot);
        EXPECT_EQ(params.callbacks[kSVSlotCell], &FakeCallback<kSVSlotCell>);
        EXPECT_EQ(params.callbacks[kSVSlotDocumentInfo], c.documentInfoSlot);
        EXPECT_EQ(params.textOutput, nullptr);
        EXPECT_EQ(params.stylOutput, nullptr);
        EXPECT_EQ(params.reserved, 0);
        // The file is passed in each case but copied only for runs on a file; a run to memory
        // leaves the field with its fill bytes.
        if (c.toFile)
            EXPECT_EQ(std::memcmp(&params.file, &file, sizeof file), 0);
        else
            EXPECT_EQ(SInt32(params.file.parID), SInt32(0xEEEEEEEE)) << "left as it was";
    }
    SVPluginHost::SetHostCallbacks(SVHostCallbacks {});
}

TEST_F(PluginRunsTest, ExportsByFormatId)
{
    // Format 7 exports; format 3 (testBeta) fails in phase 1 after leaving partial output.
    AddExporter("10-Beta", "testBeta");
    // The built bundles bring their format ids along in their resources, 7 here and 3 for
    // testBeta, and the exports below pick by these.
    AddExporterFrom("20-Exporter", "Exporters", "TestExporter");
    Discover();

    Handle text = nullptr;
    Handle styl = nullptr;
    ASSERT_EQ(mHost.ExportToHandleByType(text, styl, 7, true), noErr);
    ASSERT_NE(text, nullptr);
    // The text is as long as its handle, with no closing zero to rely on, so the size is asserted
    // before five bytes are compared.
    ASSERT_EQ(GetHandleSize(text), 5);
    EXPECT_EQ(std::memcmp(*text, "hello", 5), 0);
    EXPECT_NE(styl, nullptr);
    // After a successful export both handles belong to the caller.
    DisposeHandle(text);
    DisposeHandle(styl);

    // DisposeHandle does not clear the variables, so they are set to null before being passed in
    // again.
    text = styl = nullptr;
    EXPECT_EQ(mHost.ExportToHandleByType(text, styl, 3, false), kErrNotReadable);
    EXPECT_EQ(text, nullptr) << "the partial output is disposed";
    EXPECT_EQ(styl, nullptr);

    // An unknown format is not an error: the call answers noErr and leaves the caller's handles as
    // they were. So noErr alone does not mean that there is new output.
    Handle keptText = NewHandle(1);
    Handle keptStyl = NewHandle(1);
    text = keptText;
    styl = keptStyl;
    EXPECT_EQ(mHost.ExportToHandleByType(text, styl, 9, true), noErr) << "no exporter of format 9";
    EXPECT_EQ(text, keptText);
    EXPECT_EQ(styl, keptStyl);
    DisposeHandle(keptText);
    DisposeHandle(keptStyl);

    // The same three formats give the same three answers when exporting to a file; only the return
    // codes are compared here.
    const FSSpec file = SpecIn(mScratch.Path(), "out.txt");
    EXPECT_EQ(mHost.ExportToFileByType(file, 7, true), noErr);
    EXPECT_EQ(mHost.ExportToFileByType(file, 3, true), kErrNotReadable);
    EXPECT_EQ(mHost.ExportToFileByType(file, 9, true), noErr);
}

TEST_F(PluginRunsTest, APlugInThatThrowsOutOfItsEntryEndsItsRunAsAFailedRun)
{
    // It leaves its output handles, then throws: the run fails, says goodbye and unloads the
    // plug-in, and no output is handed out (the leak checker sees the handles disposed of).
    AddImporters({"10-ThrowsInRun"});
    // The same variant is installed a second time as an exporter, so import and both kinds of
    // export meet the exception. It is listed under format id 0, which the calls below ask for.
    AddBundle("Exporters", "10-ThrowsInRun", fs::path(GRIX_TEST_VARIANTS_DIR) / "ThrowsInRun.bundle", "SVexGrix");
    Discover();
    // The exception does not reach the caller: it comes back as memFullErr, here and from the
    // exports.
    EXPECT_EQ(mHost.Import(MakeFile("a.csv", "x")), memFullErr);
    Handle text = nullptr;
    Handle styl = nullptr;
    EXPECT_EQ(mHost.ExportToHandleByType(text, styl, 0, true), memFullErr);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(styl, nullptr);
    EXPECT_EQ(mHost.ExportToFileByType(SpecIn(mScratch.Path(), "out.txt"), 0, true), memFullErr);

    SVPluginData exporter;
    // Import and the exports do not hand out their parameter block, so the plug-in is looked up
    // and run directly to see which phases it reached.
    ASSERT_TRUE(mHost.FindExporterByType(exporter, 0));
    SVParamBlock params {};
    EXPECT_EQ(SVPluginHost::RunPlugin(exporter, params), memFullErr);
    EXPECT_EQ(params.serviceResult, 0x1 | 0x2 | 0x100) << "phases 0 and 1, and goodbye";
    EXPECT_FALSE(exporter.flags & kSVPluginLoaded);
}

TEST_F(PluginRunsTest, SameFormatIdTakesTheFirstExporterInNameOrder)
{
    // Both carry format 7; the second would fail in phase 1.
    AddExporterFrom("10-Exporter", "Exporters", "TestExporter");
    // This copy gets the resources of TestExporter, and then only its executable is replaced with
    // that of testBeta. It claims format 7 but would fail with kErrNotReadable. Overwriting has to
    // be allowed, since the copy already has an executable.
    AddExporterFrom("20-Failing", "Exporters", "TestExporter");
    fs::copy_file(fs::path(GRIX_TEST_APP_DIR) / "Importers/testBeta.bundle/Contents/Linux/testBeta.so",
        App() / "Exporters/20-Failing.bundle/Contents/Linux/20-Failing.so", fs::copy_options::overwrite_existing);
    Discover();
    // Both are listed: a repeated format id is settled by the lookup, which takes the first match,
    // and not by dropping one during discovery.
    ASSERT_EQ(mHost.GetExporterList().GetCount(), 2u);
    SVPluginData exporter;
    ASSERT_TRUE(mHost.FindExporterByType(exporter, 7));
    EXPECT_EQ(Text(exporter.fileSpec.name), "10-Exporter.bundle");
    Handle text = nullptr;
    Handle styl = nullptr;
    // noErr shows that the export, too, went to the first exporter, as the code of the second ends
    // in an error.
    EXPECT_EQ(mHost.ExportToHandleByType(text, styl, 7, true), noErr);
    DisposeHandle(text);
    DisposeHandle(styl);
}

} // namespace
