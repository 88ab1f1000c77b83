// The program's test mode, for tests and tools only (`grix --instrument`): it
// runs a short script of steps between events (keys, clicks, commands, files
// to open, answers for the next question, screenshots), notes the time from
// the program's launch to the first drawn grid (wall and processor time) and
// every alert shown, and at
// the end writes the screen to a PNG, prints one JSON line about the windows
// and quits.
//
// Steps, separated by ';':
//   wait-grid            until the front window has drawn its grid (10 s at most)
//   wait TICKS           let the program run that long
//   key KEY [MODS]       a key press: a character, or left/right/up/down/return/escape/tab;
//                        MODS: cmd, shift, option, control joined by '+'
//   click X Y [MODS]     a press and release at a screen point
//   drag X1 Y1 X2 Y2     a press, moves and a release
//   wheel N              wheel steps at the middle of the front window (positive: away from the user)
//   command CODE [N]     a command to the target: a four-character code or a number, with an
//                        item number as parameter
//   odoc PATH            an open-documents event for the file
//   answer KEY|X,Y...    the input that answers the next alert or question (posted as it shows,
//                        in order); answers that begin the script serve the questions of the start
//   resize W H           the front window's content to that size
//   print FIRST LAST PATH  pages FIRST to LAST of the front document's sheet saved as a PDF,
//                        as Print > Save as PDF does but without its dialogs
//   save-as FORMAT NAME  Save As in the export format of that number, NAME typed into the Save
//                        dialog (in the working folder at first) and Return pressed
//   shot PATH            the screen as a PNG now
//   report               the report line now (the last one comes at the end); its
//                        "wake_ticks" is how long the event loop would sleep without the
//                        script (null at rest: until input comes)
//   close                the Close command; quit: the Quit command
#pragma once

#include "toolbox/MacTypes.h"

#include <string>

class SVApp;

namespace SVInstrument {

struct Options {
    std::string script;
    std::string screenshot; // written at the end when not empty
};

/// Starts watching the application: the script runs as the event loop turns.
void Start(SVApp& inApp, const Options& inOptions);
/// Ends: the report line on stdout. The program's exit status: 0, or 1 when a step failed.
int Finish();

} // namespace SVInstrument
