/*
 * Builds a tree of objects from tagged layout data. ReadObjects walks the tags and keeps the
 * current Owner, pushing it at 'begs' and popping it at 'ends'; ReadOneObject publishes that Owner
 * through the default view and commander and has URegistrar build the object. The first object
 * becomes the root, and the root is what gets destroyed when anything throws. Classes must be
 * registered before a layout that names them is read.
 */
#include "framework/ui/UReanimator.h"

#include "framework/core/LHandleStream.h"
#include "framework/ui/LAttachable.h"
#include "framework/ui/LAttachment.h"
#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LView.h"
#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/ResourceErrors.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <vector>

namespace UReanimator {

namespace {

constexpr FourCharCode kTagObject = 'objd';
constexpr FourCharCode kTagBeginSubs = 'begs';
constexpr FourCharCode kTagEndSubs = 'ends';
constexpr FourCharCode kTagEnd = 'end.';
// A limit on depth, so damaged data cannot make the stack of owners grow without end.
constexpr size_t kMaxNesting = 64;

// Where new objects go.
struct Owner {
    LView* view = nullptr;
    LCommander* commander = nullptr;
    LAttachable* attachable = nullptr;
};

// The defaults that stream constructors read come back however the build ends.
class StLayoutDefaults {
public:
    StLayoutDefaults()
        : mView(LPane::GetDefaultView())
        , mCommander(LCommander::GetDefaultCommander())
    {
    }
    ~StLayoutDefaults()
    {
        LPane::SetDefaultView(mView);
        LCommander::SetDefaultCommander(mCommander);
    }
    static void Use(const Owner& inOwner)
    {
        // Stream constructors receive only the stream, so their place must be set here before each
        // object is created.
        LPane::SetDefaultView(inOwner.view);
        LCommander::SetDefaultCommander(inOwner.commander);
    }

private:
    LView* mView;
    LCommander* mCommander;
};

bool BelongsToSomething(const SLayoutObject& inObject)
{
    // One link is enough: a pane in a view, a commander under another or an attachment on a host.
    return (inObject.pane && inObject.pane->GetSuperView()) || (inObject.commander && inObject.commander->GetSuperCommander())
        || (inObject.attachment && inObject.attachment->GetOwnerHost());
}

// The data of one object, apart, so a class cannot read into the next one.
SLayoutObject ReadOneObject(LStream& inStream, const Owner& inOwner)
{
    UInt32 size = 0;
    inStream >> size;
    // The size counts the four bytes of the class ID, so 12 means an ID and 8 bytes of data. The
    // comparison is made in 64 bits so that a huge size cannot turn negative and pass.
    if (size < 4 || SInt64(size) > SInt64(inStream.GetLength()) - inStream.GetMarker())
        Throw_(readErr);
    FourCharCode classID = 0;
    inStream >> classID;
    LHandleStream data;
    if (size > 4) {
        std::vector<UInt8> bytes(size - 4);
        inStream.ReadBlock(bytes.data(), SInt32(bytes.size()));
        data.WriteBlock(bytes.data(), SInt32(bytes.size()));
        data.SetMarker(0, streamFrom_Start);
    }
    // CreateObject would answer an unknown class with an empty result, which the caller would take
    // for no object at all, so it is refused first.
    if (!URegistrar::IsRegistered(classID))
        Throw_(err_AssertFailed);
    StLayoutDefaults::Use(inOwner);
    const SLayoutObject object = URegistrar::CreateObject(classID, &data);
    // An attachment is given its host here, after construction, unlike panes and commanders, which
    // have defaults to read.
    if (object.attachment && inOwner.attachable)
        inOwner.attachable->AddAttachment(object.attachment);
    return object;
}

} // namespace

SLayoutObject ReadObjects(LStream& inStream, LView* inSuperView, LCommander* inSuperCommander)
{
    StLayoutDefaults restore;
    SLayoutObject root;
    try {
        SInt16 version = 0;
        inStream >> version;
        if (version != kLayoutVersion)
            Throw_(readErr);
        Owner owner { inSuperView, inSuperCommander, nullptr };
        std::vector<Owner> outer;
        std::vector<LPane*> panes;
        SLayoutObject last;
        for (;;) {
            FourCharCode tag = 0;
            inStream >> tag;
            if (tag == kTagEnd)
                break;
            switch (tag) {
            case kTagObject: {
                // With a root made and no 'begs' open, another object would be a second root.
                if (root && outer.empty())
                    Throw_(readErr); // one root per layout
                last = ReadOneObject(inStream, owner);
                if (!root) {
                    root = last;
                } else if (!BelongsToSomething(last)) {
                    // An object without an owner cannot be reached from the root, so the cleanup
                    // below would miss it; it is destroyed before the throw.
                    last.Destroy();
                    Throw_(err_AssertFailed);
                }
                if (last.pane)
                    panes.push_back(last.pane);
                break;
            }
            case kTagBeginSubs: {
                // last is emptied after 'begs' and 'ends', so 'begs' is accepted only directly
                // after an object.
                if (!last || outer.size() >= kMaxNesting)
                    Throw_(readErr);
                outer.push_back(owner);
                // A pane that is no view, or an object that is no commander, leaves the outer view
                // or commander in force for what is inside it.
                if (auto* view = dynamic_cast<LView*>(last.pane))
                    owner.view = view;
                if (last.commander)
                    owner.commander = last.commander;
                // This one is replaced even by null, so an attachment never lands on an object
                // further out than the one it is nested in.
                owner.attachable = last.attachable;
                last = {};
                break;
            }
            case kTagEndSubs:
                if (outer.empty())
                    Throw_(readErr);
                owner = outer.back();
                outer.pop_back();
                last = {};
                break;
            default:
                Throw_(readErr);
            }
        }
        if (!root || !outer.empty())
            Throw_(readErr);
        // The root is read with no attachable owner, so an attachment here has a host only if it
        // found one itself.
        if (root.attachment && !root.attachment->GetOwnerHost())
            Throw_(err_AssertFailed); // an attachment with nothing to attach to
        for (LPane* pane : panes)
            pane->FinishCreate();
    } catch (...) {
        // Only the root is destroyed by hand; every later object that was kept had an owner.
        root.Destroy();
        throw;
    }
    return root;
}

SLayoutObject ReadObjects(ResIDT inLayoutID, LView* inSuperView, LCommander* inSuperCommander)
{
    Handle layout = GetResource(kLayoutType, inLayoutID);
    if (!layout)
        Throw_(resNotFound);
    // HandToHand puts a new handle in copy, so the stream works on its own data and the resource's
    // handle is left alone.
    Handle copy = layout;
    ThrowIfOSErr_(HandToHand(&copy));
    LHandleStream stream(copy);
    return ReadObjects(stream, inSuperView, inSuperCommander);
}

void LinkListenerToControls(LListener* inListener, LView* inContainer, ResIDT inListID)
{
    Handle list = GetResource(kListenerListType, inListID);
    if (!list)
        return;
    // An emptied handle counts as size 0, which makes the count 0 and keeps bytes from being read.
    const size_t size = *list ? size_t(GetHandleSize(list)) : 0;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*list);
    // The count is cut to the whole IDs present: a 10-byte list claiming 5 has room for (10 - 2) /
    // 4 = 2, so 2 are read.
    const size_t count = size >= 2 ? std::min<size_t>(GetBigU16(bytes), (size - 2) / 4) : 0;
    for (size_t i = 0; i < count; ++i) {
        const PaneIDT id = PaneIDT(GetBigU32(bytes + 2 + i * 4));
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(inContainer->FindPaneByID(id)))
            broadcaster->AddListener(inListener);
    }
    ReleaseResource(list);
}

} // namespace UReanimator
