// The parameter-block calls on names and the desktop database's comments.
#include "toolbox/files/AppleDouble.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/NameConversion.h"
#include "toolbox/files/NodeTable.h"

#include <cstring>

namespace {

// Serves the parameter-block calls that work on an item by name or index, and those on its
// comment. A call turns the block's volume, folder and name into a path, hands the work to
// FileCatalog or to the item's AppleDouble companion, and both stores its result in ioResult and
// returns it; a null block can only be answered with paramErr. No state is kept between calls. The
// comment calls accept just the number that PBDTGetPath puts in the block.
constexpr SInt16 kDesktopRefNum = 1;
// Longer comments are cut to this, both when set and when read, not refused.
constexpr long kMaxCommentLength = 200;

enum class IndexKind { FilesOnly, AnyItem };

// Writes a Pascal string, length byte first and no terminator, so out needs room for 64 bytes.
// Longer names are cut; a null out means the name is not wanted.
void PutName(const std::string& macName, StringPtr out)
{
    if (!out)
        return;
    const size_t length = std::min<size_t>(macName.size(), 63);
    out[0] = UInt8(length);
    std::memcpy(out + 1, macName.data(), length);
}

// The item a block names: the index-th (1-based) of ioDirID, or ioNamePtr in ioDirID.
OSErr ItemOfBlock(const HParamBlockRec& pb, IndexKind kind, std::string& path)
{
    if (pb.ioFDirIndex <= 0)
        return FileSystemBridge::ResolveName(pb.ioVRefNum, pb.ioDirID, pb.ioNamePtr, path);
    if (pb.ioVRefNum != 0 && pb.ioVRefNum != kGrixVolumeRefNum && pb.ioVRefNum != kOnSystemDisk)
        return nsvErr;
    std::string folder;
    if (OSErr err = FileSystemBridge::PathForDirID(pb.ioDirID, folder); err != noErr)
        return err;
    std::vector<std::string> leaves;
    // The folder is listed anew on each call, so items made or deleted during a walk can shift the
    // indexes behind them.
    if (OSErr err = FileCatalog::ListFolder(folder, leaves); err != noErr)
        return err;
    SInt16 seen = 0;
    for (const std::string& leaf : leaves) {
        const std::string candidate = NodeTable::Join(folder, leaf);
        FileCatalog::NodeInfo node;
        // Skipped items use up no index, so counting 1, 2, 3 until fnfErr meets no gaps. With a
        // folder a and files b and c, index 1 is b for FilesOnly and a for AnyItem.
        if (FileCatalog::ReadNodeInfo(candidate, node) != noErr || (kind == IndexKind::FilesOnly && node.isDirectory))
            continue;
        if (++seen == pb.ioFDirIndex) {
            path = candidate;
            return noErr;
        }
    }
    return fnfErr;
}

void FillFileFields(const std::string& path, const FileCatalog::NodeInfo& node, HParamBlockRec& pb)
{
    pb.ioFlAttrib = 0;
    pb.ioFlFndrInfo = FileCatalog::DecodeFInfo(node.finderBytes);
    pb.ioFlXFndrInfo = FileCatalog::DecodeFXInfo(node.finderBytes + 16);
    pb.ioFlLgLen = long(node.dataSize);
    pb.ioFlRLgLen = long(node.rsrcSize);
    pb.ioFlCrDat = FileCatalog::MacLocalFromUnix(node.createTime);
    pb.ioFlMdDat = FileCatalog::MacLocalFromUnix(node.modifyTime);
    pb.ioFlParID = long(NodeTable::IdForPath(NodeTable::ParentOf(path)));
}

OSErr CommentTarget(const DTPBRec& pb, std::string& path)
{
    if (pb.ioDTRefNum != kDesktopRefNum)
        return rfNumErr;
    return FileSystemBridge::ResolveName(pb.ioVRefNum, pb.ioDirID, pb.ioNamePtr, path);
}

// The companion file, where comments live, of the item a desktop block names.
OSErr LoadCommentCompanion(const DTPBRec& pb, std::string& path, AppleDouble& companion)
{
    if (OSErr err = CommentTarget(pb, path); err != noErr)
        return err;
    return companion.Load(path);
}

} // namespace

OSErr PBHGetFInfoSync(HParmBlkPtr pb)
{
    if (!pb)
        return paramErr;
    std::string path;
    if (OSErr err = ItemOfBlock(*pb, IndexKind::FilesOnly, path); err != noErr)
        return pb->ioResult = err;
    FileCatalog::NodeInfo node;
    if (OSErr err = FileCatalog::ReadNodeInfo(path, node); err != noErr)
        return pb->ioResult = err;
    // Indexes pass over folders already, but a name can still lead to one.
    if (node.isDirectory)
        return pb->ioResult = fnfErr;
    if (pb->ioFDirIndex > 0)
        PutName(FileCatalog::MacLeafName(path), pb->ioNamePtr);
    FillFileFields(path, node, *pb);
    return pb->ioResult = noErr;
}

OSErr PBHSetFInfoSync(HParmBlkPtr pb)
{
    if (!pb)
        return paramErr;
    std::string path;
    if (OSErr err = FileSystemBridge::ResolveName(pb->ioVRefNum, pb->ioDirID, pb->ioNamePtr, path); err != noErr)
        return pb->ioResult = err;
    FileCatalog::NodeInfo node;
    if (OSErr err = FileCatalog::ReadNodeInfo(path, node); err != noErr)
        return pb->ioResult = err;
    if (node.isDirectory)
        return pb->ioResult = fnfErr;
    // Write only what changed, so a read-modify-write of the same values leaves no companion behind.
    UInt8 bytes[32];
    // Starts from the stored bytes, as EncodeFInfo fills in only the FInfo half; the extended half
    // then goes back unchanged.
    std::memcpy(bytes, node.finderBytes, sizeof(bytes));
    FileCatalog::EncodeFInfo(pb->ioFlFndrInfo, bytes);
    if (std::memcmp(bytes, node.finderBytes, sizeof(bytes)) != 0) {
        if (OSErr err = FileCatalog::WriteFinderBytes(path, bytes); err != noErr)
            return pb->ioResult = err;
    }
    // Both sides are compared as Mac local seconds, the form in which PBHGetFInfoSync gives the
    // date out, so a value passed back untouched counts as unchanged. The steps are not undone: if
    // a later one fails, the earlier ones stay written.
    if (pb->ioFlCrDat != FileCatalog::MacLocalFromUnix(node.createTime)) {
        const SInt64 created = FileCatalog::UnixFromMacLocal(pb->ioFlCrDat);
        if (OSErr err = FileCatalog::WriteDates(path, &created, nullptr); err != noErr)
            return pb->ioResult = err;
    }
    if (pb->ioFlMdDat != FileCatalog::MacLocalFromUnix(node.modifyTime)) {
        if (OSErr err = FileCatalog::WriteModifyTime(path, FileCatalog::UnixFromMacLocal(pb->ioFlMdDat)); err != noErr)
            return pb->ioResult = err;
    }
    return pb->ioResult = noErr;
}

OSErr PBHCreateSync(HParmBlkPtr pb)
{
    if (!pb)
        return paramErr;
    std::string path;
    OSErr err = FileSystemBridge::ResolveName(pb->ioVRefNum, pb->ioDirID, pb->ioNamePtr, path);
    // Here the name is required, from 1 to 63 bytes. An error from ResolveName comes first and is
    // not overwritten.
    if (err == noErr && (!pb->ioNamePtr || pb->ioNamePtr[0] == 0 || pb->ioNamePtr[0] > 63))
        err = bdNamErr;
    if (err == noErr)
        err = FileCatalog::CreateItem(path, FileCatalog::ItemKind::File);
    return pb->ioResult = err;
}

OSErr PBHDeleteSync(HParmBlkPtr pb)
{
    if (!pb)
        return paramErr;
    std::string path;
    OSErr err = FileSystemBridge::ResolveName(pb->ioVRefNum, pb->ioDirID, pb->ioNamePtr, path);
    if (err == noErr)
        err = FileCatalog::DeleteItem(path);
    return pb->ioResult = err;
}

OSErr PBHRenameSync(HParmBlkPtr pb)
{
    if (!pb)
        return paramErr;
    if (!pb->ioNewName || pb->ioNewName[0] == 0 || pb->ioNewName[0] > 63)
        return pb->ioResult = bdNamErr;
    std::string path;
    if (OSErr err = FileSystemBridge::ResolveName(pb->ioVRefNum, pb->ioDirID, pb->ioNamePtr, path); err != noErr)
        return pb->ioResult = err;
    const std::string macLeaf(reinterpret_cast<const char*>(pb->ioNewName + 1), pb->ioNewName[0]);
    std::string leaf;
    // A colon separates folders in a Mac path, so a new name may not hold one. The order matters:
    // leaf is filled by the conversion before IsValidLeaf looks at it.
    if (macLeaf.find(':') != std::string::npos
        || !FileNames::MacRomanToDisk(pb->ioNewName + 1, pb->ioNewName[0], leaf) || !FileCatalog::IsValidLeaf(leaf))
        return pb->ioResult = bdNamErr;
    // Joining to the old parent keeps the item in its folder: a rename never moves it.
    return pb->ioResult = FileCatalog::RenameItem(path, NodeTable::Join(NodeTable::ParentOf(path), leaf));
}

OSErr PBGetCatInfoSync(CInfoPBPtr pb)
{
    if (!pb)
        return paramErr;
    std::string path;
    // ioFDirIndex picks the way: negative is the folder ioDirID itself, without reading the name;
    // zero goes by name; positive counts the folder's items.
    if (pb->ioFDirIndex < 0) {
        if (pb->ioVRefNum != 0 && pb->ioVRefNum != kGrixVolumeRefNum && pb->ioVRefNum != kOnSystemDisk)
            return pb->ioResult = nsvErr;
        if (OSErr err = FileSystemBridge::PathForDirID(pb->ioDirID, path); err != noErr)
            return pb->ioResult = err;
    } else if (OSErr err = ItemOfBlock(*pb, IndexKind::AnyItem, path); err != noErr) {
        return pb->ioResult = err;
    }
    FileCatalog::NodeInfo node;
    if (OSErr err = FileCatalog::ReadNodeInfo(path, node); err != noErr)
        return pb->ioResult = err;
    // After a lookup by name the caller's string stays as it is. The root has no leaf of its own,
    // so it gives the volume's name.
    if (pb->ioFDirIndex != 0)
        PutName(path == "/" ? std::string(FileSystemBridge::kVolumeName) : FileCatalog::MacLeafName(path), pb->ioNamePtr);
    const long parentID = path == "/" ? fsRtParID : long(NodeTable::IdForPath(NodeTable::ParentOf(path)));
    if (node.isDirectory) {
        std::vector<std::string> leaves;
        FileCatalog::ListFolder(path, leaves);
        pb->ioFlAttrib = kioFlAttribDirMask;
        pb->ioDrUsrWds = FileCatalog::DecodeDInfo(node.finderBytes);
        pb->ioDrDirID = long(NodeTable::IdForPath(path));
        // The field has 16 bits, so 70,000 items are given as 65,535 instead of wrapping to 4,464.
        pb->ioDrNmFls = UInt16(std::min<size_t>(leaves.size(), 0xFFFF));
        pb->ioDrParID = parentID;
        pb->ioFlCrDat = FileCatalog::MacLocalFromUnix(node.createTime);
        pb->ioFlMdDat = FileCatalog::MacLocalFromUnix(node.modifyTime);
        // From here ioDirID is the item's own ID, for files as well, no longer the folder that was
        // asked about. A caller walking a folder by index must set it again before each call.
        pb->ioDirID = pb->ioDrDirID;
    } else {
        FillFileFields(path, node, *pb);
        pb->ioDirID = long(NodeTable::IdForPath(path));
    }
    return pb->ioResult = noErr;
}

OSErr PBDTGetPath(DTPBPtr pb)
{
    if (!pb)
        return paramErr;
    if (pb->ioVRefNum != 0 && pb->ioVRefNum != kGrixVolumeRefNum && pb->ioVRefNum != kOnSystemDisk)
        return pb->ioResult = nsvErr;
    // No database is opened; each accepted volume gives the same number, and the comments live in
    // the items' companions.
    pb->ioDTRefNum = kDesktopRefNum;
    return pb->ioResult = noErr;
}

OSErr PBDTGetCommentSync(DTPBPtr pb)
{
    if (!pb)
        return paramErr;
    std::string path;
    AppleDouble companion;
    if (OSErr err = LoadCommentCompanion(*pb, path, companion); err != noErr)
        return pb->ioResult = err;
    const std::vector<UInt8>* comment = companion.Find(AppleDouble::kComment);
    if (!comment)
        return pb->ioResult = afpItemNotFound;
    // The least of the stored size, 200 and the caller's room, negative room counting as 0: 300
    // stored bytes with a request of 255 give 200, with 50 give 50.
    const long length = std::min<long>(std::min<long>(long(comment->size()), kMaxCommentLength),
                                       std::max<long>(pb->ioDTReqCount, 0));
    if (length > 0 && !pb->ioDTBuffer)
        return pb->ioResult = paramErr;
    if (length > 0)
        std::memcpy(pb->ioDTBuffer, comment->data(), size_t(length));
    pb->ioDTActCount = length;
    return pb->ioResult = noErr;
}

OSErr PBDTSetCommentSync(DTPBPtr pb)
{
    if (!pb)
        return paramErr;
    std::string path;
    if (OSErr err = CommentTarget(*pb, path); err != noErr)
        return pb->ioResult = err;
    const long length = std::min<long>(std::max<long>(pb->ioDTReqCount, 0), kMaxCommentLength);
    if (length > 0 && !pb->ioDTBuffer)
        return pb->ioResult = paramErr;
    FileCatalog::NodeInfo node;
    // node is not used afterwards: the call is here for its error, so that no companion is stored
    // for an item that does not exist.
    if (OSErr err = FileCatalog::ReadNodeInfo(path, node); err != noErr)
        return pb->ioResult = err;
    AppleDouble companion;
    // Loaded before it is changed, so that a resource fork or Finder information in it is stored
    // back too.
    if (OSErr err = companion.Load(path); err != noErr)
        return pb->ioResult = err;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(pb->ioDTBuffer);
    companion.Set(AppleDouble::kComment, std::vector<UInt8>(bytes, bytes + length));
    pb->ioDTActCount = length;
    return pb->ioResult = companion.Store(path);
}

OSErr PBDTRemoveCommentSync(DTPBPtr pb)
{
    if (!pb)
        return paramErr;
    std::string path;
    AppleDouble companion;
    if (OSErr err = LoadCommentCompanion(*pb, path, companion); err != noErr)
        return pb->ioResult = err;
    // Without a comment the companion is left unwritten, not stored again as it was.
    if (!companion.Find(AppleDouble::kComment))
        return pb->ioResult = afpItemNotFound;
    companion.Remove(AppleDouble::kComment);
    return pb->ioResult = companion.Store(path);
}
