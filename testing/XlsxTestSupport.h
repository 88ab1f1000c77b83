// Packages built in the tests: zip files written with minizip (with sizes
// and check sums that can be made to lie), minimal workbook packages around
// given sheet XML, and streams over bytes.
#pragma once

#include "framework/core/LStream.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace xlsxtest {

struct ZipEntry {
    ZipEntry(std::string entryName, std::string entryContent, bool entryStored = false,
        std::optional<UInt64> entryDeclaredSize = std::nullopt, std::optional<UInt32> entryCrc = std::nullopt)
        : name(std::move(entryName)),
          content(std::move(entryContent)),
          stored(entryStored),
          declaredSize(entryDeclaredSize),
          crc(entryCrc)
    {
    }
    std::string name;
    std::string content;
    bool stored = false;
    // Written as raw deflate data declaring this uncompressed size.
    std::optional<UInt64> declaredSize;
    // Written instead of the content's real check sum (raw entries only).
    std::optional<UInt32> crc;
};

// The bytes of a zip file holding the entries in order.
std::string BuildZip(const std::vector<ZipEntry>& entries);

// UTF-16 units to UTF-8.
std::string Utf8Of(const UniChar* units, size_t count);

// The bytes of UTF-8 text as UTF-16 in that byte order, without a byte-order mark.
std::string Utf16Bytes(const std::string& utf8, bool bigEndian);

// A read-only stream over a copy of the bytes.
std::unique_ptr<LStream> StreamOf(const std::string& bytes);

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A workbook package: parts by member name, with helpers that fill the
// usual ones. Sheets are added in workbook order as xl/worksheets/sheetN.xml.
class WorkbookBuilder {
public:
    WorkbookBuilder();
    // A worksheet whose root holds the given inner XML (e.g. "<sheetData>...</sheetData>").
    WorkbookBuilder& AddSheet(const std::string& name, const std::string& innerXml, const std::string& extraAttributes = {});
    // Parts written as they are (a part added twice keeps the last).
    WorkbookBuilder& SetPart(const std::string& name, const std::string& content);
    WorkbookBuilder& RemovePart(const std::string& name);
    // The part is written with this check sum instead of its own (damage).
    WorkbookBuilder& SetPartCrc(const std::string& name, UInt32 crc);
    // Inner XML of the workbook element before and after <sheets> (workbookPr, definedNames, ...).
    WorkbookBuilder& SetWorkbookExtras(const std::string& before, const std::string& after);
    // The styles part's inner XML (the default one has one font, fill, border and cell format).
    WorkbookBuilder& SetStyles(const std::string& innerXml);
    // Parts are stored, not deflated (what a fuzzer mutates stays XML).
    WorkbookBuilder& SetStored(bool stored);
    std::string Build() const;

private:
    std::map<std::string, std::string> mParts;
    std::map<std::string, UInt32> mBadCrcs;
    bool mStored = false;
    std::vector<std::string> mSheetNames;
    std::string mBefore;
    std::string mAfter;
};

// The characters of a text as XML writes them in an attribute or an element.
std::string XmlEscaped(const std::string& text);

// A styles part's inner XML (for SetStyles) of these <numFmt> elements and cell formats (<xf>
// elements, General's first), with one font, fill and border.
std::string Styles(const std::string& numFmts, const std::string& cellXfs);

// A cell's number format: a built-in one's number, or a code of the workbook's own.
using NumberFormat = std::variant<int, std::string>;

// The styles in which cell format i + 1 shows formats[i] (own codes numbered from 164, once each)
// and cell format 0 is General.
std::string StylesShowing(const std::vector<NumberFormat>& formats);

// A cell of column A: a number as the file writes it ("0.5") or, without one, a text, under a
// format code of the workbook's own.
struct CodedCell {
    CodedCell(std::string cellCode, std::string cellNumber, std::string cellText = {})
        : code(std::move(cellCode)), number(std::move(cellNumber)), text(std::move(cellText))
    {
    }
    std::string code;
    std::string number;
    std::string text;
};

// A workbook of one sheet whose column A holds the cells in order, each under a cell format of its
// own, in the 1904 date system where asked.
std::string ColumnWorkbook(const std::string& sheet, const std::vector<CodedCell>& cells, bool date1904 = false);

} // namespace xlsxtest
