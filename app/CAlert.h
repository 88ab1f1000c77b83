// Every message of the application to the user: four one-shot alerts whose
// text is an item of a string list, and a question with up to three buttons
// and a "do not ask again" box. While a file is being opened or saved, each
// of them names that file (its subject), so that with many files at once the
// user can tell which one a message is about.
#pragma once

#include "framework/ui/UMessages.h"

#include <string>
#include <string_view>

class LCommander;
class LWindow;

class CAlert {
public:
    /// While one lives, alerts and questions name the file (its display name, UTF-8); the subject
    /// before it returns at its end.
    class StSubject {
    public:
        explicit StSubject(std::string inName);
        ~StSubject();
        StSubject(const StSubject&) = delete;
        StSubject& operator=(const StSubject&) = delete;

    private:
        std::string mOuter;
    };
    /// The file messages name now; empty when none.
    static const std::string& GetSubject() { return sSubject; }
    /// Sets a window's title to inTitle naming the subject: "Opening…" becomes "Opening “name”…",
    /// another title is followed by " — name"; a long name loses its middle to fit the title bar.
    /// Without a subject the title is inTitle.
    static void SetTitleNamingSubject(LWindow& inWindow, ConstStr255Param inTitle);
    /// The subject quoted and, when long, shortened in the middle to at most inWidth pixels of the
    /// system font.
    static std::string QuotedSubject(SInt16 inWidth);

    /// Stop alert 346 with item inIndex of string list 346 as ^0.
    static void StopAlert(SInt16 inIndex);
    /// Note alert 347 with item inIndex of string list 347.
    static void NoteAlert(SInt16 inIndex);
    /// Whether a note's account too long to show may be put on the clipboard by its Copy All
    /// button: not when the clipboard holds what the user just copied.
    enum class AccountCopy : UInt8 { offered, withheld };
    /// The same with the run's own account below it (UTF-8; empty: the note alone).
    static void NoteAlert(SInt16 inIndex, const std::string& inDetail, AccountCopy inCopy = AccountCopy::offered);
    /// Note alert 347 with a text of the caller's (UTF-8, made of string-list items).
    static void NoteAlert(const std::string& inMessage);
    /// Caution alert 348 with item inIndex of string list 348; true when the user chose OK.
    static bool CautionAlert(SInt16 inIndex);
    /// Stop alert 349: ^0 item inIndex of string list 349, ^1 the code in decimal.
    static void ErrorAlert(SInt16 inIndex, SInt32 inCode);
    /// Stop alert 349: ^0 a text of the caller's (UTF-8, made of string-list items), ^1 the code.
    static void ErrorAlert(const std::string& inMessage, SInt32 inCode);
    /// Stop alert 349: ^0 the text 'errs' gives the code (item inFallbackIndex of string list 349
    /// when it gives none), ^1 the code.
    static void CodeAlert(SInt32 inCode, SInt16 inFallbackIndex = 1);
    /// Note alert 347 with the text 'errs' gives the code: a run that ended with a warning (a
    /// workbook cut at a sheet's limits, an export that left part out). Nothing without a text.
    static void CodeNote(SInt32 inCode);
    /// The same with the run's own account below it (UTF-8, e.g. the cells an export could not write
    /// whole; empty: the note alone).
    static void CodeNote(SInt32 inCode, const std::string& inDetail);
    /// Alert 346, 347 or 348 with item inIndex of string list inListID as ^0, in which "^1" stands
    /// for a name (UTF-8: a link, a file, programs), shortened in the middle to inLongest
    /// characters, or less when the text would not fit. For the caution alert, true when the
    /// user chose OK.
    static bool NamingAlert(ResIDT inAlertID, SInt16 inListID, SInt16 inIndex, std::string_view inName,
        size_t inLongest = 255);
    /// Stop alert 349 with a text of its own as ^0 (the fatal message of main, made before any
    /// string list can be trusted) and the code as ^1 (none: empty).
    static void FatalAlert(ConstStr255Param inMessage, const SInt32* inCode);
    /// Item inIndex of string list inListID in UTF-8, with "^1" standing for a name (UTF-8) in
    /// quotes, shortened in the middle to fit an alert's line, and "^2" for inSecond as it is.
    static std::string ListText(SInt16 inListID, SInt16 inIndex, std::string_view inName = {},
        std::string_view inSecond = {});
    /// A caution question whose message names what it is about (UTF-8, as are the explanation
    /// below it) and whose buttons are items inAction and inSafeAnswer of string list inListID:
    /// Return and Escape give the safe answer, the action takes a click. True for the action.
    static bool ConfirmAction(const std::string& inMessage, const std::string& inExplanation, SInt16 inListID,
        SInt16 inAction, SInt16 inSafeAnswer);

    /// A question of dialog 2017 to 2020; every text is counted and may be null. 0 for the first
    /// button, 1 for the second (also when the dialog or a pane is missing), 2 for the third.
    /// ioChecked gives the box's first state and gets its last (unchanged on a missing pane).
    static SInt16 AskWithCheckbox(LCommander* inSuper, ConstStr255Param inMessage, ConstStr255Param inTitle,
        ConstStr255Param inCheckboxText, Boolean& ioChecked, ConstStr255Param inOKText, ConstStr255Param inCancelText,
        ConstStr255Param inThirdText, Boolean inAlternativeLayout);

    /// Told about every alert and question shown (the alert's or dialog's ID, the message as its
    /// string list holds it, and the file it names, UTF-8, empty for none); the instrument and the
    /// tests listen. Null: nobody.
    typedef void (*Observer)(ResIDT inAlertID, ConstStr255Param inMessage, const std::string& inSubject);
    static void SetObserver(Observer inObserver) { sObserver = inObserver; }

private:
    static SInt16 RunAlert(ResIDT inAlertID, SInt16 inIndex, ConstStr255Param inParam1);
    static SInt16 ShowAlert(ResIDT inAlertID, ConstStr255Param inMessage, ConstStr255Param inParam1);
    /// ShowAlert without telling the observer, the message in UTF-8.
    static SInt16 ShowMessage(ResIDT inAlertID, const std::string& inMessage, ConstStr255Param inParam1);
    static void ShowNote(ConstStr255Param inMessage, const std::string& inDetail,
        AccountCopy inCopy = AccountCopy::offered);
    /// Tells the observer of an alert whose message is UTF-8 (in Mac Roman, cut to 255 bytes).
    static void TellObserver(ResIDT inAlertID, const std::string& inMessage);
    static Observer sObserver;
    static std::string sSubject;
};

// The alerts and their string lists.
constexpr ResIDT kStopAlert = 346, kNoteAlert = 347, kCautionAlert = 348, kErrorAlert = 349;
// The question dialogs: two or three buttons, each in a second layout.
constexpr ResIDT kAskTwoButtons = 2017, kAskThreeButtons = 2018, kAskTwoButtonsAlternative = 2019,
                 kAskThreeButtonsAlternative = 2020;
constexpr MessageT msg_ThirdButton = 'Xtra';
