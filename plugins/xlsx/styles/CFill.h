// A fill of the style sheet: a pattern with its two colours, or a gradient
// (kept as a kind only: cells show pattern fills).
#pragma once

#include "plugins/xlsx/xml/XmlColors.h"

class CFill {
public:
    enum class Kind : UInt8 { kPattern, kLinearGradient, kPathGradient };

    // Reads a "fill" element: its "patternFill" and "gradientFill" children.
    void UpdateFill(const xmlNode* fill, const CTheme* theme);

    Kind kind = Kind::kPattern;
    SInt16 pattern = -1; // -1 none, else 1 to 18: an entry of the host's patterns
    RGBColor foreground = kBlackColor;
    RGBColor background = kWhiteColor;

private:
    void ReadPatternFill(const xmlNode* patternFill, const CTheme* theme);
    void ReadGradientFill(const xmlNode* gradientFill);
};
