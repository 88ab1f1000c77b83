// The registry of classes that layouts may name: a class identifier maps
// to a function that builds an object of the class from its layout data.
#pragma once

#include "framework/ui/UMessages.h"

#include <type_traits>

class LAttachable;
class LAttachment;
class LCommander;
class LPane;
class LStream;

// An object built from a layout, seen through each framework base it has.
struct SLayoutObject {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr; // deletes the object as what it was built as
    LPane* pane = nullptr;
    LCommander* commander = nullptr;
    LAttachment* attachment = nullptr;
    LAttachable* attachable = nullptr;

    explicit operator bool() const { return object != nullptr; }
    void Destroy() const
    {
        if (object)
            destroy(object);
    }
};

typedef SLayoutObject (*ClassCreatorFunc)(LStream* inStream);

namespace URegistrar {

/// Registers (or replaces) the builder of a class identifier.
void RegisterClass(ClassIDT inClassID, ClassCreatorFunc inCreator);
void UnregisterClass(ClassIDT inClassID);
Boolean IsRegistered(ClassIDT inClassID);
/// Builds an object of the class from its data; an empty result when the class is unknown.
SLayoutObject CreateObject(ClassIDT inClassID, LStream* inStream);

/// The object's view through each framework base T has.
template <class T>
SLayoutObject Describe(T* inObject)
{
    SLayoutObject result;
    result.object = inObject;
    result.destroy = [](void* object) { delete static_cast<T*>(object); };
    if constexpr (std::is_base_of_v<LPane, T>)
        result.pane = inObject;
    if constexpr (std::is_base_of_v<LCommander, T>)
        result.commander = inObject;
    if constexpr (std::is_base_of_v<LAttachment, T>)
        result.attachment = inObject;
    if constexpr (std::is_base_of_v<LAttachable, T>)
        result.attachable = inObject;
    return result;
}

template <class T>
SLayoutObject CreateFromStream(LStream* inStream)
{
    return Describe(new T(inStream));
}

/// Registers T under T::class_ID, built by T's stream constructor.
template <class T>
void RegisterClass()
{
    RegisterClass(T::class_ID, &CreateFromStream<T>);
}

} // namespace URegistrar
