#include "framework/ui/LAttachable.h"

#include "framework/ui/LAttachment.h"

#include <algorithm>

LAttachable::~LAttachable()
{
    RemoveAllAttachments();
}

void LAttachable::AddAttachment(LAttachment* inAttachment, LAttachment* inBefore, Boolean inOwnsAttachment)
{
    if (!inAttachment || HasAttachment(inAttachment))
        return;
    if (LAttachable* oldHost = inAttachment->GetOwnerHost())
        oldHost->RemoveAttachment(inAttachment);
    auto at = std::find_if(mAttachments.begin(), mAttachments.end(),
        [inBefore](const Entry& e) { return inBefore && e.attachment == inBefore; });
    mAttachments.insert(at, Entry { inAttachment, inOwnsAttachment != 0 });
    inAttachment->SetOwnerHost(this);
}

void LAttachable::RemoveAttachment(LAttachment* inAttachment)
{
    auto it = std::find_if(mAttachments.begin(), mAttachments.end(),
        [inAttachment](const Entry& e) { return e.attachment == inAttachment; });
    if (!inAttachment || it == mAttachments.end())
        return;
    if (mRunDepth > 0)
        it->attachment = nullptr;
    else
        mAttachments.erase(it);
    inAttachment->SetOwnerHost(nullptr);
}

void LAttachable::RemoveAllAttachments()
{
    while (!mAttachments.empty()) {
        const Entry entry = mAttachments.back();
        mAttachments.pop_back();
        if (!entry.attachment)
            continue;
        entry.attachment->SetOwnerHost(nullptr);
        if (entry.owned)
            delete entry.attachment;
    }
}

Boolean LAttachable::HasAttachment(const LAttachment* inAttachment) const
{
    return inAttachment && std::any_of(mAttachments.begin(), mAttachments.end(),
        [inAttachment](const Entry& e) { return e.attachment == inAttachment; });
}

Boolean LAttachable::ExecuteAttachments(MessageT inMessage, void* ioParam)
{
    if (mAttachments.empty())
        return true;
    struct StRun {
        LAttachable& host;
        explicit StRun(LAttachable& h) : host(h) { ++host.mRunDepth; }
        ~StRun()
        {
            if (--host.mRunDepth == 0)
                std::erase_if(host.mAttachments, [](const Entry& e) { return !e.attachment; });
        }
    } run(*this);
    Boolean executeHost = true;
    const size_t count = mAttachments.size();
    for (size_t i = 0; i < count; ++i) {
        if (LAttachment* attachment = mAttachments[i].attachment)
            executeHost = attachment->Execute(inMessage, ioParam) && executeHost;
    }
    return executeHost;
}
