// The styles of an XML spreadsheet: read from the "Styles" element one
// element at a time, and resolved with their parents into the cell style,
// text style and number format the host receives.
#pragma once

#include "plugins/xmlss/ExStyle.h"
#include "plugins/xmlss/SVXMLRecent.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

class SVXMLElement;
struct SVXMLNames;

class SVXMLStyleTable {
public:
    explicit SVXMLStyleTable(const SVXMLNames& names);

    // Reading
    // A "Styles" element starts: the default font is matched and "Default" set up.
    void BeginStyles();
    // A "Style" element; false when it has no ss:ID (it is then skipped).
    bool BeginStyle(const SVXMLElement& element);
    // Children of the style being read.
    void HandleAlignment(const SVXMLElement& element);
    void HandleBorders();
    void HandleOneBorder(const SVXMLElement& element);
    void HandleFont(const SVXMLElement& element);
    void HandleInterior(const SVXMLElement& element);
    void HandleNumberFormat(const SVXMLElement& element);
    // The style being read is stored under its identifier.
    void EndStyle();

    // Resolving
    // The style of an identifier with its parents laid under it; an unknown
    // identifier, or a parent chain that loops, ends at the Default style.
    const ExStyle& GetOneStyle(std::string_view identifier);
    const ExStyle& GetDefaultStyle() const { return mDefault; }
    // Gives the text style the host's font for a font name (UTF-8) of the file, with the character
    // set and family kind its element (a style's Font or a run's) asks for (x:CharSet, x:Family), and
    // marks a symbol font's; the host is asked once a font.
    void SetFont(const SVXMLElement& element, std::string_view name, SVFTextStyle& style);

    // The default values of a style.
    void SetStyleDefaults(ExStyle& style) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    typedef std::unordered_map<std::string, ExStyle, Hash, std::equal_to<>> StyleMap;

    // The style being read defines the group; empty: its element set nothing.
    void SetGroup(UInt32 group, bool empty);
    void Resolve(std::string_view identifier, ExStyle& out) const;
    static void Overlay(const ExStyle& entry, ExStyle& out);

    const SVXMLNames& mNames;
    StyleMap mStyles;
    StyleMap mResolved; // resolutions since the table last changed
    SVXMLRecent<char, ExStyle> mRecent; // the last few of them
    ExStyle mDefault;   // set up when the workbook's root opens (BeginStyles)
    ExStyle mCurrent;   // the style being read
    std::string mCurrentID;
    // The host's fonts by name, character set and family kind; a bounded number, since a file can
    // name a font in every cell.
    std::map<std::tuple<std::string, SInt16, SInt16>, SInt16> mFonts;
    static constexpr size_t kMostFontsKept = 4096;
    SInt16 mDefaultFont = 0;
    bool mDefaultFontMatched = false;
};
