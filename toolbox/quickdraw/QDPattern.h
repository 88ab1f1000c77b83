// Patterns, colours and the highlight settings of the current port.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

// Standard patterns
Pattern* GetQDGlobalsWhite(Pattern* white);
Pattern* GetQDGlobalsBlack(Pattern* black);
Pattern* GetQDGlobalsGray(Pattern* gray);
Pattern* GetQDGlobalsLightGray(Pattern* ltGray);
Pattern* GetQDGlobalsDarkGray(Pattern* dkGray);
/// Pattern index (from 1) of the 'PAT#' list: list 0 is the system's 38 patterns; other lists come
/// from the Resource Manager. thePat is left unchanged when the list or index does not exist.
void GetIndPattern(Pattern* thePat, short patternListID, short index);

// Colours
void RGBForeColor(const RGBColor* color);
void RGBBackColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void GetBackColor(RGBColor* color);
/// Sets the foreground from a classic colour constant (blackColor, redColor, ...).
void ForeColor(long color);
void BackColor(long color);
/// The background pattern that erasing uses.
void BackPat(const Pattern* pat);
/// The colour of the pixel at local (h, v) of the current port; white outside its pixels.
void GetCPixel(short h, short v, RGBColor* color);
/// Sets the pixel at local (h, v) of the current port (clipped like any drawing).
void SetCPixel(short h, short v, const RGBColor* color);

// Highlighting
/// Clearing hiliteBit (pHiliteBit with BitClr) makes the next invert swap background and highlight colours.
UInt8 LMGetHiliteMode();
void LMSetHiliteMode(UInt8 value);
void LMGetHiliteRGB(RGBColor* color);
void LMSetHiliteRGB(const RGBColor* color);
