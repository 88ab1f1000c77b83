#include "toolbox/display/X11Clipboard.h"

#include "toolbox/display/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace grix::display {

namespace {

using Clock = std::chrono::steady_clock;
using SharedText = std::shared_ptr<const std::string>;

// How long Offer waits for the thread to take the clipboard.
constexpr auto kOfferTime = std::chrono::seconds(2);

// One text going over in parts to one program's property.
struct Transfer {
    ::Window requestor;
    Atom property;
    Atom type;
    SharedText text;
    size_t sent;
    Clock::time_point deadline;
};

} // namespace

std::string X11Latin1(std::string_view utf8)
{
    std::string latin1;
    latin1.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length == 1)
            latin1.push_back(c < 0x80 ? char(c) : '?');
        else if (utf8.compare(i, 3, "\xE2\x80\x94") == 0 || utf8.compare(i, 3, "\xE2\x80\x93") == 0)
            latin1.push_back('-'); // the dash of "Budget.xls — Grix"
        else if (length == 2 && c <= 0xC3 && i + 1 < utf8.size())
            latin1.push_back(char(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
        else
            latin1.push_back('?');
        i += length;
    }
    return latin1;
}

struct X11Clipboard::Server {
    Display* display = nullptr;
    ::Window window = 0;
    int wake = -1; // an eventfd: the main thread has something for the thread
    Atom clipboard = 0, targets = 0, timestamp = 0, utf8 = 0, plainUTF8 = 0, textAtom = 0, incr = 0, stamp = 0;
    std::chrono::milliseconds partTime{0};
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable answered;
    // Under the mutex: the main thread's request and its answer, the text served.
    bool stop = false;
    bool offerPending = false;
    bool offerTaken = false;
    SharedText offered;
    SharedText served;
    Time ownedSince = CurrentTime;

    // The thread's own.
    SharedText latin1; // the text served as STRING, made when first asked and shared by its transfers
    std::vector<Transfer> transfers;
    std::vector<unsigned long> failedWindows; // X errors of this connection: the resources named
    std::atomic<unsigned> abandoned{0};

    ~Server()
    {
        if (thread.joinable()) {
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            Wake();
            thread.join();
        }
        if (display && !X11Desktop::Lost()) {
            if (window)
                XDestroyWindow(display, window); // gives the clipboard up
            XCloseDisplay(display);
        }
        // A lost connection is left as it is: Xlib may keep it locked by the thread that noticed
        // the loss, and closing it would wait for ever (the process is quitting).
        if (wake >= 0)
            close(wake);
    }

    void Wake() const
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
    }

    void Run()
    {
        X11Desktop::SetThreadErrorSink(&failedWindows);
        while (true) {
            {
                std::unique_lock lock(mutex);
                if (stop)
                    return;
                if (offerPending) {
                    offerTaken = !X11Desktop::Lost() && Take(offered, lock);
                    offerPending = false;
                    offered.reset();
                    answered.notify_all();
                }
            }
            if (!X11Desktop::Lost()) {
                while (XPending(display) > 0) {
                    XEvent event;
                    XNextEvent(display, &event);
                    Handle(event);
                }
                DropFailed();
                XFlush(display);
            }
            Wait();
        }
    }

    // Until the X server or the main thread has something, or a transfer's part is due.
    void Wait()
    {
        int timeout = -1;
        if (!transfers.empty()) {
            const auto first = std::min_element(transfers.begin(), transfers.end(),
                [](const Transfer& a, const Transfer& b) { return a.deadline < b.deadline; })->deadline;
            timeout = int(std::clamp<long long>(
                std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now()).count(), 0, partTime.count()));
        }
        // Xlib reads events while it writes a large request: those wait in its queue, not the socket.
        if (!X11Desktop::Lost() && XEventsQueued(display, QueuedAlready) > 0)
            timeout = 0;
        pollfd waits[2] = {{wake, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
        // A lost connection reads as ready for ever: only the main thread is heard then.
        poll(waits, X11Desktop::Lost() ? 1 : 2, X11Desktop::Lost() ? -1 : timeout);
        if (waits[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = read(wake, &count, sizeof count);
        }
        const auto now = Clock::now();
        const auto late = std::remove_if(transfers.begin(), transfers.end(),
            [&](const Transfer& t) { return t.deadline <= now; });
        abandoned += unsigned(transfers.end() - late);
        transfers.erase(late, transfers.end());
    }

    // A time of the X server's, which owning a selection asks for: that of a change of a property.
    Time ServerTime()
    {
        XChangeProperty(display, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XSync(display, False);
        XEvent event;
        while (XCheckTypedWindowEvent(display, window, PropertyNotify, &event)) {
            if (event.xproperty.atom == stamp)
                return event.xproperty.time;
        }
        return CurrentTime;
    }

    bool Take(const SharedText& text, std::unique_lock<std::mutex>&)
    {
        if (!text || text->empty()) {
            if (served)
                XSetSelectionOwner(display, clipboard, None, ownedSince);
            served.reset();
            latin1.reset();
            XSync(display, False); // given up before Offer returns, as taking it is
            return true;
        }
        const Time now = ServerTime();
        XSetSelectionOwner(display, clipboard, window, now);
        const bool owned = XGetSelectionOwner(display, clipboard) == window;
        served = owned ? text : nullptr;
        latin1.reset();
        ownedSince = now;
        return owned;
    }

    void Handle(const XEvent& event)
    {
        switch (event.type) {
        case SelectionRequest: Answer(event.xselectionrequest); break;
        case SelectionClear:
            if (event.xselectionclear.selection == clipboard) {
                std::lock_guard lock(mutex);
                served.reset(); // transfers under way go on with their text
                latin1.reset();
            }
            break;
        case PropertyNotify:
            if (event.xproperty.state == PropertyDelete)
                NextPart(event.xproperty.window, event.xproperty.atom);
            break;
        case DestroyNotify: Drop(event.xdestroywindow.window); break;
        default: break;
        }
    }

    void Answer(const XSelectionRequestEvent& request)
    {
        SharedText text;
        Time since = CurrentTime;
        {
            std::lock_guard lock(mutex);
            text = served;
            since = ownedSince;
        }
        XEvent answer{};
        XSelectionEvent& notify = answer.xselection;
        notify.type = SelectionNotify;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.time = request.time;
        notify.property = None;
        // Programs of before ICCCM name no property: the target's name stands in.
        const Atom property = request.property != None ? request.property : request.target;
        const bool ours = request.selection == clipboard && request.owner == window && text
            && (request.time == CurrentTime || request.time >= since);
        if (ours) {
            notify.property = property;
            if (request.target == targets) {
                const Atom offered[] = {targets, timestamp, utf8, plainUTF8, textAtom, XA_STRING};
                XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered), int(std::size(offered)));
            } else if (request.target == timestamp) {
                const long time = long(since);
                XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&time), 1);
            } else if (request.target == utf8 || request.target == plainUTF8 || request.target == textAtom) {
                Send(request.requestor, property, request.target == textAtom ? utf8 : request.target, text);
            } else if (request.target == XA_STRING) {
                if (!latin1)
                    latin1 = std::make_shared<const std::string>(X11Latin1(*text));
                Send(request.requestor, property, XA_STRING, latin1);
            } else {
                notify.property = None; // no such form
            }
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &answer);
    }

    void Send(::Window requestor, Atom property, Atom type, const SharedText& text)
    {
        if (text->size() <= kPart) {
            XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text->data()), int(text->size()));
            return;
        }
        // In parts: the size (a lower bound) first; each part follows the deletion of the last.
        // A program that goes away is told by its window's end, not by a part left unread.
        XSelectInput(display, requestor, PropertyChangeMask | StructureNotifyMask);
        const long size = long(std::min<size_t>(text->size(), 0x7FFFFFFF));
        XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        std::erase_if(transfers, [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
        transfers.push_back(Transfer{requestor, property, type, text, 0, Clock::now() + partTime});
    }

    void NextPart(::Window requestor, Atom property)
    {
        const auto it = std::find_if(transfers.begin(), transfers.end(),
            [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
        if (it == transfers.end())
            return;
        const size_t count = std::min(kPart, it->text->size() - it->sent);
        XChangeProperty(display, requestor, property, it->type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(it->text->data() + it->sent), int(count));
        it->sent += count;
        it->deadline = Clock::now() + partTime;
        if (count > 0)
            return;
        // The empty part was the end.
        transfers.erase(it);
        if (std::none_of(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.requestor == requestor; }))
            XSelectInput(display, requestor, NoEventMask);
    }

    // A program that went away (or any X error about its window) ends its transfers.
    void DropFailed()
    {
        for (const unsigned long failed : failedWindows)
            Drop(failed);
        failedWindows.clear();
    }

    void Drop(::Window requestor)
    {
        abandoned += unsigned(std::erase_if(transfers, [&](const Transfer& t) { return t.requestor == requestor; }));
    }
};

X11Clipboard::X11Clipboard(std::unique_ptr<Server> server)
    : mServer(std::move(server))
{
}

X11Clipboard::~X11Clipboard() = default;

std::unique_ptr<X11Clipboard> X11Clipboard::Start(std::chrono::milliseconds partTime)
{
    auto server = std::make_unique<Server>();
    server->partTime = partTime;
    server->display = XOpenDisplay(nullptr);
    if (!server->display)
        return nullptr;
    Display* d = server->display;
    X11Desktop::WatchForLoss(d);
    server->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (server->wake < 0)
        return nullptr;
    server->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, server->window, PropertyChangeMask);
    server->clipboard = XInternAtom(d, "CLIPBOARD", False);
    server->targets = XInternAtom(d, "TARGETS", False);
    server->timestamp = XInternAtom(d, "TIMESTAMP", False);
    server->utf8 = XInternAtom(d, "UTF8_STRING", False);
    server->plainUTF8 = XInternAtom(d, "text/plain;charset=utf-8", False);
    server->textAtom = XInternAtom(d, "TEXT", False);
    server->incr = XInternAtom(d, "INCR", False);
    server->stamp = XInternAtom(d, "GRIX_TIMESTAMP", False);
    XSync(d, False);
    Server* running = server.get();
    server->thread = std::thread([running] { running->Run(); });
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(server)));
}

bool X11Clipboard::Offer(std::shared_ptr<const std::string> utf8)
{
    Server& s = *mServer;
    std::unique_lock lock(s.mutex);
    s.offered = std::move(utf8);
    s.offerPending = true;
    s.Wake();
    if (!s.answered.wait_for(lock, kOfferTime, [&] { return !s.offerPending; })) {
        s.offerPending = false; // not taken up later either
        s.offered.reset();
        return false;
    }
    return s.offerTaken;
}

unsigned long X11Clipboard::Window() const
{
    return mServer->window;
}

std::shared_ptr<const std::string> X11Clipboard::Text() const
{
    std::lock_guard lock(mServer->mutex);
    return mServer->served;
}

unsigned X11Clipboard::Abandoned() const
{
    return mServer->abandoned.load();
}

} // namespace grix::display
