/*
 * Sorts Carbon text-input events for a text engine. TakeTextInput reads the event's units, hands
 * composition updates to the engine, and takes finished text only when a Mac Roman round trip
 * would lose some of it.
 */
#include "toolbox/ui/textedit/TextInput.h"

#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/TextTranscode.h"

#include <string>

namespace grix::textedit {

bool TextOfInput(EventRef event, std::vector<UniChar>& units)
{
    UInt32 size = 0;
    if (GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr) != noErr)
        return false;
    // The first call asked only for the size in bytes. Empty text skips the second call and still
    // succeeds, so an empty update can end a composition.
    units.assign(size / sizeof(UniChar), 0);
    return units.empty()
        || GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr,
                             UInt32(units.size() * sizeof(UniChar)), nullptr, units.data())
        == noErr;
}

bool MacRomanCarries(const std::vector<UniChar>& units)
{
    // A character Mac Roman lacks does not survive encoding and decoding, so the result differs
    // from the input.
    std::string roman;
    grix::text::EncodeText(kTextEncodingMacRoman, units.data(), units.size(), roman);
    std::vector<UniChar> back;
    grix::text::DecodeText(kTextEncodingMacRoman, roman.data(), roman.size(), back);
    return back == units;
}

OSStatus TakeTextInput(TextEngine& engine, EventRef event)
{
    std::vector<UniChar> units;
    if (GetEventClass(event) != kEventClassTextInput || !TextOfInput(event, units))
        return eventNotHandledErr;
    if (GetEventKind(event) == kEventTextInputUpdateActiveInputArea) {
        UInt32 caret = UInt32(units.size());
        TextRangeArray ranges{};
        // The caret range counts bytes: fStart 6 is unit 3. Without a caret range first, the caret
        // goes after the text.
        if (GetEventParameter(event, kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr, sizeof ranges,
                              nullptr, &ranges)
                == noErr
            && ranges.fNumOfRanges > 0 && ranges.fRange[0].fHiliteStyle == kTSMHiliteCaretPosition)
            caret = UInt32(std::max<SInt32>(0, ranges.fRange[0].fStart)) / sizeof(UniChar);
        engine.SetComposition(units, caret);
        return noErr;
    }
    // Text that Mac Roman carries is declined because it comes again as key-downs; taking it here
    // too would type it twice.
    if (GetEventKind(event) != kEventTextInputUnicodeForKeyEvent || units.empty()
        || (GetCurrentKeyModifiers() & cmdKey) || MacRomanCarries(units))
        return eventNotHandledErr;
    engine.KeyDown(units.data(), UInt32(units.size()), 0);
    return noErr;
}

} // namespace grix::textedit
