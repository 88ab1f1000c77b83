// Text fields in a tab group: typing through key filters and the length
// limit, Tab among the fields that take it, clipboard commands, and the
// value messages each change sends.
#include "ControlWindow.h"

#include "framework/ui/LEditText.h"
#include "framework/ui/LTabGroup.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/ui/textedit/TextEngine.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace controltest;

namespace {

std::string TextOf(const LEditText& field)
{
    Str255 text;
    field.GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The dialog the fields live in: keeps the keys that come up to it.
class Dialog : public LCommander {
public:
    std::string keys;
    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override
    {
        keys += char(inKeyEvent.message & charCodeMask);
        return true;
    }
};

class EditFields : public ControlWindow {
protected:
    void SetUp() override
    {
        ControlWindow::SetUp();
        LCommander::SetTopCommander(&dialog);
        Build(1210, &dialog);
        top = Find<LEditText>('topM');
        left = Find<LEditText>('lftM');
        ASSERT_TRUE(top && left);
        top->AddListener(&recorder);
        left->AddListener(&recorder);
        recorder.opaque = { 'topM', 'lftM' }; // fields send themselves
    }
    void TearDown() override
    {
        delete root; // the fields leave the chain before the dialog goes
        root = nullptr;
        LCommander::SwitchTarget(nullptr);
        LCommander::SetTopCommander(nullptr);
        ControlWindow::TearDown();
    }

    Dialog dialog;
    Recorder recorder;
    LEditText* top = nullptr;
    LEditText* left = nullptr;
};

TEST_F(EditFields, TypingPassesTheFilterAndTheLimitAndBroadcastsEachChange)
{
    EXPECT_EQ(TextOf(*top), "72");
    EXPECT_EQ(top->GetValue(), 72);
    EXPECT_EQ(top->GetKeyFilter(), EKeyFilter::Integer);
    EXPECT_EQ(dynamic_cast<LTabGroup*>(top->GetSuperCommander())->GetSuperCommander(), &dialog);

    Click({ 136, 40 }); // into the field (group box at (10, 105), field at (10, 20) in it)
    ASSERT_TRUE(top->IsTarget());
    top->SelectAll();
    struct Case {
        const char* keys;
        const char* text;
        size_t messages;
    };
    const Case cases[] = {
        { "ab-.", "72", 0 }, // not digits: refused with a beep, nothing changes
        { "12", "12", 2 }, // the selection is replaced
        { "3456", "12345", 3 }, // five characters at most: the 6 is refused
        { "\x08\x08", "123", 2 }, // backspace always passes
    };
    for (const Case& c : cases) {
        recorder.heard.clear();
        Type(c.keys);
        EXPECT_EQ(TextOf(*top), c.text) << c.keys;
        EXPECT_EQ(recorder.heard.size(), c.messages) << c.keys;
    }
    EXPECT_EQ(top->GetValue(), 123);
    left->SetValue(-40);
    EXPECT_EQ(TextOf(*left), "-40");
    EXPECT_EQ(left->GetValue(), -40);
    left->SetDescriptor(reinterpret_cast<const UInt8*>("\x03" "abc"));
    EXPECT_EQ(left->GetValue(), 0);

    // Return, Enter and Escape are the dialog's.
    Type("\r\x1B");
    EXPECT_EQ(dialog.keys, "\r\x1B");
    EXPECT_EQ(TextOf(*top), "123");
}

TEST_F(EditFields, TabMovesAmongTheFieldsThatTakeItAndSelectsAll)
{
    LCommander::SwitchTarget(top);
    Type("\t");
    EXPECT_TRUE(left->IsTarget());
    Type("\t"); // the disabled field is passed over, and the order wraps
    EXPECT_TRUE(top->IsTarget());
    UInt32 start = 9, end = 9;
    top->GetSelection(start, end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u); // all of "72"
    Type("\t", shiftKey);
    EXPECT_TRUE(left->IsTarget());
    EXPECT_TRUE(dialog.keys.empty()); // the tab group took them all

    // With the third field enabled, Shift-Tab goes the other way round.
    auto* third = Find<LEditText>('off ');
    third->Enable();
    LCommander::SwitchTarget(top);
    Type("\t", shiftKey);
    EXPECT_TRUE(third->IsTarget());
    Type("\t", shiftKey);
    EXPECT_TRUE(left->IsTarget());
    Type("\t");
    EXPECT_TRUE(third->IsTarget());
    third->Disable();

    // Copy from one field, paste over the other's whole text.
    LCommander::SwitchTarget(top);
    top->SelectAll();
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Copy));
    Type("\t", shiftKey);
    left->SetDescriptor(reinterpret_cast<const UInt8*>("\x03" "old"));
    left->SelectAll();
    recorder.heard.clear();
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste));
    EXPECT_EQ(TextOf(*left), "72");
    EXPECT_EQ(recorder.heard, (std::vector<Heard> { { 'lftM', -1, 0 } }));

    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    left->SetSelection(1, 1);
    LCommander::GetCommandStatus(cmd_Copy, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled); // nothing selected
    LCommander::GetCommandStatus(cmd_SelectAll, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
}

// The Edit menu asks whether Paste is possible at every update: the desktop's clipboard is
// read only when it changed, not each time.
TEST_F(EditFields, MenuUpdatesReadTheDesktopsClipboardOnlyWhenItChanged)
{
    grix::display::HeadlessBackend* desktop = grix::display::Headless();
    ASSERT_NE(desktop, nullptr);
    LCommander::SwitchTarget(left);
    desktop->SetClipboardFromOutside("from elsewhere");
    const int before = desktop->ClipboardReads();
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    for (int update = 0; update < 20; ++update) {
        LCommander::GetCommandStatus(cmd_Paste, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
    }
    EXPECT_LE(desktop->ClipboardReads() - before, 1);
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste));
    EXPECT_EQ(TextOf(*left), "from elsewhere");
    EXPECT_LE(desktop->ClipboardReads() - before, 1);
}

// A paste longer than the field takes keeps what fits, as typing does, and beeps.
TEST_F(EditFields, APasteLongerThanTheFieldTakesWhatFits)
{
    grix::display::HeadlessBackend* desktop = grix::display::Headless();
    ASSERT_NE(desktop, nullptr);
    LCommander::SwitchTarget(top); // five characters at most
    top->SelectAll();
    desktop->SetClipboardFromOutside("1234567");
    const int beeps = desktop->Beeps();
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste));
    EXPECT_EQ(TextOf(*top), "12345");
    EXPECT_EQ(desktop->Beeps(), beeps + 1);
    top->SetSelection(2, 2);
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste)); // no room at all
    EXPECT_EQ(TextOf(*top), "12345");
    top->SelectAll();
    desktop->SetClipboardFromOutside("9");
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Paste));
    EXPECT_EQ(TextOf(*top), "9");
    EXPECT_EQ(desktop->Beeps(), beeps + 2);
}

// The whole text as UTF-16 (GetDescriptor gives Mac Roman).
std::u16string UnicodeOf(const LEditText& inField)
{
    Handle text = nullptr;
    if (TXNGetData(inField.GetMacTXN(), kTXNStartOffset, kTXNEndOffset, &text) != noErr || !text)
        return u"<none>";
    std::u16string units(size_t(GetHandleSize(text)) / 2, u'\0');
    std::memcpy(units.data(), *text, units.size() * 2);
    DisposeHandle(text);
    return units;
}

// What the user types arrives as the platform reports it; key-downs go to the target.
void Deliver(grix::display::InputKind inKind, const char* inUTF8)
{
    grix::display::Input in;
    in.kind = inKind;
    in.text = inUTF8;
    grix::display::PostInput(in);
    EventRecord event {};
    while (WaitNextEvent(keyDownMask, &event, 0, nullptr))
        if (LCommander* target = LCommander::GetTarget())
            target->ProcessKeyPress(event);
}

// Text no key-down carries (Greek, CJK, an input method's) reaches the target field through its
// window's text input: shown while composed, typed once given, under the filter and the limit.
TEST_F(EditFields, InputMethodsAndTextWithoutKeyDownsReachTheField)
{
    using grix::display::InputKind;
    grix::display::HeadlessBackend* desktop = grix::display::Headless();
    ASSERT_NE(desktop, nullptr);
    LCommander::SwitchTarget(left);
    left->SetDescriptor(reinterpret_cast<const UInt8*>("\x02" "ab"));
    recorder.heard.clear();
    Deliver(InputKind::kComposing, "\xE3\x81\x8B\xE3\x81\xAA"); // being composed
    EXPECT_EQ(UnicodeOf(*left), u"ab\u304B\u306A");
    EXPECT_TRUE(recorder.heard.empty()); // not the field's text yet
    Deliver(InputKind::kText, "\xE4\xBB\xAE\xE5\x90\x8D"); // given
    EXPECT_EQ(UnicodeOf(*left), u"ab\u4EEE\u540D");
    EXPECT_EQ(recorder.heard.size(), 1u);
    Deliver(InputKind::kText, "\xCE\xB1"); // Greek, typed
    EXPECT_EQ(UnicodeOf(*left), u"ab\u4EEE\u540D\u03B1");

    // Digits only: refused with a beep, and the composition goes with it.
    LCommander::SwitchTarget(top);
    top->SetSelection(2, 2);
    const int beeps = desktop->Beeps();
    Deliver(InputKind::kComposing, "\xE3\x81\x8B");
    Deliver(InputKind::kText, "\xE4\xBB\xAE");
    EXPECT_EQ(UnicodeOf(*top), u"72");
    EXPECT_EQ(desktop->Beeps(), beeps + 1);
}

TEST_F(EditFields, AClickMakesAFieldTheTargetAndItDrawsItsFrame)
{
    Click({ 166, 40 }); // the second field
    EXPECT_TRUE(left->IsTarget());
    Type("Hi");
    EXPECT_EQ(TextOf(*left), "Hi");
    // The frame line at the field's top-left (port (20, 155)).
    EXPECT_EQ(Pixel(20, 155), ThemePixel(grix::ui::ThemeColour::kControlFrame));
    // A disabled field takes no click and stays out of the target.
    Click({ 136, 130 });
    EXPECT_TRUE(left->IsTarget());

    // A hidden field (on a panel not shown, say) takes new text without drawing it.
    auto screen = [&] {
        std::vector<UInt32> pixels;
        for (SInt16 v = 155; v < 177; ++v)
            for (SInt16 h = 20; h < 100; ++h)
                pixels.push_back(Pixel(h, v));
        return pixels;
    };
    left->Hide();
    const std::vector<UInt32> before = screen();
    left->SetDescriptor(reinterpret_cast<const UInt8*>("\x06" "WWWWWW"));
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(TextOf(*left), "WWWWWW");
}

// An empty field's only dark pixels inside its frame are its caret's: they go when the field
// loses the target and when it hides.
TEST_F(EditFields, TheCaretLeavesWithTheTargetAndWithTheField)
{
    auto inside = [&] {
        std::vector<UInt32> pixels;
        for (SInt16 v = 157; v < 175; ++v)
            for (SInt16 h = 22; h < 98; ++h)
                pixels.push_back(Pixel(h, v));
        return pixels;
    };
    auto caret = [&] { return std::ranges::count(inside(), 0x000000u); };
    const UInt32 content = ThemePixel(grix::ui::ThemeColour::kContent);
    for (bool hide : { false, true }) {
        Click({ 166, 40 });
        ASSERT_TRUE(left->IsTarget());
        left->SetDescriptor(reinterpret_cast<const UInt8*>("\x00"));
        ASSERT_GT(caret(), 0) << "hide " << hide;
        if (hide)
            left->Hide();
        else
            LCommander::SwitchTarget(top);
        EXPECT_EQ(caret(), 0) << "hide " << hide;
        if (hide) {
            EXPECT_EQ(std::ranges::count(inside(), content), ptrdiff_t(inside().size()));
            left->Show();
        }
    }
}

TEST_F(EditFields, TextTraitsGiveTheWholeTextAndWhatIsTypedTheirLook)
{
    left->SetDescriptor(reinterpret_cast<const UInt8*>("\x03" "abc"));
    left->SetTextTraitsID(130); // 12-point bold, red
    const grix::textedit::TextEngine& engine = *grix::textedit::EngineOf(left->GetMacTXN());
    auto lookAt = [&](UInt32 offset) { return engine.Storage().AttributesAt(offset); };
    EXPECT_EQ(lookAt(0).face, bold);
    EXPECT_EQ(lookAt(2).color.red, 0xFFFF);
    EXPECT_EQ(lookAt(2).size, Fixed(12 << 16));
    left->SetDescriptor(reinterpret_cast<const UInt8*>("\x02" "de")); // a new text keeps the look
    EXPECT_EQ(lookAt(1).face, bold);
    left->SetDescriptor(reinterpret_cast<const UInt8*>(""));
    LCommander::SwitchTarget(left);
    Type("x"); // typed into the empty field
    EXPECT_EQ(lookAt(0).face, bold);

    // A style of the caller's own (as a styled field sets it).
    TextTraitsRecord traits = left->GetTextTraits();
    traits.size = 20;
    traits.style = italic;
    left->SetTextTraits(traits);
    EXPECT_EQ(lookAt(0).size, Fixed(20 << 16));
    EXPECT_EQ(lookAt(0).face, italic);
}

// A field is one line: a text wider than it scrolls sideways under the caret, and Home brings its
// start back.
TEST_F(EditFields, ALongTextScrollsSidewaysInItsLine)
{
    Click({ 166, 40 });
    ASSERT_TRUE(left->IsTarget());
    Type("Quarterly figures of the northern branch");
    const grix::textedit::TextEngine& engine = *grix::textedit::EngineOf(left->GetMacTXN());
    EXPECT_EQ(engine.Lines().Count(), 1u);
    const Rect caret = engine.CaretRect(engine.SelectionEnd()), view = engine.ViewRect();
    EXPECT_GT(engine.ScrollLeft(), 0);
    EXPECT_GE(caret.left, view.left);
    EXPECT_LT(caret.left, view.right);
    Type("\x01"); // Home
    EXPECT_EQ(engine.SelectionEnd(), 0u);
    EXPECT_EQ(engine.ScrollLeft(), 0);
}

TEST(LEditText, WithoutAWindowTheTextIsKeptAndCutToTheLimit)
{
    SPaneInfo info;
    info.width = 100;
    info.height = 22;
    LEditText field(info, nullptr, reinterpret_cast<const UInt8*>("\x05" "hello"), 0, 'fld ', 3, EKeyFilter::None);
    EXPECT_EQ(TextOf(field), "hel"); // cut to the limit
    EXPECT_NE(field.GetMacTXN(), nullptr);
}

} // namespace
