// Patterns, colours and the highlight settings of the current port.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

// Standard patterns
/// The all-clear pattern into white; returns it.
Pattern* GetQDGlobalsWhite(Pattern* white);
/// The all-set pattern into black; returns it.
Pattern* GetQDGlobalsBlack(Pattern* black);
/// The 50% checkerboard into gray; returns it.
Pattern* GetQDGlobalsGray(Pattern* gray);
/// The 25% pattern into ltGray; returns it.
Pattern* GetQDGlobalsLightGray(Pattern* ltGray);
/// The 75% pattern into dkGray; returns it.
Pattern* GetQDGlobalsDarkGray(Pattern* dkGray);
/// Pattern index (from 1) of the 'PAT#' resource (list 0: the 38 standard patterns of the toolbox's
/// resource file); thePat is left unchanged when the list or index does not exist.
void GetIndPattern(Pattern* thePat, short patternListID, short index);

// Colours
/// Sets the current port's foreground colour.
void RGBForeColor(const RGBColor* color);
/// Sets the current port's background colour.
void RGBBackColor(const RGBColor* color);
/// The current port's foreground colour.
void GetForeColor(RGBColor* color);
/// The current port's background colour.
void GetBackColor(RGBColor* color);
/// Sets the foreground from a classic colour constant (blackColor, redColor, ...).
void ForeColor(long color);
/// Sets the background from a classic colour constant.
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
/// Sets the hilite mode byte.
void LMSetHiliteMode(UInt8 value);
/// The highlight colour.
void LMGetHiliteRGB(RGBColor* color);
/// Sets the highlight colour.
void LMSetHiliteRGB(const RGBColor* color);
