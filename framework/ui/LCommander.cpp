/*
 * Keeps the commander tree, moves the target through it, and routes commands, status questions and
 * key presses upward from the target. Each step up goes through the super commander's Process
 * function, so its attachments see the message before its own handler does. MoveTarget alone
 * assigns sTarget and keeps duty states and latent subs in step with it; SwitchTarget is the
 * polite way in, which first asks the current target.
 */
#include "framework/ui/LCommander.h"

#include "framework/ui/LAction.h"
#include "framework/ui/LEventDispatcher.h"
#include "toolbox/ui/Dialogs.h"

#include <algorithm>

LCommander* LCommander::sTarget = nullptr;
LCommander* LCommander::sTopCommander = nullptr;
LCommander* LCommander::sDefaultCommander = nullptr;
Boolean LCommander::sUpdateCommandStatus = false;

namespace {

// A commander counts as part of its own chain; a null inCommander has an empty chain, so the
// answer is false.
bool IsInChainOf(const LCommander* inCommander, const LCommander* inMember)
{
    for (const LCommander* c = inCommander; c; c = c->GetSuperCommander())
        if (c == inMember)
            return true;
    return false;
}

} // namespace

LCommander::LCommander(LCommander* inSuper)
{
    if (inSuper)
        inSuper->AddSubCommander(this);
}

LCommander::~LCommander()
{
    // The sub's destructor takes it off this list, which is what ends the loop; an iterator would
    // not survive that.
    while (!mSubCommanders.empty())
        delete mSubCommanders.back();
    // Done while this commander is still linked, so the super commander can take over. Nobody is
    // asked for permission, and DontBeTarget and TakeOffDuty reach only LCommander's versions for
    // this object, since the subclass part is already destroyed.
    if (IsTarget() || IsOnDuty())
        MoveTarget(mSuperCommander);
    if (mSuperCommander)
        mSuperCommander->RemoveSubCommander(this);
    if (sTopCommander == this)
        sTopCommander = nullptr;
    if (sDefaultCommander == this)
        sDefaultCommander = nullptr;
}

void LCommander::SetSuperCommander(LCommander* inSuper)
{
    if (inSuper == mSuperCommander || IsInChainOf(inSuper, this))
        return; // no cycles
    // The target may be this commander or one below it. It moves to the old super commander before
    // the link is cut, because MoveTarget finds the chains by following super pointers.
    if (IsOnDuty())
        MoveTarget(mSuperCommander);
    if (mSuperCommander)
        mSuperCommander->RemoveSubCommander(this);
    if (inSuper)
        inSuper->AddSubCommander(this);
}

void LCommander::AddSubCommander(LCommander* inSub)
{
    mSubCommanders.push_back(inSub);
    inSub->mSuperCommander = this;
}

void LCommander::RemoveSubCommander(LCommander* inSub)
{
    std::erase(mSubCommanders, inSub);
    // RestoreTarget follows this pointer, so it must not outlive the sub's membership.
    if (mLatentSub == inSub)
        mLatentSub = nullptr;
    inSub->mSuperCommander = nullptr;
}

void LCommander::SetLatentSub(LCommander* inSub)
{
    if (inSub && inSub->mSuperCommander != this)
        return;
    // Only the states Off and Latent are exchanged here. A sub that is On stays On, because
    // PutOnDuty calls this for a commander that has just gone on duty.
    if (mLatentSub && mLatentSub->mOnDuty == ECommanderState::Latent)
        mLatentSub->mOnDuty = ECommanderState::Off;
    mLatentSub = inSub;
    if (inSub && inSub->mOnDuty == ECommanderState::Off)
        inSub->mOnDuty = ECommanderState::Latent;
}

Boolean LCommander::AllowSubRemoval(LCommander*)
{
    return true;
}

Boolean LCommander::AllowDontBeTarget(LCommander*)
{
    return true;
}

Boolean LCommander::SwitchTarget(LCommander* inNewTarget)
{
    if (inNewTarget == sTarget)
        return true;
    // Only the target itself is asked, not its super commanders, and a refusal leaves everything
    // as it was.
    if (sTarget && !sTarget->AllowDontBeTarget(inNewTarget))
        return false;
    MoveTarget(inNewTarget);
    return true;
}

Boolean LCommander::RestoreTarget()
{
    LCommander* target = this;
    while (target->mLatentSub)
        target = target->mLatentSub;
    return SwitchTarget(target);
}

// Changes duty only below the lowest commander that both chains share. With C under B under A, and
// E under D under A, going from C to E takes C and B off duty, leaves A on, then puts D and E on.
// Going from C to B only takes C off. A null target shares nothing, so the whole old chain goes
// off.
void LCommander::MoveTarget(LCommander* inNewTarget)
{
    LCommander* oldTarget = sTarget;
    if (oldTarget == inNewTarget)
        return;
    LCommander* common = oldTarget;
    while (common && !IsInChainOf(inNewTarget, common))
        common = common->mSuperCommander;

    // Cleared first, so that overrides called during the move see no target instead of one that is
    // leaving.
    sTarget = nullptr;
    if (oldTarget)
        oldTarget->DontBeTarget();
    for (LCommander* c = oldTarget; c && c != common; c = c->mSuperCommander)
        c->TakeOffDuty();

    // Gathered from the bottom and run from the top, so a super commander is on duty before its
    // subs.
    std::vector<LCommander*> chain;
    for (LCommander* c = inNewTarget; c && c != common; c = c->mSuperCommander)
        chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->PutOnDuty(inNewTarget);
    sTarget = inNewTarget;
    if (inNewTarget)
        inNewTarget->BeTarget();
    sUpdateCommandStatus = true;
}

void LCommander::PutOnDuty(LCommander*)
{
    mOnDuty = ECommanderState::On;
    // Leaves a trail of latent subs down to the target, which RestoreTarget can follow later.
    if (mSuperCommander)
        mSuperCommander->SetLatentSub(this);
}

void LCommander::TakeOffDuty()
{
    // When duty passes to a sibling, this commander first becomes Latent here, then Off when the
    // sibling's PutOnDuty makes itself the latent sub.
    const bool latent = mSuperCommander && mSuperCommander->mLatentSub == this;
    mOnDuty = latent ? ECommanderState::Latent : ECommanderState::Off;
}

Boolean LCommander::ProcessCommand(CommandT inCommand, void* ioParam)
{
    // Tested before the attachments, so none of them can carry out a refused command. It counts as
    // handled, which keeps callers from trying elsewhere.
    if (IsRefusedNow(inCommand)) {
        ::SysBeep(1);
        return true;
    }
    if (!ExecuteAttachments(inCommand, ioParam))
        return true; // an attachment handled it
    return ObeyCommand(inCommand, ioParam);
}

Boolean LCommander::ObeyCommand(CommandT inCommand, void* ioParam)
{
    // Being tabbed into is a question for this commander alone.
    if (inCommand == msg_TabSelect || !mSuperCommander)
        return false;
    return mSuperCommander->ProcessCommand(inCommand, ioParam);
}

void LCommander::ProcessCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
    UInt16& outMark, Str255 outName)
{
    // Attachments get pointers to the caller's own variables, so one that answers fills them in
    // directly.
    SCommandStatus status { inCommand, &outEnabled, &outUsesMark, &outMark, outName };
    if (ExecuteAttachments(msg_CommandStatus, &status))
        FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
}

void LCommander::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
    UInt16& outMark, Str255 outName)
{
    if (mSuperCommander)
        mSuperCommander->ProcessCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
}

void LCommander::GetCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
    UInt16& outMark, Str255 outName)
{
    outEnabled = false;
    outUsesMark = false;
    outMark = noMark;
    if (outName)
        outName[0] = 0;
    if (LCommander* start = sTarget ? sTarget : sTopCommander)
        start->ProcessCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
    // Comes after the chain has answered, so no answer can enable a command that ProcessCommand
    // would refuse.
    if (outEnabled && IsRefusedNow(inCommand))
        outEnabled = false;
}

namespace {

std::vector<CommandT>& RefusedDuringRun()
{
    // A local static is built at its first use, so commands can be added however early in startup.
    static std::vector<CommandT> commands { cmd_New, cmd_Open, cmd_Save, cmd_SaveAs, cmd_Revert, cmd_Print,
        cmd_PrintOne };
    return commands;
}

} // namespace

void LCommander::RefuseDuringRun(CommandT inCommand)
{
    auto& commands = RefusedDuringRun();
    if (std::find(commands.begin(), commands.end(), inCommand) == commands.end())
        commands.push_back(inCommand);
}

Boolean LCommander::IsRefusedNow(CommandT inCommand)
{
    if (!LEventDispatcher::IsReentered())
        return false;
    const auto& commands = RefusedDuringRun();
    return std::find(commands.begin(), commands.end(), inCommand) != commands.end();
}

Boolean LCommander::IssueCommand(CommandT inCommand, void* ioParam)
{
    LCommander* start = sTarget ? sTarget : sTopCommander;
    return start && start->ProcessCommand(inCommand, ioParam);
}

Boolean LCommander::AttemptQuit(SInt32 inSaveOption)
{
    // A document closing on quit leaves the list; walk a copy and skip what is gone.
    const std::vector<LCommander*> subs = mSubCommanders;
    for (LCommander* sub : subs) {
        // Compares pointers only, so a sub that has been deleted is not touched.
        if (std::find(mSubCommanders.begin(), mSubCommanders.end(), sub) == mSubCommanders.end())
            continue;
        if (!sub->AttemptQuit(inSaveOption))
            return false;
    }
    return AttemptQuitSelf(inSaveOption);
}

Boolean LCommander::AttemptQuitSelf(SInt32)
{
    return true;
}

void LCommander::PostAction(LAction* inAction)
{
    // A true result means someone up the chain took the action, so it must not be used here
    // afterwards. A null action is sent up too; only the fallback below skips it.
    if (ProcessCommand(msg_PostAction, inAction) || !inAction)
        return;
    inAction->Redo();
    inAction->Finalize();
    delete inAction;
}

Boolean LCommander::ProcessKeyPress(const EventRecord& inKeyEvent)
{
    if (!ExecuteAttachments(msg_KeyPress, const_cast<EventRecord*>(&inKeyEvent)))
        return true;
    return HandleKeyPress(inKeyEvent);
}

Boolean LCommander::HandleKeyPress(const EventRecord& inKeyEvent)
{
    return mSuperCommander && mSuperCommander->ProcessKeyPress(inKeyEvent);
}

CommandT LCommander::SyntheticCommandForMenuItem(ResIDT inMenuID, SInt16 inItem)
{
    // Menu 128, item 3 gives 0x00800003 and is sent as -8388611. The UInt16 casts keep a negative
    // number from spreading its sign into the other half.
    const UInt32 code = (UInt32(UInt16(inMenuID)) << 16) | UInt16(inItem);
    return CommandT(0u - code);
}

Boolean LCommander::IsSyntheticCommand(CommandT inCommand, ResIDT& outMenuID, SInt16& outItem)
{
    if (inCommand >= 0)
        return false;
    // Reverses the packing: -8388611 gives 0x00800003, so menu 128 and item 3. A small negative
    // such as -1 gives menu 0 and is turned down, with the outputs left untouched.
    const UInt32 code = 0u - UInt32(inCommand);
    const ResIDT menu = ResIDT(code >> 16);
    if (menu <= 0)
        return false; // plain negative messages such as msg_AnyMessage
    outMenuID = menu;
    outItem = SInt16(code & 0xFFFF);
    return true;
}
