/*
 * Turns the default justification into flush left and passes other values through.
 */
#include "framework/ui/UTextDrawing.h"

SInt16 UTextDrawing::GetActualJustification(SInt16 inJust)
{
    return inJust == teFlushDefault ? teFlushLeft : inJust;
}
