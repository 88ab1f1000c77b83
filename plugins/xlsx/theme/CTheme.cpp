/*
 * Answers colour and font lookups for a workbook from two sources: the theme's colour and font
 * schemes, read by Load, and the palette of the style sheet, read by LoadIndexedColors. The two
 * loads fill separate members, so neither depends on the other having run. Lookups change nothing;
 * an indexed colour the workbook does not replace comes from the built-in palette.
 */
#include "plugins/xlsx/theme/CTheme.h"

#include "plugins/xlsx/xml/XmlColors.h"
#include "plugins/xlsx/xml/XmlNodes.h"

namespace {

// The palette entries a workbook can replace; 64 and 65 are the system's foreground and background.
constexpr size_t kReplaceableIndexes = 64;

} // namespace

void CTheme::Load(const xmlNode* root, const char* latinLanguage, const char* eastAsianLanguage,
    const char* complexLanguage)
{
    if (!root)
        return;
    for (const xmlNode* child = FirstElement(root); child; child = NextElement(child)) {
        if (!VerifyNode(child, XmlNs::kDrawingML, "themeElements"))
            continue;
        for (const xmlNode* element = FirstElement(child); element; element = NextElement(element)) {
            if (VerifyNode(element, XmlNs::kDrawingML, "clrScheme"))
                mColors.LoadColors(element);
            else if (VerifyNode(element, XmlNs::kDrawingML, "fontScheme"))
                LoadFonts(element, latinLanguage, eastAsianLanguage, complexLanguage);
        }
    }
}

void CTheme::LoadFonts(const xmlNode* fontScheme, const char* latinLanguage, const char* eastAsianLanguage,
    const char* complexLanguage)
{
    for (const xmlNode* child = FirstElement(fontScheme); child; child = NextElement(child)) {
        if (VerifyNode(child, XmlNs::kDrawingML, "majorFont"))
            mMajor.LoadFonts(child, latinLanguage, eastAsianLanguage, complexLanguage);
        else if (VerifyNode(child, XmlNs::kDrawingML, "minorFont"))
            mMinor.LoadFonts(child, latinLanguage, eastAsianLanguage, complexLanguage);
    }
}

RGBColor CTheme::GetThemeColor(SInt64 index) const
{
    // The exclusive or swaps neighbours: 0 and 1 change places, as do 2 and 3. Other values,
    // negative ones included, go on unchanged.
    SInt64 position = index;
    if (index >= 0 && index <= 3)
        position = index ^ 1; // the first two pairs are numbered the other way round
    return mColors.GetThemeColor(position);
}

// Null stands both for an unknown identifier and for a typeface that is empty. The caller does not
// own the string.
const std::string* CTheme::GetThemeFont(SInt32 identifier) const
{
    const std::string* typeface = nullptr;
    switch (identifier) {
    case -99:
    case -98: typeface = &mMajor.Latin(); break;
    case -97: typeface = &mMajor.Complex(); break;
    case -96: typeface = &mMajor.EastAsian(); break;
    case -95:
    case -94: typeface = &mMinor.Latin(); break;
    case -93: typeface = &mMinor.Complex(); break;
    case -92: typeface = &mMinor.EastAsian(); break;
    default: break;
    }
    return typeface && !typeface->empty() ? typeface : nullptr;
}

void CTheme::LoadIndexedColors(const xmlNode* styleSheet)
{
    const xmlNode* colors = FirstChild(styleSheet, XmlNs::kSpreadsheet, "colors");
    const xmlNode* indexed = FirstChild(colors, XmlNs::kSpreadsheet, "indexedColors");
    if (!indexed)
        return;
    // Reached only when the style sheet has a palette; without one the earlier entries stay.
    mIndexed.clear();
    // An entry's index is its place among the rgbColor elements: other elements take up no index,
    // and entries after the 64th are ignored.
    for (const xmlNode* entry = FirstElement(indexed); entry && mIndexed.size() < kReplaceableIndexes;
         entry = NextElement(entry)) {
        if (!VerifyNode(entry, XmlNs::kSpreadsheet, "rgbColor"))
            continue;
        // An entry without a readable colour keeps the built-in one of its index.
        RGBColor color = kBlackColor;
        // The current size is the index this entry is about to get, so the built-in colour has to
        // be fetched before the push.
        IndexedColor(SInt64(mIndexed.size()), color);
        attr2Color(GetProp(entry, "rgb").value_or(""), color);
        mIndexed.push_back(color);
    }
}

bool CTheme::GetIndexedColor(SInt64 index, RGBColor& color) const
{
    // With 10 replaced entries, index 9 comes from the workbook and index 10 from the built-in
    // palette. The list never holds more than 64, so 64 and 65 always go to the built-in one.
    if (index >= 0 && size_t(index) < mIndexed.size()) {
        color = mIndexed[size_t(index)];
        return true;
    }
    return IndexedColor(index, color);
}
