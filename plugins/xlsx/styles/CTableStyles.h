// Table styles: the workbook's "tableStyles" of the style sheet, whose
// elements point into its differential formats ("dxfs"), after those of a
// predefined file the application may ship. A table style changes no cell
// that reaches the host: each cell keeps its own format.
#pragma once

#include "plugins/xlsx/xml/XmlDocument.h"
#include "toolbox/MacTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;
typedef _xmlNode xmlNode;

// The part of a table an element formats: the codes of the "type" values
// "wholeTable" (1) to "pageFieldValues" (28); 0 for a missing or other one.
UInt16 TableStyleElementType(std::string_view type);

class CTableStyle {
public:
    struct Element {
        const xmlNode* dxf; // borrowed from its document
        UInt16 type;
    };

    // Reads one "tableStyle": its name, pivot and table flags and each
    // element with a known type and a differential format found for it.
    // dxfs is the style sheet's "dxfs" (may be null): an element's "dxfId"
    // indexes it; without it the element's own "dxf" (or that of a sibling
    // after it) is taken.
    void UpdateTableStyle(const xmlNode* tableStyle, const xmlNode* dxfs);
    // The "dxf" child of dxfs at a 0-based position among the "dxf" children; null when none.
    static const xmlNode* FindDXF(const xmlNode* dxfs, SInt64 index);

    // The first element of a type; null when none.
    const Element* GetTableStyleElement(UInt16 type) const;
    const std::vector<Element>& Elements() const { return mElements; }
    const std::string& Name() const { return mName; }
    bool HasName() const { return mHasName; }
    SInt16 Pivot() const { return mPivot; }
    SInt16 Table() const { return mTable; }

private:
    std::vector<Element> mElements;
    std::string mName;
    bool mHasName = false;
    SInt16 mPivot = 1;
    SInt16 mTable = 1;
};

class CTableStyles {
public:
    // The predefined styles of "tableStyles.xml" in the resource folder
    // (none when the folder has no such file or it does not parse), then the
    // workbook's, from the style sheet's root (may be null).
    void Build(const char* resourceFolder, const xmlNode* stylesRoot);
    // The styles of a "tableStyles" element; dxfs as for UpdateTableStyle.
    void AddTableStyles(const xmlNode* tableStyles, const xmlNode* dxfs);

    // The first style of that name, compared without case; null when none.
    const CTableStyle* GetTableStyle(std::string_view name) const;
    size_t GetCount() const { return mStyles.size(); }

private:
    std::vector<CTableStyle> mStyles;
    XmlDocument mPredefined; // the elements of its styles point into it
};
