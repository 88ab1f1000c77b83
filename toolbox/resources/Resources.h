// Resource Manager on the real resource-file format, with a current file and a
// search chain: the toolbox's own file at the bottom (refNum 2, also named 0),
// then files in the order they were opened. Search calls look in the current
// file and the files opened before it. A file is read whole when opened and
// written by UpdateResFile/CloseResFile to a new file that replaces the old
// one only when complete. Calls are made from one thread.
#pragma once

#include "toolbox/files/Files.h"
#include "toolbox/resources/ResourceErrors.h"

constexpr SInt16 kSystemResFile = 2;

/// Result of the last Resource Manager call.
OSErr ResError();

// Files
/// Opens the resource fork of a file in the default directory; -1 and ResError on failure.
SInt16 OpenResFile(ConstStr255Param fileName);
/// Opens a resource fork; a file already open is made current and its refNum returned.
/// -1 with fnfErr, eofErr (no resource fork), mapReadErr (damaged), permErr.
SInt16 HOpenResFile(SInt16 vRefNum, long dirID, ConstStr255Param fileName, SInt8 permission);
SInt16 FSpOpenResFile(const FSSpec* spec, SInt8 permission);
SInt16 FSOpenResFile(const FSRef* ref, SInt8 permission);
/// Opens the named fork as a resource file: the data fork name (empty) opens a data-fork resource file.
OSErr FSOpenResourceFile(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                         SInt16* refNum);
/// Makes the file when missing and gives it an empty resource fork; dupFNErr when it already has one.
void CreateResFile(ConstStr255Param fileName);
void HCreateResFile(SInt16 vRefNum, long dirID, ConstStr255Param fileName);
/// As HCreateResFile; a new file gets the type and creator.
void FSpCreateResFile(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode scriptTag);
/// New file (dupFNErr when it exists) with an empty resource fork.
void FSCreateResFile(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                     FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef, FSSpec* newSpec);
/// New file with an empty resource map in the named fork (the data fork name: a data-fork resource file).
OSErr FSCreateResourceFile(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                           FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, UniCharCount forkNameLength,
                           const UniChar* forkName, FSRef* newRef, FSSpec* newSpec);
/// Writes changes, disposes of the file's resource handles and closes it; resFNotFound.
void CloseResFile(SInt16 refNum);
/// Writes changed resources and the map when anything changed; resFNotFound.
void UpdateResFile(SInt16 refNum);
SInt16 CurResFile();
/// Makes a file current (0: the toolbox's file); resFNotFound leaves the current file as it was.
void UseResFile(SInt16 refNum);
ResFileAttributes GetResFileAttrs(SInt16 refNum);
void SetResFileAttrs(SInt16 refNum, ResFileAttributes attrs);

// Getting resources (null and resNotFound when missing)
/// The same handle for every call until released; with SetResLoad(false) an empty handle.
Handle GetResource(ResType theType, ResID theID);
Handle Get1Resource(ResType theType, ResID theID);
Handle GetNamedResource(ResType theType, ConstStr255Param name);
Handle Get1NamedResource(ResType theType, ConstStr255Param name);
/// 1-based over the search chain (the current file alone for Get1IndResource).
Handle GetIndResource(ResType theType, ResourceIndex index);
Handle Get1IndResource(ResType theType, ResourceIndex index);
ResourceCount CountResources(ResType theType);
ResourceCount Count1Resources(ResType theType);
ResourceCount CountTypes();
ResourceCount Count1Types();
/// The index-th distinct type (1-based); 0 when out of range.
void GetIndType(ResType* theType, ResourceIndex index);
void Get1IndType(ResType* theType, ResourceIndex index);
/// Reads the data into an empty resource handle.
void LoadResource(Handle theResource);
/// Whether Get calls read the data (true) or give empty handles.
void SetResLoad(Boolean load);

// Information
/// ID, type and name (empty when none) of a resource handle; resNotFound.
void GetResInfo(Handle theResource, ResID* theID, ResType* theType, StringPtr name);
/// Sets ID and (when name is not null) name; resAttrErr for a protected resource.
void SetResInfo(Handle theResource, ResID theID, ConstStr255Param name);
ResAttributes GetResAttrs(Handle theResource);
void SetResAttrs(Handle theResource, ResAttributes attrs);
/// refNum of the file a resource handle belongs to; -1 and resNotFound.
SInt16 HomeResFile(Handle theResource);
long GetResourceSizeOnDisk(Handle theResource);

// Changing resources
/// Makes a handle a new resource of the current file; addResFailed when it already is one
/// or the file is read-only.
void AddResource(Handle theData, ResType theType, ResID theID, ConstStr255Param name);
/// Marks the data changed, to be written by WriteResource or UpdateResFile.
void ChangedResource(Handle theResource);
/// Takes the data of a changed resource for the next update of its file.
void WriteResource(Handle theResource);
/// Removes the resource from its file; the handle stays the caller's. rmvResFailed.
void RemoveResource(Handle theResource);
/// The handle becomes an ordinary handle of the caller's; resAttrErr when changed and unwritten.
void DetachResource(Handle theResource);
/// Disposes of a resource handle; resAttrErr when changed and unwritten.
void ReleaseResource(Handle theResource);
/// An ID from 128 up that the type does not use in the current file (in the chain for UniqueID).
ResID Unique1ID(ResType theType);
ResID UniqueID(ResType theType);

// Strings
/// Item index of 'STR#' strListID; empty when missing.
void GetIndString(Str255 theString, SInt16 strListID, SInt16 index);
/// The 'STR ' resource of the ID; null when missing.
StringHandle GetString(SInt16 stringID);
