// A port's drawing bottlenecks (grafProcs): a port that draws somewhere other
// than into pixels (the print port) sets them, and every drawing call on it
// ends in one of them instead of the pixel painter. Each proc draws on the
// current port, whose pen, colours, patterns, text fields and clip say how;
// coordinates are the port's local ones. Recording into an open picture, a
// polygon or a region happens before and is not affected.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

// What a shape proc does with its shape.
typedef SInt8 GrafVerb;
constexpr GrafVerb kQDGrafVerbFrame = 0;  // the outline, one pen size wide, inside the shape
constexpr GrafVerb kQDGrafVerbPaint = 1;  // the pen pattern and mode
constexpr GrafVerb kQDGrafVerbErase = 2;  // the background pattern and colour
constexpr GrafVerb kQDGrafVerbInvert = 3;
constexpr GrafVerb kQDGrafVerbFill = 4;   // the port's fill pattern, set before the call

// One glyph of a text run: where its pen stands on the baseline, and the
// first character of the text it shows.
struct QDGlyph {
    UInt32 glyph;
    Fixed h;
    Fixed v;
    UInt32 character;
};

// A line drawn under or through text, in local coordinates.
struct QDTextBar {
    Fixed left;
    Fixed top;
    Fixed right;
    Fixed bottom;
};

// Glyphs of one face, size and colour, as QuickDraw text and the Unicode
// layout both hand them on; the text is what they show (for search and copy).
struct QDGlyphRun {
    UInt32 faceId;      // the Font Manager's face
    Fixed size;         // em size in local units
    UInt8 synthetic;    // styles made from the outlines (the Font Manager's bits: bold 1, italic 2)
    Boolean rotated;    // a quarter turn clockwise: the run goes down
    RGBColor color;
    const QDGlyph* glyphs;
    UInt32 glyphCount;
    const UniChar* text;
    UInt32 textLength;
    const QDTextBar* bars;
    UInt32 barCount;
};

typedef void (*QDLineProcPtr)(Point newPt);
typedef void (*QDRectProcPtr)(GrafVerb verb, const Rect* r);
typedef void (*QDRRectProcPtr)(GrafVerb verb, const Rect* r, short ovalWidth, short ovalHeight);
typedef void (*QDOvalProcPtr)(GrafVerb verb, const Rect* r);
typedef void (*QDArcProcPtr)(GrafVerb verb, const Rect* r, short startAngle, short arcAngle);
typedef void (*QDPolyProcPtr)(GrafVerb verb, PolyHandle poly);
typedef void (*QDRgnProcPtr)(GrafVerb verb, RgnHandle rgn);
typedef void (*QDBitsProcPtr)(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, short mode,
                              RgnHandle maskRgn);
typedef void (*QDGlyphsProcPtr)(const QDGlyphRun* run);

struct CQDProcs {
    QDLineProcPtr lineProc;   // from the pen location to newPt, which then becomes the pen location
    QDRectProcPtr rectProc;
    QDRRectProcPtr rRectProc;
    QDOvalProcPtr ovalProc;
    QDArcProcPtr arcProc;
    QDPolyProcPtr polyProc;
    QDRgnProcPtr rgnProc;
    QDBitsProcPtr bitsProc;   // CopyBits onto the port's own bits (the mask region in local coordinates)
    QDGlyphsProcPtr glyphsProc; // ours: text, from DrawText and from the Unicode layout
};
typedef CQDProcs* CQDProcsPtr;

/// Gives a port its bottlenecks (null: draws into its pixels again). The record is the caller's
/// and must outlive its use.
void SetPortGrafProcs(CGrafPtr port, CQDProcsPtr procs);
/// The port's bottlenecks; null for a port that draws into its pixels.
CQDProcsPtr GetPortGrafProcs(CGrafPtr port);
/// A port without pixels that draws only through its procs: its pixel map record gives the
/// port rectangle as bounds and 72 dpi. Null when memory runs out or bounds is empty. Freed with
/// DisposePort.
CGrafPtr QDCreateProcsPort(const Rect* bounds, CQDProcsPtr procs);
