/*
 * Holds one map from class identifiers to builder functions, which registration fills and
 * CreateObject looks up to build a layout's object.
 */
#include "framework/ui/URegistrar.h"

#include <unordered_map>

namespace URegistrar {

namespace {

std::unordered_map<ClassIDT, ClassCreatorFunc>& Registry()
{
    // Made on the first call, so a registration during static initialization also finds it ready.
    static std::unordered_map<ClassIDT, ClassCreatorFunc> registry;
    return registry;
}

} // namespace

void RegisterClass(ClassIDT inClassID, ClassCreatorFunc inCreator)
{
    // Null builders are ignored, so CreateObject can call what it finds without a test.
    if (inCreator)
        Registry()[inClassID] = inCreator;
}

void UnregisterClass(ClassIDT inClassID)
{
    Registry().erase(inClassID);
}

Boolean IsRegistered(ClassIDT inClassID)
{
    return Registry().count(inClassID) != 0;
}

SLayoutObject CreateObject(ClassIDT inClassID, LStream* inStream)
{
    const auto it = Registry().find(inClassID);
    if (it == Registry().end())
        return {};
    return it->second(inStream);
}

} // namespace URegistrar
