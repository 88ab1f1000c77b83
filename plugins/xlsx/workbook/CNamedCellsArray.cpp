/*
 * Turns defined names into sheet and area pairs and hands them out one by one. The constructor
 * passes each name's text to ParseName and keeps those that parse; GetNextNamedCell then walks the
 * list with a cursor that is not reset.
 */
#include "plugins/xlsx/workbook/CNamedCellsArray.h"

#include "plugins/xlsx/xml/XmlNodes.h"

std::optional<CNamedCell> ParseName(std::string_view text)
{
    CNamedCell named;
    size_t at = 0;
    if (!text.empty() && text.front() == '\'') {
        for (at = 1; at < text.size(); ++at) {
            if (text[at] != '\'') {
                // Two quotes in a row stand for one and do not end the name: 'It''s'!A1 gives the
                // sheet It's.
                named.sheetName += text[at];
            } else if (at + 1 < text.size() && text[at + 1] == '\'') {
                named.sheetName += '\'';
                ++at;
            } else {
                break;
            }
        }
        // Either the closing quote is missing or no '!' follows it directly.
        if (at >= text.size() || at + 1 >= text.size() || text[at + 1] != '!')
            return std::nullopt;
        at += 2;
    } else {
        const size_t bang = text.find('!');
        if (bang == std::string_view::npos)
            return std::nullopt;
        named.sheetName = text.substr(0, bang);
        at = bang + 1;
    }
    if (named.sheetName.empty())
        return std::nullopt;

    std::string reference;
    for (; at < text.size(); ++at) {
        if (text[at] != '$')
            reference += text[at];
    }
    REF2range(reference, named.area);
    CellRange& area = named.area;
    // The text after the sheet name does not start with a cell, column or row.
    if (area.firstColumn == 0 && area.firstRow == 0)
        return std::nullopt;
    // "A:C" names whole columns, "2:4" whole rows.
    if (area.firstRow == 0 && area.lastRow == 0) {
        // "A:C" arrives with both rows 0 and becomes rows 1 to 65535; columns are treated alike
        // below.
        area.firstRow = 1;
        area.lastRow = 0xFFFF;
    }
    if (area.firstColumn == 0 && area.lastColumn == 0) {
        area.firstColumn = 1;
        area.lastColumn = 0xFFFF;
    }
    // Still a zero here means that one corner has a coordinate the other lacks.
    if (area.firstRow == 0 || area.firstColumn == 0 || area.lastRow == 0 || area.lastColumn == 0)
        return std::nullopt;
    return named;
}

CNamedCellsArray::CNamedCellsArray(const xmlNode* workbookRoot)
{
    const xmlNode* definedNames = FirstChild(workbookRoot, XmlNs::kSpreadsheet, "definedNames");
    for (const xmlNode* child = FirstElement(definedNames); child; child = NextElement(child)) {
        if (!VerifyNode(child, XmlNs::kSpreadsheet, "definedName"))
            continue;
        std::optional<std::string> name = GetProp(child, "name");
        if (!name || name->empty())
            continue;
        std::optional<CNamedCell> named = ParseName(GetContent(child));
        if (!named)
            continue;
        named->name = std::move(*name);
        mNames.push_back(std::move(*named));
    }
}

const CNamedCell* CNamedCellsArray::GetNextNamedCell()
{
    if (mCursor >= mNames.size())
        return nullptr;
    // The pointer leads into the vector, so adding a name can invalidate it.
    return &mNames[mCursor++];
}
