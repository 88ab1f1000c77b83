// The streaming reader's events and the loose reader's tags written out as
// text, from a source that hands the bytes over in pieces of a chosen size:
// the tests and the fuzz target compare what the readers see across read
// sizes with it.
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

// The most bytes the loose reader may look at per byte of its source while LooseTagText reads
// it: scanned twice (a tag cut at a quoted '>' leaves the rest to the next search), read as a
// tag, as text and as each of two attributes, and moved in the window (up to eight bytes again
// for each '<' that arrives at the window's end, when the source comes in small pieces).
constexpr size_t kLooseWorkPerByte = 16;

// Every tag of the loose reader as text ("<v:shape id=1>", "<x:a/>", "</v:shape>"; an
// unknown namespace "?:"), with the "id" and "o:relid" attributes it has, and after a
// start tag that is not empty the text up to the next tag, at most textLimit bytes of
// it, in parentheses when there is any. examined, when given, receives the bytes the reader looked at.
std::string LooseTagText(const std::string& markup, size_t piece = 1 << 20, size_t textLimit = 1 << 20,
    size_t* examined = nullptr);

} // namespace xlsxtest
