// Unicode text placed character by character, as a picture holds it: a long picture comment of
// Grix's own kind, whose data begins with a signature, so that comments of other programs that use
// the same kind are passed over. The comment's text is drawn again, scaled, when the picture plays.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <string>
#include <vector>

constexpr SInt16 kQDPlacedTextComment = 0x4778;
// A comment's data holds at most this many characters.
constexpr size_t kQDMostPlacedCharacters = 4096;

struct QDPlacedText {
    std::string family;          // the family's name, as the Font Manager gives it
    UInt8 face = 0;              // bold, italic, underline
    bool strikeThrough = false;
    Fixed size = 12 << 16;       // points
    Fixed h = 0, v = 0;          // the baseline's start (local coordinates)
    std::vector<UniChar> text;
    std::vector<Fixed> advances; // one per character of text, or none: the font's own
};

/// The comment's data; text past kQDMostPlacedCharacters is left out.
std::vector<UInt8> QDEncodePlacedText(const QDPlacedText& text);
/// Reads a comment's data; false when it is not placed text of this kind or is damaged.
bool QDDecodePlacedText(const UInt8* data, size_t size, QDPlacedText& out);
