// The program's command line: options first or among the files, "--" ends
// them, and every other argument is a file to open. An argument that looks
// like an option but is none is a mistake, never a file name (a file whose
// name begins with '-' comes after "--").
#pragma once

#include <string>
#include <vector>

namespace SVCommandLine {

enum class Action {
    kRun,       // open the files (none: start without a window)
    kHelp,      // --help: the usage on stdout, exit 0
    kVersion,   // --version: name and version on stdout, exit 0
    kMistake,   // an unknown option or one without its value: the usage on stderr, exit 2
};

struct Arguments {
    Action action = Action::kRun;
    std::string mistake;    // kMistake: what was wrong, for the message
    bool instrument = false; // --instrument: the test mode
    std::string script;      // --script STEPS
    std::string screenshot;  // --screenshot PNG
    std::vector<std::string> files;
};

/// Reads argv[1..argc): --help, --version, --instrument, --script STEPS, --screenshot PNG (a value
/// may also follow '='), "--", and files. --script and --screenshot without --instrument are a
/// mistake.
Arguments Parse(int inArgc, const char* const* inArgv);

/// Every option and what it does, for --help and after a mistake.
std::string Usage();

/// "Grix VERSION".
std::string Version();

} // namespace SVCommandLine
