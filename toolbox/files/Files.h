// File Manager over POSIX paths. One volume (vRefNum -1) holds the whole file
// system; directory ids come from a process-wide table with the root "/" as 2.
// Names are Mac Roman (Str63) or UTF-16 (HFSUniStr255) in the API and UTF-8 on
// disk; a '/' in a Mac name is a ':' on disk and the other way round. Finder
// information, comments and the resource fork of "name" live in its AppleDouble
// companion "._name". Calls are made from one thread (the event loop's).
#pragma once

#include "toolbox/MacTypes.h"

// Errors
constexpr OSErr dirFulErr = -33;
constexpr OSErr dskFulErr = -34;
constexpr OSErr nsvErr = -35;
constexpr OSErr ioErr = -36;
constexpr OSErr bdNamErr = -37;
constexpr OSErr fnOpnErr = -38;
constexpr OSErr eofErr = -39;
constexpr OSErr posErr = -40;
constexpr OSErr tmfoErr = -42;
constexpr OSErr fnfErr = -43;
constexpr OSErr wPrErr = -44;
constexpr OSErr fLckdErr = -45;
constexpr OSErr fBsyErr = -47;
constexpr OSErr dupFNErr = -48;
constexpr OSErr opWrErr = -49;
constexpr OSErr rfNumErr = -51;
constexpr OSErr permErr = -54;
constexpr OSErr wrPermErr = -61;
constexpr OSErr dirNFErr = -120;
constexpr OSErr notAFileErr = -1302;
constexpr OSErr errFSNotAFolder = -1407;
constexpr OSErr errFSBadIteratorFlags = -1422;
constexpr OSErr errFSNoMoreItems = -1417;
constexpr OSErr afpItemNotFound = -5012;
// Grix's own codes for what Linux reports and the Mac File Manager never met.
constexpr OSErr kErrNameTooLong = -1490; // a name, or a whole path, longer than the disk takes
constexpr OSErr kErrLinkLoop = -1491;    // symbolic links that lead round in a loop (or too far)

// Well-known ids
constexpr SInt16 kGrixVolumeRefNum = -1;
constexpr SInt16 kOnSystemDisk = -32768;
constexpr SInt32 fsRtParID = 1;
constexpr SInt32 fsRtDirID = 2;

// The longest name, in UTF-8 bytes, of an item the File Manager makes: Linux's 255 less the "._"
// of the item's companion, which must fit beside it.
constexpr size_t kFSMaxNewNameBytes = 253;

// Permissions
constexpr SInt8 fsCurPerm = 0;
constexpr SInt8 fsRdPerm = 1;
constexpr SInt8 fsWrPerm = 2;
constexpr SInt8 fsRdWrPerm = 3;
constexpr SInt8 fsRdWrShPerm = 4;

// Position modes (low two bits of ioPosMode)
constexpr SInt16 fsAtMark = 0;
constexpr SInt16 fsFromStart = 1;
constexpr SInt16 fsFromLEOF = 2;
constexpr SInt16 fsFromMark = 3;

// Finder flags
constexpr UInt16 kIsInvisible = 0x4000;
constexpr UInt16 kHasCustomIcon = 0x0400;
constexpr UInt16 kIsStationery = 0x0800;
constexpr UInt16 kHasBeenInited = 0x0100;

// ioFlAttrib bits
constexpr SInt8 kioFlAttribDirMask = 0x10;

constexpr OSType kUnknownType = 0x3F3F3F3F; // '????'

struct FInfo {
    OSType fdType;
    OSType fdCreator;
    UInt16 fdFlags;
    Point fdLocation;
    SInt16 fdFldr;
};

struct FXInfo {
    SInt16 fdIconID;
    SInt16 fdReserved[3];
    SInt8 fdScript;
    SInt8 fdXFlags;
    SInt16 fdComment;
    SInt32 fdPutAway;
};

struct DInfo {
    Rect frRect;
    UInt16 frFlags;
    Point frLocation;
    SInt16 frView;
};

typedef FSSpec* FSSpecPtr;

// An existing file or folder: its node id in the directory table.
struct FSRef {
    UInt32 nodeID;
    UInt8 hidden[76];
};
typedef FSRef* FSRefPtr;

struct HFSUniStr255 {
    UInt16 length;
    UniChar unicode[255];
};

typedef UInt32 TextEncoding;
typedef UInt32 FSCatalogInfoBitmap;

constexpr FSCatalogInfoBitmap kFSCatInfoNone = 0;
constexpr FSCatalogInfoBitmap kFSCatInfoTextEncoding = 0x00000001;
constexpr FSCatalogInfoBitmap kFSCatInfoNodeFlags = 0x00000002;
constexpr FSCatalogInfoBitmap kFSCatInfoVolume = 0x00000004;
constexpr FSCatalogInfoBitmap kFSCatInfoParentDirID = 0x00000008;
constexpr FSCatalogInfoBitmap kFSCatInfoNodeID = 0x00000010;
constexpr FSCatalogInfoBitmap kFSCatInfoCreateDate = 0x00000020;
constexpr FSCatalogInfoBitmap kFSCatInfoContentMod = 0x00000040;
constexpr FSCatalogInfoBitmap kFSCatInfoAttrMod = 0x00000080;
constexpr FSCatalogInfoBitmap kFSCatInfoAccessDate = 0x00000100;
constexpr FSCatalogInfoBitmap kFSCatInfoBackupDate = 0x00000200;
constexpr FSCatalogInfoBitmap kFSCatInfoPermissions = 0x00000400;
constexpr FSCatalogInfoBitmap kFSCatInfoFinderInfo = 0x00000800;
constexpr FSCatalogInfoBitmap kFSCatInfoFinderXInfo = 0x00001000;
constexpr FSCatalogInfoBitmap kFSCatInfoValence = 0x00002000;
constexpr FSCatalogInfoBitmap kFSCatInfoDataSizes = 0x00004000;
constexpr FSCatalogInfoBitmap kFSCatInfoRsrcSizes = 0x00008000;
constexpr FSCatalogInfoBitmap kFSCatInfoGettableInfo = 0x0003FFFF;
constexpr FSCatalogInfoBitmap kFSCatInfoSettableInfo = 0x00001FE3;

constexpr UInt16 kFSNodeIsDirectoryMask = 0x0010;

struct FSCatalogInfo {
    UInt16 nodeFlags;
    SInt16 volume;
    UInt32 parentDirID;
    UInt32 nodeID;
    UInt8 sharingFlags;
    UInt8 userPrivileges;
    UInt8 reserved1;
    UInt8 reserved2;
    UTCDateTime createDate;
    UTCDateTime contentModDate;
    UTCDateTime attributeModDate;
    UTCDateTime accessDate;
    UTCDateTime backupDate;
    UInt32 permissions[4]; // owner, group, mode, unused
    UInt8 finderInfo[16];  // FInfo (files) or DInfo (folders), native order
    UInt8 extFinderInfo[16];
    UInt64 dataLogicalSize;
    UInt64 dataPhysicalSize;
    UInt64 rsrcLogicalSize;
    UInt64 rsrcPhysicalSize;
    UInt32 valence;
    TextEncoding textEncodingHint;
};

// Parameter blocks: one flat record serves the I/O, file and catalog calls.
struct HParamBlockRec {
    OSErr ioResult;
    StringPtr ioNamePtr;
    SInt16 ioVRefNum;
    // I/O
    SInt16 ioRefNum;
    SInt8 ioPermssn;
    Ptr ioBuffer;
    long ioReqCount;
    long ioActCount;
    SInt16 ioPosMode;
    long ioPosOffset;
    // File and catalog
    SInt16 ioFDirIndex;
    SInt8 ioFlAttrib;
    FInfo ioFlFndrInfo;
    FXInfo ioFlXFndrInfo;
    long ioDirID;
    long ioFlLgLen;
    long ioFlRLgLen;
    UInt32 ioFlCrDat; // seconds since 1904-01-01, local time
    UInt32 ioFlMdDat;
    long ioFlParID;
    // Folders (PBGetCatInfoSync on a directory)
    DInfo ioDrUsrWds;
    long ioDrDirID;
    UInt16 ioDrNmFls;
    long ioDrParID;
    // Rename
    StringPtr ioNewName;
};
typedef HParamBlockRec* HParmBlkPtr;
typedef HParamBlockRec ParamBlockRec;
typedef HParamBlockRec* ParmBlkPtr;
typedef HParamBlockRec CInfoPBRec;
typedef HParamBlockRec* CInfoPBPtr;

// Desktop database (Finder comments).
struct DTPBRec {
    OSErr ioResult;
    StringPtr ioNamePtr;
    SInt16 ioVRefNum;
    SInt16 ioDTRefNum;
    long ioDirID;
    Ptr ioDTBuffer;
    long ioDTReqCount;
    long ioDTActCount;
};
typedef DTPBRec* DTPBPtr;

struct FSIteratorRecord;
typedef FSIteratorRecord* FSIterator;
typedef UInt32 FSIteratorFlags;
constexpr FSIteratorFlags kFSIterateFlat = 0;

// FSSpecs and FSRefs
/// Fills an FSSpec for name (Mac Roman, maybe a ':' partial path) in dirID (0: current directory);
/// noErr, or fnfErr with the FSSpec filled when only the item is missing; nsvErr, dirNFErr, bdNamErr.
OSErr FSMakeFSSpec(SInt16 vRefNum, long dirID, ConstStr255Param fileName, FSSpec* spec);
/// Reference of the existing item of an FSSpec; fnfErr, dirNFErr, nsvErr.
OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef);
/// The folder of an FSSpec's item and the item's whole name in UTF-16, whether or not the item
/// exists yet: a mangled "#id" name (a new file's Save dialog reply) gives the full name it stands
/// for. Either out-parameter may be null; dirNFErr, nsvErr, bdNamErr (also for the volume itself).
OSErr FSpGetParentRefAndName(const FSSpec* spec, FSRef* parentRef, HFSUniStr255* name);
/// Reference of an existing POSIX path; isDirectory may be null; fnfErr, paramErr.
OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);
/// UTF-8 POSIX path of a reference, zero-terminated; paramErr when it does not fit maxPathSize.
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);
/// Reference of the item name (UTF-16) in a folder; fnfErr, dirNFErr, bdNamErr.
OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding textEncodingHint, FSRef* newRef);
/// A symbolic link (the Linux form of an alias file) becomes the item at the end of its chain of
/// links, which must exist (fnfErr); another item stays. Only whole chains are followed
/// (resolveAliasChains false is paramErr). targetIsFolder and wasAliased may be null.
OSErr FSResolveAliasFile(FSRef* theRef, Boolean resolveAliasChains, Boolean* targetIsFolder, Boolean* wasAliased);
/// noErr when both name the same item, else diffVolErr-like paramErr.
OSErr FSCompareFSRefs(const FSRef* ref1, const FSRef* ref2);
/// Catalog information of an item; each out-parameter may be null; fnfErr.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);
/// Sets dates, Finder information and permissions; fnfErr, permErr, ioErr.
OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo);

// Creating, deleting, renaming
/// New empty file (never replaces); dupFNErr when the name exists; dirNFErr, permErr; bdNamErr for
/// a companion's name ("._name") or one too long to have a companion. Nothing is made on failure.
OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef,
                          FSSpec* newSpec);
/// New folder; dupFNErr when the name exists; bdNamErr for a name too long to have a companion.
OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef,
                               FSSpec* newSpec, UInt32* newDirID);
/// Deletes a file (with its companion) or an empty folder; fBsyErr when open or not empty.
OSErr FSDeleteObject(const FSRef* ref);
/// Renames in place, carrying the companion; dupFNErr when the new name exists.
OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name,
                      TextEncoding textEncodingHint, FSRef* newRef);
/// Moves a file (with its companion) or a folder into another folder of the volume, keeping its name;
/// dupFNErr when the folder holds that name already (nothing is replaced), dirNFErr when the destination
/// is not a folder.
OSErr FSMoveObject(const FSRef* ref, const FSRef* destDirectory, FSRef* newRef);
/// New empty file; dupFNErr when it exists; bdNamErr for a companion's name. Type and creator are
/// not kept: they would need a companion, which Grix writes only for a resource fork, so a new file
/// reads as '????'. Nothing is made on failure.
OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode scriptTag);
/// New folder; its id in createdDirID.
OSErr FSpDirCreate(const FSSpec* spec, ScriptCode scriptTag, long* createdDirID);
/// Deletes a file (with its companion) or an empty folder.
OSErr FSpDelete(const FSSpec* spec);
/// Renames in place; dupFNErr, fnfErr, bdNamErr.
OSErr FSpRename(const FSSpec* spec, ConstStr255Param newName);
/// Replaces target with the complete file replacement in one rename, once the replacement is on disk
/// and has the target's permissions and owner; a symbolic link at target is followed (the file it
/// leads to is replaced, the link stays). Companions follow; the replacement name is gone after.
OSErr FSpReplaceFile(const FSSpec* replacement, const FSSpec* target);
/// Finder information; '????' for a file without a companion; fnfErr.
OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo);
/// Writes Finder information into the file's companion; a file without one gets none (it reads back
/// '????'); fnfErr.
OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo);

// Forks
/// Opens the data fork; opWrErr (with the open refNum) when already open for writing; fnfErr, permErr;
/// notAFileErr for a folder or a special file (FIFO, device, socket), never waiting on it.
OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, SInt16* refNum);
/// Opens the resource fork (kept in the companion); an absent fork reads as empty.
OSErr FSpOpenRF(const FSSpec* spec, SInt8 permission, SInt16* refNum);
/// Opens the fork named by FSGetDataForkName or FSGetResourceForkName.
OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                 SInt16* forkRefNum);
/// The data fork's name (empty); paramErr for null.
OSErr FSGetDataForkName(HFSUniStr255* dataForkName);
/// The resource fork's name ("RESOURCE_FORK"); paramErr for null.
OSErr FSGetResourceForkName(HFSUniStr255* resourceForkName);
/// Reads at the mark; eofErr with *count set to the bytes read when the fork ends first; rfNumErr.
OSErr FSRead(SInt16 refNum, long* count, void* buffer);
/// Writes at the mark, extending the fork; wrPermErr when opened read-only; rfNumErr, dskFulErr.
OSErr FSWrite(SInt16 refNum, long* count, const void* buffer);
/// Current mark; rfNumErr.
OSErr GetFPos(SInt16 refNum, long* filePos);
/// Moves the mark; eofErr (mark at the end) past the end, posErr before the start.
OSErr SetFPos(SInt16 refNum, SInt16 posMode, long posOff);
/// Logical length; rfNumErr.
OSErr GetEOF(SInt16 refNum, long* logEOF);
/// Sets the length (the mark stays within it); wrPermErr, posErr.
OSErr SetEOF(SInt16 refNum, long logEOF);
/// Flushes and closes; a changed resource fork is written to the companion; rfNumErr.
OSErr FSClose(SInt16 refNum);
/// Reads at a position mode and offset; eofErr with *actualCount short at the end; rfNumErr, posErr.
OSErr FSReadFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount,
                 void* buffer, ByteCount* actualCount);
/// Writes at a position mode and offset; wrPermErr, rfNumErr, posErr, dskFulErr.
OSErr FSWriteFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount,
                  const void* buffer, ByteCount* actualCount);
/// Logical length; rfNumErr.
OSErr FSGetForkSize(SInt16 forkRefNum, SInt64* forkSize);
/// Sets the length to a position; the mark stays within it; wrPermErr, rfNumErr, posErr.
OSErr FSSetForkSize(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset);
/// The mark; rfNumErr.
OSErr FSGetForkPosition(SInt16 forkRefNum, SInt64* position);
/// Moves the mark; eofErr (mark at the end) past the end, posErr before the start.
OSErr FSSetForkPosition(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset);
/// As FSClose.
OSErr FSCloseFork(SInt16 forkRefNum);

// Saving over a file
/// Opens for reading and writing the data fork of a new file to take the place of the file spec
/// names (the file at the end of its symbolic links, if any; none need be there yet). Nothing at the
/// target or beside it changes, and where the file system allows the new file has no name, until
/// FSCommitReplacement; FSClose discards it. bdNamErr for a companion's name, notAFileErr when a
/// folder or special file is there; dirNFErr, permErr.
OSErr FSpOpenReplacement(const FSSpec* target, SInt16* refNum);
/// Puts a replacement in its target's place: flushed to disk and closed, both checked, then renamed
/// over the target in one step, with the replaced file's permissions and owner (where allowed) and
/// without its companion; a new file gets the default mode. The fork is closed whatever the result;
/// a failure, or a write to the fork that failed before, leaves the target as it was. paramErr for a
/// fork that is no replacement.
OSErr FSCommitReplacement(SInt16 refNum);

// Folder iteration
/// Flat iterator over a folder's items (companions are skipped); errFSNotAFolder, fnfErr.
OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator);
/// Frees an iterator; paramErr for null.
OSErr FSCloseIterator(FSIterator iterator);
/// Next items; errFSNoMoreItems at the end (with *actualObjects possibly above 0).
OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
                           Boolean* containerChanged, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos,
                           FSRef* refs, FSSpec* specs, HFSUniStr255* names);

// Parameter-block calls
/// File information by name or, with ioFDirIndex > 0, of the index-th file of ioDirID (folders are skipped).
OSErr PBHGetFInfoSync(HParmBlkPtr pb);
/// Writes ioFlFndrInfo, ioFlCrDat and ioFlMdDat.
OSErr PBHSetFInfoSync(HParmBlkPtr pb);
/// Opens the data fork of ioNamePtr in ioDirID with ioPermssn; ioRefNum.
OSErr PBHOpenSync(HParmBlkPtr pb);
/// As PBHOpenSync.
OSErr PBHOpenDFSync(HParmBlkPtr pb);
/// Opens the resource fork (kept in the companion) of ioNamePtr in ioDirID; ioRefNum.
OSErr PBHOpenRFSync(HParmBlkPtr pb);
/// New empty file; dupFNErr when it exists.
OSErr PBHCreateSync(HParmBlkPtr pb);
/// Deletes ioNamePtr in ioDirID with its companion; fBsyErr when open, fnfErr.
OSErr PBHDeleteSync(HParmBlkPtr pb);
/// Renames ioNamePtr to ioNewName in ioDirID.
OSErr PBHRenameSync(HParmBlkPtr pb);
/// Reads ioReqCount at ioPosMode/ioPosOffset; ioActCount and the new mark in ioPosOffset; eofErr.
OSErr PBReadSync(ParmBlkPtr pb);
/// Writes ioReqCount at ioPosMode/ioPosOffset; ioActCount and the new mark in ioPosOffset.
OSErr PBWriteSync(ParmBlkPtr pb);
/// ioFDirIndex > 0: index-th item; 0: by name; < 0: the folder ioDirID itself (its name, ioDrParID).
OSErr PBGetCatInfoSync(CInfoPBPtr pb);
/// Flushes the fork ioRefNum (a changed resource fork goes to its companion); rfNumErr.
OSErr PBFlushFileSync(ParmBlkPtr pb);

// Desktop database: Finder comments are kept in the companion.
/// The desktop database of ioVRefNum; ioDTRefNum.
OSErr PBDTGetPath(DTPBPtr pb);
/// Reads the comment of ioNamePtr in ioDirID into ioDTBuffer (up to ioDTReqCount); afpItemNotFound.
OSErr PBDTGetCommentSync(DTPBPtr pb);
/// Writes ioDTReqCount bytes (at most 200) of ioDTBuffer as the comment; the companion is made when missing.
OSErr PBDTSetCommentSync(DTPBPtr pb);
/// Removes the comment; afpItemNotFound when there is none.
OSErr PBDTRemoveCommentSync(DTPBPtr pb);

// The default directory (vRefNum 0, dirID 0): the process's working directory unless set.
/// The default volume and directory; each out-parameter may be null.
OSErr HGetVol(StringPtr volName, SInt16* vRefNum, long* dirID);
/// Sets the default directory; nsvErr, dirNFErr.
OSErr HSetVol(ConstStr63Param volName, SInt16 vRefNum, long dirID);
