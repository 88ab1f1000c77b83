// A sheet drawn by a cell pane into an offscreen world of the pane's size,
// as the document window shows it: for tests that look at the pixels.
#pragma once

#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "views/SVCellView.h"

namespace apptest {

struct SheetInPane {
    // zoom in hundredths of a percent, as the pane takes it.
    SheetInPane(SVSheet& inSheet, SInt16 inWidth, SInt16 inHeight, SInt32 inZoom = 10000)
        : world(inWidth, inHeight), pane(Info(inWidth, inHeight), SViewInfo{})
    {
        pane.SetMacPort(world);
        pane.SetSheet(&inSheet);
        pane.SetZoom(inZoom);
        pane.SetImageSize(SInt32(inSheet.GetTotalWidth()) + 2000, SInt32(inSheet.GetTotalHeight()) + 2000, false);
    }

    // Draws the sheet as the screen shows it; the world is then current, its origin at the top left.
    void Draw()
    {
        pane.Refresh();
        pane.UpdatePort();
        SetGWorld(world, nullptr);
        SetOrigin(0, 0);
    }

    qdtest::StWorld world;
    SVCellView pane;

private:
    static SPaneInfo Info(SInt16 inWidth, SInt16 inHeight)
    {
        SPaneInfo info;
        info.width = inWidth;
        info.height = inHeight;
        return info;
    }
};

} // namespace apptest
