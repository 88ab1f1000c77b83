/*
 * Keeps lists of handlers on targets and offers an event to them until one returns something other
 * than eventNotHandledErr. SendEventToEventTarget starts the walk in Dispatch at a target's first
 * handler; each handler called gets a call ref, with which CallNextEventHandler resumes the walk
 * one place further. Targets from NewEventTarget have the single application target as parent, so
 * what they leave goes there last. Events are reference counted and hold copies of their parameter
 * bytes; an event stored as a parameter keeps a reference, given back when the outer event is
 * freed.
 */
#include "toolbox/events/CarbonEvents.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

struct OpaqueEventHandlerRef {
    EventTargetRef target;
    EventHandlerUPP handler;
    std::vector<EventTypeSpec> types;
    void* userData;
};

// Owns its handlers. They sit behind unique_ptr so that an EventHandlerRef given to a caller keeps
// its address when the vector shifts or grows.
struct OpaqueEventTargetRef {
    EventTargetRef parent = nullptr;
    // Newest first.
    std::vector<std::unique_ptr<OpaqueEventHandlerRef>> handlers;
};

struct OpaqueEventRef {
    struct Parameter {
        EventParamName name;
        EventParamType type;
        std::vector<UInt8> bytes;
    };
    UInt32 eventClass;
    UInt32 kind;
    int references = 1;
    std::vector<Parameter> parameters;
    // False until AttachEventRecord stores a record; ConvertEventRefToEventRecord refuses the
    // event while it is.
    bool hasRecord = false;
    EventRecord record{};
};

// Where a dispatch stands, so CallNextEventHandler can go on from there.
struct OpaqueEventHandlerCallRef {
    EventTargetRef target;
    // May equal the handler count: with three handlers and the one at index 2 running, next is 3
    // and the walk moves on to the parent.
    size_t next;
};

namespace {

EventTargetRef AppTarget()
{
    // Its parent stays null, which is what ends the loop in Dispatch.
    static OpaqueEventTargetRef target;
    return &target;
}

bool Handles(const OpaqueEventHandlerRef& h, EventRef e)
{
    // A handler installed with no types matches nothing.
    return std::any_of(h.types.begin(), h.types.end(), [e](const EventTypeSpec& t) {
        return t.eventClass == e->eventClass && t.eventKind == e->kind;
    });
}

OSStatus Dispatch(EventRef e, EventTargetRef target, size_t from)
{
    // The starting index belongs to the first target only; each parent is walked from 0.
    for (EventTargetRef t = target; t; t = t->parent, from = 0) {
        for (size_t i = from; i < t->handlers.size(); ++i) {
            OpaqueEventHandlerRef& h = *t->handlers[i];
            if (!Handles(h, e))
                continue;
            // Lives on the stack for this one call, so a handler must not keep the call ref after
            // it returns.
            OpaqueEventHandlerCallRef call{t, i + 1};
            const OSStatus result = h.handler(&call, e, h.userData);
            // Any other result ends the walk and goes back to the sender, error codes included.
            if (result != eventNotHandledErr)
                return result;
        }
    }
    return eventNotHandledErr;
}

} // namespace

EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr userRoutine)
{
    return userRoutine;
}

void DisposeEventHandlerUPP(EventHandlerUPP) {}

EventTargetRef GetApplicationEventTarget()
{
    return AppTarget();
}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                             const EventTypeSpec* list, void* userData, EventHandlerRef* outRef)
{
    if (!target || !handler || (numTypes > 0 && !list))
        return paramErr;
    auto ref = std::make_unique<OpaqueEventHandlerRef>();
    ref->target = target;
    ref->handler = handler;
    ref->types.assign(list, list + numTypes);
    ref->userData = userData;
    // Must come before the move below, which leaves ref empty.
    if (outRef)
        *outRef = ref.get();
    target->handlers.insert(target->handlers.begin(), std::move(ref));
    return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef)
{
    if (!inHandlerRef)
        return paramErr;
    EventTargetRef target = inHandlerRef->target;
    auto& list = target->handlers;
    auto it = std::find_if(list.begin(), list.end(), [inHandlerRef](const auto& h) { return h.get() == inHandlerRef; });
    if (it == list.end())
        return paramErr;
    list.erase(it);
    return noErr;
}

OSStatus CreateEvent(const void*, UInt32 inClassID, UInt32 kind, EventTime, EventAttributes, EventRef* outEvent)
{
    if (!outEvent)
        return paramErr;
    *outEvent = new OpaqueEventRef{inClassID, kind, 1, {}, false, {}};
    return noErr;
}

EventRef RetainEvent(EventRef inEvent)
{
    if (inEvent)
        ++inEvent->references;
    return inEvent;
}

void ReleaseEvent(EventRef inEvent)
{
    // Only the release that brings the count to zero goes on to free the event.
    if (!inEvent || --inEvent->references > 0)
        return;
    for (auto& p : inEvent->parameters) {
        // The same test as in SetEventParameter, so exactly the parameters retained there are
        // released here.
        if (p.type == typeEventRef && p.bytes.size() == sizeof(EventRef)) {
            EventRef inner;
            std::memcpy(&inner, p.bytes.data(), sizeof inner);
            ReleaseEvent(inner);
        }
    }
    delete inEvent;
}

UInt32 GetEventClass(EventRef inEvent)
{
    return inEvent ? inEvent->eventClass : 0;
}

UInt32 GetEventKind(EventRef inEvent)
{
    return inEvent ? inEvent->kind : 0;
}

OSStatus SetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inType, UInt32 inSize,
                           const void* inDataPtr)
{
    if (!inEvent || (inSize > 0 && !inDataPtr))
        return paramErr;
    const UInt8* bytes = static_cast<const UInt8*>(inDataPtr);
    OpaqueEventRef::Parameter p{inName, inType, std::vector<UInt8>(bytes, bytes + inSize)};
    if (inType == typeEventRef && inSize == sizeof(EventRef)) {
        EventRef inner;
        std::memcpy(&inner, inDataPtr, sizeof inner);
        // The event's own reference: the caller may release its own straight after, as OfferText
        // does with the keyboard event.
        RetainEvent(inner);
    }
    for (auto& existing : inEvent->parameters) {
        if (existing.name == inName) {
            existing = std::move(p);
            return noErr;
        }
    }
    inEvent->parameters.push_back(std::move(p));
    return noErr;
}

OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, UInt32 inBufferSize, UInt32* outActualSize,
                           void* outData)
{
    if (!inEvent)
        return paramErr;
    for (const auto& p : inEvent->parameters) {
        if (p.name != inName)
            continue;
        // SetEventParameter keeps one entry per name, so a wrong type ends the search.
        if (inDesiredType != typeWildCard && inDesiredType != p.type)
            return eventParameterNotFoundErr;
        if (outActualType)
            *outActualType = p.type;
        // Written before the buffer check: for 6 bytes and a 4-byte buffer the caller gets
        // paramErr, nothing copied, and the size 6. A null outData just asks for the size.
        if (outActualSize)
            *outActualSize = UInt32(p.bytes.size());
        if (outData) {
            if (inBufferSize < p.bytes.size())
                return paramErr;
            if (!p.bytes.empty())
                std::memcpy(outData, p.bytes.data(), p.bytes.size());
        }
        return noErr;
    }
    return eventParameterNotFoundErr;
}

OSStatus SendEventToEventTarget(EventRef inEvent, EventTargetRef inTarget)
{
    if (!inEvent || !inTarget)
        return paramErr;
    return Dispatch(inEvent, inTarget, 0);
}

OSStatus CallNextEventHandler(EventHandlerCallRef inCallRef, EventRef inEvent)
{
    if (!inCallRef || !inEvent)
        return paramErr;
    // The event's class and kind are matched afresh against the remaining handlers.
    return Dispatch(inEvent, inCallRef->target, inCallRef->next);
}

Boolean ConvertEventRefToEventRecord(EventRef inEvent, EventRecord* outEvent)
{
    if (!inEvent || !inEvent->hasRecord || !outEvent)
        return false;
    *outEvent = inEvent->record;
    return true;
}

namespace grix::events {

EventTargetRef NewEventTarget()
{
    auto* target = new OpaqueEventTargetRef;
    target->parent = AppTarget();
    return target;
}

void DisposeEventTarget(EventTargetRef target)
{
    // Frees the target's handlers with it, so their EventHandlerRefs end here too.
    delete target;
}

// The Event Manager attaches the classic record to the keyboard events it makes.
void AttachEventRecord(EventRef event, const EventRecord& record)
{
    if (!event)
        return;
    event->hasRecord = true;
    event->record = record;
}

} // namespace grix::events
