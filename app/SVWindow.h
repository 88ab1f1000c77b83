// The window of an open workbook (layout 1000): a header with the sheet
// pop-up 'PNum', the jump-mark pop-up 'JmpM', the zoom pop-up 'ZmLv' and the
// zoom button 'ZmTo', and below it the grid 'Scrl'. The window owns the zoom
// (a value and two fit modes), turns arrow keys and command-key shortcuts
// into the document's navigation commands, passes its controls' messages up
// the chain of command, hides and shows its header, and scrolls on the wheel.
#pragma once

#include "framework/ui/LListener.h"
#include "framework/ui/LWindow.h"
#include "toolbox/events/CarbonEvents.h"

class SVScrollerView;

constexpr UInt32 kZoomMinimum = 2500, kZoom100 = 10000, kZoomMaximum = 160000;

// Commands of the window.
constexpr CommandT cmd_FitToPage = 'FtTP', cmd_FitToWidth = 'FtTW', cmd_Zoom25 = 'Z025', cmd_Zoom50 = 'Z050',
                   cmd_Zoom75 = 'Z075', cmd_Zoom100 = 'Z100', cmd_Zoom200 = 'Z200', cmd_Zoom400 = 'Z400',
                   cmd_ZoomIn = 'ZmIn', cmd_ZoomOut = 'ZmOu', cmd_ZoomOther = 'ZmTo', cmd_ZoomMenu = 'ZmLv',
                   cmd_ToggleHeader = 'TogH';
// Commands the window passes to its document.
constexpr CommandT cmd_SheetPopup = 'PNum', cmd_FirstSheet = '1stP', cmd_PreviousSheet = 'PrvP',
                   cmd_NextSheet = 'NxtP', cmd_LastSheet = 'LstP', cmd_SelectLeft = 'SelL', cmd_SelectRight = 'SelR',
                   cmd_SelectUp = 'SelU', cmd_SelectDown = 'SelD', cmd_CloseAll = 'clAl';
// A click in the grid's corner placard.
constexpr MessageT msg_TopLeftClick = 'tlCl';

class SVWindow : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = 'SVWd';

    explicit SVWindow(LStream* inStream);
    /// Removes the event handler.
    ~SVWindow() override;

    // Zoom
    /// 10000 = 100 %; the grid, the zoom button's title and the zoom menu's mark follow.
    void SetZoom(UInt32 inZoom);
    UInt32 GetZoom() const { return mZoom; }
    /// The next step above (below) the zoom; the fit modes stay as they are.
    void ZoomIn();
    void ZoomOut();
    /// Turns the fit mode on (the other off) and fits the sheet now.
    void SetFitToPage();
    void SetFitToWidth();
    bool IsFitToPageOn() const { return mFitToPage; }
    bool IsFitToWidthOn() const { return mFitToWidth; }
    UInt32 CalculateFitToPageZoom();
    UInt32 CalculateFitToWidthZoom();
    /// The zoom dialog (2001) preset with the zoom in whole percent; true and the new zoom on OK.
    bool AskForZoom(UInt32& ioZoom);
    /// Shows or hides the header; the grid takes or gives back its room.
    void ToggleWindowHeaderVisibility();
    bool IsHeaderVisible() const { return mHeaderVisible; }

    /// The zoom button's title for a zoom: percent with two decimals ("100.00", "25.05").
    static void ZoomTitle(UInt32 inZoom, Str255 outTitle);
    /// The command of a zoom menu item (0 for separators and items outside the menu).
    static CommandT ZoomItemToCommand(SInt32 inItem);

    // Commands, keys and messages
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;
    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    /// Re-fits the sheet while a fit mode is on.
    void ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh) override;
    /// Draws what is due; the first time the grid has drawn is noted (DidDrawGrid).
    void UpdatePort() override;
    /// Whether the grid has been drawn into the screen at least once.
    bool DidDrawGrid() const { return mDrewGrid; }

    /// The grid 'Scrl' (null when the layout lacks it): the sheet's scroller once bound.
    SVScrollerView* GetGrid();

protected:
    void FinishCreateSelf() override;
    /// The Jump Marks submenu follows the front window's document.
    void ActivateSelf() override;
    /// Option-click closes every document.
    void ClickInGoAway(const EventRecord& inMacEvent) override;

private:
    /// Shows the header's controls that fit its width; the others give way in turn (the jump
    /// marks, the zoom's caption, the sheet's, the zoom pop-up), never the zoom button.
    void FitHeaderToWidth();
    void InstallCustomHandlers();
    void RemoveCustomHandlers();
    static OSStatus HandleWindowEvent(EventHandlerCallRef inCallRef, EventRef inEvent, void* inUserData);

    UInt32 mZoom = 0;
    bool mFitToPage = false;
    bool mFitToWidth = false;
    bool mHeaderVisible = true;
    bool mDrewGrid = false;
    EventHandlerRef mEventHandler = nullptr;
};
