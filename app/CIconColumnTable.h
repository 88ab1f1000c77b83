// The preferences dialog's list of panels: one column of large icons with
// their names under them. Choosing a row broadcasts the selection message
// with the row, which is how the panel view follows it. A scroll bar linked
// to it counts in rows: its value is the first row shown.
#pragma once

#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LListener.h"
#include "framework/ui/LTableView.h"
#include "toolbox/events/CarbonEvents.h"

class LScrollBar;

#pragma pack(push, 2)
// A row's data: the icon family's resource ID and the name (at most 15 characters).
struct SIconTableRec {
    SInt16 iconID;
    Str15 name;
};
#pragma pack(pop)
static_assert(sizeof(SIconTableRec) == 18);

class CIconColumnTable : public LTableView, public LCommander, public LBroadcaster, public LListener {
public:
    static constexpr ClassIDT class_ID = 'PctT';
    static constexpr SInt16 kIconSize = 32;

    /// Layout data after the table's: selection message (i32; 0: none), row height (u16),
    /// label text traits ID (i16), pane ID of its scroll bar in the same layout (i32; 0: none;
    /// any other pane or none at all fails the layout with 'asrt').
    explicit CIconColumnTable(LStream* inStream);
    ~CIconColumnTable() override;

    /// Links the bar (null: none): the bar follows the list and scrolls it.
    void SetScrollBar(LScrollBar* inScrollBar);
    LScrollBar* GetScrollBar() const { return mScrollBar; }
    /// Scrolls by rows for a vertical wheel event over the list; false when it is not the list's.
    Boolean HandleWheelEvent(EventRef inEvent);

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
    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    void ScrollImageBy(SInt32 inLeftDelta, SInt32 inTopDelta, Boolean inRefresh) override;
    void ResizeImageTo(SInt32 inWidth, SInt32 inHeight, Boolean inRefresh) override;

protected:
    virtual void DoNavigationKey(const EventRecord& inKeyEvent);
    virtual void DrawCellSelf(const STableCell& inCell, const Rect& inLocalRect, Boolean inSelected);
    void DrawSelf() override;
    void DrawCell(const STableCell& inCell, const Rect& inLocalRect) override;
    void BeTarget() override {}
    void DontBeTarget() override {}
    void FinishCreateSelf() override;

private:
    /// Scrolls vertically the least that shows the whole cell.
    void ScrollRowIntoFrame(const STableCell& inCell);
    void SelectRowAndShow(TableIndexT inRow);
    /// Scrolls vertically (pinned) and draws the frame again.
    void ScrollBy(SInt32 inDelta);
    /// Scrolls so that the row after inRows rows is the first shown (pinned at both ends).
    void ScrollToRow(SInt32 inRows);
    SInt32 RowHeight() const;
    /// Rows above the frame, a partly hidden one included: the scroll bar's value.
    SInt32 RowsAbove() const;
    /// Rows that do not fit in the frame: the scroll bar's maximum.
    SInt32 RowsThatDoNotFit() const;
    /// Sets the bar's range, value and thumb from the list.
    void AdjustScrollBar();
    static OSStatus HandleWindowEvent(EventHandlerCallRef inCall, EventRef inEvent, void* inTable);

    MessageT mSelectionMessage = 0;
    ResIDT mTraitsID = 0;
    PaneIDT mScrollBarID = 0;
    LScrollBar* mScrollBar = nullptr;
    EventHandlerRef mWheelHandler = nullptr;
};
