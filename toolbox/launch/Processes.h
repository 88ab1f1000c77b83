// Other programs, started the safe way: by an argument vector, never through
// a shell (file names are outside input), with stdin from /dev/null and no
// descriptor of ours inherited. A program we wait for gets a time limit; one
// that overstays it is ended with its process group. Programs named without
// a folder are looked up in PATH, and nothing else in the environment decides
// what runs.
#pragma once

#include "toolbox/MacTypes.h"

#include <functional>
#include <string>
#include <vector>

// The Process Manager's codes.
constexpr OSErr procNotFound = -600;
// The program did not answer within its time limit (the Apple Event Manager's time-out).
constexpr OSErr errAETimeout = -1712;

namespace grix::launch {

/// Whether a program can be started: an absolute path to an executable file, or a name found
/// in a folder of PATH.
bool ProgramExists(const std::string& inProgram);

/// Starts a program that goes on by itself (a browser, an editor): it gets a session of its
/// own and is not waited for. noErr once it runs; procNotFound when it cannot be found,
/// ioErr when it cannot be started, paramErr for an empty vector.
OSErr StartProgram(const std::vector<std::string>& inArguments);

/// StartProgram, and its first inWatchTicks watched by a helper process of its own: outWatch is
/// the helper's process id, to be given to WatchEnded until it answers true (which reaps it).
OSErr StartWatchedProgram(const std::vector<std::string>& inArguments, UInt32 inWatchTicks, int& outWatch);
/// Whether the watch of StartWatchedProgram has ended: the program ended or the watched time
/// passed. outFailed: the program ended with a failure (a status other than 0, or a signal)
/// within it.
bool WatchEnded(int inWatch, bool& outFailed);

struct ProgramOutcome {
    int exitStatus = -1;   // the program's exit status; -1 when it was ended by a signal
    bool timedOut = false; // it overstayed its time limit and was ended
};

/// Runs a program and waits for it for at most inTimeLimitTicks. inIdle, when given, is called
/// about ten times a second meanwhile (to keep windows drawn). noErr when it ended by itself
/// (see the outcome's exit status), errAETimeout when it was ended at the limit,
/// procNotFound, ioErr or paramErr as StartProgram.
OSErr RunProgram(const std::vector<std::string>& inArguments, UInt32 inTimeLimitTicks, ProgramOutcome& outOutcome,
    const std::function<void()>& inIdle = {});

/// A command line of a preference split into its arguments: words separated by blanks, a
/// word in double or single quotes keeps its blanks (a backslash in double quotes takes the
/// next character literally). No variables, globbing or other shell syntax.
std::vector<std::string> SplitCommand(const std::string& inCommand);

/// inTemplate with each argument that is exactly inPlaceholder replaced by inValues (in order);
/// without such an argument, inValues are appended.
std::vector<std::string> FillCommand(const std::vector<std::string>& inTemplate, const std::string& inPlaceholder,
    const std::vector<std::string>& inValues);

} // namespace grix::launch
