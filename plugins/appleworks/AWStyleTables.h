// The host's cell style, text style and number format of a cell, row or
// column turned into an AppleWorks style: character, cell and graphic
// formats, found in or added to the style sheet through its hash tables,
// with their fonts in the font map and colours in the palette.
#pragma once

#include "plugins/appleworks/document/CWDocument.h"
#include "protocol/SVCellRecords.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

// A number as an AppleWorks cell holds it: its value and the number format, decimals, thousands and
// parentheses bytes of its cell format.
struct AWNumber {
    double value = 0;
    // A time before 1904 or a date below none of a 1900 workbook as its own count, an elapsed time as
    // its days.
    bool valueChanged = false;
    UInt8 format = 0;
    UInt8 decimals = 2;
    bool thousands = false;
    bool parentheses = false;
    // A 1900 workbook's date that showed Excel's 29 February 1900, which the host counts as the 28th.
    bool falseLeapDay = false;
    // A time of a day before 1904 under a format without a date, written as its own count: AppleWorks
    // counts that day from 1904, four years and a day later.
    bool hiddenDayMoved = false;
};

// What a style could not keep of the host's styles: a size above the 255 points a character format
// holds (written as 255), a colour the full palette lacks (the nearest it holds stands in).
struct AWStyleLoss {
    bool sizeClamped = false;
    bool colorMoved = false;
};

class AWStyleTables {
public:
    static constexpr UInt16 kPaletteSize = 256;

    // Prepares the document's style sheet for writing and loads the palette
    // resource ('nilP' without a style sheet, font map or palette).
    explicit AWStyleTables(CWDocument& document);
    ~AWStyleTables();
    AWStyleTables(const AWStyleTables&) = delete;
    AWStyleTables& operator=(const AWStyleTables&) = delete;

    // The style number for the host's cell and text styles and a number as AppleWorks holds it (null:
    // General); loss (when given) says what the style could not keep.
    UInt16 AddStyle(const SVFCellStyle& cellStyle, const SVFTextStyle& textStyle, const AWNumber* number,
        AWStyleLoss* loss = nullptr);
    // The host's number as an AppleWorks cell holds it, under the AppleWorks format nearest its own;
    // shown is the text the cell showed (UTF-16). False for a value that is no number.
    static bool ResolveNumber(const SVFCellAltData& number, std::u16string_view shown, AWNumber& out);
    // The decimals the number shows under that format: for a fraction, enough for its denominators
    // (a digit more than they have, or all of a fixed one's decimal, up to 6), read from its code.
    static UInt8 ResolvedDecimals(const SVFCellAltData& number);

    // The font-map element of an installed family; text of another script than Roman goes under the
    // Mac font of its script (each script the exporter writes has one; its fonts share that element).
    UInt16 AddFont(SInt16 fontNumber);
    // Whether LibreOffice and libmwaw read the Mac page of a script as Mac Roman: they take the page from
    // the font's name for Roman, Central European, Cyrillic and Japanese alone.
    static bool OthersReadAsRoman(ScriptCode script);
    // The name AddFont writes for a font (UTF-8): its script's Mac font, or the family's Mac Roman
    // name (the drawing family's where Mac Roman cannot spell it) cut to 63 bytes.
    static std::string WrittenFontName(SInt16 fontNumber);
    // The palette entry of a colour; moved is set when a full palette gives the nearest it holds.
    UInt8 AddColor(const RGBColor& color, bool& moved);

    // Resets the palette's scratch fields and gives the document the palette
    // when a colour had to be placed into it.
    void FinishPalette();

    static UInt16 BrenlowStyleToCW_WPStyle(CWVersion version, UInt32 face);
    static UInt16 BrenlowLineToAWLine(UInt32 face);
    static SInt32 GetHashValue(const UInt8* bytes, size_t count);

private:
    UInt16 AddFormatAndUpdateHashTable(UInt16 tableSlot, const UInt8* format, size_t size);
    UInt16 UpdateStyleSheetTable(UInt16 charIndex, UInt16 cellIndex, UInt16 graphicIndex);
    SInt32 GetStyleHash(const UInt8* style) const;
    // The bucket of the hash in a hash table, inserted when missing.
    size_t FindHash(Handle hashTable, SInt32 hash);
    void CountUse(UInt8 index);
    // The font number and name of the font-map element of a font (see AddFont).
    static SInt16 FontMapEntry(SInt16 fontNumber, Str255 name);
    size_t PaletteEntry(UInt16 index) const { return 16 + 16 * size_t(index); }

    CWDocument& mDocument;
    const CWLayout& mLayout;
    Handle mSheet;
    Handle mPalette;        // owned until the document takes it
    bool mPaletteChanged = false;
    UInt16 mNextFree = 2;
    std::map<SInt16, UInt16> mFontMapIndex;       // font number to font-map element
    std::multimap<UInt32, UInt8> mColorIndex;     // high bytes of red, green, blue to palette entries

    // Styles already made for a combination of records: exported sheets repeat a few.
    struct Key {
        std::array<UInt8, 79> bytes;
        bool operator==(const Key& other) const { return bytes == other.bytes; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Made {
        UInt16 style;
        UInt16 formats[3];
        AWStyleLoss loss;
    };
    std::unordered_map<Key, Made, KeyHash> mMade;
};
