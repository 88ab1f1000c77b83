// QuickDraw's types and constants, with the Mac field layouts.
#pragma once

#include "toolbox/MacTypes.h"

// Point, Rect, RGBColor, Pattern and Picture are in toolbox/MacTypes.h: the
// plug-in protocol shares them.
typedef Point* PointPtr;
typedef const Pattern* ConstPatternParam;
typedef Pattern* PatPtr;
typedef PatPtr* PatHandle;

typedef SInt16 QDErr;
typedef UInt32 GWorldFlags;

// Regions: rgnSize and rgnBBox, then (for a non-rectangular region) the
// classic inversion-point data in native order: for each scan line where the
// shape changes, y, the x coordinates where it toggles, 0x7FFF; a final 0x7FFF.
// A rectangular region is the 10-byte header alone. The handle's size is the
// true size; rgnSize saturates at 0xFFFF for very large regions.
struct MacRegion {
    UInt16 rgnSize;
    Rect rgnBBox;
};
typedef MacRegion* RgnPtr;
typedef RgnPtr* RgnHandle;

// Polygons: polySize, polyBBox, then the points (polyPoints) in native order.
struct MacPolygon {
    SInt16 polySize;
    Rect polyBBox;
    Point polyPoints[1];
};
typedef MacPolygon* PolyPtr;
typedef PolyPtr* PolyHandle;

struct ColorSpec {
    SInt16 value;
    RGBColor rgb;
};

struct ColorTable {
    SInt32 ctSeed;
    SInt16 ctFlags;
    SInt16 ctSize; // entries - 1
    ColorSpec ctTable[1];
};
typedef ColorTable* CTabPtr;
typedef CTabPtr* CTabHandle;

// rowBytes: the high bit marks a PixMap; the low 14 bits are the row length.
struct BitMap {
    Ptr baseAddr;
    SInt16 rowBytes;
    Rect bounds;
};
typedef BitMap* BitMapPtr;

struct PixMap {
    Ptr baseAddr;
    SInt16 rowBytes;
    Rect bounds;
    SInt16 pmVersion;
    SInt16 packType;
    SInt32 packSize;
    Fixed hRes;
    Fixed vRes;
    SInt16 pixelType;
    SInt16 pixelSize;
    SInt16 cmpCount;
    SInt16 cmpSize;
    OSType pixelFormat;
    CTabHandle pmTable;
    void* pmExt;
};
typedef PixMap* PixMapPtr;
typedef PixMapPtr* PixMapHandle;

struct PenState {
    Point pnLoc;
    Point pnSize;
    SInt16 pnMode;
    Pattern pnPat;
};

struct GDevice;
typedef GDevice* GDPtr;
typedef GDPtr* GDHandle;

struct GDevice {
    SInt16 gdRefNum;
    SInt16 gdID;
    SInt16 gdType;
    SInt16 gdFlags;
    PixMapHandle gdPMap;
    SInt32 gdRefCon;
    GDHandle gdNextGD;
    Rect gdRect;
    SInt32 gdMode;
};

struct CQDProcs;

// One port type serves as GrafPort, CGrafPort and GWorld (all ports are colour).
struct CGrafPort {
    SInt16 device;
    PixMapHandle portPixMap;
    SInt16 portVersion;
    Rect portRect;
    RgnHandle visRgn;
    RgnHandle clipRgn;
    Pattern bkPat;
    RGBColor rgbFgColor;
    RGBColor rgbBkColor;
    Point pnLoc;
    Point pnSize;
    SInt16 pnMode;
    Pattern pnPat;
    Pattern fillPat;
    SInt16 pnVis;
    SInt16 txFont;
    SInt16 txFace;
    SInt16 txMode;
    SInt16 txSize;
    Fixed spExtra;
    SInt32 fgColor;
    SInt32 bkColor;
    Handle picSave;   // the picture being recorded, or null
    Handle rgnSave;   // the region being recorded, or null
    Handle polySave;  // the polygon being recorded, or null
    CQDProcs* grafProcs; // the drawing bottlenecks of a port without pixels, or null (QDProcs.h)
    // Ours: an offscreen world owns its pixels and device.
    Handle gwPixels;
    GDHandle gwDevice;
    UInt32 gwFlags;
};
typedef CGrafPort GrafPort;
typedef CGrafPort* CGrafPtr;
typedef CGrafPtr GrafPtr;
typedef CGrafPtr GWorldPtr;
typedef GrafPtr WindowPtr;

// Transfer modes.
constexpr SInt16 srcCopy = 0;
constexpr SInt16 srcOr = 1;
constexpr SInt16 srcXor = 2;
constexpr SInt16 srcBic = 3;
constexpr SInt16 notSrcCopy = 4;
constexpr SInt16 notSrcOr = 5;
constexpr SInt16 notSrcXor = 6;
constexpr SInt16 notSrcBic = 7;
constexpr SInt16 patCopy = 8;
constexpr SInt16 patOr = 9;
constexpr SInt16 patXor = 10;
constexpr SInt16 patBic = 11;
constexpr SInt16 notPatCopy = 12;
constexpr SInt16 notPatOr = 13;
constexpr SInt16 notPatXor = 14;
constexpr SInt16 notPatBic = 15;
constexpr SInt16 blend = 32;
constexpr SInt16 addPin = 33;
constexpr SInt16 addOver = 34;
constexpr SInt16 subPin = 35;
constexpr SInt16 transparent = 36;
constexpr SInt16 addMax = 37;
constexpr SInt16 subOver = 38;
constexpr SInt16 adMin = 39;
constexpr SInt16 hilite = 50;
constexpr SInt16 ditherCopy = 64;

// Classic colour constants for ForeColor/BackColor.
constexpr SInt32 blackColor = 33;
constexpr SInt32 whiteColor = 30;
constexpr SInt32 redColor = 205;
constexpr SInt32 greenColor = 341;
constexpr SInt32 blueColor = 409;
constexpr SInt32 cyanColor = 273;
constexpr SInt32 magentaColor = 137;
constexpr SInt32 yellowColor = 69;

// Highlight: clearing this bit of the hilite mode makes the next invert a highlight.
constexpr UInt8 pHiliteBit = 0;
constexpr UInt8 hiliteBit = 7;

// NewGWorld flags and errors.
constexpr GWorldFlags pixPurge = 1u << 0;
constexpr GWorldFlags noNewDevice = 1u << 1;
constexpr GWorldFlags useTempMem = 1u << 2;
constexpr GWorldFlags keepLocal = 1u << 3;
constexpr GWorldFlags pixelsPurgeable = 1u << 6;
constexpr GWorldFlags pixelsLocked = 1u << 7;

constexpr OSErr cDepthErr = -157;
constexpr OSErr rgnOverflowErr = -147;
constexpr OSErr noMemForPictPlaybackErr = -145;
constexpr OSErr rgnTooBigError = -500;
constexpr OSErr pixMapTooDeepErr = -148;
constexpr OSErr nsStackErr = -149;
constexpr OSErr cMatchErr = -150;
constexpr OSErr cTempMemErr = -151;
constexpr OSErr cNoMemErr = -152;
constexpr OSErr cRangeErr = -153;
constexpr OSErr cProtectErr = -154;
constexpr OSErr cDevErr = -155;
constexpr OSErr cResErr = -156;
// A picture that is damaged or cut short: playback stopped at the bad opcode.
constexpr OSErr pictureDataErr = -11005;

// The widest pixel map row a 14-bit rowBytes can hold.
constexpr SInt16 kMaxRowBytes = 0x3FFE;
