/*
 * Builds a control view drawn as a placard, from pane data or a layout.
 */
#include "framework/ui/LPlacard.h"

LPlacard::LPlacard(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo)
    : LControlView(inPaneInfo, inViewInfo, kControlPlacardProc)
{
}

LPlacard::LPlacard(LStream* inStream)
    : LControlView(inStream, kControlPlacardProc)
{
}
