// An 8-bit code page converted through one of our tables.
#pragma once

#include "toolbox/text/MacCodePageTables.h"
#include "toolbox/text/TextCodec.h"

#include <array>
#include <utility>

namespace grix::text {

class TableTextCodec : public TextCodec {
public:
    // Null when no table exists for the base.
    static std::unique_ptr<TableTextCodec> Open(TextEncodingBase base);

    CodecStop Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd) override;
    CodecStop Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd) override;

private:
    explicit TableTextCodec(const MacCodePage& page);
    UniChar SecondUnit(UInt8 byte) const;

    const MacCodePage& mPage;
    // Unit to byte, sorted by unit; the lowest byte wins where two bytes share a unit.
    std::array<std::pair<UniChar, UInt8>, 256> mReverse;
    size_t mReverseCount = 0;
};

} // namespace grix::text
