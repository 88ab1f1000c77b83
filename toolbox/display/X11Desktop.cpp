#include "toolbox/display/X11Desktop.h"

#include "toolbox/display/X11Clipboard.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace grix::display {

namespace {

// How long an owner may take to answer a request or to hand over the next part, and to hand
// over the whole text: an owner that sends tiny parts slowly must not hold the event loop.
constexpr auto kAnswerTime = std::chrono::milliseconds(3000);
constexpr auto kTransferTime = std::chrono::seconds(X11Desktop::kTransferSeconds);
using Clock = std::chrono::steady_clock;

std::string Latin1ToUTF8(const std::string& latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            utf8.push_back(char(c));
        } else {
            utf8.push_back(char(0xC0 | (c >> 6)));
            utf8.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

std::atomic<bool> gLost{false};
thread_local std::vector<unsigned long>* tErrorSink = nullptr;

// Xlib's default handler of a refused request prints and ends the process.
int NoteError(Display* display, XErrorEvent* error)
{
    if (tErrorSink) {
        tErrorSink->push_back(error->resourceid);
        return 0;
    }
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "grix: the X server refused a request (%s; request %d.%d); going on\n", text,
                 int(error->request_code), int(error->minor_code));
    return 0;
}

// Xlib's default handler ends the process itself; this one returns, and so does the exit
// handler after it, so the call that noticed returns to its caller.
int NoteLoss(Display*)
{
    gLost.store(true, std::memory_order_relaxed);
    return 0;
}

void KeepGoing(Display*, void*)
{
    gLost.store(true, std::memory_order_relaxed);
}

} // namespace

void X11Desktop::WatchForLoss(_XDisplay* display)
{
    gLost.store(false, std::memory_order_relaxed); // a new connection, after a lost one
    XSetIOErrorHandler(NoteLoss);
    XSetIOErrorExitHandler(display, KeepGoing, nullptr);
    XSetErrorHandler(NoteError);
}

void X11Desktop::SetThreadErrorSink(std::vector<unsigned long>* sink)
{
    tErrorSink = sink;
}

bool X11Desktop::Lost()
{
    return gLost.load(std::memory_order_relaxed);
}

struct X11Desktop::Connection {
    Display* display = nullptr;
    Window window = 0; // ours: the owner puts the text on it
    Display* sdlDisplay = nullptr; // SDL's connection, not ours to close
    Window sdlWindow = 0;
    Atom clipboard = 0, utf8 = 0, incr = 0, property = 0;
    int fixesEvent = -1;

    ~Connection()
    {
        if (!display)
            return;
        if (window)
            XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    // Waits until the deadline for an event that matches; events it passes over are noted.
    template <class Matches, class Note>
    bool WaitFor(XEvent& event, Clock::time_point deadline, Matches matches, Note note)
    {
        while (!Lost()) {
            while (XPending(display) > 0) {
                XNextEvent(display, &event);
                if (matches(event))
                    return true;
                note(event);
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd wait{ConnectionNumber(display), POLLIN, 0};
            poll(&wait, 1, int(left));
        }
        return false;
    }

    enum class Took { kBytes, kParts, kTooLarge, kFailed };
    // The property's bytes, deleted once read (which, in a transfer in parts, asks for the next):
    // kParts when it announces a transfer in parts, kTooLarge when it holds more than room bytes
    // (nothing is fetched then).
    Took TakeProperty(std::string& bytes, size_t room)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The first word tells the kind and the size; a transfer in parts gives a lower bound of its size there.
        if (XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) != Success)
            return Took::kFailed;
        unsigned long announced = 0;
        if (data && type == incr && format == 32 && count == 1)
            announced = *reinterpret_cast<const unsigned long*>(data);
        const unsigned long size = count + after; // bytes, for text's 8-bit format
        if (data)
            XFree(data);
        bytes.clear();
        if (type == incr || format != 8 || size > room) {
            XDeleteProperty(display, window, property);
            if (type == incr)
                return announced <= room ? Took::kParts : Took::kTooLarge;
            return format != 8 ? Took::kBytes : Took::kTooLarge; // no text: nothing
        }
        if (XGetWindowProperty(display, window, property, 0, long((size + 3) / 4), True, AnyPropertyType, &type, &format,
                               &count, &after, &data) != Success)
            return Took::kFailed;
        if (data && format == 8)
            bytes.assign(reinterpret_cast<const char*>(data), count);
        if (data)
            XFree(data);
        return Took::kBytes;
    }
};

X11Desktop::X11Desktop(std::unique_ptr<Connection> connection)
    : mX(std::move(connection))
{
    mWatching = mX->fixesEvent >= 0;
}

X11Desktop::~X11Desktop() = default;

std::unique_ptr<X11Desktop> X11Desktop::Open(void* sdlDisplay, unsigned long sdlWindow)
{
    auto x = std::make_unique<Connection>();
    x->display = XOpenDisplay(nullptr);
    if (!x->display)
        return nullptr;
    Display* d = x->display;
    WatchForLoss(d);
    x->sdlDisplay = static_cast<Display*>(sdlDisplay);
    x->sdlWindow = Window(sdlWindow);
    x->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, x->window, PropertyChangeMask);
    x->clipboard = XInternAtom(d, "CLIPBOARD", False);
    x->utf8 = XInternAtom(d, "UTF8_STRING", False);
    x->incr = XInternAtom(d, "INCR", False);
    x->property = XInternAtom(d, "GRIX_CLIPBOARD", False);
    int fixesEvent = 0, fixesError = 0;
    if (XFixesQueryExtension(d, &fixesEvent, &fixesError)) {
        x->fixesEvent = fixesEvent;
        XFixesSelectSelectionInput(d, x->window, x->clipboard,
                                   XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                       | XFixesSelectionClientCloseNotifyMask);
    }
    XFlush(d);
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(x)));
}

void X11Desktop::TakeEvents()
{
    XEvent event;
    while (XPending(mX->display) > 0) {
        XNextEvent(mX->display, &event);
        if (event.type == mX->fixesEvent + XFixesSelectionNotify)
            ++mChanges;
    }
}

UInt32 X11Desktop::ChangeCount()
{
    TakeEvents();
    return mChanges;
}

void X11Desktop::WaitForInput()
{
    Display* sdl = mX->sdlDisplay;
    if (!sdl || Lost())
        return;
    // What SDL asked for goes out first, or the answers it waits for never come.
    XFlush(sdl);
    if (Lost() || XEventsQueued(sdl, QueuedAlready) > 0)
        return;
    pollfd wait{ConnectionNumber(sdl), POLLIN, 0};
    while (poll(&wait, 1, -1) < 0 && errno == EINTR) {
    }
}

void X11Desktop::SetTitle(const std::string& utf8)
{
    Connection& x = *mX;
    if (Lost() || !x.sdlWindow)
        return;
    const auto set = [&](const char* name, Atom type, const std::string& text) {
        XChangeProperty(x.display, x.sdlWindow, XInternAtom(x.display, name, False), type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    };
    set("_NET_WM_NAME", x.utf8, utf8);
    set("_NET_WM_ICON_NAME", x.utf8, utf8);
    // For window managers of before UTF-8 titles.
    const std::string latin1 = X11Latin1(utf8);
    set("WM_NAME", XA_STRING, latin1);
    set("WM_ICON_NAME", XA_STRING, latin1);
    XFlush(x.display);
}

bool X11Desktop::OwnsClipboard()
{
    return !Lost() && mOurClipboard && XGetSelectionOwner(mX->display, mX->clipboard) == mOurClipboard;
}

void X11Desktop::Settle()
{
    if (Lost())
        return;
    XSync(mX->display, False);
    TakeEvents();
}

X11Desktop::Read X11Desktop::ReadText(std::string& utf8, size_t limit)
{
    Connection& x = *mX;
    TakeEvents();
    const Window owner = XGetSelectionOwner(x.display, x.clipboard);
    if (owner == None)
        return Read::kNoText;
    if (owner == mOurClipboard)
        return Read::kOurs;
    auto note = [this](const XEvent& event) {
        if (event.type == mX->fixesEvent + XFixesSelectionNotify)
            ++mChanges;
    };
    // One deadline for the whole transfer, answers and parts alike.
    const Clock::time_point deadline = Clock::now() + kTransferTime;
    const auto waitFor = [&](XEvent& event, auto matches) {
        return x.WaitFor(event, std::min(Clock::now() + kAnswerTime, deadline), matches, note);
    };
    const auto late = [&] { return Clock::now() >= deadline ? Read::kTooSlow : Read::kFailed; };
    // UTF-8 first; Latin-1 text from owners that offer nothing else.
    for (const Atom target : {x.utf8, Atom(XA_STRING)}) {
        XDeleteProperty(x.display, x.window, x.property);
        XConvertSelection(x.display, x.clipboard, target, x.property, x.window, CurrentTime);
        XFlush(x.display);
        XEvent event;
        const bool answered = waitFor(
            event, [&](const XEvent& e) { return e.type == SelectionNotify && e.xselection.requestor == x.window; });
        if (!answered)
            return late();
        if (event.xselection.property == None)
            continue; // the owner has no text of this kind
        std::string bytes;
        switch (x.TakeProperty(bytes, limit)) {
        case Connection::Took::kBytes: break;
        case Connection::Took::kTooLarge: return Read::kTooLarge;
        case Connection::Took::kFailed: return Read::kFailed;
        case Connection::Took::kParts: {
            // In parts: each new value of the property is the next, an empty one the end.
            std::string whole;
            while (true) {
                const bool more = waitFor(event, [&](const XEvent& e) {
                    return e.type == PropertyNotify && e.xproperty.window == x.window && e.xproperty.atom == x.property
                        && e.xproperty.state == PropertyNewValue;
                });
                if (!more)
                    return late();
                switch (x.TakeProperty(bytes, limit - whole.size())) {
                case Connection::Took::kBytes: break;
                case Connection::Took::kTooLarge: return Read::kTooLarge;
                case Connection::Took::kParts:
                case Connection::Took::kFailed: return Read::kFailed;
                }
                if (bytes.empty())
                    break;
                whole += bytes;
            }
            bytes = std::move(whole);
            break;
        }
        }
        utf8 = target == x.utf8 ? std::move(bytes) : Latin1ToUTF8(bytes);
        return Read::kText;
    }
    return Read::kNoText;
}

bool X11Desktop::KeyRepeat(UInt32& delayMillis, UInt32& intervalMillis) const
{
    unsigned int delay = 0, interval = 0;
    if (!XkbGetAutoRepeatRate(mX->display, XkbUseCoreKbd, &delay, &interval) || interval == 0)
        return false;
    delayMillis = delay;
    intervalMillis = interval;
    return true;
}

int X11Desktop::DesktopScale() const
{
    if (const char* gdk = std::getenv("GDK_SCALE")) {
        const int scale = std::atoi(gdk);
        if (scale >= 1 && scale <= 4)
            return scale;
    }
    // The resource the desktop sets for its fonts' resolution: 96 is one to one.
    const char* resources = XResourceManagerString(mX->display);
    const char* dpi = resources ? std::strstr(resources, "Xft.dpi:") : nullptr;
    if (!dpi)
        return 1;
    const double value = std::atof(dpi + std::strlen("Xft.dpi:"));
    return std::clamp(int((value + 24) / 96), 1, 4);
}

} // namespace grix::display
