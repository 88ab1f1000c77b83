// A file or folder named by a Unicode name and the POSIX path of its parent
// folder: data fork, resource fork, Finder information, dates and the items of
// a folder, through the File Manager's FSRef calls. Operations return OS
// errors; failures inside them are raised as CFail records (unit name
// "SVXLMLFile"), given to the handler CFail::FailOptions chooses and returned.
#pragma once

#include "foundation/TBase.h"
#include "toolbox/files/Files.h"

#include <cstdarg>
#include <string>

class CFile : public CBase {
public:
    // Folder paths longer than this are refused rather than cut.
    static constexpr size_t kMaxPathLength = 1024;
    // Shared by Print and Full; longer lines and paths are cut to fit.
    static constexpr size_t kBufferSize = 4096;
    static char fBuff[kBufferSize];

    CFile(const HFSUniStr255& name, const char* folderPath, OSType type, OSType creator, SInt16 useData,
          SInt16 useResource, UInt32 dataPermission, UInt32 resourcePermission);
    CFile(const char* name, const char* folderPath, OSType type, OSType creator, SInt16 useData, SInt16 useResource,
          UInt32 dataPermission, UInt32 resourcePermission);
    ~CFile() override; // closes

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes, takes the name and folder path and resolves the folder; bdNamErr for a path too long.
    virtual SInt16 Specify(const HFSUniStr255& name, const char* folderPath);
    // The name in Mac Roman (at most 255 characters).
    virtual SInt16 Specify(const char* name, const char* folderPath);
    virtual void Change(OSType type, OSType creator, SInt16 useData, SInt16 useResource, UInt32 dataPermission,
                        UInt32 resourcePermission);
    // Type and creator ('????' by default); name (256 bytes) in Mac Roman and lower-case extension
    // (5 bytes) when both buffers are given.
    virtual SInt16 GetInfo(OSType& type, OSType& creator, char* name, char* extension);
    virtual SInt16 Create(SInt16 replace); // a file
    virtual SInt16 Create();              // a folder
    virtual SInt16 Delete();
    virtual SInt16 Open();
    virtual SInt16 Close();
    virtual SInt16 Print(const char* format, ...);
    // The last named parameter before "..." is int: a promoted type there is undefined.
    virtual SInt16 Print(int stringNumber, ...);

    // Resources of the open resource file (fnOpnErr when closed). Blocks come from XAlloc; free with XFree.
    virtual SInt16 Count(OSType type, SInt16& count);
    virtual SInt16 Index(void*& data, UInt32& size, OSType type, SInt16 index, SInt16& id, unsigned char* name);
    virtual SInt16 Read(void*& data, UInt32& size, OSType type, SInt16 id, const unsigned char* name);
    virtual SInt16 Write(const void* data, UInt32 size, OSType type, SInt16 id, const unsigned char* name);

    // Data fork (fnOpnErr when closed).
    virtual SInt16 Read(void* buffer, UInt32 count, SInt16 positionMode, long offset);
    virtual SInt16 Write(const void* buffer, UInt32 count, SInt16 positionMode, long offset);
    virtual SInt16 GetDate(UInt32& created, UInt32& modified);
    virtual SInt16 SetDate(UInt32 created, UInt32 modified);
    virtual SInt16 GetEOF(UInt32& length);
    virtual SInt16 SetEOF(UInt32 length);
    virtual SInt16 GetPos(UInt32& position);
    virtual SInt16 SetPos(SInt16 positionMode, UInt32 offset);

    virtual bool Check();
    virtual SInt16 Query(SInt16& hasData, SInt16& hasResources, SInt16& isFolder, SInt16& hasItems);
    virtual bool IsDirectory();
    virtual SInt16 Hide();
    // The next item of this folder (the caller owns it); null at the end, and the next call starts over.
    virtual CFile* Index();

    virtual HFSUniStr255& Name() { return mName; }
    virtual FSRef& FRef() { return mParentRef; }
    virtual const char* Path() { return mFolderPath.c_str(); }
    // Folder path and name, in fBuff.
    virtual char* Full();
    virtual UInt32 Size();
    virtual UInt32 CrDt();
    virtual UInt32 MdDt();

    static SInt16 PathToFSRef(const char* path, FSRef& ref);
    // The path into path (256 bytes: at most 255 and the zero).
    static SInt16 FSRefToPath(const FSRef& ref, char* path);

private:
    // The settings both public constructors share; the name and folder come from Specify.
    CFile(OSType type, OSType creator, SInt16 useData, SInt16 useResource, UInt32 dataPermission,
          UInt32 resourcePermission);

protected:
    // Formats into fBuff, ends the line with a carriage return and appends it to the data fork.
    SInt16 PrintLine(const char* format, va_list args);
    SInt16 ItemRef(FSRef& ref);
    SInt16 CreateTemporaryName();

    HFSUniStr255 mName;
    FSIterator mIterator = nullptr;
    OSType mType;
    OSType mCreator;
    FSRef mParentRef;
    SInt16 mUseData;
    SInt16 mUseResource;
    SInt16 mDataRef = 0;
    SInt16 mResourceRef = 0;
    SInt16 mTemporaryName = 0;
    UInt32 mDataPermission;
    UInt32 mResourcePermission;
    std::string mFolderPath; // ends with the separator
};

/// Appends "/" unless the path ends with it; false when size bytes cannot hold it.
bool ClosePath(char* path, size_t size);
/// The POSIX path of the application's Resources folder, ending in "/"; empty when unknown.
const char* GetResourceFolder();
/// File-system date to seconds since 1904 (UTC), and back (a static record).
UInt32 UTC2secs(const UTCDateTime& date);
UTCDateTime* secs2UTC(UInt32 seconds);
