// Internet Config on a freedesktop.org desktop. URLs open with the desktop's
// opener (xdg-open). The "Mapping" preference, the table of file-name
// extensions and the applications that own them, is read from the shared
// MIME database (the "*.ext" globs of $XDG_DATA_HOME and $XDG_DATA_DIRS) and
// written the XDG way: for the entries that the connection's own application
// now owns, a desktop entry in $XDG_DATA_HOME/applications, a MIME package
// in $XDG_DATA_HOME/mime/packages declaring the extensions that had no type,
// and `xdg-mime default` for every type (through the launcher, so tests can
// record it). The other entries are left as the desktop has them.
#pragma once

#include "toolbox/MacTypes.h"

typedef struct OpaqueICInstance* ICInstance;
typedef UInt32 ICAttr;
typedef UInt8 ICPerm;

constexpr ICPerm icNoPerm = 0, icReadOnlyPerm = 1, icReadWritePerm = 2;
constexpr ICAttr kICAttrNoChange = 0xFFFFFFFF;

// Internet Config's codes.
constexpr OSStatus icPrefNotFoundErr = -666;
constexpr OSStatus icPermErr = -669;
constexpr OSStatus icInternalErr = -670;
constexpr OSStatus icNoURLErr = -673;

// Flags of a mapping entry.
constexpr SInt32 kICMapBinaryMask = 0x1;
constexpr SInt32 kICMapResourceForkMask = 0x2;
constexpr SInt32 kICMapDataForkMask = 0x4;
constexpr SInt32 kICMapPostMask = 0x8;

// One row of the mapping table. The strings are counted; the extension keeps its dot.
struct ICMapEntry {
    SInt16 totalLength;
    UInt16 fixedLength;
    SInt16 version;
    OSType fileType;
    OSType fileCreator;
    OSType postCreator;
    SInt32 flags;
    Str255 extension;
    Str255 creatorAppName;
    Str255 postAppName;
    Str255 MIMEType;
    Str255 entryName;
};

/// A connection for the application of the signature (its name comes with the entries it owns).
OSStatus ICStart(ICInstance* inst, OSType signature);
OSStatus ICStop(ICInstance inst);
/// Opens the URL in data[selStart, selEnd) with the desktop's opener; icNoURLErr for an empty
/// selection, procNotFound when no opener is installed.
OSStatus ICLaunchURL(ICInstance inst, ConstStr255Param hint, const void* data, long len, long* selStart,
    long* selEnd);
/// Begins an access to the preferences; icPermErr inside another access.
OSStatus ICBegin(ICInstance inst, ICPerm perm);
OSStatus ICEnd(ICInstance inst);
/// The preference as a handle's contents ("Mapping" is the only one); icPrefNotFoundErr for others.
OSStatus ICFindPrefHandle(ICInstance inst, ConstStr255Param key, ICAttr* attr, Handle prefh);
/// Writes the preference back (for "Mapping": registers the entries the application now owns).
/// icPermErr outside a read-write access.
OSStatus ICSetPrefHandle(ICInstance inst, ConstStr255Param key, ICAttr attr, Handle prefh);
OSStatus ICCountMapEntries(ICInstance inst, Handle entries, long* count);
/// The entry at a 1-based index and its position (for ICSetMapEntry); icPrefNotFoundErr past the end.
OSStatus ICGetIndMapEntry(ICInstance inst, Handle entries, long index, long* pos, ICMapEntry* entry);
OSStatus ICSetMapEntry(ICInstance inst, Handle entries, long pos, const ICMapEntry* entry);
OSStatus ICAddMapEntry(ICInstance inst, Handle entries, const ICMapEntry* entry);
