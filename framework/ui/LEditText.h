// A one-line text field over the text-edit engine: it takes typing while it
// is the target, filters keys (numbers only, printing characters only),
// holds at most a given number of characters, and broadcasts its value
// message (with itself as parameter) whenever its text changes. Its value is
// the number its text spells. Tab, Return, Enter and Escape go on up the
// chain (to a tab group or a dialog); being tabbed into selects all. A focus
// ring lies just outside its frame while it takes the keys. Text that
// no Mac Roman key-down carries (Greek, CJK, an input method's) is typed through
// the window's text input, under the same filter and limit.
#pragma once

#include "framework/ui/LCommander.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/UTextTraits.h"

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/MacTextEditor.h"

enum class EKeyFilter : UInt8 {
    None,
    Integer, // digits
    NegativeInteger, // digits, and a minus sign first
    PrintingChar, // no control characters
};

class LEditText : public LControl, public LCommander, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = 'etxt';

    LEditText(const SPaneInfo& inPaneInfo, LCommander* inSuperCommander, ConstStr255Param inText,
        ResIDT inTextTraitsID, MessageT inValueMessage, SInt16 inMaxChars, EKeyFilter inKeyFilter);
    /// Layout data: the pane's, then value message (int32), text (pstring), text traits ID
    /// (int16), maximum characters (int16; 0: 255), key filter (int8: 0 none, 1 integer,
    /// 2 negative integer, 3 printing characters).
    explicit LEditText(LStream* inStream);
    ~LEditText() override;

    /// The text as Mac Roman (at most 255 bytes).
    StringPtr GetDescriptor(Str255 outText) const override;
    /// Replaces the text (cut to the maximum) and broadcasts.
    void SetDescriptor(ConstStr255Param inText) override;
    /// The number the text spells (digits after an optional sign; 0 otherwise).
    SInt32 GetValue() const override;
    void SetValue(SInt32 inValue) override;

    void SelectAll();
    void SetSelection(UInt32 inStart, UInt32 inEnd);
    void GetSelection(UInt32& outStart, UInt32& outEnd) const;
    EKeyFilter GetKeyFilter() const { return mKeyFilter; }
    void SetKeyFilter(EKeyFilter inFilter) { mKeyFilter = inFilter; }
    /// Loads the traits and gives them to SetTextTraits; a damaged 'Txtr' throws readErr.
    void SetTextTraitsID(ResIDT inTextTraitsID);
    ResIDT GetTextTraitsID() const { return mTextTraitsID; }
    /// The font, size, face and colour of the whole text and of what is typed into it.
    virtual void SetTextTraits(const TextTraitsRecord& inTraits);
    const TextTraitsRecord& GetTextTraits() const { return mTraits; }
    /// The engine's object (made again for each port the field comes to draw in).
    TXNObject GetMacTXN() const { return mTXN; }

    // Commander
    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override;
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;

    /// Blinks the caret while the field is the target.
    void SpendTime(const EventRecord& inMacEvent) override;
    /// The caret's next blink (none while a range is selected or the field is inactive).
    UInt32 Deadline() const override;

protected:
    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& inMouseDown) override;
    void BeTarget() override;
    void DontBeTarget() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;
    /// The text changed: the value message with this field.
    void TextChanged();

private:
    /// The engine's object, in the port the field now draws in, focused on the field and with
    /// its frame in place; false when the field has no port yet.
    Boolean FocusText();
    /// The ring while the field is the target of an active window, else the window's colour.
    void DrawFocusRing();
    void ReplaceText(const UInt8* inText, size_t inLength);
    void ApplyTextTraits();
    Boolean KeyPassesFilter(UInt8 inChar) const;
    size_t TextLength() const;
    /// While the target: hears text Mac Roman cannot carry (which comes as no key-down) before
    /// the engine does, for the filter and the limit.
    void ListenForTextInput(bool inListen);
    static OSStatus TextInput(EventHandlerCallRef inCall, EventRef inEvent, void* inField);

    TXNObject mTXN = nullptr;
    GrafPtr mPort = nullptr;
    ResIDT mTextTraitsID = 0;
    TextTraitsRecord mTraits;
    SInt16 mMaxChars = 255;
    EKeyFilter mKeyFilter = EKeyFilter::None;
    EventHandlerRef mTextInput = nullptr;
    WindowRef mTextInputWindow = nullptr;
};
