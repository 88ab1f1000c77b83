// The streaming reader's events written out as text, from a source that hands
// the bytes over in pieces of a chosen size: the tests and the fuzz target
// compare what the reader sees across read sizes with it.
#pragma once

#include "plugins/xlsx/xml/XmlScanner.h"

#include <string>

namespace xlsxtest {

// Hands the text out in pieces of a fixed size.
class PieceSource : public XmlByteSource {
public:
    PieceSource(std::string text, size_t piece) : mText(std::move(text)), mPiece(piece) {}
    size_t Read(UInt8* buffer, size_t capacity) override;

private:
    std::string mText;
    size_t mPiece;
    size_t mAt = 0;
};

// Every event as text ("<m:a x=1>", "(text)", "</m:a>"), consecutive text
// pieces joined. Throws what the scanner throws.
std::string XmlEventText(const std::string& xml, size_t piece = 1 << 20);

} // namespace xlsxtest
