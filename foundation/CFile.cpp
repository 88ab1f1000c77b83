/*
 * Turns a stored parent-folder FSRef and a Unicode name into File Manager and Resource Manager
 * calls on one item. Specify resolves the folder once; later operations build the item's own FSRef
 * from it through ItemRef, so the item need not exist before it is used. Open fills mDataRef and
 * mResourceRef, where 0 means closed, and reads and writes through a closed fork return fnOpnErr.
 * Many operations run inside Guarded, which turns a thrown CFail back into a returned code.
 * Specify and Change call Close first, because the open references and the folder iterator belong
 * to the old item.
 */
#include "foundation/CFile.h"

#include "foundation/CFail.h"
#include "foundation/Format.h"
#include "foundation/OpenForks.h"
#include "foundation/StrUtils.h"
#include "foundation/XMemory.h"
#include "framework/core/StCurrentResFile.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UnicodeConverter.h"

#include <cctype>
#include <cstring>
#include <unistd.h>

// One buffer serves all CFile objects, so a pointer from Full keeps its path only until the next
// Print or Full on any of them. Copy the text to keep it, as Index does.
char CFile::fBuff[CFile::kBufferSize];

namespace {

constexpr const char* kUnit = "SVXLMLFile";
constexpr char kSeparator = '/';
constexpr SInt16 kFolderDeleteFailed = 20;
constexpr int kTemporaryNames = 10000;

// noErr passes straight through, so calls can be wrapped one after another and the first error
// ends the body.
void FailIf(OSErr err, int line)
{
    FailedErr(err, SInt16(line), kUnit);
}

// Runs an operation; a failure goes to the chosen handler and becomes the result.
template <class Body>
SInt16 Guarded(Body&& body)
{
    // Another exception, such as std::bad_alloc from a string, passes through to the caller.
    // Guarded calls may nest: the inner one reports its failure and returns the code, an outer
    // FailIf throws that code again, and the handler runs once per level.
    try {
        body();
        return noErr;
    } catch (const CFail& failure) {
        CFail::CallFailHandler(failure);
        return failure.GetError();
    }
}

bool RomanToUnicode(const unsigned char* pascal, HFSUniStr255& name)
{
    TextToUnicodeInfo info = nullptr;
    if (CreateTextToUnicodeInfoByEncoding(kTextEncodingMacRoman, &info) != noErr)
        return false;
    ByteCount length = 0;
    const OSStatus status = ConvertFromPStringToUnicode(info, pascal, sizeof(name.unicode), &length, name.unicode);
    DisposeTextToUnicodeInfo(&info);
    // The fallback status means that some characters were replaced by substitutes, which still
    // gives a name.
    if (status != noErr && status != kTECUsedFallbacksStatus)
        return false;
    // The converter counts bytes, the name 16-bit units: "a.txt" gives 10 bytes and length 5.
    name.length = UInt16(length / 2);
    return true;
}

std::string UnicodeToRoman(const HFSUniStr255& name)
{
    UnicodeToTextInfo info = nullptr;
    // Starts as an empty Pascal string, so the result is an empty name when no converter can be
    // made.
    Str255 text = {0};
    if (CreateUnicodeToTextInfoByEncoding(kTextEncodingMacRoman, &info) == noErr) {
        ConvertFromUnicodeToPString(info, ByteCount(name.length) * 2, name.unicode, text);
        DisposeUnicodeToTextInfo(&info);
    }
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Bytes of a resource into a new XAlloc block; a resource not loaded before is released after.
SInt16 CopyOut(Handle resource, bool wasLoaded, void*& data, UInt32& size)
{
    if (!wasLoaded)
        LoadResource(resource);
    const Size length = *resource ? GetHandleSize(resource) : 0;
    void* block = XAlloc(static_cast<unsigned long>(length));
    if (block && length > 0)
        std::memcpy(block, *resource, size_t(length));
    // Releasing frees the handle's memory, so the copy must be finished by now and callers must
    // not use the handle afterwards. A resource that was already in memory stays, since other code
    // may hold its handle.
    if (!wasLoaded)
        ReleaseResource(resource);
    // Tested only after the release, so a failed allocation does not leave the resource loaded;
    // data and size then keep their old values.
    if (!block)
        return memFullErr;
    data = block;
    size = UInt32(length);
    return noErr;
}

// The data fork's size or mark as the 32-bit value callers take; 0 when there is none.
OSErr QueryDataFork(SInt16 dataRef, OSErr (*query)(SInt16, SInt64*), UInt32& value)
{
    // Stays 0 on each failing path. The cast below keeps the low 32 bits, so sizes and marks under
    // 4 GB come back exact.
    value = 0;
    if (dataRef == 0)
        return fnOpnErr;
    SInt64 found = 0;
    const OSErr err = query(dataRef, &found);
    if (err == noErr)
        value = UInt32(found);
    return err;
}

} // namespace

CFile::CFile(OSType type, OSType creator, SInt16 useData, SInt16 useResource, UInt32 dataPermission,
             UInt32 resourcePermission)
    : mType(type), mCreator(creator), mUseData(useData), mUseResource(useResource), mDataPermission(dataPermission),
      mResourcePermission(resourcePermission)
{
    mName.length = 0;
    std::memset(&mParentRef, 0, sizeof(mParentRef));
}

CFile::CFile(const HFSUniStr255& name, const char* folderPath, OSType type, OSType creator, SInt16 useData,
             SInt16 useResource, UInt32 dataPermission, UInt32 resourcePermission)
    : CFile(type, creator, useData, useResource, dataPermission, resourcePermission)
{
    // Specify is virtual, but during construction CFile's own version runs, even for a derived
    // object. If the path cannot be resolved, mParentRef keeps the zero bytes set by the shared
    // constructor.
    Specify(name, folderPath);
}

CFile::CFile(const char* name, const char* folderPath, OSType type, OSType creator, SInt16 useData,
             SInt16 useResource, UInt32 dataPermission, UInt32 resourcePermission)
    : CFile(type, creator, useData, useResource, dataPermission, resourcePermission)
{
    Specify(name, folderPath);
}

CFile::~CFile()
{
    // As in the constructors, this is CFile's own Close even when a derived class overrides it.
    Close();
}

SInt16 CFile::Specify(const HFSUniStr255& name, const char* folderPath)
{
    Close();
    mName = name;
    return Guarded([&] {
        // The null test must come first, since strlen needs a real string. A path of exactly 1024
        // characters is still accepted.
        if (!folderPath || std::strlen(folderPath) > kMaxPathLength)
            FailIf(bdNamErr, __LINE__);
        mFolderPath = folderPath;
        FSRef parent;
        // PathToFSRef reports a failure itself and returns the code; FailIf raises it again to
        // leave this body before mParentRef changes.
        FailIf(PathToFSRef(folderPath, parent), __LINE__);
        mParentRef = parent;
    });
}

SInt16 CFile::Specify(const char* name, const char* folderPath)
{
    HFSUniStr255 unicode = {0, {}};
    StrBuf pascal;
    // A null name, or one that cannot be converted, becomes the empty name; the folder is still
    // resolved.
    if (name && !RomanToUnicode(strC2P(pascal, name), unicode))
        unicode.length = 0;
    return Specify(unicode, folderPath);
}

void CFile::Change(OSType type, OSType creator, SInt16 useData, SInt16 useResource, UInt32 dataPermission,
                   UInt32 resourcePermission)
{
    // Open forks carry the old permissions, so they are closed before the settings change. The
    // name and folder stay, and the next Open uses the new values.
    Close();
    mType = type;
    mCreator = creator;
    mUseData = useData;
    mUseResource = useResource;
    mDataPermission = dataPermission;
    mResourcePermission = resourcePermission;
    mTemporaryName = 0;
}

SInt16 CFile::ItemRef(FSRef& ref)
{
    // Fails when the item does not exist, so Check and the folder form of Create also use it as an
    // existence test.
    return FSMakeFSRefUnicode(&mParentRef, mName.length, mName.unicode, TextEncoding(0), &ref);
}

SInt16 CFile::GetInfo(OSType& type, OSType& creator, char* name, char* extension)
{
    type = kUnknownType;
    creator = kUnknownType;
    if (name && extension) {
        std::strcpy(name, "???");
        std::strcpy(extension, "???");
        const std::string roman = UnicodeToRoman(mName);
        std::memcpy(name, roman.c_str(), roman.size() + 1);
        const size_t dot = roman.rfind('.');
        if (dot != std::string::npos && roman.size() - dot <= 4) {
            size_t i = 0;
            // The UInt8 cast matters because tolower is undefined for negative values, and Mac
            // Roman characters above 127 can be negative as char.
            for (size_t at = dot + 1; at < roman.size(); ++at)
                extension[i++] = char(std::tolower(UInt8(roman[at])));
            extension[i] = 0;
        }
    }
    // The name and extension are already filled, so they hold even when the item is missing and
    // only type and creator stay unknown.
    return Guarded([&] {
        FSRef ref;
        FailIf(ItemRef(ref), __LINE__);
        FSCatalogInfo info;
        FailIf(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr), __LINE__);
        FInfo finder;
        std::memcpy(&finder, info.finderInfo, sizeof(finder));
        type = finder.fdType;
        creator = finder.fdCreator;
    });
}

SInt16 CFile::CreateTemporaryName()
{
    // Each candidate is created exclusively, so no other process can take it in between.
    FSCatalogInfo info = {};
    for (int n = 1; n <= kTemporaryNames; ++n) {
        char candidate[16];
        // Runs from ktemp_0001 to ktemp_10000; the last has 11 characters and still fits the 16
        // bytes.
        std::snprintf(candidate, sizeof(candidate), "ktemp_%04d", n);
        HFSUniStr255 name = {UInt16(std::strlen(candidate)), {}};
        for (UInt16 i = 0; i < name.length; ++i)
            name.unicode[i] = UniChar(candidate[i]);
        const OSErr err = FSCreateFileUnicode(&mParentRef, name.length, name.unicode, kFSCatInfoNone, &info, nullptr, nullptr);
        if (err == noErr) {
            mName = name;
            return noErr;
        }
        // Only a name already taken leads to the next number; another error would probably repeat
        // for each candidate, so it ends the search.
        if (err != dupFNErr)
            return err;
    }
    return dupFNErr;
}

SInt16 CFile::Create(SInt16 replace)
{
    return Guarded([&] {
        bool exists = false;
        // A temporary file is created here under its new name, so the steps below treat it as
        // existing and only set its type and creator.
        if (mTemporaryName == 1 && mName.length == 0) {
            FailIf(CreateTemporaryName(), __LINE__);
            exists = true;
        } else if (replace == 1) {
            // The result is not checked because Delete also fails when there is no old file. If
            // one remains, creating the data file below fails with dupFNErr.
            Delete();
        }
        FSCatalogInfo info = {};
        FInfo finder = {};
        finder.fdType = mType;
        finder.fdCreator = mCreator;
        std::memcpy(info.finderInfo, &finder, sizeof(finder));
        FSRef ref;
        // Three cases follow. With data wanted, the file is created with its type and creator, and
        // ref is filled. A temporary file gets them through FSSetCatalogInfo. With only resources
        // wanted, nothing happens here and FSCreateResFile makes the file itself.
        if (mUseData == 1 && !exists) {
            FailIf(FSCreateFileUnicode(&mParentRef, mName.length, mName.unicode, kFSCatInfoFinderInfo, &info, &ref, nullptr),
                  __LINE__);
            exists = true;
        } else if (exists) {
            FailIf(ItemRef(ref), __LINE__);
            FailIf(FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info), __LINE__);
        }
        if (mUseResource == 1) {
            if (exists) {
                // The file is there already: give it a resource fork.
                FSSpec spec;
                // FSpCreateResFile needs an FSSpec, so the ref filled by one of the branches above
                // is converted first.
                FailIf(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr), __LINE__);
                FSpCreateResFile(&spec, mCreator, mType, 0);
            } else {
                FSCreateResFile(&mParentRef, mName.length, mName.unicode, kFSCatInfoFinderInfo, &info, nullptr, nullptr);
            }
            // The creation calls return no error themselves; ResError must be read before another
            // Resource Manager call replaces it.
            FailIf(ResError(), __LINE__);
        }
    });
}

SInt16 CFile::Create()
{
    FSRef ref;
    FSCatalogInfo info;
    // An existing folder is kept with its contents and counts as success, while a file of that
    // name is deleted to make room.
    if (ItemRef(ref) == noErr && FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) == noErr) {
        if (info.nodeFlags & kFSNodeIsDirectoryMask)
            return noErr;
        if (FSDeleteObject(&ref) != noErr)
            return kFolderDeleteFailed;
    }
    return FSCreateDirectoryUnicode(&mParentRef, mName.length, mName.unicode, kFSCatInfoNone, nullptr, nullptr,
                                    nullptr, nullptr);
}

SInt16 CFile::Delete()
{
    // The File Manager refuses to delete a file that is open, so the forks are closed first. An
    // error from Close returns directly, without going to the failure handler.
    if (SInt16 err = Close(); err != noErr)
        return err;
    return Guarded([&] {
        FSRef ref;
        FailIf(ItemRef(ref), __LINE__);
        FailIf(FSDeleteObject(&ref), __LINE__);
    });
}

SInt16 CFile::Open()
{
    return Guarded([&] {
        FSRef ref;
        // The item is looked up only when a wanted fork is still closed, so a second Open with
        // everything open does nothing and succeeds.
        if ((mUseData == 1 && mDataRef == 0) || (mUseResource == 1 && mResourceRef == 0))
            FailIf(ItemRef(ref), __LINE__);
        if (mUseData == 1 && mDataRef == 0) {
            HFSUniStr255 dataFork;
            FSGetDataForkName(&dataFork);
            SInt16 refNum = 0;
            FailIf(FSOpenFork(&ref, dataFork.length, dataFork.unicode, SInt8(mDataPermission & 0xFF), &refNum), __LINE__);
            mDataRef = refNum;
        }
        if (mUseResource == 1 && mResourceRef == 0) {
            // A failure here leaves the data fork open. Another Open then tries only the resource
            // fork, and Close still has the data reference to work with.
            const SInt16 refNum = FSOpenResFile(&ref, SInt8(mResourcePermission & 0xFF));
            if (refNum == -1)
                FailIf(ResourceNotFound(), __LINE__);
            mResourceRef = refNum;
        }
    });
}

SInt16 CFile::Close()
{
    // The forks go first; if they fail to close, the iterator is kept for a later Close.
    if (OSErr err = CloseOpenForks(mDataRef, mResourceRef); err != noErr)
        return err;
    if (mIterator) {
        if (OSErr err = FSCloseIterator(mIterator); err != noErr)
            return err;
        // Cleared so that Index opens a new iterator and starts at the first item.
        mIterator = nullptr;
    }
    return noErr;
}

SInt16 CFile::PrintLine(const char* format, va_list args)
{
    char* end = Format(fBuff, sizeof(fBuff) - 1, format, args); // room kept for the line's end
    *end++ = '\r';
    *end = 0;
    // fsFromLEOF with offset 0 appends wherever the mark stands. With the data fork closed, the
    // line is only left in fBuff.
    if (mDataRef != 0)
        FSWriteFork(mDataRef, fsFromLEOF, 0, ByteCount(end - fBuff), fBuff, nullptr);
    return noErr;
}

SInt16 CFile::Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintLine(format, args);
    va_end(args);
    return noErr;
}

SInt16 CFile::Print(int stringNumber, ...)
{
    char format[255];
    // The numbered string becomes the format, so its placeholders must match the caller's
    // arguments in type and order.
    Bstrget(format, stringNumber);
    va_list args;
    va_start(args, stringNumber);
    PrintLine(format, args);
    va_end(args);
    return noErr;
}

SInt16 CFile::Count(OSType type, SInt16& count)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    // Count1Resources and the Get1 calls search only the current resource file, so this one must
    // be current. The return value is computed before the object is destroyed at the end of the
    // scope.
    StCurrentResFile current(mResourceRef);
    count = Count1Resources(type);
    return ResError();
}

SInt16 CFile::Index(void*& data, UInt32& size, OSType type, SInt16 index, SInt16& id, unsigned char* name)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    // The index counts from 1. As the lookup does not load, a null master pointer (*found) shows
    // that the data was not in memory before.
    Handle found = LookUpWithoutLoading([&] { return Get1IndResource(type, index); });
    if (!found)
        return ResourceNotFound();
    ResType foundType;
    Str255 foundName;
    SInt16 foundID;
    // Must come before CopyOut, which may release the resource and leave the handle invalid.
    GetResInfo(found, &foundID, &foundType, foundName);
    if (SInt16 err = CopyOut(found, *found != nullptr, data, size); err != noErr)
        return err;
    id = foundID;
    // Copies the length byte and that many characters, so name needs up to 256 bytes.
    if (name)
        std::memcpy(name, foundName, size_t(foundName[0]) + 1);
    return noErr;
}

SInt16 CFile::Read(void*& data, UInt32& size, OSType type, SInt16 id, const unsigned char* name)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    // A name that is not empty wins, and id is then ignored.
    Handle found = LookUpWithoutLoading(
        [&] { return name && name[0] ? Get1NamedResource(type, name) : Get1Resource(type, id); });
    if (!found)
        return ResourceNotFound();
    return CopyOut(found, *found != nullptr, data, size);
}

SInt16 CFile::Write(const void* data, UInt32 size, OSType type, SInt16 id, const unsigned char* name)
{
    if (mResourceRef == 0)
        return fnOpnErr;
    StCurrentResFile current(mResourceRef);
    // The one of that name, and one of that ID too: two resources of one type and ID would be ambiguous.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && !(name && name[0]))
            continue;
        // Writing ID 128 with the name "A" first removes a resource named "A", whatever its ID,
        // then one with ID 128, whatever its name. Without a name only the second pass runs.
        Handle existing = LookUpWithoutLoading(
            [&] { return pass == 0 ? Get1NamedResource(type, name) : Get1Resource(type, id); });
        if (!existing)
            continue;
        // RemoveResource takes the entry out of the file's map but leaves the memory as a plain
        // handle, which is why DisposeHandle follows.
        RemoveResource(existing);
        if (OSErr err = ResError(); err != noErr)
            return err;
        DisposeHandle(existing);
    }
    Handle copy = nullptr;
    // The Resource Manager needs a handle of its own; the caller keeps its buffer.
    if (OSErr err = PtrToHand(data, &copy, long(size)); err != noErr)
        return err;
    static const unsigned char kNoName[] = {0};
    // Once this succeeds, the handle belongs to the resource file; if it fails, the handle is
    // still ours to dispose of.
    AddResource(copy, type, id, name ? name : kNoName);
    if (OSErr err = ResError(); err != noErr) {
        DisposeHandle(copy);
        return err;
    }
    ::WriteResource(copy);
    // Saved now because DetachResource sets ResError anew.
    const OSErr err = ResError();
    DetachResource(copy);
    // Only a detached handle may be disposed of directly; otherwise the resource map would still
    // refer to freed memory.
    if (ResError() == noErr)
        DisposeHandle(copy);
    return err;
}

SInt16 CFile::Read(void* buffer, UInt32 count, SInt16 positionMode, long offset)
{
    if (mDataRef == 0)
        return fnOpnErr;
    // No actual count is asked for, so a read past the end shows only as eofErr, not as the number
    // of bytes read.
    return FSReadFork(mDataRef, UInt16(positionMode), offset, count, buffer, nullptr);
}

SInt16 CFile::Write(const void* buffer, UInt32 count, SInt16 positionMode, long offset)
{
    if (mDataRef == 0)
        return fnOpnErr;
    return FSWriteFork(mDataRef, UInt16(positionMode), offset, count, buffer, nullptr);
}

SInt16 CFile::GetDate(UInt32& created, UInt32& modified)
{
    return Guarded([&] {
        FSRef ref;
        FailIf(ItemRef(ref), __LINE__);
        FSCatalogInfo info;
        FailIf(FSGetCatalogInfo(&ref, kFSCatInfoCreateDate | kFSCatInfoContentMod, &info, nullptr, nullptr, nullptr),
              __LINE__);
        created = UTC2secs(info.createDate);
        modified = UTC2secs(info.contentModDate);
    });
}

SInt16 CFile::SetDate(UInt32 created, UInt32 modified)
{
    return Guarded([&] {
        FSRef ref;
        FailIf(ItemRef(ref), __LINE__);
        FSCatalogInfo info = {};
        // secs2UTC returns the same static record each time, so its value is copied here before
        // the next call overwrites it.
        info.createDate = *secs2UTC(created);
        info.contentModDate = *secs2UTC(modified);
        FailIf(FSSetCatalogInfo(&ref, kFSCatInfoCreateDate | kFSCatInfoContentMod, &info), __LINE__);
    });
}

SInt16 CFile::GetEOF(UInt32& length)
{
    return QueryDataFork(mDataRef, FSGetForkSize, length);
}

SInt16 CFile::SetEOF(UInt32 length)
{
    if (mDataRef == 0)
        return fnOpnErr;
    return FSSetForkSize(mDataRef, fsFromStart, length);
}

SInt16 CFile::GetPos(UInt32& position)
{
    return QueryDataFork(mDataRef, FSGetForkPosition, position);
}

SInt16 CFile::SetPos(SInt16 positionMode, UInt32 offset)
{
    if (mDataRef == 0)
        return fnOpnErr;
    return FSSetForkPosition(mDataRef, UInt16(positionMode), offset);
}

bool CFile::Check()
{
    FSRef ref;
    return ItemRef(ref) == noErr;
}

SInt16 CFile::Query(SInt16& hasData, SInt16& hasResources, SInt16& isFolder, SInt16& hasItems)
{
    hasData = hasResources = isFolder = hasItems = 0;
    return Guarded([&] {
        FSRef ref;
        FailIf(ItemRef(ref), __LINE__);
        FSCatalogInfo info;
        FailIf(FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoValence | kFSCatInfoDataSizes | kFSCatInfoRsrcSizes,
                               &info, nullptr, nullptr, nullptr),
              __LINE__);
        // The valence is the number of items in a folder. An empty folder gives isFolder 1 and
        // hasItems 0; a file with only a resource fork gives hasResources 1 and the rest 0.
        if (info.nodeFlags & kFSNodeIsDirectoryMask) {
            isFolder = 1;
            hasItems = info.valence > 0;
        } else {
            hasData = info.dataLogicalSize > 0;
            hasResources = info.rsrcLogicalSize > 0;
        }
    });
}

bool CFile::IsDirectory()
{
    SInt16 hasData, hasResources, isFolder, hasItems;
    return Query(hasData, hasResources, isFolder, hasItems) == noErr && isFolder == 1;
}

SInt16 CFile::Hide()
{
    return Guarded([&] {
        FSRef ref;
        FailIf(ItemRef(ref), __LINE__);
        FSCatalogInfo info;
        // The information is read first so that writing it back changes only the invisible flag
        // and keeps the type, creator and other flags.
        FailIf(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr), __LINE__);
        FInfo finder; // the flags sit at the same place for files and folders
        std::memcpy(&finder, info.finderInfo, sizeof(finder));
        finder.fdFlags |= kIsInvisible;
        std::memcpy(info.finderInfo, &finder, sizeof(finder));
        FailIf(FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info), __LINE__);
    });
}

CFile* CFile::Index()
{
    CFile* next = nullptr;
    const SInt16 err = Guarded([&] {
        // The iterator stays open between calls and holds the place in the folder; Close, and so
        // Specify and Change, drops it.
        if (!mIterator) {
            FSRef folder;
            FailIf(ItemRef(folder), __LINE__);
            FSIterator iterator = nullptr;
            FailIf(FSOpenIterator(&folder, kFSIterateFlat, &iterator), __LINE__);
            mIterator = iterator;
        }
        ItemCount count = 0;
        HFSUniStr255 name;
        const OSErr status = FSGetCatalogInfoBulk(mIterator, 1, &count, nullptr, kFSCatInfoNone, nullptr, nullptr,
                                                  nullptr, &name);
        // The count decides, not the status, since the File Manager may return errFSNoMoreItems
        // together with the last item. A count of 0 with noErr is turned into an error, so the
        // body ends here either way.
        if (count == 0)
            FailIf(status != noErr ? status : errFSNoMoreItems, __LINE__);
        std::string folderPath = Full();
        // The added separator must still fit the limit Specify checks: 1023 characters pass, 1024
        // do not.
        if (folderPath.empty() || folderPath.size() + 1 > kMaxPathLength)
            FailIf(bdNamErr, __LINE__);
        folderPath += kSeparator;
        next = new CFile(name, folderPath.c_str(), kUnknownType, kUnknownType, 1, 0, fsRdWrPerm, fsRdWrPerm);
    });
    // Reached at the normal end of the folder as well as after a real error.
    if (err != noErr && mIterator) {
        FSCloseIterator(mIterator);
        mIterator = nullptr; // the next call starts at the first item again
    }
    return next;
}

char* CFile::Full()
{
    const std::string roman = UnicodeToRoman(mName);
    fBuff[0] = 0;
    // The parts are joined without a separator, so the folder path must end in one: "/a/" and
    // "b.txt" give "/a/b.txt". If they do not fit, the result is an empty string, which Index
    // tests for.
    if (mFolderPath.size() + roman.size() < sizeof(fBuff)) {
        std::memcpy(fBuff, mFolderPath.data(), mFolderPath.size());
        std::memcpy(fBuff + mFolderPath.size(), roman.c_str(), roman.size() + 1);
    }
    return fBuff;
}

UInt32 CFile::Size()
{
    UInt32 length = 0;
    // An open fork is asked for its current size, a closed file through its catalog entry. Only
    // the data fork counts, and 0 means either empty or failed.
    if (mDataRef != 0)
        return GetEOF(length) == noErr ? length : 0;
    FSRef ref;
    FSCatalogInfo info;
    if (ItemRef(ref) != noErr || FSGetCatalogInfo(&ref, kFSCatInfoDataSizes, &info, nullptr, nullptr, nullptr) != noErr)
        return 0;
    return UInt32(info.dataLogicalSize);
}

UInt32 CFile::CrDt()
{
    UInt32 created = 0, modified = 0;
    // 0 stands for a date that could not be read; MdDt does the same.
    return GetDate(created, modified) == noErr ? created : 0;
}

UInt32 CFile::MdDt()
{
    UInt32 created = 0, modified = 0;
    return GetDate(created, modified) == noErr ? modified : 0;
}

SInt16 CFile::PathToFSRef(const char* path, FSRef& ref)
{
    return Guarded([&] {
        // A local result, so that the caller's ref stays untouched on failure.
        FSRef made;
        FailIf(FSPathMakeRef(reinterpret_cast<const UInt8*>(path), &made, nullptr), __LINE__);
        ref = made;
    });
}

SInt16 CFile::FSRefToPath(const FSRef& ref, char* path)
{
    return Guarded([&] { FailIf(FSRefMakePath(&ref, reinterpret_cast<UInt8*>(path), 256), __LINE__); });
}

bool ClosePath(char* path, size_t size)
{
    const size_t length = std::strlen(path);
    if (length > 0 && path[length - 1] == kSeparator)
        return true;
    // Room for the separator and the zero: with size 5, "abc" becomes "abc/", while "abcd" is
    // refused and left as it was.
    if (length + 2 > size)
        return false;
    path[length] = kSeparator;
    path[length + 1] = 0;
    return true;
}

const char* GetResourceFolder()
{
    // Our application folder holds the program and its Resources folder side by side.
    static std::string folder;
    // The returned pointer refers to this static string, so it holds only until the next call.
    folder.clear();
    char program[CFile::kMaxPathLength];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof(program) - 1);
    // readlink adds no zero and cuts long paths silently, so a completely filled buffer is treated
    // as cut and gives an empty result.
    if (length <= 0 || size_t(length) >= sizeof(program) - 1)
        return folder.c_str();
    const std::string path(program, size_t(length));
    const size_t slash = path.rfind(kSeparator);
    // "/opt/app/prog" gives "/opt/app/Resources/".
    if (slash != std::string::npos)
        folder = path.substr(0, slash + 1) + "Resources" + kSeparator;
    return folder.c_str();
}

UInt32 UTC2secs(const UTCDateTime& date)
{
    // Dates beyond 32 bits of seconds, from 2040 on, become the largest value instead of wrapping
    // round to early ones; fractions are dropped.
    return date.highSeconds != 0 ? 0xFFFFFFFF : date.lowSeconds;
}

UTCDateTime* secs2UTC(UInt32 seconds)
{
    static UTCDateTime date;
    date.highSeconds = 0;
    date.lowSeconds = seconds;
    date.fraction = 0;
    return &date;
}
