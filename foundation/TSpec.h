// A file named the classic Mac way: volume, parent directory id and name.
#pragma once

#include "foundation/TBase.h"
#include "toolbox/files/Files.h"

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
