// An X desktop of the test's own (Xvfb): its clipboard owned by a client that
// hands large texts over in parts, as GTK, xclip and Tk do; its scale.
#include "toolbox/display/Display.h"
#include "toolbox/display/X11Clipboard.h"
#include "toolbox/display/X11Desktop.h"
#include "toolbox/scrap/Scrap.h"

#include <gtest/gtest.h>


#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator counts what it holds (GCC ships no header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// SDL's X11 driver starts D-Bus for input methods, and libdbus keeps a buffer it never frees
// unless the whole library is shut down: not ours to free. The clipboard's connection to a lost
// X server is left open on purpose (closing it can wait for ever).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:XOpenDisplay\nleak:xcb_connect_to_fd\n";
}

using namespace grix::display;

namespace {

// Another program on the desktop that owns the clipboard: texts longer than a part go over
// in parts (INCR), each part put when the requestor deleted the last (after a pause, if given).
// A transfer in parts announces the text's size, or the size given (ICCCM's is a lower bound).
class ClipboardOwner {
public:
    explicit ClipboardOwner(std::string text, size_t part = 65536,
                            std::chrono::milliseconds pause = std::chrono::milliseconds(0), long announced = -1)
        : mText(std::move(text)), mPart(part), mPause(pause), mAnnounced(announced < 0 ? long(mText.size()) : announced)
    {
        mDisplay = XOpenDisplay(nullptr);
        if (!mDisplay)
            return;
        mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 1, 1, 0, 0, 0);
        mClipboard = XInternAtom(mDisplay, "CLIPBOARD", False);
        mUTF8 = XInternAtom(mDisplay, "UTF8_STRING", False);
        mIncr = XInternAtom(mDisplay, "INCR", False);
        XSetSelectionOwner(mDisplay, mClipboard, mWindow, CurrentTime);
        XSync(mDisplay, False);
        mServer = std::thread([this] { Serve(); });
    }
    ~ClipboardOwner()
    {
        mStop = true;
        if (mServer.joinable())
            mServer.join();
        if (mDisplay)
            XCloseDisplay(mDisplay);
    }
    bool Owns() const { return mDisplay != nullptr; }
    /// The parts put so far, the empty one at the end among them.
    unsigned PartsSent() const { return mPartsSent.load(); }

private:
    void Serve()
    {
        Window requestor = 0;
        Atom property = 0;
        size_t sent = 0;
        bool inParts = false;
        bool partDue = false;
        std::chrono::steady_clock::time_point dueAt;
        while (!mStop) {
            if (partDue && std::chrono::steady_clock::now() >= dueAt) {
                partDue = false;
                const size_t count = std::min(mPart, mText.size() - sent);
                XChangeProperty(mDisplay, requestor, property, mUTF8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(mText.data() + sent), int(count));
                sent += count;
                ++mPartsSent;
                if (count == 0)
                    inParts = false; // the empty part was the end
                XFlush(mDisplay);
            }
            while (XPending(mDisplay) > 0) {
                XEvent e;
                XNextEvent(mDisplay, &e);
                if (e.type == SelectionRequest) {
                    const XSelectionRequestEvent& r = e.xselectionrequest;
                    XEvent answer{};
                    answer.xselection.type = SelectionNotify;
                    answer.xselection.requestor = r.requestor;
                    answer.xselection.selection = r.selection;
                    answer.xselection.target = r.target;
                    answer.xselection.time = r.time;
                    answer.xselection.property = None;
                    if (r.target == mUTF8) {
                        answer.xselection.property = r.property;
                        if (mText.size() > mPart) {
                            const long size = mAnnounced;
                            XSelectInput(mDisplay, r.requestor, PropertyChangeMask);
                            XChangeProperty(mDisplay, r.requestor, r.property, mIncr, 32, PropModeReplace,
                                            reinterpret_cast<const unsigned char*>(&size), 1);
                            requestor = r.requestor;
                            property = r.property;
                            sent = 0;
                            inParts = true;
                        } else {
                            XChangeProperty(mDisplay, r.requestor, r.property, mUTF8, 8, PropModeReplace,
                                            reinterpret_cast<const unsigned char*>(mText.data()), int(mText.size()));
                        }
                    }
                    XSendEvent(mDisplay, r.requestor, False, 0, &answer);
                } else if (e.type == PropertyNotify && inParts && e.xproperty.window == requestor
                           && e.xproperty.atom == property && e.xproperty.state == PropertyDelete) {
                    partDue = true;
                    dueAt = std::chrono::steady_clock::now() + mPause;
                }
                XFlush(mDisplay);
            }
            pollfd wait{ConnectionNumber(mDisplay), POLLIN, 0};
            poll(&wait, 1, 20);
        }
    }

    std::string mText;
    size_t mPart;
    std::chrono::milliseconds mPause;
    long mAnnounced;
    std::atomic<unsigned> mPartsSent{0};
    Display* mDisplay = nullptr;
    Window mWindow = 0;
    Atom mClipboard = 0, mUTF8 = 0, mIncr = 0;
    std::atomic<bool> mStop{false};
    std::thread mServer;
};

// A text of the size with line ends the desktop's way.
std::string Lines(size_t size)
{
    const std::string line = "0123456789 abcdefghij \xC3\xA9\xE2\x82\xAC ABCDEFGHIJ\n";
    std::string text;
    while (text.size() + line.size() <= size)
        text += line;
    return text;
}

// A program's standard output (stdout of argv[0] run with the environment); false when it could
// not run or ended with another status than 0.
bool Output(const std::vector<std::string>& args, std::string& out)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const bool started = posix_spawn(&child, args[0].c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    out.clear();
    char buffer[65536];
    for (ssize_t got; started && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(got));
    close(pipeFds[0]);
    int status = 0;
    return started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Another program asking for the clipboard as ICCCM has it, over a connection of its own.
// Waits are bounded, and block on the connection.
class Requestor {
public:
    Requestor()
    {
        mDisplay = XOpenDisplay(nullptr);
        if (!mDisplay)
            return;
        mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(mDisplay, mWindow, PropertyChangeMask);
        mProperty = Named("TAKEN");
        XSync(mDisplay, False);
    }
    ~Requestor()
    {
        if (mDisplay)
            XCloseDisplay(mDisplay);
    }
    Requestor(const Requestor&) = delete;
    Requestor& operator=(const Requestor&) = delete;

    bool Connected() const { return mDisplay != nullptr; }
    Atom Named(const char* name) { return XInternAtom(mDisplay, name, False); }
    Atom Property() const { return mProperty; }

    // The X server's time now: that of a change of a property of ours.
    Time ServerTime()
    {
        const Atom stamp = Named("STAMP");
        XChangeProperty(mDisplay, mWindow, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        const bool told = WaitFor(event, [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.atom == stamp;
        });
        return told ? event.xproperty.time : CurrentTime;
    }

    // Asks for the clipboard as the target at the time: the property the owner's answer names
    // (None: refused, or no answer in time).
    Atom Ask(const char* target, Time time = CurrentTime)
    {
        XConvertSelection(mDisplay, Named("CLIPBOARD"), Named(target), mProperty, mWindow, time);
        XEvent event;
        if (!WaitFor(event, [&](const XEvent& e) { return e.type == SelectionNotify; })) {
            ADD_FAILURE() << "no answer to a request for " << target;
            return None;
        }
        return event.xselection.property;
    }

    // Asks and goes at once: the window is gone before the owner can answer (the server is
    // ours alone meanwhile).
    void AskAndLeave(const char* target)
    {
        XGrabServer(mDisplay);
        XConvertSelection(mDisplay, Named("CLIPBOARD"), Named(target), mProperty, mWindow, CurrentTime);
        Leave();
        XUngrabServer(mDisplay);
        XSync(mDisplay, False);
    }

    // The property's type and bytes, deleted: in a transfer in parts that asks for the next part.
    Atom Take(std::string& bytes)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bytes.clear();
        if (XGetWindowProperty(mDisplay, mWindow, mProperty, 0, 1 << 24, True, AnyPropertyType, &type, &format,
                               &count, &after, &data) != Success)
            return None;
        if (data && format == 8)
            bytes.assign(reinterpret_cast<const char*>(data), count);
        if (data)
            XFree(data);
        XFlush(mDisplay);
        return type;
    }

    // Waits for the next part of a transfer in parts to be put.
    bool PartCame()
    {
        XEvent event;
        return WaitFor(event, [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.atom == mProperty && e.xproperty.state == PropertyNewValue;
        });
    }

    // After an answer that announces a transfer in parts: takes it whole, each part after the
    // pause. False when a part did not come.
    bool TakeInParts(std::string& whole, std::chrono::milliseconds pause = std::chrono::milliseconds(0))
    {
        whole.clear();
        std::string part;
        if (Take(part) != Named("INCR"))
            return false;
        while (PartCame()) {
            std::this_thread::sleep_for(pause);
            Take(part);
            if (part.empty())
                return true;
            whole += part;
        }
        return false;
    }

    // The program's window goes; its connection stays.
    void Leave()
    {
        XDestroyWindow(mDisplay, mWindow);
        XSync(mDisplay, False);
    }

private:
    template <class Matches>
    bool WaitFor(XEvent& event, Matches matches)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (true) {
            while (XPending(mDisplay) > 0) {
                XNextEvent(mDisplay, &event);
                if (matches(event))
                    return true;
            }
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                return false;
            pollfd wait{ConnectionNumber(mDisplay), POLLIN, 0};
            poll(&wait, 1, int(left));
        }
    }

    Display* mDisplay = nullptr;
    Window mWindow = 0;
    Atom mProperty = 0;
};

// Waits (sleeping) until the server has abandoned that many transfers in parts, at most within.
bool AbandonedWithin(const X11Clipboard& served, unsigned count, std::chrono::milliseconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (served.Abandoned() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return served.Abandoned() == count;
}

// The bytes the process holds from the allocator now.
size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

class OnAnXServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sSavedDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        StartServer("800x600x24");
    }
    static void TearDownTestSuite()
    {
        StopServer(SIGTERM);
        if (sSavedDisplay.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", sSavedDisplay.c_str(), 1);
    }
    // Starts a server of its own with one screen (WxHxDEPTH) and points DISPLAY at it; sServer
    // stays 0 when it cannot.
    static void StartServer(const char* screen)
    {
        const char* server = "/usr/bin/Xvfb";
        int told[2];
        if (access(server, X_OK) != 0 || pipe(told) != 0)
            return;
        // The server picks a free display and writes its number to the pipe once it listens. It
        // must not reset when its last client leaves: a connection made during the reset is refused.
        const std::string fd = std::to_string(told[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                              "-noreset", nullptr};
        if (posix_spawn(&sServer, server, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            sServer = 0;
        close(told[1]);
        std::string number;
        pollfd wait{told[0], POLLIN, 0};
        char c = 0;
        while (sServer > 0 && poll(&wait, 1, 20000) > 0 && read(told[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(told[0]);
        if (number.empty()) {
            if (sServer > 0) {
                kill(sServer, SIGTERM);
                waitpid(sServer, nullptr, 0);
            }
            sServer = 0;
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    static void StopServer(int signal)
    {
        if (sServer <= 0)
            return;
        kill(sServer, signal);
        waitpid(sServer, nullptr, 0);
        sServer = 0;
    }
    void SetUp() override
    {
        if (sServer <= 0)
            GTEST_SKIP() << "no Xvfb";
        StopDisplay();
        unsetenv("GRIX_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    void TearDown() override
    {
        StopDisplay();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }

    static pid_t sServer;
    static std::string sSavedDisplay;
};

pid_t OnAnXServer::sServer = 0;
std::string OnAnXServer::sSavedDisplay;

// A desktop of 1920x1080 of its own (before the tests that lose their server: SDL cannot open
// another display in the process after that).
class OnALargeXServer : public OnAnXServer {
protected:
    static void SetUpTestSuite()
    {
        sSavedDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        StartServer("1920x1080x24");
    }
};

// The program's window takes most of the screen, so that drawn at twice the size it still
// leaves documents their room (it stopped at 1440x960 and left a 720x480 screen).
TEST_F(OnALargeXServer, TheWindowTakesMostOfTheScreen)
{
    setenv("GRIX_SCALE", "2", 1);
    StartDisplay();
    unsetenv("GRIX_SCALE");
    ASSERT_STREQ(TheBackend().Name(), "sdl");
    EXPECT_EQ(TheScreen().Width(), 1728 / 2);
    EXPECT_EQ(TheScreen().Height(), 972 / 2);
}

// A paste of megabytes from another program arrives whole, through the scrap as the Edit menu
// reads it (it came back empty when the owner handed it over in parts).
TEST_F(OnAnXServer, ALargeTextFromAnotherProgramPastesWhole)
{
    StartDisplay();
    ASSERT_STREQ(TheBackend().Name(), "sdl");
    const std::string text = Lines(2600000);
    ClipboardOwner owner(text);
    ASSERT_TRUE(owner.Owns());
    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    Size size = 0;
    ASSERT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeUnicode, &size), noErr);
    std::u16string unicode(size_t(size) / 2, u'\0');
    ASSERT_EQ(GetScrapFlavorData(scrap, kScrapFlavorTypeUnicode, &size, unicode.data()), noErr);
    const size_t lines = text.size() / 39; // 39 bytes a line
    ASSERT_EQ(unicode.size(), lines * 36); // 35 characters and a return
    EXPECT_EQ(unicode.substr(0, 36), u"0123456789 abcdefghij \u00E9\u20AC ABCDEFGHIJ\r");
    EXPECT_EQ(unicode.substr(unicode.size() - 36), unicode.substr(0, 36));
}

// What Grix copied pastes back at once: its own server owns the clipboard, and nobody is asked.
TEST_F(OnAnXServer, OurOwnCopyIsReadBackAtOnce)
{
    StartDisplay();
    ASSERT_STREQ(TheBackend().Name(), "sdl");
    for (const char* text : {"ours", "ours again, \xC3\xA9"}) {
        SCOPED_TRACE(text);
        TheBackend().SetClipboardText(text);
        const auto start = std::chrono::steady_clock::now();
        std::string got;
        EXPECT_TRUE(TheBackend().GetClipboardText(got));
        EXPECT_EQ(got, text);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    // Another program's text afterwards is that program's.
    ClipboardOwner owner(Lines(300));
    ASSERT_TRUE(owner.Owns());
    std::string got;
    EXPECT_TRUE(TheBackend().GetClipboardText(got));
    EXPECT_EQ(got, Lines(300));
}

// A copy past the X server's largest request (16 MB here) went into one request: the server
// refused it, Xlib's default handler ended the program, and every window was lost. It goes over
// in parts, exactly, to another program (xclip), and the desktop is told which forms the text
// takes.
TEST_F(OnAnXServer, ABigCopyIsServedInParts)
{
    StartDisplay();
    ASSERT_STREQ(TheBackend().Name(), "sdl");
    TheBackend().SetCursor(nullptr, SystemCursor::kArrow); // as the application starts
    std::string text = Lines(20 << 20);
    text += "\xEC\xB2\xB4\xEA\xB2\xB0(TIGHTENING)\t\xE5\x90\xB3 \xF0\x9F\x98\x80\n"; // 체결, 吳, 😀
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeUTF8, kScrapFlavorMaskNone, Size(text.size()), text.data()), noErr);

    // The reader of another program.
    if (access("/usr/bin/xclip", X_OK) == 0) {
        std::string got;
        ASSERT_TRUE(Output({"/usr/bin/xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, got));
        EXPECT_EQ(got.size(), text.size());
        EXPECT_TRUE(got == text);
        ASSERT_TRUE(Output({"/usr/bin/xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}, got));
        for (const char* form : {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TARGETS"})
            EXPECT_NE(got.find(form), std::string::npos) << form << " in " << got;
        ASSERT_TRUE(Output({"/usr/bin/xclip", "-o", "-selection", "clipboard", "-t", "STRING"}, got));
        EXPECT_TRUE(got.ends_with("HIJ\n??(TIGHTENING)\t? ?\n")) << got.substr(got.size() - 30); // none in Latin-1
    } else {
        ADD_FAILURE() << "xclip is missing: tools/bootstrap installs it";
    }
    // And this Grix pastes its own copy without asking anybody.
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeUTF8, &size), noErr);
    EXPECT_EQ(size_t(size), text.size());
}

// A program that goes away in the middle of a transfer in parts makes the next part an X error;
// Xlib's default handler ended the program on any. The transfer is abandoned as the program's
// window goes (not a part's deadline later) and the clipboard served on.
TEST_F(OnAnXServer, AProgramThatLeavesMidTransferLeavesTheClipboardServed)
{
    std::unique_ptr<X11Clipboard> served = X11Clipboard::Start();
    ASSERT_NE(served, nullptr);
    const std::string text = Lines(3 * X11Clipboard::kPart);
    ASSERT_TRUE(served->Offer(std::make_shared<const std::string>(text)));
    {
        // The program takes the first part, deletes it (which asks for the next) and goes.
        Requestor leaving;
        ASSERT_TRUE(leaving.Connected());
        ASSERT_EQ(leaving.Ask("UTF8_STRING"), leaving.Property());
        std::string part;
        EXPECT_EQ(leaving.Take(part), leaving.Named("INCR"));
        ASSERT_TRUE(leaving.PartCame());
        leaving.Take(part);
        leaving.Leave();
    }
    EXPECT_TRUE(AbandonedWithin(*served, 1, std::chrono::seconds(X11Clipboard::kPartSeconds / 2)));
    std::unique_ptr<X11Desktop> reader = X11Desktop::Open(nullptr, 0);
    ASSERT_NE(reader, nullptr);
    std::string got;
    ASSERT_EQ(reader->ReadText(got, kLargestDesktopText), X11Desktop::Read::kText);
    EXPECT_TRUE(got == text);
    ASSERT_NE(served->Text(), nullptr);

    // Another program's copy takes the clipboard: the text is no longer served.
    ClipboardOwner owner(Lines(300));
    ASSERT_TRUE(owner.Owns());
    for (int i = 0; i < 500 && served->Text(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(served->Text(), nullptr);
    // An empty offer gives the clipboard up, and owning it again works.
    EXPECT_TRUE(served->Offer(std::make_shared<const std::string>("again")));
    ASSERT_EQ(reader->ReadText(got, kLargestDesktopText), X11Desktop::Read::kText);
    EXPECT_EQ(got, "again");
    EXPECT_TRUE(served->Offer(std::make_shared<const std::string>()));
    EXPECT_EQ(reader->ReadText(got, kLargestDesktopText), X11Desktop::Read::kNoText);
}

// A program that goes while a transfer in parts waits for it is let go at once, not a part's
// deadline later: whether its window goes after the answer (the X server says so) or before it
// (the answer meets X errors). The clipboard is served on.
TEST_F(OnAnXServer, ATransferInPartsEndsAsItsProgramGoes)
{
    std::unique_ptr<X11Clipboard> served = X11Clipboard::Start();
    ASSERT_NE(served, nullptr);
    const std::string text = Lines(3 * X11Clipboard::kPart);
    ASSERT_TRUE(served->Offer(std::make_shared<const std::string>(text)));
    struct Case {
        const char* name;
        void (*go)(Requestor&);
    };
    const Case cases[] = {
        {"its window goes after the answer, before any part is taken",
         [](Requestor& r) {
             ASSERT_EQ(r.Ask("UTF8_STRING"), r.Property());
             r.Leave();
         }},
        {"its window is gone before the answer", [](Requestor& r) { r.AskAndLeave("UTF8_STRING"); }},
    };
    unsigned abandoned = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Requestor leaving;
        ASSERT_TRUE(leaving.Connected());
        c.go(leaving);
        EXPECT_TRUE(AbandonedWithin(*served, ++abandoned, std::chrono::seconds(X11Clipboard::kPartSeconds / 2)));
    }
    Requestor reader;
    ASSERT_TRUE(reader.Connected());
    ASSERT_EQ(reader.Ask("UTF8_STRING"), reader.Property());
    std::string got;
    EXPECT_TRUE(reader.TakeInParts(got));
    EXPECT_TRUE(got == text);
}

// Each part taken renews the time for the next, so a slow program gets the whole of a text
// however long the whole takes; a part left unread ends the transfer once that time is out.
TEST_F(OnAnXServer, EachPartTakenRenewsTheTimeForTheNext)
{
    constexpr auto kPartTime = std::chrono::milliseconds(1500);
    constexpr auto kPause = std::chrono::milliseconds(300);
    std::unique_ptr<X11Clipboard> served = X11Clipboard::Start(kPartTime);
    ASSERT_NE(served, nullptr);
    // Six parts and the empty end, a pause before taking each: longer in all than a part's time.
    const std::string text = Lines(6 * X11Clipboard::kPart);
    static_assert(7 * kPause > kPartTime);
    ASSERT_TRUE(served->Offer(std::make_shared<const std::string>(text)));
    Requestor slow;
    ASSERT_TRUE(slow.Connected());
    ASSERT_EQ(slow.Ask("UTF8_STRING"), slow.Property());
    std::string got;
    EXPECT_TRUE(slow.TakeInParts(got, kPause));
    EXPECT_TRUE(got == text);
    EXPECT_EQ(served->Abandoned(), 0u);

    Requestor stalled;
    ASSERT_TRUE(stalled.Connected());
    ASSERT_EQ(stalled.Ask("UTF8_STRING"), stalled.Property());
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(stalled.Take(got), stalled.Named("INCR")); // asks for the first part
    ASSERT_TRUE(stalled.PartCame());
    EXPECT_TRUE(AbandonedWithin(*served, 1, 4 * kPartTime));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, kPartTime);
}

// A request made before Grix owned the clipboard (its time is older than the copy) was meant for
// the owner before: it is refused. One of a later time, or of no time, is answered.
TEST_F(OnAnXServer, ARequestOlderThanTheCopyIsRefused)
{
    std::unique_ptr<X11Clipboard> served = X11Clipboard::Start();
    ASSERT_NE(served, nullptr);
    Requestor reader;
    ASSERT_TRUE(reader.Connected());
    const Time before = reader.ServerTime();
    ASSERT_NE(before, Time(CurrentTime));
    ASSERT_TRUE(served->Offer(std::make_shared<const std::string>("copied")));
    const Time after = reader.ServerTime();
    struct Case {
        const char* name;
        Time time;
        bool answered;
    };
    const Case cases[] = {
        {"older than the copy", before - 1, false},
        {"after the copy", after, true},
        {"no time", CurrentTime, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Atom property = reader.Ask("UTF8_STRING", c.time);
        EXPECT_EQ(property, c.answered ? reader.Property() : Atom(None));
        std::string got;
        if (property != None) {
            reader.Take(got);
            EXPECT_EQ(got, "copied");
        }
    }
}

// Programs taking a large copy as STRING at once: each request made a Latin-1 copy of its own
// (eight readers of 64 MiB took the process from 76 to 719 MB). It is made once and shared.
TEST_F(OnAnXServer, ProgramsTakingTheCopyAsLatin1ShareOneConversion)
{
    std::unique_ptr<X11Clipboard> served = X11Clipboard::Start();
    ASSERT_NE(served, nullptr);
    const auto text = std::make_shared<const std::string>(Lines(4 << 20));
    ASSERT_TRUE(served->Offer(text));
    const size_t before = HeapInUse();
    std::vector<std::unique_ptr<Requestor>> readers;
    for (int i = 0; i < 8; ++i) {
        readers.push_back(std::make_unique<Requestor>());
        ASSERT_TRUE(readers.back()->Connected());
        ASSERT_EQ(readers.back()->Ask("STRING"), readers.back()->Property());
    }
    // Eight transfers in parts are under way, none of them taken yet.
    const size_t grown = HeapInUse() - before;
    EXPECT_LT(grown, 2 * text->size()) << grown / 1024 << " KB";
    std::string got;
    EXPECT_TRUE(readers.front()->TakeInParts(got));
    EXPECT_TRUE(got == X11Latin1(*text));
    // A new copy is served in its own Latin-1 form.
    ASSERT_TRUE(served->Offer(std::make_shared<const std::string>("na\xC3\xAFve")));
    Requestor next;
    ASSERT_TRUE(next.Connected());
    ASSERT_EQ(next.Ask("STRING"), next.Property());
    EXPECT_EQ(next.Take(got), Atom(XA_STRING));
    EXPECT_EQ(got, "na\xEFve");
}

// A request the X server refuses is reported and the program goes on: Xlib's default handler
// ended the process.
TEST_F(OnAnXServer, AnXErrorIsReportedAndTheProgramGoesOn)
{
    StartDisplay();
    ASSERT_STREQ(TheBackend().Name(), "sdl");
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    testing::internal::CaptureStderr();
    XChangeProperty(display, Window(0x7FFFFFF0), XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("x"), 1);
    XSync(display, False);
    const std::string said = testing::internal::GetCapturedStderr();
    XCloseDisplay(display);
    EXPECT_NE(said.find("the X server refused a request"), std::string::npos) << said;
}

// The X server says when the clipboard changes: nothing needs reading to find out; a text
// past the limit is refused rather than taken.
TEST_F(OnAnXServer, ChangesAreToldAndTooLargeATextIsRefused)
{
    std::unique_ptr<X11Desktop> clipboard = X11Desktop::Open(nullptr, 0);
    ASSERT_NE(clipboard, nullptr);
    ASSERT_TRUE(clipboard->WatchesChanges());
    std::string got;
    EXPECT_EQ(clipboard->ReadText(got, 1000), X11Desktop::Read::kNoText);
    const UInt32 before = clipboard->ChangeCount();
    {
        ClipboardOwner owner(Lines(300));
        ASSERT_TRUE(owner.Owns());
        for (int i = 0; i < 50 && clipboard->ChangeCount() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GT(clipboard->ChangeCount(), before);
        EXPECT_EQ(clipboard->ReadText(got, 1000), X11Desktop::Read::kText);
        EXPECT_EQ(got, Lines(300));
        EXPECT_EQ(clipboard->ReadText(got, 100), X11Desktop::Read::kTooLarge);
    }
    {
        ClipboardOwner owner(Lines(200000), 4000); // in parts
        ASSERT_TRUE(owner.Owns());
        EXPECT_EQ(clipboard->ReadText(got, 1 << 20), X11Desktop::Read::kText);
        EXPECT_EQ(got.size(), Lines(200000).size());
        EXPECT_EQ(clipboard->ReadText(got, 100000), X11Desktop::Read::kTooLarge);
    }
    UInt32 delay = 0, interval = 0;
    EXPECT_TRUE(clipboard->KeyRepeat(delay, interval));
    EXPECT_GT(interval, 0u);
}

// An owner that hands its text over in tiny parts, slowly, held the event loop for as long as it
// liked (each part had 3 seconds): the whole transfer has one deadline. A transfer in parts that
// announces more than the limit is refused before any part is taken.
TEST_F(OnAnXServer, ASlowOrOversizedTransferInPartsIsAbandoned)
{
    std::unique_ptr<X11Desktop> clipboard = X11Desktop::Open(nullptr, 0);
    ASSERT_NE(clipboard, nullptr);
    std::string got = "before";
    {
        // 400 parts of 16 bytes, one each 50 ms: 20 seconds in all.
        const std::string text = Lines(6400);
        ClipboardOwner owner(text, 16, std::chrono::milliseconds(50));
        ASSERT_TRUE(owner.Owns());
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(clipboard->ReadText(got, 1 << 20), X11Desktop::Read::kTooSlow);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_GE(took, std::chrono::seconds(X11Desktop::kTransferSeconds));
        EXPECT_EQ(got, "before");
    }
    {
        ClipboardOwner owner(Lines(200000), 4000);
        ASSERT_TRUE(owner.Owns());
        EXPECT_EQ(clipboard->ReadText(got, 1000), X11Desktop::Read::kTooLarge);
        EXPECT_EQ(got, "before");
    }
}

// The paste limit holds for a transfer in parts whatever its owner announces (ICCCM's size is a
// lower bound): one that announces more is refused before any part is taken; one that announces
// less is refused as soon as its parts pass the limit, not read to its end.
TEST_F(OnAnXServer, ThePasteLimitHoldsWhateverTheOwnerAnnounces)
{
    std::unique_ptr<X11Desktop> clipboard = X11Desktop::Open(nullptr, 0);
    ASSERT_NE(clipboard, nullptr);
    const std::string text = Lines(200000);
    constexpr size_t kLimit = 100000, kPart = 4000;
    std::string got = "before";
    {
        ClipboardOwner owner(text, kPart);
        ASSERT_TRUE(owner.Owns());
        EXPECT_EQ(clipboard->ReadText(got, kLimit), X11Desktop::Read::kTooLarge);
        EXPECT_LE(owner.PartsSent(), 1u); // the refusal deletes the announcement, which asks for one
    }
    {
        ClipboardOwner owner(text, kPart, std::chrono::milliseconds(0), 1000);
        ASSERT_TRUE(owner.Owns());
        EXPECT_EQ(clipboard->ReadText(got, kLimit), X11Desktop::Read::kTooLarge);
        EXPECT_LE(owner.PartsSent(), kLimit / kPart + 2);
    }
    EXPECT_TRUE(got == "before") << got.size() << " bytes pasted";
}

// The desktop's scale: its fonts' resolution over 96, as a whole factor.
TEST_F(OnAnXServer, TheDesktopsScaleComesFromItsFontResolution)
{
    unsetenv("GDK_SCALE");
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Atom resources = XInternAtom(display, "RESOURCE_MANAGER", False);
    struct Case {
        const char* resources;
        int scale;
    };
    const Case cases[] = {
        {"", 1},
        {"Xft.dpi:\t96\n", 1},
        {"Xcursor.size:\t48\nXft.dpi:\t192\n", 2},
        {"Xft.dpi:\t144\n", 1}, // one and a half: no doubling
        {"Xft.dpi:\t288\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        XChangeProperty(display, DefaultRootWindow(display), resources, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(c.resources), int(std::strlen(c.resources)));
        XSync(display, False);
        EXPECT_EQ(X11Desktop::Open(nullptr, 0)->DesktopScale(), c.scale);
    }
    XDeleteProperty(display, DefaultRootWindow(display), resources);
    XCloseDisplay(display);
}

// What the desktop's task bar and window list show of the program's window: its title in UTF-8
// (whatever the C library's locale) and its icon.
TEST_F(OnAnXServer, TheWindowsTitleAndIconReachTheDesktop)
{
    StartDisplay();
    ASSERT_STREQ(TheBackend().Name(), "sdl");
    const std::string title = "Z\xC3\xBCrich.csv \xE2\x80\x94 Grix";
    TheBackend().SetTitle(title);
    TheBackend().SetIcon(2, 1, {0xFFFF0000, 0x800000FF});
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto property = [&](Window window, const char* name) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 16, False,
                AnyPropertyType, &type, &format, &count, &after, &data) == Success && data) {
            // Xlib hands 32-bit items over as longs.
            for (unsigned long i = 0; i < count; ++i)
                values.push_back(format == 8 ? data[i] : reinterpret_cast<unsigned long*>(data)[i] & 0xFFFFFFFFUL);
            XFree(data);
        }
        return values;
    };
    // The window the title names; SDL's other windows have none.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    ASSERT_TRUE(XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count));
    std::vector<unsigned long> icon;
    int named = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const std::vector<unsigned long> name = property(children[i], "_NET_WM_NAME");
        if (std::string(name.begin(), name.end()) != title)
            continue;
        ++named;
        icon = property(children[i], "_NET_WM_ICON");
        const std::vector<unsigned long> latin1 = property(children[i], "WM_NAME");
        EXPECT_EQ(std::string(latin1.begin(), latin1.end()), "Z\xFCrich.csv - Grix");
    }
    XFree(children);
    XCloseDisplay(display);
    EXPECT_EQ(named, 1);
    EXPECT_EQ(icon, (std::vector<unsigned long>{2, 1, 0xFFFF0000, 0x800000FF}));
}

// The X server going away under a running window (a logout, a crash): the loop is asked to quit
// once, within a bound; the waits that follow sleep rather than spin; the display then closes
// without touching the dead connection. (The process used to end in exit() from inside SDL.)
TEST_F(OnAnXServer, ALostServerAsksToQuitOnceAndTheWaitsDoNotSpin)
{
    StartDisplay();
    ASSERT_STREQ(TheBackend().Name(), "sdl");
    Pump(0);
    PendingInput().clear();
    // The server goes while the loop waits for input for ever (the program at rest).
    std::thread killer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        StopServer(SIGKILL);
    });
    using Clock = std::chrono::steady_clock;
    const auto countQuits = [] {
        int quits = 0;
        for (const Input& in : PendingInput())
            quits += in.kind == InputKind::kQuit;
        PendingInput().clear();
        return quits;
    };
    int quits = 0;
    const Clock::time_point lost = Clock::now();
    // The wait for ever ends: one that never returned would be ended by the alarm, failing the test.
    alarm(60);
    while (quits == 0 && Clock::now() - lost < std::chrono::seconds(10)) {
        Pump(kWaitForever);
        quits += countQuits();
    }
    alarm(0);
    killer.join();
    EXPECT_EQ(quits, 1);

    // Half a second of waits: a spinning wait would use most of it.
    timespec before{}, after{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    const Clock::time_point waited = Clock::now();
    for (int i = 0; i < 5; ++i) {
        Pump(100);
        quits += countQuits();
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    EXPECT_GE(Clock::now() - waited, std::chrono::milliseconds(400));
    const double cpu = double(after.tv_sec - before.tv_sec) + double(after.tv_nsec - before.tv_nsec) / 1e9;
    EXPECT_LT(cpu, 0.25);
    EXPECT_EQ(quits, 1);
    FlushScreen();
    StopDisplay();
}

} // namespace
