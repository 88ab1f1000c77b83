// QuickDraw: everything Grix draws goes through these calls.
#pragma once

#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/QDPolygon.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDTypes.h"
#include "toolbox/fonts/QDText.h"
