#include "foundation/TFile.h"

#include "foundation/Format.h"
#include "foundation/OpenForks.h"
#include "framework/core/LException.h"
#include "framework/core/StCurrentResFile.h"
#include "toolbox/files/Folders.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr int kMaxFolderDepth = 1024; // bounds the walk up to the root
constexpr size_t kMaxPathLength = 255;

void CopyPascal(const unsigned char* source, unsigned char* destination, size_t capacity)
{
    const size_t length = std::min<size_t>(source[0], capacity);
    std::memmove(destination + 1, source + 1, length);
    destination[0] = UInt8(length);
}

bool NeedsEscape(unsigned char c)
{
    static const char kEscaped[] = "!@#$%^&*()_-+=[{}]|;<,>?/`~ \"";
    return c != 0 && std::strchr(kEscaped, c) != nullptr;
}

std::string UrlForm(const std::string& plain)
{
    static const char kHex[] = "0123456789abcdef";
    std::string url = "/";
    for (unsigned char c : plain) {
        if (c == ':') {
            url += '/';
        } else if (NeedsEscape(c)) {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        } else {
            url += char(c);
        }
    }
    return url;
}

// Gives the caller a handle of its own: the resource detached, or a copy when it cannot be.
Handle TakeResource(Handle resource)
{
    DetachResource(resource);
    Handle owned = resource;
    if (ResError() != noErr && HandToHand(&owned) != noErr)
        return nullptr;
    HNoPurge(owned);
    HLockHi(owned);
    return owned;
}


// A read or write of the data fork through a parameter block.
OSErr TransferData(SInt16 dataRef, Ptr buffer, long count, SInt16 positionMode, long offset,
                   OSErr (*call)(ParmBlkPtr))
{
    if (dataRef == 0)
        return fnOpnErr;
    HParamBlockRec pb = {};
    pb.ioRefNum = dataRef;
    pb.ioBuffer = buffer;
    pb.ioReqCount = count;
    pb.ioPosMode = positionMode;
    pb.ioPosOffset = offset;
    return call(&pb);
}

// The data fork's length or mark; 0 when there is none.
OSErr QueryData(SInt16 dataRef, OSErr (*query)(SInt16, long*), long& value)
{
    value = 0;
    if (dataRef == 0)
        return fnOpnErr;
    const OSErr err = query(dataRef, &value);
    if (err != noErr)
        value = 0;
    return err;
}


// A desktop block that names the item's comment: its desktop database, then the item.
OSErr AddressComment(TSpec& spec, DTPBRec& pb)
{
    pb.ioVRefNum = *spec.VRef();
    if (OSErr err = PBDTGetPath(&pb); err != noErr)
        return err;
    pb.ioNamePtr = spec.Name();
    pb.ioDirID = spec.DrID();
    return noErr;
}

} // namespace

const TSpec TFile::pNullSpec;

TSpec::TSpec()
{
    std::memset(&mSpec, 0, sizeof(mSpec));
}

TSpec::TSpec(ConstStr63Param name, SInt16 volume) : TSpec(name, volume, 0) {}

TSpec::TSpec(ConstStr63Param name, SInt16 volume, SInt32 directory) : TSpec()
{
    mSpec.vRefNum = volume;
    mSpec.parID = directory;
    if (name)
        CopyPascal(name, mSpec.name, 63);
}

TFile::TFile() : mType(kUnknownType), mCreator(kUnknownType), mSpec(pNullSpec) {}

TFile::~TFile()
{
    Close();
    if (mTemporary)
        Delete();
}

void TFile::Init(OSType type, OSType creator, SInt16 useData, SInt16 useResource, SInt16 dataPermission,
                 SInt16 resourcePermission, SInt16 temporary)
{
    mType = type;
    mCreator = creator;
    mUseData = useData;
    mUseResource = useResource;
    mDataPermission = dataPermission;
    mResourcePermission = resourcePermission;
    mTemporary = temporary;
}

void TFile::Specify(SInt16 index, SInt16 volume, SInt32 directory)
{
    Close();
    Str63 name = {0};
    HParamBlockRec pb = {};
    pb.ioNamePtr = name;
    pb.ioVRefNum = volume;
    pb.ioDirID = directory;
    pb.ioFDirIndex = index;
    if (index > 0 && PBHGetFInfoSync(&pb) == noErr)
        mSpec = TSpec(name, volume, directory);
}

void TFile::Specify(ConstStr63Param name, SInt16 volume, SInt32 directory)
{
    Close();
    mSpec = TSpec(name, volume, directory);
}

void TFile::Specify(ConstStr63Param name, SInt16 volume)
{
    Specify(name, volume, 0);
}

void TFile::Specify(ConstStr63Param name)
{
    Specify(name, 0, 0);
}

void TFile::Specify(const TSpec& spec)
{
    Close();
    mSpec = spec;
}

OSErr TFile::GetFileInfo(HParamBlockRec& pb)
{
    std::memset(&pb, 0, sizeof(pb));
    pb.ioNamePtr = mSpec.Name();
    pb.ioVRefNum = *mSpec.VRef();
    pb.ioDirID = mSpec.DrID();
    return PBHGetFInfoSync(&pb);
}

void TFile::GetInfo(OSType& type, OSType& creator, char* name, char* extension)
{
    type = kUnknownType;
    creator = kUnknownType;
    if (name && extension) {
        std::strcpy(extension, "???");
        const unsigned char* specName = mSpec.Name();
        std::memcpy(name, specName + 1, specName[0]);
        name[specName[0]] = 0;
        if (const char* dot = std::strrchr(name, '.'); dot && std::strlen(dot + 1) <= 3) {
            size_t i = 0;
            for (const char* c = dot + 1; *c; ++c)
                extension[i++] = char(std::tolower(UInt8(*c)));
            extension[i] = 0;
        }
    }
    HParamBlockRec pb;
    if (GetFileInfo(pb) == noErr) {
        type = pb.ioFlFndrInfo.fdType;
        creator = pb.ioFlFndrInfo.fdCreator;
    }
}

OSErr TFile::GetPath(unsigned char* path, SInt16 urlForm)
{
    return GetPath(*mSpec.Spec(), path, urlForm, 0);
}

SInt16 TFile::GetType(int count, ...)
{
    const unsigned char* name = mSpec.Name();
    const std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return 0;
    const std::string suffix = text.substr(dot + 1);
    va_list args;
    va_start(args, count);
    SInt16 found = 0;
    for (SInt16 i = 1; i <= count; ++i) {
        const char* candidate = va_arg(args, const char*);
        if (!found && candidate && suffix == candidate)
            found = i;
    }
    va_end(args);
    return found;
}

OSErr TFile::Query(SInt16& hasData, SInt16& hasResource)
{
    hasData = 0;
    hasResource = 0;
    HParamBlockRec pb;
    const OSErr err = GetFileInfo(pb);
    if (err == noErr) {
        hasData = pb.ioFlLgLen > 0;
        hasResource = pb.ioFlRLgLen > 0;
    }
    return err;
}

void TFile::GetName(unsigned char* name)
{
    CopyPascal(mSpec.Name(), name, 63);
}

OSErr TFile::GetInfo(FInfo& info)
{
    std::memset(&info, 0, sizeof(info));
    HParamBlockRec pb;
    const OSErr err = GetFileInfo(pb);
    if (err == noErr)
        info = pb.ioFlFndrInfo;
    return err;
}

OSErr TFile::SetInfo(const FInfo& info)
{
    HParamBlockRec pb;
    if (OSErr err = GetFileInfo(pb); err != noErr)
        return err;
    pb.ioFlFndrInfo = info;
    pb.ioDirID = mSpec.DrID();
    return PBHSetFInfoSync(&pb);
}

OSErr TFile::GetDate(UInt32& created, UInt32& modified)
{
    HParamBlockRec pb;
    const OSErr err = GetFileInfo(pb);
    created = err == noErr ? pb.ioFlCrDat : 0;
    modified = err == noErr ? pb.ioFlMdDat : 0;
    return err;
}

OSErr TFile::SetDate(UInt32 created, UInt32 modified)
{
    HParamBlockRec pb;
    if (OSErr err = GetFileInfo(pb); err != noErr)
        return err;
    pb.ioFlCrDat = created;
    pb.ioFlMdDat = modified;
    pb.ioDirID = mSpec.DrID();
    return PBHSetFInfoSync(&pb);
}

OSErr TFile::Open()
{
    if (mUseData && mDataRef == 0) {
        HParamBlockRec pb = {};
        pb.ioNamePtr = mSpec.Name();
        pb.ioVRefNum = *mSpec.VRef();
        pb.ioDirID = mSpec.DrID();
        pb.ioPermssn = SInt8(mDataPermission);
        if (OSErr err = PBHOpenSync(&pb); err != noErr)
            return err;
        mDataRef = pb.ioRefNum;
    }
    if (mUseResource && mResourceRef == 0) {
        const SInt16 saved = CurResFile();
        const SInt16 refNum = HOpenResFile(*mSpec.VRef(), mSpec.DrID(), mSpec.Name(), SInt8(mResourcePermission));
        const OSErr err = ResError();
        UseResFile(saved);
        if (refNum == -1)
            return err != noErr ? err : resFNotFound;
        mResourceRef = refNum;
    }
    return noErr;
}

OSErr TFile::Close()
{
    if (OSErr err = CloseOpenForks(mDataRef, mResourceRef); err != noErr)
        return err;
    return noErr;
}

OSErr TFile::Create(SInt16 replace)
{
    bool madeByName = false;
    if (mTemporary) {
        SInt16 volume = 0;
        long directory = 0;
        if (OSErr err = FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &volume, &directory); err != noErr)
            Throw_(err);
        *mSpec.VRef() = volume;
        mSpec.SetDrID(SInt32(directory));
        if (mSpec.Name()[0] == 0) {
            // A fresh name made by exclusive creation: no other file can take it meanwhile.
            FSSpec folder;
            FSRef folderRef;
            UInt8 folderPath[1024];
            if (OSErr err = FSMakeFSSpec(volume, directory, nullptr, &folder); err != noErr)
                return err;
            if (OSErr err = FSpMakeFSRef(&folder, &folderRef); err != noErr)
                return err;
            if (OSErr err = FSRefMakePath(&folderRef, folderPath, sizeof(folderPath) - 16); err != noErr)
                return err;
            std::string pattern = reinterpret_cast<char*>(folderPath) + std::string("/ktemp_XXXXXX");
            const int fd = ::mkstemp(pattern.data());
            if (fd < 0)
                return errno == ENOSPC ? dskFulErr : ioErr;
            ::close(fd);
            const std::string leaf = pattern.substr(pattern.rfind('/') + 1);
            mSpec.Name()[0] = UInt8(leaf.size());
            std::memcpy(mSpec.Name() + 1, leaf.data(), leaf.size());
            madeByName = true;
        }
    }
    if (replace && !madeByName)
        Delete();
    if (mUseData && !madeByName) {
        HParamBlockRec pb = {};
        pb.ioNamePtr = mSpec.Name();
        pb.ioVRefNum = *mSpec.VRef();
        pb.ioDirID = mSpec.DrID();
        if (OSErr err = PBHCreateSync(&pb); err != noErr)
            return err;
    }
    if (mUseResource) {
        HCreateResFile(*mSpec.VRef(), mSpec.DrID(), mSpec.Name());
        if (OSErr err = ResError(); err != noErr)
            return err;
    }
    HParamBlockRec pb;
    if (OSErr err = GetFileInfo(pb); err != noErr)
        return err;
    pb.ioFlFndrInfo.fdType = mType;
    pb.ioFlFndrInfo.fdCreator = mCreator;
    pb.ioDirID = mSpec.DrID();
    return PBHSetFInfoSync(&pb);
}

OSErr TFile::Delete()
{
    if (mDataRef != 0 || mResourceRef != 0) {
        if (OSErr err = Close(); err != noErr)
            return err;
    }
    if (mSpec.Name()[0] == 0)
        return noErr;
    HParamBlockRec pb = {};
    pb.ioNamePtr = mSpec.Name();
    pb.ioVRefNum = *mSpec.VRef();
    pb.ioDirID = mSpec.DrID();
    return PBHDeleteSync(&pb);
}

OSErr TFile::Rename(ConstStr63Param newName)
{
    if (!newName)
        return paramErr;
    if (mSpec.Name()[0] != 0) {
        Str63 target;
        CopyPascal(newName, target, 63);
        HParamBlockRec pb = {};
        pb.ioNamePtr = mSpec.Name();
        pb.ioVRefNum = *mSpec.VRef();
        pb.ioDirID = mSpec.DrID();
        pb.ioNewName = target;
        if (OSErr err = PBHRenameSync(&pb); err != noErr)
            return err;
    }
    CopyPascal(newName, mSpec.Name(), 63);
    return noErr;
}

OSErr TFile::Exists()
{
    HParamBlockRec pb;
    return GetFileInfo(pb);
}

OSErr TFile::Flush()
{
    if (mDataRef == 0)
        return fnOpnErr;
    HParamBlockRec pb = {};
    pb.ioRefNum = mDataRef;
    return PBFlushFileSync(&pb);
}

OSErr TFile::Insert()
{
    if (mResourceRef == 0)
        return fnOpnErr;
    UseResFile(mResourceRef);
    return ResError();
}

OSErr TFile::PrintFormatted(const char* format, va_list args)
{
    if (mDataRef == 0)
        return fnOpnErr;
    char buffer[kPrintBufferSize];
    const char* end = Format(buffer, sizeof(buffer), format, args);
    HParamBlockRec pb = {};
    pb.ioRefNum = mDataRef;
    pb.ioBuffer = buffer;
    pb.ioReqCount = long(end - buffer);
    pb.ioPosMode = fsFromLEOF;
    pb.ioPosOffset = 0;
    return PBWriteSync(&pb);
}

OSErr TFile::Print(SInt16 listID, int index, ...)
{
    Str255 format;
    GetIndString(format, listID, index);
    char text[256];
    std::memcpy(text, format + 1, format[0]);
    text[format[0]] = 0;
    va_list args;
    va_start(args, index);
    const OSErr err = PrintFormatted(text, args);
    va_end(args);
    return err;
}

OSErr TFile::Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const OSErr err = PrintFormatted(format, args);
    va_end(args);
    return err;
}

OSErr TFile::Scan(SInt16, int, ...)
{
    return noErr;
}

OSErr TFile::Scan(const char*, ...)
{
    return noErr;
}

OSErr TFile::Read(char* text, long maximum)
{
    if (mDataRef == 0)
        return fnOpnErr;
    if (!text || maximum < 1)
        return paramErr;
    long count = maximum - 1; // room for the terminator
    OSErr err = FSRead(mDataRef, &count, text);
    if (err != noErr && err != eofErr)
        return err;
    text[count] = 0;
    return noErr;
}

OSErr TFile::Read(unsigned char* text, long maximum)
{
    if (mDataRef == 0)
        return fnOpnErr;
    if (!text || maximum < 0)
        return paramErr;
    long count = std::min<long>(maximum, 255);
    OSErr err = FSRead(mDataRef, &count, text + 1);
    if (err != noErr && err != eofErr)
        return err;
    text[0] = UInt8(count);
    return noErr;
}

OSErr TFile::Read(void* buffer, long count, SInt16 positionMode, long offset)
{
    return TransferData(mDataRef, static_cast<Ptr>(buffer), count, positionMode, offset, PBReadSync);
}

OSErr TFile::Read(Handle& data, ResType type, SInt16 id, ConstStr255Param name)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    Handle found = name && name[0] ? Get1NamedResource(type, name) : Get1Resource(type, id);
    if (!found)
        return ResourceNotFound();
    Handle owned = TakeResource(found);
    if (!owned)
        return memFullErr;
    data = owned;
    return noErr;
}

OSErr TFile::Write(const char* text)
{
    if (mDataRef == 0)
        return fnOpnErr;
    long count = long(std::strlen(text));
    return FSWrite(mDataRef, &count, text);
}

OSErr TFile::Write(const unsigned char* text)
{
    if (mDataRef == 0)
        return fnOpnErr;
    long count = text[0];
    return FSWrite(mDataRef, &count, text + 1);
}

OSErr TFile::Write(const void* buffer, long count, SInt16 positionMode, long offset)
{
    return TransferData(mDataRef, static_cast<Ptr>(const_cast<void*>(buffer)), count, positionMode, offset,
                        PBWriteSync);
}

OSErr TFile::Write(Handle data, ResType type, SInt16 id, ConstStr255Param name)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    Handle existing = LookUpWithoutLoading([&] { return Get1Resource(type, id); });
    if (existing) {
        RemoveResource(existing);
        if (OSErr err = ResError(); err != noErr)
            return err;
        DisposeHandle(existing);
    }
    static const unsigned char kNoName[] = {0};
    AddResource(data, type, id, name ? name : kNoName);
    if (OSErr err = ResError(); err != noErr)
        return err;
    ::WriteResource(data);
    OSErr err = ResError();
    DetachResource(data);
    return err != noErr ? err : ResError();
}

OSErr TFile::ReadResource(void* destination, long& ioSize, ResType type, SInt16 id, ConstStr255Param name)
{
    Handle data = nullptr;
    if (OSErr err = Read(data, type, id, name); err != noErr)
        return err;
    const long size = long(GetHandleSize(data));
    if (size > ioSize) {
        DisposeHandle(data);
        return paramErr; // the destination is too small for it
    }
    if (size > 0)
        std::memcpy(destination, *data, size_t(size));
    ioSize = size;
    DisposeHandle(data);
    return noErr;
}

OSErr TFile::WriteResource(const void* source, long length, ResType type, SInt16 id, ConstStr255Param name)
{
    Handle data = NewHandle(length);
    if (!data)
        return memFullErr;
    if (length > 0)
        std::memcpy(*data, source, size_t(length));
    const OSErr err = Write(data, type, id, name);
    if (HomeResFile(data) == -1) // not left with the Resource Manager
        DisposeHandle(data);
    return err;
}

OSErr TFile::Delete(ResType type, SInt16 id)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    Handle existing = LookUpWithoutLoading([&] { return Get1Resource(type, id); });
    if (!existing)
        return resNotFound;
    RemoveResource(existing);
    const OSErr err = ResError();
    if (err == noErr)
        DisposeHandle(existing);
    return err;
}

OSErr TFile::Delete(Handle resource)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    if (!resource || HomeResFile(resource) != mResourceRef)
        return resNotFound;
    RemoveResource(resource);
    return ResError();
}

OSErr TFile::Count(ResType type, SInt16& count)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    count = Count1Resources(type);
    return ResError();
}

OSErr TFile::Index(ResType type, SInt16 index, SInt16& id, unsigned char* name)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    Handle found = LookUpWithoutLoading([&] { return Get1IndResource(type, index); });
    if (!found)
        return ResourceNotFound();
    ResType foundType;
    Str255 foundName;
    GetResInfo(found, &id, &foundType, foundName);
    if (name)
        std::memcpy(name, foundName, size_t(foundName[0]) + 1);
    if (!*found)
        ReleaseResource(found); // it was not loaded before: leave nothing behind
    return noErr;
}

OSErr TFile::Index(Handle& data, ResType type, SInt16 index, SInt16& id, unsigned char* name)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    Handle found = Get1IndResource(type, index);
    if (!found)
        return ResourceNotFound();
    ResType foundType;
    Str255 foundName;
    SInt16 foundID;
    GetResInfo(found, &foundID, &foundType, foundName);
    Handle owned = TakeResource(found);
    if (!owned)
        return memFullErr;
    id = foundID;
    if (name)
        std::memcpy(name, foundName, size_t(foundName[0]) + 1);
    data = owned;
    return noErr;
}

OSErr TFile::Unique(ResType type, SInt16& id)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    const SInt16 unique = Unique1ID(type);
    if (OSErr err = ResError(); err != noErr)
        return err;
    id = unique;
    return noErr;
}

OSErr TFile::GetEOF(long& length)
{
    return QueryData(mDataRef, ::GetEOF, length);
}

OSErr TFile::SetEOF(long length)
{
    if (mDataRef == 0)
        return fnOpnErr;
    return ::SetEOF(mDataRef, length);
}

OSErr TFile::GetPos(long& position)
{
    return QueryData(mDataRef, GetFPos, position);
}

OSErr TFile::SetPos(SInt16 positionMode, long offset)
{
    if (mDataRef == 0)
        return fnOpnErr;
    return SetFPos(mDataRef, positionMode, offset);
}

OSErr TFile::GetComment(unsigned char* comment)
{
    DTPBRec pb = {};
    if (OSErr err = AddressComment(mSpec, pb); err != noErr)
        return err;
    pb.ioDTBuffer = reinterpret_cast<Ptr>(comment + 1);
    pb.ioDTReqCount = 255;
    if (OSErr err = PBDTGetCommentSync(&pb); err != noErr)
        return err;
    comment[0] = UInt8(pb.ioDTActCount);
    return noErr;
}

OSErr TFile::SetComment(ConstStr255Param comment)
{
    DTPBRec pb = {};
    if (OSErr err = AddressComment(mSpec, pb); err != noErr)
        return err;
    pb.ioDTBuffer = reinterpret_cast<Ptr>(const_cast<unsigned char*>(comment + 1));
    pb.ioDTReqCount = comment[0];
    return PBDTSetCommentSync(&pb);
}

long TFile::Size()
{
    long length = 0;
    return GetEOF(length) == noErr ? length : 0;
}

UInt32 TFile::CrDt()
{
    UInt32 created = 0, modified = 0;
    return GetDate(created, modified) == noErr ? created : 0;
}

UInt32 TFile::MdDt()
{
    UInt32 created = 0, modified = 0;
    return GetDate(created, modified) == noErr ? modified : 0;
}

OSErr TFile::GetPath(const FSSpec& spec, unsigned char* path, SInt16 urlForm, SInt16 folderOnly)
{
    path[0] = 0;
    std::string plain;
    Str63 name;
    CInfoPBRec pb = {};
    pb.ioNamePtr = name;
    pb.ioVRefNum = spec.vRefNum;
    pb.ioDirID = spec.parID;
    pb.ioFDirIndex = -1;
    OSErr err = PBGetCatInfoSync(&pb);
    if (err != noErr)
        return err;
    plain.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    plain += ':';
    for (int depth = 0; pb.ioDrDirID != fsRtDirID; ++depth) {
        if (depth == kMaxFolderDepth) {
            err = paramErr;
            break;
        }
        pb.ioDirID = pb.ioDrParID;
        pb.ioFDirIndex = -1;
        if ((err = PBGetCatInfoSync(&pb)) != noErr)
            break;
        plain.insert(0, std::string(reinterpret_cast<const char*>(name + 1), name[0]) + ":");
    }
    if (err == noErr && !folderOnly)
        plain.append(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
    const std::string result = urlForm ? UrlForm(plain) : plain;
    if (result.size() > kMaxPathLength)
        return paramErr; // a Str255 cannot hold it
    path[0] = UInt8(result.size());
    std::memcpy(path + 1, result.data(), result.size());
    return err;
}
