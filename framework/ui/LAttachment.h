// Behaviour added to an object from outside: the host runs its attachments
// before acting on a message, and each may say whether the host still acts.
#pragma once

#include "framework/ui/UMessages.h"

class LAttachable;
class LStream;

class LAttachment {
public:
    static constexpr ClassIDT class_ID = 'atch';

    /// Runs for inMessage (msg_AnyMessage: for every message).
    explicit LAttachment(MessageT inMessage = msg_AnyMessage, Boolean inExecuteHost = true);
    /// Layout data: message (i32), execute host (i8).
    explicit LAttachment(LStream* inStream);
    LAttachment(const LAttachment&) = delete;
    LAttachment& operator=(const LAttachment&) = delete;
    /// Leaves its host.
    virtual ~LAttachment();

    /// Runs ExecuteSelf when the message is this attachment's; answers whether
    /// the host should still act (true for messages it does not take).
    virtual Boolean Execute(MessageT inMessage, void* ioParam);

    MessageT GetMessage() const { return mMessage; }
    void SetMessage(MessageT inMessage) { mMessage = inMessage; }
    Boolean GetExecuteHost() const { return mExecuteHost; }
    void SetExecuteHost(Boolean inExecuteHost) { mExecuteHost = inExecuteHost; }
    LAttachable* GetOwnerHost() const { return mOwnerHost; }
    /// Called by the host when it adds or drops this attachment.
    virtual void SetOwnerHost(LAttachable* inHost) { mOwnerHost = inHost; }

protected:
    virtual void ExecuteSelf(MessageT inMessage, void* ioParam) = 0;

    LAttachable* mOwnerHost = nullptr;
    MessageT mMessage;
    Boolean mExecuteHost;
};
