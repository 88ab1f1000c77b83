// The application's Unicode edit field over the text-edit engine: a dialog
// pane (layout class 'TxnF') with a key filter by kind (integer, negative
// integer, alphanumeric, printing characters), a most number of characters
// that typing, input methods and pastes all keep, and its own choice of
// which of Tab, Return and Enter it types. It broadcasts its value message
// (with itself as parameter) after each change the user makes. Offsets are in
// UTF-16 units; kTXNEndOffset stands for the end of the text.
#pragma once

#include "app/UTxnKeyFilters.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LPeriodical.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/MacTextEditor.h"

constexpr CommandT cmd_Redo = 28;

// The layout's flags.
enum TxnEditFieldFlags : UInt16 {
    kTxnHorizontalScrollBar = 0x8000,
    kTxnVerticalScrollBar = 0x4000,
    kTxnScrollBarsAlwaysActive = 0x2000,
    kTxnKeyboardSync = 0x1000,
    kTxnNoInlineInput = 0x0800,
    kTxnOwnActionKeys = 0x0400, // Tab, Return and Enter by the three bits below; otherwise all go up
    kTxnFocusRing = 0x0200,
    kTxnTabGoesUp = 0x0100,
    kTxnReturnGoesUp = 0x0080,
    kTxnEnterGoesUp = 0x0040,
};

// The layout's data after the control's (28 bytes, big-endian), then a counted string not used.
struct TxnEditFieldInfo {
    UInt16 frameType = 0;
    UInt16 lineDirection = 0; // 0 left to right
    SInt16 margins[4] = {};   // top, left, bottom, right
    UInt16 flags = 0;
    UInt16 background[3] = {0xFFFF, 0xFFFF, 0xFFFF};
    SInt16 textTraitsID = 0;
    UInt16 keyFilter = 0;
    UInt16 maxChars = 0; // 0: no limit
};

class CTxnEditField : public LControl, public LCommander, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = 'TxnF';

    explicit CTxnEditField(LStream* inStream);
    /// A field made in code, under the commander.
    CTxnEditField(const SPaneInfo& inPaneInfo, LCommander* inSuper, const TxnEditFieldInfo& inInfo,
        MessageT inValueMessage);
    ~CTxnEditField() override;
    CTxnEditField(const CTxnEditField&) = delete;
    CTxnEditField& operator=(const CTxnEditField&) = delete;

    // Text and selection
    /// Whether the user changed the text since it was made.
    Boolean IsModified() const;
    /// A new handle with the range in the engine's own form (UTF-16); the caller owns it.
    Handle GetDataInRange(TXNOffset inStart, TXNOffset inEnd) const;
    /// A new handle with the range as 'utxt' (without zero-width spaces) or 'TEXT'; the caller owns it.
    Handle GetEncodedTextInRange(TXNOffset inStart, TXNOffset inEnd, TXNDataType inEncoding) const;
    /// The same in a new pointer block with the count of UTF-16 units; null and 0 when empty.
    Ptr GetEncodedTextPtrInRange(TXNOffset inStart, TXNOffset inEnd, UInt32& outCount, TXNDataType inEncoding) const;
    /// Replaces the range with data of the type ('utxt' or 'TEXT'); engine errors are thrown.
    void SetDataInRange(TXNDataType inType, const void* inData, ByteCount inLength, TXNOffset inStart, TXNOffset inEnd);
    /// The same from a handle (null: empty).
    void SetDataInRange(Handle inData, TXNOffset inStart, TXNOffset inEnd, TXNDataType inType);
    ByteCount GetDataSize() const;
    /// The whole text as UTF-16.
    Handle CopyUnicodeText() const override;
    void SetUnicodeText(const UniChar* inText, UInt32 inCount) override;
    void SetSelectionRange(TXNOffset inStart, TXNOffset inEnd);
    void GetSelectionRange(TXNOffset& outStart, TXNOffset& outEnd) const;
    void ShowSelection(Boolean inShowEnd);
    void SelectAll();
    void SetFontDefaults(ItemCount inCount, const TXNMacOSPreferredFontDescription inDefaults[]);
    /// A new array of the descriptions (null when none) that the caller frees with delete[].
    TXNMacOSPreferredFontDescription* GetFontDefaults(ItemCount& outCount) const;

    // Values
    /// The integer the text starts with (leading blanks and a sign allowed; 0 when none; clamped).
    SInt32 GetValue() const override;
    void SetValue(SInt32 inValue) override;
    /// The number the text starts with, decimal point '.', optional exponent; 0 when none.
    double GetDoubleValue() const;
    /// The value with inDigits decimals (fixed) or as mantissa and exponent (scientific).
    enum class EFloatFormat : UInt8 { Fixed, Scientific };
    void SetDoubleValue(double inValue, EFloatFormat inFormat, SInt16 inDigits);

    /// Whether adding inAdded characters in place of the selection passes the most the field holds.
    bool TooManyCharacters(UInt32 inAdded) const;
    /// The value message with this field, when there is one.
    void UserChangedText();
    Boolean HasFocusRing() const { return mFocusRing; }
    UInt16 GetMaxChars() const { return mMaxChars; }
    TXNObject GetTextObject() const { return mObject; }

    // Commander and periodical
    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override;
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;
    void SpendTime(const EventRecord& inMacEvent) override;
    /// The caret's next blink (none while a range is selected or the field is inactive).
    UInt32 Deadline() const override;

    // Pane
    void ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh) override;
    void MoveBy(SInt32 inHorizDelta, SInt32 inVertDelta, Boolean inRefresh) override;

    /// What the field does with the characters of one key: the filter's status, with the
    /// field's rules for Tab, Return and Enter and for command keys.
    ETxnKeyStatus KeyStatus(const UniChar* inChars, UInt32 inCount, EventModifiers inModifiers) const;

protected:
    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& inMouseDown) override;
    void BeTarget() override;
    void DontBeTarget() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;
    void EnableSelf() override;
    void DisableSelf() override;
    void HideSelf() override;

private:
    void Init();
    /// A text object with the layout's frame options in the port (null: none yet).
    TXNObject NewObject(GrafPtr inPort) const;
    void SetInitialOptions();
    /// The engine's object in the port the field draws in, focused and framed; false without a port.
    Boolean FocusText();
    void AlignTextEditRects();
    void RedrawBorder();
    /// Characters of the text, zero-width spaces left out.
    size_t TextLength() const;
    /// Runs an engine change and tells of it when the text changed.
    template <class Change>
    void ChangeText(Change&& inChange);
    void InstallMLTEKeyUpHandler();
    void RemoveMLTEKeyUpHandler();
    static OSStatus HandleMLTEKeyPress(EventHandlerCallRef inCall, EventRef inEvent, void* inField);

    TXNObject mObject = nullptr;
    GrafPtr mPort = nullptr;
    TxnEditFieldInfo mInfo;
    UInt16 mFlags = 0;
    UInt16 mMaxChars = 0;
    UTxnKeyFilters::TxnKeyFilter mKeyFilter = nullptr;
    EventHandlerRef mKeyHandler = nullptr;
    WindowRef mKeyHandlerWindow = nullptr;
    bool mScrollBarsStayActive = false;
    bool mFocusRing = false;
    ItemCount mChangesAtStart = 0;
};
