#include "toolbox/bundles/CFBase.h"

#include "toolbox/bundles/CFObject.h"

// Every opaque reference the toolbox hands out points at a CFObject (its only base).
static const CFObject* AsObject(CFTypeRef object)
{
    return static_cast<const CFObject*>(object);
}

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object && !AsObject(object)->IsImmortal())
        AsObject(object)->Retain();
    return object;
}

void CFRelease(CFTypeRef object)
{
    if (!object || AsObject(object)->IsImmortal())
        return;
    if (AsObject(object)->Release())
        delete AsObject(object);
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object ? AsObject(object)->RetainCount() : 0;
}
