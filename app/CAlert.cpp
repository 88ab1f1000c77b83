#include "app/CAlert.h"

#include "framework/ui/LCheckBox.h"
#include "framework/ui/LControlPane.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UModalAlerts.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Dialogs.h"

#include <charconv>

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

} // namespace

SInt16 CAlert::RunAlert(ResIDT inAlertID, SInt16 inIndex, ConstStr255Param inParam1)
{
    Str255 message;
    GetIndString(message, inAlertID, inIndex);
    if (sObserver)
        sObserver(inAlertID, message);
    ::ParamText(message, inParam1, kEmpty, kEmpty);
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

void CAlert::FatalAlert(ConstStr255Param inMessage, const SInt32* inCode)
{
    Str255 code{};
    if (inCode)
        CodeText(*inCode, code);
    if (sObserver)
        sObserver(kErrorAlert, inMessage);
    ::ParamText(inMessage, code, kEmpty, kEmpty);
    UModalAlerts::StopAlert(kErrorAlert);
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
