// A text as the format writes it in a shared string ("si") or an inline
// string ("is"): one "t", or "r" runs each with its text and its own run
// properties ("rPr"); a "t" beside runs keeps its place among them.
// Phonetic runs ("rPh") are not part of the text.
#pragma once

#include "plugins/xlsx/styles/CFont.h"
#include "plugins/xlsx/xml/XmlScanner.h"

#include <vector>

// A cell holds at most this many characters; longer texts are cut.
constexpr size_t kMaxCellTextUnits = 32767;

struct RichRun {
    UInt32 start;     // in UTF-16 units
    SInt32 properties; // index of its run properties, -1 for none
};

class CRichString {
public:
    // Reads the content of the element whose start the scanner just reported,
    // up to and including its end. Run properties are appended to store.
    void Read(XmlScanner& scanner, const CTheme* theme, std::vector<FontProperties>& store);
    // Reads the content of a "t" or "v" element as plain text into text
    // (cut at the cell limit); true when it had to be cut.
    static bool ReadText(XmlScanner& scanner, std::vector<UniChar>& text);
    // Decodes the escapes "_xHHHH_" (a UTF-16 unit; "_x005F_" is a plain '_')
    // that the format writes for characters XML cannot carry, from start on.
    static void DecodeEscapes(std::vector<UniChar>& text, size_t start);

    std::vector<UniChar> text;
    std::vector<RichRun> runs; // empty for a plain text
    bool cut = false;          // longer than a cell holds

private:
    // Decodes the escapes of the text read from start on and cuts it at the
    // cell limit; true when it had to be cut.
    static bool FinishText(std::vector<UniChar>& text, size_t start);
    void ReadRun(XmlScanner& scanner, const CTheme* theme, std::vector<FontProperties>& store);
    static FontProperties ReadRunProperties(XmlScanner& scanner, const CTheme* theme);
};
