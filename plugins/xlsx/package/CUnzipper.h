// The zip package of a workbook, read from the data fork of the file: its
// directory and local headers through minizip, its members' data through
// CMemberInflater. Members are found by name through an index built once;
// each is read whole (LoadFile) or in pieces (CMemberStream), one at a time.
// Sizes the package declares are bounds, never allocations: memory grows with
// the bytes that really arrive, never past the member's declared size.
#pragma once

#include "foundation/TBase.h"
#include "framework/core/LStream.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CMemberInflater;

class CUnzipper : public CBase {
public:
    // More entries than this are taken for a damaged or hostile directory.
    static constexpr size_t kMaxEntries = 100000;
    // No member is inflated past this, whatever it declares.
    static constexpr UInt64 kMaxMemberBytes = UInt64(1) << 30;

    // Opens the package on the stream (kept open until destruction). Throws
    // kErrNotReadable when the data is no zip or its directory is unreadable.
    explicit CUnzipper(std::unique_ptr<LStream> source);
    ~CUnzipper() override;
    CUnzipper(const CUnzipper&) = delete;
    CUnzipper& operator=(const CUnzipper&) = delete;

    // The name the package stores for a part: the exact name, else the first
    // member equal to it ignoring ASCII case (part names are compared that
    // way); null when there is none.
    const std::string* FindMember(std::string_view name) const;

    // The whole member. noErr; kErrPartMissing; kErrPartUnreadable for an
    // empty, encrypted, damaged or short member, one declaring more than
    // limit bytes, or one whose bytes fail their check sum; memFullErr.
    OSErr LoadFile(std::string_view name, size_t limit, std::vector<UInt8>& outBytes);

    // The member being streamed, at most one at a time (CMemberStream).
    OSErr OpenMember(std::string_view name, UInt64& outDeclaredSize);
    // Up to capacity bytes of the open member; 0 at its end; a negative
    // zip-reader code on damage.
    int ReadMember(UInt8* buffer, unsigned capacity);
    // Closes the open member; with verify, kErrPartUnreadable when the
    // member's check sum does not match (call it only after reading to the end).
    OSErr CloseMember(bool verify);

    // What the zip reader reads through: the zip reader reads its directory a
    // field at a time, so small reads are served from a window of the file.
    class Window {
    public:
        explicit Window(LStream& source);
        SInt64 Length() const { return mLength; }
        SInt64 Position() const { return mPosition; }
        // False for a position outside the file.
        bool Seek(SInt64 position);
        // Up to size bytes from the position on; fewer at the end of the file.
        size_t Read(void* buffer, size_t size);

    private:
        static constexpr size_t kBytes = 64 * 1024;
        LStream& mSource;
        SInt64 mLength;
        SInt64 mPosition = 0;
        SInt64 mStart = 0;
        std::vector<UInt8> mBytes;
    };

private:
    struct Entry {
        UInt64 directoryOffset;
        UInt64 fileNumber;
    };
    void BuildIndex();
    const Entry* FindEntry(std::string_view name, const std::string** outName) const;

    std::unique_ptr<LStream> mSource;
    std::unique_ptr<Window> mWindow;
    void* mZip = nullptr; // unzFile
    bool mMemberOpen = false;
    std::unique_ptr<CMemberInflater> mMember; // the data of the open member
    UInt32 mMemberCrc = 0;                    // its declared CRC-32 and size
    UInt64 mMemberSize = 0;
    std::unordered_map<std::string, Entry> mEntries;
    std::unordered_map<std::string, std::string> mFoldedNames; // lower-cased name -> first stored name
};
