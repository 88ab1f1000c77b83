/*
 * Asks for a number in a modal dialog that a StDialogHandler owns and deletes on every way out.
 * AskForOneNumber repeats DoDialog until OK or Cancel arrives, and WholeNumber decides whether an
 * OK may end the loop; ioNumber is written only then.
 */
#include "framework/ui/UAMModalDialogs.h"

#include "framework/ui/LEditText.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "toolbox/ui/Dialogs.h"

#include <optional>

namespace {

// A whole number with an optional minus sign first, within the signed 32-bit range.
std::optional<SInt32> WholeNumber(ConstStr255Param inText)
{
    const UInt8 length = inText[0];
    size_t at = 1;
    const bool negative = length > 0 && inText[1] == '-';
    if (negative)
        ++at;
    // No digits left: an empty field, or a lone minus, where at is 2 and length 1.
    if (at > length)
        return std::nullopt;
    int64_t value = 0;
    for (; at <= length; ++at) {
        const UInt8 c = inText[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value cannot overflow 64 bits however long the text. The
        // extra one lets 2147483648 through, which is valid after a minus.
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // With the sign applied, -2147483648 passes and 2147483648 is refused.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return SInt32(value);
}

} // namespace

namespace UAMModalDialogs {

Boolean AskForOneNumber(LCommander* inSuperCommander, ResIDT inLayoutID, PaneIDT inEditFieldID, SInt32& ioNumber)
{
    StDialogHandler handler(inLayoutID, inSuperCommander);
    LWindow* dialog = handler.GetDialog();
    auto* field = dialog ? dynamic_cast<LEditText*>(dialog->FindPaneByID(inEditFieldID)) : nullptr;
    if (!field)
        return false;
    field->SetKeyFilter(EKeyFilter::NegativeInteger);
    field->SetValue(ioNumber);
    field->SelectAll();
    dialog->SetLatentSub(field);
    dialog->Show();
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == msg_Cancel)
            return false;
        if (message != msg_OK)
            continue;
        Str255 text;
        field->GetDescriptor(text);
        if (const std::optional<SInt32> number = WholeNumber(text)) {
            ioNumber = *number;
            return true;
        }
        SysBeep(1);
        field->SelectAll();
    }
}

} // namespace UAMModalDialogs
