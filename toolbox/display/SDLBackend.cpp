#include "toolbox/display/SDLBackend.h"

#include "toolbox/display/KeyMapping.h"
#include "toolbox/display/X11Clipboard.h"
#include "toolbox/display/X11Desktop.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/text/DateTime.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace grix::display {

namespace {

constexpr UInt16 kCmdKey = 0x0100, kShiftKey = 0x0200, kAlphaLock = 0x0400, kOptionKey = 0x0800,
                 kControlKey = 0x1000, kButtonUp = 0x0080;

class SDLBackend : public Backend {
public:
    explicit SDLBackend(Screen& screen) : mScreen(screen) {}
    ~SDLBackend() override;
    bool Open(std::string& whyNot);

    const char* Name() const override { return "sdl"; }
    bool Live() const override { return true; }
    void Present(const std::vector<Rect>& changed) override;
    void Poll(std::deque<Input>& into, UInt32 waitMillis) override;
    bool GetClipboardText(std::string& text) override;
    bool ClipboardIsOurs() override;
    void SetClipboardText(std::shared_ptr<const std::string> text) override;
    UInt32 ClipboardSeed() override;
    void SetCursor(const CursorImage* image, SystemCursor standard) override;
    void Beep() override;
    void SetTitle(const std::string& utf8) override;
    void SetIcon(SInt16 width, SInt16 height, const std::vector<UInt32>& argb) override;
    bool KeyRepeat(UInt32& delayMillis, UInt32& intervalMillis) const override;

private:
    void Translate(const SDL_Event& e, std::deque<Input>& into);
    void FitScreenToWindow();
    Point ToScreen(int x, int y) const;
    UInt16 Modifiers(UInt16 sdlMods) const;
    void Show(const std::vector<Rect>& parts);
    bool ReportLoss(std::deque<Input>& into, UInt32 waitMillis);

    Screen& mScreen;
    SDL_Window* mWindow = nullptr;
    // The screen's pixels as an SDL surface, copied (scaled) into the window's own surface part
    // by part: only what changed goes to the desktop, not the whole window each time.
    SDL_Surface* mPixels = nullptr;
    int mWindowWidth = 1, mWindowHeight = 1; // in the desktop's units
    int mDrawWidth = 1, mDrawHeight = 1;     // in the window surface's pixels
    int mScale = 1;
    bool mButtonDown = false;
    UInt8 mButtonsHeld = 0; // bit 0 the left button, bit 1 the right
    SDL_Cursor* mCursor = nullptr;
    SystemCursor mCursorKind = SystemCursor::kNone;
    UInt32 mClipboardSeed = 1; // our own changes of the desktop's clipboard
    // What may be others' changes where the X server does not tell: SDL's notices, and the
    // window coming back to the front (the user may have copied elsewhere meanwhile).
    UInt32 mClipboardNotices = 0;
    std::unique_ptr<X11Desktop> mX11; // under X11: the clipboard read in parts, its changes, scale
    std::unique_ptr<X11Clipboard> mServed; // under X11: our copies, served to the desktop
    bool mOurs = false; // elsewhere: the last text put was ours, and SDL noticed no change since
    bool mOnX11 = false;
    // When the X server went away and the application was asked to quit.
    std::optional<std::chrono::steady_clock::time_point> mLossReported;
};

// How long an application asked to quit after the X server went away may take before the
// process ends without it (a modal loop may not take the quit).
constexpr auto kQuitAfterLoss = std::chrono::seconds(5);


int ScaleFromEnvironment()
{
    if (const char* text = std::getenv("GRIX_SCALE")) {
        const int scale = std::atoi(text);
        if (scale >= 1 && scale <= 4)
            return scale;
    }
    return 0;
}

SDLBackend::~SDLBackend()
{
    // SDL waits for the server to confirm the window went away, forever once it is gone: a lost
    // connection is left as it is (the process is quitting).
    if (mOnX11 && X11Desktop::Lost()) {
        if (mPixels)
            SDL_FreeSurface(mPixels);
        return;
    }
    mServed.reset(); // the clipboard goes with its window
    if (mCursor)
        SDL_FreeCursor(mCursor);
    if (mPixels)
        SDL_FreeSurface(mPixels);
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SDLBackend::Open(std::string& whyNot)
{
    // Input methods' long compositions in one event.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // SDL would turn SIGTERM and SIGINT into a quit event, which a modal loop or a long job does
    // not read: they keep their default and end the process at once (nothing is unsaved in a
    // viewer; exports write a work file and replace the target only when complete).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        return false;
    }
    // When no desktop answers SDL falls back to drivers that show nothing, and a window nobody
    // sees waits for input for ever. They serve only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        && !(named && std::strstr(named, driver))) {
        whyNot = std::string("no desktop answered (SDL found only its ") + driver + " driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Most of the screen, as desktop programs open (all of a small one), without a cap: the
    // screen drawn at twice the size or more needs the room.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int width = std::clamp(usable.w * 9 / 10, std::min(640, usable.w), std::max(640, usable.w));
    const int height = std::clamp(usable.h * 9 / 10, std::min(480, usable.h), std::max(480, usable.h));
    mWindow = SDL_CreateWindow("Grix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) {
        whyNot = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(mWindow, 400, 300);
    // X11 shows a window surface's changed parts by shared memory, where a surface drawn
    // through OpenGL sends the whole window each time (in software without a GPU).
    if (driver && std::strcmp(driver, "x11") == 0 && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(mWindow)) {
        whyNot = SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(mWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
        mOnX11 = true;
        X11Desktop::WatchForLoss(info.info.x11.display);
        mX11 = X11Desktop::Open(info.info.x11.display, info.info.x11.window);
        // SDL would put a whole copy into one request, which the server refuses past its maximum.
        if (mX11 && (mServed = X11Clipboard::Start()))
            mX11->ServeClipboardFrom(mServed->Window());
    }
    FitScreenToWindow();
    return mScreen.Width() > 0 && mPixels;
}

void SDLBackend::FitScreenToWindow()
{
    SDL_Surface* surface = SDL_GetWindowSurface(mWindow); // made again after a resize
    SDL_GetWindowSize(mWindow, &mWindowWidth, &mWindowHeight);
    if (!surface || mWindowWidth <= 0 || surface->w <= 0)
        return;
    mDrawWidth = surface->w;
    mDrawHeight = surface->h;
    mScale = ScaleFromEnvironment();
    if (mScale == 0) {
        // A window with more pixels than desktop units is high-density; otherwise the desktop's
        // own scale, where it has one.
        mScale = std::max(1, (mDrawWidth + mWindowWidth / 2) / mWindowWidth);
        if (mScale == 1 && mX11)
            mScale = mX11->DesktopScale();
    }
    const int width = std::clamp(mDrawWidth / mScale, 1, int(kMaxRowBytes / 4));
    const int height = std::clamp(mDrawHeight / mScale, 1, 4096);
    mScreen.Resize(SInt16(width), SInt16(height));
    if (!mPixels || mPixels->pixels != mScreen.Bytes() || mPixels->w != mScreen.Width()
        || mPixels->h != mScreen.Height()) {
        if (mPixels)
            SDL_FreeSurface(mPixels);
        // Pixels are bytes pad, R, G, B: ARGB in memory order, the pad no alpha.
        mPixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<UInt8*>(mScreen.Bytes()), mScreen.Width(),
                                                     mScreen.Height(), 32, int(mScreen.RowBytes()),
                                                     SDL_PIXELFORMAT_ARGB32);
        if (mPixels)
            SDL_SetSurfaceBlendMode(mPixels, SDL_BLENDMODE_NONE);
    }
    mScreen.MarkChanged(mScreen.Bounds());
}

Point SDLBackend::ToScreen(int x, int y) const
{
    const long h = long(x) * mDrawWidth / std::max(1, mWindowWidth) / mScale;
    const long v = long(y) * mDrawHeight / std::max(1, mWindowHeight) / mScale;
    return Point{SInt16(std::clamp(v, -32000L, 32000L)), SInt16(std::clamp(h, -32000L, 32000L))};
}

UInt16 SDLBackend::Modifiers(UInt16 sdlMods) const
{
    // Ctrl (and the Super key) is the command key on this platform, Alt the option key.
    UInt16 mods = 0;
    if (sdlMods & (KMOD_CTRL | KMOD_GUI))
        mods |= kCmdKey;
    if (sdlMods & KMOD_SHIFT)
        mods |= kShiftKey;
    if (sdlMods & KMOD_ALT)
        mods |= kOptionKey;
    if (sdlMods & KMOD_CAPS)
        mods |= kAlphaLock;
    if (!mButtonDown)
        mods |= kButtonUp;
    return mods;
}

void SDLBackend::Show(const std::vector<Rect>& parts)
{
    if (mOnX11 && X11Desktop::Lost())
        return;
    SDL_Surface* window = SDL_GetWindowSurface(mWindow);
    if (!window || !mPixels)
        return;
    std::vector<SDL_Rect> sent;
    sent.reserve(parts.size());
    for (const Rect& part : parts) {
        const int left = std::max<int>(0, part.left), top = std::max<int>(0, part.top);
        const int right = std::min<int>(mPixels->w, part.right), bottom = std::min<int>(mPixels->h, part.bottom);
        if (right <= left || bottom <= top)
            continue;
        SDL_Rect from{left, top, right - left, bottom - top};
        SDL_Rect to{left * mScale, top * mScale, from.w * mScale, from.h * mScale};
        if (mScale == 1)
            SDL_BlitSurface(mPixels, &from, window, &to);
        else
            SDL_BlitScaled(mPixels, &from, window, &to);
        sent.push_back(to);
    }
    if (!sent.empty())
        SDL_UpdateWindowSurfaceRects(mWindow, sent.data(), int(sent.size()));
}

void SDLBackend::Present(const std::vector<Rect>& changed)
{
    Show(changed);
}

void SDLBackend::Translate(const SDL_Event& e, std::deque<Input>& into)
{
    Input in;
    switch (e.type) {
    case SDL_QUIT:
        in.kind = InputKind::kQuit;
        break;
    case SDL_MOUSEMOTION:
        in.kind = InputKind::kMouseMove;
        in.where = ToScreen(e.motion.x, e.motion.y);
        // Moves between two polls only matter at their end.
        if (!into.empty() && into.back().kind == InputKind::kMouseMove) {
            into.back().where = in.where;
            return;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)
            return;
        // One button, as on the Mac: the first press and the last release count, so a second
        // button pressed during a drag neither starts another nor ends this one.
        const UInt8 bit = e.button.button == SDL_BUTTON_LEFT ? 1 : 2;
        const UInt8 held = e.type == SDL_MOUSEBUTTONDOWN ? UInt8(mButtonsHeld | bit) : UInt8(mButtonsHeld & ~bit);
        const bool wasDown = mButtonsHeld != 0;
        mButtonsHeld = held;
        if (wasDown == (held != 0))
            return;
        mButtonDown = held != 0;
        in.kind = mButtonDown ? InputKind::kMouseDown : InputKind::kMouseUp;
        in.where = ToScreen(e.button.x, e.button.y);
        in.modifiers = Modifiers(UInt16(SDL_GetModState()));
        // The other button is a control-click, as on a one-button mouse.
        if (e.button.button == SDL_BUTTON_RIGHT)
            in.modifiers |= kControlKey;
        break;
    }
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        in.kind = InputKind::kWheel;
        in.where = ToScreen(x, y);
        in.modifiers = Modifiers(UInt16(SDL_GetModState()));
        // SDL counts the other axis positive to the right; the Event Manager to the left.
        if (e.wheel.x != 0) {
            Input sideways = in;
            sideways.horizontal = true;
            sideways.wheelDelta = -flip * e.wheel.x;
            into.push_back(std::move(sideways));
        }
        if (e.wheel.y == 0)
            return;
        in.wheelDelta = flip * e.wheel.y;
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const UInt16 mods = Modifiers(e.key.keysym.mod);
        MacKey key;
        if (!MapKey(SInt32(e.key.keysym.sym), (mods & kCmdKey) != 0, (mods & kShiftKey) != 0, key))
            return;
        in.kind = e.type == SDL_KEYDOWN ? InputKind::kKeyDown : InputKind::kKeyUp;
        in.charCode = key.charCode;
        in.keyCode = key.keyCode;
        in.modifiers = mods;
        in.isRepeat = e.key.repeat != 0;
        break;
    }
    case SDL_TEXTINPUT:
        in.kind = InputKind::kText;
        in.text = e.text.text;
        in.modifiers = Modifiers(UInt16(SDL_GetModState()));
        // X11 also types the character of Ctrl with '=' or '-': its key-down already stands for it
        // as a command key. Layouts that type with Ctrl and Alt together keep their text.
        if ((in.modifiers & kCmdKey) && !(in.modifiers & kOptionKey))
            return;
        break;
    case SDL_TEXTEDITING:
        in.kind = InputKind::kComposing;
        in.text = e.edit.text;
        in.caret = UInt32(std::max(0, int(e.edit.start)));
        break;
    case SDL_TEXTEDITING_EXT:
        // A composition longer than the short event holds.
        in.kind = InputKind::kComposing;
        if (e.editExt.text) {
            in.text = e.editExt.text;
            SDL_free(e.editExt.text);
        }
        in.caret = UInt32(std::max(0, int(e.editExt.start)));
        break;
    case SDL_CLIPBOARDUPDATE:
        ++mClipboardNotices;
        mOurs = false;
        return;
    case SDL_DROPFILE:
        if (!e.drop.file)
            return;
        in.kind = InputKind::kDropFile;
        in.text = e.drop.file;
        SDL_free(e.drop.file);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FitScreenToWindow();
            return;
        case SDL_WINDOWEVENT_EXPOSED:
            mScreen.MarkChanged(mScreen.Bounds());
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            in.kind = InputKind::kFocus;
            in.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (in.focused) {
                ++mClipboardNotices;
                mOurs = false;
            }
            if (!in.focused && mButtonsHeld) {
                // The release will go to another window: the drag ends here.
                Input up;
                up.kind = InputKind::kMouseUp;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                up.where = ToScreen(x, y);
                mButtonsHeld = 0;
                mButtonDown = false;
                up.modifiers = Modifiers(UInt16(SDL_GetModState()));
                into.push_back(std::move(up));
            }
            break;
        default:
            return;
        }
        break;
    default:
        return;
    }
    into.push_back(std::move(in));
}

// Once the X server is gone SDL's wait returns at once, forever: the application is asked to
// quit once, and the waits that follow sleep.
bool SDLBackend::ReportLoss(std::deque<Input>& into, UInt32 waitMillis)
{
    if (!mOnX11 || !X11Desktop::Lost())
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (!mLossReported) {
        std::fprintf(stderr, "grix: the connection to the X server was lost; quitting\n");
        mLossReported = now;
        Input quit;
        quit.kind = InputKind::kQuit;
        into.push_back(std::move(quit));
        return true;
    }
    if (now - *mLossReported > kQuitAfterLoss) {
        std::fprintf(stderr, "grix: the application did not quit after the X server was lost; ending it\n");
        std::_Exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<UInt32>(waitMillis, 10, 100)));
    return true;
}

void SDLBackend::Poll(std::deque<Input>& into, UInt32 waitMillis)
{
    if (ReportLoss(into, waitMillis))
        return;
    SDL_Event e;
    if (waitMillis == kWaitForever && mX11) {
        // Blocked on the X connection until something comes, not SDL's wait for ever, which spins
        // inside itself once the X server is gone. What SDL already holds comes first.
        SDL_PumpEvents();
        if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0)
            mX11->WaitForInput();
    } else if (waitMillis > 0) {
        // -1: no time-out at all (without X11, where a lost server is not watched).
        const int timeout = waitMillis == kWaitForever ? -1 : int(std::min<UInt32>(waitMillis, 0x7FFFFFFF));
        if (SDL_WaitEventTimeout(&e, timeout))
            Translate(e, into);
    }
    while (SDL_PollEvent(&e))
        Translate(e, into);
    ReportLoss(into, 0);
}

bool SDLBackend::GetClipboardText(std::string& text)
{
    if (mOnX11 && X11Desktop::Lost())
        return false;
    if (mX11) {
        switch (mX11->ReadText(text, kLargestDesktopText)) {
        case X11Desktop::Read::kText: return true;
        case X11Desktop::Read::kNoText: return false;
        case X11Desktop::Read::kOurs: {
            const std::shared_ptr<const std::string> ours = mServed ? mServed->Text() : nullptr;
            text = ours ? *ours : std::string();
            return !text.empty();
        }
        case X11Desktop::Read::kTooLarge:
            std::fprintf(stderr, "grix: the clipboard holds more than %zu MB of text, more than Grix takes; "
                                 "nothing was pasted\n",
                         kLargestDesktopText >> 20);
            Beep();
            return false;
        case X11Desktop::Read::kTooSlow:
            std::fprintf(stderr, "grix: the program that owns the clipboard took more than %d seconds to hand its "
                                 "text over; nothing was pasted\n",
                         X11Desktop::kTransferSeconds);
            Beep();
            return false;
        case X11Desktop::Read::kFailed:
            std::fprintf(stderr, "grix: the program that owns the clipboard did not hand its text over\n");
            Beep();
            return false;
        }
    }
    char* got = SDL_GetClipboardText(); // an empty text when there is none
    if (!got)
        return false;
    text = got;
    SDL_free(got);
    return !text.empty();
}

bool SDLBackend::ClipboardIsOurs()
{
    if (mOnX11 && X11Desktop::Lost())
        return false;
    if (mX11)
        return mServed && mX11->OwnsClipboard();
    return mOurs;
}

void SDLBackend::SetClipboardText(std::shared_ptr<const std::string> text)
{
    if (mOnX11 && X11Desktop::Lost())
        return;
    if (mServed) {
        if (!mServed->Offer(text ? text : std::make_shared<const std::string>()))
            std::fprintf(stderr, "grix: the X server did not make Grix the clipboard's owner; nothing was copied\n");
        mX11->Settle(); // our own change is not another program's
    } else {
        SDL_SetClipboardText(text ? text->c_str() : "");
        ++mClipboardSeed;
        mOurs = true;
    }
}

UInt32 SDLBackend::ClipboardSeed()
{
    // Nothing is read to find out: the X server, or else SDL's notices, say when it changed.
    return mClipboardSeed + (mX11 && mX11->WatchesChanges() ? mX11->ChangeCount() : mClipboardNotices);
}

bool SDLBackend::KeyRepeat(UInt32& delayMillis, UInt32& intervalMillis) const
{
    return mX11 && mX11->KeyRepeat(delayMillis, intervalMillis);
}

void SDLBackend::SetCursor(const CursorImage* image, SystemCursor standard)
{
    if (!image && standard == mCursorKind)
        return;
    SDL_Cursor* made = nullptr;
    if (image) {
        UInt8 data[32], mask[32];
        for (int row = 0; row < 16; ++row) {
            data[row * 2] = UInt8(image->data[row] >> 8);
            data[row * 2 + 1] = UInt8(image->data[row]);
            mask[row * 2] = UInt8(image->mask[row] >> 8);
            mask[row * 2 + 1] = UInt8(image->mask[row]);
        }
        made = SDL_CreateCursor(data, mask, 16, 16, std::clamp<int>(image->hotSpot.h, 0, 15),
                                std::clamp<int>(image->hotSpot.v, 0, 15));
    } else {
        SDL_SystemCursor which = SDL_SYSTEM_CURSOR_ARROW;
        switch (standard) {
        case SystemCursor::kIBeam: which = SDL_SYSTEM_CURSOR_IBEAM; break;
        case SystemCursor::kWatch: which = SDL_SYSTEM_CURSOR_WAIT; break;
        case SystemCursor::kCross:
        case SystemCursor::kPlus: which = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case SystemCursor::kResizeLeftRight: which = SDL_SYSTEM_CURSOR_SIZEWE; break;
        case SystemCursor::kResizeUpDown: which = SDL_SYSTEM_CURSOR_SIZENS; break;
        case SystemCursor::kPointingHand: which = SDL_SYSTEM_CURSOR_HAND; break;
        default: break;
        }
        made = SDL_CreateSystemCursor(which);
    }
    if (!made)
        return;
    SDL_SetCursor(made);
    if (mCursor)
        SDL_FreeCursor(mCursor);
    mCursor = made;
    mCursorKind = image ? SystemCursor::kNone : standard;
}

void SDLBackend::Beep()
{
    // No sound here: the screen flashes once, as the Mac's visual alert does.
    if (!mPixels)
        return;
    const std::vector<Rect> all{mScreen.Bounds()};
    SDL_SetSurfaceColorMod(mPixels, 160, 160, 160);
    Show(all);
    SDL_Delay(60);
    SDL_SetSurfaceColorMod(mPixels, 255, 255, 255);
    Show(all);
}

void SDLBackend::SetTitle(const std::string& utf8)
{
    if (mX11)
        mX11->SetTitle(utf8);
    else
        SDL_SetWindowTitle(mWindow, utf8.c_str());
}

void SDLBackend::SetIcon(SInt16 width, SInt16 height, const std::vector<UInt32>& argb)
{
    if (argb.size() != size_t(width) * size_t(height))
        return;
    // Under X11 this becomes the window's _NET_WM_ICON.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<UInt32*>(argb.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(mWindow, icon);
    SDL_FreeSurface(icon);
}

} // namespace

std::unique_ptr<Backend> MakeSDLBackend(Screen& screen, std::string& whyNot)
{
    auto backend = std::make_unique<SDLBackend>(screen);
    if (!backend->Open(whyNot))
        return nullptr;
    return backend;
}

} // namespace grix::display

extern "C" void GrixMakeSDLBackend(grix::display::Screen* screen, std::unique_ptr<grix::display::Backend>* backend,
    std::string* whyNot)
{
    *backend = grix::display::MakeSDLBackend(*screen, *whyNot);
}
