// 8-bit text of a font family in Unicode: the encoding of the family's script
// (double-byte for the CJK scripts), the Symbol encoding and the symbol fonts'
// tables (Zapf Dingbats, Wingdings, Webdings) for those families, and the
// Windows symbol mapping (U+F000 + byte) for other symbol-map faces.
#pragma once

#include "toolbox/text/TextCodec.h"

#include <memory>
#include <vector>

namespace grix::fonts {

class MacTextDecoder {
public:
    /// The decoder of a family (by number) whose face may map through a symbol table.
    MacTextDecoder(SInt16 family, bool symbolMapFace);
    /// True when a byte may start a two-byte character.
    bool DoubleByte() const { return mCodec != nullptr; }
    /// The character of a byte of a single-byte encoding (past U+FFFF for some symbols).
    UInt32 Single(UInt8 byte) const { return mSingle[byte]; }
    /// Decodes text into UTF-16; offsets[i] is the byte where the character of unit i starts.
    void Decode(const UInt8* text, size_t length, std::vector<UniChar>& out, std::vector<UInt32>& offsets) const;

private:
    UInt32 mSingle[256];
    std::unique_ptr<text::TextCodec> mCodec; // double-byte scripts only
};

} // namespace grix::fonts
