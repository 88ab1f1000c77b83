// A small program on the framework's classes: an application with a menu bar
// whose items follow command status, and a document window built from a
// 'PPob' layout with controls, a scroll bar and a text field.
// --screenshot PATH draws it, writes the screen as a PNG and quits (with either
// back end); --quit-after TICKS quits after that many ticks.
#include "framework/core/LException.h"
#include "framework/ui/LApplication.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LListener.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UControlRegistry.h"
#include "framework/ui/URegistrar.h"
#include "toolbox/display/Display.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Cursors.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr ResIDT kWindowLayout = 128;
constexpr ResIDT kZoomMenu = 132;
constexpr CommandT cmd_Gridlines = 'Grid';
// ListenToMessage reads this message's parameter as a pointer to an SInt32, where msg_ScrollAction
// carries an SScrollMessage.
constexpr MessageT msg_ScrollValue = 'Scrl';

const unsigned char* P(const char* inText)
{
    static unsigned char buffer[256];
    const size_t n = std::strlen(inText);
    buffer[0] = UInt8(n);
    std::memcpy(buffer + 1, inText, n);
    return buffer;
}

// The application is both the window's super commander and the listener of its controls. The
// controls themselves hold the state: commands change their values and FindCommandStatus reads the
// menu marks back from them, so there is no second copy to keep in step. mWindow is null before
// the window is made and after it goes, and the Control lookup depends on that.
class DemoApp : public LApplication, public LListener {
public:
    DemoApp(const char* inScreenshot, long inQuitAfter)
        : mScreenshot(inScreenshot)
        , mQuitAfter(inQuitAfter)
    {
    }

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override
    {
        ResIDT menu = 0;
        SInt16 item = 0;
        if (inCommand == cmd_Open) {
            AlertStdAlertParamRec params{};
            params.defaultText = kAlertDefaultOKText;
            SInt16 hit = 0;
            ::StandardAlert(kAlertNoteAlert, P("Opening files is not part of this demonstration."),
                P("The framework's menus, windows and controls are."), &params, &hit);
            return true;
        }
        if (inCommand == cmd_Gridlines) {
            // Flips the check box between 0 and 1; the menu item's mark follows because it is read
            // from the box.
            if (LControl* box = Control('Grid'))
                box->SetValue(!box->GetValue());
            return true;
        }
        // An item of the zoom menu arrives as a synthetic command, which is split into menu and
        // item number. Item 3 of menu 132 sets the 'Zoom' control to 3; an item of another menu
        // goes on to LApplication.
        if (IsSyntheticCommand(inCommand, menu, item) && menu == kZoomMenu) {
            if (LControl* zoom = Control('Zoom'))
                zoom->SetValue(item);
            // The command counts as handled even when the control is missing, so it is not passed
            // on.
            return true;
        }
        return LApplication::ObeyCommand(inCommand, ioParam);
    }

    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override
    {
        ResIDT menu = 0;
        SInt16 item = 0;
        // Assigned inside the conditions below: when the control is not found, the test fails and
        // LApplication decides the status.
        LControl* source = nullptr;
        if (inCommand == cmd_Open) {
            outEnabled = true;
        } else if (inCommand == cmd_Gridlines && (source = Control('Grid'))) {
            outEnabled = true;
            outUsesMark = true;
            outMark = source->GetValue() ? checkMark : noMark;
        } else if (IsSyntheticCommand(inCommand, menu, item) && menu == kZoomMenu && (source = Control('Zoom'))) {
            outEnabled = true;
            outUsesMark = true;
            // The control's value is compared with the item number, so the zoom control's values
            // must keep the numbering of the menu's items. With a value of 2, only item 2 gets the
            // check mark.
            outMark = source->GetValue() == item ? checkMark : noMark;
        } else {
            LApplication::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
        }
    }

    // The scroll bar moves the progress bar; Open asks as the menu's Open does; Cancel empties both.
    void ListenToMessage(MessageT inMessage, void* ioParam) override
    {
        LControl* bar = Control('Scrl');
        switch (inMessage) {
        case msg_ScrollAction: {
            const auto* step = static_cast<const SScrollMessage*>(ioParam);
            // Arrows move by 1 and page parts by 10, up being negative: a page down at 50 asks for
            // 60. Other parts give 0 and leave the bar alone.
            const SInt32 delta = step->hotSpot == kControlUpButtonPart ? -1
                : step->hotSpot == kControlDownButtonPart              ? 1
                : step->hotSpot == kControlPageUpPart                  ? -10
                : step->hotSpot == kControlPageDownPart                ? 10
                                                                       : 0;
            if (bar && delta)
                bar->SetValue(bar->GetValue() + delta);
            break;
        }
        case msg_ScrollValue:
            // The progress bar is set only here, from the value the message brings, and not where
            // the scroll bar is stepped or reset.
            if (LControl* progress = Control('Prog'))
                progress->SetValue(*static_cast<SInt32*>(ioParam));
            break;
        case msg_OK: ProcessCommand(cmd_Open); break;
        case msg_Cancel:
            if (bar)
                bar->SetValue(0);
            break;
        default: break;
        }
    }

    // Closing the window ends the program.
    Boolean AllowSubRemoval(LCommander* inSub) override
    {
        if (inSub == mWindow) {
            // Cleared before quitting, so that Control answers null from here on and later
            // commands or messages do not touch a window that is going away.
            mWindow = nullptr;
            DoQuit(kAENo);
        }
        return true;
    }

protected:
    void Initialize() override
    {
        // Registration must come before the window is created: UReanimator::ReadObjects throws
        // err_AssertFailed for a layout that names an unregistered class.
        UControlRegistry::RegisterClasses();
        URegistrar::RegisterClass<LWindow>();
        mWindow = LWindow::CreateWindow(kWindowLayout, this);
        // Only these three report to the application. 'Grid' and 'Zoom' are not listened to, since
        // their values are read when the menus ask for status.
        for (PaneIDT id : { PaneIDT('Scrl'), PaneIDT('Cncl'), PaneIDT('Open') })
            if (LControl* control = Control(id))
                control->AddListener(this);
        if (auto* field = dynamic_cast<LEditText*>(mWindow->FindPaneByID('Text')))
            SwitchTarget(field);
        // Must be set before the timer starts, because SpendTime uses it without a test.
        mTimer.app = this;
        // A screenshot takes precedence, and the tick limit is then ignored. With neither option
        // the timer is never started; a limit of 0 does start it, as only negative values mean
        // none.
        if (mScreenshot)
            mTimer.StartIdling(); // the first idle time comes once everything is drawn
        else if (mQuitAfter >= 0)
            mTimer.StartRepeating();
    }

private:
    LControl* Control(PaneIDT inID) const
    {
        // Null when there is no window, no pane with the ID, or the pane is not a control, so
        // callers test the result.
        return mWindow ? dynamic_cast<LControl*>(mWindow->FindPaneByID(inID)) : nullptr;
    }

    // Writes the screenshot, or watches the clock.
    struct Timer : LPeriodical {
        DemoApp* app = nullptr;
        // Taken when the DemoApp is constructed, so the limit also counts the time spent starting
        // up.
        UInt32 start = TickCount();
        void SpendTime(const EventRecord&) override
        {
            if (app->mScreenshot) {
                // Stopped first, so the picture is written once even if more idle time comes
                // before the program ends.
                StopIdling();
                if (!grix::display::TheScreen().WritePNG(app->mScreenshot)) {
                    std::fprintf(stderr, "grix-ui-demo: cannot write %s\n", app->mScreenshot);
                    // The program still quits in the normal way; main turns this flag into exit
                    // status 1.
                    app->mFailed = true;
                }
                app->DoQuit(kAENo);
            } else if (TickCount() - start > UInt32(app->mQuitAfter)) {
                // The unsigned difference stays right when the tick count wraps around. The limit
                // has to be exceeded: with 60, the first pass at 61 ticks or more quits.
                StopRepeating();
                app->DoQuit(kAENo);
            }
        }
    };

    LWindow* mWindow = nullptr;
    const char* mScreenshot;
    long mQuitAfter;
    Timer mTimer;

public:
    bool mFailed = false;
};

// The program's resources lie beside it.
bool OpenResources()
{
    std::error_code error;
    // On Linux this link names the running executable, so the resource file is found whatever the
    // current directory is.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return false;
    const std::string path = (self.parent_path() / "grix-ui-demo.rsrc").string();
    FSRef ref;
    HFSUniStr255 dataFork;
    // The resources are kept in the file's data fork, so that fork's name is passed when opening
    // it.
    FSGetDataForkName(&dataFork);
    SInt16 refNum = -1;
    // Opened for reading only. The reference number is not kept, as the file stays open for later
    // resource calls.
    return FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) == noErr
        && FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &refNum) == noErr;
}

} // namespace

int main(int argc, char** argv)
{
    const char* screenshot = nullptr;
    // Negative means no limit.
    long quitAfter = -1;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, fails this test and ends in the usage message
        // with status 2.
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--quit-after") == 0 && i + 1 < argc)
            quitAfter = std::atol(argv[++i]);
        else {
            std::fprintf(stderr, "usage: grix-ui-demo [--screenshot FILE.png] [--quit-after TICKS]\n");
            return 2;
        }
    }
    grix::ui::InitWindows();
    InitCursor();
    // Resources have to be open before the application is built, since its window comes from a
    // layout resource.
    if (!OpenResources()) {
        std::fprintf(stderr, "grix-ui-demo: cannot open grix-ui-demo.rsrc beside the program\n");
        return 1;
    }
    int status = 0;
    try {
        // The application lives inside the try block, so it is destroyed, after an exception too,
        // before the windows, menus and display are shut down below.
        DemoApp app(screenshot, quitAfter);
        app.Run();
        status = app.mFailed ? 1 : 0;
    } catch (const LException& e) {
        std::fprintf(stderr, "grix-ui-demo: %s\n", e.what());
        status = 1;
    }
    grix::ui::ResetWindows();
    grix::ui::ResetMenus();
    grix::display::StopDisplay();
    return status;
}
