// Resource Manager result codes and attribute bits.
#pragma once

#include "toolbox/MacTypes.h"

// Results are negative codes stored in an OSErr, while noErr stands for success.
constexpr OSErr resourceInMemory = -188;
constexpr OSErr writingPastEnd = -189;
constexpr OSErr inputOutOfBounds = -190;
constexpr OSErr resNotFound = -192;
constexpr OSErr resFNotFound = -193;
constexpr OSErr addResFailed = -194;
constexpr OSErr addRefFailed = -195;
constexpr OSErr rmvResFailed = -196;
constexpr OSErr rmvRefFailed = -197;
constexpr OSErr resAttrErr = -198;
// Parse returns this for each field that points outside the fork or its map.
constexpr OSErr mapReadErr = -199;

typedef SInt16 ResID;
typedef SInt16 ResAttributes;
typedef SInt16 ResFileAttributes;
typedef SInt16 ResourceCount;
typedef SInt16 ResourceIndex;
typedef SInt16 ResFileRefNum;

// Resource attributes
constexpr ResAttributes resSysHeap = 64;
constexpr ResAttributes resPurgeable = 32;
constexpr ResAttributes resLocked = 16;
constexpr ResAttributes resProtected = 8;
constexpr ResAttributes resPreload = 4;
// Marks data that so far exists only in the handle; Serialize strips the bit.
constexpr ResAttributes resChanged = 2;

// Resource file (map) attributes
constexpr ResFileAttributes mapReadOnly = 128;
constexpr ResFileAttributes mapCompact = 64;
// Serialize strips this bit too; GetResFileAttrs works it out from the open file's own flag.
constexpr ResFileAttributes mapChanged = 32;
