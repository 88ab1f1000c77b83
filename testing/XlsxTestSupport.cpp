/*
 * Builds spreadsheet packages in memory for tests, down to entries whose declared size or checksum
 * disagrees with their content. WorkbookBuilder gathers parts by name in a map; Build adds the
 * workbook part and its relationships, which depend on the sheets added, and hands all of them to
 * BuildZip. That runs minizip over a string through the file functions here. The style helpers and
 * ColumnWorkbook sit on top and rely on one numbering: style 0 is the default, and the formats
 * follow from 1.
 */
#include "testing/XlsxTestSupport.h"

#include "framework/core/LHandleStream.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/UTF8Text.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace xlsxtest {

namespace {

// Negative window bits leave out the zlib header and trailer, since a zip entry holds the bare
// deflate stream.
std::string RawDeflate(const std::string& content)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // The whole output must fit, because deflate is called just once with Z_FINISH; the string is
    // cut to the real length afterwards.
    std::string out(deflateBound(&stream, uLong(content.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace

namespace {

// minizip's file functions over a string, so packages are written in memory.
struct MemoryFile {
    std::string bytes;
    // May lie past the end of bytes after a seek: a read there gives nothing, and a write fills
    // the gap with zeros.
    size_t position = 0;
};

voidpf OpenMemory(voidpf opaque, const void*, int)
{
    // The opaque pointer is the MemoryFile that BuildZip put in the function table; returned here,
    // it comes back as the stream of the other functions.
    return opaque;
}

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    MemoryFile& file = *static_cast<MemoryFile*>(stream);
    const size_t count = std::min<size_t>(size, file.bytes.size() - std::min(file.position, file.bytes.size()));
    std::memcpy(buffer, file.bytes.data() + file.position, count);
    file.position += count;
    return uLong(count);
}

uLong WriteMemory(voidpf, voidpf stream, const void* buffer, uLong size)
{
    MemoryFile& file = *static_cast<MemoryFile*>(stream);
    // The string only grows, so a write in the middle keeps what follows. minizip needs this when
    // it goes back to fill in an entry's checksum and sizes in its local header.
    if (file.bytes.size() < file.position + size)
        file.bytes.resize(file.position + size);
    std::memcpy(file.bytes.data() + file.position, buffer, size);
    file.position += size;
    return size;
}

ZPOS64_T TellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryFile*>(stream)->position;
}

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    MemoryFile& file = *static_cast<MemoryFile*>(stream);
    if (origin == ZLIB_FILEFUNC_SEEK_SET)
        file.position = size_t(offset);
    else if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        file.position += size_t(offset);
    else
        file.position = file.bytes.size() + size_t(offset);
    return 0;
}

int CloseMemory(voidpf, voidpf)
{
    // Nothing to release: the MemoryFile is a local of BuildZip, which still reads its bytes after
    // the close.
    return 0;
}

int ErrorOfMemory(voidpf, voidpf)
{
    return 0;
}

} // namespace

// Writes the entries in the order given, without looking for duplicate names. Throws only when the
// archive cannot be opened; the results of the later minizip calls are not looked at.
std::string BuildZip(const std::vector<ZipEntry>& entries)
{
    MemoryFile file;
    zlib_filefunc64_def functions {OpenMemory, ReadMemory, WriteMemory, TellMemory, SeekMemory, CloseMemory,
        ErrorOfMemory, &file};
    zipFile zip = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip)
        throw std::runtime_error("zipOpen2_64");
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info {};
        // In raw mode minizip stores the bytes as they come and takes size and checksum from the
        // caller, which is what lets an entry declare false ones. Otherwise it works both out
        // itself.
        const bool raw = entry.declaredSize.has_value() || entry.crc.has_value();
        const int method = entry.stored ? 0 : Z_DEFLATED;
        zipOpenNewFileInZip2_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
            Z_DEFAULT_COMPRESSION, raw ? 1 : 0, 0);
        if (raw) {
            // minizip does not compress in raw mode, so the data must already match the method
            // declared for the entry.
            const std::string data = entry.stored ? entry.content : RawDeflate(entry.content);
            zipWriteInFileInZip(zip, data.data(), unsigned(data.size()));
            // A value not given falls back to the true one: an entry with only a false checksum
            // still declares its real size, and the other way round. Both describe the
            // uncompressed content.
            const uLong crc = entry.crc ? uLong(*entry.crc)
                                        : crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                                              uInt(entry.content.size()));
            zipCloseFileInZipRaw64(zip, entry.declaredSize.value_or(entry.content.size()), crc);
        } else {
            if (!entry.content.empty())
                zipWriteInFileInZip(zip, entry.content.data(), unsigned(entry.content.size()));
            zipCloseFileInZip(zip);
        }
    }
    // Closing writes the central directory, so the bytes are a whole archive only after this.
    zipClose(zip, nullptr);
    return file.bytes;
}

std::string Utf8Of(const UniChar* units, size_t count)
{
    return grix::text::ToUTF8(units, count);
}

// Adds no byte order mark of its own. "A" (U+0041) becomes the bytes 00 41 in big-endian order and
// 41 00 in little-endian order.
std::string Utf16Bytes(const std::string& utf8, bool bigEndian)
{
    std::string bytes;
    for (const UniChar unit : grix::text::ToUTF16(utf8)) {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The bytes are copied into a new handle, so the string need not outlive the stream. Empty input
// gives a handle of size zero and skips the copy.
std::unique_ptr<LStream> StreamOf(const std::string& bytes)
{
    Handle data = NewHandle(Size(bytes.size()));
    if (!data)
        throw std::bad_alloc();
    if (!bytes.empty())
        std::memcpy(*data, bytes.data(), bytes.size());
    return std::make_unique<LHandleStream>(data);
}

// Sets up the parts that do not depend on the sheets. They are ordinary entries of the map, so a
// test can replace or remove them.
WorkbookBuilder::WorkbookBuilder()
{
    // The main part's type, so that other programs (LibreOffice) open the workbook too.
    mParts["[Content_Types].xml"]
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\""
          " ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>";
    mParts["_rels/.rels"] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    SetStyles(StylesShowing({}));
}

// The strings go into the XML as they are, so the caller escapes the name, and extraAttributes
// must begin with a space. The part is numbered by the count of sheets so far: the second becomes
// sheet2.xml, the target Build writes for it.
WorkbookBuilder& WorkbookBuilder::AddSheet(const std::string& name, const std::string& innerXml,
    const std::string& extraAttributes)
{
    mSheetNames.push_back(name);
    const std::string part = "xl/worksheets/sheet" + std::to_string(mSheetNames.size()) + ".xml";
    mParts[part] = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet xmlns=\"") + kMainNs
        + "\" xmlns:r=\"" + kRelNs + "\"" + extraAttributes + ">" + innerXml + "</worksheet>";
    return *this;
}

WorkbookBuilder& WorkbookBuilder::SetPart(const std::string& name, const std::string& content)
{
    mParts[name] = content;
    return *this;
}

// Removing a sheet's part leaves its name in the workbook, which gives a reference to nothing.
// Removing the workbook part or its relationships only makes Build generate them.
WorkbookBuilder& WorkbookBuilder::RemovePart(const std::string& name)
{
    mParts.erase(name);
    return *this;
}

WorkbookBuilder& WorkbookBuilder::SetStored(bool stored)
{
    mStored = stored;
    return *this;
}

// Takes effect in Build, looked up by part name; a name that no part has is ignored.
WorkbookBuilder& WorkbookBuilder::SetPartCrc(const std::string& name, UInt32 crc)
{
    mBadCrcs[name] = crc;
    return *this;
}

// The two pieces go just before and just after the sheets element, whose place among its siblings
// the format fixes. Each call replaces both.
WorkbookBuilder& WorkbookBuilder::SetWorkbookExtras(const std::string& before, const std::string& after)
{
    mBefore = before;
    mAfter = after;
    return *this;
}

WorkbookBuilder& WorkbookBuilder::SetStyles(const std::string& innerXml)
{
    mParts["xl/styles.xml"] = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"") + kMainNs + "\">"
        + innerXml + "</styleSheet>";
    return *this;
}

// Works on a copy of the parts, so the builder can be changed and built again.
std::string WorkbookBuilder::Build() const
{
    std::map<std::string, std::string> parts = mParts;
    std::string sheets;
    std::string relationships;
    // One number ties a sheet together: the second gets sheetId 2, rId2 and worksheets/sheet2.xml,
    // in step with AddSheet.
    for (size_t i = 0; i < mSheetNames.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        sheets += "<sheet name=\"" + mSheetNames[i] + "\" sheetId=\"" + number + "\" r:id=\"rId" + number + "\"/>";
        relationships += "<Relationship Id=\"rId" + number
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet" + number + ".xml\"/>";
    }
    relationships += "<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/styles\" Target=\"styles.xml\"/>";
    // A workbook part set by the test wins, and then the sheet list and the extras are not used;
    // the relationships below are decided separately.
    if (!parts.count("xl/workbook.xml")) {
        parts["xl/workbook.xml"] = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"") + kMainNs
            + "\" xmlns:r=\"" + kRelNs + "\">" + mBefore + "<sheets>" + sheets + "</sheets>" + mAfter + "</workbook>";
    }
    if (!parts.count("xl/_rels/workbook.xml.rels")) {
        parts["xl/_rels/workbook.xml.rels"] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            + relationships + "</Relationships>";
    }
    std::vector<ZipEntry> entries;
    // The map gives the parts in name order, the same on every build.
    for (const auto& [name, content] : parts) {
        const auto bad = mBadCrcs.find(name);
        entries.push_back(bad == mBadCrcs.end() ? ZipEntry {name, content, mStored}
                                                : ZipEntry {name, content, mStored, std::nullopt, bad->second});
    }
    return BuildZip(entries);
}

// Apostrophes stay as they are, so the result suits element text and attributes in double quotes,
// not single ones.
std::string XmlEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

// There is one font, one border and two fills, so the given xf elements may refer only to font 0,
// border 0 and fills 0 and 1. The order of the elements is the one the format prescribes.
std::string Styles(const std::string& numFmts, const std::string& cellXfs)
{
    return (numFmts.empty() ? std::string() : "<numFmts>" + numFmts + "</numFmts>")
        + "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs>" + cellXfs + "</cellXfs>";
}

// The format at index i becomes cell style i + 1, after the default. For {14, "0.0", "0.0"} styles
// 1, 2 and 3 use number formats 14, 164 and 164, with a single numFmt element.
std::string StylesShowing(const std::vector<NumberFormat>& formats)
{
    std::map<std::string, int> ownCodes;
    std::string numFmts;
    std::string xfs = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (const NumberFormat& format : formats) {
        int id;
        if (const int* builtIn = std::get_if<int>(&format)) {
            id = *builtIn;
        } else {
            const std::string& code = std::get<std::string>(format);
            // A code seen before keeps its first id, as emplace then changes nothing; a new one
            // takes the next id from 164 on.
            const auto [found, added] = ownCodes.emplace(code, 164 + int(ownCodes.size()));
            id = found->second;
            if (added)
                numFmts += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + XmlEscaped(code) + "\"/>";
        }
        xfs += "<xf numFmtId=\"" + std::to_string(id)
            + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    }
    return Styles(numFmts, xfs);
}

// Cell i goes to row i + 1 of column A with style i + 1, which is where StylesShowing puts its
// format. Repeated formats keep a style each, so the two stay in step.
std::string ColumnWorkbook(const std::string& sheet, const std::vector<CodedCell>& cells, bool date1904)
{
    std::vector<NumberFormat> formats;
    std::string rows;
    for (size_t i = 0; i < cells.size(); ++i) {
        formats.push_back(cells[i].code);
        const std::string row = std::to_string(i + 1);
        rows += "<row r=\"" + row + "\"><c r=\"A" + row + "\" s=\"" + row + "\"";
        // An empty number marks a text cell; otherwise the text is ignored and the number is
        // written unescaped. The space attribute keeps blanks at either end of the text.
        rows += cells[i].number.empty()
            ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlEscaped(cells[i].text) + "</t></is></c>"
            : "><v>" + cells[i].number + "</v></c>";
        rows += "</row>";
    }
    return WorkbookBuilder()
        .SetWorkbookExtras(date1904 ? "<workbookPr date1904=\"1\"/>" : "", "")
        .SetStyles(StylesShowing(formats))
        .AddSheet(sheet, "<sheetData>" + rows + "</sheetData>")
        .Build();
}

} // namespace xlsxtest
