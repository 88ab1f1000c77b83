#include "model/SVGlobal.h"

// Our toolbox always has both.
bool SVGlobal::sATSUIAvailable = true;
bool SVGlobal::sMLTEAvailable = true;
