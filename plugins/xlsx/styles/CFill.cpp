/*
 * Reads a "fill" element into the members of CFill. UpdateFill passes each child to the reader for
 * its type: a pattern sets colours and a pattern number found by name, a gradient sets the kind
 * alone. Whatever the element doesn't mention keeps its earlier value.
 */
#include "plugins/xlsx/styles/CFill.h"

#include "plugins/xlsx/xml/XmlNodes.h"

#include <string_view>

namespace {

struct PatternName {
    std::string_view name;
    SInt16 pattern;
};

// Maps "patternType" names to the numbers stored in CFill::pattern, where -1 stands for no
// pattern.
constexpr PatternName kPatternNames[] = {
    {"none", -1}, {"solid", 1}, {"mediumGray", 2}, {"darkGray", 3}, {"lightGray", 4}, {"darkHorizontal", 5},
    {"darkVertical", 6}, {"darkDown", 7}, {"darkUp", 8}, {"darkGrid", 9}, {"darkTrellis", 10},
    {"lightHorizontal", 11}, {"lightVertical", 12}, {"lightDown", 13}, {"lightUp", 14}, {"lightGrid", 15},
    {"lightTrellis", 16}, {"gray125", 17}, {"gray0625", 18},
};

} // namespace

void CFill::UpdateFill(const xmlNode* fill, const CTheme* theme)
{
    for (const xmlNode* child = FirstElement(fill); child; child = NextElement(child)) {
        if (VerifyNode(child, XmlNs::kSpreadsheet, "patternFill"))
            ReadPatternFill(child, theme);
        else if (VerifyNode(child, XmlNs::kSpreadsheet, "gradientFill"))
            ReadGradientFill(child);
    }
}

void CFill::ReadPatternFill(const xmlNode* patternFill, const CTheme* theme)
{
    for (const xmlNode* child = FirstElement(patternFill); child; child = NextElement(child)) {
        if (VerifyNode(child, XmlNs::kSpreadsheet, "fgColor"))
            node2Color(child, foreground, theme);
        else if (VerifyNode(child, XmlNs::kSpreadsheet, "bgColor"))
            node2Color(child, background, theme);
    }
    // A missing or unlisted type leaves the pattern as it was, which is -1 in a fresh CFill. The
    // colours above are taken whatever the type is.
    if (const std::optional<std::string> type = GetProp(patternFill, "patternType")) {
        for (const PatternName& entry : kPatternNames) {
            if (Compare(*type, entry.name) == 0) {
                pattern = entry.pattern;
                break;
            }
        }
    }
}

void CFill::ReadGradientFill(const xmlNode* gradientFill)
{
    const std::optional<std::string> type = GetProp(gradientFill, "type");
    // A gradient without a type, or with one other than "path", counts as linear.
    kind = (type && Compare(*type, "path") == 0) ? Kind::kPathGradient : Kind::kLinearGradient;
}
