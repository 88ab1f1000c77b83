// Registers the application as the opener of its file-name extensions in
// the user's extension mappings (the table of 'FTp#' 0): an extension that
// already has a mapping is re-pointed to the application, keeping its file
// type, flags, MIME type and entry name; one without is added. Which rows to
// register is the caller's choice: FindOwners tells what opens each now.
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/launch/DesktopDefaults.h"

#include <string>
#include <vector>

// One row of the table: the entry's name and its extension (with the dot) as counted strings.
struct FileTypeInfo {
    unsigned char entryName[64];
    unsigned char extension[16];
    OSType fileType;
    UInt32 flags; // bit 0: the extension already had a mapping (during one run)
};

constexpr UInt32 kFileTypeMapped = 0x1;

// What the desktop does with one row's extension now.
struct SVExtensionOwner {
    std::string type;                     // its MIME type; empty when the desktop has none
    grix::launch::DesktopProgram program; // the program that opens it; an empty id when none
};

class CMapExtension {
public:
    /// The rows of the application's 'FTp#' 0: resNotFound when there is none, mapReadErr when
    /// it is damaged.
    static OSErr ReadFileTypeTable(std::vector<FileTypeInfo>& outRows);
    /// Registers the rows of 'FTp#' 0; the resource's error, or as the table overload.
    static OSStatus MapExtensions(OSType inCreator, ConstStr255Param inAppName);
    /// The error of starting Internet Config or its mapping access, otherwise that of saving.
    static OSStatus MapExtensions(FileTypeInfo* ioTable, long inCount, OSType inCreator, ConstStr255Param inAppName);
    /// The desktop's type and program of each row's extension, in the table's order; the desktop
    /// entry inOwnId (the application's) declaring a type does not make it the type's program
    /// (DefaultProgram). The error of starting Internet Config or its mapping access.
    static OSStatus FindOwners(const FileTypeInfo* inTable, long inCount, OSType inCreator,
        const std::string& inOwnId, std::vector<SVExtensionOwner>& outOwners);
};
