// FSSpecs, FSRefs, catalog information, creating, deleting, renaming and folder iteration.
#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/NameConversion.h"
#include "toolbox/files/NodeTable.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

static_assert(sizeof(FInfo) == 16 && sizeof(FXInfo) == 16 && sizeof(DInfo) == 16,
              "Finder information must fill the 16-byte catalog fields");

struct FSIteratorRecord {
    std::string folder;
    std::vector<std::string> leaves;
    size_t next = 0;
};

namespace {

std::string gDefaultFolder; // empty: the working directory

bool Exists(const std::string& path, bool* isDirectory = nullptr)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    if (isDirectory)
        *isDirectory = S_ISDIR(info.st_mode);
    return true;
}

// "name#1A2B.ext" names the item whose node id is 0x1A2B, when it lives in folder (whether or
// not it exists yet: the Save dialog names new files so). A name an exporter derived from one
// ("name#1A2B.ext[from Excel]") names the item's disk name with the same addition, so derived
// names keep the Unicode the user typed.
bool ResolveMangled(const std::string& folder, const std::string& macLeaf, std::string& path)
{
    const size_t hash = macLeaf.rfind('#');
    if (hash == std::string::npos)
        return false;
    UInt32 id = 0;
    size_t i = hash + 1;
    for (; i < macLeaf.size() && std::isxdigit(UInt8(macLeaf[i])) && i < hash + 9; ++i)
        id = id * 16 + UInt32(std::isdigit(UInt8(macLeaf[i])) ? macLeaf[i] - '0' : (macLeaf[i] | 0x20) - 'a' + 10);
    if (i == hash + 1 || (i < macLeaf.size() && macLeaf[i] != '.'))
        return false;
    std::string candidate;
    if (!NodeTable::PathForId(id, candidate) || NodeTable::ParentOf(candidate) != folder)
        return false;
    const std::string mangled = FileCatalog::MacLeafName(candidate);
    if (macLeaf.compare(0, mangled.size(), mangled) != 0)
        return false;
    std::string added;
    if (!FileNames::MacRomanToDisk(reinterpret_cast<const unsigned char*>(macLeaf.data()) + mangled.size(),
                                   macLeaf.size() - mangled.size(), added)
        || !FileCatalog::IsValidLeaf(NodeTable::LeafOf(candidate) + added))
        return false;
    path = candidate + added;
    return true;
}

OSErr LeafFromMacName(const std::string& macLeaf, std::string& diskLeaf)
{
    if (!FileNames::MacRomanToDisk(reinterpret_cast<const unsigned char*>(macLeaf.data()), macLeaf.size(), diskLeaf)
        || !FileCatalog::IsValidLeaf(diskLeaf))
        return bdNamErr;
    return noErr;
}

OSErr LeafFromUnicode(UniCharCount length, const UniChar* name, std::string& diskLeaf)
{
    if (!name || length == 0 || length > 255 || !FileNames::UnicodeToDisk(name, length, diskLeaf)
        || !FileCatalog::IsValidLeaf(diskLeaf))
        return bdNamErr;
    return noErr;
}

void CopyPascal(const std::string& text, StringPtr out, size_t capacity)
{
    const size_t length = std::min(text.size(), capacity);
    out[0] = UInt8(length);
    std::memcpy(out + 1, text.data(), length);
}

void FillCatalogInfo(const std::string& path, const FileCatalog::NodeInfo& node, FSCatalogInfoBitmap which,
                     FSCatalogInfo& info)
{
    std::memset(&info, 0, sizeof(info));
    info.nodeFlags = node.isDirectory ? kFSNodeIsDirectoryMask : 0;
    info.volume = kGrixVolumeRefNum;
    info.parentDirID = path == "/" ? UInt32(fsRtParID) : NodeTable::IdForPath(NodeTable::ParentOf(path));
    info.nodeID = NodeTable::IdForPath(path);
    info.createDate = FileCatalog::UTCFromUnix(node.createTime);
    info.contentModDate = FileCatalog::UTCFromUnix(node.modifyTime);
    info.attributeModDate = info.contentModDate;
    info.accessDate = FileCatalog::UTCFromUnix(node.accessTime);
    info.backupDate = node.backupTime ? FileCatalog::UTCFromUnix(node.backupTime) : UTCDateTime{};
    info.permissions[0] = node.owner;
    info.permissions[1] = node.group;
    info.permissions[2] = node.mode;
    if (node.isDirectory) {
        const DInfo folder = FileCatalog::DecodeDInfo(node.finderBytes);
        std::memcpy(info.finderInfo, &folder, sizeof(folder));
    } else {
        const FInfo file = FileCatalog::DecodeFInfo(node.finderBytes);
        std::memcpy(info.finderInfo, &file, sizeof(file));
    }
    const FXInfo extended = FileCatalog::DecodeFXInfo(node.finderBytes + 16);
    std::memcpy(info.extFinderInfo, &extended, sizeof(extended));
    info.dataLogicalSize = node.dataSize;
    info.dataPhysicalSize = (node.dataSize + 4095) / 4096 * 4096;
    info.rsrcLogicalSize = node.rsrcSize;
    info.rsrcPhysicalSize = (node.rsrcSize + 4095) / 4096 * 4096;
    if (node.isDirectory && (which & kFSCatInfoValence)) {
        std::vector<std::string> leaves;
        if (FileCatalog::ListFolder(path, leaves) == noErr)
            info.valence = UInt32(leaves.size());
    }
}

OSErr CreateWithInfo(const std::string& path, FileCatalog::ItemKind kind, FSCatalogInfoBitmap which,
                     const FSCatalogInfo* info, FSRef* newRef, FSSpec* newSpec)
{
    if (!info)
        which = kFSCatInfoNone;
    if (OSErr err = FileCatalog::CreateItem(path, kind); err != noErr)
        return err;
    FSRef ref;
    FileSystemBridge::RefForPath(path, ref);
    if (which != kFSCatInfoNone) {
        if (OSErr err = FSSetCatalogInfo(&ref, which, info); err != noErr) {
            FileCatalog::DeleteItem(path); // a failed call leaves no half-made item
            return err;
        }
    }
    FSSpec spec;
    if (newSpec && FileSystemBridge::SpecForPath(path, spec) == noErr)
        *newSpec = spec;
    if (newRef)
        *newRef = ref;
    return noErr;
}

// Path of the item a caller's FSSpec or FSRef names; paramErr for none.
OSErr PathOf(const FSSpec* spec, std::string& path)
{
    return spec ? FileSystemBridge::PathForSpec(*spec, path) : paramErr;
}

OSErr PathOf(const FSRef* ref, std::string& path)
{
    return ref ? FileSystemBridge::PathForRef(*ref, path) : paramErr;
}

// Deletes the file or empty folder an FSSpec or FSRef names.
template <typename Item>
OSErr DeleteItemOf(const Item* item)
{
    std::string path;
    if (OSErr err = PathOf(item, path); err != noErr)
        return err;
    return FileCatalog::DeleteItem(path);
}

// Path of a child, named in Unicode, of a folder ref; dirNFErr when the folder cannot be found.
OSErr ChildPath(const FSRef& parentRef, UniCharCount nameLength, const UniChar* name, std::string& path)
{
    std::string folder, leaf;
    if (FileSystemBridge::PathForRef(parentRef, folder) != noErr)
        return dirNFErr;
    if (OSErr err = LeafFromUnicode(nameLength, name, leaf); err != noErr)
        return err;
    path = NodeTable::Join(folder, leaf);
    return noErr;
}

// The catalog node of the plain file an FSSpec names; notAFileErr for a folder.
OSErr ReadFileNode(const FSSpec& spec, std::string& path, FileCatalog::NodeInfo& node)
{
    if (OSErr err = FileSystemBridge::PathForSpec(spec, path); err != noErr)
        return err;
    if (OSErr err = FileCatalog::ReadNodeInfo(path, node); err != noErr)
        return err;
    return node.isDirectory ? notAFileErr : noErr;
}

} // namespace

namespace FileSystemBridge {

OSErr PathForDirID(long dirID, std::string& path)
{
    std::string folder;
    if (dirID == 0)
        folder = gDefaultFolder.empty() ? NodeTable::Normalize(".") : gDefaultFolder;
    else if (dirID < 0 || !NodeTable::PathForId(UInt32(dirID), folder))
        return dirNFErr;
    bool isDirectory = false;
    if (!Exists(folder, &isDirectory) || !isDirectory)
        return dirNFErr;
    path = folder;
    return noErr;
}

OSErr ResolveName(SInt16 vRefNum, long dirID, ConstStr255Param name, std::string& path)
{
    if (vRefNum != 0 && vRefNum != kGrixVolumeRefNum && vRefNum != kOnSystemDisk)
        return nsvErr;
    const std::string text = name ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string();
    const size_t firstColon = text.find(':');
    std::string current;
    size_t position = 0;
    if (firstColon != std::string::npos && firstColon > 0) {
        // A full path starts with the volume name.
        if (text.substr(0, firstColon) != kVolumeName)
            return nsvErr;
        current.assign(1, '/'); // (assigning "/" trips a false -Wrestrict in g++ 12)
        position = firstColon + 1;
    } else if (dirID == fsRtParID) {
        if (text != kVolumeName)
            return text.empty() ? dirNFErr : nsvErr;
        path.assign(1, '/');
        return noErr;
    } else {
        if (OSErr err = PathForDirID(dirID, current); err != noErr)
            return err;
        if (firstColon == 0)
            position = 1;
    }
    while (position < text.size()) {
        const size_t colon = text.find(':', position);
        const std::string component = text.substr(position, colon == std::string::npos ? std::string::npos : colon - position);
        const bool last = colon == std::string::npos || colon + 1 == text.size();
        position = colon == std::string::npos ? text.size() : colon + 1;
        if (component.empty()) {
            current = NodeTable::ParentOf(current); // "::" climbs one folder
            continue;
        }
        std::string leaf;
        if (OSErr err = LeafFromMacName(component, leaf); err != noErr)
            return err;
        std::string next = NodeTable::Join(current, leaf);
        bool isDirectory = false;
        if (!Exists(next, &isDirectory) && ResolveMangled(current, component, next))
            Exists(next, &isDirectory);
        if (!last && !isDirectory)
            return dirNFErr;
        current = next;
    }
    path = current;
    return noErr;
}

OSErr PathForSpec(const FSSpec& spec, std::string& path)
{
    return ResolveName(spec.vRefNum, spec.parID, spec.name, path);
}

OSErr PathForRef(const FSRef& ref, std::string& path)
{
    std::string found;
    if (!NodeTable::PathForId(ref.nodeID, found) || !Exists(found))
        return fnfErr;
    path = found;
    return noErr;
}

void RefForPath(const std::string& path, FSRef& ref)
{
    std::memset(&ref, 0, sizeof(ref));
    ref.nodeID = NodeTable::IdForPath(path);
}

OSErr SpecForPath(const std::string& path, FSSpec& spec)
{
    FSSpec made;
    made.vRefNum = kGrixVolumeRefNum;
    std::string macName;
    if (path == "/") {
        made.parID = fsRtParID;
        macName = kVolumeName;
    } else {
        made.parID = SInt32(NodeTable::IdForPath(NodeTable::ParentOf(path)));
        // A new item's name may be any the disk takes: without a short Mac Roman form it is
        // mangled as an existing item's is, and resolves to the full name.
        if (!Exists(path) && !FileCatalog::IsValidLeaf(NodeTable::LeafOf(path)))
            return bdNamErr;
        macName = FileCatalog::MacLeafName(path);
    }
    CopyPascal(macName, made.name, 63);
    spec = made;
    return noErr;
}

} // namespace FileSystemBridge

OSErr FSMakeFSSpec(SInt16 vRefNum, long dirID, ConstStr255Param fileName, FSSpec* spec)
{
    if (!spec)
        return paramErr;
    std::string path;
    if (OSErr err = FileSystemBridge::ResolveName(vRefNum, dirID, fileName, path); err != noErr)
        return err;
    if (OSErr err = FileSystemBridge::SpecForPath(path, *spec); err != noErr)
        return err;
    return Exists(path) ? noErr : fnfErr;
}

OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef)
{
    if (!source || !newRef)
        return paramErr;
    std::string path;
    if (OSErr err = FileSystemBridge::PathForSpec(*source, path); err != noErr)
        return err;
    if (!Exists(path))
        return fnfErr;
    FileSystemBridge::RefForPath(path, *newRef);
    return noErr;
}

OSErr FSpGetParentRefAndName(const FSSpec* spec, FSRef* parentRef, HFSUniStr255* name)
{
    std::string path;
    if (OSErr err = PathOf(spec, path); err != noErr)
        return err;
    if (path == "/")
        return bdNamErr;
    const std::string folder = NodeTable::ParentOf(path);
    bool isDirectory = false;
    if (!Exists(folder, &isDirectory) || !isDirectory)
        return dirNFErr;
    HFSUniStr255 leaf;
    if (!FileNames::DiskToUnicode(NodeTable::LeafOf(path), leaf))
        return bdNamErr;
    if (parentRef)
        FileSystemBridge::RefForPath(folder, *parentRef);
    if (name)
        *name = leaf;
    return noErr;
}

OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory)
{
    if (!path || !ref || !*path)
        return paramErr;
    const std::string normal = NodeTable::Normalize(reinterpret_cast<const char*>(path));
    bool folder = false;
    if (!Exists(normal, &folder))
        return fnfErr;
    FileSystemBridge::RefForPath(normal, *ref);
    if (isDirectory)
        *isDirectory = folder;
    return noErr;
}

OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize)
{
    if (!ref || !path)
        return paramErr;
    std::string found;
    if (OSErr err = FileSystemBridge::PathForRef(*ref, found); err != noErr)
        return err;
    if (found.size() + 1 > maxPathSize)
        return paramErr;
    std::memcpy(path, found.c_str(), found.size() + 1);
    return noErr;
}

OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name, TextEncoding,
                         FSRef* newRef)
{
    if (!parentRef || !newRef)
        return paramErr;
    std::string path;
    if (OSErr err = ChildPath(*parentRef, nameLength, name, path); err != noErr)
        return err;
    if (!Exists(path))
        return fnfErr;
    FileSystemBridge::RefForPath(path, *newRef);
    return noErr;
}

OSErr FSResolveAliasFile(FSRef* theRef, Boolean resolveAliasChains, Boolean* targetIsFolder, Boolean* wasAliased)
{
    if (!theRef || !resolveAliasChains)
        return paramErr;
    std::string path;
    if (OSErr err = PathOf(theRef, path); err != noErr)
        return err;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    const bool link = S_ISLNK(info.st_mode);
    if (link) {
        std::string place;
        if (OSErr err = AtomicFile::PlaceOf(path, place); err != noErr)
            return err;
        char real[PATH_MAX];
        if (!::realpath(place.c_str(), real) || ::stat(real, &info) != 0)
            return AtomicFile::ErrorFromErrno(errno);
        FileSystemBridge::RefForPath(real, *theRef);
    }
    if (targetIsFolder)
        *targetIsFolder = S_ISDIR(info.st_mode);
    if (wasAliased)
        *wasAliased = link;
    return noErr;
}

OSErr FSCompareFSRefs(const FSRef* ref1, const FSRef* ref2)
{
    if (!ref1 || !ref2)
        return paramErr;
    return ref1->nodeID == ref2->nodeID ? noErr : paramErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef)
{
    std::string path;
    if (OSErr err = PathOf(ref, path); err != noErr)
        return err;
    FileCatalog::NodeInfo node;
    if (OSErr err = FileCatalog::ReadNodeInfo(path, node); err != noErr)
        return err;
    HFSUniStr255 name;
    if (outName && !FileNames::DiskToUnicode(path == "/" ? FileSystemBridge::kVolumeName : NodeTable::LeafOf(path), name))
        return bdNamErr;
    FSSpec spec;
    if (fsSpec) {
        if (OSErr err = FileSystemBridge::SpecForPath(path, spec); err != noErr)
            return err;
    }
    if (catalogInfo && whichInfo != kFSCatInfoNone)
        FillCatalogInfo(path, node, whichInfo, *catalogInfo);
    if (outName)
        *outName = name;
    if (fsSpec)
        *fsSpec = spec;
    if (parentRef)
        FileSystemBridge::RefForPath(NodeTable::ParentOf(path), *parentRef);
    return noErr;
}

OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo)
{
    if (!ref || !catalogInfo)
        return paramErr;
    std::string path;
    if (OSErr err = FileSystemBridge::PathForRef(*ref, path); err != noErr)
        return err;
    FileCatalog::NodeInfo node;
    if (OSErr err = FileCatalog::ReadNodeInfo(path, node); err != noErr)
        return err;
    if (whichInfo & (kFSCatInfoFinderInfo | kFSCatInfoFinderXInfo)) {
        UInt8 bytes[32];
        std::memcpy(bytes, node.finderBytes, sizeof(bytes));
        if (whichInfo & kFSCatInfoFinderInfo) {
            if (node.isDirectory) {
                DInfo folder;
                std::memcpy(&folder, catalogInfo->finderInfo, sizeof(folder));
                FileCatalog::EncodeDInfo(folder, bytes);
            } else {
                FInfo file;
                std::memcpy(&file, catalogInfo->finderInfo, sizeof(file));
                FileCatalog::EncodeFInfo(file, bytes);
            }
        }
        if (whichInfo & kFSCatInfoFinderXInfo) {
            FXInfo extended;
            std::memcpy(&extended, catalogInfo->extFinderInfo, sizeof(extended));
            FileCatalog::EncodeFXInfo(extended, bytes + 16);
        }
        if (OSErr err = FileCatalog::WriteFinderBytes(path, bytes); err != noErr)
            return err;
    }
    if (whichInfo & (kFSCatInfoCreateDate | kFSCatInfoBackupDate)) {
        const SInt64 created = FileCatalog::UnixFromUTC(catalogInfo->createDate);
        const SInt64 backup = FileCatalog::UnixFromUTC(catalogInfo->backupDate);
        if (OSErr err = FileCatalog::WriteDates(path, (whichInfo & kFSCatInfoCreateDate) ? &created : nullptr,
                                                (whichInfo & kFSCatInfoBackupDate) ? &backup : nullptr);
            err != noErr)
            return err;
    }
    if (whichInfo & kFSCatInfoContentMod) {
        if (OSErr err = FileCatalog::WriteModifyTime(path, FileCatalog::UnixFromUTC(catalogInfo->contentModDate));
            err != noErr)
            return err;
    }
    if ((whichInfo & kFSCatInfoPermissions) && ::chmod(path.c_str(), mode_t(catalogInfo->permissions[2] & 07777)) != 0)
        return AtomicFile::ErrorFromErrno(errno);
    return noErr;
}

OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef,
                          FSSpec* newSpec)
{
    if (!parentRef)
        return paramErr;
    std::string path;
    if (OSErr err = ChildPath(*parentRef, nameLength, name, path); err != noErr)
        return err;
    return CreateWithInfo(path, FileCatalog::ItemKind::File, whichInfo, catalogInfo, newRef, newSpec);
}

OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef,
                               FSSpec* newSpec, UInt32* newDirID)
{
    if (!parentRef)
        return paramErr;
    std::string path;
    if (OSErr err = ChildPath(*parentRef, nameLength, name, path); err != noErr)
        return err;
    if (OSErr err = CreateWithInfo(path, FileCatalog::ItemKind::Folder, whichInfo, catalogInfo, newRef, newSpec);
        err != noErr)
        return err;
    if (newDirID)
        *newDirID = NodeTable::IdForPath(path);
    return noErr;
}

OSErr FSDeleteObject(const FSRef* ref)
{
    return DeleteItemOf(ref);
}

OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name, TextEncoding, FSRef* newRef)
{
    std::string path, leaf;
    if (OSErr err = PathOf(ref, path); err != noErr)
        return err;
    if (OSErr err = LeafFromUnicode(nameLength, name, leaf); err != noErr)
        return err;
    const std::string newPath = NodeTable::Join(NodeTable::ParentOf(path), leaf);
    if (OSErr err = FileCatalog::RenameItem(path, newPath); err != noErr)
        return err;
    if (newRef)
        FileSystemBridge::RefForPath(newPath, *newRef);
    return noErr;
}

OSErr FSMoveObject(const FSRef* ref, const FSRef* destDirectory, FSRef* newRef)
{
    if (!ref || !destDirectory)
        return paramErr;
    std::string path, folder;
    if (OSErr err = PathOf(ref, path); err != noErr)
        return err;
    if (OSErr err = PathOf(destDirectory, folder); err != noErr)
        return err;
    FileCatalog::NodeInfo info;
    if (FileCatalog::ReadNodeInfo(folder, info) != noErr || !info.isDirectory)
        return dirNFErr;
    const std::string newPath = NodeTable::Join(folder, NodeTable::LeafOf(path));
    if (OSErr err = FileCatalog::RenameItem(path, newPath); err != noErr)
        return err;
    if (newRef)
        FileSystemBridge::RefForPath(newPath, *newRef);
    return noErr;
}

OSErr FSpCreate(const FSSpec* spec, OSType, OSType, ScriptCode)
{
    // The type and creator would go into a companion, and a new file has none: it reads as '????'.
    std::string path;
    if (OSErr err = PathOf(spec, path); err != noErr)
        return err;
    return FileCatalog::CreateItem(path, FileCatalog::ItemKind::File);
}

OSErr FSpDirCreate(const FSSpec* spec, ScriptCode, long* createdDirID)
{
    std::string path;
    if (OSErr err = PathOf(spec, path); err != noErr)
        return err;
    if (OSErr err = FileCatalog::CreateItem(path, FileCatalog::ItemKind::Folder); err != noErr)
        return err;
    if (createdDirID)
        *createdDirID = long(NodeTable::IdForPath(path));
    return noErr;
}

OSErr FSpDelete(const FSSpec* spec)
{
    return DeleteItemOf(spec);
}

OSErr FSpRename(const FSSpec* spec, ConstStr255Param newName)
{
    if (!spec || !newName)
        return paramErr;
    std::string path, leaf;
    if (OSErr err = FileSystemBridge::PathForSpec(*spec, path); err != noErr)
        return err;
    const std::string macLeaf(reinterpret_cast<const char*>(newName + 1), newName[0]);
    if (macLeaf.size() > 63 || macLeaf.find(':') != std::string::npos)
        return bdNamErr;
    if (OSErr err = LeafFromMacName(macLeaf, leaf); err != noErr)
        return err;
    return FileCatalog::RenameItem(path, NodeTable::Join(NodeTable::ParentOf(path), leaf));
}

OSErr FSpReplaceFile(const FSSpec* replacement, const FSSpec* target)
{
    if (!replacement || !target)
        return paramErr;
    std::string from, to;
    if (OSErr err = FileSystemBridge::PathForSpec(*replacement, from); err != noErr)
        return err;
    if (OSErr err = FileSystemBridge::PathForSpec(*target, to); err != noErr)
        return err;
    return FileCatalog::ReplaceFile(from, to);
}

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo)
{
    if (!spec || !fndrInfo)
        return paramErr;
    std::string path;
    FileCatalog::NodeInfo node;
    if (OSErr err = ReadFileNode(*spec, path, node); err != noErr)
        return err;
    *fndrInfo = FileCatalog::DecodeFInfo(node.finderBytes);
    return noErr;
}

OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo)
{
    if (!spec || !fndrInfo)
        return paramErr;
    std::string path;
    FileCatalog::NodeInfo node;
    if (OSErr err = ReadFileNode(*spec, path, node); err != noErr)
        return err;
    FileCatalog::EncodeFInfo(*fndrInfo, node.finderBytes);
    return FileCatalog::WriteFinderBytes(path, node.finderBytes);
}

OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator)
{
    if (!container || !iterator)
        return paramErr;
    if (iteratorFlags != kFSIterateFlat)
        return errFSBadIteratorFlags;
    auto record = std::make_unique<FSIteratorRecord>();
    if (OSErr err = FileSystemBridge::PathForRef(*container, record->folder); err != noErr)
        return err;
    if (OSErr err = FileCatalog::ListFolder(record->folder, record->leaves); err != noErr)
        return err;
    *iterator = record.release();
    return noErr;
}

OSErr FSCloseIterator(FSIterator iterator)
{
    if (!iterator)
        return paramErr;
    delete iterator;
    return noErr;
}

OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
                           Boolean* containerChanged, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos,
                           FSRef* refs, FSSpec* specs, HFSUniStr255* names)
{
    if (!iterator || !actualObjects)
        return paramErr;
    if (containerChanged)
        *containerChanged = false;
    ItemCount count = 0;
    while (count < maximumObjects && iterator->next < iterator->leaves.size()) {
        const std::string path = NodeTable::Join(iterator->folder, iterator->leaves[iterator->next++]);
        FSRef ref;
        FileSystemBridge::RefForPath(path, ref);
        // An item that vanished since the listing is skipped.
        if (FSGetCatalogInfo(&ref, whichInfo, catalogInfos ? &catalogInfos[count] : nullptr,
                             names ? &names[count] : nullptr, specs ? &specs[count] : nullptr, nullptr)
            != noErr) {
            if (containerChanged)
                *containerChanged = true;
            continue;
        }
        if (refs)
            refs[count] = ref;
        ++count;
    }
    *actualObjects = count;
    return iterator->next >= iterator->leaves.size() && count < maximumObjects ? errFSNoMoreItems : noErr;
}

OSErr HGetVol(StringPtr volName, SInt16* vRefNum, long* dirID)
{
    if (volName)
        CopyPascal(FileSystemBridge::kVolumeName, volName, 27);
    if (vRefNum)
        *vRefNum = kGrixVolumeRefNum;
    if (dirID) {
        std::string folder;
        if (OSErr err = FileSystemBridge::PathForDirID(0, folder); err != noErr)
            return err;
        *dirID = long(NodeTable::IdForPath(folder));
    }
    return noErr;
}

OSErr HSetVol(ConstStr63Param, SInt16 vRefNum, long dirID)
{
    if (vRefNum != 0 && vRefNum != kGrixVolumeRefNum && vRefNum != kOnSystemDisk)
        return nsvErr;
    std::string folder;
    if (OSErr err = FileSystemBridge::PathForDirID(dirID, folder); err != noErr)
        return err;
    gDefaultFolder = folder;
    return noErr;
}
