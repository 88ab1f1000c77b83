// The workbook of a package: the package itself, the workbook part
// (xl/workbook.xml) with its relationships, and what is read from them
// before any sheet: the date system, the sheet list, the defined names, the
// theme and the document properties.
#pragma once

#include "plugins/xlsx/package/CRelationshipsTable.h"
#include "plugins/xlsx/package/CUnzipper.h"
#include "plugins/xlsx/xml/XmlDocument.h"

#include <memory>
#include <vector>

struct _xmlNode;
typedef _xmlNode xmlNode;
class CSheetsArray;
class CTheme;

class CWorkbook : public CBase {
public:
    static constexpr const char* kWorkbookPart = "xl/workbook.xml";
    static constexpr const char* kThemePart = "xl/theme/theme1.xml";
    static constexpr const char* kCorePropertiesPart = "docProps/core.xml";

    // Opens the package on the file's data and reads the workbook part.
    // Throws kErrNotReadable for data that is no zip package or a workbook
    // part whose root is no workbook, and the code of a workbook part that
    // cannot be loaded (kErrPartMissing, kErrPartUnreadable, kErrXmlMessage).
    explicit CWorkbook(std::unique_ptr<LStream> file);

    CUnzipper& Package() { return *mPackage; }
    const CRelationshipsTable& Relationships() const { return *mRelationships; }
    const xmlNode* Root() const { return mDocument.Root(); }

    // workbookPr's date1904: serial dates count from 1904 instead of 1900.
    bool IsDate1904() const;

    // Appends the worksheets that can be imported, in workbook order: those
    // whose relationship leads to a worksheet part, empty or not. Throws
    // kErrNotReadable when the workbook lists no sheets.
    void ReadSheets(CSheetsArray& sheets);

    // Reads the theme part into the theme; a missing or damaged theme leaves it empty.
    void LoadTheme(CTheme& theme, const char* latinLanguage, const char* eastAsianLanguage,
        const char* complexLanguage);

    // Title, subject and author from the core properties, UTF-16; empty when absent.
    struct Properties {
        std::vector<UniChar> title;
        std::vector<UniChar> subject;
        std::vector<UniChar> author;
    };
    Properties ReadDocumentProperties();

    // True when the part's root is a worksheet read without fault up to its
    // sheetData, or to its end when it has none.
    static bool IsWorksheet(CUnzipper& package, std::string_view part);

private:
    std::unique_ptr<CUnzipper> mPackage;
    std::unique_ptr<CRelationshipsTable> mRelationships;
    XmlDocument mDocument;
};
