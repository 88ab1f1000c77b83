// Enhanced metafiles built record by record in tests.
#pragma once

#include "toolbox/imaging/tests/ImageFixtures.h"

#include <initializer_list>
#include <string>

namespace imagetest {

void Put32(Bytes& b, UInt32 v);

// The header (bounds in device units, frame in hundredths of a millimetre), the records, the end.
class Emf {
public:
    /// A record of 32-bit words, then the tail's bytes padded to a multiple of four.
    Emf& Record(UInt32 type, std::initializer_list<SInt32> words, const Bytes& tail = {});
    /// The metafile of bounds (0, 0)-(right, bottom) at 72 dpi.
    Bytes Data(SInt32 right, SInt32 bottom, UInt16 handles = 4) const;

private:
    Bytes mRecords;
};

/// EMR_EXTCREATEFONTINDIRECTW into a slot: a LOGFONTW of the height, character set, pitch and
/// family, and face name (weight 400).
Emf& EmfFont(Emf& emf, UInt32 slot, SInt32 height, const std::u16string& face, UInt8 charSet = 0,
             UInt8 pitchAndFamily = 0);

/// EMR_EXTTEXTOUTW at (x, y): the text, with a spacing array when one is given.
Emf& EmfText(Emf& emf, SInt32 x, SInt32 y, const std::u16string& text, const std::vector<SInt32>& dx = {},
             UInt32 options = 0);

} // namespace imagetest
