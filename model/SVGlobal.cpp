#include "model/SVGlobal.h"

bool SVGlobal::sATSUIAvailable = true;
bool SVGlobal::sMLTEAvailable = true;

void SVGlobal::CheckEnvironment()
{
    sATSUIAvailable = true;
    sMLTEAvailable = true;
}
