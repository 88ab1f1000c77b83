// The records the RTF body builder and writer share: a run's character form,
// a paragraph's rule, the page and the document header.
#pragma once

#include "toolbox/MacTypes.h"


// A run's character form; two forms are compared as a whole.
struct XForm {
    SInt32 characterStyle; // "\cs" unless -1
    SInt16 font;           // Mac font number
    SInt16 size;           // tenths of a point
    UInt32 face;           // kXFace... bits
    RGBColor color;
    RGBColor highlight;
    SInt16 kerning; // "\kerning" when not 0

    bool operator==(const XForm& other) const
    {
        return characterStyle == other.characterStyle && font == other.font && size == other.size
            && face == other.face && SameColor(color, other.color) && SameColor(highlight, other.highlight)
            && kerning == other.kerning;
    }

private:
    static bool SameColor(const RGBColor& a, const RGBColor& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
};

// Face bits written by the run header.
constexpr UInt32 kXFaceBold = 0x1;
constexpr UInt32 kXFaceItalic = 0x2;
constexpr UInt32 kXFaceUnderline = 0x4;
constexpr UInt32 kXFaceOutline = 0x8;
constexpr UInt32 kXFaceShadow = 0x10;

struct XTabStop {
    SInt16 kind;     // 1 centre, 2 right, 4 decimal, other left
    SInt16 leader;   // '-', '.', '_', '=' or none
    SInt16 position; // points
    SInt16 decimal;
};

// A paragraph's rule: what the spreadsheet export sets of it.
struct XRule {
    static constexpr int kMaxTabs = 65;

    SInt32 paragraphStyle; // "\s" unless -1
    SInt16 direction;      // 0 left to right
    SInt16 alignment;      // 0 left, 1 centre, 2 right, 3 justified
    SInt16 leftIndent;
    SInt16 firstIndent;
    SInt16 rightIndent;
    SInt16 lineSpacing;      // tenths, per the mode
    SInt16 spaceBefore;      // tenths of a point, or of a line
    SInt16 spaceAfter;
    SInt16 lineSpacingMode;  // 0 at least, 1 exactly, -1 multiple of lines
    SInt16 spaceBeforeUnit;  // -1 lines, otherwise points
    SInt16 spaceAfterUnit;
    SInt16 tabCount;
    XTabStop tabs[kMaxTabs];
};

// Measures in points.
struct XPage {
    SInt16 paperWidth;
    SInt16 paperHeight;
    SInt16 leftMargin;
    SInt16 topMargin;
    SInt16 rightMargin;
    SInt16 bottomMargin;
    SInt16 textWidth;
    SInt16 columns;
    SInt16 gutter;
    SInt16 headerDistance;
    SInt16 footerDistance;
    SInt16 textFlow; // 1 and 2 select vertical flows
};

// The document header: what the spreadsheet export sets of it.
struct XHead {
    SInt16 defaultTab; // points, 0 none
    SInt16 firstPage;
};
