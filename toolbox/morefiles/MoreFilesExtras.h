// Folder listing in the manner of the MoreFiles library: the items of a
// folder, a batch at a time, as FSSpecs.
#pragma once

#include "toolbox/files/Files.h"

/// Lists up to reqItemCount items of the folder named by (vRefNum, dirID, name)
/// (an empty or null name: dirID itself) into items, from the 1-based
/// *itemIndex on; files and/or folders as asked. *actItemCount gets the number
/// stored, *itemIndex the index to continue from. noErr while items came back;
/// fnfErr when the folder has no further item; dirNFErr when the folder is
/// missing or not a folder; paramErr for a bad request.
OSErr GetDirItems(SInt16 vRefNum, long dirID, ConstStr255Param name, Boolean getFiles, Boolean getDirectories,
    FSSpecPtr items, SInt16 reqItemCount, SInt16* actItemCount, SInt16* itemIndex);
