// The text-edit engine behind the TXN calls: one multi-line Unicode text with
// runs of attributes, a selection moved by mouse and keys, typing, cut, copy and
// paste through the scrap, undo and redo, word wrap at the view's width (or one
// line that scrolls sideways), scrolling that keeps the caret in view, and a
// caret that blinks on idle calls. It draws in port coordinates into its port
// (or a port given).
#pragma once

#include "toolbox/events/Events.h"
#include "toolbox/ui/textedit/TextLines.h"
#include "toolbox/ui/textedit/TextStorage.h"

#include <cstdint>
#include <vector>

namespace grix::textedit {

/// What an undoable change did (the numbers name the Undo and Redo items).
enum class EditAction : UInt32 {
    kTyping = 0,
    kCut = 1,
    kPaste = 2,
    kClear = 3,
    kChangeFont = 4,
    kChangeColor = 5,
    kChangeSize = 6,
    kChangeStyle = 7,
};

/// Which attributes a change of look sets.
struct AttributeChange {
    bool setFont = false, setSize = false, setFace = false, setColor = false;
    TextAttributes to;
};

class TextEngine {
public:
    /// Told whenever the scroll position, the text's extent, the frame or the focus may have changed.
    class ViewListener {
    public:
        virtual ~ViewListener() = default;
        virtual void ViewChanged() = 0;
    };

    TextEngine(CGrafPtr port, const Rect& frame);

    CGrafPtr Port() const { return mPort; }

    // Text
    UInt32 Length() const { return mStorage.Length(); }
    const TextStorage& Storage() const { return mStorage; }
    /// Replaces [start, end) (clipped to the text) in the look at start; not undoable.
    void SetText(UInt32 start, UInt32 end, const std::vector<UniChar>& text);
    /// The look of text typed into an empty object.
    void SetDefaultAttributes(const TextAttributes& attributes);
    /// Changes the look of [start, end) (of the text typed next when the range is empty); undoable.
    void ChangeAttributes(UInt32 start, UInt32 end, const AttributeChange& change, EditAction action);
    /// Changes made by the user since creation (typing, cut, paste, clear, undo, redo, looks).
    UInt32 ChangeCount() const { return mChangeCount; }

    // Selection
    UInt32 SelectionStart() const { return mSelStart; }
    UInt32 SelectionEnd() const { return mSelEnd; }
    void SetSelection(UInt32 start, UInt32 end);
    void SelectAll() { SetSelection(0, Length()); }
    /// Scrolls so that the selection's start (or end) shows.
    void ShowSelection(bool showEnd);

    // Geometry
    void SetFrame(const Rect& frame);
    const Rect& Frame() const { return mFrame; }
    void SetMargins(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right);
    void SetWordWrap(bool wrap);
    /// A one-line field: the text never wraps, whatever SetWordWrap says, and scrolls sideways to
    /// keep the caret in view; a press or drag above or below the text takes the nearest line.
    void SetOneLine(bool oneLine);
    void SetJustification(Justification justification);
    void SetBackground(const RGBColor& color);
    /// The rectangle the text shows in: the frame inside the margins.
    Rect ViewRect() const;
    SInt32 ScrollTop() const { return mScrollTop; }
    SInt32 ScrollLeft() const { return mScrollLeft; }
    /// How far the view can scroll: the text's height (width) less the view's.
    SInt32 MaxScrollTop() const;
    SInt32 MaxScrollLeft() const;
    /// Scrolls the view (within its limits) and draws; the selection stays.
    void ScrollTo(SInt32 top, SInt32 left);
    /// Keeps room for scroll bars at the frame's right (vertical) and bottom (horizontal) edges.
    void SetScrollBarRoom(bool vertical, bool horizontal);
    /// Where the scroll bars go (port coordinates; empty without room for one).
    Rect VerticalBarRect() const;
    Rect HorizontalBarRect() const;
    void SetViewListener(ViewListener* listener) { mListener = listener; }
    const TextLines& Lines() const { return mLines; }
    /// Where the caret of an offset stands (port coordinates): its line's top and bottom at x.
    Rect CaretRect(UInt32 offset) const;
    /// The offset nearest to a point of the port.
    UInt32 OffsetAt(Point where) const;

    // Focus and activity: the caret and the live selection show only while focused and active.
    void SetFocus(bool focused);
    void SetActive(bool active);
    bool Focused() const { return mFocused; }

    // Events
    /// A mouse press at a point of the port at a time in ticks: shift extends, a second
    /// press within the double-click time at the same place selects a word.
    void MouseDown(Point where, UInt16 modifiers, UInt32 when);
    /// The mouse moved with the button held: extends from the press (by words after a double press).
    void MouseDragged(Point where);
    /// A key's character(s) (the Event Manager's character codes for keys that move or
    /// delete) with the modifiers held; false when the engine does not take it (command
    /// keys, which are menu commands).
    bool KeyDown(const UniChar* text, UInt32 count, UInt16 modifiers);
    /// Blinks the caret; redraws it when it turns.
    void Idle(UInt32 nowTicks);
    /// Ticks until the caret next turns (0 when its blinking has not started); 0xFFFFFFFF when
    /// there is no caret to blink.
    UInt32 SleepTicks(UInt32 nowTicks) const;
    /// Whether the point is over the text's part of the frame (the cursor becomes an I-beam there).
    bool WantsIBeam(Point where) const;

    // Input methods
    /// Shows an input method's text while it is being composed: at the caret (over the
    /// selection, which goes, undoably), underlined, the caret caretUnits into it; a new text
    /// replaces the last, an empty one ends the composition. It is not the user's text yet:
    /// no undo, no change counted, and it goes before anything else changes the text or the
    /// selection (the method's final text arrives as typing).
    void SetComposition(const std::vector<UniChar>& text, UInt32 caretUnits);
    bool Composing() const { return mComposedLength > 0; }

    // Clipboard and undo
    /// Puts the selection on the scrap as 'utxt', 'TEXT' and 'styl'.
    OSStatus Copy() const;
    OSStatus Cut();
    /// Replaces the selection with the scrap's text: in the runs of its 'styl' where they fit
    /// the text, else in the look at the caret. noTypeErr when the scrap holds no text. At most
    /// maxUnits UTF-16 units of it (never half a character); *cutShort tells whether some was
    /// left out.
    OSStatus Paste(size_t maxUnits = SIZE_MAX, bool* cutShort = nullptr);
    void Clear();
    static bool ScrapHasText();
    bool CanUndo(EditAction* action) const;
    bool CanRedo(EditAction* action) const;
    void Undo();
    void Redo();

    // Drawing
    /// Draws the view into the port (the object's own when null).
    void Draw(CGrafPtr port = nullptr);
    bool CaretShown() const { return mCaretOn; }

private:
    struct Action {
        EditAction kind;
        UInt32 position;
        StyledText before, after;
        UInt32 selectionStart, selectionEnd; // before the change
    };

    TextAttributes TypingAttributes() const;
    void Replace(UInt32 start, UInt32 end, const StyledText& with, EditAction kind);
    void ApplyReplace(UInt32 start, UInt32 end, const StyledText& with);
    void TypeText(const UniChar* text, UInt32 count);
    void DeleteBackward(bool byWord);
    void DeleteForward(bool byWord);
    void Move(UniChar key, UInt16 modifiers);
    void Select(UInt32 anchor, UInt32 active, bool keepGoalX = false);
    void Changed(bool scroll = true);
    bool Wraps() const { return mWrap && !mOneLine; }
    void Relayout();
    void ClampScroll();
    void NotifyView();
    UInt32 PreviousBoundary(UInt32 offset) const;
    UInt32 NextBoundary(UInt32 offset) const;
    UInt32 WordStart(UInt32 offset) const;
    UInt32 WordEnd(UInt32 offset) const;
    SInt32 LineLeft(size_t line) const;
    void DrawTo(CGrafPtr port);
    void EndComposition();

    CGrafPtr mPort;
    Rect mFrame;
    SInt16 mMargins[4] = {0, 0, 0, 0}; // top, left, bottom, right
    bool mWrap = true;
    bool mOneLine = false;
    Justification mJustification = Justification::kFlushLeft;
    RGBColor mBackground = {0xFFFF, 0xFFFF, 0xFFFF};
    TextAttributes mDefaultAttributes;
    bool mHasTypingAttributes = false;
    TextAttributes mTypingAttributes;

    TextStorage mStorage;
    TextLines mLines;
    SInt32 mScrollTop = 0;
    SInt32 mScrollLeft = 0;
    bool mVerticalBar = false, mHorizontalBar = false;
    ViewListener* mListener = nullptr;

    UInt32 mSelStart = 0, mSelEnd = 0;
    UInt32 mAnchor = 0;  // the end that stays when the selection is extended
    UInt32 mActiveEnd = 0;
    SInt32 mGoalX = -1;  // where up and down arrows aim, kept across lines
    bool mFocused = false, mActive = true;

    // Mouse tracking
    UInt32 mLastClickTicks = 0;
    Point mLastClickWhere = {0, 0};
    bool mHadClick = false;
    bool mWordDrag = false;
    UInt32 mWordAnchorStart = 0, mWordAnchorEnd = 0;

    UInt32 mComposedStart = 0, mComposedLength = 0; // an input method's text in the storage

    bool mCaretOn = false;
    UInt32 mNextBlink = 0;

    std::vector<Action> mUndo, mRedo;
    bool mTypingOpen = false; // the last action still takes typed characters
    UInt32 mChangeCount = 0;
};

} // namespace grix::textedit
