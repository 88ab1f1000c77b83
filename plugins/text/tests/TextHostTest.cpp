// The host's plug-in code finds the built text bundles: format 4 from their
// 'FmTy', the importer last in name order, the exporter offered as "Text".
#include "pluginhost/SVPluginHost.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "testing/Corpus.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

using grixtest::SpecIn;

std::string NameOf(const FSSpec& spec)
{
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

// The application's resource file is current, as while Grix runs.
class TextHost : public testing::Test {
protected:
    void SetUp() override
    {
        FSRef ref {};
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &mAppResources), noErr);
        UseResFile(mAppResources);
        mApplication = SpecIn(GRIX_APP_DIR, "grix");
        mHost.Initialize(mApplication);
    }
    void TearDown() override { CloseResFile(mAppResources); }

    SInt16 mAppResources = -1;
    FSSpec mApplication {};
    SVPluginHost mHost;
};

} // namespace

TEST_F(TextHost, ListsTheBundlesWithTheirFormat)
{
    SVPluginList& importers = mHost.GetImporterList();
    ASSERT_GE(importers.GetCount(), 1u);
    const SVPluginData last = importers[ArrayIndexT(importers.GetCount())];
    EXPECT_EQ(NameOf(last.fileSpec), "90-Text.bundle"); // the catch-all comes last
    EXPECT_EQ(last.formatId, 4);

    bool offered = false;
    TArray<SVPluginNameAndFormat>& formats = mHost.GetExportTypesList();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(formats.GetCount()); ++i) {
        const SVPluginNameAndFormat format = formats[i];
        if (format.formatId == 4)
            offered = std::string(reinterpret_cast<const char*>(format.menuName + 1), format.menuName[0]) == "Text";
    }
    EXPECT_TRUE(offered);
}

// The catch-all takes any text; a file that is no text at all no importer takes, and the host
// answers what the text importer's check-file phase said it is.
TEST_F(TextHost, TheTextImporterTakesAnyTextAndNamesWhatItRefuses)
{
    grixtest::ScratchDir dir;
    std::ofstream(dir.Path() / "notes.dat", std::ios::binary) << "a,b\r\nc";
    std::ofstream(dir.Path() / "photo.dat", std::ios::binary) << std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    std::ofstream(dir.Path() / "program.xls", std::ios::binary) << std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10);
    SVPluginData importer;
    ASSERT_TRUE(mHost.FindTranslator(SpecIn(dir.Path(), "notes.dat"), importer, true));
    EXPECT_EQ(NameOf(importer.fileSpec), "90-Text.bundle");
    EXPECT_EQ(mHost.CheckImport(SpecIn(dir.Path(), "notes.dat")), noErr);

    const std::pair<const char*, SInt32> refused[] = {{"photo.dat", kErrPictureFile}, {"program.xls", kErrBinaryFile}};
    for (const auto& [name, code] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(mHost.FindTranslator(SpecIn(dir.Path(), name), importer, true));
        EXPECT_EQ(mHost.CheckImport(SpecIn(dir.Path(), name)), code);
        EXPECT_EQ(mHost.Import(SpecIn(dir.Path(), name)), code);
    }
}
