/*
 * Opens the package and reads what the import needs before the cells. The constructor loads the
 * workbook part and its relationships, on which ReadSheets depends to lead from sheet entries to
 * parts. Faults in the workbook part are thrown, while a theme or core properties part that fails
 * to load is passed over.
 */
#include "plugins/xlsx/workbook/CWorkbook.h"

#include "framework/core/LException.h"
#include "plugins/xlsx/package/CMemberStream.h"
#include "plugins/xlsx/package/PartLoading.h"
#include "plugins/xlsx/theme/CTheme.h"
#include "plugins/xlsx/workbook/CSheetsArray.h"
#include "plugins/xlsx/xml/Utf8.h"
#include "plugins/xlsx/xml/XmlNodes.h"
#include "protocol/XPluginProtocol.h"

CWorkbook::CWorkbook(std::unique_ptr<LStream> file)
{
    // The package must exist first, as both the workbook part and its relationships are read
    // through it.
    mPackage = std::make_unique<CUnzipper>(std::move(file));
    if (const OSErr err = LoadPartAsXml(*mPackage, kWorkbookPart, mDocument); err != noErr)
        Throw_(err);
    if (!VerifyNode(mDocument.Root(), XmlNs::kSpreadsheet, "workbook"))
        Throw_(kErrNotReadable);
    mRelationships = std::make_unique<CRelationshipsTable>(*mPackage, kWorkbookPart);
}

bool CWorkbook::IsDate1904() const
{
    const xmlNode* properties = FirstChild(Root(), XmlNs::kSpreadsheet, "workbookPr");
    return GetPropAsBool(properties, "date1904").value_or(false);
}

void CWorkbook::ReadSheets(CSheetsArray& sheets)
{
    const xmlNode* list = FindChildren(Root(), XmlNs::kSpreadsheet, "sheets", true);
    if (!list)
        Throw_(kErrNotReadable);
    for (const xmlNode* entry = FirstElement(list); entry; entry = NextElement(entry)) {
        if (!VerifyNode(entry, XmlNs::kSpreadsheet, "sheet"))
            continue;
        // The id normally carries the relationships namespace; a plain "id" is accepted as a
        // fallback.
        std::optional<std::string> id = GetProp(entry, "id", XmlNs::kRelationships);
        if (!id)
            id = GetProp(entry, "id");
        if (!id)
            continue;
        const std::optional<std::string> part = mRelationships->FindRelation(*id);
        // Entries leading elsewhere, such as chart sheets, are left out, so a position in the
        // array can differ from the position in the workbook's list.
        if (!part || !IsWorksheet(*mPackage, *part))
            continue;
        sheets.AddSheet(std::make_unique<CSheet>(*mPackage, std::move(*id), GetProp(entry, "name").value_or(""),
            GetProp(entry, "sheetId").value_or(""), SheetStateOf(GetProp(entry, "state").value_or("")), *part));
    }
}

bool CWorkbook::IsWorksheet(CUnzipper& package, std::string_view part)
{
    // Any exception while opening or scanning makes the answer false, so one damaged sheet does
    // not stop the others from being listed.
    try {
        CMemberStream stream(package, part);
        XmlScanner scanner(stream);
        if (scanner.Next() != XmlScanner::Event::kStartElement || !scanner.IsElement(XmlNs::kSpreadsheet, "worksheet"))
            return false;
        // Read up to the cells: what comes before them is small, what follows is read with them.
        for (;;) {
            const XmlScanner::Event event = scanner.Next();
            if (event == XmlScanner::Event::kEndOfDocument)
                return false;
            // SkipElement below consumes each earlier child with its end tag, so an end seen here
            // is the worksheet's own: a sheet without sheetData, which still counts.
            if (event == XmlScanner::Event::kEndElement)
                return true;
            if (event != XmlScanner::Event::kStartElement)
                continue;
            if (scanner.IsElement(XmlNs::kSpreadsheet, "sheetData"))
                return true;
            scanner.SkipElement();
        }
    } catch (...) {
        // A part that cannot be read is no sheet to import.
        return false;
    }
}

void CWorkbook::LoadTheme(CTheme& theme, const char* latinLanguage, const char* eastAsianLanguage,
    const char* complexLanguage)
{
    XmlDocument document;
    // The error code is dropped on purpose of the check: on failure Load is not called and the
    // theme keeps its state.
    if (LoadPartAsXml(*mPackage, kThemePart, document) == noErr)
        theme.Load(document.Root(), latinLanguage, eastAsianLanguage, complexLanguage);
}

CWorkbook::Properties CWorkbook::ReadDocumentProperties()
{
    Properties properties;
    XmlDocument document;
    if (LoadPartAsXml(*mPackage, kCorePropertiesPart, document) != noErr)
        return properties;
    const xmlNode* root = document.Root();
    if (!VerifyNode(root, XmlNs::kCoreProperties, "coreProperties"))
        return properties;
    for (const xmlNode* child = FirstElement(root); child; child = NextElement(child)) {
        // Stays null for elements that are not collected, which are then skipped.
        std::vector<UniChar>* target = nullptr;
        if (VerifyNode(child, XmlNs::kDublinCore, "creator"))
            target = &properties.author;
        else if (VerifyNode(child, XmlNs::kDublinCore, "title"))
            target = &properties.title;
        else if (VerifyNode(child, XmlNs::kDublinCore, "subject"))
            target = &properties.subject;
        if (!target)
            continue;
        const std::string text = GetContent(child);
        // An empty element does not erase a value read earlier.
        if (text.empty())
            continue;
        // The conversion appends, so without this a repeated element would be joined to the first;
        // now the last non-empty one wins.
        target->clear();
        AppendUtf8AsUtf16(text, *target);
    }
    return properties;
}
