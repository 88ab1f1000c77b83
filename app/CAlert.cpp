/*
 * Shows the application's messages and questions and reports them to an observer. A plain
 * string-list item goes through RunAlert to ShowAlert, which tells the observer and then calls
 * ShowMessage; methods that already hold UTF-8 text call TellObserver first, because ShowMessage
 * tells nobody. Counted Mac Roman text becomes UTF-8 for display, while the observer receives Mac
 * Roman. The static sSubject is shared state: StSubject objects install and restore it, and
 * titles, alert texts and observer calls read it at the moment they are made.
 */
#include "app/CAlert.h"

#include "app/SVClipboard.h"
#include "foundation/StrUtils.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LControlPane.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UModalAlerts.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

CAlert::Observer CAlert::sObserver = nullptr;
std::string CAlert::sSubject;

namespace {

// A counted string of length zero, for parameters whose length byte is read and so cannot be null.
const unsigned char kEmpty[] = {0};
// The most lines of a run's account a note shows (the screen is 480 pixels high at the least); a longer
// one shows its start and offers to copy all of it: items of 'STR#' 347. Only the account's start is
// wrapped, enough for more lines than that: wrapping measures every start of a line again.
constexpr size_t kMostAccountLines = 14;
constexpr size_t kAccountStartBytes = 2048;
constexpr SInt16 kNoteAccountGoesOn = 11, kNoteCopyAll = 12;
// The width of a standard alert's explanation (its text column).
constexpr SInt16 kExplanationWidth = 326;
// The widest a file's name is in an alert's text (which is 332 pixels wide), and the room the
// widgets of a title bar keep on both sides (with a little to spare).
constexpr SInt16 kNameWidthInAlert = 300, kTitleBarMargins = 104;
const char kEllipsis[] = "\xE2\x80\xA6";

std::string UTF8Of(ConstStr255Param inText)
{
    // The first byte is the length, so the text starts one byte later. Null gives an empty string.
    return inText ? grix::text::MacRomanToUTF8(inText + 1, inText[0]) : std::string();
}

// At most inLongest characters of a UTF-8 name: a longer one loses its middle to an ellipsis.
std::string ShortenedMiddle(std::string_view inName, size_t inLongest)
{
    // Has the start of each character and the end offset; once the end is dropped, its size is the
    // number of characters.
    std::vector<size_t> starts = grix::ui::CharacterStartsUTF8(inName);
    starts.pop_back(); // the end
    if (starts.size() <= inLongest)
        return std::string(inName);
    // Zero must leave here, as inLongest - 1 below would wrap around to a huge unsigned number.
    if (inLongest == 0)
        return std::string();
    // The ellipsis takes one of the characters and the tail gets the odd one: for 8, 3 characters
    // of the head, the ellipsis and 4 of the tail. Cutting at entries of starts keeps multi-byte
    // characters whole.
    const size_t head = (inLongest - 1) / 2, tail = inLongest - 1 - head;
    return std::string(inName.substr(0, starts[head])) + kEllipsis
        + std::string(inName.substr(starts[starts.size() - tail]));
}

// The name in quotes, shortened in the middle to at most inWidth pixels of the system font.
std::string Quoted(std::string_view inName, SInt16 inWidth)
{
    const std::string open = "\xE2\x80\x9C", close = "\xE2\x80\x9D";
    // The quotes come out of the allowance, so inWidth bounds the quoted whole: with quotes 12
    // pixels wide, 300 leaves the name 288.
    const SInt16 quotes = grix::ui::UTF8Width(open + close, grix::ui::kSystemFontSize, false);
    return open + grix::ui::ShortenMiddleUTF8(inName, SInt16(inWidth - quotes), grix::ui::kSystemFontSize, false)
        + close;
}

void ReplaceMark(std::string& ioText, std::string_view inMark, std::string_view inValue)
{
    // Replaces the first mark found; a text without the mark stays as it is.
    if (const size_t at = ioText.find(inMark); at != std::string::npos)
        ioText.replace(at, inMark.size(), inValue);
}

// A question's buttons whose titles do not fit grow as a standard alert sizes its own: OK and
// Cancel, at the right, towards the left (Cancel moving over for OK), the third button, at the
// left, towards the right. The layouts leave them room between the two groups.
void FitButtonsToTitles(LWindow& ioDialog)
{
    constexpr SInt16 kPadding = 28;
    // Gives the button and the pixels its title lacks, zero when it already fits, so a button does
    // not shrink. A missing pane gives null, which the callers below skip.
    const auto grown = [&](PaneIDT inID) -> std::pair<LControl*, SInt16> {
        auto* button = dynamic_cast<LControl*>(ioDialog.FindPaneByID(inID));
        if (!button)
            return {nullptr, 0};
        Str255 title;
        button->GetDescriptor(title);
        const SInt16 needed = SInt16(grix::ui::UTF8Width(UTF8Of(title), grix::ui::kSystemFontSize, false) + kPadding);
        return {button, SInt16(std::max(0, needed - button->GetFrameSize().width))};
    };
    // The sum of the growth so far, which is why OK has to come before Cancel. If OK needs 20 more
    // pixels and Cancel 10, OK moves left by 20 and widens by 20, keeping its right edge; Cancel
    // then moves by 30 and widens by 10, so its right edge moves by 20 and the gap between them
    // stays.
    SInt16 shift = 0;
    for (PaneIDT id : {PaneIDT('OK  '), PaneIDT('Cncl')}) {
        const auto [button, grow] = grown(id);
        if (!button)
            continue;
        shift = SInt16(shift + grow);
        button->MoveBy(-shift, 0, false);
        button->ResizeFrameBy(grow, 0, false);
    }
    if (const auto [third, grow] = grown('Xtra'); third)
        third->ResizeFrameBy(grow, 0, false);
}

void CodeText(SInt32 inCode, Str255 outText)
{
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, inCode).ptr;
    outText[0] = UInt8(end - digits);
    std::copy(digits, end, outText + 1);
}

// The text 'errs' gives the code; false when it gives none.
bool ErrorText(SInt32 inCode, Str255 outText)
{
    unsigned char text[257]; // the counted text and the zero after it
    strErrCode(text, inCode);
    // Copies the length byte and the text, at most the 256 bytes a Str255 holds; the zero after
    // the text stays behind.
    std::copy(text, text + 1 + text[0], outText);
    return outText[0] != 0;
}

} // namespace

// The alert's ID is also the ID of its string list, so one constant chooses both and the two
// resources have to keep the same number.
SInt16 CAlert::RunAlert(ResIDT inAlertID, SInt16 inIndex, ConstStr255Param inParam1)
{
    Str255 message;
    GetIndString(message, inAlertID, inIndex);
    return ShowAlert(inAlertID, message, inParam1);
}

// Takes the current subject into mOuter in the same step that installs the new one. Nested objects
// thus form a chain, each holding the name that was current before it.
CAlert::StSubject::StSubject(std::string inName)
    : mOuter(std::exchange(sSubject, std::move(inName)))
{
}

CAlert::StSubject::~StSubject()
{
    // Correct as long as the objects end in the reverse order of their creation, as local
    // variables do; ended in another order, they would bring back the wrong name.
    sSubject = std::move(mOuter);
}

std::string CAlert::QuotedSubject(SInt16 inWidth)
{
    return Quoted(sSubject, inWidth);
}

void CAlert::SetTitleNamingSubject(LWindow& inWindow, ConstStr255Param inTitle)
{
    std::string title = UTF8Of(inTitle);
    if (!sSubject.empty()) {
        Rect frame;
        inWindow.GetGlobalBounds(frame);
        const std::string ellipsis = kEllipsis;
        // The size is compared first because the unsigned subtraction would wrap for a title
        // shorter than the ellipsis.
        const bool running = title.size() >= ellipsis.size()
            && title.compare(title.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
        // "Opening…" splits into "Opening " and a closing ellipsis with the name between them;
        // "Report" becomes "Report — " with the name at its end.
        const std::string base = running ? title.substr(0, title.size() - ellipsis.size()) + " " : title + " \xE2\x80\x94 ";
        const std::string after = running ? ellipsis : std::string();
        // What the window's width leaves for the name: 400 pixels less 104 for the margins and 70
        // for the other text give 226. The floor of 60 keeps the width positive in a narrow
        // window.
        const SInt16 room = SInt16(std::max<int>(60, frame.right - frame.left - kTitleBarMargins
                - grix::ui::UTF8Width(base + after, grix::ui::kSystemFontSize, false)));
        title = base + QuotedSubject(room) + after;
    }
    CFStringRef text = CFStringCreateWithCString(nullptr, title.c_str(), kCFStringEncodingUTF8);
    // When the string cannot be made, the window keeps the title it had.
    if (text) {
        SetWindowTitleWithCFString(inWindow.GetMacWindow(), text);
        CFRelease(text);
    }
}

SInt16 CAlert::ShowAlert(ResIDT inAlertID, ConstStr255Param inMessage, ConstStr255Param inParam1)
{
    // The observer gets the message without the file's name in front; the subject travels as an
    // argument of its own.
    if (sObserver)
        sObserver(inAlertID, inMessage, sSubject);
    return ShowMessage(inAlertID, UTF8Of(inMessage), inParam1);
}

SInt16 CAlert::ShowMessage(ResIDT inAlertID, const std::string& inMessage, ConstStr255Param inParam1)
{
    // The file first, on a line of its own, then what is to be said about it.
    const std::string message
        = sSubject.empty() ? inMessage : QuotedSubject(kNameWidthInAlert) + "\r" + inMessage;
    // The parameter texts have to be set before the alert runs, since its ^0 and ^1 are filled
    // from them.
    grix::ui::ParamTextUTF8(message, UTF8Of(inParam1));
    // An ID other than the caution and note alerts' runs as a stop alert, which covers both
    // kStopAlert and kErrorAlert.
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

void CAlert::NoteAlert(SInt16 inIndex, const std::string& inDetail, AccountCopy inCopy)
{
    Str255 message;
    GetIndString(message, kNoteAlert, inIndex);
    ShowNote(message, inDetail, inCopy);
}

void CAlert::NoteAlert(const std::string& inMessage)
{
    TellObserver(kNoteAlert, inMessage);
    ShowMessage(kNoteAlert, inMessage, kEmpty);
}

// Tells the observer once on either path: an empty detail goes through ShowAlert, which does so,
// while a note with an account does it here and then calls UModalAlerts directly. A short account
// is shown whole; a long one is shown by its start, with a copy button unless inCopy withholds it.
void CAlert::ShowNote(ConstStr255Param inMessage, const std::string& inDetail, AccountCopy inCopy)
{
    if (inDetail.empty()) {
        ShowAlert(kNoteAlert, inMessage, kEmpty);
        return;
    }
    if (sObserver) {
        // The message is already Mac Roman, so the account is converted to match before the two
        // are joined. One length byte then limits what is told to 255 bytes.
        std::string told(reinterpret_cast<const char*>(inMessage + 1), inMessage[0]);
        told += ' ' + grix::text::UTF8ToMacRoman(inDetail);
        Str255 text;
        text[0] = UInt8(std::min<size_t>(told.size(), 255));
        std::copy(told.begin(), told.begin() + text[0], text + 1);
        sObserver(kNoteAlert, text, sSubject);
    }
    const std::string message
        = sSubject.empty() ? UTF8Of(inMessage) : QuotedSubject(kNameWidthInAlert) + "\r" + UTF8Of(inMessage);
    // Cuts at 2048 bytes, then steps back while the byte after the cut is a UTF-8 continuation
    // byte (10xxxxxx). A three-byte character starting at 2047 moves the cut to 2047 and is left
    // out whole.
    size_t startBytes = std::min(inDetail.size(), kAccountStartBytes);
    while (startBytes < inDetail.size() && (static_cast<unsigned char>(inDetail[startBytes]) & 0xC0) == 0x80)
        --startBytes; // not half a character
    const std::vector<std::string> lines = grix::ui::WrapUTF8(std::string_view(inDetail).substr(0, startBytes),
        kExplanationWidth, grix::ui::kSmallFontSize);
    // Both tests are needed: the lines of a cut account may be few enough and still not be all of
    // it.
    if (startBytes == inDetail.size() && lines.size() <= kMostAccountLines) {
        UModalAlerts::NoteAlert(message, inDetail);
        return;
    }
    // An account of every cell an export changed can be long: its start, and all of it to copy.
    std::string start;
    // Takes at most 12 of the 14 lines, which leaves two for the text that follows. The lines are
    // joined with spaces, so the alert can break them itself.
    for (size_t i = 0; i + 2 < kMostAccountLines && i < lines.size(); ++i)
        start += (i ? " " : "") + lines[i];
    Str255 goesOn, copyAll;
    GetIndString(goesOn, kNoteAlert, kNoteAccountGoesOn);
    GetIndString(copyAll, kNoteAlert, kNoteCopyAll);
    // Drops separators at the cut, so that "A1, B2," ends as "A1, B2…".
    while (!start.empty() && (start.back() == ',' || start.back() == ';'))
        start.pop_back();
    if (inCopy == AccountCopy::withheld) {
        UModalAlerts::NoteAlert(message, start + kEllipsis);
        return;
    }
    const std::string shown = start + kEllipsis + "\r" + UTF8Of(goesOn);
    if (UModalAlerts::NoteAlert(message, shown, copyAll) != kAlertStdAlertOtherButton)
        return;
    try {
        // Puts the whole account on the clipboard, not the shortened text the alert showed.
        SVClipboard::PutText(inDetail.data(), Size(inDetail.size()));
    } catch (...) {
        SysBeep(1); // the clipboard keeps what it held
    }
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
    // An unknown code still gets a message, from the error alert's own string list.
    if (!ErrorText(inCode, message))
        GetIndString(message, kErrorAlert, inFallbackIndex);
    ShowAlert(kErrorAlert, message, code);
}

void CAlert::CodeNote(SInt32 inCode)
{
    CodeNote(inCode, std::string());
}

// A code without a text shows nothing and tells the observer nothing, even when there is a detail.
void CAlert::CodeNote(SInt32 inCode, const std::string& inDetail)
{
    Str255 message;
    if (ErrorText(inCode, message))
        ShowNote(message, inDetail);
}

bool CAlert::NamingAlert(ResIDT inAlertID, SInt16 inListID, SInt16 inIndex, std::string_view inName,
    size_t inLongest)
{
    Str255 item;
    GetIndString(item, inListID, inIndex);
    std::string message = UTF8Of(item);
    const size_t mark = message.find("^1");
    // The room is what the rest of the item leaves of 255: an item of 40 bytes has 38 besides the
    // mark, so the name may have 217 characters, or inLongest if that is less. An item without the
    // mark is shown as it stands.
    if (mark != std::string::npos) {
        // The whole sentence shows: a long name gives up its middle.
        const size_t room = std::min<size_t>(inLongest, 255 - (item[0] - 2));
        message.replace(mark, 2, ShortenedMiddle(inName, room));
    }
    TellObserver(inAlertID, message);
    return ShowMessage(inAlertID, message, kEmpty) == kAlertStdAlertOKButton;
}

void CAlert::TellObserver(ResIDT inAlertID, const std::string& inMessage)
{
    if (!sObserver)
        return;
    const std::string told = grix::text::UTF8ToMacRoman(inMessage);
    Str255 counted;
    // The length byte holds 255 at most, so a longer message is cut instead of its length
    // wrapping.
    counted[0] = UInt8(std::min<size_t>(told.size(), 255));
    std::copy(told.begin(), told.begin() + counted[0], counted + 1);
    sObserver(inAlertID, counted, sSubject);
}

// The quotes are added here, unlike in NamingAlert. Marks an item lacks are passed over, so the
// empty defaults suit a plain item.
std::string CAlert::ListText(SInt16 inListID, SInt16 inIndex, std::string_view inName, std::string_view inSecond)
{
    Str255 item;
    GetIndString(item, inListID, inIndex);
    std::string text = UTF8Of(item);
    ReplaceMark(text, "^1", Quoted(inName, kNameWidthInAlert));
    ReplaceMark(text, "^2", inSecond);
    return text;
}

bool CAlert::ConfirmAction(const std::string& inMessage, const std::string& inExplanation, SInt16 inListID,
    SInt16 inAction, SInt16 inSafeAnswer)
{
    Str255 action, safe;
    GetIndString(action, inListID, inAction);
    GetIndString(safe, inListID, inSafeAnswer);
    // The observer hears of this question under the caution alert's ID, with message and
    // explanation joined into one text. The subject is not put in front of the message here, as
    // ShowMessage would do.
    TellObserver(kCautionAlert, inMessage + (inExplanation.empty() ? "" : " " + inExplanation));
    return UModalAlerts::ConfirmAction(inMessage, inExplanation, action, safe);
}

void CAlert::ErrorAlert(const std::string& inMessage, SInt32 inCode)
{
    Str255 code;
    CodeText(inCode, code);
    TellObserver(kErrorAlert, inMessage);
    ShowMessage(kErrorAlert, inMessage, code);
}

void CAlert::FatalAlert(ConstStr255Param inMessage, const SInt32* inCode)
{
    // Starts zeroed, so that without a code ^1 is an empty counted string.
    Str255 code{};
    if (inCode)
        CodeText(*inCode, code);
    ShowAlert(kErrorAlert, inMessage, code);
}

// Fills the dialog's panes, sizes the buttons and then runs it until one of its buttons answers.
// The early exits for a missing dialog or pane give the second answer and leave ioChecked
// untouched, so callers cannot tell them from a user's Cancel.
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
    Str255 title;
    if (inTitle)
        std::copy(inTitle, inTitle + 1 + inTitle[0], title);
    else
        dialog->GetDescriptor(title);
    SetTitleNamingSubject(*dialog, title);
    const std::pair<PaneIDT, ConstStr255Param> texts[] = {
        {'text', inMessage}, {'OK  ', inOKText}, {'Cncl', inCancelText}, {'Xtra', inThirdText}};
    // A null text keeps what the layout holds and does not require its pane, so a two-button
    // layout needs no 'Xtra'.
    for (const auto& [id, text] : texts) {
        if (!text)
            continue;
        auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(id));
        if (!control)
            return kSecond;
        control->SetDescriptor(text);
    }
    // Has to follow the loop above, since it measures the titles the buttons have now.
    FitButtonsToTitles(*dialog);
    // The box is required even when no text is given for it, because its value is read at the end.
    auto* box = dynamic_cast<LCheckBox*>(dialog->FindPaneByID('Chck'));
    if (!box)
        return kSecond;
    box->SetValue(ioChecked ? 1 : 0);
    if (inCheckboxText)
        box->SetDescriptor(inCheckboxText);
    if (sObserver)
        sObserver(layout, inMessage ? inMessage : kEmpty, sSubject);
    dialog->Show();
    SInt16 answer = kSecond;
    // Other messages keep the dialog up; Cancel leaves with the answer set before the loop.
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
    // The box's state is handed back for Cancel too; a caller that wants it for certain answers
    // has to check the result.
    ioChecked = box->GetValue() != 0;
    return answer;
}
