// The Unicode edit field: its key filters as a table, its number conversions,
// typing and input-method text under the filter and the most characters,
// pastes, the keys it passes up, and the message it sends after a change.
#include "app/tests/AppTestSupport.h"

#include "app/CTxnEditField.h"
#include "framework/core/LHandleStream.h"
#include "framework/ui/LListener.h"
#include "framework/ui/LWindow.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/ui/textedit/MacTextEditor.h"
#include "toolbox/ui/textedit/TextEngine.h"

#include <cstring>
#include <functional>

using namespace apptest;
using namespace UTxnKeyFilters;

namespace {

// Each filter is called as a plain function with a null first argument, so the verdicts in this
// table rest on the characters alone, with no field and no text around them.
TEST(TxnKeyFilters, EachKindJudgesTheCharactersOfAKey)
{
    struct Case {
        UInt16 kind;
        std::u16string chars;
        ETxnKeyStatus status;
    };
    // The kind's high byte is ignored: 0x0103 has low byte 3, the same kind as the last row, and
    // takes an x, while 0x0301 has low byte 1 and refuses it.
    const Case cases[] = {
        {kTxnFilterInteger, u"5", kTxnKeyInput},
        {kTxnFilterInteger, u"a", kTxnKeyReject},
        {kTxnFilterInteger, u"12a", kTxnKeyReject}, // judged as a whole
        {kTxnFilterInteger, u"a12", kTxnKeyReject},
        {kTxnFilterInteger, u"-", kTxnKeyReject},
        {kTxnFilterInteger, u"\x08", kTxnKeyDelete},
        {kTxnFilterInteger, u"\x1C", kTxnKeyCursor},
        {kTxnFilterInteger, u"\x1F", kTxnKeyCursor},
        {kTxnFilterInteger, u"\x7F", kTxnKeyExtraEdit},
        {kTxnFilterInteger, u"\x01", kTxnKeyExtraEdit},
        {kTxnFilterInteger, u"\x0D", kTxnKeyPassUp}, // no class: up the chain
        {kTxnFilterInteger, u"5\x0D", kTxnKeyInput}, // later ones of no class are skipped
        {kTxnFilterInteger, u"", kTxnKeyPassUp},
        {kTxnFilterAlphaNumeric, u"aZ9", kTxnKeyInput},
        {kTxnFilterAlphaNumeric, u"\u00E9", kTxnKeyReject},
        {kTxnFilterAlphaNumeric, u" ", kTxnKeyReject},
        {0, u"\u00E9 -", kTxnKeyInput},
        {0, u"\u65E5", kTxnKeyInput},
        {0x0103, u"x", kTxnKeyInput}, // only the low byte counts
        {0x0301, u"x", kTxnKeyReject},
        {3, u"x", kTxnKeyInput}, // unknown kinds take printing characters
    };
    for (const Case& c : cases) {
        // The trace gives the kind and the length only, because UTF-16 text cannot be streamed
        // into a narrow message. Together they narrow a failure down to a few rows.
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.chars.size());
        const TxnKeyFilter filter = SelectTxnKeyFilter(c.kind);
        // The count is in UTF-16 units, not bytes, and the cast only bridges two distinct 16-bit
        // character types.
        EXPECT_EQ(filter(nullptr, reinterpret_cast<const UniChar*>(c.chars.data()), UInt32(c.chars.size())),
            c.status);
    }
}

// Remembers the keys that come up the chain and the field's value at each message it sends.
class KeyCatcher : public LCommander, public LListener {
public:
    explicit KeyCatcher(LCommander* inSuper)
        : LCommander(inSuper)
    {
    }
    std::string keys;
    std::vector<SInt32> valuesHeard;
    // Returning true ends the key's way up the chain here. Only the character byte of the message
    // is kept, so keys can be compared with a plain string such as "\r".
    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override
    {
        keys += char(inKeyEvent.message & charCodeMask);
        return true;
    }
    // The value is read while the message is being sent, not afterwards, so valuesHeard shows
    // whether the text had already changed by then. The message is compared first because the cast
    // holds only for 'chng', which sends the field itself as the parameter.
    void ListenToMessage(MessageT inMessage, void* ioParam) override
    {
        if (inMessage == 'chng')
            valuesHeard.push_back(static_cast<CTxnEditField*>(ioParam)->GetValue());
    }
};

// Keeps at most one window with one field at a time. The catcher is both the window's super
// commander and the field's listener, so a test can see which keys the field passed up and which
// changes it announced.
class TxnEditFieldTest : public AppFixture {
protected:
    // Each call deletes the window of the call before, so a field pointer from an earlier call
    // must not be used again. The kind, limit and flags go into the field's info record, the same
    // settings a layout can give.
    CTxnEditField* MakeField(UInt16 inKind, UInt16 inMaxChars, UInt16 inFlags = 0)
    {
        delete mWindow;
        SWindowInfo window;
        // A Rect is top, left, bottom, right: this window is 400 wide and 100 high, room for the
        // field of 300 by 26 at 10, 10.
        window.bounds = {100, 100, 200, 500};
        mWindow = new LWindow(window, &mCatcher);
        TxnEditFieldInfo info;
        info.keyFilter = inKind;
        info.maxChars = inMaxChars;
        info.flags = inFlags;
        SPaneInfo pane;
        pane.width = 300;
        pane.height = 26;
        pane.left = 10;
        pane.top = 10;
        pane.superView = mWindow;
        auto* field = new CTxnEditField(pane, mWindow, info, 'chng');
        field->AddListener(&mCatcher);
        mWindow->Show();
        // Deliver sends keys to the current target, so the field has to be the target before a
        // test types.
        LCommander::SwitchTarget(field);
        // Cleared last, so that nothing heard while the window was shown or the target switched
        // counts as the test's own.
        mCatcher.keys.clear();
        mCatcher.valuesHeard.clear();
        return field;
    }
    // The window goes first, while the application set up by the base fixture and the catcher it
    // refers to both still exist.
    void TearDown() override
    {
        delete mWindow;
        mWindow = nullptr;
        AppFixture::TearDown();
    }
    // Typed text as the platform reports it; key-downs go to the target.
    static void Deliver(const std::function<void()>& inPost)
    {
        // Posts the input, then takes key-downs without waiting until none is left. The target is
        // looked up anew for each event, since handling one key may change it. The mask leaves
        // other kinds of event in the queue.
        inPost();
        EventRecord event{};
        while (WaitNextEvent(keyDownMask, &event, 0, nullptr))
            if (LCommander* target = LCommander::GetTarget())
                target->ProcessKeyPress(event);
    }
    // The field hands out a new handle that the caller must dispose of. Its size is in bytes, so
    // "-42" comes back as 6 bytes and makes 3 units.
    static std::u16string TextOf(const CTxnEditField& inField)
    {
        Handle text = inField.GetEncodedTextInRange(kTXNStartOffset, kTXNEndOffset, kTXNUnicodeTextData);
        std::u16string units(size_t(GetHandleSize(text)) / 2, u'\0');
        std::memcpy(units.data(), *text, units.size() * 2);
        DisposeHandle(text);
        return units;
    }
    // The count runs on through the whole program, so tests compare it with a value taken
    // beforehand.
    static int Beeps() { return grix::display::Headless()->Beeps(); }

    // Made with no super commander, so it is the top of the chain. As a member of the fixture it
    // outlives the window, which TearDown deletes.
    KeyCatcher mCatcher{nullptr};
    LWindow* mWindow = nullptr;
};

TEST_F(TxnEditFieldTest, AFreshFieldReadsEmptyAndNumbersReadAsThePlatformDoes)
{
    CTxnEditField* field = MakeField(0, 0);
    Handle empty = field->GetEncodedTextInRange(kTXNStartOffset, kTXNEndOffset, kTXNUnicodeTextData);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    DisposeHandle(empty);
    // Starts at 9 so that the 0 checked below must have been written by the call. For an empty
    // text this getter gives a null pointer, whereas the one above gives a real handle of size 0.
    UInt32 count = 9;
    EXPECT_EQ(field->GetEncodedTextPtrInRange(kTXNStartOffset, kTXNEndOffset, count, kTXNUnicodeTextData), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(field->GetValue(), 0);
    EXPECT_FALSE(field->IsModified());

    struct Case {
        std::u16string text;
        SInt32 value;
        double doubleValue;
    };
    // The whole-number reading stops at the first character that cannot belong to it and is held
    // to the SInt32 range: "3.5e2" gives 3 but 350.0 as a double, and 99999999999 gives INT32_MAX
    // while the double keeps it all. A leading zero-width space is skipped like a blank.
    const Case cases[] = {
        {u"\u200B12", 12, 12.0},
        {u"12", 12, 12.0},
        {u"  -7 apples", -7, -7.0},
        {u"+4", 4, 4.0},
        {u"3.5e2", 3, 350.0},
        {u"-0.25", 0, -0.25},
        {u"abc", 0, 0.0},
        {u"", 0, 0.0},
        {u"99999999999", INT32_MAX, 99999999999.0},
        {u"-99999999999", INT32_MIN, -99999999999.0},
        {u"\u0661\u0662", 0, 0.0}, // digits of another script are no number here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        // The size is in bytes, two per unit, so "12" passes 4. The range from start to end
        // replaces the whole text, so nothing of the row before is left.
        field->SetDataInRange(kTXNUnicodeTextData, c.text.data(), c.text.size() * 2, kTXNStartOffset, kTXNEndOffset);
        EXPECT_EQ(field->GetValue(), c.value);
        EXPECT_DOUBLE_EQ(field->GetDoubleValue(), c.doubleValue);
    }
    field->SetValue(-42);
    EXPECT_EQ(TextOf(*field), u"-42");
    // The last argument is the number of digits after the point: 2 turns 3.14159 into 3.14, and
    // below 1 turns 1500 into 1.5e+03, which still reads back as exactly 1500.
    field->SetDoubleValue(3.14159, CTxnEditField::EFloatFormat::Fixed, 2);
    EXPECT_EQ(TextOf(*field), u"3.14");
    field->SetDoubleValue(1500, CTxnEditField::EFloatFormat::Scientific, 1);
    EXPECT_EQ(TextOf(*field), u"1.5e+03");
    EXPECT_DOUBLE_EQ(field->GetDoubleValue(), 1500.0);
}

// What typing, an input method's text and the Return key do, by the field's kind and flags.
TEST_F(TxnEditFieldTest, TypingFollowsTheFilterAndTheMostCharacters)
{
    struct Input {
        bool text; // a text event (an input method's, or a character no key-down carries)
        const char* utf8;
    };
    struct Case {
        const char* what;
        UInt16 kind, maxChars, flags;
        std::vector<Input> typed;
        std::u16string result;
        int beeps;
        std::string passedUp;
    };
    // Keys are judged one by one but a text event as a whole. With three at most, typing "abcd"
    // keeps "abc" and beeps for the d, while a text of three characters after an "a" would make
    // four and is refused entirely, with one beep.
    const Case cases[] = {
        {"integer: a letter beeps", kTxnFilterInteger, 0, 0, {{false, "5"}, {false, "a"}, {false, "6"}}, u"56", 1, ""},
        {"integer: a text is judged whole", kTxnFilterInteger, 0, 0, {{true, "12a"}, {true, "34"}}, u"34", 1, ""},
        {"integer: backspace deletes", kTxnFilterInteger, 0, 0, {{false, "78"}, {false, "\x08"}}, u"7", 0, ""},
        {"negative: a minus first", kTxnFilterNegativeInteger, 0, 0, {{false, "-"}, {false, "5"}, {false, "-"}},
            u"-5", 1, ""},
        {"alphanumeric", kTxnFilterAlphaNumeric, 0, 0, {{false, "a1"}, {false, "!"}}, u"a1", 1, ""},
        {"printing: any script", 0, 0, 0, {{true, "\xCE\xB1\xCE\xB2"}, {false, "x"}}, u"\u03B1\u03B2x", 0, ""},
        {"three at most: typing", 0, 3, 0, {{false, "abcd"}}, u"abc", 1, ""},
        {"three at most: a text that would pass it", 0, 3, 0, {{false, "a"}, {true, "\xCE\xB1\xCE\xB2\xCE\xB3"}},
            u"a", 1, ""},
        {"Return goes up by default", 0, 0, 0, {{false, "a\r"}}, u"a", 0, "\r"},
        {"Tab goes up by default", 0, 0, 0, {{false, "\t"}}, u"", 0, "\t"},
        {"the field's own Return is typed", 0, 0, kTxnOwnActionKeys, {{false, "a\rb"}}, u"a\rb", 0, ""},
        {"the field's own keys, Return up", 0, 0, kTxnOwnActionKeys | kTxnReturnGoesUp, {{false, "\r\t"}}, u"\t",
            0, "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTxnEditField* field = MakeField(c.kind, c.maxChars, c.flags);
        // Taken after the field is made, so only beeps caused by the typing are counted.
        const int before = Beeps();
        for (const Input& in : c.typed) {
            if (in.text) {
                Deliver([&] { headless::PostText(in.utf8); });
                continue;
            }
            // Every byte becomes a key-down of its own and is handled before the next is posted,
            // so each is judged against the text the earlier ones left. The cast keeps a byte
            // above 0x7F from turning negative.
            for (const char* k = in.utf8; *k; ++k)
                Deliver([&] { headless::PostKey(UInt8(*k)); });
        }
        EXPECT_EQ(TextOf(*field), c.result);
        EXPECT_EQ(Beeps() - before, c.beeps);
        EXPECT_EQ(mCatcher.keys, c.passedUp);
    }
}

// Unlike a text event, a paste that is too long is cut, not refused: of seven characters the first
// five go in, with one beep for the rest.
TEST_F(TxnEditFieldTest, APasteKeepsWhatFitsTheMostCharacters)
{
    CTxnEditField* field = MakeField(0, 5);
    grix::display::Headless()->SetClipboardFromOutside("1234567");
    const int before = Beeps();
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste));
    EXPECT_EQ(TextOf(*field), u"12345");
    EXPECT_EQ(Beeps(), before + 1);
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste)); // no room at all
    EXPECT_EQ(TextOf(*field), u"12345");
    // The selected text is replaced, so its five characters count as room again and the "9" fits.
    field->SelectAll();
    grix::display::Headless()->SetClipboardFromOutside("9");
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste));
    EXPECT_EQ(TextOf(*field), u"9");
    // Two in all: one for the paste that was cut and one for the paste into the full field.
    // Replacing the selection adds none.
    EXPECT_EQ(Beeps(), before + 2);
    // Another program emptied the clipboard after the menu was enabled: a beep, nothing pasted.
    grix::display::Headless()->SetClipboardFromOutside("");
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste));
    EXPECT_EQ(TextOf(*field), u"9");
    EXPECT_EQ(Beeps(), before + 3);
}

// Listeners hear the field after the change, so "OK enabled as soon as one character is
// typed" holds; the Undo item names what it undoes.
TEST_F(TxnEditFieldTest, TheMessageComesAfterTheChangeAndUndoNamesIt)
{
    CTxnEditField* field = MakeField(kTxnFilterInteger, 0);
    Deliver([] { headless::PostKey('4'); });
    Deliver([] { headless::PostKey('2'); });
    Deliver([] { headless::PostKey('x'); }); // refused: no message
    const std::vector<SInt32> heard = {4, 42};
    // The exact list also proves that the refused x sent nothing, since a third message would have
    // added another 42.
    EXPECT_EQ(mCatcher.valuesHeard, heard);
    EXPECT_TRUE(field->IsModified());
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    LCommander::GetCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    Str255 typing;
    // The expected name is read from the string list, not spelled out here, so the test holds
    // whatever wording the resource has.
    GetIndString(typing, 500, 3);
    EXPECT_EQ(Text(name), Text(typing));
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Undo));
    // Holds however much typing one Undo takes back. Had Undo changed the text without a message,
    // the last value heard would still be 42 and differ from the field's.
    EXPECT_EQ(mCatcher.valuesHeard.back(), field->GetValue());
    LCommander::GetCommandStatus(cmd_Redo, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    LCommander::GetCommandStatus(cmd_Copy, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled); // nothing selected
    field->SelectAll();
    LCommander::GetCommandStatus(cmd_Copy, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
}

// A field without a vertical scroll bar is one line: a text wider than it scrolls sideways under
// the caret; one that scrolls down wraps.
TEST_F(TxnEditFieldTest, AFieldThatDoesNotScrollDownIsOneLine)
{
    const char* typed = "a search text that goes on well past the width of the find field";
    for (const UInt16 flags : {UInt16(0), UInt16(kTxnVerticalScrollBar)}) {
        SCOPED_TRACE(flags);
        CTxnEditField* field = MakeField(0, 0, flags);
        mWindow->Draw(nullptr); // into the window's port
        Deliver([&] { headless::PostText(typed); });
        const grix::textedit::TextEngine& engine = *grix::textedit::EngineOf(field->GetTextObject());
        // The typed text is plain ASCII, one unit per byte, so the lengths can be compared
        // directly. The line counts below mean nothing unless the whole text arrived.
        ASSERT_EQ(TextOf(*field).size(), std::strlen(typed));
        if (flags) {
            EXPECT_GT(engine.Lines().Count(), 1u);
            continue;
        }
        EXPECT_EQ(engine.Lines().Count(), 1u);
        // The text's 64 characters are wider than the field and the caret stands after the last
        // one, so it can lie within the view only if the text has scrolled left.
        const Rect caret = engine.CaretRect(engine.SelectionEnd()), view = engine.ViewRect();
        EXPECT_GT(engine.ScrollLeft(), 0);
        EXPECT_GE(caret.left, view.left);
        EXPECT_LT(caret.left, view.right);
    }
}

// The layout's record: 28 bytes after the control's data, then a counted string read past.
TEST(TxnEditFieldLayout, TheRecordGivesTheFiltersLimitAndFlags)
{
    LHandleStream stream;
    stream << UInt32('fld ') << SInt16(200) << SInt16(24) << UInt8(1) << UInt8(1) << UInt32(0) << SInt32(0)
           << SInt32(0) << SInt32(0);                                     // pane
    stream << UInt32('chng') << SInt32(0) << SInt32(0) << SInt32(0);        // control
    // The 28 bytes start here: six 16-bit values on this line make 12, and four on each of the
    // next two lines add 8 and 8. The filter kind and the limit are the last two.
    stream << UInt16(1) << UInt16(0) << SInt16(1) << SInt16(2) << SInt16(3) << SInt16(4); // frame, direction, margins
    stream << UInt16(kTxnFocusRing | kTxnOwnActionKeys) << UInt16(0xFFFF) << UInt16(0xEEEE) << UInt16(0xDDDD);
    stream << UInt16(0) << SInt16(0) << UInt16(kTxnFilterNegativeInteger) << UInt16(7);
    stream.WritePString(reinterpret_cast<const UInt8*>("\x05" "start"));
    stream << UInt32('next'); // what follows in the layout stays for the next object
    // Writing leaves the marker at the end, so it goes back to the start before the field reads.
    stream.SetMarker(0, streamFrom_Start);
    CTxnEditField field(&stream);
    EXPECT_EQ(field.GetMaxChars(), 7);
    EXPECT_EQ(field.GetValueMessage(), MessageT('chng'));
    UInt32 next = 0;
    // Reading 'next' intact shows that the constructor took exactly its own record and string. One
    // byte more or less would shift this value.
    stream >> next;
    EXPECT_EQ(next, UInt32('next'));
    const UniChar minus = '-', letter = 'a', ret = 13;
    EXPECT_EQ(field.KeyStatus(&minus, 1, 0), kTxnKeyInput);
    EXPECT_EQ(field.KeyStatus(&letter, 1, 0), kTxnKeyReject);
    EXPECT_EQ(field.KeyStatus(&ret, 1, 0), kTxnKeyInput); // its own Return
    // The letter refused just above is passed up when the command key is down: the modifiers are
    // judged before the filter, so menu shortcuts work in a field that takes only digits.
    EXPECT_EQ(field.KeyStatus(&letter, 1, cmdKey), kTxnKeyPassUp);
    // The record sets the focus ring flag, but this field was never made the target.
    EXPECT_FALSE(field.HasFocusRing()); // only while the target
}

} // namespace
