/*
 * Keeps one screen buffer, one back end and one input queue in a process-wide state and moves
 * pixels and input between them. Drawing into the buffer reports rectangles to MarkChanged, and
 * FlushScreen hands the collected ones to the back end's Present. Pump lets the back end append to
 * the queue that PostInput also feeds. TheBackend, TheScreen and PendingInput start the display on
 * demand and fall back to headless, so a program that must know whether a window opened calls
 * OpenDisplay before any of them.
 */
#include "toolbox/display/Display.h"

#include "toolbox/bundles/CompanionLibrary.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/text/DateTime.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace grix::display {

namespace {

constexpr SInt16 kDefaultWidth = 1024;
constexpr SInt16 kDefaultHeight = 768;
// The widest screen a 32-bit pixel map row can hold.
constexpr SInt16 kMaxWidth = kMaxRowBytes / 4;
constexpr SInt16 kMaxHeight = 4096;

void FlushPort(CGrafPtr port, RgnHandle region);

// The scrap's text is the back end's clipboard text.
class BackendClipboard : public ScrapClipboardHook {
public:
    void OfferText(std::shared_ptr<const std::string> utf8) override { TheBackend().SetClipboardText(std::move(utf8)); }
    Read ReadText(std::string& utf8) override
    {
        // Text this process put there is reported as its own without being read back.
        if (TheBackend().ClipboardIsOurs())
            return Read::kOurs;
        return TheBackend().GetClipboardText(utf8) ? Read::kText : Read::kNoText;
    }
    UInt32 ChangeCount() override { return TheBackend().ClipboardSeed(); }
};

BackendClipboard gClipboard;

void ParseSize(const char* text, SInt16& width, SInt16& height)
{
    if (!text)
        return;
    int w = 0, h = 0;
    // Both numbers must be in range or both defaults stay: 800x600 is taken, 300x600 is ignored
    // whole. The check comes before the narrowing to SInt16.
    if (std::sscanf(text, "%dx%d", &w, &h) == 2 && w >= 320 && h >= 200 && w <= kMaxWidth && h <= kMaxHeight) {
        width = SInt16(w);
        height = SInt16(h);
    }
}

} // namespace

class DisplayState {
public:
    std::unique_ptr<Backend> backend;
    Screen screen;
    std::deque<Input> input;
    void (*resizeListener)() = nullptr;

    static DisplayState& Get()
    {
        static DisplayState state;
        return state;
    }

    static bool ResizeScreen(Screen& s, SInt16 width, SInt16 height)
    {
        if (width < 1 || height < 1 || width > kMaxWidth || height > kMaxHeight)
            return false;
        // The assignment may move the buffer, so the device's base address and the pixel watch are
        // set anew below; ports bound earlier need BindPort again.
        s.mPixels.assign(size_t(width) * size_t(height) * 4, 0);
        s.mWidth = width;
        s.mHeight = height;
        const Rect bounds{0, 0, height, width};
        QDSetMainDeviceRect(&bounds);
        GDHandle main = GetMainDevice();
        if (main && (**main).gdPMap)
            (**(**main).gdPMap).baseAddr = Ptr(s.mPixels.data());
        // One part covering the new screen replaces the older ones, which were measured against
        // the old size.
        s.mChanged.assign(1, bounds);
        // Drawing into the buffer says where it went.
        QDWatchPixels(s.mPixels.data(), [](const Rect& changed) { Get().screen.MarkChanged(changed); });
        return true;
    }
};

namespace {

// More separate parts than this are not worth showing one by one.
constexpr size_t kMaxChangedParts = 8;

long Area(const Rect& r)
{
    return long(r.right - r.left) * long(r.bottom - r.top);
}

bool Meet(const Rect& a, const Rect& b)
{
    // Shared edges count as meeting: a part that ends at column 10 merges with one that starts
    // there.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

void Screen::MarkChanged(const Rect& r)
{
    Rect part;
    const Rect bounds = Bounds();
    // A rectangle wholly off the screen leaves no part behind.
    if (!SectRect(&r, &bounds, &part))
        return;
    // Parts that meet the new one become one with it, which may then meet others.
    for (size_t i = 0; i < mChanged.size();) {
        if (Meet(mChanged[i], part)) {
            UnionRect(&mChanged[i], &part, &part);
            mChanged.erase(mChanged.begin() + std::ptrdiff_t(i));
            // Parts already passed may meet the grown one. Each merge shortens the list, so
            // starting over comes to an end.
            i = 0;
        } else {
            ++i;
        }
    }
    if (mChanged.size() < kMaxChangedParts) {
        mChanged.push_back(part);
        return;
    }
    size_t best = 0;
    // -1 means that no part has been measured yet. Real growth is never negative, because the
    // union contains the old part.
    long growth = -1;
    for (size_t i = 0; i < mChanged.size(); ++i) {
        Rect joined;
        UnionRect(&mChanged[i], &part, &joined);
        // A 10x10 part joined with an equal one 10 columns to its right becomes 30x10 and so grows
        // by 200.
        const long more = Area(joined) - Area(mChanged[i]);
        if (growth < 0 || more < growth) {
            growth = more;
            best = i;
        }
    }
    // The result is not compared with the other parts, so from here on parts may overlap.
    UnionRect(&mChanged[best], &part, &mChanged[best]);
}

std::vector<Rect> Screen::TakeChanged()
{
    std::vector<Rect> changed;
    changed.swap(mChanged);
    return changed;
}

bool Screen::Resize(SInt16 width, SInt16 height)
{
    // An unchanged size keeps the pixels and does not call the listener.
    if (width == mWidth && height == mHeight)
        return true;
    if (!DisplayState::ResizeScreen(*this, width, height))
        return false;
    // While a back end is still being made, the state holds none, so a size set then skips the
    // listener; Bind calls it afterwards.
    if (DisplayState::Get().resizeListener && DisplayState::Get().backend)
        DisplayState::Get().resizeListener();
    return true;
}

void Screen::BindPort(CGrafPtr port, Point globalOrigin) const
{
    if (!port || !port->portPixMap)
        return;
    PixMap& pm = **port->portPixMap;
    pm.baseAddr = Ptr(mPixels.data());
    // The high bit marks a pixel map rather than a one-bit bitmap; a screen 1024 wide gives 4096 |
    // 0x8000 = 0x9000.
    pm.rowBytes = SInt16(0x8000 | (mWidth * 4));
    // The bounds are the whole screen in the port's own coordinates: with portRect.left 0 and an
    // origin of 100, left becomes -100, and local column 0 lands on screen column 100.
    pm.bounds.left = SInt16(port->portRect.left - globalOrigin.h);
    pm.bounds.top = SInt16(port->portRect.top - globalOrigin.v);
    pm.bounds.right = SInt16(pm.bounds.left + mWidth);
    pm.bounds.bottom = SInt16(pm.bounds.top + mHeight);
}

UInt32 Screen::PixelAt(SInt16 h, SInt16 v) const
{
    if (h < 0 || v < 0 || h >= mWidth || v >= mHeight)
        return 0;
    const UInt8* p = mPixels.data() + (size_t(v) * size_t(mWidth) + size_t(h)) * 4;
    // Byte 0 is padding, so the colour starts at p[1].
    return UInt32(p[1]) << 16 | UInt32(p[2]) << 8 | p[3];
}

bool Screen::WritePNG(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(mWidth), png_uint_32(mHeight), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<UInt8> row(size_t(mWidth) * 3);
        for (SInt16 v = 0; v < mHeight; ++v) {
            const UInt8* src = mPixels.data() + size_t(v) * size_t(mWidth) * 4;
            for (SInt16 h = 0; h < mWidth; ++h) {
                row[size_t(h) * 3] = src[h * 4 + 1];
                row[size_t(h) * 3 + 1] = src[h * 4 + 2];
                row[size_t(h) * 3 + 2] = src[h * 4 + 3];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so its failure counts too. It stands first so
    // that the file is closed even when ok is false.
    return std::fclose(file) == 0 && ok;
}

namespace {

// The SDL back end from its library beside the toolbox's; null (with the reason) when it
// is missing or no display opens.
std::unique_ptr<Backend> LoadSDLBackend(Screen& screen, std::string& whyNot)
{
    using Make = void (*)(Screen*, std::unique_ptr<Backend>*, std::string*);
    const auto make = reinterpret_cast<Make>(bundles::CompanionEntry("libgrixsdl.so", "GrixMakeSDLBackend", whyNot));
    if (!make)
        return nullptr;
    std::unique_ptr<Backend> backend;
    make(&screen, &backend, &whyNot);
    return backend;
}

// A variable that is set but empty counts as not set.
bool Set(const char* inName)
{
    const char* value = std::getenv(inName);
    return value && *value;
}

void StartHeadless(DisplayState& ioState)
{
    SInt16 width = kDefaultWidth, height = kDefaultHeight;
    ParseSize(std::getenv("GRIX_SCREEN"), width, height);
    ioState.backend = MakeHeadlessBackend();
    // This goes past Screen::Resize, so the listener is not called here but by Bind, which the
    // callers run next.
    DisplayState::ResizeScreen(ioState.screen, width, height);
}

// Runs only once the state has a back end: the hooks go through TheBackend, which would otherwise
// start the display again.
void Bind(DisplayState& ioState)
{
    QDSetFlushHook(FlushPort);
    SetScrapClipboardHook(&gClipboard);
    // A restart rebinds: the windows' ports point at the screen again.
    if (ioState.resizeListener)
        ioState.resizeListener();
}

} // namespace

bool OpenDisplay(std::string& whyNot)
{
    DisplayState& state = DisplayState::Get();
    if (state.backend)
        return true;
    const char* wanted = std::getenv("GRIX_DISPLAY");
    // Only this exact word selects headless; another value is treated like none.
    if (wanted && std::strcmp(wanted, "headless") == 0) {
        StartHeadless(state);
    } else {
        // Without a desktop SDL would take a console of its own or a driver that shows nothing;
        // a named driver is what was asked for.
        if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
            whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        state.backend = LoadSDLBackend(state.screen, whyNot);
        // No hook has been installed at this point, so a later call can try again.
        if (!state.backend)
            return false;
    }
    Bind(state);
    return true;
}

void StartDisplay()
{
    std::string why;
    if (OpenDisplay(why))
        return;
    // The fallback sets a back end, so later calls return above and the message is not repeated
    // until the display is stopped and started again.
    std::fprintf(stderr, "grix: no display available (%s); running without a window\n", why.c_str());
    DisplayState& state = DisplayState::Get();
    StartHeadless(state);
    Bind(state);
}

bool DisplayStarted()
{
    return DisplayState::Get().backend != nullptr;
}

void StopDisplay()
{
    DisplayState& state = DisplayState::Get();
    // The hooks go first, since a call through one of them after the reset would start a new
    // display. The screen and the resize listener stay for a restart.
    QDSetFlushHook(nullptr);
    SetScrapClipboardHook(nullptr);
    state.backend.reset();
    state.input.clear();
}

Backend& TheBackend()
{
    StartDisplay();
    // The reference holds until StopDisplay destroys the back end.
    return *DisplayState::Get().backend;
}

Screen& TheScreen()
{
    StartDisplay();
    return DisplayState::Get().screen;
}

bool SetProgramIcon(const std::string& inPNGPath)
{
    // Icons are small; a file that says otherwise is not one.
    constexpr png_uint_32 kLargestIcon = 1024;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, inPNGPath.c_str()))
        return false;
    if (image.width == 0 || image.height == 0 || image.width > kLargestIcon || image.height > kLargestIcon) {
        // png_image_finish_read is not reached on this path, so the read state is released here.
        png_image_free(&image);
        return false;
    }
    // BGRA bytes are 0xAARRGGBB words on this little-endian platform.
    image.format = PNG_FORMAT_BGRA;
    std::vector<UInt32> argb(size_t(image.width) * image.height);
    // A stride of 0 means rows without padding, which matches the width x height words of argb.
    if (!png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr))
        return false;
    TheBackend().SetIcon(SInt16(image.width), SInt16(image.height), argb);
    return true;
}

void SetResizeListener(void (*listener)())
{
    DisplayState::Get().resizeListener = listener;
}

void FlushScreen()
{
    Screen& screen = TheScreen();
    if (screen.Changed().empty())
        return;
    // The list is emptied before Present runs, so parts marked meanwhile wait for the next flush.
    TheBackend().Present(screen.TakeChanged());
}

namespace {

// QDFlushPortBuffer: what a port drew is shown now.
void FlushPort(CGrafPtr, RgnHandle)
{
    // Port and region are ignored: whatever changed on the screen is shown, not just this port's
    // part.
    FlushScreen();
}

} // namespace

std::deque<Input>& PendingInput()
{
    StartDisplay();
    return DisplayState::Get().input;
}

void Pump(UInt32 waitMillis)
{
    DisplayState& state = DisplayState::Get();
    // New input goes behind what is already waiting in the queue.
    TheBackend().Poll(state.input, waitMillis);
}

void PostInput(const Input& input)
{
    // Going through PendingInput starts the display if needed. With an entry waiting, the headless
    // Poll returns without sleeping.
    PendingInput().push_back(input);
}

} // namespace grix::display
