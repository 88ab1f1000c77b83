#include "framework/ui/LPrintout.h"

#include "framework/core/LException.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LPlaceHolder.h"
#include "framework/ui/UPrinting.h"
#include "framework/ui/UReanimator.h"
#include "toolbox/quickdraw/QDPort.h"

#include <algorithm>

LPrintout::LPrintout(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo)
    : LView(inPaneInfo, inViewInfo)
{
}

LPrintout::LPrintout(LStream* inStream)
    : LView(inStream)
{
}

LPrintout* LPrintout::CreatePrintout(ResIDT inLayoutID)
{
    return UReanimator::CreateObject<LPrintout>(inLayoutID, nullptr, nullptr);
}

void LPrintout::SetPrintSpec(LPrintSpec& inSpec)
{
    mPrintSpec = &inSpec;
    Rect page;
    inSpec.GetPageRect(page);
    ResizeFrameTo(SInt16(page.right - page.left), SInt16(page.bottom - page.top), false);
    ResizeImageTo(page.right - page.left, page.bottom - page.top, false);
}

void LPrintout::FindPlaceHolders(LView* inView, std::vector<LPlaceHolder*>& outHolders) const
{
    for (LPane* sub : inView->GetSubPanes()) {
        if (LPlaceHolder* holder = dynamic_cast<LPlaceHolder*>(sub))
            outHolders.push_back(holder);
        else if (LView* view = dynamic_cast<LView*>(sub))
            FindPlaceHolders(view, outHolders);
    }
}

void LPrintout::CountPanels(UInt32& outHorizPanels, UInt32& outVertPanels)
{
    outHorizPanels = 1;
    outVertPanels = 1;
    std::vector<LPlaceHolder*> holders;
    FindPlaceHolders(this, holders);
    for (LPlaceHolder* holder : holders) {
        UInt32 across = 0, down = 0;
        if (LPane* occupant = holder->GetOccupant()) {
            occupant->CountPanels(across, down);
            outHorizPanels = std::max(outHorizPanels, across);
            outVertPanels = std::max(outVertPanels, down);
        }
    }
}

bool LPrintout::PrintedNoPage(UInt32& outPageCount) const
{
    outPageCount = mPageCount;
    return mPrintedNoPage;
}

Boolean LPrintout::ScrollToPanel(const PanelSpec& inPanel)
{
    std::vector<LPlaceHolder*> holders;
    FindPlaceHolders(this, holders);
    Boolean any = holders.empty();
    for (LPlaceHolder* holder : holders)
        if (LPane* occupant = holder->GetOccupant())
            any = occupant->ScrollToPanel(inPanel) || any;
    return any;
}

void LPrintout::DoPrintJob()
{
    ThrowIfNil_(mPrintSpec);
    StPrintSession session(*mPrintSpec);
    PMPrintSession printSession = mPrintSpec->GetPrintSession();
    PMPageFormat format = mPrintSpec->GetPageFormat();
    UInt32 across = 1, down = 1;
    CountPanels(across, down);
    // A sheet of millions of pages is still counted in 32 bits.
    const UInt64 panels = std::max<UInt64>(UInt64(across) * down, 1);
    UInt32 first = 1, last = kPMPrintAllPages;
    mPrintSpec->GetPrintRange(first, last);
    first = std::max<UInt32>(first, 1);

    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    bool begun = false;
    OSStatus err = noErr;
    // A panel that no occupant has anything for is no page: it is left out and not counted, so
    // the range and the page numbers count the pages that print.
    UInt64 page = 0, index = 1;
    // The panel carries the number it gets when it prints.
    auto panelAt = [&] {
        return PanelSpec{UInt32(page + 1), UInt32((index - 1) % across + 1), UInt32((index - 1) / across + 1), across,
                         down};
    };
    mPrintedNoPage = false;
    try {
        for (; index <= panels && page < last && err == noErr; ++index) {
            const PanelSpec panel = panelAt();
            if (!ScrollToPanel(panel) || ++page < first)
                continue;
            if (!begun) {
                ThrowIfOSStatus_(PMSessionBeginDocument(printSession, mPrintSpec->GetPrintSettings(), format));
                begun = true;
            }
            err = PMSessionBeginPage(printSession, format, nullptr);
            void* port = nullptr;
            if (err == noErr)
                err = PMSessionGetGraphicsContext(printSession, kPMGraphicsContextQuickDraw, &port);
            if (err == noErr) {
                SetMacPort(static_cast<GrafPtr>(port));
                SuperPrintPanel(panel, nullptr);
                SetMacPort(nullptr);
                err = PMSessionEndPage(printSession);
            }
            if (err == noErr)
                err = PMSessionError(printSession);
        }
    } catch (...) {
        // The page's port goes with the job: nothing may be left drawing into it.
        SetMacPort(nullptr);
        SetPort(savedPort);
        if (begun) {
            PMSessionSetError(printSession, kPMGeneralError);
            PMSessionEndDocument(printSession);
        }
        throw;
    }
    SetPort(savedPort);
    mPrintedNoPage = !begun;
    if (!begun) {
        // The pages there are, for the caller to say so (a range ending before it begins stops early).
        for (; index <= panels; ++index)
            if (ScrollToPanel(panelAt()))
                ++page;
        mPageCount = UInt32(std::min<UInt64>(page, UINT32_MAX));
        return;
    }
    if (err != noErr && PMSessionError(printSession) == noErr)
        PMSessionSetError(printSession, err);
    // Ends the document in every case: after an error nothing is delivered.
    const OSStatus ended = PMSessionEndDocument(printSession);
    if (err == noErr)
        err = ended;
    if (err != noErr && err != kPMCancel)
        Throw_(err);
}
