#include "toolbox/morefiles/MoreFilesExtras.h"

#include <cstring>

// The id of the folder (vRefNum, dirID, name); dirNFErr when it is no folder.
static OSErr FindFolderID(SInt16 vRefNum, long dirID, ConstStr255Param name, long& folderID)
{
    if (!name || name[0] == 0) {
        folderID = dirID;
        return noErr;
    }
    Str255 nameCopy;
    std::memcpy(nameCopy, name, size_t(name[0]) + 1);
    CInfoPBRec pb {};
    pb.ioNamePtr = nameCopy;
    pb.ioVRefNum = vRefNum;
    pb.ioDirID = dirID;
    pb.ioFDirIndex = 0;
    const OSErr err = PBGetCatInfoSync(&pb);
    if (err == fnfErr)
        return dirNFErr;
    if (err != noErr)
        return err;
    if ((pb.ioFlAttrib & kioFlAttribDirMask) == 0)
        return dirNFErr;
    folderID = pb.ioDrDirID;
    return noErr;
}

OSErr GetDirItems(SInt16 vRefNum, long dirID, ConstStr255Param name, Boolean getFiles, Boolean getDirectories,
    FSSpecPtr items, SInt16 reqItemCount, SInt16* actItemCount, SInt16* itemIndex)
{
    if (!items || !actItemCount || !itemIndex || reqItemCount <= 0 || *itemIndex <= 0 || (!getFiles && !getDirectories))
        return paramErr;
    long folderID = 0;
    if (OSErr err = FindFolderID(vRefNum, dirID, name, folderID); err != noErr)
        return err;

    SInt16 stored = 0;
    SInt16 index = *itemIndex;
    OSErr err = noErr;
    // The index is 16-bit: a folder is listed to its 32767th item at most.
    while (stored < reqItemCount && index > 0) {
        Str255 itemName;
        CInfoPBRec pb {};
        pb.ioNamePtr = itemName;
        pb.ioVRefNum = vRefNum;
        pb.ioDirID = folderID; // the call overwrites it for folders
        pb.ioFDirIndex = index;
        err = PBGetCatInfoSync(&pb);
        if (err != noErr)
            break;
        index = index == 0x7FFF ? 0 : SInt16(index + 1);
        const bool isFolder = (pb.ioFlAttrib & kioFlAttribDirMask) != 0;
        if (isFolder ? !getDirectories : !getFiles)
            continue;
        FSSpec spec;
        if (FSMakeFSSpec(vRefNum, folderID, itemName, &spec) != noErr)
            continue; // vanished since it was listed
        items[stored++] = spec;
    }
    if (err == noErr && index == 0)
        err = fnfErr;
    // Items found before the end count as a successful batch.
    if (err == fnfErr && stored > 0)
        err = noErr;
    if (err == noErr || err == fnfErr) {
        *actItemCount = stored;
        *itemIndex = index;
    }
    return err;
}
