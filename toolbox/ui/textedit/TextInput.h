// Carbon text-input events for a focused text-edit engine, one rule for every
// field: an input method's inline text ('text' 1) shows at the caret while it is
// composed; of typed text ('text' 2) what Mac Roman cannot carry goes straight
// into the engine, and the rest is left to arrive as key-downs, so that key
// filters (a dialog's, a field's) see it first.
#pragma once

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/ui/textedit/TextEngine.h"

namespace grix::textedit {

/// Gives the event to the engine as above: noErr when the engine took it (its view then needs
/// drawing), eventNotHandledErr otherwise (command keys among them, which are the menus').
OSStatus TakeTextInput(TextEngine& engine, EventRef event);
/// The text of a text-input event ('tstx'); false when it has none.
bool TextOfInput(EventRef event, std::vector<UniChar>& units);
/// Whether Mac Roman carries every character (so it also arrives as key-downs).
bool MacRomanCarries(const std::vector<UniChar>& units);

} // namespace grix::textedit
