/*
 * Remembers which pointer the program wants and how often it has been hidden, and tells the
 * display's back end what to draw. Setters record their choice in the shared globals and then go
 * through Show, which keeps the pointer off while the hide count is above zero. ShowCursor replays
 * the recorded choice once the last hide is undone, so a cursor set while hidden appears then.
 * GetCursor stands apart: it turns a resource into an image in memory and shows nothing.
 */
#include "toolbox/ui/Cursors.h"

#include "toolbox/BigEndian.h"
#include "toolbox/display/Display.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

namespace {

using grix::display::SystemCursor;

// HideCursor calls not yet undone; ShowCursor stops at zero, so it is not negative.
int gHidden = 0;

void Show(const Cursor* image, SystemCursor standard)
{
    if (gHidden > 0) {
        grix::display::TheBackend().SetCursor(nullptr, SystemCursor::kNone);
        return;
    }
    if (image) {
        grix::display::CursorImage copy;
        std::memcpy(copy.data, image->data, sizeof copy.data);
        std::memcpy(copy.mask, image->mask, sizeof copy.mask);
        copy.hotSpot = image->hotSpot;
        grix::display::TheBackend().SetCursor(&copy, SystemCursor::kNone);
    } else {
        grix::display::TheBackend().SetCursor(nullptr, standard);
    }
}

// What shows when the cursor is shown again.
Cursor gImage{};
// While this is false, gImage may still hold an older image, and gStandard is what shows.
bool gHasImage = false;
SystemCursor gStandard = SystemCursor::kArrow;

} // namespace

void InitCursor()
{
    // Pending hides are dropped as well, so the arrow appears whatever the count was.
    gHidden = 0;
    gHasImage = false;
    gStandard = SystemCursor::kArrow;
    Show(nullptr, gStandard);
}

void SetCursor(const Cursor* crsr)
{
    gHasImage = crsr != nullptr;
    if (crsr)
        gImage = *crsr;
    gStandard = SystemCursor::kArrow;
    Show(gHasImage ? &gImage : nullptr, gStandard);
}

OSStatus SetThemeCursor(ThemeCursor inCursor)
{
    SystemCursor standard;
    switch (inCursor) {
    case kThemeArrowCursor: standard = SystemCursor::kArrow; break;
    case kThemeIBeamCursor: standard = SystemCursor::kIBeam; break;
    case kThemeCrossCursor: standard = SystemCursor::kCross; break;
    case kThemePlusCursor: standard = SystemCursor::kPlus; break;
    case kThemeWatchCursor:
    case kThemeSpinningCursor: standard = SystemCursor::kWatch; break;
    case kThemePointingHandCursor: standard = SystemCursor::kPointingHand; break;
    case kThemeResizeLeftRightCursor: standard = SystemCursor::kResizeLeftRight; break;
    case kThemeResizeUpDownCursor: standard = SystemCursor::kResizeUpDown; break;
    default: return paramErr;
    }
    // Reached for known cursors alone, so paramErr leaves the present cursor in place.
    gHasImage = false;
    gStandard = standard;
    Show(nullptr, standard);
    return noErr;
}

CursHandle GetCursor(short cursorID)
{
    Handle resource = GetResource('CURS', cursorID);
    Cursor cursor{};
    if (resource && *resource && GetHandleSize(resource) >= 68) {
        const UInt8* p = reinterpret_cast<const UInt8*>(*resource);
        // Rows take two bytes each: row 3 has its data at byte 6 and its mask at byte 38.
        for (int i = 0; i < 16; ++i) {
            cursor.data[i] = GetBigU16(p + i * 2);
            cursor.mask[i] = GetBigU16(p + 32 + i * 2);
        }
        cursor.hotSpot = Point{SInt16(GetBigU16(p + 64)), SInt16(GetBigU16(p + 66))};
    } else {
        return nullptr;
    }
    Handle h = nullptr;
    if (PtrToHand(&cursor, &h, sizeof cursor) != noErr)
        return nullptr;
    return reinterpret_cast<CursHandle>(h);
}

void HideCursor()
{
    if (++gHidden == 1)
        Show(nullptr, SystemCursor::kNone);
}

void ShowCursor()
{
    // At a count of 2, the first call just lowers it to 1 and the second shows the cursor.
    if (gHidden == 0 || --gHidden > 0)
        return;
    Show(gHasImage ? &gImage : nullptr, gStandard);
}

void ObscureCursor() {}
