// Core Foundation's object basics as Grix uses them: reference-counted opaque
// objects released with CFRelease.
#pragma once

#include "toolbox/MacTypes.h"

typedef const void* CFTypeRef;
typedef long CFIndex;
typedef const struct OpaqueCFAllocator* CFAllocatorRef;

// Objects are always made with the process allocator; pass this or null.
constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

/// Adds a reference to a CF object and returns it; null is returned unchanged.
CFTypeRef CFRetain(CFTypeRef object);
/// Drops a reference; the object is destroyed with its last one. Null does nothing.
void CFRelease(CFTypeRef object);
/// The number of references held, 0 for null.
CFIndex CFGetRetainCount(CFTypeRef object);
