// An object that carries attachments. It owns those added with ownership
// and deletes them with itself. Attachments may be added or removed (even
// deleted) while the host runs them.
#pragma once

#include "framework/ui/TIterationSafeList.h"
#include "framework/ui/UMessages.h"

#include <vector>

class LAttachment;

class LAttachable {
public:
    LAttachable() = default;
    LAttachable(const LAttachable&) = delete;
    LAttachable& operator=(const LAttachable&) = delete;
    virtual ~LAttachable();

    /// Adds before inBefore (null, or while the attachments run: at the end). The host deletes
    /// owned attachments.
    virtual void AddAttachment(LAttachment* inAttachment, LAttachment* inBefore = nullptr, Boolean inOwnsAttachment = true);
    /// Takes the attachment off without deleting it.
    virtual void RemoveAttachment(LAttachment* inAttachment);
    /// Deletes the owned attachments and drops the rest.
    void RemoveAllAttachments();
    Boolean HasAttachment(const LAttachment* inAttachment) const;

    /// Runs every attachment in order; false when one of them says the host must not act.
    Boolean ExecuteAttachments(MessageT inMessage, void* ioParam);

private:
    TIterationSafeList<LAttachment*> mAttachments;
    std::vector<LAttachment*> mOwned;
};
