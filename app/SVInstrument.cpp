/*
 * Drives the application from a script of steps and reports in JSON what came of it. Start makes
 * the one Runner, which takes a step per turn of the event loop once earlier input and events are
 * handled; most steps post input or send a command, and later turns see the effect. Alerts are
 * noted as they appear and fed the answers the script prepared. After the last step come the
 * optional screenshot, the stored report and the quit. Finish then prints that report and turns
 * recorded failures into the exit status.
 */
#include "app/SVInstrument.h"

#include "app/CAlert.h"
#include "app/SVApp.h"
#include "app/SVDocument.h"
#include "app/SVWindow.h"
#include "bench/convert/JsonLine.h"
#include "framework/core/LException.h"
#include "framework/ui/LBevelButton.h"
#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/UPrinting.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/bundles/CFURL.h"
#include "toolbox/display/Display.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Windows.h"
#include "views/SVCellView.h"
#include "views/SVScrollerView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace SVInstrument {

namespace {

// In ticks of a sixtieth of a second, so about ten seconds.
constexpr UInt32 kGridWaitTicks = 600;

std::vector<std::string> Words(const std::string& inStep)
{
    std::istringstream in(inStep);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Steps separated by ';'; a path may hold spaces (odoc, shot take the rest of their step).
std::vector<std::string> Steps(const std::string& inScript)
{
    std::vector<std::string> steps;
    size_t start = 0;
    // The end of the text counts as a separator too: "a; b;" gives "a" and "b", and the empty
    // piece after the last ';' is dropped below. Taking the minimum with the size keeps npos out
    // of the sum end + 1, which would wrap to 0 and start over.
    while (start <= inScript.size()) {
        const size_t end = std::min(inScript.find(';', start), inScript.size());
        std::string step = inScript.substr(start, end - start);
        // For a piece of blanks alone the search gives npos, which erases it whole; the next line
        // then erases from npos + 1, that is 0, in an empty string.
        step.erase(0, step.find_first_not_of(" \t\n"));
        step.erase(step.find_last_not_of(" \t\n") + 1);
        if (!step.empty())
            steps.push_back(step);
        start = end + 1;
    }
    return steps;
}

// Keeps the spaces inside the rest, which Words would lose: applied twice to "save-as 2 My Sheet"
// it gives "My Sheet". The text must not end in a space, since substr throws when nothing follows;
// Steps has trimmed the steps for that.
std::string RestAfterWord(const std::string& inStep)
{
    const size_t space = inStep.find(' ');
    if (space == std::string::npos)
        return {};
    return inStep.substr(inStep.find_first_not_of(' ', space));
}

// Takes names joined by '+', such as "cmd+shift"; a name it does not know adds no modifier.
UInt16 Modifiers(const std::string& inText)
{
    UInt16 modifiers = 0;
    std::istringstream in(inText);
    for (std::string part; std::getline(in, part, '+');) {
        if (part == "cmd")
            modifiers |= cmdKey;
        else if (part == "shift")
            modifiers |= shiftKey;
        else if (part == "option")
            modifiers |= optionKey;
        else if (part == "control")
            modifiers |= controlKey;
    }
    return modifiers;
}

// Space and semicolon need names because the script itself is split at them. Any other single
// character stands for itself, and a longer unknown word gives no code.
std::optional<UInt8> KeyCode(const std::string& inKey)
{
    static const std::pair<const char*, UInt8> kNamed[] = {{"left", kLeftArrowCharCode},
        {"right", kRightArrowCharCode}, {"up", kUpArrowCharCode}, {"down", kDownArrowCharCode}, {"return", '\r'},
        {"escape", 0x1B}, {"tab", '\t'}, {"space", ' '}, {"semicolon", ';'}};
    for (const auto& [name, code] : kNamed)
        if (inKey == name)
            return code;
    if (inKey.size() == 1)
        return UInt8(inKey[0]);
    return std::nullopt;
}

// Only queues the input; the event loop handles it later, and SpendTime holds the next step back
// until the queue is empty.
void Post(grix::display::InputKind inKind, Point inWhere, UInt16 inModifiers, UInt8 inChar = 0)
{
    grix::display::Input input;
    input.kind = inKind;
    input.where = inWhere;
    input.modifiers = inModifiers;
    input.charCode = inChar;
    grix::display::PostInput(input);
}

void PostKey(UInt8 inChar, UInt16 inModifiers)
{
    Post(grix::display::InputKind::kKeyDown, Point{0, 0}, inModifiers, inChar);
    Post(grix::display::InputKind::kKeyUp, Point{0, 0}, inModifiers, inChar);
}

void PostClick(Point inWhere, UInt16 inModifiers)
{
    Post(grix::display::InputKind::kMouseDown, inWhere, inModifiers);
    Post(grix::display::InputKind::kMouseUp, inWhere, inModifiers);
}

// Milliseconds since the process began (the kernel's start time, in its clock ticks).
double MillisecondsSinceLaunch()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or a ')', so the fields
    // are counted from the last ')'.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Skipping the ')' and the space after it leaves field 3 as the first word, and the loop ends
    // with field 22 in the string.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 22 (starttime) is the 20th after the command name.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    // The kernel counts the start time from boot, time asleep included, as this clock does. A
    // start at 250 ticks, with 100 ticks a second, is 2500 ms after boot.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = std::stod(field) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - started;
}

// The dark pixels (text, borders; not the light grid lines) the grid shows on the screen.
long GridInk(SVWindow& inWindow)
{
    // The main cell pane: the headers' labels are dark too.
    SVCellView* grid = inWindow.GetGrid() ? inWindow.GetGrid()->GetMainCellView() : nullptr;
    Rect frame;
    if (!grid || !grid->IsVisible() || !grid->CalcPortFrameRect(frame))
        return 0;
    // The frame is in the window's port coordinates and the pixels are read from the screen, so
    // both corners are converted first.
    Point topLeft{frame.top, frame.left}, bottomRight{frame.bottom, frame.right};
    inWindow.PortToGlobalPoint(topLeft);
    inWindow.PortToGlobalPoint(bottomRight);
    const grix::display::Screen& screen = grix::display::TheScreen();
    long ink = 0;
    for (SInt16 v = topLeft.v; v < bottomRight.v; ++v) {
        for (SInt16 h = topLeft.h; h < bottomRight.h; ++h) {
            const UInt32 pixel = screen.PixelAt(h, v);
            // The three components must sum to less than 384, an average under 128: a grey of 127
            // counts as ink, one of 128 does not.
            if (((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) < 3 * 128)
                ++ink;
        }
    }
    return ink;
}

std::string TitleOf(WindowRef inWindow)
{
    // The title is a copy that belongs to the caller, hence the release once its text has been
    // taken.
    CFStringRef title = nullptr;
    if (CopyWindowTitleAsCFString(inWindow, &title) != noErr || !title)
        return {};
    std::string text = CFStringUTF8(title);
    CFRelease(title);
    return text;
}

// Runs the script one step per turn of the event loop, once the events before it are handled.
class Runner : public LPeriodical {
public:
    Runner(SVApp& inApp, const Options& inOptions)
        : mApp(inApp)
        , mSteps(Steps(inOptions.script))
        , mScreenshot(inOptions.screenshot)
    {
        // The alert observer is a static function that gets no object, so it finds the runner
        // through this pointer.
        sRunner = this;
        CAlert::SetObserver(&AlertShown);
        // Answers at the start of the script are ready for the questions of the start itself.
        while (mNext < mSteps.size() && Words(mSteps[mNext])[0] == "answer")
            RunStep(mSteps[mNext++]);
        StartRepeating();
    }
    ~Runner() override
    {
        CAlert::SetObserver(nullptr);
        sRunner = nullptr;
    }

    // Each call looks for the first drawn grid, then returns unless the script may go on. It runs
    // at most one step, so that the input a step posts is handled before the next one starts.
    void SpendTime(const EventRecord&) override
    {
        // Comes before the early returns, so that a grid drawn while a dialog is open or the
        // script waits is timed as well.
        NoteGrid();
        // Steps run from the event loop itself, never from a modal loop (a dialog's) inside an event
        // or inside a step (Save As's).
        if (LEventDispatcher::GetDispatchDepth() > 0 || mInStep)
            return;
        EventRecord waiting{};
        // The script goes on once what it asked for has been handled: input, files to open, and the
        // change of the front window (the target follows the activate events).
        if (!grix::display::PendingInput().empty() || EventAvail(highLevelEventMask, &waiting)
            || grix::ui::ActivatesPending() || TickCount() < mWaitUntil)
            return;
        // When the time runs out the missing grid is recorded as a failure and the script goes on,
        // so a run cannot hang here. The step after the wait may run in this same turn.
        if (mWaitingForGrid) {
            if (!FrontGridDrawn() && TickCount() - mGridWaitStarted < kGridWaitTicks)
                return;
            if (!FrontGridDrawn())
                mFailures.push_back("no grid was drawn");
            mWaitingForGrid = false;
        }
        if (mNext < mSteps.size()) {
            // A step can enter a modal loop that calls SpendTime again; the flag keeps that inner
            // call from starting the next step. It is cleared on an exception too, or no later
            // step would run. The index has moved on before the step starts, so a step that throws
            // is not repeated.
            mInStep = true;
            try {
                RunStep(mSteps[mNext++]);
            } catch (...) {
                mInStep = false;
                throw;
            }
            mInStep = false;
            return;
        }
        // The screenshot comes before the report so that a failure to write it is listed there.
        // The report is made before quitting, while the windows it describes are still open.
        StopRepeating();
        if (!mScreenshot.empty())
            Shoot(mScreenshot);
        mReport = Report();
        mApp.DoQuit(kAENo);
    }

    // A "wait" step sleeps until its end; otherwise the script goes on at every turn.
    UInt32 Deadline() const override
    {
        // While a wait lasts the loop may sleep until its end: with 100 ticks to go the difference
        // is 100 and mWaitUntil is returned. Past the end it is zero or negative and each turn is
        // asked for.
        return SInt32(mWaitUntil - TickCount()) > 0 ? mWaitUntil : kEachTurn;
    }

    // Builds the three lists as text first, then puts them into one object with the timings and
    // counts. It can be called at any time, by a "report" step or at the end.
    std::string Report()
    {
        // The ink is counted from screen pixels, so whatever still waits to be drawn has to be
        // drawn first.
        DrawDueWindows();
        std::string windows = "[";
        // Windows are listed from front to back; hidden ones and those that are not an SVWindow
        // are left out.
        for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window)) {
            auto* object = dynamic_cast<SVWindow*>(LWindow::FetchWindowObject(window));
            if (!object || !IsWindowVisible(window))
                continue;
            JsonLine line;
            line.Add("title", TitleOf(window));
            auto* document = dynamic_cast<SVDocument*>(object->GetSuperCommander());
            // A window whose commander is not an SVDocument is still listed, without the sheet
            // fields.
            if (document) {
                line.Add("sheet", int64_t(document->GetCurrentSheetIndex()));
                line.Add("sheets", int64_t(document->GetSheetCount()));
            }
            if (auto* popup = dynamic_cast<LBevelButton*>(object->FindPaneByID('PNum'))) {
                Str255 title;
                popup->GetDescriptor(title);
                line.Add("sheet_title", std::string(reinterpret_cast<const char*>(title + 1), title[0]));
            }
            line.Add("zoom", int64_t(object->GetZoom()));
            line.Add("grid_ink", int64_t(GridInk(*object)));
            line.Add("fit", object->IsFitToPageOn() ? "page" : object->IsFitToWidthOn() ? "width" : "none");
            line.Add("header", int64_t(object->IsHeaderVisible()));
            Rect bounds;
            object->GetGlobalBounds(bounds);
            line.AddRaw("bounds", "[" + std::to_string(bounds.left) + ", " + std::to_string(bounds.top) + ", "
                    + std::to_string(bounds.right) + ", " + std::to_string(bounds.bottom) + "]");
            line.Add("front", int64_t(object->IsFront()));
            // The list starts as "[", so a length above 1 means an entry is there already and a
            // comma is due.
            windows += (windows.size() > 1 ? ", " : "") + line.Text();
        }
        windows += "]";
        std::string alerts = "[";
        for (const ShownAlert& shown : mAlerts) {
            JsonLine alert;
            alert.Add("id", int64_t(shown.id)).Add("text", shown.text);
            if (!shown.subject.empty())
                alert.Add("file", shown.subject);
            alerts += (alerts.size() > 1 ? ", " : "") + alert.Text();
        }
        alerts += "]";
        std::string failures = "[";
        for (const std::string& failure : mFailures)
            failures += (failures.size() > 1 ? ", " : "") + JsonLine::Quote(failure);
        failures += "]";
        JsonLine report;
        // Still -1 when no grid has been seen, which is reported as null rather than as a time.
        if (mLaunchToGrid >= 0)
            report.Add("launch_to_grid_ms", mLaunchToGrid, 1).Add("cpu_to_grid_ms", mCPUToGrid, 1);
        else
            report.AddNull("launch_to_grid_ms").AddNull("cpu_to_grid_ms");
        report.Add("documents", int64_t(LDocument::GetDocumentList().size()));
        // How long the event loop would sleep were it not for the script: null at rest, when it
        // waits for input alone (and once the application has gone).
        const bool scripted = IsRepeating();
        // The runner asks for every turn while it repeats, which would hide the deadline of the
        // rest of the program. It is taken out for the question and put back only if it was
        // repeating before.
        StopRepeating();
        const LApplication* application = LApplication::GetApplication();
        const UInt32 wake = application ? application->GetWakeDeadline() : kNoDeadline;
        if (scripted)
            StartRepeating();
        // The difference is signed, so a deadline 5 ticks ago is reported as -5.
        if (wake == kNoDeadline)
            report.AddNull("wake_ticks");
        else
            report.Add("wake_ticks", int64_t(SInt32(wake - TickCount())));
        // What the desktop shows of the program's window: its title and the size of its icon.
        if (const grix::display::HeadlessBackend* screen = grix::display::Headless()) {
            const std::string icon =
                "[" + std::to_string(screen->IconWidth()) + ", " + std::to_string(screen->IconHeight()) + "]";
            report.Add("desktop_title", screen->Title()).AddRaw("icon", icon);
        }
        report.AddRaw("windows", windows).AddRaw("alerts", alerts).AddRaw("failures", failures);
        return report.Text();
    }

    /// The report made when the script ended, or one of how things are now.
    std::string FinalReport() { return mReport.empty() ? Report() : mReport; }
    bool Failed() const { return !mFailures.empty(); }

private:
    // The window list runs from the front, so this is the foremost visible SVWindow, passing over
    // other windows in front of it; null when there is none.
    static SVWindow* FrontDocumentWindow()
    {
        for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window))
            if (auto* object = dynamic_cast<SVWindow*>(LWindow::FetchWindowObject(window)); object && IsWindowVisible(window))
                return object;
        return nullptr;
    }

    static bool FrontGridDrawn()
    {
        SVWindow* window = FrontDocumentWindow();
        return window && window->DidDrawGrid();
    }

    // Times the first grid only: once mLaunchToGrid is set the test fails. If the launch time
    // could not be read it stays at -1, and the next call tries again.
    void NoteGrid()
    {
        if (mLaunchToGrid < 0 && FrontGridDrawn()) {
            mLaunchToGrid = MillisecondsSinceLaunch();
            timespec cpu{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            mCPUToGrid = cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6;
        }
    }

    static void AlertShown(ResIDT inAlertID, ConstStr255Param inMessage, const std::string& inSubject)
    {
        if (!sRunner)
            return;
        // Alerts tell their text in Mac Roman; the report is UTF-8.
        sRunner->mAlerts.push_back({inAlertID, grix::text::MacRomanToUTF8(inMessage + 1, inMessage[0]), inSubject});
        // An alert with no answer left is recorded and gets no input.
        if (sRunner->mAnswers.empty())
            return;
        const std::vector<std::string> inputs = Words(sRunner->mAnswers.front());
        // Each alert uses up one answer, in the order of the script.
        sRunner->mAnswers.erase(sRunner->mAnswers.begin());
        for (const std::string& answer : inputs) {
            // An answer is a row of clicks and keys: "120,80 return" clicks at 120 across and 80
            // down, then presses Return. Point takes the vertical coordinate first, so the number
            // after the comma is its first.
            const size_t comma = answer.find(',');
            if (comma != std::string::npos)
                PostClick(Point{SInt16(std::atoi(answer.c_str() + comma + 1)), SInt16(std::atoi(answer.c_str()))}, 0);
            else if (const auto key = KeyCode(answer))
                PostKey(*key, 0);
        }
    }

    // Draws at once, without waiting for the event loop to bring the updates, so that pixels read
    // right afterwards are current.
    static void DrawDueWindows()
    {
        grix::ui::RedrawScreen();
        for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window))
            if (LWindow* object = LWindow::FetchWindowObject(window); object && IsWindowVisible(window))
                object->UpdatePort();
    }

    void Shoot(const std::string& inPath)
    {
        DrawDueWindows();
        if (!grix::display::TheScreen().WritePNG(inPath))
            mFailures.push_back("cannot write " + inPath);
        else
            std::fprintf(stderr, "grix: screenshot written to %s\n", inPath.c_str());
    }

    // Save As of the front document in the export format, the name typed into the Save dialog (which
    // opens in the working folder) and Return pressed, as a user does.
    void SaveAs(SInt16 inFormat, const std::string& inName)
    {
        // Without a window or a name nothing is posted, since typed text with no dialog to take it
        // would go to whatever is in front.
        SVWindow* window = FrontDocumentWindow();
        if (!window || inName.empty()) {
            mFailures.push_back("nothing to save as " + inName);
            return;
        }
        // The format is handed over through the preferences; no input posted here chooses it in
        // the dialog.
        mApp.GetPrefs().SetLastExporter(inFormat);
        grix::display::Input name;
        name.kind = grix::display::InputKind::kText;
        name.text = inName;
        // The typing has to be queued before the command is sent: the dialog runs its own loop
        // inside ProcessCommand, and input posted after that call would come too late for it.
        grix::display::PostInput(name);
        PostKey('\r', 0);
        window->ProcessCommand(cmd_SaveAs, nullptr);
    }

    // Pages of the front document's sheet saved as a PDF, as Print > Save as PDF does but without
    // its dialogs (for measuring the printing alone).
    void PrintFront(UInt32 inFirst, UInt32 inLast, const std::string& inPath)
    {
        SVWindow* window = FrontDocumentWindow();
        auto* document = window ? dynamic_cast<SVDocument*>(window->GetSuperCommander()) : nullptr;
        // A window without an SVDocument, an empty path and a backward range such as 5 to 2 are
        // recorded as failures before the print settings are touched.
        if (!document || inPath.empty() || inLast < inFirst) {
            mFailures.push_back("nothing to print to " + inPath);
            return;
        }
        LPrintSpec& spec = document->GetPrintSpec();
        {
            // The session lasts for this block only and has ended when DoPrint runs; the
            // destination and the page range are set in the document's own print settings, which
            // DoPrint uses.
            StPrintSession session(spec);
            CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr,
                reinterpret_cast<const UInt8*>(inPath.data()), CFIndex(inPath.size()), false);
            const OSStatus status = PMSessionSetDestination(spec.GetPrintSession(), spec.GetPrintSettings(),
                kPMDestinationFile, kPMDocumentFormatPDF, url);
            // The URL was created here and is released whether or not the destination was
            // accepted.
            CFRelease(url);
            if (status != noErr || PMSetFirstPage(spec.GetPrintSettings(), inFirst, false) != noErr
                || PMSetLastPage(spec.GetPrintSettings(), inLast, false) != noErr) {
                mFailures.push_back("cannot print to " + inPath);
                return;
            }
        }
        // An LException becomes an entry in the report and the script goes on; any other exception
        // leaves through SpendTime.
        try {
            document->DoPrint();
        } catch (const LException& e) {
            mFailures.push_back("printing to " + inPath + " failed: " + std::to_string(e.GetErrorCode()));
        }
    }

    // The first word picks the step. The conditions include the number of words needed, so a step
    // with too few, such as "click 10", falls through to the last branch and is recorded as
    // unknown.
    void RunStep(const std::string& inStep)
    {
        const std::vector<std::string> words = Words(inStep);
        const std::string& verb = words[0];
        // A missing word counts as 0, so an optional number needs no test of its own.
        auto number = [&](size_t i) { return i < words.size() ? std::atol(words[i].c_str()) : 0L; };
        if (verb == "wait-grid") {
            // Only notes the wait; SpendTime does the waiting on later turns, as it does for
            // "wait".
            mWaitingForGrid = true;
            mGridWaitStarted = TickCount();
        } else if (verb == "wait") {
            mWaitUntil = TickCount() + UInt32(number(1));
        } else if (verb == "key" && words.size() >= 2 && KeyCode(words[1])) {
            PostKey(*KeyCode(words[1]), words.size() > 2 ? Modifiers(words[2]) : 0);
        } else if (verb == "click" && words.size() >= 3) {
            // The script gives the horizontal coordinate first, Point takes the vertical one
            // first.
            PostClick(Point{SInt16(number(2)), SInt16(number(1))}, words.size() > 3 ? Modifiers(words[3]) : 0);
        } else if (verb == "drag" && words.size() >= 5) {
            const Point from{SInt16(number(2)), SInt16(number(1))}, to{SInt16(number(4)), SInt16(number(3))};
            Post(grix::display::InputKind::kMouseDown, from, 0);
            // Four moves, the last on the end point: a drag from 10 to 50 passes 20, 30, 40 and
            // 50, and the button is released where the pointer already is. Multiplying before
            // dividing keeps the integer steps from losing their remainders.
            for (int i = 1; i <= 4; ++i)
                Post(grix::display::InputKind::kMouseMove,
                    Point{SInt16(from.v + (to.v - from.v) * i / 4), SInt16(from.h + (to.h - from.h) * i / 4)}, 0);
            Post(grix::display::InputKind::kMouseUp, to, 0);
        } else if (verb == "wheel" && words.size() >= 2) {
            SVWindow* window = FrontDocumentWindow();
            // The wheel turns over the middle of the front window, or at 0,0 when there is none.
            Rect bounds{};
            if (window)
                window->GetGlobalBounds(bounds);
            grix::display::Input input;
            input.kind = grix::display::InputKind::kWheel;
            input.where = Point{SInt16((bounds.top + bounds.bottom) / 2), SInt16((bounds.left + bounds.right) / 2)};
            input.wheelDelta = SInt32(number(1));
            grix::display::PostInput(input);
        } else if (verb == "command" && words.size() >= 2) {
            CommandT command = 0;
            // Four characters that do not begin with a digit are packed into a code, the first in
            // the highest byte: "abcd" becomes 0x61626364. "1234" is read as the number 1234.
            if (words[1].size() == 4 && !std::isdigit(static_cast<unsigned char>(words[1][0])))
                command = CommandT(UInt32(UInt8(words[1][0])) << 24 | UInt32(UInt8(words[1][1])) << 16
                    | UInt32(UInt8(words[1][2])) << 8 | UInt8(words[1][3]));
            else
                command = CommandT(number(1));
            SInt32 parameter = SInt32(number(2));
            // The command gets a parameter only when the step has a third word; a null pointer
            // tells it there is none, which differs from a parameter of 0.
            if (LCommander* target = LCommander::GetTarget())
                target->ProcessCommand(command, words.size() > 2 ? &parameter : nullptr);
        } else if (verb == "odoc") {
            // Queued as an event; SpendTime holds the next step back until no high-level event is
            // waiting.
            grix::events::QueueLaunchEvents({RestAfterWord(inStep)});
        } else if (verb == "answer" && words.size() >= 2) {
            // Kept until an alert appears, so the step has to stand before the one that raises the
            // alert.
            mAnswers.push_back(RestAfterWord(inStep));
        } else if (verb == "resize" && words.size() >= 3) {
            if (SVWindow* window = FrontDocumentWindow()) {
                Rect bounds;
                window->GetGlobalBounds(bounds);
                // The top left corner stays in place; the two numbers are the new width and
                // height.
                bounds.right = SInt16(bounds.left + number(1));
                bounds.bottom = SInt16(bounds.top + number(2));
                window->DoSetBounds(bounds);
            }
        } else if (verb == "print" && words.size() >= 4) {
            // Pages below 1 are raised to 1. Each RestAfterWord drops one word, so "print 2 5 my
            // out.pdf" leaves "my out.pdf" as the path.
            PrintFront(UInt32(std::max(1L, number(1))), UInt32(std::max(1L, number(2))),
                RestAfterWord(RestAfterWord(RestAfterWord(inStep))));
        } else if (verb == "save-as" && words.size() >= 3) {
            SaveAs(SInt16(number(1)), RestAfterWord(RestAfterWord(inStep)));
        } else if (verb == "shot") {
            Shoot(RestAfterWord(inStep));
        } else if (verb == "report") {
            std::printf("%s\n", Report().c_str());
            // Lets a reader of the output have the report while the program still runs.
            std::fflush(stdout);
        } else if (verb == "close") {
            if (LCommander* target = LCommander::GetTarget())
                target->ProcessCommand(cmd_Close, nullptr);
        } else if (verb == "quit") {
            if (LCommander* target = LCommander::GetTarget())
                target->ProcessCommand(cmd_Quit, nullptr);
        } else {
            // The script goes on after it, but Finish will return 1.
            mFailures.push_back("unknown step: " + inStep);
        }
    }

    static Runner* sRunner;
    SVApp& mApp;
    std::vector<std::string> mSteps;
    std::string mScreenshot;
    // Index of the next step to run; it equals the number of steps when the script is done.
    size_t mNext = 0;
    bool mInStep = false;
    bool mWaitingForGrid = false;
    UInt32 mGridWaitStarted = 0;
    // Tick count before which no step runs; 0 when no wait has been asked for.
    UInt32 mWaitUntil = 0;
    // Milliseconds from the process's start to the first grid seen, -1 until then.
    double mLaunchToGrid = -1;
    double mCPUToGrid = -1; // the process's processor time (user and system) until then
    struct ShownAlert {
        ResIDT id;
        std::string text;
        std::string subject;
    };
    std::vector<ShownAlert> mAlerts;
    // Answers not yet used, the oldest first.
    std::vector<std::string> mAnswers;
    // A single entry makes Failed true and so changes the exit status.
    std::vector<std::string> mFailures;
    // Empty until the script has ended; FinalReport makes a fresh report in that case, for
    // instance when the program quit early.
    std::string mReport;
};

Runner* Runner::sRunner = nullptr;
std::unique_ptr<Runner> sTheRunner;

} // namespace

// Meant to be called once per run: a second runner would be built before the first is deleted, and
// the first one's destructor clears the shared pointer and the observer.
void Start(SVApp& inApp, const Options& inOptions)
{
    sTheRunner = std::make_unique<Runner>(inApp, inOptions);
}

int Finish()
{
    // Without a script there is nothing to print and the status is 0.
    if (!sTheRunner)
        return 0;
    std::printf("%s\n", sTheRunner->FinalReport().c_str());
    std::fflush(stdout);
    // Read before the reset, which deletes the runner and its list of failures.
    const int status = sTheRunner->Failed() ? 1 : 0;
    sTheRunner.reset();
    return status;
}

} // namespace SVInstrument
