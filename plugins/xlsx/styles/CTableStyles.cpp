/*
 * Gathers the predefined table styles and the workbook's into one list and finds them by name.
 * Build sends each source through AddTableStyles to UpdateTableStyle, which keeps pointers to the
 * "dxf" elements rather than copies, so the documents they come from must outlive the styles.
 * Predefined styles are added first and GetTableStyle returns the first match, so one of them
 * hides a workbook style of the same name.
 */
#include "plugins/xlsx/styles/CTableStyles.h"

#include "plugins/xlsx/xml/XmlNodes.h"

#include <array>
#include <fstream>
#include <new>

namespace {

// A predefined file larger than this is no table-style list.
constexpr std::streamoff kMaxPredefinedBytes = 16 << 20;

// The order fixes the codes, each being the index plus 1: "headerRow" at index 1 gives 2. That
// leaves 0 free to mean no match.
constexpr std::array<std::string_view, 28> kElementTypes = {"wholeTable", "headerRow", "totalRow", "firstColumn",
    "lastColumn", "firstRowStripe", "secondRowStripe", "firstColumnStripe", "secondColumnStripe", "firstHeaderCell",
    "lastHeaderCell", "firstTotalCell", "lastTotalCell", "firstSubtotalColumn", "secondSubtotalColumn",
    "thirdSubtotalColumn", "firstSubtotalRow", "secondSubtotalRow", "thirdSubtotalRow", "blankRow",
    "firstColumnSubheading", "secondColumnSubheading", "thirdColumnSubheading", "firstRowSubheading",
    "secondRowSubheading", "thirdRowSubheading", "pageFieldLabels", "pageFieldValues"};

} // namespace

UInt16 TableStyleElementType(std::string_view type)
{
    for (size_t i = 0; i < kElementTypes.size(); ++i)
        if (kElementTypes[i] == type)
            return UInt16(i + 1);
    return 0;
}

const xmlNode* CTableStyle::FindDXF(const xmlNode* dxfs, SInt64 index)
{
    if (!dxfs || index < 0)
        return nullptr;
    for (const xmlNode* dxf = FirstChild(dxfs, XmlNs::kAny, "dxf"); dxf; dxf = NextElement(dxf)) {
        if (!VerifyNode(dxf, XmlNs::kAny, "dxf"))
            continue;
        // Counts down on "dxf" elements only. For index 2 the first two see 2 and 1, and the third
        // sees 0 and is returned.
        if (index-- == 0)
            return dxf;
    }
    return nullptr;
}

void CTableStyle::UpdateTableStyle(const xmlNode* tableStyle, const xmlNode* dxfs)
{
    if (std::optional<std::string> name = GetProp(tableStyle, "name")) {
        mName = std::move(*name);
        // Without the attribute this stays false, and GetTableStyle passes the style over although
        // it remains in the list.
        mHasName = true;
    }
    if (const std::optional<SInt64> pivot = GetPropAsLong(tableStyle, "pivot"))
        mPivot = SInt16(*pivot);
    if (const std::optional<SInt64> table = GetPropAsLong(tableStyle, "table"))
        mTable = SInt16(*table);
    for (const xmlNode* element = FirstChild(tableStyle, XmlNs::kAny, "tableStyleElement"); element;
         element = NextElement(element)) {
        if (!VerifyNode(element, XmlNs::kAny, "tableStyleElement"))
            continue;
        const UInt16 type = TableStyleElementType(GetProp(element, "type").value_or(std::string()));
        const xmlNode* dxf = nullptr;
        if (dxfs) {
            if (const std::optional<SInt64> index = GetPropAsLong(element, "dxfId"))
                dxf = FindDXF(dxfs, *index);
        } else {
            // Build passes no dxfs for the predefined file, so its elements take this branch, as
            // do those of a workbook without a "dxfs" list.
            dxf = FindChildren(element, XmlNs::kAny, "dxf", false);
        }
        // An unknown type or a dxfId past the end of the list drops the element, so a stored dxf
        // is never null.
        if (type != 0 && dxf)
            mElements.push_back(Element {dxf, type});
    }
}

const CTableStyle::Element* CTableStyle::GetTableStyleElement(UInt16 type) const
{
    for (const Element& element : mElements)
        if (element.type == type)
            return &element;
    return nullptr;
}

void CTableStyles::AddTableStyles(const xmlNode* tableStyles, const xmlNode* dxfs)
{
    for (const xmlNode* style = FirstChild(tableStyles, XmlNs::kAny, "tableStyle"); style; style = NextElement(style)) {
        if (!VerifyNode(style, XmlNs::kAny, "tableStyle"))
            continue;
        // Growing the vector may move the styles, so a pointer from GetTableStyle holds only until
        // the next AddTableStyles or Build.
        mStyles.emplace_back();
        mStyles.back().UpdateTableStyle(style, dxfs);
    }
}

void CTableStyles::Build(const char* resourceFolder, const xmlNode* stylesRoot)
{
    // Cleared before mPredefined is parsed below, since elements of earlier styles may point into
    // it.
    mStyles.clear();
    if (resourceFolder && *resourceFolder) try {
        // The folder is joined to the name as it stands, so it must end with its separator.
        // Opening at the end lets tellg give the size.
        std::ifstream file(std::string(resourceFolder) + "tableStyles.xml", std::ios::binary | std::ios::ate);
        // A file that did not open gives -1, which fails the size test below just as an empty file
        // does.
        const std::streamoff size = file ? std::streamoff(file.tellg()) : -1;
        if (size > 0 && size <= kMaxPredefinedBytes) {
            std::vector<UInt8> bytes(size_t(size), 0);
            file.seekg(0);
            if (file.read(reinterpret_cast<char*>(bytes.data()), size) && mPredefined.Parse(bytes.data(), bytes.size()) == noErr
                && VerifyNode(mPredefined.Root(), XmlNs::kAny, "tableStyles"))
                AddTableStyles(mPredefined.Root(), nullptr);
        }
    } catch (const std::bad_alloc&) {
        // the predefined styles read so far stay
    }
    // Without a style sheet the list holds just the predefined styles.
    if (!stylesRoot)
        return;
    if (const xmlNode* tableStyles = FindChildren(stylesRoot, XmlNs::kSpreadsheet, "tableStyles", true))
        AddTableStyles(tableStyles, FindChildren(stylesRoot, XmlNs::kSpreadsheet, "dxfs", true));
}

const CTableStyle* CTableStyles::GetTableStyle(std::string_view name) const
{
    for (const CTableStyle& style : mStyles)
        if (style.HasName() && Compare(style.Name(), name) == 0)
            return &style;
    return nullptr;
}
