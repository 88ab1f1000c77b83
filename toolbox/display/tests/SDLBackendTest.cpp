// The SDL back end under SDL's dummy video driver: no real display needed.
#include "toolbox/display/Display.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/scrap/Scrap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

using namespace grix::display;

namespace {

// Prepares the environment for SDL's dummy driver but starts nothing: each test sets its own
// variables first and then calls Open or StartDisplay. The helpers push raw SDL events in and read
// Toolbox events out, so a test covers the whole path between them.
class SDLScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        StopDisplay();
        // Either variable, left over from the shell, would change the outcome: the first can force
        // the headless back end, the second divides window coordinates.
        unsetenv("GRIX_DISPLAY");
        unsetenv("GRIX_SCALE");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1); // no GL driver loaded behind the window
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    void TearDown() override
    {
        StopDisplay();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        unsetenv("GRIX_SCALE");
        // Event state is kept apart from the display and outlives it, so it is reset separately to
        // keep one test's leftovers from the next.
        grix::events::ResetEventState();
        grix::events::ResetAppleEvents();
    }
    // Returns false when StartDisplay fell back to another back end, and the tests then skip
    // instead of failing. Variables read at the start, such as GRIX_SCALE, must be set before this
    // call.
    bool Open()
    {
        StartDisplay();
        return std::string(TheBackend().Name()) == "sdl";
    }
    // Returns the next event, or what the last try filled in when none came. Each try sleeps for
    // at most one tick, a sixtieth of a second, so 50 tries give up after somewhat under a second.
    static EventRecord Next()
    {
        EventRecord event{};
        for (int i = 0; i < 50; ++i) {
            if (WaitNextEvent(everyEvent, &event, 1, nullptr))
                return event;
        }
        return event;
    }
    // Takes the event by value, and SDL copies it into its queue, so callers may reuse their
    // variable at once. A failed assertion returns from this helper only; the calling test carries
    // on with the failure recorded.
    static void Push(SDL_Event e)
    {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    /// A press (SDL_MOUSEBUTTONDOWN) or release of a button at a point of the window.
    static void PushButton(Uint32 type, Uint8 button, int x = 0, int y = 0)
    {
        SDL_Event e{};
        e.type = type;
        // Relies on the display's window being the first one SDL made, which has id 1. Without
        // such a window the event carries id 0.
        SDL_Window* window = SDL_GetWindowFromID(1);
        e.button.windowID = window ? SDL_GetWindowID(window) : 0;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
};

// Starts at a value other than noErr, so the test can tell a handler that ran and succeeded from
// one that never ran.
OSErr gOpened = 1;
long gOpenedCount = 0;
// Runs inside AEProcessAppleEvent and leaves its findings in the two globals for the test to
// check. The list it gets is a copy that it owns and must dispose of.
OSErr CountDocuments(const AppleEvent* event, AppleEvent*, SRefCon)
{
    AEDescList list;
    gOpened = AEGetParamDesc(event, keyDirectObject, typeAEList, &list);
    AECountItems(&list, &gOpenedCount);
    AEDisposeDesc(&list);
    return noErr;
}

} // namespace

TEST_F(SDLScreen, FallsBackToHeadlessWhenNoDisplayOpens)
{
    // Replaces the dummy driver set by the fixture with a name SDL does not know, so opening the
    // display fails.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    StartDisplay();
    EXPECT_STREQ(TheBackend().Name(), "headless");
    EXPECT_GT(TheScreen().Width(), 0);
}

TEST_F(SDLScreen, HeadlessIsForcedByTheEnvironment)
{
    setenv("GRIX_DISPLAY", "headless", 1);
    StartDisplay();
    EXPECT_STREQ(TheBackend().Name(), "headless");
    // The fixture's TearDown does not clear this variable.
    unsetenv("GRIX_DISPLAY");
}

TEST_F(SDLScreen, InputPostedThroughSDLArrivesAsToolboxEvents)
{
    if (!Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    EXPECT_TRUE(TheBackend().Live());
    SDL_Window* window = SDL_GetWindowFromID(1);
    const Uint32 windowID = window ? SDL_GetWindowID(window) : 0;

    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 30);
    EventRecord event = Next();
    EXPECT_EQ(event.what, mouseDown);
    EXPECT_EQ(event.where.h, 40);
    EXPECT_EQ(event.where.v, 30);
    // On the Mac this bit is set while the button is up, so a press must arrive with it clear.
    EXPECT_EQ(event.modifiers & btnState, 0);

    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 41, 31);
    event = Next();
    EXPECT_EQ(event.what, mouseUp);
    EXPECT_EQ(event.where.h, 41);

    // The other button is a control-click; a second button pressed meanwhile changes nothing.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT})
            PushButton(type, button);
    // Four SDL events are queued: right down, left down, right up, left up. Just one press and one
    // release may come out; a mouseDown in place of the mouseUp below would mean the left button
    // had been counted too.
    event = Next();
    EXPECT_EQ(event.what, mouseDown);
    EXPECT_NE(event.modifiers & controlKey, 0);
    event = Next();
    EXPECT_EQ(event.what, mouseUp);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowID;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.scancode = SDL_SCANCODE_Q;
    // The desktop's Control key plays the part of Command, so the event must carry cmdKey with the
    // plain letter q.
    e.key.keysym.mod = KMOD_LCTRL;
    Push(e);
    event = Next();
    EXPECT_EQ(event.what, keyDown);
    EXPECT_EQ(event.message & charCodeMask, UInt32('q'));
    EXPECT_NE(event.modifiers & cmdKey, 0);

    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowID;
    // Two bytes of UTF-8 that must become a single Mac Roman character code in one keyDown.
    SDL_strlcpy(e.text.text, "\xC3\xA9", sizeof e.text.text);
    Push(e);
    event = Next();
    EXPECT_EQ(event.what, keyDown);
    EXPECT_EQ(event.message & charCodeMask, 0x8Eu); // e acute in Mac Roman

    // A command key arrives once, though the desktop types its character too.
    SDL_SetModState(KMOD_LCTRL);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowID;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_EQUALS;
    e.key.keysym.scancode = SDL_SCANCODE_EQUALS;
    e.key.keysym.mod = KMOD_LCTRL;
    Push(e);
    e = SDL_Event{};
    // A text event has no modifier field, so the Control key held with it shows only in SDL's own
    // modifier state, which is set above.
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowID;
    SDL_strlcpy(e.text.text, "=", sizeof e.text.text);
    Push(e);
    event = Next();
    EXPECT_EQ(event.what, keyDown);
    EXPECT_EQ(event.message & charCodeMask, UInt32('='));
    EXPECT_NE(event.modifiers & cmdKey, 0);
    // Had the typed "=" been passed on as well, it would turn up here as a second keyDown. This
    // read uses up all of Next's tries.
    EXPECT_EQ(Next().what, nullEvent);
    // The modifier state belongs to SDL, not to this test; left set, Control would seem held in
    // what follows.
    SDL_SetModState(KMOD_NONE);
}

// A person pressing keys or turning the wheel while dragging: the drag still ends when the
// button comes up, and the keys come after it.
TEST_F(SDLScreen, ADragEndsAtTheReleaseWhateverComesMeanwhile)
{
    if (!Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    SDL_Window* window = SDL_GetWindowFromID(1);
    const Uint32 windowID = window ? SDL_GetWindowID(window) : 0;
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 30);
    // The press must be read before the rest is pushed, so that the drag is under way when the
    // key, wheel and motion arrive.
    ASSERT_EQ(Next().what, mouseDown);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowID;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowID;
    e.wheel.y = 1;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowID;
    e.motion.x = 60;
    e.motion.y = 35;
    Push(e);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 61, 36);

    // The count bounds the loop: a drag that never ends fails the check below instead of hanging
    // the test.
    int looks = 0;
    while (StillDown() && looks < 200)
        ++looks;
    EXPECT_LT(looks, 200);
    Point p;
    GetGlobalMouse(&p);
    // The mouse is still at the motion's point, 60. It reaches the release point, 61, after
    // WaitMouseUp.
    EXPECT_EQ(p.h, 60);
    EXPECT_TRUE(WaitMouseUp());
    GetGlobalMouse(&p);
    EXPECT_EQ(p.h, 61);
    EXPECT_FALSE(Button());
    // Escape was pressed in mid-drag, before the release, and must still be waiting afterwards
    // instead of being lost.
    const EventRecord key = Next();
    EXPECT_EQ(key.what, keyDown);
    EXPECT_EQ(key.message & charCodeMask, UInt32(kEscapeCharCode));
}

// An input method's composition (SDL's text editing) reaches the focus as the inline input
// area; the wheel's sideways turn arrives as the wheel event's other axis, positive leftwards.
TEST_F(SDLScreen, CompositionAndTheSidewaysWheelArriveAsCarbonEvents)
{
    if (!Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    // Static, so that the hook lambdas below can use it without a capture.
    static EventTargetRef sTarget = nullptr;
    sTarget = grix::events::NewEventTarget();
    grix::events::EventHooks hooks;
    // Composition goes to the focus and the wheel to the target under the mouse. Both hooks give
    // the same target, so one handler sees both kinds of event.
    hooks.focusTarget = [] { return static_cast<void*>(sTarget); };
    hooks.targetAt = [](Point) { return static_cast<void*>(sTarget); };
    grix::events::SetEventHooks(hooks);
    struct Seen {
        std::vector<UniChar> composed;
        SInt32 caret = -1;
        std::vector<std::pair<UInt16, SInt32>> wheel; // axis, delta
    } seen;
    const EventTypeSpec kinds[] = {{kEventClassTextInput, kEventTextInputUpdateActiveInputArea},
                                   {kEventClassMouse, kEventMouseWheelMoved}};
    auto handler = [](EventHandlerCallRef, EventRef event, void* data) -> OSStatus {
        auto* s = static_cast<Seen*>(data);
        if (GetEventClass(event) == kEventClassMouse) {
            // Starts at a value that is neither axis, so a missing parameter shows up in the
            // comparison.
            UInt16 axis = 9;
            SInt32 delta = 0;
            GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
            GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta);
            s->wheel.emplace_back(axis, delta);
            return noErr;
        }
        UInt32 size = 0;
        // The first call passes no buffer and only asks for the size. It is in bytes and a UniChar
        // takes two, hence the division by 2 before the second call fetches the text.
        GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr);
        s->composed.resize(size / 2);
        GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr,
                          s->composed.data());
        TextRangeArray ranges{};
        GetEventParameter(event, kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr, sizeof ranges, nullptr,
                          &ranges);
        s->caret = ranges.fRange[0].fStart;
        return noErr;
    };
    EventHandlerRef ref = nullptr;
    // The handler keeps a pointer to the local seen, so it must be removed before this test
    // returns.
    ASSERT_EQ(InstallEventHandler(sTarget, handler, 2, kinds, &seen, &ref), noErr);
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "\xE3\x81\x8B\xE3\x81\xAA", sizeof e.edit.text);
    // SDL counts the caret in characters: 1 puts it between the two characters of the text.
    e.edit.start = 1;
    e.edit.length = 0;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = 2;
    e.wheel.y = -1;
    Push(e);
    // The returned event is not looked at; the call is there to run the event loop, which delivers
    // the pushed input to the handler.
    Next();
    EXPECT_EQ(seen.composed, (std::vector<UniChar>{0x304B, 0x306A}));
    EXPECT_EQ(seen.caret, 2); // one character in: two bytes of UTF-16
    // One SDL wheel event becomes two Carbon events, sideways first. SDL counts x positive to the
    // right, so 2 turns into -2, while y keeps its sign.
    EXPECT_EQ(seen.wheel, (std::vector<std::pair<UInt16, SInt32>>{{kEventMouseWheelAxisX, -2}, {kEventMouseWheelAxisY, -1}}));
    RemoveEventHandler(ref);
    // The hooks still return sTarget, so they are cleared before the target is disposed of.
    grix::events::SetEventHooks({});
    grix::events::DisposeEventTarget(sTarget);
}

TEST_F(SDLScreen, DroppedFilesArriveAsOneOpenDocumentsEvent)
{
    if (!Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    const auto folder = std::filesystem::temp_directory_path();
    const std::string a = (folder / "grix-sdl-drop-a.csv").string(), b = (folder / "grix-sdl-drop-b.csv").string();
    std::ofstream(a) << "1";
    std::ofstream(b) << "2";
    for (const std::string& path : {a, b}) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        // Whoever receives a drop event frees its file name with SDL_free, so the name must come
        // from SDL's allocator.
        e.drop.file = SDL_strdup(path.c_str());
        Push(e);
    }
    ASSERT_EQ(AEInstallEventHandler(kCoreEventClass, kAEOpenDocuments, CountDocuments, nullptr, false), noErr);
    // Both drops are in the queue before this first read, which is what lets them be gathered into
    // one event.
    const EventRecord event = Next();
    ASSERT_EQ(event.what, kHighLevelEvent);
    EXPECT_EQ(event.message, kCoreEventClass);
    // Calls CountDocuments before returning, so the globals can be checked straight away.
    EXPECT_EQ(AEProcessAppleEvent(&event), noErr);
    EXPECT_EQ(gOpened, noErr);
    EXPECT_EQ(gOpenedCount, 2);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

TEST_F(SDLScreen, WindowBroughtBackToTheFrontAsksToReopen)
{
    if (!Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    SDL_Window* window = SDL_GetWindowFromID(1);
    const Uint32 windowID = window ? SDL_GetWindowID(window) : 0;
    for (Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowID;
        e.window.event = change;
        Push(e);
    }
    // A suspend, a resume, then (no document window being open) the reopen event.
    int resumes = 0, reopens = 0;
    // Eight reads for three expected events leave room for a second reopen to appear and be
    // counted as a failure.
    for (int i = 0; i < 8; ++i) {
        const EventRecord event = Next();
        // The top byte of the message gives the kind of osEvt, shared by suspend and resume;
        // resumeFlag tells the two apart.
        if (event.what == osEvt && (event.message >> 24) == suspendResumeMessage && (event.message & resumeFlag))
            ++resumes;
        // A high-level event has its class in message and its ID in where, v holding the upper 16
        // bits and h the lower. The UInt16 casts stop a negative half from spreading its sign into
        // the other.
        if (event.what == kHighLevelEvent && event.message == kCoreEventClass
            && (UInt32(UInt16(event.where.v)) << 16 | UInt16(event.where.h)) == UInt32(kAEReopenApplication)) {
            EXPECT_GT(resumes, 0);
            ++reopens;
        }
    }
    EXPECT_EQ(reopens, 1);
}

TEST_F(SDLScreen, ClipboardRoundTripAndOutsideChanges)
{
    if (!Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    Backend& backend = TheBackend();
    backend.SetClipboardText("Grix \xE2\x80\x94 copied");
    std::string text;
    ASSERT_TRUE(backend.GetClipboardText(text));
    EXPECT_EQ(text, "Grix \xE2\x80\x94 copied");
    const UInt32 seed = backend.ClipboardSeed();
    // Asking for the seed must not itself change it.
    EXPECT_EQ(backend.ClipboardSeed(), seed);
    // Another program copies; the desktop says so (nothing is read to find out).
    SDL_SetClipboardText("from another program");
    EXPECT_EQ(backend.ClipboardSeed(), seed);
    SDL_Event notice{};
    notice.type = SDL_CLIPBOARDUPDATE;
    Push(notice);
    // The seed moves once the notice has been pumped, not when the other program copies.
    Pump(0);
    EXPECT_NE(backend.ClipboardSeed(), seed);

    // The scrap takes what another program copied and offers what the application copies.
    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    Size size = 0;
    ASSERT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size), noErr);
    std::string got(size_t(size), '\0');
    GetScrapFlavorData(scrap, kScrapFlavorTypeText, &size, got.data());
    EXPECT_EQ(got, "from another program");
    ClearCurrentScrap();
    // Clearing makes the earlier reference invalid, so a new one is fetched before anything is
    // put.
    GetCurrentScrap(&scrap);
    const char copied[] = "Sheet 1";
    // The 7 is the length of "Sheet 1" without its closing zero byte. The text must reach SDL's
    // clipboard during this call, as nothing is pumped before it is read back.
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 7, copied), noErr);
    char* fromSDL = SDL_GetClipboardText();
    EXPECT_STREQ(fromSDL, "Sheet 1");
    SDL_free(fromSDL);
}

TEST_F(SDLScreen, WholeFactorScalingMapsWindowPointsToScreenPixels)
{
    setenv("GRIX_SCALE", "2", 1);
    if (!Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    int w = 0, h = 0;
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_GetWindowSize(window, &w, &h);
    // The screen has half as many pixels each way as the window has points, rounded down for an
    // odd size.
    EXPECT_EQ(TheScreen().Width(), w / 2);
    EXPECT_EQ(TheScreen().Height(), h / 2);

    // The point is given in window coordinates; divided by the factor 2, (200, 100) becomes (100,
    // 50) on the screen.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100);
    const EventRecord event = Next();
    EXPECT_EQ(event.what, mouseDown);
    EXPECT_EQ(event.where.h, 100);
    EXPECT_EQ(event.where.v, 50);
    FlushScreen(); // presents without error at the scaled size
}
