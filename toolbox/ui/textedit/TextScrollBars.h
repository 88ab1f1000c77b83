// A text object's own scroll bars: toolbox scroll bars in the engine's window
// along the frame's right and bottom edges, kept in step with the engine's view
// (typing, scrolling to the caret, a new frame) and scrolling it while tracked.
#pragma once

#include "toolbox/ui/Controls.h"
#include "toolbox/ui/textedit/TextEngine.h"

namespace grix::textedit {

class TextScrollBars final : public TextEngine::ViewListener {
public:
    /// Bars in the window whose port the engine draws in; none when that port is no window's.
    TextScrollBars(TextEngine& engine, bool vertical, bool horizontal);
    ~TextScrollBars() override;
    TextScrollBars(const TextScrollBars&) = delete;
    TextScrollBars& operator=(const TextScrollBars&) = delete;

    /// Active whatever the focus (true), or only while the engine has the focus.
    void SetAlwaysActive(bool always);
    /// Follows a press at a point of the port when it is on a bar (true); false elsewhere.
    bool Track(Point where);
    void Draw();

    ControlRef Vertical() const { return mVertical; }
    ControlRef Horizontal() const { return mHorizontal; }

    void ViewChanged() override;

private:
    static void Action(ControlRef control, ControlPartCode part);
    void Scroll(ControlRef control, ControlPartCode part);
    void Update(ControlRef control, const Rect& bounds, SInt32 value, SInt32 maximum, SInt32 viewSize);

    TextEngine& mEngine;
    ControlRef mVertical = nullptr;
    ControlRef mHorizontal = nullptr;
    bool mAlwaysActive = false;
};

} // namespace grix::textedit
