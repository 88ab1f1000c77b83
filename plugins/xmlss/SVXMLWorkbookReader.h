// The walk over an XML spreadsheet's elements as the parser meets them: the
// "Workbook" root, its document properties, its styles and its worksheets,
// handed to the style table and the table reader. Elements are matched by
// namespace and local name, so "ss:Worksheet" and "Worksheet" under a default
// namespace are one element. Elements the format does not give a meaning
// here are skipped with everything inside them.
#pragma once

#include "plugins/xmlss/SVXMLParser.h"

#include <string>
#include <vector>

class SVXMLStyleTable;
class SVXMLTableReader;
struct SVXMLNames;

class SVXMLWorkbookReader : public SVXMLContentHandler {
public:
    // The format number the document information carries.
    static constexpr SInt16 kFormatNumber = 8;

    SVXMLWorkbookReader(const SVXMLNames& names, SVXMLStyleTable& styles, SVXMLTableReader& tables);

    void StartElement(const SVXMLElement& element) override;
    void EndElement() override;
    void Characters(std::string_view text) override;

    // True once the root element has been met.
    bool SawRoot() const { return mSawRoot; }
    // True once a "Worksheet" has been met.
    bool SawWorksheet() const { return mSawWorksheet; }

private:
    enum class Node : UInt8 {
        Workbook,
        DocumentProperties,
        ExcelWorkbook,
        Author,
        Styles,
        Style,
        Borders,
        Worksheet,
        Table,
        Row,
        Cell,
        Data,
        RichText,
    };

    // The kind of a child of the parent, after handling its start; false to skip it.
    bool Enter(Node parent, const SVXMLElement& element, Node& child);
    bool IsSpreadsheet(const SVXMLElement& element, const char* name) const;
    void SendAuthor();

    const SVXMLNames& mNames;
    SVXMLStyleTable& mStyles;
    SVXMLTableReader& mTables;
    std::vector<Node> mOpen;
    UInt32 mSkipDepth = 0; // inside a skipped element: its depth below it
    bool mSawRoot = false;
    bool mSawWorksheet = false;
    std::string mAuthor;
    bool mAuthorChildSeen = false;
};
