// A page of paper as a view: built from a layout, given a print record
// (its frame is then the page), it prints its panes page by page. The panels
// are those the occupants of its place holders count, printed across, then
// down; each page asks the occupants to scroll to the panel, then prints every
// pane of the printout on the page's port.
#pragma once

#include "framework/ui/LView.h"

class LPlaceHolder;
class LPrintSpec;

class LPrintout : public LView {
public:
    static constexpr ClassIDT class_ID = 'prnt';

    LPrintout(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo);
    /// Layout data: a view's.
    explicit LPrintout(LStream* inStream);

    /// The printout of 'PPob' inLayoutID; throws as UReanimator does (err_AssertFailed when its
    /// root is no printout).
    static LPrintout* CreatePrintout(ResIDT inLayoutID);

    /// Prints with the print record (kept, not owned) and takes its page as the frame.
    void SetPrintSpec(LPrintSpec& inSpec);
    LPrintSpec* GetPrintSpec() const { return mPrintSpec; }

    /// The most panels any occupant needs across and down (one each when it has none).
    void CountPanels(UInt32& outHorizPanels, UInt32& outVertPanels) override;
    /// Asks every occupant to scroll to the panel; false when none has it.
    Boolean ScrollToPanel(const PanelSpec& inPanel) override;

    /// Prints the pages the print record chooses, within its session (one is opened when none
    /// is). Throws the Printing Manager's error; a job the user cancelled is not one. A range
    /// that holds no page starts no job (see PrintedNoPage).
    void DoPrintJob();
    /// After DoPrintJob: whether the print range held none of the printout's pages (it began
    /// past the last one, or nothing prints), with the number of pages there are.
    bool PrintedNoPage(UInt32& outPageCount) const;

private:
    void FindPlaceHolders(LView* inView, std::vector<LPlaceHolder*>& outHolders) const;

    LPrintSpec* mPrintSpec = nullptr;
    bool mPrintedNoPage = false;
    UInt32 mPageCount = 0; // counted only when no page printed
};
