// Dialog lists of text rows: a table whose cells hold plain text drawn in the
// table's text traits, with click messages and keyboard navigation.
// CTwoColumnView is the label-and-value variant of the file-information
// dialog; CRowSelector selects whole rows.
#pragma once

#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LNavigableTable.h"
#include "framework/ui/LTableMultiSelector.h"
#include "framework/ui/LTableStorage.h"
#include "framework/ui/LTableView.h"
#include "framework/ui/UTextTraits.h"

#include <string>
#include <vector>

class CRowSelector : public LTableMultiSelector {
public:
    using LTableMultiSelector::LTableMultiSelector;
    /// The row alone becomes the selection.
    void SelectRow(TableIndexT inRow);
};

// Cells of any length, row by row.
class CTextCellStorage : public LTableStorage {
public:
    using LTableStorage::LTableStorage;
    void SetCellData(const STableCell& inCell, const void* inData, UInt32 inDataSize) override;
    void GetCellData(const STableCell& inCell, void* outData, UInt32& ioDataSize) const override;
    Boolean FindCellData(STableCell& outCell, const void* inData, UInt32 inDataSize) const override;
    void InsertRows(UInt32 inCount, TableIndexT inAfterRow, const void* inData, UInt32 inDataSize) override;
    void InsertCols(UInt32 inCount, TableIndexT inAfterCol, const void* inData, UInt32 inDataSize) override;
    void RemoveRows(UInt32 inCount, TableIndexT inFromRow) override;
    void RemoveCols(UInt32 inCount, TableIndexT inFromCol) override;
    void GetStorageSize(TableIndexT& outRows, TableIndexT& outCols) const override;

private:
    std::vector<std::string> mCells;
    TableIndexT mRows = 0;
    TableIndexT mCols = 0;
};

class CTextTableView : public LTableView, public LNavigableTable, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = 'txtb';

    /// Layout data after the table's: double-click message (i32), maximum text length (u32; 0: 255),
    /// text traits ID (i16), single-click message (i32).
    explicit CTextTableView(LStream* inStream);

    void InitTextTable(MessageT inSingleClick, MessageT inDoubleClick, UInt32 inMaxLength, ResIDT inTraitsID);
    virtual void DoubleClicked();
    virtual void SingleClicked();
    /// The traits resource's, or the system font in black when there is none.
    virtual void SetTextTraitsFromID();
    virtual void SetTextTraits(const TextTraitsRecord* inTraits);
    const TextTraitsRecord& GetTextTraits() const { return mTraits; }
    /// The height a row of text in the traits' font needs: the font's ascent, descent and leading
    /// and a pixel above and below; at least inMinimum.
    UInt16 TextRowHeight(UInt16 inMinimum) const;
    /// The baseline of a cell's text: the font's line centred in the cell, so that neither the
    /// accents nor the descenders are cut.
    SInt16 TextBaseline(const Rect& inCell) const;

    /// The first selected row, 0-based; -1 when nothing is selected.
    SInt32 GetValue() const override;
    /// Selects row inValue + 1 alone.
    void SetValue(SInt32 inValue) override;
    UInt32 GetMaxTextLength() const { return UInt32(mBuffer.size()); }

    void Click(SMouseDownEvent& ioMouseDown) override;
    Boolean FocusDraw(LPane* inSubPane = nullptr) override;

protected:
    void ClickSelf(const SMouseDownEvent& inMouseDown) override;
    void ClickCell(const STableCell& inCell, const SMouseDownEvent& inMouseDown) override;
    /// Selects the clicked cell (or row); true to go on to ClickCell.
    virtual bool ClickSelect(const STableCell& inCell, const SMouseDownEvent& inMouseDown);
    void DrawCell(const STableCell& inCell, const Rect& inLocalRect) override;
    void HideSelf() override;

private:
    std::vector<UInt8> mBuffer;
    MessageT mSingleClickMessage = 0;
    MessageT mDoubleClickMessage = 0;
    TextTraitsRecord mTraits;
    ResIDT mTraitsID = 0;
};

class CTwoColumnView : public CTextTableView {
public:
    static constexpr ClassIDT class_ID = '2Col';

    explicit CTwoColumnView(LStream* inStream);

    /// A new last row holding the two texts.
    virtual void AddRow(const void* inFirst, UInt32 inFirstLength, const void* inSecond, UInt32 inSecondLength);
    virtual void SelectRow(TableIndexT inRow);

protected:
    bool ClickSelect(const STableCell& inCell, const SMouseDownEvent& inMouseDown) override;
    void DrawCell(const STableCell& inCell, const Rect& inLocalRect) override;
};
