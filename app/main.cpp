// Grix: prepares the toolbox, opens the application's resources beside the
// program, queues the files named on the command line as an open-documents
// event and runs the application object's event loop.
#include "app/CAlert.h"
#include "app/SVApp.h"
#include "app/SVCommandLine.h"
#include "app/SVInstrument.h"
#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Cursors.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/MacTextEditor.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

const unsigned char kFatalMessage[] = "\x2E" "A fatal error occurred. Application will quit.";

// Resources/Grix.rsrc in the application folder (the program's own folder); -1 when missing.
SInt16 OpenApplicationResources()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return -1;
    const std::string path = (program.parent_path() / "Resources" / "Grix.rsrc").string();
    FSRef ref;
    HFSUniStr255 dataFork;
    FSGetDataForkName(&dataFork);
    SInt16 refNum = -1;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) != noErr
        || FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &refNum) != noErr)
        return -1;
    return refNum;
}

// The start-up sequence: environment, toolbox, text engine, the application and its loop.
void AppMain(const std::vector<std::string>& inFiles, const SVInstrument::Options* inInstrument)
{
    SVGlobal::CheckEnvironment();
    grix::ui::InitWindows();
    InitCursor();
    FlushEvents(everyEvent, 0);
    if (SVGlobal::sMLTEAvailable && SVApp::InitializeTextension() != noErr)
        SVGlobal::sMLTEAvailable = false;
    std::vector<grix::events::UnopenedFile> unopened = grix::events::QueueLaunchEvents(inFiles);
    SVApp application;
    application.SetUnopenedLaunchFiles(std::move(unopened));
    if (inInstrument)
        SVInstrument::Start(application, *inInstrument);
    application.Run();
}

} // namespace

int main(int argc, char** argv)
{
    const SVCommandLine::Arguments arguments = SVCommandLine::Parse(argc, argv);
    switch (arguments.action) {
    case SVCommandLine::Action::kHelp: std::fputs(SVCommandLine::Usage().c_str(), stdout); return 0;
    case SVCommandLine::Action::kVersion: std::printf("%s\n", SVCommandLine::Version().c_str()); return 0;
    case SVCommandLine::Action::kMistake:
        std::fprintf(stderr, "grix: %s\n%s", arguments.mistake.c_str(), SVCommandLine::Usage().c_str());
        return 2;
    case SVCommandLine::Action::kRun: break;
    }
    // A write past the file-size limit (ulimit -f) then fails as on a full disk: the save says so
    // and keeps the old file, where the signal would end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (arguments.instrument && !std::getenv("GRIX_DISPLAY"))
        ::setenv("GRIX_DISPLAY", "headless", 1);
    const SInt16 resources = OpenApplicationResources();
    if (resources == -1) {
        std::fprintf(stderr, "grix: the application's resources (Resources/Grix.rsrc beside the program) are missing\n");
        return 1;
    }
    // Without a window nobody could see or end the program.
    if (std::string why; !grix::display::OpenDisplay(why)) {
        std::fprintf(stderr, "grix: no display (set DISPLAY, or GRIX_DISPLAY=headless for the test mode)\n");
        std::fprintf(stderr, "grix: %s\n", why.c_str());
        CloseResFile(resources);
        return 1;
    }
    UseResFile(resources);
    const SVInstrument::Options instrumentOptions{arguments.script, arguments.screenshot};
    try {
        AppMain(arguments.files, arguments.instrument ? &instrumentOptions : nullptr);
    } catch (const LException& e) {
        if (e.GetErrorCode() != userCanceledErr) {
            const SInt32 code = e.GetErrorCode();
            std::fprintf(stderr, "grix: fatal error %d\n", int(code));
            CAlert::FatalAlert(kFatalMessage, &code);
        }
    } catch (...) {
        std::fprintf(stderr, "grix: fatal error\n");
        CAlert::FatalAlert(kFatalMessage, nullptr);
    }
    const int status = arguments.instrument ? SVInstrument::Finish() : 0;
    grix::events::ResetAppleEvents(); // what came too late to be handled
    grix::ui::ResetWindows();
    grix::ui::ResetMenus();
    grix::display::StopDisplay();
    CloseResFile(resources);
    return status;
}
