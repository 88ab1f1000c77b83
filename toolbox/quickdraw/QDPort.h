// Graphics ports, offscreen worlds (GWorlds), devices and clipping.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

// Current port and device
/// The current port (null before any is set).
void GetPort(GrafPtr* port);
/// Makes port current; the device stays.
void SetPort(GrafPtr port);
/// The current port and device.
void GetGWorld(CGrafPtr* port, GDHandle* gdh);
/// Makes port current; for an offscreen world its own device, else gdh when not null.
void SetGWorld(CGrafPtr port, GDHandle gdh);
/// The nominal main screen: 1600x1200, 32 bits, until the display layer sets its rectangle.
GDHandle GetMainDevice();
/// The first device of the device list (the main screen).
GDHandle GetDeviceList();
/// The next device after gdh (null: there is only the main screen).
GDHandle GetNextDevice(GDHandle gdh);
/// The deepest screen device that the global rectangle meets (null when it meets none).
GDHandle GetMaxDevice(const Rect* globalRect);
/// The current device (the main screen when none was set).
GDHandle GetGDevice();
/// Makes gdh the current device.
void SetGDevice(GDHandle gdh);
/// Moves or resizes the main screen's rectangle (for the display layer).
void QDSetMainDeviceRect(const Rect* bounds);
/// Result of the last QuickDraw call that reports errors (NewGWorld, DrawPicture, regions).
QDErr QDError();

// Offscreen worlds
/// New offscreen world over boundsRect (its port rectangle); depth 0 is the main screen's (32),
/// 1, 2, 4, 8 take cTable or the standard table, 16 and 32 are direct. paramErr for an empty or
/// too wide rectangle, cDepthErr for another depth, memFullErr when memory runs out.
QDErr NewGWorld(GWorldPtr* offscreenGWorld, short pixelDepth, const Rect* boundsRect, CTabHandle cTable,
                GDHandle aGDevice, GWorldFlags flags);
/// Frees the world, its pixels, regions and device; a current world stops being current.
void DisposeGWorld(GWorldPtr offscreenGWorld);
/// The world's pixel map (null for null).
PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld);
/// The world's own device (null for a port that is no offscreen world).
GDHandle GetGWorldDevice(GWorldPtr offscreenGWorld);
/// Pixels never move or purge here: always true.
Boolean LockPixels(PixMapHandle pm);
/// Nothing to do: pixels never move.
void UnlockPixels(PixMapHandle pm);
/// Address of the first pixel (null for a map without pixels).
Ptr GetPixBaseAddr(PixMapHandle pm);
/// Row length in bytes, without the flag bits.
long GetPixRowBytes(PixMapHandle pm);
/// Bits per pixel (0 for null).
short GetPixDepth(PixMapHandle pm);
/// Bounds of the pixel map (its topLeft maps to the first pixel).
Rect* GetPixBounds(PixMapHandle pm, Rect* bounds);

// Ports
/// A new port drawing on the main device's pixels (for windows); null when memory runs out.
CGrafPtr CreateNewPort();
/// Frees a port from CreateNewPort; a current port stops being current.
void DisposePort(CGrafPtr port);
/// Copies the port rectangle into rect and returns rect.
Rect* GetPortBounds(CGrafPtr port, Rect* rect);
/// Sets the port rectangle (the visible region is the caller's to set).
void SetPortBounds(CGrafPtr port, const Rect* rect);
/// The port's pixel map.
PixMapHandle GetPortPixMap(CGrafPtr port);
/// The port's pixel map as CopyBits takes it.
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);
/// Copies the port's visible region into visRgn and returns it.
RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);
/// Copies visRgn into the port's visible region.
void SetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);
/// Copies the port's clip into clipRgn and returns it.
RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle clipRgn);
/// Copies clipRgn into the port's clip.
void SetPortClipRegion(CGrafPtr port, RgnHandle clipRgn);
/// Makes (h, v) the top-left of the current port: port rect, pixel bounds and visible region move; the clip does not.
void SetOrigin(short h, short v);
/// Local coordinates of the current port to global (screen) coordinates, through its pixel bounds.
void LocalToGlobal(Point* pt);
/// Global (screen) coordinates to the current port's local coordinates.
void GlobalToLocal(Point* pt);
/// Sets the current port's clip to a rectangle.
void ClipRect(const Rect* r);
/// Sets the current port's clip to a copy of rgn.
void SetClip(RgnHandle rgn);
/// Copies the current port's clip into rgn.
void GetClip(RgnHandle rgn);
/// Sends the port's changed pixels to the screen: calls the display layer's hook when one is set.
void QDFlushPortBuffer(CGrafPtr port, RgnHandle region);
/// Installs the display layer's flush hook (null: none).
void QDSetFlushHook(void (*hook)(CGrafPtr port, RgnHandle region));

/// The main screen's pixel map, as a BitMap (screenBits).
BitMap* GetQDGlobalsScreenBits(BitMap* screenBits);

// Colour tables
/// The standard table for a depth (1, 2, 4, 8) or a grey ramp (id 32 + depth); null otherwise.
CTabHandle GetCTable(short ctID);
/// Frees a colour table.
void DisposeCTable(CTabHandle cTable);
