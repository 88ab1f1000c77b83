/*
 * Decides what a text field does with typed characters before they reach its MLTE object.
 * SelectTxnKeyFilter turns a field's kind into a filter function; each filter hands the characters
 * to Classify, which sorts control and editing keys the same way for all and asks the filter's own
 * rule only about printing characters. The negative-integer filter first looks at the field's
 * selection, to admit a leading minus sign.
 */
#include "app/UTxnKeyFilters.h"

#include "toolbox/memory/MacMemory.h"

#include <algorithm>

namespace UTxnKeyFilters {

namespace {

enum class ECharClass { kNone, kDelete, kCursor, kExtraEdit, kPrinting };

ECharClass ClassOf(UniChar inChar)
{
    if (inChar == 8)
        return ECharClass::kDelete;
    // This and the next test must come before the one for 32 and above, or character 127 would
    // count as printing.
    if (IsCursorChar(inChar))
        return ECharClass::kCursor;
    if (IsExtraEditChar(inChar))
        return ECharClass::kExtraEdit;
    if (inChar >= 32)
        return ECharClass::kPrinting;
    return ECharClass::kNone;
}

bool IsDigit(UniChar inChar)
{
    return inChar >= '0' && inChar <= '9';
}

bool IsAsciiLetter(UniChar inChar)
{
    return (inChar >= 'a' && inChar <= 'z') || (inChar >= 'A' && inChar <= 'Z');
}

// The classification every filter shares; inPrinting decides the printing characters.
template <class PrintingRule>
ETxnKeyStatus Classify(const UniChar* inChars, UInt32 inCount, PrintingRule inPrinting)
{
    // No characters at all leave this value, so an empty input is passed up.
    ETxnKeyStatus status = kTxnKeyPassUp;
    for (UInt32 i = 0; i < inCount; ++i) {
        switch (ClassOf(inChars[i])) {
        case ECharClass::kNone:
            // A leading character of no class, such as 9 or 13, passes the whole input up; a later
            // one is skipped.
            if (i == 0)
                return kTxnKeyPassUp;
            continue;
        case ECharClass::kDelete: status = kTxnKeyDelete; break;
        case ECharClass::kCursor: status = kTxnKeyCursor; break;
        case ECharClass::kExtraEdit: status = kTxnKeyExtraEdit; break;
        case ECharClass::kPrinting: status = inPrinting(inChars[i]); break;
        }
        // One refused character refuses the input: "12a" in an integer field stops at "a".
        // Otherwise the last classified character decides the status.
        if (status == kTxnKeyReject)
            return status;
    }
    return status;
}

// Whether the text before the offset is empty or only the zero-width spaces a field keeps its
// look with (which the user cannot see, so the offset is the start to them).
bool OnlyZeroWidthBefore(TXNObject inObject, TXNOffset inOffset)
{
    if (inOffset == 0)
        return true;
    Handle before = nullptr;
    // On failure the answer is no, and a minus sign is then refused like any other non-digit.
    if (TXNGetData(inObject, kTXNStartOffset, inOffset, &before) != noErr || !before)
        return false;
    const auto* chars = reinterpret_cast<const UniChar*>(*before);
    // The handle's size is in bytes, two for each UniChar.
    const bool onlyZeroWidth = std::all_of(chars, chars + GetHandleSize(before) / 2, [](UniChar c) {
        return c == 0x200B;
    });
    // TXNGetData allocates the handle for its caller, who must dispose of it.
    DisposeHandle(before);
    return onlyZeroWidth;
}

} // namespace

bool IsCursorChar(UniChar inChar)
{
    return inChar >= 28 && inChar <= 31;
}

bool IsExtraEditChar(UniChar inChar)
{
    return inChar == 1 || inChar == 4 || inChar == 11 || inChar == 12 || inChar == 127;
}

bool IsActionChar(UniChar inChar)
{
    // These three belong to no class in ClassOf, so as the first character they are passed up by
    // the filters.
    return inChar == 3 || inChar == 9 || inChar == 13;
}

ETxnKeyStatus IntegerField(TXNObject, const UniChar* inChars, UInt32 inCount)
{
    return Classify(inChars, inCount, [](UniChar c) { return IsDigit(c) ? kTxnKeyInput : kTxnKeyReject; });
}

ETxnKeyStatus AlphaNumericField(TXNObject, const UniChar* inChars, UInt32 inCount)
{
    return Classify(inChars, inCount,
        [](UniChar c) { return IsDigit(c) || IsAsciiLetter(c) ? kTxnKeyInput : kTxnKeyReject; });
}

ETxnKeyStatus NegativeIntegerField(TXNObject inObject, const UniChar* inChars, UInt32 inCount)
{
    if (inObject && inCount > 0 && inChars[0] == '-') {
        TXNOffset start = 0, end = 0;
        // Only the selection's start matters: typing replaces the selected text, so a minus sign
        // typed over the whole number lands at the front.
        TXNGetSelection(inObject, &start, &end);
        if (OnlyZeroWidthBefore(inObject, start))
            return kTxnKeyInput;
    }
    return IntegerField(inObject, inChars, inCount);
}

ETxnKeyStatus PrintingCharField(TXNObject, const UniChar* inChars, UInt32 inCount)
{
    return Classify(inChars, inCount, [](UniChar) { return kTxnKeyInput; });
}

TxnKeyFilter SelectTxnKeyFilter(UInt16 inKind)
{
    // Only the low byte selects the filter, read as signed: 0x01FF counts as -1. A kind without a
    // case accepts all printing characters.
    switch (SInt8(inKind & 0xFF)) {
    case kTxnFilterInteger: return &IntegerField;
    case kTxnFilterAlphaNumeric: return &AlphaNumericField;
    case kTxnFilterNegativeInteger: return &NegativeIntegerField;
    default: return &PrintingCharField;
    }
}

} // namespace UTxnKeyFilters
