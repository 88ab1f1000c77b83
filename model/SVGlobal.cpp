/*
 * Defines the shared environment flags, true even before CheckEnvironment runs, and the initially
 * null default styles.
 */
#include "model/SVGlobal.h"

bool SVGlobal::sATSUIAvailable = true;
bool SVGlobal::sMLTEAvailable = true;
const TextStyle* SVGlobal::sFontPrefs = nullptr;

void SVGlobal::CheckEnvironment()
{
    sATSUIAvailable = true;
    sMLTEAvailable = true;
}
