// The preferences dialog's list of panels: one column of large icons with
// their names under them. Choosing a row broadcasts the selection message
// with the row, which is how the panel view follows it.
#pragma once

#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LTableView.h"

#pragma pack(push, 2)
// A row's data: the icon family's resource ID and the name (at most 15 characters).
struct SIconTableRec {
    SInt16 iconID;
    Str15 name;
};
#pragma pack(pop)
static_assert(sizeof(SIconTableRec) == 18);

class CIconColumnTable : public LTableView, public LCommander, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = 'PctT';
    static constexpr SInt16 kIconSize = 32;

    /// Layout data after the table's: selection message (i32; 0: none), row height (u16),
    /// label text traits ID (i16).
    explicit CIconColumnTable(LStream* inStream);

    /// Appends one row holding the record.
    virtual void AddRow(const SIconTableRec& inRecord);
    /// Scrolls the row into the frame and selects it.
    virtual void SelectPanelID(TableIndexT inRow);
    /// The selected row; 0 when there is none.
    virtual SInt32 GetCurrentPanelID() const;
    MessageT GetSelectionMessage() const { return mSelectionMessage; }

    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override;
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void Click(SMouseDownEvent& ioMouseDown) override;
    void SelectionChanged() override;

protected:
    virtual void DoNavigationKey(const EventRecord& inKeyEvent);
    virtual void DrawCellSelf(const STableCell& inCell, const Rect& inLocalRect, Boolean inSelected);
    void DrawSelf() override;
    void DrawCell(const STableCell& inCell, const Rect& inLocalRect) override;
    void BeTarget() override {}
    void DontBeTarget() override {}

private:
    /// Scrolls vertically the least that shows the whole cell.
    void ScrollRowIntoFrame(const STableCell& inCell);
    void SelectRowAndShow(TableIndexT inRow);
    /// Scrolls vertically (pinned) and draws the frame again.
    void ScrollBy(SInt32 inDelta);

    MessageT mSelectionMessage = 0;
    ResIDT mTraitsID = 0;
};
