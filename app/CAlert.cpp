#include "app/CAlert.h"

#include "foundation/StrUtils.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LControlPane.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UModalAlerts.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Dialogs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

CAlert::Observer CAlert::sObserver = nullptr;

namespace {

const unsigned char kEmpty[] = {0};

void CodeText(SInt32 inCode, Str255 outText)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, inCode).ptr;
    outText[0] = UInt8(end - digits);
    std::copy(digits, end, outText + 1);
}

// The text 'errs' gives the code; false when it gives none (codes beyond 16 bits have none).
bool ErrorText(SInt32 inCode, Str255 outText)
{
    outText[0] = 0;
    if (inCode < INT16_MIN || inCode > INT16_MAX)
        return false;
    unsigned char text[257]; // the counted text and the zero after it
    strErr(text, SInt16(inCode));
    std::copy(text, text + 1 + text[0], outText);
    return outText[0] != 0;
}

} // namespace

SInt16 CAlert::RunAlert(ResIDT inAlertID, SInt16 inIndex, ConstStr255Param inParam1)
{
    Str255 message;
    GetIndString(message, inAlertID, inIndex);
    return ShowAlert(inAlertID, message, inParam1);
}

SInt16 CAlert::ShowAlert(ResIDT inAlertID, ConstStr255Param inMessage, ConstStr255Param inParam1)
{
    if (sObserver)
        sObserver(inAlertID, inMessage);
    ::ParamText(inMessage, inParam1, kEmpty, kEmpty);
    return inAlertID == kCautionAlert ? UModalAlerts::CautionAlert(inAlertID)
        : inAlertID == kNoteAlert     ? UModalAlerts::NoteAlert(inAlertID)
                                      : UModalAlerts::StopAlert(inAlertID);
}

void CAlert::StopAlert(SInt16 inIndex)
{
    RunAlert(kStopAlert, inIndex, kEmpty);
}

void CAlert::NoteAlert(SInt16 inIndex)
{
    RunAlert(kNoteAlert, inIndex, kEmpty);
}

bool CAlert::CautionAlert(SInt16 inIndex)
{
    return RunAlert(kCautionAlert, inIndex, kEmpty) == kAlertStdAlertOKButton;
}

void CAlert::ErrorAlert(SInt16 inIndex, SInt32 inCode)
{
    Str255 code;
    CodeText(inCode, code);
    RunAlert(kErrorAlert, inIndex, code);
}

void CAlert::CodeAlert(SInt32 inCode, SInt16 inFallbackIndex)
{
    Str255 code, message;
    CodeText(inCode, code);
    if (!ErrorText(inCode, message))
        GetIndString(message, kErrorAlert, inFallbackIndex);
    ShowAlert(kErrorAlert, message, code);
}

void CAlert::CodeNote(SInt32 inCode)
{
    Str255 message;
    if (ErrorText(inCode, message))
        ShowAlert(kNoteAlert, message, kEmpty);
}

bool CAlert::NamingAlert(ResIDT inAlertID, SInt16 inListID, SInt16 inIndex, std::string_view inName,
    size_t inLongest)
{
    Str255 item;
    GetIndString(item, inListID, inIndex);
    const std::string text(reinterpret_cast<const char*>(item + 1), item[0]);
    const size_t mark = text.find("^1");
    std::string name = grix::text::UTF8ToMacRoman(inName);
    std::string message = text;
    if (mark != std::string::npos) {
        // The whole sentence shows: a long name gives up its middle.
        const size_t room = std::min(inLongest, 255 - (text.size() - 2));
        if (name.size() > room && room > 1)
            name = name.substr(0, (room - 1) / 2) + '\xC9' + name.substr(name.size() - (room - 1 - (room - 1) / 2));
        message = text.substr(0, mark) + name.substr(0, room) + text.substr(mark + 2);
    }
    Str255 counted;
    counted[0] = UInt8(std::min<size_t>(message.size(), 255));
    std::copy(message.begin(), message.begin() + counted[0], counted + 1);
    return ShowAlert(inAlertID, counted, kEmpty) == kAlertStdAlertOKButton;
}

void CAlert::FatalAlert(ConstStr255Param inMessage, const SInt32* inCode)
{
    Str255 code{};
    if (inCode)
        CodeText(*inCode, code);
    ShowAlert(kErrorAlert, inMessage, code);
}

SInt16 CAlert::AskWithCheckbox(LCommander* inSuper, ConstStr255Param inMessage, ConstStr255Param inTitle,
    ConstStr255Param inCheckboxText, Boolean& ioChecked, ConstStr255Param inOKText, ConstStr255Param inCancelText,
    ConstStr255Param inThirdText, Boolean inAlternativeLayout)
{
    constexpr SInt16 kFirst = 0, kSecond = 1, kThird = 2;
    const ResIDT layout = inThirdText ? (inAlternativeLayout ? kAskThreeButtonsAlternative : kAskThreeButtons)
                                      : (inAlternativeLayout ? kAskTwoButtonsAlternative : kAskTwoButtons);
    StDialogHandler handler(layout, inSuper);
    LWindow* dialog = handler.GetDialog();
    if (!dialog)
        return kSecond;
    if (inTitle)
        dialog->SetDescriptor(inTitle);
    const std::pair<PaneIDT, ConstStr255Param> texts[] = {
        {'text', inMessage}, {'OK  ', inOKText}, {'Cncl', inCancelText}, {'Xtra', inThirdText}};
    for (const auto& [id, text] : texts) {
        if (!text)
            continue;
        auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(id));
        if (!control)
            return kSecond;
        control->SetDescriptor(text);
    }
    auto* box = dynamic_cast<LCheckBox*>(dialog->FindPaneByID('Chck'));
    if (!box)
        return kSecond;
    box->SetValue(ioChecked ? 1 : 0);
    if (inCheckboxText)
        box->SetDescriptor(inCheckboxText);
    if (sObserver)
        sObserver(layout, inMessage ? inMessage : kEmpty);
    dialog->Show();
    SInt16 answer = kSecond;
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == msg_OK) {
            answer = kFirst;
            break;
        }
        if (message == msg_Cancel)
            break;
        if (message == msg_ThirdButton) {
            answer = kThird;
            break;
        }
    }
    ioChecked = box->GetValue() != 0;
    return answer;
}
