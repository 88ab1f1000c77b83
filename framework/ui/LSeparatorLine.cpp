/*
 * Both constructors tie the pane to a toolbox separator control through mImp.
 */
#include "framework/ui/LSeparatorLine.h"

LSeparatorLine::LSeparatorLine(const SPaneInfo& inPaneInfo)
    : LPane(inPaneInfo)
    , mImp(*this, kControlSeparatorLineProc)
{
}

LSeparatorLine::LSeparatorLine(LStream* inStream)
    : LPane(inStream)
    , mImp(*this, kControlSeparatorLineProc)
{
}
