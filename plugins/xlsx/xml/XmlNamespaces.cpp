/*
 * Maps namespace URIs to the small XmlNs values that the tree helpers and the scanner compare. A
 * constant table holds the pairs and one look-up walks it from the top, so nothing is built at run
 * time and no state is kept.
 */
#include "plugins/xlsx/xml/XmlNamespaces.h"

namespace {

struct KnownNamespace {
    std::string_view uri;
    XmlNs ns;
};

// No URI appears twice, so the order of the rows affects speed alone.
constexpr KnownNamespace kKnown[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", XmlNs::kSpreadsheet},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", XmlNs::kSpreadsheet},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", XmlNs::kRelationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", XmlNs::kRelationships},
    {"http://schemas.openxmlformats.org/package/2006/relationships", XmlNs::kPackageRelationships},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", XmlNs::kDrawingML},
    {"http://purl.oclc.org/ooxml/drawingml/main", XmlNs::kDrawingML},
    {"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing", XmlNs::kSpreadsheetDrawing},
    {"http://purl.oclc.org/ooxml/drawingml/spreadsheetDrawing", XmlNs::kSpreadsheetDrawing},
    {"http://schemas.openxmlformats.org/package/2006/metadata/core-properties", XmlNs::kCoreProperties},
    {"http://purl.org/dc/elements/1.1/", XmlNs::kDublinCore},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006", XmlNs::kMarkupCompatibility},
    {"urn:schemas-microsoft-com:vml", XmlNs::kVml},
    {"urn:schemas-microsoft-com:office:office", XmlNs::kOfficeVml},
    {"urn:schemas-microsoft-com:office:excel", XmlNs::kExcelVml},
};

} // namespace

XmlNs NamespaceOfUri(std::string_view uri)
{
    // xmlns="" arrives here as an empty URI and takes the default namespace away, so it must stay
    // apart from kOther.
    if (uri.empty())
        return XmlNs::kNone;
    for (const KnownNamespace& known : kKnown) {
        // Exact bytes: another letter case or an added slash gives kOther.
        if (known.uri == uri)
            return known.ns;
    }
    return XmlNs::kOther;
}
