// Pictures of a document and their placement on a sheet.
#include "model/SVPictureGeoList.h"

#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

SVObjectAnchor Cells(SVAnchorCells inCells)
{
    SVObjectAnchor anchor {};
    anchor.place.cells = inCells;
    return anchor;
}

SVObjectAnchor Pixels(SVAnchorPixels inPixels)
{
    SVObjectAnchor anchor {};
    anchor.flags = kSVAnchorAbsolute;
    anchor.place.pixels = inPixels;
    return anchor;
}

class PictureListTest : public testing::Test {
protected:
    // Adds a picture of the kind with an anchor to the sheet; the sheet takes the handles.
    void Add(UInt16 inKind, const SVObjectAnchor& inAnchor, bool inPreview = false, SInt16 inObjectKind = 1)
    {
        SVAnchorRecord anchor {inAnchor, inObjectKind};
        SVFPreviewData preview {reinterpret_cast<PicHandle>(NewHandle(10)), {0, 0, 5, 5}};
        SVFPictureData record {};
        record.kind = inKind;
        if (inKind == kSVPictureQuickDraw)
            record.data.picture = reinterpret_cast<PicHandle>(NewHandle(10));
        else if (inKind == kSVPictureResource)
            record.data.resourceID = 128;
        else
            record.data.data = NewHandle(10);
        record.anchor = &anchor;
        record.preview = inPreview ? &preview : nullptr;
        if (!inPreview)
            DisposeHandle(reinterpret_cast<Handle>(preview.picture));
        mSheet.AddPictureData(record);
    }
    void ExpectPlacement(SInt32 inIndex, SVPoint32 inPosition, SVDimension16 inSize)
    {
        SVPoint32 position;
        SVDimension16 size;
        ASSERT_TRUE(mSheet.GetPictureGeoList().GetPositionAndSize(inIndex, position, size));
        EXPECT_EQ(position.h, inPosition.h);
        EXPECT_EQ(position.v, inPosition.v);
        EXPECT_EQ(size.width, inSize.width);
        EXPECT_EQ(size.height, inSize.height);
    }

    SVPictureList mPictures;
    SVSheet mSheet {SVFSheetData {}, &mPictures};
};

TEST_F(PictureListTest, PlacementsFromAnchors)
{
    struct Case {
        const char* what;
        SVObjectAnchor anchor;
        SVPoint32 position;
        SVDimension16 size;
    };
    const Case cases[] = {
        {"half a column to the next", Cells({2, 512, 1, 0, 3, 0, 1, 128}), {97, 0}, {34, 8}},
        {"last cell before the first", Cells({3, 0, 2, 0, 2, 0, 1, 0}), {130, 14}, {20, 20}},
        {"absolute", Pixels({10, 20, 110, 70}), {10, 20}, {100, 50}},
        {"absolute, reversed", Pixels({110, 70, 10, 20}), {110, 70}, {0, 0}},
        {"absolute, wider than a size holds", Pixels({INT32_MIN, 0, INT32_MAX, 1}), {INT32_MIN, 0}, {0x7FFF, 1}},
    };
    SInt32 index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Add(kSVPictureQuickDraw, c.anchor);
        ExpectPlacement(++index, c.position, c.size);
    }
    EXPECT_EQ(mPictures.GetCount(), 5u);
}

TEST_F(PictureListTest, ColumnsAndRowsOfTheSheetDecideThePlace)
{
    SVFColumnData column {};
    column.column = 1;
    column.width = 100;
    mSheet.AddColumn(column);
    SVFRowData row {};
    row.row = 1;
    row.height = 40;
    mSheet.AddRow(row);
    Add(kSVPictureQuickDraw, Cells({2, 0, 2, 0, 2, 1024, 2, 256}));
    ExpectPlacement(1, {100, 40}, {66, 15});
}

TEST_F(PictureListTest, PicturesFollowTheirCellsAsLinesHideShowAndResize)
{
    // Columns 65 wide, rows 14 high. A photo from C2 to D5, one inside column B and one from a
    // file's cell anchor, half into C (a quarter into C at the start).
    Add(kSVPictureQuickDraw, Pixels({140, 20, 240, 60}));
    Add(kSVPictureQuickDraw, Pixels({70, 30, 120, 40}));
    Add(kSVPictureQuickDraw, Cells({3, 512, 2, 128, 3, 1024, 2, 256}));
    mSheet.EndAcquisition();
    const SVPictureGeoList& placements = mSheet.GetPictureGeoList();
    ExpectPlacement(3, {162, 21}, {34, 8});
    struct Step {
        const char* what;
        std::function<void()> change;
        SVPoint32 photo;
        SVDimension16 photoSize;
        bool insideBHidden;
        SVPoint32 insideB;
        SVDimension16 insideBSize;
        SInt32 fromFileLeft;
    };
    auto select = [&](SVCellArea inArea) { mSheet.SetSelection(inArea, false); };
    const Step steps[] = {
        {"column B hidden: what lies right of it moves left, what lies in it hides",
            [&] {
                select({{1, 2}, {0xFFFF, 2}});
                mSheet.HideSelectedColumns();
            },
            {75, 20}, {100, 40}, true, {70, 30}, {50, 10}, 97},
        {"shown again: back where they were", [&] { mSheet.ShowHiddenColumns(); }, {140, 20}, {100, 40}, false,
            {70, 30}, {50, 10}, 162},
        {"row 3 twice as high: what spans it grows, what lies in it moves and grows",
            [&] {
                select({{9, 9}, {9, 9}});
                mSheet.ResizeRow(SVRowGeometryInfo{28, 42, 3, 0}, 28);
            },
            {140, 20}, {100, 54}, false, {70, 32}, {50, 20}, 162},
        {"rows 2 to 5 hidden: the photo hides with them and keeps its last place",
            [&] {
                select({{2, 1}, {5, 0xFFFF}});
                mSheet.HideSelectedRows();
            },
            {140, 20}, {100, 54}, true, {70, 32}, {50, 20}, 162},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectPlacement(1, step.photo, step.photoSize);
        ExpectPlacement(2, step.insideB, step.insideBSize);
        EXPECT_EQ(placements.IsHidden(2), step.insideBHidden);
        SVPoint32 position;
        ASSERT_TRUE(placements.GetPosition(3, position));
        EXPECT_EQ(position.h, step.fromFileLeft);
    }
    EXPECT_TRUE(placements.IsHidden(1));
    EXPECT_TRUE(placements.IsHidden(3));
    // The pictures' extent leaves out the hidden ones: only row 1 counts.
    EXPECT_EQ(mSheet.GetTotalHeight(), 14u);
    mSheet.ShowHiddenRows();
    EXPECT_FALSE(placements.IsHidden(1));
    ExpectPlacement(1, {140, 20}, {100, 54});
    // A picture the user moves follows the cells under its new place.
    mSheet.GetPictureGeoList().SetPosition(1, {10, 20});
    select({{1, 1}, {0xFFFF, 1}});
    mSheet.HideSelectedColumns();
    ExpectPlacement(1, {0, 20}, {45, 54});
}

TEST_F(PictureListTest, ValidityAndRemovalOfUnsupportedPictures)
{
    Add(kSVPictureQuickDraw, Pixels({0, 0, 1, 1}));
    Add(kSVPictureChart, Pixels({0, 0, 1, 1}));
    Add(kSVPictureDrawing, Pixels({0, 0, 1, 1}), /*inPreview=*/true);
    Add(kSVPictureDrawing, Pixels({0, 0, 1, 1}));
    EXPECT_TRUE(mPictures.IsPictureValid(1));
    EXPECT_FALSE(mPictures.IsPictureValid(2));
    EXPECT_TRUE(mPictures.IsPictureValid(3));
    EXPECT_FALSE(mPictures.IsPictureValid(4));
    EXPECT_FALSE(mPictures.IsPictureValid(0));
    EXPECT_TRUE(mPictures.HasUnsupportedPicture());
    mSheet.RemoveUnsupportedPictures();
    SVPictureGeoList& placements = mSheet.GetPictureGeoList();
    ASSERT_EQ(placements.GetCount(), 2u);
    SVPictureData entry;
    placements.GetPicture(2, kSVPictureZoom100, entry);
    EXPECT_EQ(entry.kind, kSVPictureDrawing);
    EXPECT_EQ(mPictures.GetCount(), 4u);
}

TEST_F(PictureListTest, PictureLookups)
{
    Add(kSVPictureQuickDraw, Pixels({0, 0, 1, 1}), false, 9);
    Add(kSVPictureDrawing, Pixels({0, 0, 1, 1}));
    SVPictureData entry;
    EXPECT_EQ(mSheet.GetPictureGeoList().GetPicture(0, kSVPictureZoom100, entry), nullptr);
    EXPECT_EQ(entry.objectKind, kSVObjectKindNone);
    EXPECT_EQ(mPictures.GetPicture(3, kSVPictureZoom100, entry), nullptr);
    EXPECT_EQ(entry.objectKind, kSVObjectKindNone);
    EXPECT_NE(mPictures.GetPicture(1, kSVPictureZoom100, entry), nullptr);
    EXPECT_EQ(entry.objectKind, 9);
    EXPECT_EQ(entry.ownership, kSVOwnsPicture);
    // Drawing data has no rendering of the host's own.
    EXPECT_EQ(mPictures.GetPicture(2, 5000, entry), nullptr);
    EXPECT_EQ(entry.ownership, kSVOwnsSource | kSVOwnsPicture);

    SVPictureGeoList& placements = mSheet.GetPictureGeoList();
    placements.SetPosition(1, {5, 6});
    placements.SetPosition(7, {8, 9});
    SVPoint32 position;
    ASSERT_TRUE(placements.GetPosition(1, position));
    EXPECT_EQ(position.h, 5);
    EXPECT_FALSE(placements.GetPosition(7, position));
}

TEST(PictureGeoList, RefusedPicturesAreNotKeptNorLeaked)
{
    // A sheet has somewhere to keep its pictures, or it is not made.
    try {
        SVSheet orphan {SVFSheetData {}, nullptr};
        ADD_FAILURE() << "a sheet was made without a picture list";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
    }
    // Placements without a list free what they were handed.
    SVFPictureData record {};
    record.kind = kSVPictureQuickDraw;
    record.data.picture = reinterpret_cast<PicHandle>(NewHandle(10));
    SVPictureGeoList unlisted;
    unlisted.AddPictureData(nullptr, record);
    EXPECT_EQ(unlisted.GetCount(), 0u);

    SVPictureList pictures;
    SVSheet sheet {SVFSheetData {}, &pictures};
    SVFPreviewData preview {reinterpret_cast<PicHandle>(NewHandle(8)), {0, 0, 8, 8}};
    record.kind = 9;
    record.preview = &preview;
    try {
        pictures.AddPictureData(&sheet, record);
        ADD_FAILURE() << "an unknown kind was kept";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), paramErr);
    }
    EXPECT_EQ(pictures.GetCount(), 0u);

    SVPictureGeoList placements;
    EXPECT_THROW(placements.SetPictureList(nullptr), LException);
    SVPoint32 position;
    SVDimension16 size;
    placements.CalculatePositionAndSize(Cells({1, 0, 1, 0, 2, 0, 2, 0}), position, size);
    EXPECT_EQ(position.h, 10);
    EXPECT_EQ(size.height, 20);
}

} // namespace
