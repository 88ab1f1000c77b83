// grix-shot: imports a workbook the way Grix does, shows one sheet in a cell
// pane on the headless screen and writes what the pane shows as a PNG; reports
// the run as one line of JSON (import and draw times).
//
//   grix-shot [--size WxH] [--zoom PERCENT] [--sheet N] [--top-left CELL] [--app FOLDER] -o OUT.png FILE
#include "bench/convert/ConvertSession.h"
#include "bench/convert/JsonLine.h"

#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/display/Display.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/SVCellView.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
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
    if (outOptions.output.empty() || outOptions.file.empty())
        return Usage("an output file (-o) and one workbook are needed");
    if (outOptions.app.empty())
        outOptions.app = DefaultAppFolder();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    ShotOptions options;
    if (!ParseOptions(argc, argv, options))
        return kExitUsage;
    const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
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

        CGrafPtr port = CreateNewPort();
        const Rect bounds = {0, 0, SInt16(options.height), SInt16(options.width)};
        SetPortBounds(port, &bounds);
        grix::display::TheScreen().BindPort(port, Point{0, 0});
        SPaneInfo info;
        info.width = SInt16(options.width);
        info.height = SInt16(options.height);
        SVCellView pane(info, SViewInfo{});
        pane.SetMacPort(port);
        pane.SetSheet(sheet);
        const UInt32 zoom = UInt32(options.zoomPercent * 100);
        pane.SetZoom(zoom);
        pane.SetImageSize(SInt32(sheet->GetTotalWidth()), SInt32(sheet->GetTotalHeight()), false);
        double factor = zoom / 10000.0;
        SInt32 left = 0, right = 0, top = 0, bottom = 0;
        sheet->GetColumnList().CalculateColumnPlacement(options.topLeft.column, factor, left, right);
        sheet->GetRowList().CalculateRowPlacement(options.topLeft.row, factor, top, bottom);
        pane.ScrollImageTo(left, top, false);
        pane.Activate();

        const Clock::time_point drawStart = Clock::now();
        pane.Refresh();
        pane.UpdatePort();
        const double drawMs = MillisecondsSince(drawStart);
        line.Add("sheet", int64_t(options.sheet)).Add("zoom", int64_t(options.zoomPercent)).Add("draw_ms", drawMs, 2);
        const bool written = grix::display::TheScreen().WritePNG(options.output);
        DisposePort(port);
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
