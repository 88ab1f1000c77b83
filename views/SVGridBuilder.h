// The grid of a sheet window made in code, as the window layout makes it: the
// scroller with its cell panes, headers, corner, split boxes and the two panes
// of the scroll-bar row it hides and shows (the sheet pop-up and the zoom
// button, here plain panes). For tools and tests; the application builds its
// grid from its layout.
#pragma once

#include "views/SVScrollerView.h"

/// A scroller filling inFrame (its superview's image coordinates), completed and with no sheet.
SVScrollerView* MakeSheetGrid(LView* inSuperView, const Rect& inFrame);
