/*
 * Makes a new offscreen world current with its pixels locked and undoes this in the destructor, so
 * nested objects must end in reverse order of construction.
 */
#include "foundation/TOffScreen.h"

#include "foundation/XMemory.h"
#include "framework/core/LException.h"
#include "toolbox/quickdraw/QDPort.h"

TOffScreen::TOffScreen(const Rect* bounds)
{
    GetGWorld(&mSavedPort, &mSavedDevice);
    Rect rect{0, 0, 0, 0};
    if (bounds) {
        rect.bottom = SInt16(bounds->bottom - bounds->top);
        rect.right = SInt16(bounds->right - bounds->left);
    } else if (GDHandle main = GetMainDevice()) {
        rect = (**main).gdRect;
    }
    // Depth 0: as deep as the screen it covers.
    if (OSErr err = XNewGWorld(mWorld, 0, rect, nullptr, nullptr, 0, __LINE__, __FILE__); err != noErr)
        Throw_(err);
    // Comes after the throw: the destructor does not run for a half-built object, so nothing would
    // restore the port.
    SetGWorld(mWorld, nullptr);
    mPixMap = GetGWorldPixMap(mWorld);
    LockPixels(mPixMap);
}

TOffScreen::~TOffScreen()
{
    SetGWorld(mSavedPort, mSavedDevice);
    if (mPixMap)
        UnlockPixels(mPixMap);
    if (mWorld)
        XDisposeGWorld(mWorld, __LINE__, __FILE__);
}
