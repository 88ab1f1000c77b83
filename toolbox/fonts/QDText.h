// QuickDraw text: the port's font, size, face and mode, font metrics, widths,
// and drawing 8-bit text (decoded with the font's script encoding) at the pen
// in the fore colour, anti-aliased, inside the port's clip. Widths are whole
// pixels per character, as QuickDraw's are without fractional widths.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

typedef unsigned char Style;
typedef short StyleParameter;
typedef short CharParameter;

constexpr Style normal = 0;
constexpr Style bold = 0x01;
constexpr Style italic = 0x02;
constexpr Style underline = 0x04;
constexpr Style outline = 0x08;
constexpr Style shadow = 0x10;
constexpr Style condense = 0x20;
constexpr Style extend = 0x40;

struct FontInfo {
    short ascent;
    short descent;
    short widMax;
    short leading;
};

// The port's text settings
/// Font family of the current port (an unknown number draws in the application font).
void TextFont(short font);
/// Face bits of the current port (bold, italic, underline, outline, shadow, condense, extend).
void TextFace(StyleParameter face);
/// Transfer mode of text: srcOr, srcCopy (the text's box in the back colour first), srcBic, srcXor.
void TextMode(short mode);
/// Size in points (pixels); 0 is the default size, 12.
void TextSize(short size);
/// Extra width added to each space character.
void SpaceExtra(Fixed extra);
short GetPortTextFont(CGrafPtr port);
Style GetPortTextFace(CGrafPtr port);
short GetPortTextMode(CGrafPtr port);
short GetPortTextSize(CGrafPtr port);

// Metrics
/// Ascent, descent, widest advance and leading of the current port's font, in whole pixels.
void GetFontInfo(FontInfo* info);
/// The same for a font, size (0: 12) and face, whatever the port holds; paramErr without info.
OSErr FetchFontInfo(SInt16 fontID, SInt16 fontSize, SInt16 fontStyle, FontInfo* info);
short CharWidth(CharParameter ch);
short StringWidth(ConstStr255Param s);
short TextWidth(const void* textBuf, short firstByte, short byteCount);

typedef short TruncCode;
constexpr TruncCode smTruncEnd = 0;
constexpr TruncCode smTruncMiddle = 0x4000;
constexpr short smNotTruncated = 0;
constexpr short smTruncated = 1;
/// Cuts the string to the width in the port's font, putting an ellipsis at its end or in its
/// middle; smTruncated when it was cut, smNotTruncated when it fits as it is.
short TruncString(short width, Str255 theString, TruncCode truncWhere);

// Drawing at the pen, which moves to the end of the text
void DrawChar(CharParameter ch);
void DrawString(ConstStr255Param s);
void DrawText(const void* textBuf, short firstByte, short byteCount);
/// The text at the pen scaled by numer / denom across (h) and up (v): unscaled it is DrawText;
/// scaled, each glyph's outline (the font's own, curves cut into lines) is painted as a polygon
/// in the fore colour, recorded as one in a picture. The pen moves by the scaled width.
void StdText(short count, const void* textAddr, Point numer, Point denom);

// Glyph outlines
/// Per character of the text in the port's font, scaled by numer / denom: the advance and the
/// left side bearing (16.16), and the box of its outline relative to the pen on the baseline
/// (y down, as on the page); yMax and yMin are the highest and lowest outline point of all,
/// measured upwards from the baseline. Each output may be null. paramErr for no text or a
/// scale of 0.
OSErr OutlineMetrics(short byteCount, const void* textPtr, Point numer, Point denom, short* yMax, short* yMin,
                     Fixed* awArray, Fixed* lsbArray, Rect* boundsArray);

// Line breaking
enum StyledLineBreakCode { smBreakWord = 0, smBreakChar = 1, smBreakOverflow = 2 };
/// Finds where a line of at most textWidth (16.16, reduced by the width taken) breaks in
/// textPtr[textStart, textEnd), measured in the current port's font: after the last space that
/// fits (smBreakWord), inside a word when the line is one word and flags is not 0 (smBreakChar),
/// or at textEnd when all fits (smBreakOverflow). textOffset comes back as the break position;
/// on input a non-zero textOffset says the line is not the first of its paragraph.
StyledLineBreakCode StyledLineBreak(Ptr textPtr, long textLen, long textStart, long textEnd, long flags,
                                    Fixed* textWidth, long* textOffset);
/// The length of the text without its trailing spaces, tabs and returns.
long VisibleLength(Ptr textPtr, long textLen);
