#include "toolbox/ui/textedit/TextEngine.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/scrap/Scrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace grix::textedit {
namespace {

constexpr Rect kWide = {0, 0, 300, 600};

std::vector<UniChar> Units(const std::u16string& text)
{
    return std::vector<UniChar>(text.begin(), text.end());
}

std::u16string Text(const TextEngine& engine)
{
    return std::u16string(engine.Storage().Units(), engine.Storage().Units() + engine.Length());
}

// Types each character as its own key press.
void Type(TextEngine& engine, const std::u16string& text)
{
    for (char16_t c : text) {
        const UniChar unit = c;
        engine.KeyDown(&unit, 1, 0);
    }
}

bool Key(TextEngine& engine, UniChar key, UInt16 modifiers = 0)
{
    return engine.KeyDown(&key, 1, modifiers);
}

// The middle of the caret's place before an offset: where a click lands on it.
Point PointAt(const TextEngine& engine, UInt32 offset)
{
    const Rect caret = engine.CaretRect(offset);
    return Point{SInt16((caret.top + caret.bottom) / 2), caret.left};
}

std::pair<UInt32, UInt32> Selection(const TextEngine& engine)
{
    return {engine.SelectionStart(), engine.SelectionEnd()};
}

std::u16string ScrapUnicode()
{
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    Size size = 0;
    if (GetScrapFlavorSize(scrap, kScrapFlavorTypeUnicode, &size) != noErr)
        return u"<none>";
    std::u16string text(size_t(size) / 2, u'\0');
    GetScrapFlavorData(scrap, kScrapFlavorTypeUnicode, &size, text.data());
    return text;
}

std::vector<UInt8> ScrapBytes(ScrapFlavorType type)
{
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    Size size = 0;
    if (GetScrapFlavorSize(scrap, type, &size) != noErr)
        return {};
    std::vector<UInt8> bytes(static_cast<size_t>(size));
    GetScrapFlavorData(scrap, type, &size, bytes.data());
    return bytes;
}

void PutScrap(ScrapFlavorType type, const void* data, size_t size)
{
    ClearCurrentScrap();
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    ASSERT_EQ(PutScrapFlavor(scrap, type, kScrapFlavorMaskNone, Size(size), data), noErr);
}

TEST(TextEngine, TypingInsertsAndKeysDelete)
{
    TextEngine engine(nullptr, kWide);
    Type(engine, u"Hello");
    Key(engine, kReturnCharCode);
    Type(engine, u"World");
    EXPECT_EQ(Text(engine), u"Hello\rWorld");
    EXPECT_EQ(Selection(engine), std::make_pair(11u, 11u));
    Key(engine, kBackspaceCharCode);
    EXPECT_EQ(Text(engine), u"Hello\rWorl");
    engine.SetSelection(0, 0);
    Key(engine, kDeleteCharCode);
    EXPECT_EQ(Text(engine), u"ello\rWorl");
    Key(engine, kBackspaceCharCode); // nothing before the caret
    EXPECT_EQ(Text(engine), u"ello\rWorl");
    // Control characters are not text; command keys are menu commands.
    const UniChar escape = 27;
    EXPECT_TRUE(engine.KeyDown(&escape, 1, 0));
    EXPECT_FALSE(Key(engine, 'c', cmdKey));
    EXPECT_EQ(Text(engine), u"ello\rWorl");
    // An input method's text arrives in one piece.
    const std::u16string composed = u"\u65E5\u672C";
    engine.KeyDown(reinterpret_cast<const UniChar*>(composed.data()), 2, 0);
    EXPECT_EQ(Text(engine), u"\u65E5\u672Cello\rWorl");
    // Option-backspace deletes the word before the caret.
    engine.SetSelection(11, 11);
    Key(engine, kBackspaceCharCode, optionKey);
    EXPECT_EQ(Text(engine), u"\u65E5\u672Cello\r");
}

TEST(TextEngine, SurrogatePairsMoveAndDeleteAsOneCharacter)
{
    TextEngine engine(nullptr, kWide);
    engine.SetText(0, 0, Units(u"a\U0001F600b"));
    engine.SetSelection(1, 1);
    Key(engine, kRightArrowCharCode);
    EXPECT_EQ(Selection(engine), std::make_pair(3u, 3u));
    Key(engine, kBackspaceCharCode);
    EXPECT_EQ(Text(engine), u"ab");
}

TEST(TextEngine, KeysMoveAndExtendTheSelection)
{
    // "one two" / "three": offsets 0-7, the return at 7, then 8-13.
    struct Case {
        const char* what;
        UInt32 start, end;
        UniChar key;
        UInt16 modifiers;
        UInt32 expectedStart, expectedEnd;
    };
    const Case cases[] = {
        {"right", 0, 0, kRightArrowCharCode, 0, 1, 1},
        {"left collapses a selection to its start", 4, 7, kLeftArrowCharCode, 0, 4, 4},
        {"right collapses a selection to its end", 4, 7, kRightArrowCharCode, 0, 7, 7},
        {"shift-right extends", 2, 2, kRightArrowCharCode, shiftKey, 2, 3},
        {"shift-left extends backwards", 2, 2, kLeftArrowCharCode, shiftKey, 1, 2},
        {"option-right to the word's end", 0, 0, kRightArrowCharCode, optionKey, 3, 3},
        {"option-right over a space to the next word's end", 3, 3, kRightArrowCharCode, optionKey, 7, 7},
        {"option-left to the word's start", 6, 6, kLeftArrowCharCode, optionKey, 4, 4},
        {"option-left over a return", 8, 8, kLeftArrowCharCode, optionKey, 4, 4},
        {"command-left to the line's start", 5, 5, kLeftArrowCharCode, cmdKey, 0, 0},
        {"command-right to the line's end", 1, 1, kRightArrowCharCode, cmdKey, 7, 7},
        {"home", 10, 10, kHomeCharCode, 0, 8, 8},
        {"end", 8, 8, kEndCharCode, 0, 13, 13},
        {"shift-end", 9, 9, kEndCharCode, shiftKey, 9, 13},
        {"command-down to the end", 1, 1, kDownArrowCharCode, cmdKey, 13, 13},
        {"command-up to the start", 10, 10, kUpArrowCharCode, cmdKey, 0, 0},
        {"option-down to the paragraph's end", 1, 1, kDownArrowCharCode, optionKey, 7, 7},
        {"option-up to the paragraph's start", 10, 10, kUpArrowCharCode, optionKey, 8, 8},
        {"up from the first line to the start", 2, 2, kUpArrowCharCode, 0, 0, 0},
        {"down from the last line to the end", 9, 9, kDownArrowCharCode, 0, 13, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextEngine engine(nullptr, kWide);
        engine.SetText(0, 0, Units(u"one two\rthree"));
        engine.SetSelection(c.start, c.end);
        Key(engine, c.key, c.modifiers);
        EXPECT_EQ(Selection(engine), std::make_pair(c.expectedStart, c.expectedEnd));
    }
}

TEST(TextEngine, UpAndDownKeepTheColumnAcrossShortLines)
{
    TextEngine engine(nullptr, kWide);
    engine.SetText(0, 0, Units(u"abcdefgh\rab\rabcdefgh"));
    engine.SetSelection(6, 6);
    Key(engine, kDownArrowCharCode);
    EXPECT_EQ(Selection(engine), std::make_pair(11u, 11u)); // the short line's end
    Key(engine, kDownArrowCharCode);
    EXPECT_EQ(Selection(engine), std::make_pair(18u, 18u)); // back in the column
    Key(engine, kUpArrowCharCode, shiftKey);
    Key(engine, kUpArrowCharCode, shiftKey);
    EXPECT_EQ(Selection(engine), std::make_pair(6u, 18u));
}

TEST(TextEngine, MouseSelectsByClickDragDoubleClickAndShiftClick)
{
    TextEngine engine(nullptr, kWide);
    engine.SetText(0, 0, Units(u"one two\rthree four"));
    engine.MouseDown(PointAt(engine, 5), 0, 100);
    EXPECT_EQ(Selection(engine), std::make_pair(5u, 5u));
    engine.MouseDragged(PointAt(engine, 11));
    EXPECT_EQ(Selection(engine), std::make_pair(5u, 11u));
    engine.MouseDragged(PointAt(engine, 1)); // back past the press
    EXPECT_EQ(Selection(engine), std::make_pair(1u, 5u));

    engine.MouseDown(PointAt(engine, 2), shiftKey, 200);
    EXPECT_EQ(Selection(engine), std::make_pair(2u, 5u));

    // A second press soon at the same place selects the word; dragging goes on by words.
    engine.MouseDown(PointAt(engine, 10), 0, 300);
    engine.MouseDown(PointAt(engine, 10), 0, 310);
    EXPECT_EQ(Selection(engine), std::make_pair(8u, 13u));
    engine.MouseDragged(PointAt(engine, 16));
    EXPECT_EQ(Selection(engine), std::make_pair(8u, 18u));
    engine.MouseDragged(PointAt(engine, 1));
    EXPECT_EQ(Selection(engine), std::make_pair(0u, 13u));

    // Too late for a double press.
    engine.MouseDown(PointAt(engine, 10), 0, 400);
    engine.MouseDown(PointAt(engine, 10), 0, 500);
    EXPECT_EQ(Selection(engine), std::make_pair(10u, 10u));

    // Below the text is its end, above it its start.
    engine.MouseDown(Point{290, 5}, 0, 700);
    EXPECT_EQ(Selection(engine), std::make_pair(18u, 18u));
    engine.MouseDragged(Point{-20, 5});
    EXPECT_EQ(Selection(engine), std::make_pair(0u, 18u));
}

TEST(TextEngine, UndoAndRedoTakeBackWholeChanges)
{
    TextEngine engine(nullptr, kWide);
    EditAction action;
    EXPECT_FALSE(engine.CanUndo(&action));
    Type(engine, u"abcd");
    Key(engine, kBackspaceCharCode);
    Key(engine, kBackspaceCharCode);
    ASSERT_TRUE(engine.CanUndo(&action));
    EXPECT_EQ(action, EditAction::kTyping);
    engine.Undo(); // typing and its corrections are one change
    EXPECT_EQ(Text(engine), u"");
    ASSERT_TRUE(engine.CanRedo(&action));
    engine.Redo();
    EXPECT_EQ(Text(engine), u"ab");
    EXPECT_EQ(Selection(engine), std::make_pair(2u, 2u));

    // Moving the caret ends a change.
    Key(engine, kLeftArrowCharCode);
    Type(engine, u"X");
    EXPECT_EQ(Text(engine), u"aXb");
    engine.Undo();
    EXPECT_EQ(Text(engine), u"ab");

    // Backspacing past what was typed takes back what was there too, and undo restores it.
    engine.SetText(0, 0xFFFFFFFF, Units(u"hello"));
    EXPECT_FALSE(engine.CanUndo(nullptr)); // setting the text is not a change to undo
    Type(engine, u"X");
    Key(engine, kBackspaceCharCode);
    Key(engine, kBackspaceCharCode);
    Key(engine, kBackspaceCharCode);
    EXPECT_EQ(Text(engine), u"hel");
    engine.Undo();
    EXPECT_EQ(Text(engine), u"hello");

    // Typing over a selection is one change.
    engine.SelectAll();
    Type(engine, u"new");
    engine.Undo();
    EXPECT_EQ(Text(engine), u"hello");
    EXPECT_EQ(Selection(engine), std::make_pair(0u, 5u));

    // Each command names its change.
    struct Case {
        const char* what;
        void (*apply)(TextEngine&);
        EditAction action;
        std::u16string after;
    };
    const Case cases[] = {
        {"cut", [](TextEngine& e) { e.Cut(); }, EditAction::kCut, u"ho"},
        {"clear", [](TextEngine& e) { e.Clear(); }, EditAction::kClear, u"ho"},
        {"paste", [](TextEngine& e) { e.Copy(); e.Paste(); }, EditAction::kPaste, u"hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.SetText(0, 0xFFFFFFFF, Units(u"hello"));
        engine.SetSelection(1, 4);
        c.apply(engine);
        EXPECT_EQ(Text(engine), c.after);
        ASSERT_TRUE(engine.CanUndo(&action));
        EXPECT_EQ(action, c.action);
        engine.Undo();
        EXPECT_EQ(Text(engine), u"hello");
        EXPECT_EQ(Selection(engine), std::make_pair(1u, 4u));
        engine.Redo();
        EXPECT_EQ(Text(engine), c.after);
    }
    EXPECT_GT(engine.ChangeCount(), 0u);
}

TEST(TextEngine, LooksChangeByRangeOrForTheNextTyping)
{
    TextEngine engine(nullptr, kWide);
    engine.SetText(0, 0, Units(u"plain bold"));
    AttributeChange change;
    change.setFace = true;
    change.to.face = bold;
    engine.ChangeAttributes(6, 10, change, EditAction::kChangeStyle);
    EXPECT_EQ(engine.Storage().AttributesAt(7).face, bold);
    EXPECT_EQ(engine.Storage().AttributesAt(2).face, normal);
    EXPECT_EQ(Selection(engine), std::make_pair(10u, 10u)); // the selection stays
    engine.Undo();
    EXPECT_EQ(engine.Storage().AttributesAt(7).face, normal);
    engine.Redo();
    EXPECT_EQ(engine.Storage().AttributesAt(7).face, bold);

    // With a caret the change waits for the next character typed.
    engine.SetSelection(5, 5);
    change.to.face = italic;
    engine.ChangeAttributes(5, 5, change, EditAction::kChangeStyle);
    Type(engine, u"!");
    EXPECT_EQ(engine.Storage().AttributesAt(5).face, italic);
    EXPECT_EQ(engine.Storage().AttributesAt(4).face, normal);
}

TEST(TextEngine, CopyCutAndPasteGoThroughTheScrap)
{
    SetScrapClipboardHook(nullptr);
    TextEngine source(nullptr, kWide);
    source.SetText(0, 0, Units(u"ab\u00E9"));
    AttributeChange change;
    change.setFace = true;
    change.to.face = bold;
    source.ChangeAttributes(2, 3, change, EditAction::kChangeStyle);
    source.SetSelection(0, 3);
    ASSERT_EQ(source.Copy(), noErr);
    EXPECT_EQ(ScrapUnicode(), u"ab\u00E9");
    const std::vector<UInt8> roman = ScrapBytes(kScrapFlavorTypeText);
    EXPECT_EQ(roman, (std::vector<UInt8>{'a', 'b', 0x8E}));
    // 'styl': a count, then 20 bytes a run, each starting at a byte offset of 'TEXT'.
    const std::vector<UInt8> style = ScrapBytes(kScrapFlavorTypeTextStyle);
    ASSERT_EQ(style.size(), 2u + 2 * 20);
    EXPECT_EQ(style[1], 2);
    EXPECT_EQ(style[2 + 20 + 3], 2);        // the second run starts at byte 2
    EXPECT_EQ(style[2 + 20 + 10], bold);    // with the bold face
    EXPECT_EQ(style[2 + 12], 0);            // 12 points, high byte
    EXPECT_EQ(style[2 + 13], 12);

    TextEngine target(nullptr, kWide);
    target.SetText(0, 0, Units(u"[]"));
    target.SetSelection(1, 1);
    EXPECT_TRUE(TextEngine::ScrapHasText());
    ASSERT_EQ(target.Paste(), noErr);
    EXPECT_EQ(Text(target), u"[ab\u00E9]");
    EXPECT_EQ(Selection(target), std::make_pair(4u, 4u));

    source.SetSelection(0, 1);
    ASSERT_EQ(source.Cut(), noErr);
    EXPECT_EQ(Text(source), u"b\u00E9");
    EXPECT_EQ(ScrapUnicode(), u"a");
    target.SelectAll();
    ASSERT_EQ(target.Paste(), noErr);
    EXPECT_EQ(Text(target), u"a");

    // Text another part of the application put as Mac Roman pastes as Unicode.
    PutScrap(kScrapFlavorTypeText, "caf\x8E\rbar", 8);
    target.SelectAll();
    ASSERT_EQ(target.Paste(), noErr);
    EXPECT_EQ(Text(target), u"caf\u00E9\rbar");

    // Nothing to paste leaves the text alone.
    ClearCurrentScrap();
    EXPECT_FALSE(TextEngine::ScrapHasText());
    EXPECT_EQ(target.Paste(), noTypeErr);
    EXPECT_EQ(Text(target), u"caf\u00E9\rbar");
}

// Checks the lines of a wrapped text: they follow each other, break after a space
// when the line holds one, and fit unless a single word is wider.
void ExpectWrapped(const TextEngine& engine, SInt32 width)
{
    const TextLines& lines = engine.Lines();
    const TextStorage& text = engine.Storage();
    for (size_t i = 0; i < lines.Count(); ++i) {
        SCOPED_TRACE(i);
        const LineBox& line = lines[i];
        EXPECT_LE(line.start, line.end);
        if (i + 1 < lines.Count()) {
            EXPECT_EQ(lines[i + 1].start, line.end + (line.endsParagraph ? 1 : 0));
        }
        bool hasSpace = false;
        for (UInt32 k = line.start; k + 1 < line.end; ++k)
            hasSpace = hasSpace || text.At(k) == ' ';
        if (!line.endsParagraph && hasSpace) {
            EXPECT_EQ(text.At(line.end - 1), u' ');
        }
        if (hasSpace) {
            EXPECT_LE(line.width, Fixed(width << 16));
        }
    }
}

TEST(TextEngine, WrapsAtTheFrameWidth)
{
    const std::u16string text =
        u"The quick brown fox jumps over the lazy dog and keeps on running far away into the hills.";
    size_t lastCount = 1000;
    for (SInt16 width : {60, 120, 250, 1000}) {
        SCOPED_TRACE(width);
        TextEngine engine(nullptr, Rect{0, 0, 400, SInt16(width + 1)});
        engine.SetText(0, 0, Units(text));
        ExpectWrapped(engine, width);
        EXPECT_LE(engine.Lines().Count(), lastCount);
        lastCount = engine.Lines().Count();
        if (width == 1000)
            EXPECT_EQ(engine.Lines().Count(), 1u);
        else
            EXPECT_GT(engine.Lines().Count(), 1u);
    }

    // A word wider than the line breaks inside it; every line holds something.
    TextEngine narrow(nullptr, Rect{0, 0, 400, 61});
    narrow.SetText(0, 0, Units(u"Supercalifragilisticexpialidocious"));
    ASSERT_GT(narrow.Lines().Count(), 2u);
    for (size_t i = 0; i < narrow.Lines().Count(); ++i) {
        EXPECT_GT(narrow.Lines()[i].end, narrow.Lines()[i].start);
        EXPECT_LE(narrow.Lines()[i].width, Fixed(60 << 16));
    }

    // Without wrapping only returns end lines; a narrower frame wraps again.
    narrow.SetWordWrap(false);
    EXPECT_EQ(narrow.Lines().Count(), 1u);
    narrow.SetWordWrap(true);
    narrow.SetFrame(Rect{0, 0, 400, 31});
    ExpectWrapped(narrow, 30);
    EXPECT_GT(narrow.Lines().Count(), 4u);
}

TEST(TextEngine, MeasuresLatinRightToLeftAndCJKLines)
{
    struct Case {
        const char* what;
        std::u16string text;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"Latin", u"Workbooks, sheets and cells", false},
        {"Hebrew", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", true},
        {"Chinese", u"\u8868\u683C\u6587\u4EF6\u6253\u5F00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextEngine engine(nullptr, kWide);
        engine.SetText(0, 0, Units(c.text));
        ASSERT_EQ(engine.Lines().Count(), 1u);
        // Every character takes room, so each caret place stands beside the one before:
        // to its right in Latin and Chinese, to its left in Hebrew (drawn right to left).
        const TextLines& lines = engine.Lines();
        for (UInt32 i = 1; i <= engine.Length(); ++i) {
            const Fixed before = lines.XOf(engine.Storage(), i - 1), after = lines.XOf(engine.Storage(), i);
            if (c.rightToLeft)
                EXPECT_LT(after, before) << i;
            else
                EXPECT_GT(after, before) << i;
        }
        EXPECT_GT(lines[0].Height(), 8);
        EXPECT_GT(lines[0].width, Fixed(engine.Length() * 3) << 16);
        // A click lands on the caret place nearest to it.
        for (UInt32 i = 0; i <= engine.Length(); ++i)
            EXPECT_EQ(engine.OffsetAt(PointAt(engine, i)), i);
    }
    // Ideographs break anywhere: a narrow field puts them on several lines, none too wide.
    TextEngine cjk(nullptr, Rect{0, 0, 400, 41});
    cjk.SetText(0, 0, Units(u"\u8868\u683C\u6587\u4EF6\u6253\u5F00\u8868\u683C"));
    EXPECT_GT(cjk.Lines().Count(), 1u);
    for (size_t i = 0; i < cjk.Lines().Count(); ++i)
        EXPECT_LE(cjk.Lines()[i].width, Fixed(40 << 16));
}

TEST(TextEngine, LargePasteIsLaidOutInLinearWork)
{
    struct Case {
        const char* what;
        UInt32 wordsPerParagraph;
    };
    const Case cases[] = {{"one paragraph", 0}, {"paragraphs of 80 words", 80}};
    constexpr UInt32 kUnits = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string text;
        const char16_t* words[] = {u"grid ", u"cell ", u"sheet ", u"workbook ", u"x "};
        for (UInt32 word = 0; text.size() < kUnits; ++word) {
            text += words[word % 5];
            if (c.wordsPerParagraph && word % c.wordsPerParagraph == c.wordsPerParagraph - 1)
                text.back() = u'\r';
        }
        text.resize(kUnits);
        PutScrap(kScrapFlavorTypeUnicode, text.data(), text.size() * 2);

        TextEngine engine(nullptr, Rect{0, 0, 200, 301});
        const UInt64 before = engine.Lines().MeasuredUnits();
        ASSERT_EQ(engine.Paste(), noErr);
        EXPECT_EQ(engine.Length(), kUnits);
        EXPECT_GT(engine.Lines().Count(), kUnits / 60);
        // Each character is measured once and walked over by line breaking a bounded number of times.
        EXPECT_LE(engine.Lines().MeasuredUnits() - before, 4ull * kUnits);
        ExpectWrapped(engine, 300);
        // The caret at the end is in view, though the text is taller than 16-bit coordinates reach.
        const Rect caret = engine.CaretRect(kUnits);
        EXPECT_GE(caret.top, 0);
        EXPECT_LE(caret.bottom, 200);

        if (c.wordsPerParagraph) {
            // A key typed into one paragraph lays out that paragraph only.
            engine.SetSelection(kUnits / 2, kUnits / 2);
            const UInt64 beforeKey = engine.Lines().MeasuredUnits();
            Type(engine, u"z");
            EXPECT_LE(engine.Lines().MeasuredUnits() - beforeKey, 4ull * 6 * 2 * c.wordsPerParagraph);
            EXPECT_EQ(engine.Length(), kUnits + 1);
            ExpectWrapped(engine, 300);
        }
        engine.Undo();
        engine.Undo();
        EXPECT_EQ(engine.Length(), 0u);
    }
}

TEST(TextEngine, ScrollsToKeepTheCaretInView)
{
    TextEngine engine(nullptr, Rect{10, 10, 60, 200});
    std::u16string text;
    for (int i = 0; i < 30; ++i)
        text += u"line\r";
    engine.SetText(0, 0, Units(text));
    engine.SetSelection(0, 0);
    EXPECT_EQ(engine.ScrollTop(), 0);
    Key(engine, kDownArrowCharCode, cmdKey);
    EXPECT_GT(engine.ScrollTop(), 0);
    const Rect caret = engine.CaretRect(engine.SelectionStart());
    const Rect view = engine.ViewRect();
    EXPECT_GE(caret.top, view.top);
    EXPECT_LE(caret.bottom, view.bottom);
    Key(engine, kPageUpCharCode);
    EXPECT_LT(engine.SelectionStart(), engine.Length() - 5);
    Key(engine, kUpArrowCharCode, cmdKey);
    EXPECT_EQ(engine.ScrollTop(), 0);
}

// A one-line field never wraps: a text longer than the field scrolls sideways, and whatever
// moves the caret (typing, arrows, Home and End, deleting) keeps it in view.
TEST(TextEngine, AOneLineFieldScrollsSidewaysUnderTheCaret)
{
    // 70 letters, far wider than the field.
    const std::u16string name = u"Quarterly figures of the northern branch offices, revised in March";
    const Rect field{10, 10, 28, 210};

    // Wrapped, the field would show one piece of the text at a time.
    TextEngine wrapping(nullptr, field);
    wrapping.SetText(0, 0, Units(name));
    EXPECT_GT(wrapping.Lines().Count(), 1u);

    TextEngine engine(nullptr, field);
    engine.SetOneLine(true);
    engine.SetWordWrap(true); // a one-line field stays one line
    const Rect view = engine.ViewRect();
    auto caretShows = [&](const char* after) {
        SCOPED_TRACE(after);
        const Rect caret = engine.CaretRect(engine.SelectionEnd());
        EXPECT_GE(caret.left, view.left);
        EXPECT_LT(caret.left, view.right);
        EXPECT_EQ(caret.top, view.top); // the one line, never one below
        EXPECT_GE(engine.ScrollLeft(), 0);
        EXPECT_LE(engine.ScrollLeft(), engine.MaxScrollLeft());
        EXPECT_EQ(engine.ScrollTop(), 0);
    };
    for (char16_t c : name) {
        Type(engine, std::u16string(1, c));
        caretShows("typing");
    }
    ASSERT_EQ(engine.Lines().Count(), 1u);
    ASSERT_GT(engine.MaxScrollLeft(), 0);
    EXPECT_EQ(engine.ScrollLeft(), engine.MaxScrollLeft()); // the end of what was typed shows

    const UInt32 end = engine.Length();
    struct Step {
        const char* what;
        UniChar key;
        UInt16 modifiers;
        UInt32 caret;
        bool atStart; // scrolled to the start, else to the end
    };
    const Step steps[] = {
        {"Home", kHomeCharCode, 0, 0, true},
        {"End", kEndCharCode, 0, end, false},
        {"Ctrl-Left", kLeftArrowCharCode, cmdKey, 0, true},
        {"Ctrl-Right", kRightArrowCharCode, cmdKey, end, false},
        {"Ctrl-Up", kUpArrowCharCode, cmdKey, 0, true},
    };
    for (const Step& step : steps) {
        Key(engine, step.key, step.modifiers);
        caretShows(step.what);
        EXPECT_EQ(engine.SelectionEnd(), step.caret) << step.what;
        EXPECT_EQ(engine.ScrollLeft(), step.atStart ? 0 : engine.MaxScrollLeft()) << step.what;
    }
    // Arrows walk the whole way, the text following the caret past either edge.
    for (UInt32 i = 0; i < end; ++i) {
        Key(engine, kRightArrowCharCode);
        caretShows("Right");
    }
    for (UInt32 i = 0; i < end; ++i) {
        Key(engine, kLeftArrowCharCode);
        caretShows("Left");
    }
    // Shift-End shows where the selection ends; deleting from the end brings the start back.
    Key(engine, kEndCharCode, shiftKey);
    EXPECT_EQ(Selection(engine), std::make_pair(0u, end));
    EXPECT_EQ(engine.ScrollLeft(), engine.MaxScrollLeft());
    engine.SetSelection(end, end);
    for (UInt32 i = 0; i < end; ++i) {
        Key(engine, kBackspaceCharCode);
        caretShows("Backspace");
    }
    EXPECT_EQ(engine.ScrollLeft(), 0);
}

// A drag along a one-line field goes by x alone: straying above or below it does not jump to the
// text's ends. Past the field's edge it extends beyond what shows, and each step held there scrolls
// further (the tracking loop repeats the last point while the button stays down).
TEST(TextEngine, ADragAlongAOneLineFieldScrollsItAndIgnoresHeight)
{
    const std::u16string name = u"Quarterly figures of the northern branch offices, revised in March";
    TextEngine engine(nullptr, Rect{10, 10, 28, 210});
    engine.SetOneLine(true);
    engine.SetText(0, 0, Units(name));
    engine.SetSelection(0, 0);
    const Rect view = engine.ViewRect();
    const UInt32 shownEnd = engine.OffsetAt(Point{19, SInt16(view.right - 1)});
    const UInt32 press = engine.OffsetAt(Point{19, 110});
    engine.MouseDown(Point{19, 110}, 0, 100);
    ASSERT_EQ(Selection(engine), std::make_pair(press, press));

    // Below and to the right: past what showed, but not the whole text.
    const Point beyond{SInt16(view.bottom + 40), SInt16(view.right + 30)};
    engine.MouseDragged(beyond);
    const UInt32 firstStep = engine.SelectionEnd();
    EXPECT_GT(engine.ScrollLeft(), 0);
    EXPECT_GT(firstStep, shownEnd);
    EXPECT_LT(firstStep, engine.Length());
    EXPECT_EQ(engine.SelectionStart(), press);
    // Held there, it goes on to the end, a step at a time.
    int steps = 0;
    for (SInt32 scrolled = -1; engine.ScrollLeft() != scrolled && steps < 200; ++steps) {
        scrolled = engine.ScrollLeft();
        engine.MouseDragged(beyond);
    }
    EXPECT_GT(steps, 2);
    EXPECT_EQ(engine.SelectionEnd(), engine.Length());
    EXPECT_EQ(engine.ScrollLeft(), engine.MaxScrollLeft());

    // Above and to the left: back before the press, to the start in the end.
    const Point before{SInt16(view.top - 40), SInt16(view.left - 30)};
    for (steps = 0; engine.ScrollLeft() > 0 && steps < 200; ++steps)
        engine.MouseDragged(before);
    EXPECT_EQ(Selection(engine), std::make_pair(0u, press));

    // A press below the line lands where its x is, not at the text's end.
    engine.MouseDown(Point{SInt16(view.bottom + 20), SInt16(view.left + 5)}, 0, 400);
    EXPECT_LT(engine.SelectionEnd(), 3u);
}

TEST(TextEngine, CaretBlinksOnIdleCallsOnlyWhileFocused)
{
    TextEngine engine(nullptr, kWide);
    engine.SetText(0, 0, Units(u"abc"));
    engine.Idle(100);
    EXPECT_EQ(engine.SleepTicks(100), 0xFFFFFFFFu); // not focused: no caret
    engine.SetFocus(true);
    EXPECT_TRUE(engine.CaretShown());
    engine.Idle(100);
    EXPECT_EQ(engine.SleepTicks(100), 30u);
    engine.Idle(129);
    EXPECT_TRUE(engine.CaretShown());
    engine.Idle(130);
    EXPECT_FALSE(engine.CaretShown());
    EXPECT_EQ(engine.SleepTicks(140), 20u);
    engine.Idle(160);
    EXPECT_TRUE(engine.CaretShown());
    // A key shows the caret at once.
    engine.Idle(190);
    EXPECT_FALSE(engine.CaretShown());
    Key(engine, kLeftArrowCharCode);
    EXPECT_TRUE(engine.CaretShown());
    // A selection does not blink.
    engine.SetSelection(0, 2);
    EXPECT_EQ(engine.SleepTicks(200), 0xFFFFFFFFu);
}

// Pixels of a colour inside a rectangle.
int CountColour(CGrafPtr port, const Rect& area, UInt32 rgb)
{
    int count = 0;
    for (SInt16 v = area.top; v < area.bottom; ++v)
        for (SInt16 h = area.left; h < area.right; ++h)
            count += qdtest::PixelAt(port, h, v) == rgb;
    return count;
}

// An input method's text shows at the caret, underlined, while composed; it is not the
// user's text until the method types it, and anything else takes it away first.
TEST(TextEngine, AnInputMethodsTextShowsUntilItIsTyped)
{
    qdtest::StWorld world(260, 40);
    TextEngine engine(world, Rect{4, 4, 36, 256});
    engine.SetFocus(true);
    Type(engine, u"ab cd");
    engine.SetSelection(3, 5); // "cd" goes when the composition starts
    const UInt32 changes = engine.ChangeCount();
    engine.SetComposition(Units(u"かな"), 1);
    EXPECT_TRUE(engine.Composing());
    EXPECT_EQ(Text(engine), u"ab かな");
    EXPECT_EQ(Selection(engine), (std::pair<UInt32, UInt32>{4, 4}));
    engine.SetComposition(Units(u"仮名"), 2); // the method converts
    EXPECT_EQ(Text(engine), u"ab 仮名");
    engine.Draw();
    const Rect under = engine.CaretRect(3);
    const SInt16 right = engine.CaretRect(5).left;
    // The underline: a line of ink under the composed text.
    bool inked = false;
    for (SInt16 v = under.top; v < under.bottom + 3 && !inked; ++v)
        inked = CountColour(world, Rect{v, SInt16(under.left + 2), SInt16(v + 1), SInt16(right - 2)}, 0x000000)
            == right - under.left - 4;
    EXPECT_TRUE(inked);
    // Typed at last: the composition goes, the text is typed, one change to undo.
    Type(engine, u"仮名");
    EXPECT_FALSE(engine.Composing());
    EXPECT_EQ(Text(engine), u"ab 仮名");
    EXPECT_GT(engine.ChangeCount(), changes);
    engine.Undo();
    EXPECT_EQ(Text(engine), u"ab cd");

    // Given up (an empty text), or cut short by a click: nothing stays.
    engine.SetSelection(5, 5);
    engine.SetComposition(Units(u"か"), 1);
    engine.SetComposition({}, 0);
    EXPECT_EQ(Text(engine), u"ab cd");
    engine.SetComposition(Units(u"か"), 1);
    engine.MouseDown(PointAt(engine, 0), 0, 1);
    EXPECT_EQ(Text(engine), u"ab cd");
    EXPECT_FALSE(engine.Composing());
}

TEST(TextEngine, DrawsStyledTextSelectionAndCaret)
{
    qdtest::StWorld world(260, 96);
    const Rect frame = {8, 8, 88, 252};
    TextEngine engine(world, frame);
    engine.SetMargins(4, 6, 4, 6);
    engine.SetText(0, 0, Units(u"Grix shows workbooks read-only: select cells, copy them, find text. "
                               u"\u05E9\u05DC\u05D5\u05DD, \u8868\u683C."));
    const auto styled = [&](UInt32 start, UInt32 end, auto setUp) {
        AttributeChange change;
        setUp(change);
        engine.ChangeAttributes(start, end, change, EditAction::kChangeStyle);
    };
    styled(0, engine.Length(), [](AttributeChange& c) { c.setFont = true; c.to.font = kFontHelvetica; c.setSize = true; c.to.size = 13 << 16; });
    styled(11, 20, [](AttributeChange& c) { c.setFace = true; c.to.face = bold; });
    styled(46, 50, [](AttributeChange& c) { c.setColor = true; c.to.color = RGBColor{0x1010, 0x4040, 0xC0C0}; });
    styled(57, 61, [](AttributeChange& c) { c.setFace = true; c.to.face = italic | underline; });
    engine.SetFocus(true);
    engine.SetSelection(21, 30); // "read-only"
    engine.Draw();
    std::filesystem::create_directories(GRIX_TEST_OUTPUT_DIR);
    EXPECT_TRUE(qdtest::WritePNG(world, std::string(GRIX_TEST_OUTPUT_DIR) + "/textedit-styled-selection.png"));

    RGBColor highlight;
    LMGetHiliteRGB(&highlight);
    const UInt32 highlightRGB = UInt32(highlight.red >> 8) << 16 | UInt32(highlight.green >> 8) << 8 | (highlight.blue >> 8);
    Rect band = engine.CaretRect(21);
    band.right = engine.CaretRect(30).left;
    EXPECT_GT(CountColour(world, band, highlightRGB), (band.right - band.left) * (band.bottom - band.top) / 3);
    // Ink on the first line, nothing drawn outside the frame.
    EXPECT_LT(CountColour(world, Rect{12, 14, 28, 120}, 0xFFFFFF), 16 * 106);
    EXPECT_EQ(CountColour(world, Rect{0, 0, 8, 260}, 0xFFFFFF), 8 * 260);
    EXPECT_EQ(CountColour(world, Rect{88, 0, 96, 260}, 0xFFFFFF), 8 * 260);
    EXPECT_GT(engine.Lines().Count(), 2u);

    // An inactive window shows its selection in grey.
    engine.SetActive(false);
    EXPECT_EQ(CountColour(world, band, highlightRGB), 0);
    EXPECT_GT(CountColour(world, band, 0xD8D8D8), 0);

    // The caret is a black bar at its place while it is on.
    engine.SetActive(true);
    engine.SetSelection(5, 5);
    const Rect caret = engine.CaretRect(5);
    EXPECT_EQ(CountColour(world, caret, 0x000000), caret.bottom - caret.top);
    engine.Idle(1000);
    engine.Idle(1030);
    EXPECT_LT(CountColour(world, caret, 0x000000), caret.bottom - caret.top);

    // The background fills the whole frame, margins too, and nothing outside it.
    engine.SetBackground(RGBColor{0xFFFF, 0xEEEE, 0xCCCC});
    engine.Draw();
    EXPECT_EQ(CountColour(world, Rect{8, 8, 12, 252}, 0xFFEECC), 4 * 244);  // top margin
    EXPECT_EQ(CountColour(world, Rect{8, 8, 88, 14}, 0xFFEECC), 80 * 6);    // left margin
    EXPECT_EQ(CountColour(world, Rect{0, 0, 8, 260}, 0xFFFFFF), 8 * 260);
}

} // namespace
} // namespace grix::textedit
