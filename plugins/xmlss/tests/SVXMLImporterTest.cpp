// The importer as the host drives it: its description, the check-file phase,
// the run phases, document properties, hostile XML and files that describe
// far more than they hold.
#include "plugins/common/ExFormat.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "plugins/xmlss/tests/XMLSSTestSupport.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace xmlsstest;

namespace {

void ImporterMain(XBlock* block)
{
    SVImporterMain(block);
}

bool LooksLikeWorkbook(const std::string& bytes)
{
    MemoryStream stream(bytes);
    return SVXMLImporter::LooksLikeWorkbook(stream);
}

std::string UTF16BE(const std::string& ascii)
{
    std::string out = "\xFE\xFF";
    for (char c : ascii) {
        out += '\0';
        out += c;
    }
    return out;
}

const std::string kOneCell = Sheet("<Row><Cell><Data>hello</Data></Cell></Row>");

} // namespace

TEST(XMLImporter, DescribesItself)
{
    XDescribe describe {};
    XBlock block {};
    block.selector = kXSelectorDescribe;
    block.version = kXInterfaceVersion;
    block.describe = &describe;
    ImporterMain(&block);
    EXPECT_EQ(block.result, noErr);
    EXPECT_STREQ(describe.name, "XML");
    EXPECT_STREQ(describe.secondName, "XML");
    EXPECT_EQ(SInt32(describe.formatNumber), 8);
    EXPECT_EQ(describe.capabilities, 0x7E);
    EXPECT_EQ(describe.flags, kXDescribeCheckFile);
    EXPECT_EQ(describe.fileTypeCount, 1);
    EXPECT_EQ(UInt32(describe.fileTypes[0].matchFlags), kXMatchAny); // packed: compare a copy
    EXPECT_EQ(describe.signatureCount, 0); // the decision rests on the check-file phase
    EXPECT_EQ(SInt32(describe.signature1.length), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(describe.signature1.bytes), 5), "<?xml");
    EXPECT_EQ(SInt32(describe.signature2.length), 10);
}

TEST(XMLImporter, ChecksTheFirstElement)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    const std::string ns = " xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"";
    const Case cases[] = {
        {"with the processing instruction the spreadsheet program writes", Book({}, kOneCell), true},
        {"without a declaration", "<Workbook" + ns + "/>", true},
        {"with a comment first", "<?xml version=\"1.0\"?><!-- made by hand --><Workbook" + ns + ">", true},
        {"broken after the first tag", "<?xml version=\"1.0\"?><Workbook" + ns + "><Styles></Worksheet>", true},
        {"in UTF-16", UTF16BE("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Workbook" + ns + ">"), true},
        {"after a long prolog", "<?xml version=\"1.0\"?>" + std::string(3000, '\n') + "<Workbook" + ns + ">", true},
        {"past how far the check looks", "<?xml version=\"1.0\"?>" + std::string(70000, '\n') + "<Workbook" + ns + ">",
            false},
        {"an XHTML page", "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>", false},
        {"a prefixed root", "<ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"/>", false},
        {"a broken prolog", "<?xml version=\"1.0\"?><<Workbook" + ns + ">", false},
        {"delimited text", "a,b,c\r\n1,2,3\r\n", false},
        {"nothing", "", false},
        {"an open Office workbook", std::string("PK\x03\x04\x14\x00", 6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LooksLikeWorkbook(c.bytes), c.accepted);
    }
}

// The parser finds the encoding in the first bytes and the declaration:
// a byte order mark, UTF-16 without one, an 8-bit code page.
TEST(XMLImporter, ReadsTheEncodingTheFileDeclares)
{
    const std::string body = "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                             "<Worksheet><Table><Row><Cell><Data>caf\xE9</Data></Cell></Row></Table></Worksheet>"
                             "</Workbook>";
    auto utf16 = [](const std::string& latin1, bool bigEndian) {
        std::string out;
        for (char c : latin1) {
            out += bigEndian ? '\0' : c;
            out += bigEndian ? c : '\0';
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-16, big-endian mark", "\xFE\xFF" + utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body, true)},
        {"UTF-16, little-endian mark", "\xFF\xFE" + utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body, false)},
        {"UTF-16 without a mark", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body, false)},
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + body},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        ASSERT_EQ(Import(host, c.bytes), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        ASSERT_NE(host.Sheet().Cell(1, 1), nullptr);
        EXPECT_EQ(host.Sheet().Cell(1, 1)->text, "caf\xC3\xA9");
    }
}

TEST(XMLImporter, RunsItsPhasesThroughMain)
{
    struct Case {
        const char* name;
        std::string bytes;
        SInt32 check;
        SInt32 run;
        size_t cells;
    };
    const Case cases[] = {
        {"a workbook", Book({}, kOneCell), noErr, noErr, 1},
        {"broken further on", Book({}, kOneCell).substr(0, 400) + "<Row></Cell>", noErr, kErrNotReadable, 1},
        {"another root element", "<?xml version=\"1.0\"?><Book><Worksheet/></Book>", kErrNotReadable, err_NilPointer, 0},
        {"not XML", "plain text", kErrNotReadable, kErrNotReadable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grixtest::SVFakeHost host;
        host.files["book.xml"] = c.bytes;
        const SInt32 run = host.RunImport(ImporterMain, "book.xml");
        EXPECT_EQ(run, c.run);
        EXPECT_EQ(host.CallPhase(ImporterMain, kSVPhaseCheckFile), c.check);
        size_t cells = 0;
        for (const grixtest::RecordedSheet& sheet : host.sheets)
            cells += sheet.cells.size();
        EXPECT_EQ(cells, c.cells);
    }
    // A missing file is not one this plug-in reads.
    grixtest::SVFakeHost host;
    host.params.file = grixtest::FakeSpec("gone.xml");
    EXPECT_EQ(host.CallPhase(ImporterMain, kSVPhaseCheckFile), kErrNotReadable);
}

TEST(XMLImporter, SendsTheAuthor)
{
    struct Case {
        const char* name;
        const char* properties;
        std::vector<std::string> authors;
    };
    const Case cases[] = {
        {"an author", "<DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\"><Author>Ann \xC3\x85"
                      "</Author><Company>X</Company></DocumentProperties>",
            {"Ann \xC3\x85"}},
        {"no author", "<DocumentProperties><Company>X</Company></DocumentProperties>", {"<none>"}},
        {"an empty author", "<DocumentProperties><Author/></DocumentProperties>", {"<none>"}},
        {"two records", "<DocumentProperties><Author>A</Author></DocumentProperties>"
                        "<DocumentProperties><Author>B</Author></DocumentProperties>",
            {"A", "B"}},
        {"no properties", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        host.fileInfoError = -50; // ignored: the format's name is only a label
        EXPECT_EQ(Import(host, Book({}, c.properties + kOneCell)), noErr);
        ASSERT_EQ(host.fileInfos.size(), c.authors.size());
        for (size_t i = 0; i < c.authors.size(); ++i) {
            EXPECT_EQ(host.fileInfos[i].author, c.authors[i]);
            EXPECT_EQ(host.fileInfos[i].formatId, 8);
        }
        EXPECT_EQ(host.Sheet().cells.size(), 1u);
    }
}

TEST(XMLImporter, LoadsNothingFromOutsideTheFile)
{
    const std::string ns = " xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
                           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"";
    const std::string cell = "<Worksheet ss:Name=\"S\"><Table><Row><Cell><Data>&e;</Data></Cell></Row></Table></Worksheet>";
    struct Case {
        const char* name;
        std::string doctype;
        SInt32 result;
        const char* text; // of the cell, when it arrives
    };
    const Case cases[] = {
        {"an internal entity", "<!DOCTYPE Workbook [<!ENTITY e \"ACME &amp; Co\">]>", noErr, "ACME & Co"},
        {"an entity naming a file", "<!DOCTYPE Workbook [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>",
            kErrNotReadable, nullptr},
        {"an entity naming a web address", "<!DOCTYPE Workbook [<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">]>",
            kErrNotReadable, nullptr},
        {"a parameter entity naming a file",
            "<!DOCTYPE Workbook [<!ENTITY % p SYSTEM \"file:///etc/hostname\"> %p; <!ENTITY e \"x\">]>",
            kErrNotReadable, nullptr},
        {"an external subset", "<!DOCTYPE Workbook SYSTEM \"file:///etc/hostname\">", kErrNotReadable, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        const SInt32 result = Import(host, "<?xml version=\"1.0\"?>" + c.doctype + "<Workbook" + ns + ">" + cell + "</Workbook>");
        EXPECT_EQ(result, c.result);
        if (c.text) {
            ASSERT_EQ(host.sheets.size(), 1u);
            ASSERT_NE(host.Sheet().Cell(1, 1), nullptr);
            EXPECT_EQ(host.Sheet().Cell(1, 1)->text, c.text);
        } else {
            for (const RecordedSheet& sheet : host.sheets)
                EXPECT_TRUE(sheet.cells.empty());
        }
    }
}

TEST(XMLImporter, RefusesEntitiesThatExpandWithoutBound)
{
    std::string entities = "<!ENTITY a0 \"0123456789\">";
    for (int i = 1; i < 12; ++i)
        entities += "<!ENTITY a" + std::to_string(i) + " \"" + std::string("&a") + std::to_string(i - 1) + ";&a"
            + std::to_string(i - 1) + ";&a" + std::to_string(i - 1) + ";&a" + std::to_string(i - 1) + ";\">";
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE Workbook [" + entities
        + "]><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">"
          "<Worksheet><Table><Row><Cell><Data>&a11;</Data></Cell></Row></Table></Worksheet></Workbook>";
    RecordingHost host;
    EXPECT_EQ(Import(host, bomb), kErrNotReadable);
    for (const RecordedSheet& sheet : host.sheets)
        EXPECT_TRUE(sheet.cells.empty());
}

// A stream whose reads fail from some byte on, as a damaged disk's can.
class FailingStream : public MemoryStream {
public:
    FailingStream(std::string bytes, SInt32 failAt) : MemoryStream(std::move(bytes)), mFailAt(failAt) {}
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override
    {
        if (mMarker + ioByteCount <= mFailAt)
            return MemoryStream::GetBytes(buffer, ioByteCount);
        ioByteCount = std::max(SInt32(0), mFailAt - mMarker);
        MemoryStream::GetBytes(buffer, ioByteCount);
        return ioErr;
    }

private:
    SInt32 mFailAt;
};

TEST(XMLImporter, AReadErrorEndsTheImportWithItsCode)
{
    std::string rows;
    for (int i = 0; i < 12000; ++i)
        rows += "<Row><Cell><Data ss:Type=\"Number\">" + std::to_string(i) + "</Data></Cell></Row>";
    const std::string bytes = Book({}, Sheet(rows));
    // In the first block read, and in a later one.
    for (const SInt32 failAt : {SInt32(1000), SInt32(bytes.size()) - 1000}) {
        SCOPED_TRACE(failAt);
        RecordingHost host;
        FailingStream stream(bytes, failAt);
        const SInt32 result = SVGuarded([&]() -> SInt32 {
            SVXMLImporter::ImportFrom(stream);
            return noErr;
        });
        EXPECT_EQ(result, ioErr);
        for (const RecordedSheet& sheet : host.sheets)
            EXPECT_LT(sheet.cells.size(), 12000u);
    }
}

TEST(XMLImporter, CutsAFileThatDescribesMoreThanItHolds)
{
    std::string worksheets;
    for (int i = 0; i < 20; ++i)
        worksheets += Sheet("<Row ss:Height=\"30\" ss:Span=\"65533\"/>");
    RecordingHost host;
    const std::string bytes = Book({}, worksheets);
    MemoryStream stream(bytes);
    const SInt32 result = SVGuarded([&]() -> SInt32 {
        SVXMLImporter::ImportFrom(stream, 100000);
        return noErr;
    });
    EXPECT_EQ(result, kErrSheetTruncated);
    EXPECT_LE(host.calls, 100000u + SVXMLImporter::kItemsPerByte * bytes.size());
    EXPECT_GE(host.calls, 65534u);
}
