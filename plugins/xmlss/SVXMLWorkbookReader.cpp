/*
 * Follows the parser through a workbook with a stack of the open elements it reads, and the
 * innermost one decides what a new element may be. Starts go through Enter, which passes worksheet
 * content to the table reader and style content to the style table; an accepted element is pushed,
 * and its end pops it and makes the matching closing call. A refused element is skipped with its
 * whole subtree by counting depth, so the stack stays in step with the parser. The document's
 * author is gathered here and sent when its properties close.
 */
#include "plugins/xmlss/SVXMLWorkbookReader.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleBlock.h"
#include "plugins/common/SVImporter.h"
#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/SVXMLNames.h"
#include "plugins/xmlss/SVXMLStyleTable.h"
#include "plugins/xmlss/SVXMLTableReader.h"

namespace {

// The longest author kept.
constexpr size_t kMaxAuthor = 32767;

} // namespace

SVXMLWorkbookReader::SVXMLWorkbookReader(const SVXMLNames& names, SVXMLStyleTable& styles, SVXMLTableReader& tables)
    : mNames(names), mStyles(styles), mTables(tables)
{
}

// The format's elements are those of its namespace, whatever prefix the file gives it.
bool SVXMLWorkbookReader::IsSpreadsheet(const SVXMLElement& element, const char* name) const
{
    return element.Is(name, mNames.SpreadsheetNamespace);
}

void SVXMLWorkbookReader::StartElement(const SVXMLElement& element)
{
    // Inside a skipped element only the depth is kept: a refused element with one child takes it
    // to 1, 2, 1 and back to 0, and the stack is untouched throughout.
    if (mSkipDepth > 0) {
        ++mSkipDepth;
        return;
    }
    if (mOpen.empty()) {
        if (mSawRoot || !IsSpreadsheet(element, mNames.Workbook))
            Throw_(err_NilPointer); // not a workbook
        // Stays set after the root closes, so a second top-level element throws instead of
        // starting another workbook.
        mSawRoot = true;
        mOpen.push_back(Node::Workbook);
        // The Default style (font and size) exists even in a workbook without Styles.
        mStyles.BeginStyles();
        return;
    }
    // The starting value is a placeholder: Enter sets child whenever it returns true, and it is
    // not read otherwise.
    Node child = Node::Workbook;
    if (Enter(mOpen.back(), element, child))
        mOpen.push_back(child);
    else
        mSkipDepth = 1;
}

// False means that the content is skipped, not that the element was ignored: a column or a font is
// read here from its start alone, gets no node, and so has no closing call.
bool SVXMLWorkbookReader::Enter(Node parent, const SVXMLElement& element, Node& child)
{
    switch (parent) {
    case Node::Workbook:
        if (element.Is(mNames.DocumentProperties, mNames.OfficeNamespace)) {
            mAuthor.clear();
            child = Node::DocumentProperties;
            return true;
        }
        // Its Date1904 counts only before the first worksheet, whose cells the host already has
        // counted from 1900: a workbook keeps one date system.
        if (element.Is(mNames.ExcelWorkbook, mNames.ExcelNamespace) && !mSawWorksheet) {
            child = Node::ExcelWorkbook;
            return true;
        }
        if (IsSpreadsheet(element, mNames.Styles)) {
            // Runs in addition to the call made at the root, so a workbook with this element
            // begins its styles more than once.
            mStyles.BeginStyles();
            child = Node::Styles;
            return true;
        }
        if (IsSpreadsheet(element, mNames.Worksheet)) {
            mSawWorksheet = true;
            mTables.BeginWorksheet(element);
            child = Node::Worksheet;
            return true;
        }
        return false;
    case Node::DocumentProperties:
        if (!element.Is(mNames.Author, mNames.OfficeNamespace))
            return false;
        // A later author element replaces an earlier one instead of adding to it.
        mAuthor.clear();
        mAuthorChildSeen = false;
        child = Node::Author;
        return true;
    case Node::Author:
        mAuthorChildSeen = true; // the author is the element's first child, when that is text
        return false;
    case Node::ExcelWorkbook:
        // Excel writes it before the worksheets, whose numbers then count days from 1904.
        if (element.Is(mNames.Date1904, mNames.ExcelNamespace))
            mTables.SetDate1904();
        return false;
    case Node::Styles:
        // A style the table refuses is skipped whole, so EndStyle runs only for styles whose
        // BeginStyle returned true.
        if (!IsSpreadsheet(element, mNames.Style) || !mStyles.BeginStyle(element))
            return false;
        child = Node::Style;
        return true;
    case Node::Style:
        if (IsSpreadsheet(element, mNames.Borders)) {
            mStyles.HandleBorders();
            child = Node::Borders;
            return true;
        }
        if (IsSpreadsheet(element, mNames.Alignment))
            mStyles.HandleAlignment(element);
        else if (IsSpreadsheet(element, mNames.Font))
            mStyles.HandleFont(element);
        else if (IsSpreadsheet(element, mNames.Interior))
            mStyles.HandleInterior(element);
        else if (IsSpreadsheet(element, mNames.NumberFormat))
            mStyles.HandleNumberFormat(element);
        return false; // nothing inside these is read
    case Node::Borders:
        if (IsSpreadsheet(element, mNames.Border))
            mStyles.HandleOneBorder(element);
        return false;
    case Node::Worksheet:
        if (!IsSpreadsheet(element, mNames.Table))
            return false;
        mTables.BeginTable(element);
        child = Node::Table;
        return true;
    case Node::Table:
        if (IsSpreadsheet(element, mNames.Column)) {
            mTables.HandleColumn(element);
            return false;
        }
        if (!IsSpreadsheet(element, mNames.Row))
            return false;
        mTables.BeginRow(element);
        child = Node::Row;
        return true;
    case Node::Row:
        if (!IsSpreadsheet(element, mNames.Cell))
            return false;
        mTables.BeginCell(element);
        child = Node::Cell;
        return true;
    case Node::Cell:
        if (!IsSpreadsheet(element, mNames.Data))
            return false;
        mTables.BeginData(element);
        child = Node::Data;
        return true;
    // Rich text nests, with one node for each accepted level, so every BeginRichText that returned
    // true gets its own EndRichText. Text inside a refused element does not reach the table
    // reader.
    case Node::Data:
    case Node::RichText:
        if (!mTables.BeginRichText(element))
            return false;
        child = Node::RichText;
        return true;
    }
    return false;
}

void SVXMLWorkbookReader::EndElement()
{
    if (mSkipDepth > 0) {
        --mSkipDepth;
        return;
    }
    if (mOpen.empty())
        return;
    const Node node = mOpen.back();
    mOpen.pop_back();
    switch (node) {
    // Sent at the end of the properties, not of the author element, so the call is made even when
    // no author was given.
    case Node::DocumentProperties:
        SendAuthor();
        break;
    case Node::Style:
        mStyles.EndStyle();
        break;
    case Node::Worksheet:
        mTables.EndWorksheet();
        break;
    case Node::Row:
        mTables.EndRow();
        break;
    case Node::Cell:
        mTables.EndCell();
        break;
    case Node::Data:
        mTables.EndData();
        break;
    case Node::RichText:
        mTables.EndRichText();
        break;
    // The other nodes have nothing to close; popping them is enough.
    default:
        break;
    }
}

void SVXMLWorkbookReader::Characters(std::string_view text)
{
    if (mSkipDepth > 0 || mOpen.empty())
        return;
    switch (mOpen.back()) {
    case Node::Author:
        // Text may come in several pieces, so they are appended. The limit counts UTF-8 bytes:
        // with 32760 held, the next piece adds at most 7. Text after a child is dropped, so "Ann",
        // a child, then "Lee" gives "Ann".
        if (!mAuthorChildSeen && mAuthor.size() < kMaxAuthor)
            mAuthor.append(text.substr(0, kMaxAuthor - mAuthor.size()));
        break;
    case Node::Data:
    case Node::RichText:
        mTables.Characters(text);
        break;
    default:
        break;
    }
}

void SVXMLWorkbookReader::SendAuthor()
{
    SVFCallbackData data {};
    // An empty author counts as none.
    StHandleBlock author(mAuthor.empty() ? nullptr : DOMStringUtils::CreateHandleFromDOMString(DOMStringUtils::ToUTF16(mAuthor)));
    // The record takes only what Get returns, while the block lives to the end of this function
    // and so outlasts the call below.
    data.record.fileInfo.author = author.Get();
    data.record.fileInfo.formatId = kFormatNumber;
    // Only a label: a failure here does not end the import.
    SVImporter::AddFileInfo(data);
}
