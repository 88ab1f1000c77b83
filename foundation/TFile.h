// A file object on a TSpec: its data fork as text, strings and blocks, its
// resource fork, Finder information, dates and comment, its full path, and
// temporary files that disappear with the object. Operations return File
// Manager or Resource Manager errors (fnOpnErr for a fork that is not open);
// only Create of a temporary file throws.
#pragma once

#include "foundation/TBase.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <cstdarg>

// A file named the classic Mac way: volume, parent directory id and name.
class TSpec : public TBase {
public:
    TSpec();
    TSpec(ConstStr63Param name, SInt16 volume);
    TSpec(ConstStr63Param name, SInt16 volume, SInt32 directory);
    explicit TSpec(const FSSpec& spec) : mSpec(spec) {}
    TSpec(const TSpec& other) = default;
    TSpec& operator=(const TSpec& other) = default;

    SInt16* VRef() { return &mSpec.vRefNum; }
    // The directory id by value: FSSpec keeps it at a 2-byte boundary.
    SInt32 DrID() const { return mSpec.parID; }
    void SetDrID(SInt32 directory) { mSpec.parID = directory; }
    unsigned char* Name() { return mSpec.name; }
    const unsigned char* Name() const { return mSpec.name; }
    FSSpec* Spec() { return &mSpec; }
    const FSSpec* Spec() const { return &mSpec; }

private:
    FSSpec mSpec;
};

class TFile : public TBase {
public:
    // Formatted lines are cut off at this length.
    static constexpr size_t kPrintBufferSize = 4096;
    static const TSpec pNullSpec;

    TFile();
    ~TFile() override; // closes; deletes a temporary file

    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    virtual void Init(OSType type, OSType creator, SInt16 useData, SInt16 useResource, SInt16 dataPermission,
                      SInt16 resourcePermission, SInt16 temporary);
    // The index-th file of a directory; the FSSpec stays as it was on failure.
    virtual void Specify(SInt16 index, SInt16 volume, SInt32 directory);
    virtual void Specify(ConstStr63Param name, SInt16 volume, SInt32 directory);
    virtual void Specify(ConstStr63Param name, SInt16 volume);
    virtual void Specify(ConstStr63Param name);
    virtual void Specify(const TSpec& spec);

    // Type and creator ('????' by default), name (64 bytes) and lower-case extension of at most
    // three characters (4 bytes; "???" when none).
    virtual void GetInfo(OSType& type, OSType& creator, char* name, char* extension);
    // The full path (Str255); paramErr when it would exceed 255 characters.
    virtual OSErr GetPath(unsigned char* path, SInt16 urlForm);
    // 1-based position of the text after the name's first '.' among count C strings; 0 for none.
    // The last named parameter before "..." is int: a promoted type there is undefined.
    virtual SInt16 GetType(int count, ...);
    virtual OSErr Query(SInt16& hasData, SInt16& hasResource);
    virtual void GetDRef(SInt16& refNum) { refNum = mDataRef; }
    virtual void GetRRef(SInt16& refNum) { refNum = mResourceRef; }
    virtual void GetName(unsigned char* name);
    virtual void GetVRef(SInt16& volume) { volume = *mSpec.VRef(); }
    virtual void GetDrID(SInt32& directory) { directory = mSpec.DrID(); }
    virtual void GetSpec(TSpec& spec) { spec = mSpec; }
    virtual OSErr GetInfo(FInfo& info);
    virtual OSErr SetInfo(const FInfo& info);
    virtual OSErr GetDate(UInt32& created, UInt32& modified);
    virtual OSErr SetDate(UInt32 created, UInt32 modified);

    virtual OSErr Open();
    virtual OSErr Close();
    // A temporary file gets a fresh exclusive name in the private Temporary Items folder.
    virtual OSErr Create(SInt16 replace);
    virtual OSErr Delete();
    virtual OSErr Rename(ConstStr63Param newName);
    virtual OSErr Exists();
    virtual OSErr Flush();
    virtual OSErr Insert();

    // Formatted text appended at the end of the data fork.
    virtual OSErr Print(SInt16 listID, int index, ...);
    virtual OSErr Print(const char* format, ...);
    virtual OSErr Scan(SInt16 listID, int index, ...);
    virtual OSErr Scan(const char* format, ...);

    // Data fork at the mark; end of file counts as success for the text reads.
    // A C string of at most maximum bytes including its terminator.
    virtual OSErr Read(char* text, long maximum);
    // A Pascal string of at most maximum (and 255) characters.
    virtual OSErr Read(unsigned char* text, long maximum);
    virtual OSErr Read(void* buffer, long count, SInt16 positionMode, long offset);
    // A resource of the open resource file, detached: the caller owns the handle.
    virtual OSErr Read(Handle& data, ResType type, SInt16 id, ConstStr255Param name);
    virtual OSErr Write(const char* text);
    virtual OSErr Write(const unsigned char* text);
    virtual OSErr Write(const void* buffer, long count, SInt16 positionMode, long offset);
    // Replaces the resource of the type and ID; the caller keeps the handle.
    virtual OSErr Write(Handle data, ResType type, SInt16 id, ConstStr255Param name);
    // ioSize: the destination's capacity in, the bytes copied out; paramErr when it does not fit.
    virtual OSErr ReadResource(void* destination, long& ioSize, ResType type, SInt16 id, ConstStr255Param name);
    virtual OSErr WriteResource(const void* source, long length, ResType type, SInt16 id, ConstStr255Param name);
    virtual OSErr Delete(ResType type, SInt16 id);
    virtual OSErr Delete(Handle resource);
    virtual OSErr Count(ResType type, SInt16& count);
    virtual OSErr Index(ResType type, SInt16 index, SInt16& id, unsigned char* name);
    virtual OSErr Index(Handle& data, ResType type, SInt16 index, SInt16& id, unsigned char* name);
    virtual OSErr Unique(ResType type, SInt16& id);

    virtual OSErr GetEOF(long& length);
    virtual OSErr SetEOF(long length);
    virtual OSErr GetPos(long& position);
    virtual OSErr SetPos(SInt16 positionMode, long offset);
    virtual OSErr GetComment(unsigned char* comment);
    virtual OSErr SetComment(ConstStr255Param comment);

    virtual SInt16 DRef() { return mDataRef; }
    virtual SInt16 RRef() { return mResourceRef; }
    virtual unsigned char* Name() { return mSpec.Name(); }
    virtual SInt32 DrID() { return mSpec.DrID(); }
    virtual TSpec* Spec() { return &mSpec; }
    virtual long Size();
    virtual UInt32 CrDt();
    virtual UInt32 MdDt();

    // The path of a file or, with folderOnly, of its folder (Str255; paramErr past 255 characters).
    static OSErr GetPath(const FSSpec& spec, unsigned char* path, SInt16 urlForm, SInt16 folderOnly);

protected:
    OSErr PrintFormatted(const char* format, va_list args);
    OSErr GetFileInfo(HParamBlockRec& pb);

    OSType mType;
    OSType mCreator;
    TSpec mSpec;
    SInt16 mUseData = 0;
    SInt16 mUseResource = 0;
    SInt16 mDataPermission = fsRdPerm;
    SInt16 mResourcePermission = fsRdPerm;
    SInt16 mDataRef = 0;
    SInt16 mResourceRef = 0;
    SInt16 mTemporary = 0;
};
