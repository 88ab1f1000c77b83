// The one Appearance theme: metrics, colours and the system font, restrained and
// Aqua-like, drawn with our QuickDraw. Window frames, menus and controls take
// their look from here.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace grix::ui {

// Metrics, in pixels.
constexpr SInt16 kMenuBarHeight = 22;
constexpr SInt16 kTitleBarHeight = 22;
constexpr SInt16 kFrameWidth = 1;     // the border around a window's content (and below its title bar)
constexpr SInt16 kWidgetSize = 12;    // close and zoom boxes
constexpr SInt16 kWidgetInset = 8;    // from the frame's left to the close box
constexpr SInt16 kWidgetGap = 8;      // between the close and zoom boxes
constexpr SInt16 kGrowBoxSize = 15;   // the grow box, also the width of a scroll bar
constexpr SInt16 kSystemFontSize = 13;
constexpr SInt16 kSmallFontSize = 11;

enum class ThemeColour : UInt8 {
    kDesktop,
    kTitleBarActive,
    kTitleBarInactive,
    kTitleTextActive,
    kTitleTextInactive,
    kFrame,
    kFrameInactive,
    kWidgetClose,
    kWidgetZoom,
    kWidgetInactive,
    kWidgetFrame,
    kContent,     // a window's background
    kMenuBar,
    kMenuText,
    kMenuTextDisabled,
    kHighlight,   // selected menu items, focus rings
    kHighlightText,
    kControlFace,
    kControlFrame,
    kControlText,
};

RGBColor Colour(ThemeColour which);

/// The system font (the Font Manager's application font family), bold or plain.
short SystemFontFamily();

/// Draws UTF-8 text with its baseline's start at (h, v) in the current port, in the system
/// font at size, in colour; characters the font lacks come from a fallback font.
void DrawUTF8(std::string_view utf8, SInt16 h, SInt16 v, SInt16 size, bool bold, const RGBColor& colour);
/// The advance width of the text as DrawUTF8 draws it.
SInt16 UTF8Width(std::string_view utf8, SInt16 size, bool bold);
/// Ascent and descent of the system font at size.
void SystemFontMetrics(SInt16 size, bool bold, SInt16& ascent, SInt16& descent);
/// The text cut with a trailing ellipsis to fit width (whole characters).
std::string FitUTF8(std::string_view utf8, SInt16 width, SInt16 size, bool bold);
/// The byte offsets where the text's characters start (a combining mark goes with its letter),
/// and its end.
std::vector<size_t> CharacterStartsUTF8(std::string_view utf8);
/// The text with an ellipsis for characters taken from its middle, so that it fits width: a
/// long file name keeps its start and its extension.
std::string ShortenMiddleUTF8(std::string_view utf8, SInt16 width, SInt16 size, bool bold);

/// The text broken into lines of at most width (at spaces, and at its line ends); a word wider
/// than a line is broken between its characters.
std::vector<std::string> WrapUTF8(std::string_view text, SInt16 width, SInt16 size, bool bold = false);

} // namespace grix::ui
