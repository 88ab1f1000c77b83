/*
 * Creates and frees the ports that drawing goes to, and keeps the current port and device in the
 * one QDState that QDGlobalState hands out. Window ports, offscreen worlds and ports drawn through
 * procs are all a calloc'd record plus a pixel map, finished by QDInitPort; they differ in who
 * owns the pixels, the colour table and the device, so each has its matching dispose function. The
 * main device is made on first use and stands in whenever no device is set. A port's local
 * coordinates are tied to global ones only by its pixel map's bounds, which SetOrigin shifts
 * together with the port rectangle.
 */
#include "toolbox/quickdraw/QDPort.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPictRecorder.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDProcs.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDState.h"

#include <cstdlib>
#include <cstring>

namespace {

// The clip a new port starts with: it limits nothing until the caller sets a narrower one.
constexpr Rect kWideOpen{-32767, -32767, 32767, 32767};

struct MainScreen {
    GDHandle device = nullptr;
};

MainScreen& Screen()
{
    static MainScreen screen;
    return screen;
}

// Describes pixels without allocating them: base may be null and is filled in later or never. The
// record keeps the table handle it is given, not a copy.
PixMapHandle NewPixMapRecord(SInt16 depth, const Rect& bounds, SInt32 rowBytes, Ptr base, CTabHandle table)
{
    PixMapHandle pm = PixMapHandle(NewHandleClear(sizeof(PixMap)));
    if (!pm)
        return nullptr;
    PixMap& p = **pm;
    p.baseAddr = base;
    // The high bit tells a pixel map from a plain bitmap, so the length must be masked out again:
    // 1600 pixels of 4 bytes give 6400 (0x1900), stored as 0x9900.
    p.rowBytes = SInt16(0x8000 | rowBytes);
    p.bounds = bounds;
    p.pmVersion = 0;
    p.packType = 0;
    p.hRes = 72 << 16;
    p.vRes = 72 << 16;
    p.pixelType = depth > 8 ? 16 : 0;
    p.pixelSize = depth;
    p.cmpCount = depth > 8 ? 3 : 1;
    // Direct pixels have three components of 5 or 8 bits, while an indexed pixel is one component
    // as wide as the pixel itself.
    p.cmpSize = depth == 32 ? 8 : (depth == 16 ? 5 : depth);
    p.pixelFormat = depth > 8 ? (depth == 32 ? 'ARGB' : 0x00000010) : OSType(depth);
    p.pmTable = table;
    return pm;
}

// The device refers to pm without taking it over: when this fails, or when the device is disposed
// of, pm is still the caller's to free.
GDHandle NewDevice(PixMapHandle pm, const Rect& rect)
{
    GDHandle gdh = GDHandle(NewHandleClear(sizeof(GDevice)));
    if (!gdh)
        return nullptr;
    GDevice& d = **gdh;
    d.gdType = (*pm)->pixelSize > 8 ? 2 : 0; // direct or CLUT
    d.gdPMap = pm;
    d.gdRect = rect;
    return gdh;
}

} // namespace

QDState& QDGlobalState()
{
    static QDState state;
    return state;
}

// On failure only the regions made here are released; the port record and pm stay with the caller,
// which frees both.
OSErr QDInitPort(CGrafPtr port, PixMapHandle pm, const Rect& portRect)
{
    // Zeroing comes first so that QDReleasePort finds null for a region that was not made, and so
    // that no recording, procs or offscreen device is set.
    std::memset(port, 0, sizeof(CGrafPort));
    port->portPixMap = pm;
    // The two top bits mark a colour port.
    port->portVersion = SInt16(0xC000);
    port->portRect = portRect;
    port->visRgn = NewRgn();
    port->clipRgn = NewRgn();
    if (!port->visRgn || !port->clipRgn) {
        QDReleasePort(port);
        return memFullErr;
    }
    RectRgn(port->visRgn, &portRect);
    RectRgn(port->clipRgn, &kWideOpen);
    port->bkPat = *GetQDGlobalsWhite(&port->bkPat);
    port->pnPat = *GetQDGlobalsBlack(&port->pnPat);
    port->fillPat = port->pnPat;
    port->rgbFgColor = RGBColor{0, 0, 0};
    port->rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    port->fgColor = blackColor;
    port->bkColor = whiteColor;
    port->pnSize = Point{1, 1};
    port->pnMode = patCopy;
    port->txMode = srcOr;
    return noErr;
}

// Frees just the regions, not the pixel map or the record. The fields are nulled, so a second call
// does nothing.
void QDReleasePort(CGrafPtr port)
{
    if (port->visRgn)
        DisposeRgn(port->visRgn);
    if (port->clipRgn)
        DisposeRgn(port->clipRgn);
    port->visRgn = nullptr;
    port->clipRgn = nullptr;
}

void GetPort(GrafPtr* port)
{
    if (port)
        *port = QDGlobalState().port;
}

void SetPort(GrafPtr port)
{
    QDGlobalState().port = port;
}

void GetGWorld(CGrafPtr* port, GDHandle* gdh)
{
    QDState& state = QDGlobalState();
    if (port)
        *port = state.port;
    if (gdh)
        *gdh = state.device ? state.device : GetMainDevice();
}

void SetGWorld(CGrafPtr port, GDHandle gdh)
{
    QDState& state = QDGlobalState();
    state.port = port;
    // The world's own device wins over gdh. With neither, the current device stays, so code that
    // switches to a world for a while should save both values with GetGWorld and hand both back.
    if (port && port->gwDevice)
        state.device = port->gwDevice;
    else if (gdh)
        state.device = gdh;
}

// Makes the device once and keeps it for good. If memory runs out nothing is stored, so the next
// call tries again.
GDHandle GetMainDevice()
{
    MainScreen& screen = Screen();
    if (!screen.device) {
        // The order is top, left, bottom, right: 1200 high and 1600 wide.
        const Rect rect{0, 0, 1200, 1600};
        PixMapHandle pm = NewPixMapRecord(32, rect, 1600 * 4, nullptr, nullptr);
        if (!pm)
            return nullptr;
        screen.device = NewDevice(pm, rect);
        if (!screen.device) {
            DisposeHandle(Handle(pm));
            return nullptr;
        }
        (**screen.device).gdFlags = SInt16(0x0001 | 0x0800); // colour, main screen
    }
    return screen.device;
}

GDHandle GetDeviceList()
{
    return GetMainDevice();
}

GDHandle GetNextDevice(GDHandle gdh)
{
    return gdh ? (**gdh).gdNextGD : nullptr;
}

GDHandle GetMaxDevice(const Rect* globalRect)
{
    if (!globalRect)
        return nullptr;
    GDHandle deepest = nullptr;
    for (GDHandle gdh = GetDeviceList(); gdh; gdh = GetNextDevice(gdh)) {
        Rect common;
        if (!SectRect(globalRect, &(**gdh).gdRect, &common))
            continue;
        // Strictly deeper is needed to replace the choice, so among equal depths the first in the
        // list is kept.
        if (!deepest || (**(**gdh).gdPMap).pixelSize > (**(**deepest).gdPMap).pixelSize)
            deepest = gdh;
    }
    return deepest;
}

GDHandle GetGDevice()
{
    QDState& state = QDGlobalState();
    return state.device ? state.device : GetMainDevice();
}

void SetGDevice(GDHandle gdh)
{
    // Null is allowed and brings back the main device, since the getters fall back to it.
    QDGlobalState().device = gdh;
}

// Changes the device's records in place, so handles to them stay good. Ports from CreateNewPort
// hold their own copy of the pixel map and do not follow.
void QDSetMainDeviceRect(const Rect* bounds)
{
    GDHandle gdh = GetMainDevice();
    if (!gdh || !bounds || EmptyRect(bounds))
        return;
    (**gdh).gdRect = *bounds;
    PixMap& pm = **(**gdh).gdPMap;
    pm.bounds = *bounds;
    const SInt32 rowBytes = (bounds->right - bounds->left) * 4;
    // The length shares a 16-bit field with the flag bits, so a very wide screen gets the largest
    // length instead of one that would spill into them.
    pm.rowBytes = SInt16(0x8000 | (rowBytes > kMaxRowBytes ? kMaxRowBytes : rowBytes));
}

QDErr QDError()
{
    return QDGlobalState().error;
}

// Arguments are checked before anything is allocated, and offscreenGWorld is written only on
// success; after an error it holds what it held before.
QDErr NewGWorld(GWorldPtr* offscreenGWorld, short pixelDepth, const Rect* boundsRect, CTabHandle cTable,
                GDHandle /*aGDevice*/, GWorldFlags flags)
{
    if (!offscreenGWorld || !boundsRect || EmptyRect(boundsRect))
        return paramErr;
    SInt16 depth = pixelDepth == 0 ? 32 : (pixelDepth == 24 ? 32 : pixelDepth);
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16 && depth != 32)
        return cDepthErr;
    const SInt32 width = boundsRect->right - boundsRect->left;
    const SInt32 height = boundsRect->bottom - boundsRect->top;
    // Rows are rounded up to whole 4-byte words: 10 pixels of 1 bit need (10 + 31) / 32 = 1 word,
    // 4 bytes, and 5 pixels of 16 bits need 3 words, 12 bytes. The 64-bit product cannot overflow
    // before the limit is tested.
    const SInt64 rowBytes = ((SInt64(width) * depth + 31) / 32) * 4;
    if (rowBytes > kMaxRowBytes)
        return paramErr;

    CTabHandle table = nullptr;
    if (depth <= 8) {
        table = cTable;
        if (table) {
            // Replaces the local handle by a copy, so the caller keeps its own table and
            // DisposeGWorld can free this one.
            if (HandToHand(reinterpret_cast<Handle*>(&table)) != noErr)
                return memFullErr;
        } else {
            table = QDNewStandardTable(depth, false);
            if (!table)
                return memFullErr;
        }
    }
    Handle pixels = NewHandle(Size(rowBytes * height));
    CGrafPtr port = static_cast<CGrafPtr>(std::calloc(1, sizeof(CGrafPort)));
    PixMapHandle pm = pixels ? NewPixMapRecord(depth, *boundsRect, SInt32(rowBytes), nullptr, table) : nullptr;
    GDHandle device = pm ? NewDevice(pm, *boundsRect) : nullptr;
    // One test covers all four allocations, because each that depends on another is null when that
    // one failed.
    OSErr err = (pixels && port && pm && device) ? QDInitPort(port, pm, *boundsRect) : memFullErr;
    // QDInitPort has already released its regions if it was the one to fail, so only the blocks
    // made here remain; free accepts a null port.
    if (err != noErr) {
        if (device)
            DisposeHandle(Handle(device));
        if (pm)
            DisposeHandle(Handle(pm));
        if (pixels)
            DisposeHandle(pixels);
        if (table)
            DisposeHandle(Handle(table));
        std::free(port);
        return err;
    }
    // The pixel map keeps a raw address, so the block must be locked before that address is taken.
    HLock(pixels);
    (**pm).baseAddr = *pixels;
    // New worlds start white, as an erased port would be.
    std::memset(*pixels, depth <= 8 ? 0x00 : 0xFF, size_t(rowBytes * height));
    // The first byte of each 32-bit pixel carries no colour and is cleared, which leaves 00 FF FF
    // FF for white.
    if (depth == 32) {
        UInt8* bytes = reinterpret_cast<UInt8*>(*pixels);
        for (SInt64 i = 0; i < rowBytes * height; i += 4)
            bytes[i] = 0;
    } else if (depth == 16) {
        UInt8* bytes = reinterpret_cast<UInt8*>(*pixels);
        // With the 0xFF after it this reads, high byte first, as 0x7FFF: all five bits of each
        // component set and the top bit clear.
        for (SInt64 i = 0; i < rowBytes * height; i += 2)
            bytes[i] = 0x7F;
    }
    // From here the world owns its pixels and device; a set gwDevice is also what makes SetGWorld
    // switch devices.
    port->gwPixels = pixels;
    port->gwDevice = device;
    port->gwFlags = flags;
    *offscreenGWorld = port;
    return noErr;
}

void DisposeGWorld(GWorldPtr world)
{
    if (!world)
        return;
    QDState& state = QDGlobalState();
    // The shared state lets go of the world first, or later calls would reach a freed port or
    // device.
    if (state.port == world)
        state.port = nullptr;
    if (state.device == world->gwDevice)
        state.device = nullptr;
    QDAbandonRecording(world);
    QDReleasePort(world);
    if (world->portPixMap) {
        // The table is reachable only through the pixel map, so it has to go before the map does.
        if ((**world->portPixMap).pmTable)
            DisposeHandle(Handle((**world->portPixMap).pmTable));
        DisposeHandle(Handle(world->portPixMap));
    }
    if (world->gwDevice)
        DisposeHandle(Handle(world->gwDevice));
    if (world->gwPixels)
        DisposeHandle(world->gwPixels);
    std::free(world);
}

PixMapHandle GetGWorldPixMap(GWorldPtr world)
{
    return world ? world->portPixMap : nullptr;
}

GDHandle GetGWorldDevice(GWorldPtr world)
{
    return world ? world->gwDevice : nullptr;
}

Boolean LockPixels(PixMapHandle pm)
{
    return pm != nullptr;
}

void UnlockPixels(PixMapHandle) {}

Ptr GetPixBaseAddr(PixMapHandle pm)
{
    return pm && *pm ? (**pm).baseAddr : nullptr;
}

long GetPixRowBytes(PixMapHandle pm)
{
    // Masks off the two top flag bits: 0x9900 gives 0x1900, which is 6400 bytes.
    return pm && *pm ? long((**pm).rowBytes & 0x3FFF) : 0;
}

short GetPixDepth(PixMapHandle pm)
{
    return pm && *pm ? (**pm).pixelSize : 0;
}

Rect* GetPixBounds(PixMapHandle pm, Rect* bounds)
{
    if (pm && *pm && bounds)
        *bounds = (**pm).bounds;
    return bounds;
}

// The new port is not made current, and its portRect is the whole main screen until SetPortBounds
// narrows it.
CGrafPtr CreateNewPort()
{
    GDHandle main = GetMainDevice();
    if (!main)
        return nullptr;
    // Each port owns a copy of the screen's pixel map record, so its origin moves alone.
    Handle pm = Handle((**main).gdPMap);
    // Copies the record alone: the base address and table handle in it still refer to the main
    // device's.
    if (HandToHand(&pm) != noErr)
        return nullptr;
    CGrafPtr port = static_cast<CGrafPtr>(std::calloc(1, sizeof(CGrafPort)));
    if (!port || QDInitPort(port, PixMapHandle(pm), (**main).gdRect) != noErr) {
        std::free(port);
        DisposeHandle(pm);
        return nullptr;
    }
    return port;
}

void SetPortGrafProcs(CGrafPtr port, CQDProcsPtr procs)
{
    if (port)
        port->grafProcs = procs;
}

CQDProcsPtr GetPortGrafProcs(CGrafPtr port)
{
    return port ? port->grafProcs : nullptr;
}

CGrafPtr QDCreateProcsPort(const Rect* bounds, CQDProcsPtr procs)
{
    if (!bounds || EmptyRect(bounds))
        return nullptr;
    // With no pixels there is no row length, so the width is not held to kMaxRowBytes as in
    // NewGWorld.
    PixMapHandle pm = NewPixMapRecord(32, *bounds, 0, nullptr, nullptr);
    CGrafPtr port = pm ? static_cast<CGrafPtr>(std::calloc(1, sizeof(CGrafPort))) : nullptr;
    if (!port || QDInitPort(port, pm, *bounds) != noErr) {
        std::free(port);
        if (pm)
            DisposeHandle(Handle(pm));
        return nullptr;
    }
    port->grafProcs = procs;
    return port;
}

// Unlike DisposeGWorld, leaves the colour table alone, since a window port's map shares that
// handle with the main device's map.
void DisposePort(CGrafPtr port)
{
    if (!port)
        return;
    if (QDGlobalState().port == port)
        QDGlobalState().port = nullptr;
    QDAbandonRecording(port);
    QDReleasePort(port);
    DisposeHandle(Handle(port->portPixMap));
    std::free(port);
}

Rect* GetPortBounds(CGrafPtr port, Rect* rect)
{
    if (port && rect)
        *rect = port->portRect;
    return rect;
}

void SetPortBounds(CGrafPtr port, const Rect* rect)
{
    if (port && rect)
        port->portRect = *rect;
}

PixMapHandle GetPortPixMap(CGrafPtr port)
{
    return port ? port->portPixMap : nullptr;
}

const BitMap* GetPortBitMapForCopyBits(CGrafPtr port)
{
    if (!port || !port->portPixMap)
        return nullptr;
    // Works because a PixMap begins with the same base address, row bytes and bounds as a BitMap.
    // The pointer goes into the handle's block, so it lasts no longer than the port's pixel map.
    return reinterpret_cast<const BitMap*>(*port->portPixMap);
}

RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn)
{
    if (port && visRgn)
        CopyRgn(port->visRgn, visRgn);
    return visRgn;
}

void SetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn)
{
    if (port && visRgn)
        CopyRgn(visRgn, port->visRgn);
}

RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle clipRgn)
{
    if (port && clipRgn)
        CopyRgn(port->clipRgn, clipRgn);
    return clipRgn;
}

void SetPortClipRegion(CGrafPtr port, RgnHandle clipRgn)
{
    if (port && clipRgn)
        CopyRgn(clipRgn, port->clipRgn);
}

// Port rectangle and pixel bounds move by the same amount, so the same pixels stay under the port.
// With portRect.left 0 and bounds.left -100, SetOrigin(20, 0) gives 20 and -80: the left edge was
// global 0 + 100 and is now 20 + 80, still 100.
void SetOrigin(short h, short v)
{
    CGrafPtr port = QDCurrentPort();
    if (!port)
        return;
    const SInt16 dh = SInt16(h - port->portRect.left), dv = SInt16(v - port->portRect.top);
    if (dh == 0 && dv == 0)
        return;
    OffsetRect(&port->portRect, dh, dv);
    if (port->portPixMap && *port->portPixMap)
        OffsetRect(&(**port->portPixMap).bounds, dh, dv);
    // The visible region is in local coordinates and must follow to cover the same pixels. The
    // clip keeps its numbers, so it now covers a different part of the port.
    OffsetRgn(port->visRgn, dh, dv);
    QDRecordOrigin(port, dh, dv);
}

void LocalToGlobal(Point* pt)
{
    CGrafPtr port = QDCurrentPort();
    if (!pt || !port || !port->portPixMap || !*port->portPixMap)
        return;
    const Rect& bounds = (**port->portPixMap).bounds;
    // Bounds hold the local coordinates of global (0, 0), hence the subtraction; GlobalToLocal
    // adds them back.
    pt->h = SInt16(pt->h - bounds.left);
    pt->v = SInt16(pt->v - bounds.top);
}

void GlobalToLocal(Point* pt)
{
    CGrafPtr port = QDCurrentPort();
    if (!pt || !port || !port->portPixMap || !*port->portPixMap)
        return;
    const Rect& bounds = (**port->portPixMap).bounds;
    pt->h = SInt16(pt->h + bounds.left);
    pt->v = SInt16(pt->v + bounds.top);
}

BitMap* GetQDGlobalsScreenBits(BitMap* screenBits)
{
    GDHandle main = GetMainDevice();
    if (screenBits && main && (**main).gdPMap) {
        const PixMap& pm = **(**main).gdPMap;
        screenBits->baseAddr = pm.baseAddr;
        // Copied with the pixel map's flag bits still in it.
        screenBits->rowBytes = pm.rowBytes;
        screenBits->bounds = pm.bounds;
    }
    return screenBits;
}

void ClipRect(const Rect* r)
{
    CGrafPtr port = QDCurrentPort();
    if (port && r)
        RectRgn(port->clipRgn, r);
}

void SetClip(RgnHandle rgn)
{
    CGrafPtr port = QDCurrentPort();
    if (port && rgn)
        CopyRgn(rgn, port->clipRgn);
}

void GetClip(RgnHandle rgn)
{
    CGrafPtr port = QDCurrentPort();
    if (port && rgn)
        CopyRgn(port->clipRgn, rgn);
}

void QDFlushPortBuffer(CGrafPtr port, RgnHandle region)
{
    if (QDGlobalState().flushHook)
        QDGlobalState().flushHook(port, region);
}

void QDSetFlushHook(void (*hook)(CGrafPtr port, RgnHandle region))
{
    QDGlobalState().flushHook = hook;
}

CTabHandle GetCTable(short ctID)
{
    // Each call builds a new table that the caller frees. An id such as 36 gives the grey ramp of
    // depth 36 - 32 = 4.
    if (ctID == 1 || ctID == 2 || ctID == 4 || ctID == 8)
        return QDNewStandardTable(ctID, false);
    if (ctID == 33 || ctID == 34 || ctID == 36 || ctID == 40)
        return QDNewStandardTable(SInt16(ctID - 32), true);
    return nullptr;
}

void DisposeCTable(CTabHandle cTable)
{
    if (cTable)
        DisposeHandle(Handle(cTable));
}
