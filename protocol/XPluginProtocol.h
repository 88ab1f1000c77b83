// The call block of a plug-in's `main`, its description, the parameter block
// of a run and the generic service request. Host and plug-ins run in one
// process: integers are native, pointers and handles native 64-bit.
#pragma once

#include "protocol/SVCallbackData.h"
#include "toolbox/MacTypes.h"

constexpr SInt32 kXInterfaceVersion = 1004;

// XBlock::selector
constexpr SInt32 kXSelectorDescribe = 1;
constexpr SInt32 kXSelectorGoodbye = 2;
constexpr SInt32 kXSelectorRun = 100; // and above: run the phase named in the parameter block

// Results of the protocol, besides noErr, memFullErr (-108) and userCanceledErr (-128).
constexpr OSErr kErrWrongInterface = 32000;  // the plug-in does not speak kXInterfaceVersion
constexpr OSErr kErrNoImporter = 32001;      // no importer accepts the file
constexpr OSErr kErrNotReadable = 32002;     // the file cannot be read by this plug-in
constexpr OSErr kErrPluginNotLoaded = 32003; // the bundle could not be loaded
constexpr OSErr kErrEncrypted = 32004;       // the workbook is encrypted
constexpr OSErr kErrTooOld = 32005;          // the workbook is older than the supported versions
// An import that had to leave out values, texts or pictures a sheet cannot
// hold (past its rows, its columns, a cell's length): everything that fits was
// delivered, so the host keeps the document and tells the user that it was
// cut. Formatting past the edges (styled empty cells, rows, columns, merged
// areas) is left out without it: nothing the user would see is missing.
constexpr OSErr kErrSheetTruncated = 32006;
// An export that had to leave out or change what the format cannot hold:
// every file it wrote is complete, so the host keeps them and tells the user.
constexpr OSErr kErrExportShortened = 32007;
// A file that no importer takes and that is not text either, by what it seems to be. An
// importer's check-file phase may refuse with one of them: when no importer takes the file, the
// host answers the last one given rather than kErrNoImporter.
constexpr OSErr kErrOtherAppleWorksDocument = 32008; // an AppleWorks or ClarisWorks document of another kind
constexpr OSErr kErrPictureFile = 32009;             // a picture
constexpr OSErr kErrDamagedWorkbook = 32010;         // a workbook container (zip, compound file) no reader takes
constexpr OSErr kErrBinaryFile = 32011;              // binary data of a kind not known
// An export that would make a folder beside the chosen file (the AppleWorks exporter's folder of
// documents) where a folder of that name exists, in a run without kSVRunReplaceFolder: nothing was
// written, and the run message names the folder (UTF-8). The host asks the user, and runs again
// with the flag to replace it.
constexpr OSErr kErrExportFolderExists = 32012;

#pragma pack(push, 2)

// One file-type entry of a description.
struct XFileTypeEntry {
    UInt32 matchFlags; // kXMatch...; 0 unused
    OSType fileType;   // '????' when unused
    OSType creator;
    char namePattern[8]; // NUL-terminated wildcard pattern for the name without its suffix
    char nameSuffix[4];  // NUL-terminated
};

// Bytes a file holds at an offset of its data fork.
struct XSignature {
    SInt32 length; // 0 or less: unused
    SInt32 offset;
    UInt8 bytes[20];
};

// The second signature has room for 16 bytes only.
struct XShortSignature {
    SInt32 length;
    SInt32 offset;
    UInt8 bytes[16];
};

// A plug-in's description, copied out on kXSelectorDescribe.
struct XDescribe {
    char name[40];       // NUL-terminated; not read by the host
    char secondName[40]; // NUL-terminated; not read by the host
    SInt32 formatNumber; // not read by the host: the format id comes from 'FmTy'
    SInt32 reserved1;
    UInt8 capabilities;  // not read by the host
    UInt8 flags;         // kXDescribeCheckFile
    UInt8 reserved2[2];
    SInt16 fileTypeCount; // entries in use, at most kXMaxFileTypes
    XFileTypeEntry fileTypes[4];
    SInt16 signatureCount; // at most 2
    UInt8 reserved3[4];
    XSignature signature1;
    XShortSignature signature2;
};

#pragma pack(pop)

static_assert(sizeof(XFileTypeEntry) == 24 && offsetof(XFileTypeEntry, namePattern) == 12
    && offsetof(XFileTypeEntry, nameSuffix) == 20);
static_assert(sizeof(XSignature) == 28 && sizeof(XShortSignature) == 24);
static_assert(sizeof(XDescribe) == 248);
static_assert(offsetof(XDescribe, formatNumber) == 80 && offsetof(XDescribe, capabilities) == 88
    && offsetof(XDescribe, flags) == 89 && offsetof(XDescribe, fileTypeCount) == 92
    && offsetof(XDescribe, fileTypes) == 94 && offsetof(XDescribe, signatureCount) == 190
    && offsetof(XDescribe, signature1) == 196 && offsetof(XDescribe, signature2) == 224);

constexpr UInt8 kXDescribeCheckFile = 0x10; // run the check-file phase before choosing this importer
constexpr SInt16 kXMaxFileTypes = 4;
constexpr SInt16 kXMaxSignatures = 2;

// XFileTypeEntry::matchFlags
constexpr UInt32 kXMatchType = 1;
constexpr UInt32 kXMatchCreator = 2;
constexpr UInt32 kXMatchPattern = 4;
constexpr UInt32 kXMatchSuffix = 8;
constexpr UInt32 kXMatchAny = 16; // exactly 16: every file, other fields not looked at

// The request of the generic service entry. Arguments are pointer-wide so a
// slot can carry a pointer; 16-bit arguments sit in the low bits of theirs.
typedef intptr_t XCallBackArg;

struct XCallBackBlock {
    SInt16 selector; // kXService...
    XCallBackArg args[8];
    SInt32 result;   // cleared by the caller, written by the service
};

constexpr SInt16 kXServiceGetMemory = 0;
constexpr SInt16 kXServiceGetBlock = 1;
constexpr SInt16 kXServiceSetError = 2;
constexpr SInt16 kXServiceComplain = 3;
constexpr SInt16 kXServicePicture = 4;
constexpr SInt16 kXServiceEscher = 5;
constexpr SInt16 kXServiceFont = 6;
constexpr SInt16 kXServiceIdle = 7;

typedef SInt32 (*XCallBackProc)(XCallBackBlock* ioBlock);

// The callback slots of SVParamBlock::callbacks, for the import and the export set.
constexpr int kSVSlotSheet = 0;          // AddSheet; GetNextSheet or UseCurrentSheet
constexpr int kSVSlotRow = 1;            // AddRow; GetNextRow
constexpr int kSVSlotColumn = 2;         // AddColumn; GetNextColumn
constexpr int kSVSlotCell = 3;           // AddCell; GetNextCell
constexpr int kSVSlotMergedArea = 4;     // AddMergedCellsArea; GetNextMergedCellsArea
constexpr int kSVSlotNamedArea = 5;      // AddNamedArea; GetNextNamedArea
constexpr int kSVSlotTextDelimiters = 6; // GetTextDelimiters
constexpr int kSVSlotFileInfo = 7;       // AddFileInfo; GetFileInfo
constexpr int kSVSlotPictureData = 8;    // AddPictureData; GetNextPictureData
constexpr int kSVSlotDocumentInfo = 9;   // none; GetDocumentInfo
constexpr int kSVSlotAlive = 10;         // PluginAliveInfo
constexpr int kSVSlotConvertAnchor = 11; // ConvertObjectAnchor
constexpr int kSVCallbackSlots = 12;

// The parameter block of one run, kept by the host for the whole run.
struct SVParamBlock {
    SInt32 phase;         // kSVPhase...; plug-ins read the low 16 bits signed
    UInt32 flags;         // kSVRun...
    SInt32 serviceResult; // the plug-in's copy of its last service call's result
    XCallBackProc callBack;
    SVCallbackProc callbacks[kSVCallbackSlots];
    Handle textOutput;    // export to memory: made by the exporter
    Handle stylOutput;    // export to memory: 'styl' data, may stay null
    FSSpec file;          // kSVRunFile: the file to read or write
    UInt8 reserved;       // written as 0
    UInt8 padding;
};

constexpr SInt32 kSVPhaseInit = 0;
constexpr SInt32 kSVPhaseRun = 1;
constexpr SInt32 kSVPhaseClose = 2;
constexpr SInt32 kSVPhasePreferences = 3;
constexpr SInt32 kSVPhaseCheckFile = 4;
constexpr SInt32 kSVPhaseCloseAfterFailure = 5; // written by the plug-in
constexpr SInt32 kSVPhaseDone = -1;             // written by the plug-in

constexpr UInt32 kSVRunFile = 1;
constexpr UInt32 kSVRunHandles = 2;
constexpr UInt32 kSVRunCurrentSheet = 4;
constexpr UInt32 kSVRunAllSheets = 8;
// An export may replace a folder it makes beside the chosen file where one of that name exists.
constexpr UInt32 kSVRunReplaceFolder = 16;
// With kSVRunHandles: the text output is the desktop's text, UTF-8 with LF line ends, and no 'styl'.
constexpr UInt32 kSVRunDesktopText = 32;

// The call block of `main`; the host clears it before filling it.
struct XBlock {
    SInt32 selector;
    SInt32 version;
    XDescribe* describe;      // kXSelectorDescribe: the buffer to copy into, may be null
    SVParamBlock* paramBlock; // kXSelectorRun
    UInt8 reserved[24];
    SInt32 result;            // written by the plug-in
};

typedef void (*XPluginMainProc)(XBlock* ioBlock);
