// Key filters of the Unicode edit field: what the field does with the
// characters of one key (or of one input method's text), by the field's kind.
#pragma once

#include "toolbox/ui/textedit/MacTextEditor.h"

enum ETxnKeyStatus : SInt16 {
    kTxnKeyInput = 0,     // typed into the text
    kTxnKeyDelete = 1,    // deletes
    kTxnKeyCursor = 2,    // moves the caret
    kTxnKeyExtraEdit = 3, // home, end, page keys, forward delete
    kTxnKeyIgnore = 4,    // swallowed
    kTxnKeyReject = 5,    // swallowed with a beep
    kTxnKeyPassUp = 6,    // for the commanders above (dialog keys, command keys)
};

// The field kinds of the layout.
enum : SInt16 {
    kTxnFilterInteger = 1,
    kTxnFilterAlphaNumeric = 2,
    kTxnFilterNegativeInteger = 4,
};

namespace UTxnKeyFilters {

/// The status of the characters: the status of the last one that belongs to a class, a reject
/// at once, and pass-up when the first belongs to none (later ones of none are skipped).
typedef ETxnKeyStatus (*TxnKeyFilter)(TXNObject inObject, const UniChar* inChars, UInt32 inCount);

ETxnKeyStatus IntegerField(TXNObject inObject, const UniChar* inChars, UInt32 inCount);
ETxnKeyStatus AlphaNumericField(TXNObject inObject, const UniChar* inChars, UInt32 inCount);
/// A minus sign first is input while the selection starts the text (zero-width spaces before
/// it do not count); otherwise as IntegerField.
ETxnKeyStatus NegativeIntegerField(TXNObject inObject, const UniChar* inChars, UInt32 inCount);
ETxnKeyStatus PrintingCharField(TXNObject inObject, const UniChar* inChars, UInt32 inCount);
/// The filter of a layout's kind (its low byte, signed); PrintingCharField for any other.
TxnKeyFilter SelectTxnKeyFilter(UInt16 inKind);

bool IsCursorChar(UniChar inChar);
bool IsExtraEditChar(UniChar inChar);
/// Enter, Tab and Return.
bool IsActionChar(UniChar inChar);

} // namespace UTxnKeyFilters
