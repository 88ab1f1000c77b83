// One plug-in bundle as the host knows it, and one export format offered to the user.
#pragma once

#include "protocol/XPluginProtocol.h"
#include "toolbox/bundles/CFBundle.h"
#include "toolbox/MacTypes.h"

// SVPluginData::flags
constexpr UInt32 kSVPluginImporter = 0x2;        // package type 'SVim'
constexpr UInt32 kSVPluginExporter = 0x4;        // package type 'SVex'
constexpr UInt32 kSVPluginOwn = 0x40;            // package creator 'Grix'
constexpr UInt32 kSVPluginLoaded = 0x10000000;
constexpr UInt32 kSVPluginValidImporter = kSVPluginOwn | kSVPluginImporter;
constexpr UInt32 kSVPluginValidExporter = kSVPluginOwn | kSVPluginExporter;

constexpr OSType kSVImporterPackage = 'SVim';
constexpr OSType kSVExporterPackage = 'SVex';
constexpr OSType kGrixCreator = 'Grix';
constexpr ResType kSVFormatIdType = 'FmTy';

// Copied by value; loaded state lives only in the copy an operation makes.
struct SVPluginData {
    SInt16 formatId = 0;           // first 16-bit value of the first 'FmTy'; 0 none
    FSSpec fileSpec {};            // the bundle folder
    UInt32 flags = 0;
    CFBundleRef bundle = nullptr;  // while loaded
    XPluginMainProc entry = nullptr; // while loaded
    SInt16 resourceMap = -1;       // the bundle's open resource map while loaded
};

struct SVPluginNameAndFormat {
    Str255 menuName;
    SInt16 formatId;
    Str255 extension; // ".txt"; empty when the format has none
    Str255 otherExtensions; // ".csv .tsv": others its files carry, never proposed; empty when none
};
