// Unicode text placed character by character, as metafiles place their text: drawn through the
// Unicode text layout in the current port, or recorded into its open picture.
#pragma once

#include "toolbox/quickdraw/QDPlacedText.h"

/// Draws the text in the current port's fore colour inside its clip, in the named family (the
/// application font when it is not installed), its face and size: each character (with the marks
/// that go with it) at the start plus the advances of those before it, or at the font's own
/// advances when the text has none; text that runs right to left, at the font's own advances.
/// Characters the family lacks come from fallback faces. Into an open picture the text is recorded
/// as its comment instead.
void DrawPlacedText(const QDPlacedText& text);

/// The ascent and descent (16.16, both up from 0) of the family's face for the text's face and size.
void PlacedTextMetrics(const QDPlacedText& text, Fixed& ascent, Fixed& descent);

/// The width of the text at the font's own advances (16.16).
Fixed PlacedTextWidth(const QDPlacedText& text);
