// The template documents and the palette the bundles carry: each reads as a
// complete document of its version with what the exporter needs of it.
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWTab.h"
#include "plugins/appleworks/document/tests/CWTestDocuments.h"

#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

using namespace CWOffsets;

namespace {

// Makes the version's compiled resources current for the test.
class CWTemplate : public testing::TestWithParam<CWVersion> {
protected:
    // Picks the compiled resource file by the test parameter and opens it for reading only. A
    // failed assertion here ends SetUp, and googletest then skips the test body but still runs
    // TearDown.
    void SetUp() override
    {
        const std::string path = std::string(GRIX_AW_RESOURCES_DIR) + "/AppleWorks"
            + (GetParam() == CWVersion::kAppleWorks6 ? "6" : "5") + ".rsrc";
        // The resources lie in the file's data fork, so that fork's name has to go to
        // FSOpenResourceFile.
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &mResources), noErr);
        mSaved = CurResFile();
        UseResFile(mResources);
    }
    void TearDown() override
    {
        UseResFile(mSaved);
        CloseResFile(mResources);
    }
    // Stays -1 until FSOpenResourceFile stores the reference number of the opened file.
    SInt16 mResources = -1;
    SInt16 mSaved = 0;
};

} // namespace

TEST_P(CWTemplate, ReadsAsAnEmptySpreadsheetWithWhatTheExporterNeeds)
{
    // InitWriter runs while the version's own resource file is current, so each parameter is
    // checked against its own template.
    CWDocument document(GetParam());
    ASSERT_NO_THROW(document.InitWriter());
    const CWLayout& layout = document.Layout();
    EXPECT_EQ(CWBytes::S16(document.DocInfo(), 0), 1) << "one window record";
    Handle sheet = document.MainSpreadsheet();
    ASSERT_NE(sheet, nullptr);
    Handle columns = document.SlotBlock(sheet, kSSColumnTable);
    ASSERT_NE(columns, nullptr);
    // 8 bytes of header and a 4-byte slot for each of 256 columns make at least 1032 bytes.
    EXPECT_GE(CWBytes::SizeOf(columns), 8u + 4 * 256) << "room for 256 column slots";
    // The spreadsheet names its draw layer by data set number, so the number has to lead to an
    // existing record of the draw kind, here with no objects.
    Handle draw = document.GetDSetByIndex(CWBytes::S32(sheet, layout.ssDrawDataSet));
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(CWDocument::KindOf(draw), kCWDrawKind);
    EXPECT_EQ(CWTab::Count(draw), 0);
    // The preferences begin with their own size as a 16-bit number; only AppleWorks 6 is checked
    // for them.
    if (layout.IsSix()) {
        EXPECT_EQ(CWBytes::U16(document.DocumentPrefs(), 0), kDocumentPrefsSize);
    }
    Handle styles = document.StyleSheet();
    ASSERT_NE(styles, nullptr);
    Handle fonts = document.SlotBlock(styles, kFontMap);
    ASSERT_EQ(CWTab::Count(fonts), 1);
    for (UInt16 i = 0; i < layout.formatTableCount; ++i) {
        Handle formats = document.SlotBlock(styles, layout.FormatTableSlot(i));
        ASSERT_NE(formats, nullptr);
        EXPECT_NE(document.SlotBlock(formats, kFormatHash), nullptr);
    }
    Handle palette = document.SlotBlock(document.MoreDocInfo(), kPalette);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(CWTab::Count(palette), 256);
    // Written again, the template reads back.
    const std::vector<UInt8> file = cwtest::Write(document);
    // A second, fresh document takes the written bytes, and Read gives 0 only if no LException was
    // thrown.
    CWDocument again(GetParam());
    EXPECT_EQ(cwtest::Read(file, again), 0);
}

TEST_P(CWTemplate, PaletteIsTheTemplatesAndStartsWithWhiteAndBlack)
{
    // GetResource searches from the current resource file, which SetUp made the version's own.
    Handle resource = GetResource('pltt', 500);
    ASSERT_NE(resource, nullptr);
    CWDocument document(GetParam());
    document.InitWriter();
    Handle palette = document.SlotBlock(document.MoreDocInfo(), kPalette);
    EXPECT_EQ(cwtest::Bytes(resource), cwtest::Bytes(palette));
    EXPECT_EQ(CWTab::Count(resource), 256);
    EXPECT_EQ(CWTab::ElementSize(resource), 16);
    // With 16-byte elements, offset 16 is the start of entry 0 and offset 32 the start of entry 1.
    // Only the first 16 bits of each are compared.
    EXPECT_EQ(CWBytes::U16(resource, 16), 0xFFFF);
    EXPECT_EQ(CWBytes::U16(resource, 32), 0);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, CWTemplate,
    testing::Values(CWVersion::kAppleWorks6, CWVersion::kAppleWorks5));
