/*
 * Keeps the open resource files as a chain in memory and serves their resources as Memory Manager
 * handles. Opening parses a fork into entries. A lookup walks from the current file back to the
 * earliest, and HandleFor gives the first match a handle and enters it in the owners table,
 * through which later calls find the entry again. Changes are marked on the entry, taken from the
 * handle by TakeChangedData, and reach the disk when Update rewrites the whole fork for
 * UpdateResFile or CloseResFile. Outcomes are left in gResError for ResError to report.
 */
#include "toolbox/resources/Resources.h"

#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/NodeTable.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/ResourceFork.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>
#include <unordered_map>

using FileSystemBridge::ForkKind;

namespace {

constexpr ResID kFirstUniqueID = 128;

// A resource of an open file. The handle stays null until a lookup or AddResource supplies one,
// and becomes null again when Disown gives it up.
struct Entry : ResourceRecord {
    Handle handle = nullptr;
};

// An open fork. Path and kind together identify it, since both forks of one file can be open at
// once.
struct ResourceFile {
    SInt16 refNum = 0;
    std::string path;
    ForkKind kind = ForkKind::Resource;
    // Settled when the file is opened; SetResFileAttrs can clear it later but does not set it. The
    // toolbox's file keeps the default.
    bool writable = false;
    // Update writes only while this is set, and clears it after the write has succeeded.
    bool changed = false;
    UInt16 mapAttributes = 0;
    // Held by pointer, so the Entry addresses stored in owners stay the same when the vector grows
    // or loses an element.
    std::vector<std::unique_ptr<Entry>> entries;
};

// Points into the chain without owning anything. The record must be erased from owners no later
// than its entry or file goes, as RemoveResource and CloseResFile do.
struct Owner {
    ResourceFile* file;
    Entry* entry;
};

struct State {
    std::vector<std::unique_ptr<ResourceFile>> chain; // the toolbox's file first, then in opening order
    SInt16 current = 0;
    // While this is false, lookups hand out new handles empty, and LoadResource fills them on
    // request.
    bool resLoad = true;
    std::unordered_map<Handle, Owner> owners;
};

// One value per thread, so a call on one thread does not replace the error that another is about
// to read.
thread_local OSErr gResError = noErr;

OSErr SetError(OSErr err)
{
    gResError = err;
    return err;
}

std::string ToolboxResourcePath()
{
    // Installed beside the toolbox library; the build-time location serves when that fails.
    Dl_info info;
    // The address of ResError serves only to find the library this code was loaded from.
    if (::dladdr(reinterpret_cast<void*>(&ResError), &info) && info.dli_fname) {
        const std::string library = NodeTable::Normalize(info.dli_fname);
        const std::string candidate = NodeTable::Join(NodeTable::ParentOf(library), "grixtoolbox.rsrc");
        if (::access(candidate.c_str(), R_OK) == 0)
            return candidate;
    }
#ifdef GRIX_TOOLBOX_RESOURCES
    return GRIX_TOOLBOX_RESOURCES;
#else
    return {};
#endif
}

OSErr LoadFile(const std::string& path, ForkKind kind, SharedBytes& bytes, ResourceForkImage& image)
{
    auto data = std::make_shared<std::vector<UInt8>>();
    if (OSErr err = FileSystemBridge::ReadFork(path, kind, FileSystemBridge::kMaxResourceForkSize, *data); err != noErr)
        return err;
    // An empty fork gets its own code here, since Parse would report it as a damaged map.
    if (data->empty())
        return eofErr; // no resource fork at all
    bytes = data;
    return ResourceFork::Parse(bytes, image);
}

// Leaves refNum and writable at their defaults for the caller to set. Copying a record copies the
// shared pointer and not the data, so the entries share one buffer.
std::unique_ptr<ResourceFile> MakeFile(const std::string& path, ForkKind kind, const ResourceForkImage& image)
{
    auto file = std::make_unique<ResourceFile>();
    file->path = path;
    file->kind = kind;
    file->mapAttributes = image.mapAttributes;
    file->entries.reserve(image.records.size());
    for (const ResourceRecord& record : image.records) {
        auto entry = std::make_unique<Entry>();
        static_cast<ResourceRecord&>(*entry) = record;
        file->entries.push_back(std::move(entry));
    }
    return file;
}

// Lives as long as the process: resource handles stay valid to the end, and
// exit-time destructors never race the Memory Manager's.
State& Shared()
{
    // The lambda runs once, on the first call. A toolbox file that is absent or cannot be parsed
    // is no error: the chain then starts empty.
    static State* state = [] {
        State* made = new State;
        const std::string path = ToolboxResourcePath();
        SharedBytes bytes;
        ResourceForkImage image;
        if (!path.empty() && LoadFile(path, ForkKind::Data, bytes, image) == noErr) {
            auto file = MakeFile(path, ForkKind::Data, image);
            file->refNum = kSystemResFile;
            made->chain.push_back(std::move(file));
        }
        // Set even when the toolbox's file did not load. SearchPath then matches no file, and
        // lookups end in resNotFound.
        made->current = kSystemResFile;
        return made;
    }();
    return *state;
}

ResourceFile* FindFile(SInt16 refNum)
{
    // Callers may pass 0 for the toolbox's own file, which is stored under kSystemResFile.
    if (refNum == 0)
        refNum = kSystemResFile;
    for (auto& file : Shared().chain) {
        if (file->refNum == refNum)
            return file.get();
    }
    return nullptr;
}

// The current file, then the files opened before it; only the current one for the "1" calls.
std::vector<ResourceFile*> SearchPath(bool currentOnly)
{
    State& state = Shared();
    std::vector<ResourceFile*> files;
    auto it = std::find_if(state.chain.begin(), state.chain.end(),
                           [&](const auto& file) { return file->refNum == state.current; });
    if (it == state.chain.end())
        return files;
    // The index is signed, so the loop can end by passing below zero. With A, B and C opened in
    // that order and B current, the result is B, A; C is not searched.
    for (auto index = it - state.chain.begin(); index >= 0; --index) {
        files.push_back(state.chain[size_t(index)].get());
        if (currentOnly)
            break;
    }
    return files;
}

Owner* FindOwner(Handle h)
{
    if (!h)
        return nullptr;
    auto found = Shared().owners.find(h);
    return found == Shared().owners.end() ? nullptr : &found->second;
}

bool SameName(const std::string& name, ConstStr255Param wanted)
{
    // Wanted is a Pascal string: its length in the first byte, the characters after it. A null
    // pointer matches no name.
    return wanted && name.size() == wanted[0] && std::memcmp(name.data(), wanted + 1, name.size()) == 0;
}

// Copies the stored data into the handle, first giving it a block if it has none. A handle that
// already has a block must have room for entry.length bytes; callers pass either a new handle of
// that size or an empty one. False means that memory ran out.
bool FillHandle(Handle h, const Entry& entry)
{
    if (entry.length == 0)
        return true;
    if (!*h) {
        ReallocateHandle(h, Size(entry.length));
        if (MemError() != noErr)
            return false;
    }
    std::memcpy(*h, entry.bytes->data() + entry.offset, entry.length);
    return true;
}

// Returns the entry's handle, making it on first use. An entry has at most one, so repeated
// lookups get the same handle and see each other's edits.
Handle HandleFor(ResourceFile& file, Entry& entry)
{
    State& state = Shared();
    if (entry.handle) {
        // An existing handle is refilled only when its block is gone; filling a live one would
        // overwrite edits not yet saved.
        if (state.resLoad && !*entry.handle && entry.length > 0 && !FillHandle(entry.handle, entry)) {
            SetError(memFullErr);
            return nullptr;
        }
        SetError(noErr);
        return entry.handle;
    }
    Handle h = state.resLoad ? NewHandle(Size(entry.length)) : NewEmptyHandle();
    // The entry and owners are not touched until the data is in, so after a failure only the new
    // handle has to be undone.
    if (!h || (state.resLoad && !FillHandle(h, entry))) {
        if (h)
            DisposeHandle(h);
        SetError(memFullErr);
        return nullptr;
    }
    // The resource bit and the owners record go together: both are set here and in AddResource,
    // and both are cleared in Disown and RemoveResource.
    HSetRBit(h);
    entry.handle = h;
    state.owners[h] = {&file, &entry};
    SetError(noErr);
    return h;
}

// Stops at the first match in search order, so an entry in a later file hides one with the same
// type and ID in an earlier file. On a match the error comes from HandleFor; a lack of memory does
// not send the search on to the next file.
template <class Match>
Handle Find(bool currentOnly, Match match)
{
    for (ResourceFile* file : SearchPath(currentOnly)) {
        for (auto& entry : file->entries) {
            if (match(*entry))
                return HandleFor(*file, *entry);
        }
    }
    SetError(resNotFound);
    return nullptr;
}

Handle FindIndexed(bool currentOnly, ResType type, ResourceIndex index)
{
    if (index < 1) {
        SetError(resNotFound);
        return nullptr;
    }
    // The count runs on across files. With two matches in the current file and one in the file
    // before it, index 3 gives the latter.
    ResourceIndex seen = 0;
    // The type test must come first, so that ++seen runs only for entries of the wanted type.
    return Find(currentOnly, [&](const Entry& entry) { return entry.type == type && ++seen == index; });
}

// Adds up the entries file by file, so an ID present in two files counts twice, in step with the
// numbering of FindIndexed. The result is capped at 0x7FFF, the largest ResourceCount.
ResourceCount Count(bool currentOnly, ResType type)
{
    size_t count = 0;
    for (ResourceFile* file : SearchPath(currentOnly))
        count += size_t(std::count_if(file->entries.begin(), file->entries.end(),
                                      [&](const auto& entry) { return entry->type == type; }));
    SetError(noErr);
    return ResourceCount(std::min<size_t>(count, 0x7FFF));
}

// Lists each type once, in the order it is first met on the search path. The indexes of GetIndType
// and Get1IndType follow this order.
std::vector<ResType> Types(bool currentOnly)
{
    std::vector<ResType> types;
    for (ResourceFile* file : SearchPath(currentOnly)) {
        for (const auto& entry : file->entries) {
            if (std::find(types.begin(), types.end(), entry->type) == types.end())
                types.push_back(entry->type);
        }
    }
    return types;
}

// Moves the data of a changed resource from its handle into the file's pending image.
void TakeChangedData(ResourceFile& file, Entry& entry)
{
    // Without a handle there is no newer data than the stored bytes.
    if (!(entry.attributes & resChanged) || !entry.handle)
        return;
    const Size size = *entry.handle ? GetHandleSize(entry.handle) : 0;
    auto data = std::make_shared<std::vector<UInt8>>(size_t(size));
    if (size > 0)
        std::memcpy(data->data(), *entry.handle, size_t(size));
    // The data goes into a buffer of its own, because the old one may be shared with the file's
    // other entries.
    entry.bytes = data;
    entry.offset = 0;
    entry.length = size_t(size);
    entry.attributes &= ~resChanged;
    // The entry's mark is gone by now, so this flag is what tells Update that the data still has
    // to be written.
    file.changed = true;
}

// Rewrites the whole fork if anything in it has changed. A read-only file gives noErr without a
// write.
OSErr Update(ResourceFile& file)
{
    if (!file.writable)
        return noErr;
    // Comes before the test of file.changed because it can set that flag.
    for (auto& entry : file.entries)
        TakeChangedData(file, *entry);
    if (!file.changed)
        return noErr;
    ResourceForkImage image;
    image.mapAttributes = file.mapAttributes;
    // Copies only the ResourceRecord part of the entry; the handle stays behind.
    for (const auto& entry : file.entries)
        image.records.push_back(*entry);
    std::vector<UInt8> out;
    std::vector<size_t> offsets;
    if (OSErr err = ResourceFork::Serialize(image, out, &offsets); err != noErr)
        return err;
    auto written = std::make_shared<std::vector<UInt8>>(std::move(out));
    if (OSErr err = FileSystemBridge::ReplaceFork(file.path, file.kind, *written); err != noErr)
        return err;
    // Moves the entries over to the buffer just written, so the old ones can be freed. The image
    // was filled in the order of file.entries, so offsets[i] belongs to entry i. After a failed
    // write this is not reached: the entries keep their bytes, changed stays set, and a later
    // Update tries again.
    for (size_t i = 0; i < file.entries.size(); ++i) {
        file.entries[i]->bytes = written;
        file.entries[i]->offset = offsets[i];
    }
    file.changed = false;
    return noErr;
}

bool CanWrite(const std::string& path, ForkKind kind)
{
    // A replacement file is made beside the file, so its folder must be writable too.
    const std::string target = kind == ForkKind::Data ? path : NodeTable::ParentOf(path);
    return ::access(path.c_str(), W_OK) == 0 && ::access(NodeTable::ParentOf(path).c_str(), W_OK) == 0
        && ::access(target.c_str(), W_OK) == 0;
}

SInt16 OpenPath(const std::string& path, ForkKind kind, SInt8 permission)
{
    State& state = Shared();
    // A fork that is already open is made current instead of being loaded again. Two copies would
    // each hold their own entries, and the later save would replace the earlier one.
    for (auto& file : state.chain) {
        if (file->path == path && file->kind == kind) {
            state.current = file->refNum;
            SetError(noErr);
            return file->refNum;
        }
    }
    SharedBytes bytes;
    ResourceForkImage image;
    if (OSErr err = LoadFile(path, kind, bytes, image); err != noErr) {
        SetError(err);
        return -1;
    }
    const bool wantsWrite = permission != fsRdPerm;
    const bool canWrite = wantsWrite && CanWrite(path, kind);
    // With fsCurPerm a file that cannot be written is opened read-only; any other request to write
    // is refused.
    if (wantsWrite && !canWrite && permission != fsCurPerm) {
        SetError(permErr);
        return -1;
    }
    auto file = MakeFile(path, kind, image);
    // The map's own read-only attribute also turns writing off, but without an error.
    file->writable = canWrite && !(image.mapAttributes & mapReadOnly);
    file->refNum = FileSystemBridge::NewRefNum();
    if (file->refNum == 0) {
        SetError(tmfoErr);
        return -1;
    }
    // Must be read before the move on the next line, which leaves file null.
    state.current = file->refNum;
    state.chain.push_back(std::move(file));
    SetError(noErr);
    return state.current;
}

// An empty name selects the data fork and the system's resource fork name the resource fork; any
// other name gives paramErr.
OSErr ForkKindOfName(UniCharCount length, const UniChar* name, ForkKind& kind)
{
    HFSUniStr255 resourceName;
    FSGetResourceForkName(&resourceName);
    if (length == 0) {
        kind = ForkKind::Data;
        return noErr;
    }
    if (name && length == resourceName.length && std::equal(name, name + length, resourceName.unicode)) {
        kind = ForkKind::Resource;
        return noErr;
    }
    return paramErr;
}

// Gives an existing file an empty resource map; dupFNErr when the fork already holds something.
OSErr MakeEmptyFork(const std::string& path, ForkKind kind)
{
    std::vector<UInt8> existing;
    if (OSErr err = FileSystemBridge::ReadFork(path, kind, FileSystemBridge::kMaxResourceForkSize, existing);
        err != noErr)
        return err;
    if (!existing.empty())
        return dupFNErr;
    return FileSystemBridge::ReplaceFork(path, kind, ResourceFork::EmptyFork());
}

// Sets the error only on failure, so callers set noErr themselves once they are done.
Owner* OwnerOrError(Handle h, OSErr error = resNotFound)
{
    Owner* owner = FindOwner(h);
    if (!owner)
        SetError(error);
    return owner;
}

// The owner of a resource that may be changed: null with notFound set when it is no resource, with
// refused set when it is protected or its file is read-only.
Owner* ChangeableOwner(Handle h, OSErr notFound, OSErr refused)
{
    Owner* owner = OwnerOrError(h, notFound);
    if (owner && ((owner->entry->attributes & resProtected) || !owner->file->writable)) {
        SetError(refused);
        return nullptr;
    }
    return owner;
}

// The first ID from 128 up that no file in the search path uses for the type.
ResID UnusedID(ResType theType, bool currentOnly)
{
    // Counts in 32 bits so that id can reach 0x8000 and end the loop, which a 16-bit ResID could
    // not.
    for (SInt32 id = kFirstUniqueID; id <= 0x7FFF; ++id) {
        bool used = false;
        for (ResourceFile* file : SearchPath(currentOnly))
            used = used || std::any_of(file->entries.begin(), file->entries.end(),
                                       [&](const auto& e) { return e->type == theType && e->id == id; });
        if (!used) {
            SetError(noErr);
            return ResID(id);
        }
    }
    SetError(addResFailed);
    return 0;
}


// Takes a resource's handle away from the manager; false with the error set when it is not a
// resource or holds changes that would be lost.
bool Disown(Handle theResource)
{
    Owner* owner = OwnerOrError(theResource);
    if (!owner)
        return false;
    if (owner->entry->attributes & resChanged) {
        SetError(resAttrErr);
        return false;
    }
    // The entry stays in its file with its stored bytes, so a later lookup makes a new handle for
    // it.
    owner->entry->handle = nullptr;
    Shared().owners.erase(theResource);
    HClrRBit(theResource);
    return true;
}

} // namespace

OSErr ResError()
{
    return gResError;
}

// Asks for fsCurPerm, so the file opens for writing where that is possible and read-only
// otherwise.
SInt16 OpenResFile(ConstStr255Param fileName)
{
    return HOpenResFile(0, 0, fileName, fsCurPerm);
}

SInt16 HOpenResFile(SInt16 vRefNum, long dirID, ConstStr255Param fileName, SInt8 permission)
{
    std::string path;
    if (OSErr err = FileSystemBridge::ResolveName(vRefNum, dirID, fileName, path); err != noErr) {
        SetError(err);
        return -1;
    }
    return OpenPath(path, ForkKind::Resource, permission);
}

SInt16 FSpOpenResFile(const FSSpec* spec, SInt8 permission)
{
    if (!spec) {
        SetError(paramErr);
        return -1;
    }
    return HOpenResFile(spec->vRefNum, spec->parID, spec->name, permission);
}

SInt16 FSOpenResFile(const FSRef* ref, SInt8 permission)
{
    // Stays -1 on failure, since FSOpenResourceFile writes it only when the file was opened.
    SInt16 refNum = -1;
    HFSUniStr255 resourceName;
    FSGetResourceForkName(&resourceName);
    FSOpenResourceFile(ref, resourceName.length, resourceName.unicode, permission, &refNum);
    return refNum;
}

OSErr FSOpenResourceFile(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                         SInt16* refNum)
{
    if (!ref || !refNum)
        return SetError(paramErr);
    ForkKind kind;
    if (OSErr err = ForkKindOfName(forkNameLength, forkName, kind); err != noErr)
        return SetError(err);
    std::string path;
    if (OSErr err = FileSystemBridge::PathForRef(*ref, path); err != noErr)
        return SetError(err);
    const SInt16 opened = OpenPath(path, kind, permissions);
    // OpenPath has already stored the reason, which is passed on here.
    if (opened == -1)
        return gResError;
    *refNum = opened;
    return noErr;
}

void CreateResFile(ConstStr255Param fileName)
{
    HCreateResFile(0, 0, fileName);
}

void HCreateResFile(SInt16 vRefNum, long dirID, ConstStr255Param fileName)
{
    FSSpec spec;
    const OSErr err = FSMakeFSSpec(vRefNum, dirID, fileName, &spec);
    // A file that does not exist yet is the normal case here, so fnfErr goes on to the creation
    // below.
    if (err != noErr && err != fnfErr) {
        SetError(err);
        return;
    }
    FSpCreateResFile(&spec, kUnknownType, kUnknownType, 0);
}

void FSpCreateResFile(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode scriptTag)
{
    if (!spec) {
        SetError(paramErr);
        return;
    }
    std::string path;
    if (OSErr err = FileSystemBridge::PathForSpec(*spec, path); err != noErr) {
        SetError(err);
        return;
    }
    const bool made = ::access(path.c_str(), F_OK) != 0;
    if (made) {
        if (OSErr err = FSpCreate(spec, creator, fileType, scriptTag); err != noErr) {
            SetError(err);
            return;
        }
    }
    // A file that was already there is done at this point, even on success, so the type and
    // creator passed in are applied only to a new one.
    if (OSErr err = MakeEmptyFork(path, ForkKind::Resource); err != noErr || !made) {
        SetError(err);
        return;
    }
    // The fork's companion keeps the new file's type and creator too (without a fork they would
    // have had none to go into).
    FInfo info;
    // The information is read first so that its other fields are written back as they were.
    OSErr err = FSpGetFInfo(spec, &info);
    info.fdType = fileType;
    info.fdCreator = creator;
    if (err == noErr)
        err = FSpSetFInfo(spec, &info);
    SetError(err);
}

// Has no result of its own; callers learn of a failure through ResError.
void FSCreateResFile(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                     FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef, FSSpec* newSpec)
{
    HFSUniStr255 resourceName;
    FSGetResourceForkName(&resourceName);
    FSCreateResourceFile(parentRef, nameLength, name, whichInfo, catalogInfo, resourceName.length,
                         resourceName.unicode, newRef, newSpec);
}

OSErr FSCreateResourceFile(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                           FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, UniCharCount forkNameLength,
                           const UniChar* forkName, FSRef* newRef, FSSpec* newSpec)
{
    ForkKind kind;
    // Checked before the file is created, so a wrong fork name leaves no new file behind.
    if (OSErr err = ForkKindOfName(forkNameLength, forkName, kind); err != noErr)
        return SetError(err);
    FSRef ref;
    FSSpec spec;
    if (OSErr err = FSCreateFileUnicode(parentRef, nameLength, name, kFSCatInfoNone, nullptr, &ref, &spec); err != noErr)
        return SetError(err);
    std::string path;
    if (OSErr err = FileSystemBridge::PathForRef(ref, path); err != noErr)
        return SetError(err);
    if (OSErr err = MakeEmptyFork(path, kind); err != noErr)
        return SetError(err);
    // Set once the file has its fork: a resource fork's companion keeps the Finder information too.
    if (catalogInfo && whichInfo != kFSCatInfoNone) {
        if (OSErr err = FSSetCatalogInfo(&ref, whichInfo, catalogInfo); err != noErr)
            return SetError(err);
    }
    // The outputs are filled in only after each step has succeeded.
    if (newRef)
        *newRef = ref;
    if (newSpec)
        *newSpec = spec;
    return SetError(noErr);
}

void CloseResFile(SInt16 refNum)
{
    State& state = Shared();
    if (refNum == 0 || refNum == kSystemResFile) {
        SetError(noErr); // the toolbox's own file stays open
        return;
    }
    auto it = std::find_if(state.chain.begin(), state.chain.end(),
                           [&](const auto& file) { return file->refNum == refNum; });
    if (it == state.chain.end()) {
        SetError(resFNotFound);
        return;
    }
    // Must come before the handles are disposed of, because changed data may exist only in them.
    // The result is kept aside and reported at the end.
    const OSErr err = Update(**it);
    for (auto& entry : (*it)->entries) {
        if (entry->handle) {
            state.owners.erase(entry->handle);
            // The caller may have disposed of the handle already, so it is checked first.
            if (IsHandleValid(entry->handle))
                DisposeHandle(entry->handle);
        }
    }
    // The file opened just before this one takes over. With A, B and C open and B current, closing
    // B makes A current. This must precede the erase, which invalidates the iterator.
    if (state.current == refNum)
        state.current = it == state.chain.begin() ? kSystemResFile : (*(it - 1))->refNum;
    state.chain.erase(it);
    FileSystemBridge::FreeRefNum(refNum);
    SetError(err);
}

void UpdateResFile(SInt16 refNum)
{
    ResourceFile* file = FindFile(refNum);
    if (!file) {
        SetError(resFNotFound);
        return;
    }
    SetError(Update(*file));
}

SInt16 CurResFile()
{
    return Shared().current;
}

void UseResFile(SInt16 refNum)
{
    ResourceFile* file = FindFile(refNum);
    if (!file) {
        SetError(resFNotFound);
        return;
    }
    // Stores the file's own number and not the argument: 0 is accepted as an alias, but SearchPath
    // compares with the real refNum.
    Shared().current = file->refNum;
    SetError(noErr);
}

ResFileAttributes GetResFileAttrs(SInt16 refNum)
{
    ResourceFile* file = FindFile(refNum);
    if (!file) {
        SetError(resFNotFound);
        return 0;
    }
    SetError(noErr);
    // The changed and read-only bits are added from the file's flags, because the stored map
    // attributes do not follow them.
    UInt16 attrs = file->mapAttributes;
    if (file->changed)
        attrs |= mapChanged;
    if (!file->writable)
        attrs |= mapReadOnly;
    return ResFileAttributes(attrs);
}

void SetResFileAttrs(SInt16 refNum, ResFileAttributes attrs)
{
    ResourceFile* file = FindFile(refNum);
    if (!file) {
        SetError(resFNotFound);
        return;
    }
    // The two status bits live in fields of their own and can only be switched on here: leaving
    // mapReadOnly out of attrs does not make a file writable again.
    file->mapAttributes = UInt16(attrs & ~(mapChanged | mapReadOnly));
    if (attrs & mapReadOnly)
        file->writable = false;
    if (attrs & mapChanged)
        file->changed = true;
    SetError(noErr);
}

Handle GetResource(ResType theType, ResID theID)
{
    return Find(false, [&](const Entry& entry) { return entry.type == theType && entry.id == theID; });
}

Handle Get1Resource(ResType theType, ResID theID)
{
    return Find(true, [&](const Entry& entry) { return entry.type == theType && entry.id == theID; });
}

Handle GetNamedResource(ResType theType, ConstStr255Param name)
{
    return Find(false, [&](const Entry& entry) { return entry.type == theType && entry.hasName && SameName(entry.name, name); });
}

Handle Get1NamedResource(ResType theType, ConstStr255Param name)
{
    return Find(true, [&](const Entry& entry) { return entry.type == theType && entry.hasName && SameName(entry.name, name); });
}

Handle GetIndResource(ResType theType, ResourceIndex index)
{
    return FindIndexed(false, theType, index);
}

Handle Get1IndResource(ResType theType, ResourceIndex index)
{
    return FindIndexed(true, theType, index);
}

ResourceCount CountResources(ResType theType)
{
    return Count(false, theType);
}

ResourceCount Count1Resources(ResType theType)
{
    return Count(true, theType);
}

ResourceCount CountTypes()
{
    SetError(noErr);
    return ResourceCount(Types(false).size());
}

ResourceCount Count1Types()
{
    SetError(noErr);
    return ResourceCount(Types(true).size());
}

void GetIndType(ResType* theType, ResourceIndex index)
{
    const std::vector<ResType> types = Types(false);
    // An index outside 1 to the number of types gives type 0, with noErr.
    if (theType)
        *theType = index >= 1 && size_t(index) <= types.size() ? types[size_t(index) - 1] : 0;
    SetError(noErr);
}

void Get1IndType(ResType* theType, ResourceIndex index)
{
    const std::vector<ResType> types = Types(true);
    if (theType)
        *theType = index >= 1 && size_t(index) <= types.size() ? types[size_t(index) - 1] : 0;
    SetError(noErr);
}

void LoadResource(Handle theResource)
{
    Owner* owner = OwnerOrError(theResource);
    if (!owner)
        return;
    // A resource that was added and not yet taken over by WriteResource or Update has no stored
    // bytes to load from.
    if (!*theResource && owner->entry->bytes && !FillHandle(theResource, *owner->entry)) {
        SetError(memFullErr);
        return;
    }
    SetError(noErr);
}

void SetResLoad(Boolean load)
{
    Shared().resLoad = load;
}

void GetResInfo(Handle theResource, ResID* theID, ResType* theType, StringPtr name)
{
    Owner* owner = OwnerOrError(theResource);
    if (!owner)
        return;
    if (theID)
        *theID = owner->entry->id;
    if (theType)
        *theType = owner->entry->type;
    // The name goes out as a Pascal string of up to 255 characters, so the buffer needs room for
    // 256 bytes.
    if (name) {
        name[0] = UInt8(owner->entry->name.size());
        std::memcpy(name + 1, owner->entry->name.data(), owner->entry->name.size());
    }
    SetError(noErr);
}

void SetResInfo(Handle theResource, ResID theID, ConstStr255Param name)
{
    Owner* owner = ChangeableOwner(theResource, resNotFound, resAttrErr);
    if (!owner)
        return;
    owner->entry->id = theID;
    // A null name keeps the present one, while an empty string removes it.
    if (name) {
        owner->entry->hasName = name[0] > 0;
        owner->entry->name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    owner->file->changed = true;
    SetError(noErr);
}

ResAttributes GetResAttrs(Handle theResource)
{
    Owner* owner = OwnerOrError(theResource);
    if (!owner)
        return 0;
    SetError(noErr);
    return owner->entry->attributes;
}

void SetResAttrs(Handle theResource, ResAttributes attrs)
{
    Owner* owner = OwnerOrError(theResource);
    if (!owner)
        return;
    if (!owner->file->writable) {
        SetError(resAttrErr);
        return;
    }
    // resChanged is ChangedResource's to set.
    owner->entry->attributes = UInt8((attrs & ~resChanged) | (owner->entry->attributes & resChanged));
    owner->file->changed = true;
    SetError(noErr);
}

SInt16 HomeResFile(Handle theResource)
{
    Owner* owner = OwnerOrError(theResource);
    if (!owner)
        return -1;
    SetError(noErr);
    return owner->file->refNum;
}

long GetResourceSizeOnDisk(Handle theResource)
{
    Owner* owner = OwnerOrError(theResource);
    if (!owner)
        return -1;
    SetError(noErr);
    // The stored length can differ from the handle's size while edits are pending. Without stored
    // bytes the handle's own size is used.
    if (owner->entry->bytes)
        return long(owner->entry->length);
    return *theResource ? long(GetHandleSize(theResource)) : 0;
}

void AddResource(Handle theData, ResType theType, ResID theID, ConstStr255Param name)
{
    State& state = Shared();
    ResourceFile* file = FindFile(state.current);
    // A handle that already belongs to a resource is refused, since owners holds one entry per
    // handle.
    if (!theData || !IsHandleValid(theData) || FindOwner(theData) || !file || !file->writable) {
        SetError(addResFailed);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->type = theType;
    entry->id = theID;
    entry->hasName = name && name[0] > 0;
    if (entry->hasName)
        entry->name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    // The mark makes the next WriteResource or Update copy the data out of the handle; until then
    // the entry has no bytes.
    entry->attributes = UInt8(resChanged);
    entry->handle = theData;
    HSetRBit(theData);
    // Takes the entry's address before the next line moves it into the file; the object itself
    // does not move.
    state.owners[theData] = {file, entry.get()};
    file->entries.push_back(std::move(entry));
    file->changed = true;
    SetError(noErr);
}

void ChangedResource(Handle theResource)
{
    Owner* owner = ChangeableOwner(theResource, resNotFound, resAttrErr);
    if (!owner)
        return;
    // Only marks the resource. The data is read from the handle later, so edits made until then
    // are saved too.
    owner->entry->attributes |= resChanged;
    owner->file->changed = true;
    SetError(noErr);
}

void WriteResource(Handle theResource)
{
    Owner* owner = OwnerOrError(theResource);
    if (!owner)
        return;
    if (owner->entry->attributes & resProtected) {
        SetError(noErr);
        return;
    }
    if (!owner->file->writable) {
        SetError(wrPermErr);
        return;
    }
    // Takes the data into memory only; the file itself is written by the next Update.
    TakeChangedData(*owner->file, *owner->entry);
    SetError(noErr);
}

void RemoveResource(Handle theResource)
{
    Owner* owner = ChangeableOwner(theResource, rmvResFailed, rmvResFailed);
    if (!owner)
        return;
    // Both pointers are copied out first, because owner points into the table and is invalid after
    // the erase.
    ResourceFile* file = owner->file;
    Entry* entry = owner->entry;
    Shared().owners.erase(theResource);
    // The handle is not disposed of: from here on it is ordinary memory belonging to the caller.
    HClrRBit(theResource);
    std::erase_if(file->entries, [&](const auto& candidate) { return candidate.get() == entry; });
    file->changed = true;
    SetError(noErr);
}

// Leaves the handle to the caller and the resource in its file, so the next lookup gives a
// separate copy of the stored data.
void DetachResource(Handle theResource)
{
    if (Disown(theResource))
        SetError(noErr);
}

void ReleaseResource(Handle theResource)
{
    if (!Disown(theResource))
        return;
    // Comes after Disown, so owners keeps no record of a handle that is gone.
    DisposeHandle(theResource);
    SetError(noErr);
}

ResID Unique1ID(ResType theType)
{
    return UnusedID(theType, true);
}

ResID UniqueID(ResType theType)
{
    return UnusedID(theType, false);
}

void GetIndString(Str255 theString, SInt16 strListID, SInt16 index)
{
    if (!theString)
        return;
    // Cleared first, so that each early return below leaves an empty string.
    theString[0] = 0;
    Handle list = GetResource('STR#', strListID);
    if (!list || !*list || index < 1)
        return;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*list);
    const size_t size = size_t(GetHandleSize(list));
    // The list starts with a big-endian 16-bit count, followed by the Pascal strings one after
    // another.
    if (size < 2 || index > ((bytes[0] << 8) | bytes[1]))
        return;
    // Skips over the strings before the wanted one. With "ab" and "cde" and index 2, at goes from
    // 2 to 2 + 1 + 2 = 5, the length byte of "cde".
    size_t at = 2;
    for (SInt16 item = 1; item < index; ++item) {
        if (at >= size)
            return;
        at += 1 + bytes[at];
    }
    if (at >= size || bytes[at] > size - at - 1)
        return; // a list cut short gives nothing rather than bytes beyond it
    std::memcpy(theString, bytes + at, 1 + size_t(bytes[at]));
}

// Returns the resource's own handle and not a copy, so changes made through it show up in later
// lookups.
StringHandle GetString(SInt16 stringID)
{
    return reinterpret_cast<StringHandle>(GetResource('STR ', stringID));
}
