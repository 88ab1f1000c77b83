/*
 * Sets the caption's value for each panel printed, capping the number to fit a signed value.
 */
#include "app/CPageNumText.h"

#include "framework/ui/UPrinting.h"

#include <algorithm>

void CPageNumText::PrintPanel(const PanelSpec& inPanel, RgnHandle inSuperPrintRgn)
{
    SetValue(SInt32(std::min<UInt32>(inPanel.pageNumber, 0x7FFFFFFF)));
    LCaption::PrintPanel(inPanel, inSuperPrintRgn);
}
