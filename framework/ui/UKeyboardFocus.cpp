#include "framework/ui/UKeyboardFocus.h"

#include "framework/ui/LCommander.h"
#include "framework/ui/LControlPane.h"
#include "framework/ui/LRadioButton.h"
#include "framework/ui/LRadioGroup.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UMessages.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/ui/Controls.h"

#include <algorithm>
#include <vector>

namespace UKeyboardFocus {

namespace {

// The ring lies 3 pixels outside a control, and the toolbox erases 4 around it.
constexpr SInt16 kRingOutset = 4;

bool Usable(const LPane& inPane)
{
    return inPane.IsVisible() && inPane.IsEnabled();
}

// A control whose toolbox control takes the focus (made now if the pane has not drawn yet).
bool TakesFocus(LControlPane& inControl)
{
    ControlRef control = inControl.GetControlImp().Focus();
    UInt32 features = 0;
    return control && GetControlFeatures(control, &features) == noErr && (features & kControlSupportsFocus);
}

// A place the focus can go: a field, or a control that takes the focus.
bool IsStop(LPane& inPane)
{
    if (!Usable(inPane))
        return false;
    if (dynamic_cast<LCommander*>(&inPane))
        return true;
    auto* control = dynamic_cast<LControlPane*>(&inPane);
    return control && TakesFocus(*control);
}

// Panes in reading order: by rows, each begun by the highest pane left and joined by those
// whose middle lies above its bottom, left to right within a row.
std::vector<LPane*> InReadingOrder(const std::vector<LPane*>& inPanes)
{
    struct Placed {
        LPane* pane;
        Rect frame;
    };
    std::vector<Placed> placed;
    for (LPane* pane : inPanes) {
        Rect frame;
        pane->CalcPortFrameRect(frame);
        placed.push_back({ pane, frame });
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.frame.top < b.frame.top;
    });
    std::vector<LPane*> ordered;
    for (auto row = placed.begin(); row != placed.end();) {
        const SInt16 bottom = row->frame.bottom;
        const auto end = std::find_if(row + 1, placed.end(),
            [bottom](const Placed& p) { return (p.frame.top + p.frame.bottom) / 2 >= bottom; });
        std::stable_sort(row, end, [](const Placed& a, const Placed& b) { return a.frame.left < b.frame.left; });
        for (auto p = row; p != end; ++p)
            ordered.push_back(p->pane);
        row = end;
    }
    return ordered;
}

// The stops inside a view in reading order: a view that is no stop itself gives its own.
void CollectStops(LView& inView, std::vector<LPane*>& outStops)
{
    std::vector<LPane*> candidates;
    for (LPane* pane : inView.GetSubPanes()) {
        if (IsStop(*pane) || (Usable(*pane) && dynamic_cast<LView*>(pane)))
            candidates.push_back(pane);
    }
    for (LPane* pane : InReadingOrder(candidates)) {
        if (IsStop(*pane))
            outStops.push_back(pane);
        else
            CollectStops(*dynamic_cast<LView*>(pane), outStops);
    }
}

LControlPane* FindControl(LView& inView, ControlRef inControl)
{
    for (LPane* pane : inView.GetSubPanes()) {
        if (auto* control = dynamic_cast<LControlPane*>(pane); control && control->GetMacControl() == inControl)
            return control;
        if (auto* view = dynamic_cast<LView*>(pane))
            if (LControlPane* found = FindControl(*view, inControl))
                return found;
    }
    return nullptr;
}

// Whatever the toolbox drew around the control (its ring, the margin it erased) is drawn
// again with the panes there at the next update.
void RefreshRing(LControlPane& inControl)
{
    Rect frame;
    inControl.CalcPortFrameRect(frame);
    InsetRect(&frame, SInt16(-kRingOutset), SInt16(-kRingOutset));
    inControl.InvalPortRect(frame);
}

bool IsArrow(UInt8 inKey)
{
    return inKey == kLeftArrowCharCode || inKey == kRightArrowCharCode || inKey == kUpArrowCharCode
        || inKey == kDownArrowCharCode;
}

// Down and Right turn on the next usable button of the group (in reading order), Up and Left
// the one before, wrapping around; the focus goes along.
void StepRadio(LWindow& inWindow, LRadioButton& inRadio, UInt8 inArrow)
{
    const std::vector<LRadioButton*>& group = inRadio.GetRadioGroup()->GetRadios();
    const std::vector<LPane*> order = InReadingOrder(std::vector<LPane*>(group.begin(), group.end()));
    const size_t count = order.size();
    const size_t at = size_t(std::find(order.begin(), order.end(), &inRadio) - order.begin());
    const size_t step = inArrow == kDownArrowCharCode || inArrow == kRightArrowCharCode ? 1 : count - 1;
    for (size_t n = 1, i = at; n < count; ++n) {
        i = (i + step) % count;
        auto* radio = static_cast<LRadioButton*>(order[i]);
        if (SetFocusedControl(inWindow, radio)) {
            radio->SimulateHotSpotClick(kControlRadioButtonPart);
            return;
        }
    }
}

} // namespace

LControlPane* GetFocusedControl(LWindow& inWindow)
{
    ControlRef focus = nullptr;
    if (!inWindow.GetMacWindow() || GetKeyboardFocus(inWindow.GetMacWindow(), &focus) != noErr || !focus)
        return nullptr;
    return FindControl(inWindow, focus);
}

Boolean SetFocusedControl(LWindow& inWindow, const LControlPane* inControl)
{
    WindowRef window = inWindow.GetMacWindow();
    if (!window)
        return false;
    LControlPane* wanted = nullptr;
    if (inControl) {
        std::vector<LPane*> stops;
        CollectStops(inWindow, stops);
        const auto found = std::find(stops.begin(), stops.end(), static_cast<const LPane*>(inControl));
        if (found == stops.end() || !(wanted = dynamic_cast<LControlPane*>(*found)))
            return false;
    }
    LControlPane* before = GetFocusedControl(inWindow);
    if (before == wanted)
        return true;
    // Each control is drawn in the coordinates its own view sets up.
    if (before)
        before->GetControlImp().Focus();
    SetKeyboardFocus(window, nullptr, kControlFocusNoPart);
    if (before)
        RefreshRing(*before);
    if (!wanted)
        return true;
    ControlRef control = wanted->GetControlImp().Focus();
    const bool focused = SetKeyboardFocus(window, control, kControlButtonPart) == noErr;
    RefreshRing(*wanted);
    return focused;
}

Boolean RotateFocus(LWindow& inWindow, Boolean inBackward)
{
    std::vector<LPane*> stops;
    CollectStops(inWindow, stops);
    if (stops.empty())
        return false;
    LPane* current = dynamic_cast<LPane*>(LCommander::GetTarget());
    auto at = std::find(stops.begin(), stops.end(), current);
    if (at == stops.end())
        at = std::find(stops.begin(), stops.end(), GetFocusedControl(inWindow));
    const size_t count = stops.size();
    // Without a focus, forward starts at the first stop and backward at the last.
    size_t index = at != stops.end() ? size_t(at - stops.begin()) : inBackward ? 0 : count - 1;
    const size_t step = inBackward ? count - 1 : 1;
    for (size_t n = 0; n < count; ++n) {
        index = (index + step) % count;
        LPane* stop = stops[index];
        if (auto* field = dynamic_cast<LCommander*>(stop)) {
            if (!field->ProcessCommand(msg_TabSelect))
                continue;
            SetFocusedControl(inWindow, nullptr);
            return LCommander::SwitchTarget(field);
        }
        // The window takes the keys first, so that a window that gets the target back does
        // not put back an older focus over this one; and it is the target it gets back itself
        // (after an alert), not the field that had it before.
        if (!LCommander::SwitchTarget(&inWindow))
            return false;
        inWindow.SetLatentSub(nullptr);
        if (SetFocusedControl(inWindow, static_cast<LControlPane*>(stop)))
            return true;
    }
    return false;
}

Boolean HandleFocusedControlKey(LWindow& inWindow, const EventRecord& inKeyEvent)
{
    LControlPane* pane = GetFocusedControl(inWindow);
    if (!pane || !Usable(*pane) || (inKeyEvent.modifiers & cmdKey))
        return false;
    const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
    if (auto* radio = dynamic_cast<LRadioButton*>(pane); radio && IsArrow(key)) {
        if (!radio->GetRadioGroup())
            return false;
        StepRadio(inWindow, *radio, key);
        return true;
    }
    ControlRef control = pane->GetControlImp().Focus();
    if (!control)
        return false;
    const ControlPartCode part = HandleControlKey(control, SInt16((inKeyEvent.message & keyCodeMask) >> 8), key,
        inKeyEvent.modifiers);
    if (part != kControlNoPart) {
        pane->SimulateHotSpotClick(part);
        return true;
    }
    // A menu closed without a choice took its key all the same: Return must not go on to
    // press the default button.
    return grix::ui::KeyOpensMenu(control, key);
}

} // namespace UKeyboardFocus
