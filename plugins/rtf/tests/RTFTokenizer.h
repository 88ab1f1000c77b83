// A small RTF reader for the tests: checks that groups balance and recovers
// the font and colour tables and the text with each character's format.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace rtftest {

struct Format {
    int font = -1;      // "\f" index; -1 the default
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;      // "\cf" index; 0 automatic
};

struct Char {
    char16_t unit;
    Format format;
};

struct Color {
    int red, green, blue;
    bool operator==(const Color&) const = default;
};

struct Document {
    bool balanced = false;
    std::string error;                 // what went wrong, when not balanced
    std::map<int, std::string> fonts;  // index to name
    std::map<int, int> charSets;       // index to "\fcharset"
    std::vector<Color> colors;         // by "\cf" index; 0 is the automatic colour
    std::vector<Char> text;            // "\par" as '\n', "\line" as U+2028, "\tab" as '\t'; bytes decoded by
                                       // the font's "\fcharset" (iconv's Windows code pages)
    std::vector<std::vector<int>> tabStops; // per paragraph header, in twips
    int defaultFont = -1;
    std::string comment;               // "\doccomm"

    // The text as UTF-8.
    std::string Utf8() const;
};

Document Parse(const std::string& rtf);

} // namespace rtftest
