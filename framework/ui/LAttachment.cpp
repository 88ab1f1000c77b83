/*
 * Filters messages for an attachment: Execute hands matching ones to the subclass's ExecuteSelf
 * and returns the stored answer on whether the host acts.
 */
#include "framework/ui/LAttachment.h"

#include "framework/core/LStream.h"
#include "framework/ui/LAttachable.h"

LAttachment::LAttachment(MessageT inMessage, Boolean inExecuteHost)
    : mMessage(inMessage)
    , mExecuteHost(inExecuteHost)
{
}

LAttachment::LAttachment(LStream* inStream)
{
    SInt32 message = 0;
    bool executeHost = true;
    *inStream >> message >> executeHost;
    mMessage = message;
    mExecuteHost = executeHost;
}

LAttachment::~LAttachment()
{
    // Without this the host's list would keep a pointer to the deleted attachment.
    if (mOwnerHost)
        mOwnerHost->RemoveAttachment(this);
}

Boolean LAttachment::Execute(MessageT inMessage, void* ioParam)
{
    if (mMessage != inMessage && mMessage != msg_AnyMessage)
        return true;
    const Boolean executeHost = mExecuteHost; // ExecuteSelf may delete this attachment
    ExecuteSelf(inMessage, ioParam);
    return executeHost;
}
