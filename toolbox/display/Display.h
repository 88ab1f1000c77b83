// The screen and the platform behind it. The toolbox draws everything into
// one screen buffer (QuickDraw's main device); a back end shows that buffer
// and feeds the user's input back: `headless` keeps it in memory (tests post
// input and read pixels), `sdl` shows it in one resizable SDL2 window.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace grix::display {

/// A wait of Pump and Backend::Poll that ends only when input comes.
constexpr UInt32 kWaitForever = 0xFFFFFFFF;

// What the platform reports, already in screen coordinates and Mac terms.
enum class InputKind : UInt8 {
    kMouseDown,
    kMouseUp,
    kMouseMove,
    kKeyDown,  // a key with a Mac character code (arrows, Return, command keys...)
    kKeyUp,
    kText,     // UTF-8 text typed (one or more characters)
    kComposing, // an input method's text not yet typed (UTF-8, empty when it ends), caret in characters
    kWheel,    // wheel steps: vertical positive away from the user, horizontal positive to the left
    kDropFile, // a file dropped on the window (text: its path)
    kQuit,     // the user closed the window
    kFocus     // the window gained (focused) or lost the keyboard focus
};

struct Input {
    InputKind kind = InputKind::kMouseMove;
    Point where{0, 0};      // screen coordinates (for mouse and wheel input)
    UInt16 modifiers = 0;   // the Event Manager's modifier bits (cmdKey, shiftKey, ...)
    UInt8 charCode = 0;     // kKeyDown/kKeyUp: the Mac character code
    UInt8 keyCode = 0;      // kKeyDown/kKeyUp: the Mac virtual key code
    bool isRepeat = false;  // kKeyDown: held down (auto-key)
    bool focused = false;   // kFocus
    SInt32 wheelDelta = 0;  // kWheel
    bool horizontal = false; // kWheel: the other axis
    UInt32 caret = 0;       // kComposing: the caret's place in the text, in characters
    UInt32 when = 0;        // ticks; 0 means the time it is taken (a script's later time makes time pass)
    std::string text;       // kText, kComposing: UTF-8; kDropFile: the path
};

// A cursor image: 16x16 one-bit data and mask, rows of 16 bits, most significant bit leftmost.
struct CursorImage {
    UInt16 data[16];
    UInt16 mask[16];
    Point hotSpot;
};

// The standard cursors a platform may draw in its own style.
enum class SystemCursor : UInt8 { kNone, kArrow, kIBeam, kWatch, kCross, kPlus, kResizeLeftRight, kResizeUpDown,
                                  kPointingHand };

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    /// True when a person drives the input (a held button is released by them eventually);
    /// false when input comes only from PostInput (a script that ends has let go).
    virtual bool Live() const = 0;
    /// Shows the changed parts of the screen buffer (pixels are bytes pad, R, G, B).
    virtual void Present(const std::vector<Rect>& changed) = 0;
    /// Appends what the platform has to report, waiting up to waitMillis for the first input
    /// (0: do not wait; kWaitForever: until some comes). The screen may change size meanwhile
    /// (the back end tells the screen).
    virtual void Poll(std::deque<Input>& into, UInt32 waitMillis) = 0;
    /// The system clipboard's text (UTF-8); false when it holds none.
    virtual bool GetClipboardText(std::string& text) = 0;
    /// Whether the system clipboard still holds the text this process put there last.
    virtual bool ClipboardIsOurs() = 0;
    /// Puts the text (UTF-8) on the system clipboard; an empty one gives the clipboard up. The
    /// back end keeps the shared text for as long as it serves it.
    virtual void SetClipboardText(std::shared_ptr<const std::string> text) = 0;
    void SetClipboardText(const std::string& text) { SetClipboardText(std::make_shared<const std::string>(text)); }
    /// A change counter of the system clipboard as far as the back end can tell.
    virtual UInt32 ClipboardSeed() = 0;
    virtual void SetCursor(const CursorImage* image, SystemCursor standard) = 0;
    virtual void Beep() = 0;
    virtual void SetTitle(const std::string& utf8) = 0;
    /// The program's icon for the desktop (its task bar, its window list): width x height
    /// pixels 0xAARRGGBB, row by row.
    virtual void SetIcon(SInt16 width, SInt16 height, const std::vector<UInt32>& argb) = 0;
    /// The desktop's key repeat: milliseconds before a held key repeats and between repeats;
    /// false when the back end cannot tell.
    virtual bool KeyRepeat(UInt32& delayMillis, UInt32& intervalMillis) const
    {
        (void)delayMillis;
        (void)intervalMillis;
        return false;
    }
};

// The screen: a 32-bit pixel buffer bound to QuickDraw's main device.
class Screen {
public:
    /// Bounds in screen coordinates ((0,0) top-left).
    Rect Bounds() const { return Rect{0, 0, SInt16(mHeight), SInt16(mWidth)}; }
    SInt16 Width() const { return mWidth; }
    SInt16 Height() const { return mHeight; }
    /// The parts whose pixels changed since the last present: a few rectangles, none when
    /// nothing changed (drawing into the buffer marks them).
    const std::vector<Rect>& Changed() const { return mChanged; }
    /// The changed parts, which become none.
    std::vector<Rect> TakeChanged();
    /// Adds a changed part (clipped to the screen): parts that meet merge, and past a few the
    /// one that grows least takes it in.
    void MarkChanged(const Rect& r);
    /// Resizes the buffer (cleared to the desktop grey) and rebinds the main device; the
    /// resize listener then rebinds every port and redraws.
    bool Resize(SInt16 width, SInt16 height);
    /// Points a port made by CreateNewPort at the buffer again (after a resize), keeping its origin
    /// offset: pixel bounds' top-left = port rect's top-left - (originH, originV) on the screen.
    void BindPort(CGrafPtr port, Point globalOrigin) const;
    /// The pixel at screen (h, v) as 0x00RRGGBB; 0 outside.
    UInt32 PixelAt(SInt16 h, SInt16 v) const;
    const UInt8* Bytes() const { return mPixels.data(); }
    long RowBytes() const { return long(mWidth) * 4; }
    /// Writes the screen as a PNG file; false when it cannot.
    bool WritePNG(const std::string& path) const;

private:
    friend class DisplayState;
    std::vector<UInt8> mPixels;
    SInt16 mWidth = 0;
    SInt16 mHeight = 0;
    std::vector<Rect> mChanged;
};

/// Starts the display as the environment asks, once: GRIX_DISPLAY=headless forces the headless
/// back end; otherwise an SDL2 window on the desktop that DISPLAY or WAYLAND_DISPLAY names (or on
/// the driver SDL_VIDEODRIVER names). False, with the reason and nothing started, when a window
/// was wanted and none opens: a program that shows windows then has nothing to show.
/// GRIX_SCREEN=WIDTHxHEIGHT sets the headless size (default 1024x768).
bool OpenDisplay(std::string& whyNot);
/// OpenDisplay, falling back to headless with a message on stderr when no window opens (for
/// tools and tests that draw without needing anyone to see it).
void StartDisplay();
bool DisplayStarted();
/// Ends the display (closes the SDL window); a later StartDisplay starts it again.
void StopDisplay();
Backend& TheBackend();
Screen& TheScreen();

/// The program's icon from a PNG file, for the desktop to show with the window; false when the
/// file cannot be read as one (the desktop then shows its own).
bool SetProgramIcon(const std::string& inPNGPath);

/// Called after the screen changed size (the Window Manager rebinds its ports and redraws).
void SetResizeListener(void (*listener)());
/// Shows what changed since the last time, if anything did.
void FlushScreen();
/// Input the platform reported and nobody has taken yet; Pump adds new input, waiting up to
/// waitMillis for some to come.
std::deque<Input>& PendingInput();
void Pump(UInt32 waitMillis);
/// Queues input as if the platform had reported it (tests; works with every back end).
void PostInput(const Input& input);

} // namespace grix::display
