// The colour scheme of a workbook theme: one colour per scheme entry (dk1,
// lt1, dk2, lt2, accent1 to accent6, hlink, folHlink in a standard theme),
// in the order the scheme defines them.
#pragma once

#include "foundation/TBase.h"
#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

struct _xmlNode;
typedef _xmlNode xmlNode;

class CThemeColors : public CBase {
public:
    struct ThemeColor {
        RGBColor color;
        std::string name; // the scheme entry it came from
    };

    // Reads the entries of a "clrScheme" element. An entry without a colour
    // child adds nothing, so the entries after it move up by one.
    void LoadColors(const xmlNode* scheme);
    void AddThemeColor(const RGBColor& color, std::string name);
    // The entry at a 0-based position; black outside the list.
    RGBColor GetThemeColor(SInt64 position) const;
    size_t GetCount() const { return mColors.size(); }

    // The colour children of an entry; each sets the working colour.
    static void ReadHRGBColor(const xmlNode* element, RGBColor& color);   // srgbClr
    static void ReadSysColor(const xmlNode* element, RGBColor& color);    // sysClr
    static void ReadPresetColor(const xmlNode* element, RGBColor& color); // prstClr
    static void ReadHSLColor(const xmlNode* element, RGBColor& color);    // hslClr
    static void ReadRGBColor(const xmlNode* element, RGBColor& color);    // scrgbClr

private:
    std::vector<ThemeColor> mColors;
};

// An RGB colour from a hue (fraction of a turn) and saturation and lightness
// (fractions); components 0 to 255 in the high byte of each 16-bit channel.
RGBColor HSL2RGB(double hue, double saturation, double lightness);
