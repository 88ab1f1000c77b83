// The namespaces the importer knows, by URI. Elements and attributes are
// matched by namespace and local name, never by prefix text: writers choose
// prefixes freely ("x:", "xdr:", "a:" or none). Transitional and strict
// Open XML name the same vocabularies with different URIs.
#pragma once

#include "toolbox/MacTypes.h"

#include <string_view>

enum class XmlNs : UInt8 {
    kNone,                 // no namespace
    kOther,                // a namespace the importer does not read
    kSpreadsheet,          // SpreadsheetML main
    kRelationships,        // officeDocument relationships (r:id, r:embed)
    kPackageRelationships, // the relationships parts themselves
    kDrawingML,            // DrawingML main ("a:")
    kSpreadsheetDrawing,   // spreadsheet drawing ("xdr:")
    kCoreProperties,       // docProps/core.xml ("cp:")
    kDublinCore,           // "dc:"
    kMarkupCompatibility,  // alternatives for readers of other versions ("mc:")
    kVml,                  // the legacy drawing's shapes ("v:")
    kOfficeVml,            // its office extensions ("o:")
    kExcelVml,             // its spreadsheet data ("x:")
    kAny                   // for look-ups: whatever the namespace
};

// The namespace a URI names; kOther for any other, kNone for the empty URI.
XmlNs NamespaceOfUri(std::string_view uri);
