// Builds the objects of a 'PPob' layout through the class registry.
//
// Layout data (big-endian): a 16-bit version (kLayoutVersion), then tags:
//   'objd' size (u32) class-ID (4 bytes) data (size - 4 bytes): one object
//   'begs' ... 'ends': the objects between belong to the object before 'begs'
//                       (panes go into it when it is a view, commanders under
//                       it when it is a commander, attachments onto it)
//   'end.': the end
// A layout has one root object; every object inside it must belong to something.
// Panes get FinishCreate, in the order they were made, once all are built.
#pragma once

#include "framework/core/LException.h"
#include "framework/ui/URegistrar.h"

class LCommander;
class LListener;
class LStream;
class LView;

constexpr ResType kLayoutType = 'PPob';
constexpr ResType kListenerListType = 'RidL';
constexpr SInt16 kLayoutVersion = 2;

namespace UReanimator {

/// Builds a layout's objects from its data: the root pane goes into inSuperView, commanders
/// under inSuperCommander. Damaged data throws readErr, an unregistered class or an object
/// that belongs to nothing err_AssertFailed; nothing built is left behind then.
SLayoutObject ReadObjects(LStream& inStream, LView* inSuperView, LCommander* inSuperCommander);
/// The same from 'PPob' inLayoutID; resNotFound when there is none.
SLayoutObject ReadObjects(ResIDT inLayoutID, LView* inSuperView, LCommander* inSuperCommander);

/// The layout's root as a T; err_AssertFailed (and the objects deleted) when it is not one.
template <class T>
T* CreateObject(ResIDT inLayoutID, LView* inSuperView, LCommander* inSuperCommander)
{
    const SLayoutObject root = ReadObjects(inLayoutID, inSuperView, inSuperCommander);
    T* object = nullptr;
    if (root.pane)
        object = dynamic_cast<T*>(root.pane);
    else if (root.commander)
        object = dynamic_cast<T*>(root.commander);
    if (!object) {
        root.Destroy();
        Throw_(err_AssertFailed);
    }
    return object;
}

/// Makes inListener listen to the broadcasters inContainer holds under the pane IDs of
/// 'RidL' inListID: a 16-bit count, then that many 32-bit pane IDs. Only the IDs the
/// resource holds are read, whatever its count says; an ID naming no broadcaster is
/// passed over, and without the resource nothing is linked.
void LinkListenerToControls(LListener* inListener, LView* inContainer, ResIDT inListID);

} // namespace UReanimator
