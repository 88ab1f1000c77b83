/*
 * Holds the fixed tables that turn attribute names of XML spreadsheets into host codes and back,
 * and finds the code of a built-in number format by its name. Each array of pairs stays private
 * here and goes out as a pointer with a count. Searches run in order, so where several names share
 * a code, each of them reads as that code and the first is the one written.
 */
#include "plugins/xmlss/XMLSSTables.h"

namespace {

// N comes from the array itself, so the count follows when a pair is added. Only the array's
// address is kept, so the array must have static storage.
template <size_t N>
constexpr XMLSSEnumTable Table(const XMLSSEnumPair (&pairs)[N])
{
    return XMLSSEnumTable {pairs, N};
}

// Three names share 5: "Distributed" reads as 5 and goes back out as "Justify", which must
// therefore stay ahead of the other two.
constexpr XMLSSEnumPair kHorizontal[] = {
    {"Automatic", 0}, {"Left", 1}, {"Center", 2}, {"Right", 3}, {"Fill", 4}, {"Justify", 5},
    {"CenterAcrossSelection", 6}, {"Distributed", 5}, {"JustifyDistributed", 5},
};
// "Bottom" first: the name written for 2, the one other readers know.
constexpr XMLSSEnumPair kVertical[] = {
    {"Bottom", 2}, {"Top", 0}, {"Center", 1}, {"Automatic", 2}, {"Fill", 4}, {"Justify", 3},
    {"Distributed", 3}, {"JustifyDistributed", 3},
};
constexpr XMLSSEnumPair kReadingOrder[] = {{"Context", 0}, {"LeftToRight", 1}, {"RightToLeft", 2}};
constexpr XMLSSEnumPair kLineStyle[] = {
    {"None", 0}, {"Continuous", 1}, {"Dash", 3}, {"Dot", 4}, {"DashDot", 9}, {"SlantDashDot", 13}, {"Double", 6},
};
constexpr XMLSSEnumPair kPosition[] = {
    {"Top", kBorderTop}, {"Left", kBorderLeft}, {"Bottom", kBorderBottom}, {"Right", kBorderRight},
    {"DiagonalLeft", kBorderDiagonalLeft}, {"DiagonalRight", kBorderDiagonalRight},
};
// The accounting kinds have no code of their own: "DoubleAccounting" reads as 1024 and is written
// as "Double".
constexpr XMLSSEnumPair kUnderline[] = {
    {"None", 0}, {"Single", 4}, {"Double", 1024}, {"SingleAccounting", 4}, {"DoubleAccounting", 1024},
};
constexpr XMLSSEnumPair kVerticalAlign[] = {{"None", 0}, {"Subscript", 256}, {"Superscript", 128}};
constexpr XMLSSEnumPair kFamily[] = {
    {"Automatic", 0}, {"Decorative", 5}, {"Modern", 3}, {"Roman", 1}, {"Script", 4}, {"Swiss", 2},
};
// Not in code order ("Gray75" is 3, "Gray50" after it 2), so a code has to be searched for, not
// used as an index.
constexpr XMLSSEnumPair kPattern[] = {
    {"None", 0}, {"Solid", 1}, {"Gray75", 3}, {"Gray50", 2}, {"Gray25", 4}, {"Gray125", 17}, {"Gray0625", 18},
    {"HorzStripe", 5}, {"VertStripe", 6}, {"ReverseDiagStripe", 8}, {"DiagStripe", 7}, {"DiagCross", 9},
    {"ThickDiagCross", 10}, {"ThinHorzStripe", 11}, {"ThinVertStripe", 12}, {"ThinReverseDiagStripe", 14},
    {"ThinDiagStripe", 13}, {"ThinHorzCross", 15}, {"ThinDiagCross", 16},
};
constexpr XMLSSEnumPair kDataTypes[] = {
    {"Number", kDataNumber}, {"DateTime", kDataDateTime}, {"Boolean", kDataBoolean}, {"String", kDataString},
    {"Error", kDataError},
};
// No pair has code 0, so a search for it fails and the exporter falls back to "#VALUE!".
constexpr XMLSSEnumPair kErrors[] = {
    {"#NULL!", 13}, {"#DIV/0!", 2}, {"#VALUE!", 3}, {"#REF!", 5}, {"#NAME?", 10}, {"#NUM!", 4}, {"#N/A", 1},
    {"#CIRC!", 14},
};

} // namespace

const XMLSSEnumTable sAlign_Horiz_Enums = Table(kHorizontal);
const XMLSSEnumTable sAlign_Vert_Enums = Table(kVertical);
const XMLSSEnumTable sAlign_RdOrd_Enums = Table(kReadingOrder);
const XMLSSEnumTable sBorder_LineStyle = Table(kLineStyle);
const XMLSSEnumTable sBorder_Position = Table(kPosition);
const XMLSSEnumTable sFont_Underline = Table(kUnderline);
const XMLSSEnumTable sFont_VerticalAlign = Table(kVerticalAlign);
const XMLSSEnumTable sFont_Family = Table(kFamily);
const XMLSSEnumTable sInterior_Pattern = Table(kPattern);
const XMLSSEnumTable sDataTypes = Table(kDataTypes);
const XMLSSEnumTable sErrorCodes = Table(kErrors);

// In the three-part codes the sections serve positive, negative and zero values: under "Yes/No"
// both 1 and -1 show Yes, 0 shows No.
const XMLSSNamedFormat sNamedFormats[kNamedFormatCount] = {
    {"General", u"General"},
    {"General Number", u"General"},
    {"General Date", u"m\\/d\\/yy h\\:mm\\:ss"},
    {"Long Date", u"dddd, mmmm d, yyyy"},
    {"Medium Date", u"d\\-mmm\\-yy"},
    {"Short Date", u"m\\/d\\/yy"},
    {"Long Time", u"h\\:mm\\:ss AM/PM"},
    {"Medium Time", u"h\\:mm AM/PM"},
    {"Short Time", u"h\\:mm"},
    {"Currency", u"$#,##0.00_);[Red]($#,##0.00)"},
    {"Euro Currency", u"\u20AC#,##0.00_);[Red](\u20AC#,##0.00)"},
    {"Fixed", u"0.00"},
    {"Standard", u"#,##0.00"},
    {"Percent", u"0.00%"},
    {"Scientific", u"0.00E+00"},
    {"Yes/No", u"\"Yes\";\"Yes\";\"No\""},
    {"True/False", u"\"True\";\"True\";\"False\""},
    {"On/Off", u"\"On\";\"On\";\"Off\""},
};

std::u16string_view NamedFormatCode(std::u16string_view name)
{
    for (const XMLSSNamedFormat& format : sNamedFormats) {
        // The match is exact, case included: "short date" finds nothing.
        if (name.size() != format.name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = name[i] == char16_t(UInt8(format.name[i]));
        if (same)
            return format.code;
    }
    // An empty view means no match; a found code views a literal and stays valid.
    return {};
}
