#include "plugins/xlsx/theme/CTheme.h"

#include "plugins/xlsx/xml/XmlNodes.h"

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
    SInt64 position = index;
    if (index >= 0 && index <= 3)
        position = index ^ 1; // the first two pairs are numbered the other way round
    return mColors.GetThemeColor(position);
}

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
