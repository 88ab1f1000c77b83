// Styles resolved through their parents: what a child gives, inherits and
// leaves; numbers outside their tables; chains that loop.
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWStyles.h"
#include "plugins/appleworks/document/CWTab.h"
#include "plugins/appleworks/document/tests/CWTestDocuments.h"

#include <gtest/gtest.h>

using namespace CWOffsets;
using namespace CWStyles;

namespace {

// The sample style sheet: style 0 gives everything (Geneva 9 pt, decimals 2);
// style 1 is based on style 0 and gives font 1, 12 pt, bold and right alignment.
struct Sample {
    explicit Sample(CWVersion version) : document(cwtest::MakeDocument(version, {})) {}
    Handle Sheet() const { return document->StyleSheet(); }
    size_t Style(UInt16 index) const { return document->Layout().StyleOffset(index); }
    Handle Formats(UInt16 slot) const { return document->SlotBlock(Sheet(), slot); }
    size_t Format(UInt16 slot, UInt16 index) const
    {
        return 22 + size_t(CWTab::ElementSize(Formats(slot))) * index;
    }
    std::unique_ptr<CWDocument> document;
};

} // namespace

TEST(CWStyles, ChildGivesItsOwnAndInheritsTheRest)
{
    for (CWVersion version : {CWVersion::kAppleWorks6, CWVersion::kAppleWorks5}) {
        Sample sample(version);
        UInt8 cell[20] = {};
        cell[kCellDecimals] = 7;
        GetCellFormat(*sample.document, 1, cell);
        EXPECT_EQ(cell[kCellAlignment], 3);
        EXPECT_EQ(cell[kCellDecimals], 2) << "from the parent";

        UInt8 run[kMaxRunSize] = {};
        run[kRunColor] = 1;
        GetCharFormat(*sample.document, 1, run);
        EXPECT_EQ(GetBigU16(run + kRunFont), 1);
        EXPECT_EQ(run[kRunSize], 12);
        EXPECT_EQ(GetBigU16(run + kRunStyleBits), 1) << "bold";
        EXPECT_EQ(run[kRunColor], 0) << "the parent's colour";
    }
}

TEST(CWStyles, NoStyleAndUnknownNumbersLeaveTheDefaults)
{
    Sample sample(CWVersion::kAppleWorks6);
    for (UInt16 number : {kNoStyle, UInt16(2), UInt16(500)}) {
        UInt8 cell[20] = {};
        cell[kCellDecimals] = 2;
        GetCellFormat(*sample.document, number, cell);
        EXPECT_EQ(cell[kCellDecimals], 2) << number;
        UInt8 run[kMaxRunSize] = {};
        run[kRunSize] = 9;
        run[kRunColor] = 1;
        GetCharFormat(*sample.document, number, run);
        EXPECT_EQ(run[kRunSize], 9);
        EXPECT_EQ(run[kRunColor], 1);
    }
    // A style whose format index lies beyond its table gives nothing.
    CWBytes::Put16(sample.Sheet(), sample.Style(1) + kStyleCellFormat, 40);
    UInt8 cell[20] = {};
    GetCellFormat(*sample.document, 1, cell);
    EXPECT_EQ(cell[kCellAlignment], 0);
}

TEST(CWStyles, ParentPropertiesOnlyWhereTheChildInherits)
{
    Sample sample(CWVersion::kAppleWorks6);
    // The child inherits nothing: the parent's decimals do not come through.
    CWBytes::Put16(sample.Formats(kCellFormats), sample.Format(kCellFormats, 1) + 8, 0);
    UInt8 cell[20] = {};
    cell[kCellDecimals] = 5;
    GetCellFormat(*sample.document, 1, cell);
    EXPECT_EQ(cell[kCellDecimals], 5);
    EXPECT_EQ(cell[kCellAlignment], 3);
}

TEST(CWStyles, ChildChangesOnlyTheBordersItSelects)
{
    Sample sample(CWVersion::kAppleWorks6);
    Handle cells = sample.Formats(kCellFormats);
    // The parent gives all four borders; the child gives the border byte with only the left border.
    CWBytes::Put8(cells, sample.Format(kCellFormats, 0) + kCellBorders, 0x0F);
    CWBytes::Put16(cells, sample.Format(kCellFormats, 1) + 6, 0x4 | 0x8 | 0x20);
    CWBytes::Put8(cells, sample.Format(kCellFormats, 1) + kCellBorders, 0x00);
    UInt8 cell[20] = {};
    GetCellFormat(*sample.document, 1, cell);
    EXPECT_EQ(cell[kCellBorders], 0x0E);
}

TEST(CWStyles, LoopingParentChainsEnd)
{
    Sample sample(CWVersion::kAppleWorks6);
    // Style 0 based on style 1, which is based on style 0; each also its own second parent.
    CWBytes::Put16(sample.Sheet(), sample.Style(0) + kStyleFirstParent, 1);
    CWBytes::Put16(sample.Sheet(), sample.Style(0) + kStyleSecondParent, 0);
    CWBytes::Put16(sample.Sheet(), sample.Style(1) + kStyleSecondParent, 1);
    CWBytes::Put16(sample.Formats(kCellFormats), sample.Format(kCellFormats, 0) + 8, 0x1FFF);
    UInt8 cell[20] = {};
    GetCellFormat(*sample.document, 1, cell);
    EXPECT_EQ(cell[kCellAlignment], 3);
    UInt8 run[kMaxRunSize] = {};
    GetCharFormat(*sample.document, 0, run);
    EXPECT_EQ(run[kRunSize], 9);
}

TEST(CWStyles, RunsAreBroughtUpToDate)
{
    Sample sample(CWVersion::kAppleWorks6);
    const size_t size = sample.document->Layout().styleInfoSize;
    std::vector<UInt8> runs(2 * size);
    cwtest::Put16(runs, kRunStyleNumber, 1);
    cwtest::Put16(runs, size + kRunStyleNumber, kNoStyle);
    runs[size + kRunSize] = 33;
    Handle block = cwtest::MakeBlock(runs);
    UpdateStyleInfo(*sample.document, block);
    const std::vector<UInt8> updated = cwtest::Bytes(block);
    DisposeHandle(block);
    EXPECT_EQ(updated[kRunSize], 12);
    EXPECT_EQ(updated[size + kRunSize], 33) << "a run without a style keeps its own";
}
