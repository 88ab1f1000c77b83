/*
 * Keeps an ordered list of attachments, a second list of those the host must delete, and each
 * attachment's back pointer in step with both.
 */
#include "framework/ui/LAttachable.h"

#include "framework/ui/LAttachment.h"

#include <algorithm>

LAttachable::~LAttachable()
{
    RemoveAllAttachments();
}

void LAttachable::AddAttachment(LAttachment* inAttachment, LAttachment* inBefore, Boolean inOwnsAttachment)
{
    if (!inAttachment || mAttachments.Contains(inAttachment))
        return;
    // Leaving the old host first keeps an attachment on one host at a time and clears the old
    // host's claim to delete it.
    if (LAttachable* oldHost = inAttachment->GetOwnerHost())
        oldHost->RemoveAttachment(inAttachment);
    mAttachments.InsertBefore(inAttachment, inBefore);
    if (inOwnsAttachment)
        mOwned.push_back(inAttachment);
    inAttachment->SetOwnerHost(this);
}

void LAttachable::RemoveAttachment(LAttachment* inAttachment)
{
    if (!mAttachments.Remove(inAttachment))
        return;
    std::erase(mOwned, inAttachment);
    inAttachment->SetOwnerHost(nullptr);
}

void LAttachable::RemoveAllAttachments()
{
    // A copy is walked, last attachment first, because RemoveAttachment changes the list.
    const std::vector<LAttachment*> attachments = mAttachments.Items();
    for (auto it = attachments.rbegin(); it != attachments.rend(); ++it) {
        LAttachment* attachment = *it;
        // Must be read before RemoveAttachment, which erases the entry from mOwned.
        const bool owned = std::find(mOwned.begin(), mOwned.end(), attachment) != mOwned.end();
        RemoveAttachment(attachment);
        if (owned)
            delete attachment;
    }
}

Boolean LAttachable::HasAttachment(const LAttachment* inAttachment) const
{
    return mAttachments.Contains(const_cast<LAttachment*>(inAttachment));
}

Boolean LAttachable::ExecuteAttachments(MessageT inMessage, void* ioParam)
{
    Boolean executeHost = true;
    mAttachments.ForEach([&executeHost, inMessage, ioParam](LAttachment* attachment) {
        // Execute stands left of the &&, so later attachments still run after one has answered
        // false.
        executeHost = attachment->Execute(inMessage, ioParam) && executeHost;
        return true;
    });
    return executeHost;
}
