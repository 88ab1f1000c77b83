/*
 * Holds styled text, edits it, and draws it inside a frame of a QuickDraw port. Keys, mouse
 * presses and the clipboard become unit offsets and styled text; Replace records such a change for
 * undo, and ApplyReplace puts it into the storage and brings the line layout up to date. The
 * caller then moves the selection, through Select or by setting its four offsets directly, and
 * ends in Changed, which scrolls, draws and tells the listener. An input method's unfinished text
 * sits in the same storage without an undo record, so calls that edit the text or place the
 * selection take it out first. Scroll positions and line tops are 32-bit pixel counts, narrowed to
 * QuickDraw's 16 bits when rectangles are made.
 */
#include "toolbox/ui/textedit/TextEngine.h"

#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/ui/textedit/StyledScrap.h"

#include <algorithm>
#include <cstdlib>

namespace grix::textedit {

namespace {

// A second press this close to the first is a double press.
constexpr SInt16 kDoubleClickSlop = 4;
// The width of the object's own scroll bars.
constexpr SInt16 kScrollBarWidth = 16;
// Replace drops the oldest change once the list grows past this.
constexpr size_t kUndoDepth = 100;

const RGBColor kInactiveSelection = {0xD8D8, 0xD8D8, 0xD8D8};

// Beyond ASCII, units count as part of a word unless listed here, so both halves of a surrogate
// pair count and a word scan does not stop between them. "don't" is one word with the straight
// apostrophe but two with U+2019, which lies in the excluded range.
bool IsWordUnit(UniChar c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '\'';
    return !(c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x3003) || c == 0xFEFF);
}

// Rounds a 16.16 value to the nearest pixel, halves upward: 1.5 (0x18000) gives 2 and -1.5 gives
// -1.
SInt16 Pixels(Fixed value)
{
    return SInt16(std::clamp<SInt32>((value + 0x8000) >> 16, -0x7FFF, 0x7FFF));
}

} // namespace

TextEngine::TextEngine(CGrafPtr port, const Rect& frame) : mPort(port), mFrame(frame)
{
    // Lays out the still empty text at once, as the selection and drawing code looks up lines
    // without asking whether there is a layout.
    Relayout();
}

// ---------------------------------------------------------------- text

TextAttributes TextEngine::TypingAttributes() const
{
    // A look chosen for the next typing wins over the text around the caret, until Select moves
    // the selection.
    if (mHasTypingAttributes)
        return mTypingAttributes;
    if (Length() == 0)
        return mDefaultAttributes;
    // Takes the look of the unit before the caret, so typing after a bold word goes on in bold; at
    // the very start there is none before, and the first unit's look serves.
    return mStorage.AttributesAt(mSelStart > 0 ? mSelStart - 1 : 0);
}

void TextEngine::SetDefaultAttributes(const TextAttributes& attributes)
{
    mDefaultAttributes = attributes;
    // Existing text keeps its own looks. With no text there is nothing to carry the new ones, so
    // the storage is made afresh with them and the empty layout measured again.
    if (Length() == 0) {
        mStorage = TextStorage(attributes);
        Relayout();
    }
}

void TextEngine::SetText(UInt32 start, UInt32 end, const std::vector<UniChar>& text)
{
    // Comes before the clamping, because taking out composed text shortens Length().
    EndComposition();
    // Clamping end first and then start to it gives start <= end <= Length(). With 10 units, 12
    // and 20 become 10 and 10; a reversed 7 and 3 become 3 and 3, an empty range.
    end = std::min(end, Length());
    start = std::min(start, end);
    const TextAttributes look = Length() == 0 ? mDefaultAttributes : mStorage.AttributesAt(start);
    ApplyReplace(start, end, StyledText::Plain(text, look));
    // This replacement takes no undo record, so the positions in older records no longer fit the
    // text and both lists have to go.
    mUndo.clear();
    mRedo.clear();
    mTypingOpen = false;
    const UInt32 caret = start + UInt32(text.size());
    Select(caret, caret);
}

// Keeps storage and layout in step, and leaves the selection and the undo lists to the caller. The
// layout is updated second, since it reads the new text; it gets the old end and the new one, so
// replacing 4 to 6 with five units passes 4, 6 and 9.
void TextEngine::ApplyReplace(UInt32 start, UInt32 end, const StyledText& with)
{
    mStorage.Replace(start, end, with);
    mLines.Update(mStorage, start, end, start + UInt32(with.text.size()));
}

// Records a change and then makes it. Start and end must already lie in order within the text, and
// the selection must still be the one from before the change, since a new record stores it for
// Undo; the caller moves it afterwards. Typing and deleting next to the open record are merged
// into it, so that one Undo takes back the whole run.
void TextEngine::Replace(UInt32 start, UInt32 end, const StyledText& with, EditAction kind)
{
    const UInt32 inserted = UInt32(with.text.size());
    // The pointer stays good because the branches that use it add nothing to mUndo. The open
    // record's typed text covers position up to openEnd: "cat" typed at 10 gives 10 and 13.
    Action* open = mTypingOpen && kind == EditAction::kTyping && !mUndo.empty() ? &mUndo.back() : nullptr;
    const UInt32 openEnd = open ? open->position + UInt32(open->after.text.size()) : 0;
    if (open && start == end && start == openEnd) {
        // More typing after what was typed.
        StyledText& after = open->after;
        after.text.insert(after.text.end(), with.text.begin(), with.text.end());
        // A span with the same look as the last one lengthens it, so a long run of typing in one
        // look stays a single span.
        for (const StyledText::Span& span : with.spans) {
            if (!after.spans.empty() && after.spans.back().attributes == span.attributes)
                after.spans.back().length += span.length;
            else
                after.spans.push_back(span);
        }
    } else if (open && inserted == 0 && end == openEnd && start >= open->position) {
        // Backspace over what was typed.
        open->after = mStorage.Extract(open->position, start);
    } else if (open && inserted == 0 && end == openEnd && start < open->position) {
        // Backspace past it: what was there before joins what it replaced.
        StyledText removed = mStorage.Extract(start, open->position);
        // The newly removed units stood before the ones already noted, so they go in front. If
        // "cat" was typed at 10 and 8 to 13 is now deleted, units 8 and 9 join what was replaced,
        // the position becomes 8 and nothing typed is left.
        removed.text.insert(removed.text.end(), open->before.text.begin(), open->before.text.end());
        removed.spans.insert(removed.spans.end(), open->before.spans.begin(), open->before.spans.end());
        open->before = std::move(removed);
        open->position = start;
        open->after = StyledText();
    } else if (open && inserted == 0 && start == openEnd) {
        // Forward delete after it.
        const StyledText removed = mStorage.Extract(start, end);
        // These units followed the ones already replaced, so they go behind them. The typed text
        // and the position stay as they are.
        open->before.text.insert(open->before.text.end(), removed.text.begin(), removed.text.end());
        open->before.spans.insert(open->before.spans.end(), removed.spans.begin(), removed.spans.end());
    } else {
        // The old text is extracted here, before ApplyReplace overwrites it.
        mUndo.push_back(Action{kind, start, mStorage.Extract(start, end), with, mSelStart, mSelEnd});
        if (mUndo.size() > kUndoDepth)
            mUndo.erase(mUndo.begin());
    }
    // Redo records hold positions in the text as Undo left it, which a new change makes stale.
    mRedo.clear();
    // Only typing leaves its record open to be joined; any other kind of change closes it.
    mTypingOpen = kind == EditAction::kTyping;
    ++mChangeCount;
    // Stays last, since the branches above extract from the unchanged text.
    ApplyReplace(start, end, with);
}

// Gives a range new looks by replacing it with a restyled copy of itself, which makes the change
// undoable. An empty range sets the look of the next typing instead, and takes no undo record.
void TextEngine::ChangeAttributes(UInt32 start, UInt32 end, const AttributeChange& change, EditAction action)
{
    EndComposition();
    end = std::min(end, Length());
    start = std::min(start, end);
    // Only the marked properties change, so text of mixed fonts keeps them when just the size is
    // set.
    auto apply = [&change](TextAttributes look) {
        if (change.setFont)
            look.font = change.to.font;
        if (change.setSize)
            look.size = change.to.size;
        if (change.setFace)
            look.face = change.to.face;
        if (change.setColor)
            look.color = change.to.color;
        return look;
    };
    if (start == end) {
        // Starts from the present typing look, so choosing a size and then a face keeps both.
        mTypingAttributes = apply(TypingAttributes());
        mHasTypingAttributes = true;
        if (Length() == 0)
            SetDefaultAttributes(mTypingAttributes);
        return;
    }
    StyledText changed = mStorage.Extract(start, end);
    for (StyledText::Span& span : changed.spans)
        span.attributes = apply(span.attributes);
    // The copy has the same length, so the old offsets still fit. Select is called for its redraw
    // and notice, and leaves the start as the anchor.
    const UInt32 selectionStart = mSelStart, selectionEnd = mSelEnd;
    mTypingOpen = false;
    Replace(start, end, changed, action);
    mTypingOpen = false;
    Select(selectionStart, selectionEnd);
}

// ---------------------------------------------------------------- selection

void TextEngine::Select(UInt32 anchor, UInt32 active, bool keepGoalX)
{
    anchor = std::min(anchor, Length());
    active = std::min(active, Length());
    // The anchor stays put while the active end moves, and may be the larger of the two: Select(9,
    // 4) gives the range 4 to 9 with 4 as the end that moves.
    mAnchor = anchor;
    mActiveEnd = active;
    const UInt32 start = std::min(anchor, active), end = std::max(anchor, active);
    // Only a real move drops the chosen typing look and closes the typing record; selecting the
    // same range again keeps both.
    if (start != mSelStart || end != mSelEnd) {
        mHasTypingAttributes = false;
        mTypingOpen = false;
    }
    mSelStart = start;
    mSelEnd = end;
    // A negative goal means none is set, and Move measures a new one at the next vertical step.
    if (!keepGoalX)
        mGoalX = -1;
    Changed();
}

void TextEngine::SetSelection(UInt32 start, UInt32 end)
{
    EndComposition();
    end = std::min(end, Length());
    start = std::min(start, end);
    Select(start, end);
}

void TextEngine::ShowSelection(bool showEnd)
{
    // In the text's own coordinates, which pass the 16-bit range in a long text.
    const UInt32 offset = showEnd ? mSelEnd : mSelStart;
    // Scrolls no further than needed to bring in the line that holds the chosen end of the
    // selection.
    const size_t line = mLines.LineOf(offset);
    const Rect view = ViewRect();
    const SInt32 height = view.bottom - view.top, width = view.right - view.left;
    // A line above the view goes to its top, one below to its bottom. With a view 100 high, a line
    // from 480 to 500 scrolls to 400; for a line taller than the view, the smaller value keeps its
    // top in sight.
    if (mLines[line].top < mScrollTop)
        mScrollTop = mLines[line].top;
    else if (mLines[line].Bottom() > mScrollTop + height)
        mScrollTop = std::min(mLines[line].top, mLines[line].Bottom() - height);
    if (!Wraps()) {
        // LineLeft gives port coordinates with the scrolling taken off, so both are undone here to
        // get a place in the text. In a view 200 wide, x 250 scrolls to 51, which puts it in the
        // last visible column.
        const SInt32 x = LineLeft(line) + mScrollLeft - view.left + ((mLines.XOf(mStorage, offset) + 0x8000) >> 16);
        if (x < mScrollLeft)
            mScrollLeft = x;
        else if (x >= mScrollLeft + width)
            mScrollLeft = x - width + 1;
    }
    ClampScroll();
}

SInt32 TextEngine::MaxScrollTop() const
{
    const Rect view = ViewRect();
    return std::max<SInt32>(0, mLines.Height() - (view.bottom - view.top));
}

SInt32 TextEngine::MaxScrollLeft() const
{
    const Rect view = ViewRect();
    // The extra pixel is room for the caret after the end of the widest line.
    return Wraps() ? 0 : std::max<SInt32>(0, Pixels(mLines.Width()) + 1 - (view.right - view.left));
}

// Has to run after whatever changes the layout or the view, since the limits come from both. It
// tells the listener even when nothing moved.
void TextEngine::ClampScroll()
{
    mScrollTop = std::clamp<SInt32>(mScrollTop, 0, MaxScrollTop());
    mScrollLeft = std::clamp<SInt32>(mScrollLeft, 0, MaxScrollLeft());
    NotifyView();
}

void TextEngine::NotifyView()
{
    if (mListener)
        mListener->ViewChanged();
}

void TextEngine::ScrollTo(SInt32 top, SInt32 left)
{
    const SInt32 oldTop = mScrollTop, oldLeft = mScrollLeft;
    mScrollTop = top;
    mScrollLeft = left;
    ClampScroll();
    // Compared after clamping, so scrolling on past an end does not draw again.
    if ((mScrollTop != oldTop || mScrollLeft != oldLeft) && mPort)
        Draw();
}

void TextEngine::Changed(bool scroll)
{
    // Follows the end that moves, so extending a selection upward shows its start. Focus and
    // activation pass false, so that they do not scroll the text.
    if (scroll)
        ShowSelection(mActiveEnd == mSelEnd);
    // The caret shows at once after a change and then stays on for a full blink period, which Idle
    // starts.
    mCaretOn = true;
    mNextBlink = 0; // set by the next idle call
    if (mPort)
        Draw();
    // ShowSelection has told the listener before the drawing; this notice follows it, and is the
    // only one when scroll is false.
    NotifyView();
}

// ---------------------------------------------------------------- geometry

Rect TextEngine::ViewRect() const
{
    Rect view = mFrame;
    // The margins are kept in the order of a Rect's sides: top, left, bottom, right.
    view.top += mMargins[0];
    view.left += mMargins[1];
    view.bottom -= mMargins[2] + (mHorizontalBar ? kScrollBarWidth : 0);
    view.right -= mMargins[3] + (mVerticalBar ? kScrollBarWidth : 0);
    // A frame too small for its margins and bars gives an empty view, not an inverted one, so the
    // widths and heights worked out from it are not negative.
    if (view.bottom < view.top)
        view.bottom = view.top;
    if (view.right < view.left)
        view.right = view.left;
    return view;
}

void TextEngine::Relayout()
{
    const Rect view = ViewRect();
    // Zero stands for no wrapping, so a wrapped view passes at least 1 however narrow it is. One
    // pixel of the width is held back for the caret.
    mLines.SetWrapWidth(Wraps() ? std::max(1, view.right - view.left - 1) : 0);
    mLines.Rebuild(mStorage);
    ClampScroll();
}

void TextEngine::SetFrame(const Rect& frame)
{
    const bool widthChanged = frame.right - frame.left != mFrame.right - mFrame.left;
    mFrame = frame;
    // Line breaks depend on the width alone; a new height only shifts the scroll limits, which the
    // clamping below sees to.
    if (widthChanged)
        Relayout();
    ClampScroll();
}

void TextEngine::SetScrollBarRoom(bool vertical, bool horizontal)
{
    // Relayout ends in the listener's ViewChanged. A listener that sets the bar room from there
    // comes back with the same values and stops here, which is also why the fields are set before
    // Relayout.
    if (vertical == mVerticalBar && horizontal == mHorizontalBar)
        return;
    mVerticalBar = vertical;
    mHorizontalBar = horizontal;
    Relayout();
}

// The bars lie along the frame's inner edges; with both, their ends share a line and leave the corner.
Rect TextEngine::VerticalBarRect() const
{
    if (!mVerticalBar)
        return Rect{0, 0, 0, 0};
    // With the frame's bottom at 200 and both bars on, this one ends at 185 while the horizontal
    // bar begins at 184. The maximum below keeps the rectangle from inverting in a very short
    // frame.
    const SInt16 bottom = SInt16(mHorizontalBar ? mFrame.bottom - kScrollBarWidth + 1 : mFrame.bottom);
    return Rect{mFrame.top, SInt16(mFrame.right - kScrollBarWidth), std::max(bottom, mFrame.top), mFrame.right};
}

Rect TextEngine::HorizontalBarRect() const
{
    if (!mHorizontalBar)
        return Rect{0, 0, 0, 0};
    const SInt16 right = SInt16(mVerticalBar ? mFrame.right - kScrollBarWidth + 1 : mFrame.right);
    return Rect{SInt16(mFrame.bottom - kScrollBarWidth), mFrame.left, mFrame.bottom, std::max(right, mFrame.left)};
}

void TextEngine::SetMargins(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right)
{
    mMargins[0] = std::max<SInt16>(top, 0);
    mMargins[1] = std::max<SInt16>(left, 0);
    mMargins[2] = std::max<SInt16>(bottom, 0);
    mMargins[3] = std::max<SInt16>(right, 0);
    Relayout();
}

void TextEngine::SetWordWrap(bool wrap)
{
    if (wrap == mWrap)
        return;
    mWrap = wrap;
    Relayout();
}

void TextEngine::SetOneLine(bool oneLine)
{
    if (oneLine == mOneLine)
        return;
    mOneLine = oneLine;
    Relayout();
}

void TextEngine::SetJustification(Justification justification)
{
    // Needs no new layout, since LineLeft works out the shift when asked; the change shows at the
    // next drawing.
    mJustification = justification;
}

void TextEngine::SetBackground(const RGBColor& color)
{
    mBackground = color;
}

SInt32 TextEngine::LineLeft(size_t line) const
{
    const Rect view = ViewRect();
    const SInt32 width = view.right - view.left - 1;
    // A line wider than the view has no slack and starts at the left under any justification. With
    // 200 usable pixels and a line of 120, the slack is 80: flush right moves it by 80, centred by
    // 40.
    const SInt32 slack = std::max<SInt32>(0, width - Pixels(mLines[line].width));
    SInt32 left = view.left - mScrollLeft;
    if (mJustification == Justification::kFlushRight)
        left += slack;
    else if (mJustification == Justification::kCentre)
        left += slack / 2;
    return left;
}

Rect TextEngine::CaretRect(UInt32 offset) const
{
    const size_t line = mLines.LineOf(offset);
    const Rect view = ViewRect();
    Rect caret;
    caret.left = SInt16(LineLeft(line) + Pixels(mLines.XOf(mStorage, offset)));
    caret.right = caret.left + 1;
    // Added up in 32 bits and then clamped, because a line far outside the view in a long text
    // would not fit a Rect.
    const SInt32 top = view.top + mLines[line].top - mScrollTop;
    caret.top = SInt16(std::clamp<SInt32>(top, -0x7FFF, 0x7FFF));
    caret.bottom = SInt16(std::clamp<SInt32>(top + mLines[line].Height(), -0x7FFF, 0x7FFF));
    return caret;
}

UInt32 TextEngine::OffsetAt(Point where) const
{
    const Rect view = ViewRect();
    // Undoes the shift that drawing applies, turning a port position into one in the text.
    const SInt32 y = SInt32(where.v) - view.top + mScrollTop;
    // Above or below a text view's lines is its start or end; a one-line field goes by x alone, as
    // a drag along it strays up and down.
    if (!mOneLine && y < 0)
        return 0;
    if (!mOneLine && y >= mLines.Height())
        return Length();
    // In a one-line field y may still be negative or past the last line here, so LineAt has to
    // settle on a line for it.
    const size_t line = mLines.LineAt(y);
    return mLines.OffsetAt(mStorage, line, Fixed((SInt32(where.h) - LineLeft(line)) << 16));
}

bool TextEngine::WantsIBeam(Point where) const
{
    const Rect vertical = VerticalBarRect(), horizontal = HorizontalBarRect();
    // A bar that is off has an empty rectangle, which holds no point.
    return PtInRect(where, &mFrame) && !PtInRect(where, &vertical) && !PtInRect(where, &horizontal);
}

// ---------------------------------------------------------------- focus

void TextEngine::SetFocus(bool focused)
{
    if (focused == mFocused)
        return;
    mFocused = focused;
    Changed(false);
}

void TextEngine::SetActive(bool active)
{
    if (active == mActive)
        return;
    mActive = active;
    Changed(false);
}

// ---------------------------------------------------------------- mouse

void TextEngine::MouseDown(Point where, UInt16 modifiers, UInt32 when)
{
    EndComposition();
    const UInt32 hit = OffsetAt(where);
    const bool near = std::abs(where.h - mLastClickWhere.h) <= kDoubleClickSlop
        && std::abs(where.v - mLastClickWhere.v) <= kDoubleClickSlop;
    // A press straight after a double press counts as a single one, as mWordDrag is still set from
    // it. The unsigned tick difference stays right when the tick count wraps, and mHadClick keeps
    // the first press from being compared with a click that was not made.
    const bool isDouble = mHadClick && !mWordDrag && near && when - mLastClickTicks <= GetDblTime();
    mHadClick = true;
    mLastClickTicks = when;
    mLastClickWhere = where;
    // Shift keeps the old anchor and moves only the other end.
    if (modifiers & shiftKey) {
        mWordDrag = false;
        Select(mAnchor, hit);
        return;
    }
    if (isDouble) {
        mWordDrag = true;
        // The pressed word is remembered so that a drag can go either way from it without letting
        // it go.
        mWordAnchorStart = WordStart(hit);
        mWordAnchorEnd = WordEnd(hit);
        Select(mWordAnchorStart, mWordAnchorEnd);
        return;
    }
    mWordDrag = false;
    Select(hit, hit);
}

void TextEngine::MouseDragged(Point where)
{
    const UInt32 hit = OffsetAt(where);
    if (!mWordDrag) {
        Select(mAnchor, hit);
        return;
    }
    // The anchor changes sides so that the first word stays selected. With that word at 10 to 15,
    // a drag into a word at 3 to 7 selects from 15 back to 3, and one into a word at 18 to 24
    // selects 10 to 24.
    if (hit < mWordAnchorStart)
        Select(mWordAnchorEnd, WordStart(hit));
    else
        Select(mWordAnchorStart, std::max(mWordAnchorEnd, WordEnd(hit)));
}

// ---------------------------------------------------------------- keys

UInt32 TextEngine::PreviousBoundary(UInt32 offset) const
{
    if (offset == 0)
        return 0;
    // Goes back at least one unit, then on past offsets where the layout allows no caret, so that
    // units belonging together are passed in one step.
    --offset;
    while (offset > 0 && !mLines.IsBoundary(mStorage, offset))
        --offset;
    return offset;
}

UInt32 TextEngine::NextBoundary(UInt32 offset) const
{
    if (offset >= Length())
        return Length();
    ++offset;
    while (offset < Length() && !mLines.IsBoundary(mStorage, offset))
        ++offset;
    return offset;
}

UInt32 TextEngine::WordStart(UInt32 offset) const
{
    // On a unit outside any word, the offset stays where it is.
    if (offset < Length() && IsWordUnit(mStorage.At(offset))) {
        while (offset > 0 && IsWordUnit(mStorage.At(offset - 1)))
            --offset;
    }
    return offset;
}

UInt32 TextEngine::WordEnd(UInt32 offset) const
{
    // A space or a punctuation mark counts as a piece of its own: in "ab cd", a double press on
    // offset 2 selects 2 to 3. At the end of the text both functions return the offset, and
    // nothing is selected.
    if (offset < Length() && !IsWordUnit(mStorage.At(offset)))
        return NextBoundary(offset);
    while (offset < Length() && IsWordUnit(mStorage.At(offset)))
        ++offset;
    return offset;
}

// Returns false only for command combinations it has no use for, which are left to the caller. The
// first unit alone decides whether the input is a movement, a deletion or text.
bool TextEngine::KeyDown(const UniChar* text, UInt32 count, UInt16 modifiers)
{
    EndComposition();
    if (count == 0)
        return true;
    const UniChar key = text[0];
    switch (key) {
    case kLeftArrowCharCode:
    case kRightArrowCharCode:
    case kUpArrowCharCode:
    case kDownArrowCharCode:
    case kHomeCharCode:
    case kEndCharCode:
    case kPageUpCharCode:
    case kPageDownCharCode:
        Move(key, modifiers);
        return true;
    default:
        break;
    }
    // Stands after the movement keys, because Move gives the command key a meaning of its own with
    // several of them.
    if (modifiers & cmdKey)
        return false;
    switch (key) {
    case kBackspaceCharCode:
        DeleteBackward(modifiers & optionKey);
        return true;
    case kDeleteCharCode:
        DeleteForward(modifiers & optionKey);
        return true;
    case kEnterCharCode:
    case kReturnCharCode: {
        // Enter and Return both put in a carriage return, the text's paragraph break.
        const UniChar ret = '\r';
        TypeText(&ret, 1);
        return true;
    }
    default:
        break;
    }
    // Printing characters (and tabs); other control characters are not text.
    std::vector<UniChar> typed;
    typed.reserve(count);
    for (UInt32 i = 0; i < count; ++i) {
        if (text[i] >= 0x20 && text[i] != 0x7F)
            typed.push_back(text[i]);
        else if (text[i] == '\t')
            typed.push_back('\t');
    }
    if (!typed.empty())
        TypeText(typed.data(), UInt32(typed.size()));
    return true;
}

void TextEngine::TypeText(const UniChar* text, UInt32 count)
{
    // Read before Replace, as the unit that the look comes from may be different afterwards.
    const TextAttributes look = TypingAttributes();
    StyledText typed = StyledText::Plain(std::vector<UniChar>(text, text + count), look);
    if (mSelStart != mSelEnd)
        mTypingOpen = false; // typing over a selection starts a new change
    Replace(mSelStart, mSelEnd, typed, EditAction::kTyping);
    const UInt32 caret = mSelStart + count;
    const bool typingStyle = mHasTypingAttributes;
    // Set directly because Select would see a move, close the typing record and forget the chosen
    // look.
    mSelStart = mSelEnd = mAnchor = mActiveEnd = caret; // keeps the typing open
    mHasTypingAttributes = typingStyle;
    if (typingStyle)
        mTypingAttributes = look;
    mGoalX = -1;
    Changed();
}

void TextEngine::DeleteBackward(bool byWord)
{
    UInt32 start = mSelStart;
    const UInt32 end = mSelEnd;
    if (start == end) {
        if (start == 0)
            return;
        if (byWord) {
            // Passes over what lies between words and then takes the word before it. In "one two"
            // followed by two spaces, the caret at 9 goes back to 7, and the word starts at 4, so
            // 4 to 9 is deleted.
            while (start > 0 && !IsWordUnit(mStorage.At(start - 1)))
                --start;
            // WordStart looks at the unit at its offset, so it gets the word's last unit and not
            // the place after it.
            start = WordStart(start > 0 ? start - 1 : 0);
        } else {
            start = PreviousBoundary(start);
        }
    } else {
        // Deleting a selection starts a record of its own, which later typing or backspacing may
        // join.
        mTypingOpen = false;
    }
    Replace(start, end, StyledText(), EditAction::kTyping);
    mSelStart = mSelEnd = mAnchor = mActiveEnd = start;
    mGoalX = -1;
    Changed();
}

void TextEngine::DeleteForward(bool byWord)
{
    const UInt32 start = mSelStart;
    UInt32 end = mSelEnd;
    if (start == end) {
        if (end >= Length())
            return;
        end = byWord ? WordEnd(end) : NextBoundary(end);
    } else {
        mTypingOpen = false;
    }
    // The caret stays at the end of the open record, so repeated forward deletes join into one
    // change.
    Replace(start, end, StyledText(), EditAction::kTyping);
    mSelStart = mSelEnd = mAnchor = mActiveEnd = start;
    mGoalX = -1;
    Changed();
}

void TextEngine::Move(UniChar key, UInt16 modifiers)
{
    const bool extend = modifiers & shiftKey;
    const bool byWord = modifiers & optionKey;
    const bool toEnd = modifiers & cmdKey;
    const bool collapsed = mSelStart == mSelEnd;
    UInt32 from = mActiveEnd;
    UInt32 to = from;
    bool keepGoal = false;
    const size_t line = mLines.LineOf(from);
    switch (key) {
    case kLeftArrowCharCode:
        // Without shift, an arrow only collapses a selection to the side it points to; option and
        // command make no difference then.
        if (!extend && !collapsed)
            to = mSelStart;
        else if (toEnd)
            to = mLines[line].start;
        else if (byWord) {
            while (to > 0 && !IsWordUnit(mStorage.At(to - 1)))
                --to;
            to = to > 0 ? WordStart(to - 1) : 0;
        } else
            to = PreviousBoundary(from);
        break;
    case kRightArrowCharCode:
        // On a line ended by wrapping and not by a paragraph break, command-right stops before the
        // last unit, as the offset after it begins the next line.
        if (!extend && !collapsed)
            to = mSelEnd;
        else if (toEnd)
            to = mLines[line].endsParagraph || mLines[line].end == mLines[line].start ? mLines[line].end
                                                                                      : mLines[line].end - 1;
        else if (byWord) {
            while (to < Length() && !IsWordUnit(mStorage.At(to)))
                ++to;
            to = WordEnd(to);
        } else
            to = NextBoundary(from);
        break;
    case kHomeCharCode:
        to = toEnd ? 0 : mLines[line].start;
        break;
    case kEndCharCode:
        to = toEnd ? Length() : mLines[line].end;
        break;
    case kUpArrowCharCode:
    case kDownArrowCharCode:
    case kPageUpCharCode:
    case kPageDownCharCode: {
        const bool up = key == kUpArrowCharCode || key == kPageUpCharCode;
        // Command takes the arrows to the ends of the text; the page keys ignore it.
        if (toEnd && (key == kUpArrowCharCode || key == kDownArrowCharCode)) {
            to = up ? 0 : Length();
            break;
        }
        if (byWord && (key == kUpArrowCharCode || key == kDownArrowCharCode)) {
            // Option moves to the start or end of the paragraph.
            size_t target = line;
            if (up) {
                // From a paragraph's start, go on to the one before; otherwise a second press
                // would not move.
                if (from == mLines[target].start && target > 0)
                    --target;
                while (target > 0 && !mLines[target - 1].endsParagraph)
                    --target;
                to = mLines[target].start;
            } else {
                if (from == mLines[target].end && mLines[target].endsParagraph && target + 1 < mLines.Count())
                    ++target;
                while (!mLines[target].endsParagraph && target + 1 < mLines.Count())
                    ++target;
                to = mLines[target].end;
            }
            break;
        }
        // A plain up or down arrow leaves from the selection's matching end, whichever end was
        // active.
        if (!extend && !collapsed && (key == kUpArrowCharCode || key == kDownArrowCharCode))
            from = up ? mSelStart : mSelEnd;
        const size_t fromLine = mLines.LineOf(from);
        if (mGoalX < 0)
            mGoalX = Pixels(mLines.XOf(mStorage, from));
        const Rect view = ViewRect();
        SInt32 y = mLines[fromLine].top + mLines[fromLine].Height() / 2;
        // One pixel above the line falls in the line before, and Bottom() is the first pixel of
        // the next. A page is the view's height less one line, so 200 with lines of 16 moves by
        // 184 and leaves a line in common.
        if (key == kUpArrowCharCode)
            y = mLines[fromLine].top - 1;
        else if (key == kDownArrowCharCode)
            y = mLines[fromLine].Bottom();
        else
            y += (up ? -1 : 1) * std::max<SInt32>(1, view.bottom - view.top - mLines[fromLine].Height());
        // Moving past the first or last line goes to the start or end of the text.
        if (y < 0)
            to = 0;
        else if (y >= mLines.Height())
            to = Length();
        else
            to = mLines.OffsetAt(mStorage, mLines.LineAt(y), Fixed(mGoalX << 16));
        keepGoal = true;
        break;
    }
    default:
        return;
    }
    if (extend)
        Select(mAnchor, to, keepGoal);
    else
        Select(to, to, keepGoal);
}

// ---------------------------------------------------------------- idle

void TextEngine::Idle(UInt32 nowTicks)
{
    if (!mFocused || !mActive || mSelStart != mSelEnd)
        return;
    // Zero means the period has not begun; the caret was just made visible and stays so for one
    // full period.
    if (mNextBlink == 0) {
        mNextBlink = nowTicks + GetCaretTime();
        return;
    }
    // The signed difference stays right when the tick count wraps: with the blink due at
    // 0xFFFFFFFB and the time now 5, it is 10, so the blink is due.
    if (SInt32(nowTicks - mNextBlink) < 0)
        return;
    mCaretOn = !mCaretOn;
    mNextBlink = nowTicks + GetCaretTime();
    if (mPort)
        Draw();
}

UInt32 TextEngine::SleepTicks(UInt32 nowTicks) const
{
    // With no blinking caret there is nothing to wake up for, so this gives the longest possible
    // sleep.
    if (!mFocused || !mActive || mSelStart != mSelEnd)
        return 0xFFFFFFFF;
    // A caret whose blinking has not started yet starts it at the next idle time.
    if (mNextBlink == 0)
        return 0;
    return SInt32(mNextBlink - nowTicks) > 0 ? mNextBlink - nowTicks : 0;
}

// ---------------------------------------------------------------- clipboard and undo

bool TextEngine::ScrapHasText()
{
    ScrapRef scrap = nullptr;
    ScrapFlavorFlags flags = 0;
    // Asks only whether the Unicode flavour is there, without reading the text.
    return GetCurrentScrap(&scrap) == noErr && GetScrapFlavorFlags(scrap, kScrapFlavorTypeUnicode, &flags) == noErr;
}

OSStatus TextEngine::Copy() const
{
    // An empty selection leaves the scrap as it was and still counts as success.
    if (mSelStart == mSelEnd)
        return noErr;
    return WriteStyledScrap(mStorage.Extract(mSelStart, mSelEnd));
}

OSStatus TextEngine::Cut()
{
    EndComposition();
    if (mSelStart == mSelEnd)
        return noErr;
    // The text goes only once it is on the scrap, so a failed copy loses nothing.
    if (OSStatus err = Copy(); err != noErr)
        return err;
    mTypingOpen = false;
    const UInt32 start = mSelStart;
    Replace(mSelStart, mSelEnd, StyledText(), EditAction::kCut);
    mTypingOpen = false;
    Select(start, start);
    return noErr;
}

OSStatus TextEngine::Paste(size_t maxUnits, bool* cutShort)
{
    EndComposition();
    StyledText pasted;
    // Read before anything is changed, so a failure leaves the text and selection alone; cutShort
    // is not written in that case.
    if (OSStatus err = ReadStyledScrap(TypingAttributes(), pasted); err != noErr)
        return err;
    if (cutShort)
        *cutShort = pasted.text.size() > maxUnits;
    if (pasted.text.size() > maxUnits) {
        size_t keep = maxUnits;
        // A high surrogate as the last unit kept would lose its partner, so it is dropped too, and
        // one unit less than allowed goes in.
        if (keep > 0 && pasted.text[keep - 1] >= 0xD800 && pasted.text[keep - 1] < 0xDC00)
            --keep; // not half of a pair
        pasted.text.resize(keep);
        size_t left = keep;
        // The span lengths must still add up to the text. Keeping 6 units of spans 4, 3 and 5
        // leaves 4, 2 and 0, and the empty one is then removed.
        for (StyledText::Span& span : pasted.spans) {
            span.length = UInt32(std::min<size_t>(span.length, left));
            left -= span.length;
        }
        std::erase_if(pasted.spans, [](const StyledText::Span& span) { return span.length == 0; });
        // Returns before Replace, so a selection is not deleted when there is no room for
        // anything.
        if (keep == 0)
            return noErr;
    }
    mTypingOpen = false;
    const UInt32 start = mSelStart;
    const UInt32 caret = start + UInt32(pasted.text.size());
    Replace(mSelStart, mSelEnd, pasted, EditAction::kPaste);
    mTypingOpen = false;
    Select(caret, caret);
    return noErr;
}

void TextEngine::Clear()
{
    EndComposition();
    if (mSelStart == mSelEnd)
        return;
    mTypingOpen = false;
    const UInt32 start = mSelStart;
    Replace(mSelStart, mSelEnd, StyledText(), EditAction::kClear);
    mTypingOpen = false;
    Select(start, start);
}

bool TextEngine::CanUndo(EditAction* action) const
{
    if (mUndo.empty())
        return false;
    if (action)
        *action = mUndo.back().kind;
    return true;
}

bool TextEngine::CanRedo(EditAction* action) const
{
    if (mRedo.empty())
        return false;
    if (action)
        *action = mRedo.back().kind;
    return true;
}

void TextEngine::Undo()
{
    // Composed text is in no record, so it has to go before the recorded positions fit the text
    // again.
    EndComposition();
    if (mUndo.empty())
        return;
    Action action = std::move(mUndo.back());
    mUndo.pop_back();
    const UInt32 position = action.position;
    // What the change put in is the range to replace, so its length comes from the text after the
    // change, not before.
    ApplyReplace(position, position + UInt32(action.after.text.size()), action.before);
    ++mChangeCount;
    mTypingOpen = false;
    // Copied out first, because the record is moved to the redo list before they are used.
    const UInt32 start = action.selectionStart, end = action.selectionEnd;
    mRedo.push_back(std::move(action));
    Select(start, end);
    // Select closes the typing record only if the selection moved, so it is closed here in any
    // case.
    mTypingOpen = false;
}

void TextEngine::Redo()
{
    EndComposition();
    if (mRedo.empty())
        return;
    Action action = std::move(mRedo.back());
    mRedo.pop_back();
    const UInt32 position = action.position;
    ApplyReplace(position, position + UInt32(action.before.text.size()), action.after);
    ++mChangeCount;
    // Relies on the order of EditAction: kinds from kChangeFont on change looks. Redoing one of
    // those selects the restyled range, while other changes leave the caret after the new text.
    const bool looks = action.kind >= EditAction::kChangeFont;
    const UInt32 end = position + UInt32(action.after.text.size());
    // Needs no check against kUndoDepth, as the record came out of this list and Replace empties
    // the redo list when it adds a new one.
    mUndo.push_back(std::move(action));
    if (looks)
        Select(position, end);
    else
        Select(end, end);
    mTypingOpen = false;
}

// ---------------------------------------------------------------- input methods

void TextEngine::SetComposition(const std::vector<UniChar>& text, UInt32 caretUnits)
{
    if (!Composing() && text.empty())
        return;
    if (!Composing() && mSelStart != mSelEnd) {
        // The selection goes as typing would take it away; the final text joins that change.
        const UInt32 start = mSelStart;
        Replace(mSelStart, mSelEnd, StyledText(), EditAction::kTyping);
        mSelStart = mSelEnd = mAnchor = mActiveEnd = start;
    }
    const UInt32 start = Composing() ? mComposedStart : mSelStart;
    const TextAttributes look = TypingAttributes();
    // Each call swaps the whole composed text for the new one, outside the undo list. At the start
    // the composed length is 0, so nothing is replaced.
    ApplyReplace(start, start + mComposedLength, StyledText::Plain(text, look));
    mComposedStart = start;
    mComposedLength = UInt32(text.size());
    // The caret moves without ending what is typed so far.
    const UInt32 caret = start + std::min(caretUnits, mComposedLength);
    mSelStart = mSelEnd = mAnchor = mActiveEnd = caret;
    mGoalX = -1;
    Changed();
}

void TextEngine::EndComposition()
{
    if (!Composing())
        return;
    const UInt32 start = mComposedStart;
    // Takes the composed text out instead of keeping it; the final text has to come in as typing.
    // The selection is set directly so that a typing record and a chosen look live on for it.
    ApplyReplace(start, start + mComposedLength, StyledText());
    mComposedLength = 0;
    mSelStart = mSelEnd = mAnchor = mActiveEnd = start;
    Changed();
}

// ---------------------------------------------------------------- drawing

void TextEngine::Draw(CGrafPtr port)
{
    // Drawing into another port than the engine's own is for this call only; with neither, nothing
    // is drawn.
    DrawTo(port ? port : mPort);
}

void TextEngine::DrawTo(CGrafPtr port)
{
    if (!port)
        return;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(port, nullptr);
    // Clip and colours belong to the port, so they are saved after switching to it and put back
    // before switching away.
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    RGBColor savedFore, savedBack;
    GetForeColor(&savedFore);
    GetBackColor(&savedBack);

    // The background fills the frame but for the scroll bars, which draw themselves; the text
    // stays inside the margins.
    const Rect view = ViewRect();
    const Rect verticalBar = VerticalBarRect(), horizontalBar = HorizontalBarRect();
    RgnHandle clip = NewRgn();
    RgnHandle bar = NewRgn();
    RectRgn(clip, &mFrame);
    RectRgn(bar, &verticalBar);
    DiffRgn(clip, bar, clip);
    RectRgn(bar, &horizontalBar);
    DiffRgn(clip, bar, clip);
    DisposeRgn(bar);
    SectRgn(clip, savedClip, clip);
    SetClip(clip);
    RGBBackColor(&mBackground);
    EraseRect(&mFrame);
    RectRgn(clip, &view);
    SectRgn(clip, savedClip, clip);
    SetClip(clip);
    // SetClip copies the region, so it can be disposed of here.
    DisposeRgn(clip);

    const bool live = mFocused && mActive;
    RGBColor highlight;
    LMGetHiliteRGB(&highlight);
    // Starts at the first line in view and stops at the first one below it, so the lines drawn
    // depend on the view and not on the length of the text.
    const size_t first = mLines.LineAt(mScrollTop);
    for (size_t i = first; i < mLines.Count(); ++i) {
        const LineBox& line = mLines[i];
        const SInt32 top = view.top + line.top - mScrollTop;
        if (top >= view.bottom)
            break;
        const SInt32 left = LineLeft(i);
        // The selection's part of the line; a selected return reaches to the right edge.
        const UInt32 from = std::max(mSelStart, line.start);
        const UInt32 to = std::min(mSelEnd, line.end);
        // The break lies just after line.end, so it is selected only when the selection goes
        // beyond that. For a line from 0 to 5 and a selection from 5 to 8, from and to are both 5,
        // and this alone gives the line its band.
        const bool selectsBreak = line.endsParagraph && mSelStart <= line.end && mSelEnd > line.end;
        if (mSelStart != mSelEnd && (from < to || selectsBreak) && from <= to) {
            Rect band;
            band.top = SInt16(top);
            band.bottom = SInt16(top + line.Height());
            const Fixed x0 = mLines.XOf(mStorage, from), x1 = mLines.XOf(mStorage, to);
            // The smaller x is the left edge whichever offset it comes from, so text whose x falls
            // as offsets rise still gets a proper band.
            band.left = SInt16(left + Pixels(std::min(x0, x1)));
            band.right = selectsBreak ? view.right : SInt16(left + Pixels(std::max(x0, x1)));
            RGBForeColor(live ? &highlight : &kInactiveSelection);
            PaintRect(&band);
        }
        // Drawn after the band, so the highlight lies under the letters; the baseline is the
        // line's ascent below its top.
        mLines.DrawLine(mStorage, i, Fixed(left << 16), Fixed((top + line.ascent) << 16));
        // An input method's text is underlined.
        const UInt32 composedEnd = mComposedStart + mComposedLength;
        if (Composing() && mComposedStart < line.end && composedEnd > line.start) {
            const Fixed x0 = mLines.XOf(mStorage, std::max(mComposedStart, line.start));
            const Fixed x1 = mLines.XOf(mStorage, std::min(composedEnd, line.end));
            const SInt16 under = SInt16(top + line.ascent + 2);
            const RGBColor ink = mStorage.AttributesAt(mComposedStart).color;
            RGBForeColor(&ink);
            MoveTo(SInt16(left + Pixels(std::min(x0, x1))), under);
            // The pen also marks the pixel it ends on, hence one less.
            LineTo(SInt16(left + Pixels(std::max(x0, x1)) - 1), under);
        }
    }
    if (live && mSelStart == mSelEnd && mCaretOn) {
        const Rect caret = CaretRect(mSelStart);
        const RGBColor black = {0, 0, 0};
        RGBForeColor(&black);
        PaintRect(&caret);
    }

    SetClip(savedClip);
    DisposeRgn(savedClip);
    RGBForeColor(&savedFore);
    RGBBackColor(&savedBack);
    SetGWorld(savedPort, savedDevice);
}

} // namespace grix::textedit
