#include "toolbox/display/SDLBackend.h"

#include "toolbox/display/KeyMapping.h"
#include "toolbox/text/DateTime.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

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
    void Present(const Rect& changed) override;
    void Poll(std::deque<Input>& into, UInt32 waitMillis) override;
    bool GetClipboardText(std::string& text) override;
    void SetClipboardText(const std::string& text) override;
    UInt32 ClipboardSeed() override;
    void SetCursor(const CursorImage* image, SystemCursor standard) override;
    void Beep() override;
    void SetTitle(const std::string& utf8) override;

private:
    void Translate(const SDL_Event& e, std::deque<Input>& into);
    void FitScreenToWindow();
    Point ToScreen(int x, int y) const;
    UInt16 Modifiers(UInt16 sdlMods) const;
    void Render();

    Screen& mScreen;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    int mTextureWidth = 0, mTextureHeight = 0;
    int mScale = 1;
    bool mButtonDown = false;
    SDL_Cursor* mCursor = nullptr;
    SystemCursor mCursorKind = SystemCursor::kNone;
    std::string mLastClipboard;
    UInt32 mClipboardSeed = 1;
};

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
    if (mCursor)
        SDL_FreeCursor(mCursor);
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    if (mRenderer)
        SDL_DestroyRenderer(mRenderer);
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SDLBackend::Open(std::string& whyNot)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        return false;
    }
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int width = std::clamp(usable.w * 9 / 10, 640, 1440);
    const int height = std::clamp(usable.h * 9 / 10, 480, 960);
    mWindow = SDL_CreateWindow("Grix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) {
        whyNot = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(mWindow, 400, 300);
    mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
    if (!mRenderer)
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mRenderer) {
        whyNot = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_StartTextInput();
    FitScreenToWindow();
    return mScreen.Width() > 0;
}

void SDLBackend::FitScreenToWindow()
{
    int windowWidth = 0, windowHeight = 0, drawWidth = 0, drawHeight = 0;
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(mRenderer, &drawWidth, &drawHeight);
    if (windowWidth <= 0 || drawWidth <= 0)
        return;
    mScale = ScaleFromEnvironment();
    if (mScale == 0)
        mScale = std::max(1, (drawWidth + windowWidth / 2) / windowWidth);
    const int width = std::clamp(drawWidth / mScale, 1, int(kMaxRowBytes / 4));
    const int height = std::clamp(drawHeight / mScale, 1, 4096);
    if (mTexture && (width != mTextureWidth || height != mTextureHeight)) {
        SDL_DestroyTexture(mTexture);
        mTexture = nullptr;
    }
    if (!mTexture) {
        // Pixels are bytes pad, R, G, B: ARGB in memory order, the pad ignored.
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB32, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (mTexture)
            SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
        mTextureWidth = width;
        mTextureHeight = height;
    }
    mScreen.Resize(SInt16(width), SInt16(height));
    mScreen.MarkChanged(mScreen.Bounds());
}

Point SDLBackend::ToScreen(int x, int y) const
{
    int windowWidth = 1, windowHeight = 1, drawWidth = 1, drawHeight = 1;
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(mRenderer, &drawWidth, &drawHeight);
    const long h = long(x) * drawWidth / std::max(1, windowWidth) / mScale;
    const long v = long(y) * drawHeight / std::max(1, windowHeight) / mScale;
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

void SDLBackend::Render()
{
    if (!mTexture)
        return;
    SDL_RenderClear(mRenderer);
    const SDL_Rect dst{0, 0, mTextureWidth * mScale, mTextureHeight * mScale};
    SDL_RenderCopy(mRenderer, mTexture, nullptr, &dst);
    SDL_RenderPresent(mRenderer);
}

void SDLBackend::Present(const Rect& changed)
{
    if (!mTexture)
        return;
    const int left = std::max<int>(0, changed.left), top = std::max<int>(0, changed.top);
    const int right = std::min<int>(mTextureWidth, changed.right), bottom = std::min<int>(mTextureHeight, changed.bottom);
    if (right <= left || bottom <= top)
        return;
    const SDL_Rect area{left, top, right - left, bottom - top};
    SDL_UpdateTexture(mTexture, &area, mScreen.Bytes() + size_t(top) * size_t(mScreen.RowBytes()) + size_t(left) * 4,
                      int(mScreen.RowBytes()));
    Render();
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
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)
            return;
        mButtonDown = e.type == SDL_MOUSEBUTTONDOWN;
        in.kind = mButtonDown ? InputKind::kMouseDown : InputKind::kMouseUp;
        in.where = ToScreen(e.button.x, e.button.y);
        in.modifiers = Modifiers(UInt16(SDL_GetModState()));
        // The other button is a control-click, as on a one-button mouse.
        if (e.button.button == SDL_BUTTON_RIGHT)
            in.modifiers |= kControlKey;
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        in.kind = InputKind::kWheel;
        in.where = ToScreen(x, y);
        in.modifiers = Modifiers(UInt16(SDL_GetModState()));
        const int sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        // A trackpad moves both axes at once; SDL's sideways steps are positive to the right.
        if (e.wheel.x != 0) {
            Input sideways = in;
            sideways.wheelAxis = 0;
            sideways.wheelDelta = -sign * e.wheel.x;
            into.push_back(std::move(sideways));
        }
        if (e.wheel.y == 0)
            return;
        in.wheelDelta = sign * e.wheel.y;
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

void SDLBackend::Poll(std::deque<Input>& into, UInt32 waitMillis)
{
    SDL_Event e;
    if (waitMillis > 0 && SDL_WaitEventTimeout(&e, int(std::min<UInt32>(waitMillis, 0x7FFFFFFF))))
        Translate(e, into);
    while (SDL_PollEvent(&e))
        Translate(e, into);
}

bool SDLBackend::GetClipboardText(std::string& text)
{
    if (!SDL_HasClipboardText())
        return false;
    char* got = SDL_GetClipboardText();
    if (!got)
        return false;
    text = got;
    SDL_free(got);
    return true;
}

void SDLBackend::SetClipboardText(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
    mLastClipboard = text;
    ++mClipboardSeed;
}

UInt32 SDLBackend::ClipboardSeed()
{
    std::string now;
    if (GetClipboardText(now) && now != mLastClipboard) {
        mLastClipboard = now;
        ++mClipboardSeed;
    }
    return mClipboardSeed;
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
    if (!mTexture)
        return;
    SDL_SetTextureColorMod(mTexture, 160, 160, 160);
    Render();
    SDL_Delay(60);
    SDL_SetTextureColorMod(mTexture, 255, 255, 255);
    Render();
}

void SDLBackend::SetTitle(const std::string& utf8)
{
    SDL_SetWindowTitle(mWindow, utf8.c_str());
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
