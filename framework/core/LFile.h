// A file on disk named by an FSSpec, with its data fork and its resource fork
// (as a resource file). Failures throw LException with the OS error.
#pragma once

#include "toolbox/files/Files.h"
#include "toolbox/text/ScriptManager.h"

constexpr SInt16 refNum_Undefined = -1;

class LFile {
public:
    LFile();
    explicit LFile(const FSSpec& inFileSpec);
    virtual ~LFile(); // closes both forks

    LFile(const LFile&) = delete;
    LFile& operator=(const LFile&) = delete;

    // Specifier
    void GetSpecifier(FSSpec& outFileSpec) const { outFileSpec = mFileSpec; }
    // Closes both forks, then names another file.
    void SetSpecifier(const FSSpec& inFileSpec);
    bool SpecifierExists() const;
    /// Whether this object names the file inFileSpec names (same folder, same name).
    bool UsesSpecifier(const FSSpec& inFileSpec) const;

    // Creating: the file with its type and creator; CreateNewFile adds an empty resource fork.
    // dupFNErr when it exists.
    virtual void CreateNewFile(OSType inCreator, OSType inFileType, ScriptCode inScriptCode = smSystemScript);
    virtual void CreateNewDataFile(OSType inCreator, OSType inFileType, ScriptCode inScriptCode = smSystemScript);

    // Data fork
    virtual SInt16 OpenDataFork(SInt8 inPrivileges);
    virtual void CloseDataFork();
    SInt16 GetDataForkRefNum() const { return mDataForkRefNum; }
    // The whole data fork in a new handle the caller owns.
    Handle ReadDataFork();
    // Replaces the data fork's contents.
    void WriteDataFork(const void* inBuffer, SInt32 inByteCount);

    // Mark, length and bytes of the open data fork (fnOpnErr when closed).
    SInt32 GetDataForkMark() const;
    // posMode is fsFromStart, fsFromLEOF or fsFromMark; eofErr (mark at the end) past the end.
    OSErr SetDataForkMark(SInt16 inPosMode, SInt32 inOffset);
    SInt32 GetDataForkLength() const;
    void SetDataForkLength(SInt32 inLength);
    // ioByteCount comes back as the bytes moved; eofErr when reading reaches the end.
    OSErr ReadDataForkBytes(void* outBuffer, SInt32& ioByteCount);
    OSErr WriteDataForkBytes(const void* inBuffer, SInt32& ioByteCount);

    // Resource fork, opened as a resource file (it becomes the current one).
    virtual SInt16 OpenResourceFork(SInt8 inPrivileges);
    virtual void CloseResourceFork();
    SInt16 GetResourceForkRefNum() const { return mResourceForkRefNum; }

protected:
    SInt16 RequireDataFork() const;

    FSSpec mFileSpec;
    SInt16 mDataForkRefNum = refNum_Undefined;
    SInt16 mResourceForkRefNum = refNum_Undefined;
};
