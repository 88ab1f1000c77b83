// grix-shot: imports a workbook the way Grix does, shows one sheet in a cell
// pane on the headless screen and writes what the pane shows as a PNG; reports
// the run as one line of JSON (import and draw times).
//
//   grix-shot [--size WxH] [--zoom PERCENT] [--sheet N] [--top-left CELL] [--app FOLDER] -o OUT.png FILE
//
// With --grid, --select AREA (B2:D5), --split X,Y (pixels in the grid) or --interactive the sheet
// is shown in a window with the whole grid (headers, scroll bars, splits) instead of a bare pane;
// --interactive shows it on the screen (SDL when there is a display) until the window is closed,
// the arrow, page, Home and End keys moving the selection and the wheel scrolling.
#include "bench/convert/ConvertSession.h"
#include "bench/convert/JsonLine.h"

#include "framework/core/LException.h"
#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LWindow.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"
#include "views/SVCellView.h"
#include "views/SVColumnView.h"
#include "views/SVGridBuilder.h"
#include "views/SVRowView.h"
#include "views/SVScrollerView.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct ShotOptions {
    int width = 1920;
    int height = 1080;
    long zoomPercent = 100;
    long sheet = 1;
    GridCell topLeft = {1, 1};
    bool grid = false;
    bool interactive = false;
    bool select = false;
    SVCellArea selection = {{1, 1}, {1, 1}};
    SInt16 splitX = 0;
    SInt16 splitY = 0;
    std::string output;
    std::string file;
    fs::path app;
};

double MillisecondsSince(Clock::time_point inStart)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - inStart).count();
}

fs::path DefaultAppFolder()
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("..") : program.parent_path().parent_path();
}

// "B12" -> row 12, column 2; false for anything else or a cell past the sheet's last.
bool ParseCell(const std::string& inText, GridCell& outCell)
{
    size_t i = 0;
    long column = 0;
    while (i < inText.size() && std::isalpha(static_cast<unsigned char>(inText[i])) && column <= 256)
        column = column * 26 + (std::toupper(static_cast<unsigned char>(inText[i++])) - 'A' + 1);
    if (i == 0 || i == inText.size() || column > 256)
        return false;
    char* end = nullptr;
    const long row = std::strtol(inText.c_str() + i, &end, 10);
    if (*end != '\0' || row < 1 || row > 65534 || !std::isdigit(static_cast<unsigned char>(inText[i])))
        return false;
    outCell = {UInt16(row), UInt16(column)};
    return true;
}

// "B2:D5" or one cell.
bool ParseArea(const std::string& inText, SVCellArea& outArea)
{
    const size_t colon = inText.find(':');
    if (colon == std::string::npos) {
        if (!ParseCell(inText, outArea.topLeft))
            return false;
        outArea.bottomRight = outArea.topLeft;
        return true;
    }
    return ParseCell(inText.substr(0, colon), outArea.topLeft) && ParseCell(inText.substr(colon + 1), outArea.bottomRight)
        && outArea.topLeft.row <= outArea.bottomRight.row && outArea.topLeft.column <= outArea.bottomRight.column;
}

bool ParseNumber(const char* inText, long inLow, long inHigh, long& outValue)
{
    char* end = nullptr;
    const long value = std::strtol(inText, &end, 10);
    if (end == inText || *end != '\0' || value < inLow || value > inHigh)
        return false;
    outValue = value;
    return true;
}

// Explains what is wrong and returns false.
bool Usage(const std::string& inWhy)
{
    std::cerr << "grix-shot: " << inWhy << "\nusage: grix-shot [--size WxH] [--zoom PERCENT] [--sheet N] "
                 "[--top-left CELL] [--app FOLDER] -o OUT.png FILE\n";
    return false;
}

bool ParseOptions(int argc, char** argv, ShotOptions& outOptions)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &outOptions.width, &outOptions.height) != 2 || outOptions.width < 320
                || outOptions.height < 200 || outOptions.width > 4095 || outOptions.height > 4095)
                return Usage("--size wants WIDTHxHEIGHT from 320x200 to 4095x4095");
        } else if (arg == "--zoom" && hasValue) {
            if (!ParseNumber(argv[++i], 10, 800, outOptions.zoomPercent))
                return Usage("--zoom wants a percentage from 10 to 800");
        } else if (arg == "--sheet" && hasValue) {
            if (!ParseNumber(argv[++i], 1, 0x7FFFFFFF, outOptions.sheet))
                return Usage("--sheet wants a sheet number from 1");
        } else if (arg == "--top-left" && hasValue) {
            if (!ParseCell(argv[++i], outOptions.topLeft))
                return Usage("--top-left wants a cell such as B12");
        } else if (arg == "--grid") {
            outOptions.grid = true;
        } else if (arg == "--interactive") {
            outOptions.grid = outOptions.interactive = true;
        } else if (arg == "--select" && hasValue) {
            outOptions.grid = outOptions.select = true;
            if (!ParseArea(argv[++i], outOptions.selection))
                return Usage("--select wants a cell or an area such as B2:D5");
        } else if (arg == "--split" && hasValue) {
            outOptions.grid = true;
            int x = 0, y = 0;
            if (std::sscanf(argv[++i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x > 4095 || y > 4095)
                return Usage("--split wants X,Y in pixels (0 for none)");
            outOptions.splitX = SInt16(x);
            outOptions.splitY = SInt16(y);
        } else if (arg == "--app" && hasValue) {
            outOptions.app = argv[++i];
        } else if (arg == "-o" && hasValue) {
            outOptions.output = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && outOptions.file.empty()) {
            outOptions.file = arg;
        } else {
            return Usage("unexpected argument " + arg);
        }
    }
    if ((outOptions.output.empty() && !outOptions.interactive) || outOptions.file.empty())
        return Usage("an output file (-o) and one workbook are needed");
    if (outOptions.app.empty())
        outOptions.app = DefaultAppFolder();
    return true;
}

// The sheet drawn by a bare cell pane over the whole screen; the drawing time in milliseconds.
double DrawPane(SVSheet& ioSheet, const ShotOptions& inOptions)
{
    CGrafPtr port = CreateNewPort();
    const Rect bounds = {0, 0, SInt16(inOptions.height), SInt16(inOptions.width)};
    SetPortBounds(port, &bounds);
    grix::display::TheScreen().BindPort(port, Point{0, 0});
    SPaneInfo info;
    info.width = SInt16(inOptions.width);
    info.height = SInt16(inOptions.height);
    SVCellView pane(info, SViewInfo{});
    pane.SetMacPort(port);
    pane.SetSheet(&ioSheet);
    const UInt32 zoom = UInt32(inOptions.zoomPercent * 100);
    pane.SetZoom(zoom);
    pane.SetImageSize(SInt32(ioSheet.GetTotalWidth()), SInt32(ioSheet.GetTotalHeight()), false);
    double factor = zoom / 10000.0;
    SInt32 left = 0, right = 0, top = 0, bottom = 0;
    ioSheet.GetColumnList().CalculateColumnPlacement(inOptions.topLeft.column, factor, left, right);
    ioSheet.GetRowList().CalculateRowPlacement(inOptions.topLeft.row, factor, top, bottom);
    pane.ScrollImageTo(left, top, false);
    pane.Activate();
    const Clock::time_point drawStart = Clock::now();
    pane.Refresh();
    pane.UpdatePort();
    const double drawMs = MillisecondsSince(drawStart);
    DisposePort(port);
    return drawMs;
}

// Dispatches what is waiting, as the event loop does; false once the user asked to quit.
bool DispatchWaiting(LEventDispatcher& ioDispatcher, SVScrollerView* inGrid, UInt32 inSleep)
{
    EventRecord event{};
    for (int guard = 0; guard < 1000 && WaitNextEvent(everyEvent, &event, inSleep, nullptr); ++guard) {
        if (event.what == kHighLevelEvent)
            return false; // closing the window asks to quit
        if ((event.what == keyDown || event.what == autoKey) && !(event.modifiers & cmdKey)
            && inGrid->HandleNavigationKey(UInt8(event.message & charCodeMask), event.modifiers))
            continue;
        ioDispatcher.DispatchEvent(event);
        inSleep = 0;
    }
    return true;
}

// The wheel over the window scrolls the grid under it; a trackpad's sideways swipes too.
OSStatus WheelMoved(EventHandlerCallRef, EventRef inEvent, void* inGrid)
{
    static_cast<SVScrollerView*>(inGrid)->HandleWheelEvent(inEvent);
    return noErr;
}

// The sheet in a window with the whole grid, scripted by the options; the drawing time in
// milliseconds. Interactive, it stays on the screen until the window is closed; otherwise the
// window stays open in outWindow, to be pictured (closing it shows the desktop again).
double ShowGrid(SVSheet& ioSheet, const ShotOptions& inOptions, std::unique_ptr<LWindow>& outWindow)
{
    grix::ui::InitWindows();
    SWindowInfo info;
    const SInt16 top = grix::ui::kMenuBarHeight + grix::ui::kTitleBarHeight + grix::ui::kFrameWidth;
    info.bounds = {top, 1, SInt16(inOptions.height - 1), SInt16(inOptions.width - 1)};
    info.attributes = windAttr_Regular | windAttr_Resizable | windAttr_CloseBox | windAttr_GetSelectClick;
    outWindow = std::make_unique<LWindow>(info, nullptr);
    LWindow* window = outWindow.get();
    const SInt16 width = SInt16(info.bounds.right - info.bounds.left), height = SInt16(info.bounds.bottom - info.bounds.top);
    SVScrollerView* grid = MakeSheetGrid(window, Rect{0, 0, height, width});
    grid->SetSheet(&ioSheet);
    grid->SetZoom(UInt32(inOptions.zoomPercent * 100));
    if (inOptions.splitX > 0 || inOptions.splitY > 0)
        grid->ChangeSplits(inOptions.splitX, inOptions.splitY, false, true);
    if (inOptions.select) {
        ioSheet.SetSelectionWithAutoExtension(inOptions.selection, false);
        grid->ScrollSelectionIntoFrame(false);
    } else {
        double zoom = grid->GetZoom() / 10000.0;
        SInt32 left = 0, right = 0, top = 0, bottom = 0;
        ioSheet.GetColumnList().CalculateColumnPlacement(inOptions.topLeft.column, zoom, left, right);
        ioSheet.GetRowList().CalculateRowPlacement(inOptions.topLeft.row, zoom, top, bottom);
        for (int i = 0; i < 4; ++i)
            grid->GetCellView(i)->ScrollPinnedImageBy(left, top, false);
        grid->GetColumnView(0)->ScrollPinnedImageBy(left, 0, false);
        grid->GetColumnView(1)->ScrollPinnedImageBy(left, 0, false);
        grid->GetRowView(0)->ScrollPinnedImageBy(0, top, false);
        grid->GetRowView(1)->ScrollPinnedImageBy(0, top, false);
        grid->AdjustScrollBars();
    }
    window->Show();
    window->Activate();
    LEventDispatcher dispatcher;
    const Clock::time_point drawStart = Clock::now();
    DispatchWaiting(dispatcher, grid, 0);
    const double drawMs = MillisecondsSince(drawStart);
    if (inOptions.interactive) {
        EventHandlerRef handler = nullptr;
        const EventTypeSpec wheel = {kEventClassMouse, kEventMouseWheelMoved};
        InstallEventHandler(GetApplicationEventTarget(), NewEventHandlerUPP(WheelMoved), 1, &wheel, grid, &handler);
        while (DispatchWaiting(dispatcher, grid, 6)) {
        }
        RemoveEventHandler(handler);
        outWindow.reset();
    }
    return drawMs;
}

} // namespace

int main(int argc, char** argv)
{
    ShotOptions options;
    if (!ParseOptions(argc, argv, options))
        return kExitUsage;
    const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
    if (!options.interactive)
        setenv("GRIX_DISPLAY", "headless", 1);
    setenv("GRIX_SCREEN", size.c_str(), 1);
    grix::display::StartDisplay();
    SVGlobal::CheckEnvironment();

    JsonLine line;
    line.Add("file", options.file);
    try {
        ConvertSession session(options.app);
        // Delimited text is read without the delimiter dialog: commas in a .csv, else as set.
        CPreferences& prefs = session.GetApp().GetPrefs();
        SVDelimData delimiters = *prefs.GetImportDelimData();
        delimiters.askEachTime = 0;
        if (fs::path(options.file).extension() == ".csv") {
            delimiters.columnKind = kSVDelimiterComma;
            delimiters.columnIndex = 0;
        }
        prefs.SetImportDelimData(delimiters);
        FSSpec file{};
        SInt32 code = ConvertSession::SpecOfFile(options.file, file);
        const Clock::time_point importStart = Clock::now();
        if (code == noErr)
            code = session.Import(file);
        const double importMs = MillisecondsSince(importStart);
        line.Add("importer", session.LastImporter()).Add("import_ms", importMs, 1);
        SVSheet* sheet = code == noErr || code == kErrSheetTruncated ? session.GetDocument().GetSheet(SInt32(options.sheet))
                                                                     : nullptr;
        if (!sheet) {
            line.Add("status", code != noErr ? "refused" : "no such sheet").Add("code", int64_t(code));
            std::cout << line.Text() << std::endl;
            return kExitFailed;
        }

        std::unique_ptr<LWindow> window; // closed before the session's sheets go
        const double drawMs = options.grid ? ShowGrid(*sheet, options, window) : DrawPane(*sheet, options);
        line.Add("sheet", int64_t(options.sheet)).Add("zoom", int64_t(options.zoomPercent)).Add("draw_ms", drawMs, 2);
        if (options.interactive) {
            line.Add("status", "ok");
            std::cout << line.Text() << std::endl;
            return kExitDone;
        }
        const bool written = grix::display::TheScreen().WritePNG(options.output);
        line.Add("status", written ? "ok" : "cannot write the picture");
        std::cout << line.Text() << std::endl;
        return written ? kExitDone : kExitFailed;
    } catch (const LException& e) {
        line.Add("status", "error").Add("code", int64_t(e.GetErrorCode()));
    } catch (const std::exception& e) {
        line.Add("status", "error").Add("message", e.what());
    }
    std::cout << line.Text() << std::endl;
    return kExitFailed;
}
