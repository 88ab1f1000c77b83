// The data of one package member as it inflates: its compressed bytes are
// read from the file in large pieces and inflated with ISA-L's inflater
// (with the check sum, 2.5 times fewer instructions than zlib on a large
// sheet part), or copied when the member is stored. Nothing past the
// declared size is delivered; the CRC-32 of what was delivered is kept for
// the check at the end.
#pragma once

#include "plugins/xlsx/package/CUnzipper.h"

#include <memory>

struct inflate_state;

class CMemberInflater {
public:
    // The member's data starts at dataOffset in the file and takes
    // compressedSize bytes; stored members are copied, others inflated.
    CMemberInflater(CUnzipper::Window& file, UInt64 dataOffset, UInt64 compressedSize, UInt64 declaredSize,
        bool stored);
    ~CMemberInflater();
    CMemberInflater(const CMemberInflater&) = delete;
    CMemberInflater& operator=(const CMemberInflater&) = delete;

    // Up to capacity bytes; 0 at the end of the data or at the declared
    // size; -1 when the data is damaged or the file ends inside it.
    int Read(UInt8* buffer, unsigned capacity);
    // The CRC-32 of the bytes delivered so far.
    UInt32 Crc() const { return mCrc; }
    UInt64 Delivered() const { return mDelivered; }

private:
    static constexpr size_t kInputPiece = 256 * 1024;

    // Reads the next piece of compressed data; false at its end or the file's.
    bool ReadInput();
    int Fail();

    CUnzipper::Window& mFile;
    UInt64 mNextOffset;
    UInt64 mInputLeft;
    UInt64 mOutputLeft;
    bool mStored;
    bool mFailed = false;
    UInt32 mCrc = 0;
    UInt64 mDelivered = 0;
    std::unique_ptr<inflate_state> mState;
    std::unique_ptr<UInt8[]> mInput; // a piece of compressed (or stored) data
    size_t mInputHeld = 0;           // stored members: the bytes in mInput
    size_t mInputAt = 0;             // and the next of them to deliver
};
