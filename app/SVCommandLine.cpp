/*
 * Turns the argument vector into one Arguments value in a single pass from left to right, and
 * leaves printing and exiting to the caller. Each word is a file, a switch handled on the spot, or
 * an option whose value goes where ValueOf points. Help, version and a mistake end the pass early.
 */
#include "app/SVCommandLine.h"

#include <string_view>

namespace SVCommandLine {

namespace {

// The options that take a value, and where it goes.
std::string* ValueOf(std::string_view inOption, Arguments& ioArguments)
{
    // The pointer leads into the caller's Arguments, so a repeated option overwrites its earlier
    // value.
    if (inOption == "--script")
        return &ioArguments.script;
    if (inOption == "--screenshot")
        return &ioArguments.screenshot;
    return nullptr;
}

Arguments Mistake(std::string inWhat)
{
    // Starts afresh: files and options gathered before the mistake are dropped.
    Arguments mistake;
    mistake.action = Action::kMistake;
    mistake.mistake = std::move(inWhat);
    return mistake;
}

} // namespace

Arguments Parse(int inArgc, const char* const* inArgv)
{
    Arguments arguments;
    bool optionsEnded = false;
    for (int i = 1; i < inArgc; ++i) {
        const std::string_view argument = inArgv[i];
        // A lone '-' names a file as any other word does.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            arguments.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            // Later words go unread: "--help --bogus" gives help, "--bogus --help" a mistake.
            arguments.action = Action::kHelp;
            return arguments;
        }
        if (argument == "--version") {
            arguments.action = Action::kVersion;
            return arguments;
        }
        if (argument == "--instrument") {
            arguments.instrument = true;
            continue;
        }
        // Splits at the first '=', so "--script=a=b" gives the value "a=b"; without one, npos
        // makes substr take the whole word.
        const size_t equals = argument.find('=');
        const std::string_view option = argument.substr(0, equals);
        std::string* value = ValueOf(option, arguments);
        if (!value)
            return Mistake("unknown option '" + std::string(argument) + "'");
        if (equals != std::string_view::npos)
            *value = argument.substr(equals + 1);
        else if (i + 1 < inArgc)
            *value = inArgv[++i];
        else
            return Mistake(std::string(option) + " needs a value");
    }
    // Tested after the loop, so "--script" may come before "--instrument"; an empty value counts
    // as not given.
    if (!arguments.instrument && (!arguments.script.empty() || !arguments.screenshot.empty()))
        return Mistake("--script and --screenshot belong to --instrument");
    return arguments;
}

std::string Usage()
{
    return "Usage: grix [OPTION]... [FILE]...\n"
           "Shows workbooks (Excel 97-2003 and 5/95, Open XML, XML spreadsheets, AppleWorks 5 and 6,\n"
           "delimited text) read-only in a window, one window for each FILE.\n"
           "\n"
           "  -h, --help              show this help and exit\n"
           "      --version           show the program's name and version and exit\n"
           "      --                  end of the options: every argument after it is a FILE\n"
           "\n"
           "The test mode, for tests and tools:\n"
           "      --instrument        run the files through a script of steps on a screen kept in\n"
           "                          memory and print a report line (JSON) at the end\n"
           "      --script STEPS      the steps, separated by ';' (wait-grid, key, click, command,\n"
           "                          shot, ...; app/SVInstrument.h lists them)\n"
           "      --screenshot PNG    write the screen to PNG at the end\n"
           "\n"
           "Grix needs a desktop (DISPLAY or WAYLAND_DISPLAY); GRIX_DISPLAY=headless keeps its screen\n"
           "in memory instead, as the test mode does.\n";
}

std::string Version()
{
    // GRIX_VERSION must be a string literal, since the two are joined at compile time.
    return "Grix " GRIX_VERSION;
}

} // namespace SVCommandLine
