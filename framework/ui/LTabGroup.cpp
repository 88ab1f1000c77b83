/*
 * Moves the target among all commanders below the group when Tab is pressed, backward with Shift.
 * The order is rebuilt on each press, so it follows commanders that come and go.
 */
#include "framework/ui/LTabGroup.h"

#include "toolbox/events/Events.h"

#include <algorithm>
#include <vector>

namespace {

void CollectCommanders(const LCommander& inCommander, std::vector<LCommander*>& outList)
{
    for (LCommander* sub : inCommander.GetSubCommanders()) {
        // Each commander is listed before its own sub-commanders, so Tab goes depth first.
        outList.push_back(sub);
        CollectCommanders(*sub, outList);
    }
}

} // namespace

LTabGroup::LTabGroup(LCommander* inSuper)
    : LCommander(inSuper)
{
}

LTabGroup::LTabGroup(LStream*)
    : LCommander(LCommander::GetDefaultCommander())
{
}

Boolean LTabGroup::HandleKeyPress(const EventRecord& inKeyEvent)
{
    const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
    if (key == kTabCharCode && !(inKeyEvent.modifiers & (cmdKey | optionKey | controlKey))) {
        RotateTarget((inKeyEvent.modifiers & shiftKey) != 0);
        // The Tab is used up even when no commander takes the target.
        return true;
    }
    return LCommander::HandleKeyPress(inKeyEvent);
}

Boolean LTabGroup::RotateTarget(Boolean inBackward)
{
    std::vector<LCommander*> order;
    CollectCommanders(*this, order);
    if (order.empty())
        return false;
    if (inBackward)
        std::reverse(order.begin(), order.end());
    // Start after the sub-commander that holds the target now (or from the start).
    size_t start = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i]->IsTarget()) {
            start = i + 1;
            break;
        }
    }
    for (size_t n = 0; n < order.size(); ++n) {
        // The index wraps and the present target is tried last: with four commanders and the
        // target at 1, the order is 2, 3, 0, 1.
        LCommander* candidate = order[(start + n) % order.size()];
        if (candidate->ProcessCommand(msg_TabSelect))
            return SwitchTarget(candidate);
    }
    return false;
}
