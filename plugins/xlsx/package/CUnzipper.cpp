/*
 * Serves the members of a zip by name from one seekable stream. minizip parses the directory and
 * local headers through the callbacks below, and CMemberInflater is handed the same Window for the
 * member data. The constructor connects the callbacks and indexes the names; from then on a member
 * passes through OpenMember, repeated ReadMember calls and CloseMember, a sequence LoadFile wraps
 * up with its size checks. One minizip handle and one inflater are shared by all calls, so opening
 * a member ends the one before it.
 */
#include "plugins/xlsx/package/CUnzipper.h"

#include "framework/core/LException.h"
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/package/CMemberInflater.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/memory/MacMemory.h"

#include <unzip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

// minizip's file functions over the package's stream. They are called from
// C: nothing may be thrown through them.
voidpf OpenStream(voidpf opaque, const void*, int)
{
    // The window set as functions.opaque becomes the stream handle that the other callbacks
    // receive; the file name and mode play no part.
    return opaque;
}

// A stream that throws is reported as zero bytes, which minizip sees as a short read. The clamp
// keeps one request within INT_MAX.
uLong ReadStream(voidpf, voidpf stream, void* buffer, uLong size)
{
    try {
        return uLong(static_cast<CUnzipper::Window*>(stream)->Read(buffer, size_t(std::min<uLong>(size, INT_MAX))));
    } catch (...) {
        return 0;
    }
}

uLong WriteStream(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T TellStream(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<CUnzipper::Window*>(stream)->Position());
}

// Returns 0 on success, as minizip expects. The offset is unsigned, so a negative one arrives as a
// huge value and is refused by the first test. From the end of a 1000-byte file, offset 0 gives
// 1000, which Seek accepts, and offset 10 gives 1010, which it refuses.
long SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    CUnzipper::Window* window = static_cast<CUnzipper::Window*>(stream);
    if (offset > ZPOS64_T(INT_MAX))
        return -1;
    SInt64 target;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: target = SInt64(offset); break;
    case ZLIB_FILEFUNC_SEEK_CUR: target = window->Position() + SInt64(offset); break;
    case ZLIB_FILEFUNC_SEEK_END: target = window->Length() + SInt64(offset); break;
    default: return -1;
    }
    return window->Seek(target) ? 0 : -1;
}

// Nothing to release: the window belongs to the CUnzipper and outlives the zip handle.
int CloseStream(voidpf, voidpf)
{
    return 0;
}

// Failures reach minizip as short reads and refused seeks instead.
int ErrorOfStream(voidpf, voidpf)
{
    return 0;
}

// Folds A to Z only, whatever the locale, so the bytes of non-ASCII characters pass through
// unchanged.
std::string FoldCase(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

} // namespace

CUnzipper::Window::Window(LStream& source) : mSource(source), mLength(source.GetLength()) {}

// The end itself is a valid position, where Read returns 0. The source is not touched until the
// next Read.
bool CUnzipper::Window::Seek(SInt64 position)
{
    if (position < 0 || position > mLength)
        return false;
    mPosition = position;
    return true;
}

// Each pass copies from the window, reads straight into the buffer, or refills the window and lets
// the next pass copy. With 100000 bytes in the file, the window holding the first 65536 and the
// position at 65530, a read of 10 copies 6 bytes, refills with the remaining 34464 and copies 4
// more.
size_t CUnzipper::Window::Read(void* buffer, size_t size)
{
    UInt8* out = static_cast<UInt8*>(buffer);
    size_t done = 0;
    while (done < size && mPosition < mLength) {
        const SInt64 inWindow = mPosition - mStart;
        if (inWindow >= 0 && inWindow < SInt64(mBytes.size())) {
            const size_t count = std::min(size - done, mBytes.size() - size_t(inWindow));
            std::memcpy(out + done, mBytes.data() + inWindow, count);
            done += count;
            mPosition += SInt64(count);
        } else if (size - done >= kBytes) {
            // Large reads (compressed data) go straight to the caller.
            SInt32 count = SInt32(std::min<size_t>(size - done, INT_MAX));
            // The source's marker is set before each read, so this class depends on its own
            // mPosition alone.
            mSource.SetMarker(SInt32(mPosition), streamFrom_Start);
            mSource.GetBytes(out + done, count);
            if (count <= 0)
                break;
            done += size_t(count);
            mPosition += count;
        } else {
            SInt32 count = SInt32(std::min<SInt64>(kBytes, mLength - mPosition));
            mBytes.resize(size_t(count));
            mSource.SetMarker(SInt32(mPosition), streamFrom_Start);
            mSource.GetBytes(mBytes.data(), count);
            mStart = mPosition;
            // Trimmed to what arrived, so the window test above cannot match bytes that were not
            // read. If nothing arrived the loop must end, or it would refill forever.
            mBytes.resize(size_t(std::max<SInt32>(count, 0)));
            if (mBytes.empty())
                break;
        }
    }
    return done;
}

CUnzipper::CUnzipper(std::unique_ptr<LStream> source) : mSource(std::move(source))
{
    if (!mSource)
        Throw_(kErrNotReadable);
    // Must exist before unzOpen2_64, which already reads through the callbacks.
    mWindow = std::make_unique<Window>(*mSource);
    zlib_filefunc64_def functions {};
    functions.zopen64_file = OpenStream;
    functions.zread_file = ReadStream;
    functions.zwrite_file = WriteStream;
    functions.ztell64_file = TellStream;
    functions.zseek64_file = SeekStream;
    functions.zclose_file = CloseStream;
    functions.zerror_file = ErrorOfStream;
    functions.opaque = mWindow.get();
    mZip = unzOpen2_64("package", &functions);
    if (!mZip)
        Throw_(kErrNotReadable);
    // A constructor that throws gets no destructor call, so the zip handle has to be closed here.
    try {
        BuildIndex();
    } catch (...) {
        unzClose(mZip);
        mZip = nullptr;
        throw;
    }
}

// The member is closed before the zip, and both while the window still exists: mWindow and mSource
// are destroyed after this body.
CUnzipper::~CUnzipper()
{
    if (mZip) {
        if (mMemberOpen)
            unzCloseCurrentFile(mZip);
        unzClose(mZip);
    }
}

// Walks the directory once and keeps each entry's position, so that OpenMember can jump to it
// without a search. With "A.xml" followed by "a.xml", both get an entry, but the folded name
// "a.xml" leads to "A.xml".
void CUnzipper::BuildIndex()
{
    // Zip name lengths are 16-bit, so the longest name and its terminator fit.
    std::vector<char> name(UINT16_MAX + 1);
    int status = unzGoToFirstFile(mZip);
    while (status == UNZ_OK) {
        if (mEntries.size() >= kMaxEntries)
            Throw_(kErrNotReadable);
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(mZip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            Throw_(kErrNotReadable);
        unz64_file_pos position {};
        if (unzGetFilePos64(mZip, &position) != UNZ_OK)
            Throw_(kErrNotReadable);
        const std::string stored(name.data(), std::min<size_t>(info.size_filename, name.size() - 1));
        // The first of duplicate names wins, as a directory search would find it.
        if (mEntries.try_emplace(stored, Entry{position.pos_in_zip_directory, position.num_of_file}).second)
            mFoldedNames.try_emplace(FoldCase(stored), stored);
        status = unzGoToNextFile(mZip);
    }
    // A walk that stops for another reason than the end of the list would leave a partial index,
    // so the package is refused.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        Throw_(kErrNotReadable);
}

// The exact spelling goes first, so names differing in case alone stay reachable. outName receives
// a pointer to the key inside mEntries, which is not changed after construction, so it stays valid
// as long as this object.
const CUnzipper::Entry* CUnzipper::FindEntry(std::string_view name, const std::string** outName) const
{
    auto exact = mEntries.find(std::string(name));
    if (exact == mEntries.end()) {
        auto folded = mFoldedNames.find(FoldCase(name));
        if (folded == mFoldedNames.end())
            return nullptr;
        exact = mEntries.find(folded->second);
        if (exact == mEntries.end())
            return nullptr;
    }
    if (outName)
        *outName = &exact->first;
    return &exact->second;
}

const std::string* CUnzipper::FindMember(std::string_view name) const
{
    const std::string* stored = nullptr;
    return FindEntry(name, &stored) ? stored : nullptr;
}

// On success the member stays open until CloseMember or the next OpenMember; on failure no member
// is open. The size handed out is the declared one, not yet confirmed by any data.
OSErr CUnzipper::OpenMember(std::string_view name, UInt64& outDeclaredSize)
{
    outDeclaredSize = 0;
    if (mMemberOpen)
        CloseMember(false);
    const Entry* entry = FindEntry(name, nullptr);
    if (!entry)
        return kErrPartMissing;
    const unz64_file_pos position {entry->directoryOffset, entry->fileNumber};
    unz_file_info64 info {};
    if (unzGoToFilePos64(mZip, &position) != UNZ_OK
        || unzGetCurrentFileInfo64(mZip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return kErrPartUnreadable;
    // Encrypted members and methods other than stored and deflated are
    // refused. The zip reader checks the local header and finds the data;
    // the data itself is read and inflated here.
    int method = 0;
    if ((info.flag & 1) != 0 || unzOpenCurrentFile2(mZip, &method, nullptr, 1) != UNZ_OK)
        return kErrPartUnreadable;
    // Set before the method check, because CloseMember does nothing while this is false.
    mMemberOpen = true;
    if (method != 0 && method != Z_DEFLATED) {
        CloseMember(false);
        return kErrPartUnreadable;
    }
    try {
        mMember = std::make_unique<CMemberInflater>(*mWindow, unzGetCurrentFileZStreamPos64(mZip),
            info.compressed_size, info.uncompressed_size, method == 0);
    } catch (const std::bad_alloc&) {
        CloseMember(false);
        return memFullErr;
    }
    // Kept for CloseMember, which compares them with what the inflater delivered.
    mMemberCrc = UInt32(info.crc);
    mMemberSize = info.uncompressed_size;
    outDeclaredSize = info.uncompressed_size;
    return noErr;
}

int CUnzipper::ReadMember(UInt8* buffer, unsigned capacity)
{
    if (!mMember)
        return UNZ_PARAMERROR;
    return mMember->Read(buffer, std::min<unsigned>(capacity, INT_MAX));
}

// The member was opened raw, so minizip does not check its sum; the comparison is made here and
// must come before the inflater is reset. If 100 of 500 declared bytes were read, the sums are not
// compared.
OSErr CUnzipper::CloseMember(bool verify)
{
    if (!mMemberOpen)
        return noErr;
    mMemberOpen = false;
    // Only a member read to its declared size can be checked.
    const bool damaged = mMember && mMember->Delivered() == mMemberSize && mMember->Crc() != mMemberCrc;
    mMember.reset();
    const int status = unzCloseCurrentFile(mZip);
    return (verify && (damaged || status != UNZ_OK)) ? kErrPartUnreadable : noErr;
}

// outBytes is emptied first and filled only after the check sum has passed, so a failure leaves it
// empty.
OSErr CUnzipper::LoadFile(std::string_view name, size_t limit, std::vector<UInt8>& outBytes)
{
    outBytes.clear();
    UInt64 declared = 0;
    if (const OSErr err = OpenMember(name, declared); err != noErr)
        return err;
    if (declared == 0 || declared > limit || declared > kMaxMemberBytes) {
        CloseMember(false);
        return kErrPartUnreadable;
    }
    constexpr size_t kPiece = 64 * 1024;
    try {
        std::vector<UInt8> bytes;
        // Grown with what arrives: a false declared size costs nothing.
        bytes.reserve(size_t(std::min<UInt64>(declared, 1 << 20)));
        for (;;) {
            // For 100000 declared bytes the pieces wanted are 65536, then 34464, then 0, which
            // ends the loop. The declared size is thus never exceeded.
            const size_t want = size_t(std::min<UInt64>(kPiece, declared - bytes.size()));
            if (want == 0)
                break;
            const size_t at = bytes.size();
            bytes.resize(at + want);
            const int got = ReadMember(bytes.data() + at, unsigned(want));
            if (got < 0) {
                CloseMember(false);
                return kErrPartUnreadable;
            }
            // A read may deliver less than was asked for; the unused tail is cut off so the next
            // piece follows on directly.
            bytes.resize(at + size_t(got));
            if (got == 0)
                break;
        }
        // A short member is damage, and so is one whose bytes fail the check
        // sum (which is how a member inflating past its declared size shows).
        if (bytes.size() != declared) {
            CloseMember(false);
            return kErrPartUnreadable;
        }
        if (const OSErr err = CloseMember(true); err != noErr)
            return err;
        outBytes = std::move(bytes);
        return noErr;
    } catch (const std::bad_alloc&) {
        CloseMember(false);
        return memFullErr;
    }
}
