// Cursors: the standard theme cursors and 'CURS' resources, shown by the display's back end.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

typedef UInt32 ThemeCursor;

struct Cursor {
    UInt16 data[16];
    UInt16 mask[16];
    Point hotSpot;
};
typedef Cursor* CursPtr;
typedef CursPtr* CursHandle;

constexpr ThemeCursor kThemeArrowCursor = 0;
constexpr ThemeCursor kThemeIBeamCursor = 4;
constexpr ThemeCursor kThemeCrossCursor = 5;
constexpr ThemeCursor kThemePlusCursor = 6;
constexpr ThemeCursor kThemeWatchCursor = 7;
constexpr ThemeCursor kThemePointingHandCursor = 10;
constexpr ThemeCursor kThemeResizeLeftRightCursor = 18;
constexpr ThemeCursor kThemeResizeUpDownCursor = 21;
constexpr ThemeCursor kThemeSpinningCursor = 14;

// The classic 'CURS' resource IDs of the system's cursors.
constexpr SInt16 iBeamCursor = 1;
constexpr SInt16 crossCursor = 2;
constexpr SInt16 plusCursor = 3;
constexpr SInt16 watchCursor = 4;

/// The arrow, shown.
void InitCursor();
/// A cursor image (the arrow for null).
void SetCursor(const Cursor* crsr);
/// A standard cursor; paramErr for an unknown one.
OSStatus SetThemeCursor(ThemeCursor inCursor);
/// The 'CURS' resource (68 bytes: data, mask, hot spot, big-endian; the toolbox's own file has
/// the I-beam, cross, plus and watch), or null. The handle belongs to the caller.
CursHandle GetCursor(short cursorID);
void HideCursor();
void ShowCursor();
/// Hidden until the mouse moves; here the pointer stays, as the platform shows it.
void ObscureCursor();
