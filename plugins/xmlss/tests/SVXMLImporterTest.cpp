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

// Passes the block straight to the plug-in's entry function. The fake host takes this function for
// whole runs and for single phases, and `DescribesItself` calls it directly.
void ImporterMain(XBlock* block)
{
    SVImporterMain(block);
}

// Asks the importer about bytes in memory, with no host and no phases, so that the check can be
// tried on many short inputs.
bool LooksLikeWorkbook(const std::string& bytes)
{
    MemoryStream stream(bytes);
    return SVXMLImporter::LooksLikeWorkbook(stream);
}

// Puts the byte order mark FE FF first, then a zero byte before each character: "<" becomes 00 3C.
// This is right only for ASCII, where the upper byte of each UTF-16 unit is zero.
std::string UTF16BE(const std::string& ascii)
{
    std::string out = "\xFE\xFF";
    for (char c : ascii) {
        out += '\0';
        out += c;
    }
    return out;
}

// A worksheet with a single cell whose data names no type. Tests that count cells expect exactly 1
// from it.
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
    // The description is what a host sees before it calls any phase, so a change to one of these
    // values changes which files are offered to the importer.
    EXPECT_EQ(describe.capabilities, 0x7E);
    EXPECT_EQ(describe.flags, kXDescribeCheckFile);
    EXPECT_EQ(describe.fileTypeCount, 1);
    EXPECT_EQ(UInt32(describe.fileTypes[0].matchFlags), kXMatchAny); // packed: compare a copy
    EXPECT_EQ(describe.signatureCount, 0); // the decision rests on the check-file phase
    EXPECT_EQ(SInt32(describe.signature1.length), 5);
    // The length is given because the string has to stop after five bytes, whatever follows them
    // in the array.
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
    // Only the start tag of the root element decides, by its name and its namespace, so a file
    // that breaks after that tag is still accepted. A prolog of 3,000 line feeds is read through,
    // one of 70,000 is not, so the limit lies between them. The last case gives its length because
    // the literal contains a zero byte.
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
        {"a prefixed root", "<ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"/>", true},
        {"a root in no namespace", "<?xml version=\"1.0\"?><Workbook><Worksheet/></Workbook>", false},
        {"a root in another namespace", "<Workbook xmlns=\"urn:example:workbook\"><Worksheet/></Workbook>", false},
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
    // The accented letter is the single byte E9, which is correct as it stands in both 8-bit code
    // pages. All five forms of the file have to give the same UTF-8 text, C3 A9 for that letter.
    const std::string body = "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                             "<Worksheet><Table><Row><Cell><Data>caf\xE9</Data></Cell></Row></Table></Worksheet>"
                             "</Workbook>";
    auto utf16 = [](const std::string& latin1, bool bigEndian) {
        std::string out;
        for (char c : latin1) {
            // Latin-1 values equal the first 256 Unicode code points, so adding a zero byte is
            // enough: E9 becomes 00 E9 in big-endian order and E9 00 in little-endian order.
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
    // The check reads no further than the root element, so a file broken later passes it and fails
    // only in the run. By then one cell has been sent, and it stays with the host. With another
    // root element the run ends with `err_NilPointer`, not `kErrNotReadable`, while text that is
    // not XML gives `kErrNotReadable` in both.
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
        // Called on its own because `RunImport` returns a single code for the whole run, which
        // cannot show what the check alone answers.
        EXPECT_EQ(host.CallPhase(ImporterMain, kSVPhaseCheckFile), c.check);
        // Counts over all sheets, so a cell that lands on an unexpected sheet is noticed too.
        size_t cells = 0;
        for (const grixtest::RecordedSheet& sheet : host.sheets)
            cells += sheet.cells.size();
        EXPECT_EQ(cells, c.cells);
    }
    // A missing file is not one this plug-in reads.
    grixtest::SVFakeHost host;
    // `CallPhase` takes no file name. No `RunImport` comes before it here, so the file has to be
    // set in the parameters by hand.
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
        {"written with the prefix", "<o:DocumentProperties><o:Author>A</o:Author></o:DocumentProperties>", {"A"}},
        {"no author", "<o:DocumentProperties><o:Company>X</o:Company></o:DocumentProperties>", {"<none>"}},
        {"an empty author", "<o:DocumentProperties><o:Author/></o:DocumentProperties>", {"<none>"}},
        {"two records", "<o:DocumentProperties><o:Author>A</o:Author></o:DocumentProperties>"
                        "<o:DocumentProperties><o:Author>B</o:Author></o:DocumentProperties>",
            {"A", "B"}},
        {"an author outside the office namespace", "<o:DocumentProperties><Author>A</Author></o:DocumentProperties>",
            {"<none>"}},
        {"properties outside the office namespace", "<DocumentProperties><Author>A</Author></DocumentProperties>", {}},
        {"no properties", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        host.fileInfoError = -50; // ignored: the format's name is only a label
        // The import has to succeed although the host answers each record with an error, and the
        // cell after the properties still has to arrive.
        EXPECT_EQ(Import(host, Book({}, c.properties + kOneCell)), noErr);
        // Stops the test on a wrong count, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(host.fileInfos.size(), c.authors.size());
        for (size_t i = 0; i < c.authors.size(); ++i) {
            EXPECT_EQ(host.fileInfos[i].author, c.authors[i]);
            // The same number as the `formatNumber` in the importer's description.
            EXPECT_EQ(host.fileInfos[i].formatId, 8);
        }
        EXPECT_EQ(host.Sheet().cells.size(), 1u);
    }
}

TEST(XMLImporter, LoadsNothingFromOutsideTheFile)
{
    const std::string ns = " xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
                           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"";
    // The cell's text is nothing but a reference to the entity, so the cell shows directly whether
    // the entity was resolved.
    const std::string cell = "<Worksheet ss:Name=\"S\"><Table><Row><Cell><Data>&e;</Data></Cell></Row></Table></Worksheet>";
    struct Case {
        const char* name;
        std::string doctype;
        SInt32 result;
        const char* text; // of the cell, when it arrives
    };
    // An entity with its value in the file is ordinary XML and is expanded: "ACME &amp; Co"
    // arrives as "ACME & Co". The others name something outside the file, and the import ends with
    // an error rather than with an empty or partial text. In the parameter entity case "e" has a
    // value of its own, yet the outside reference before it is enough for a refusal.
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
        // The document type has to stand between the declaration and the root element; XML allows
        // it nowhere else.
        const SInt32 result = Import(host, "<?xml version=\"1.0\"?>" + c.doctype + "<Workbook" + ns + ">" + cell + "</Workbook>");
        EXPECT_EQ(result, c.result);
        if (c.text) {
            ASSERT_EQ(host.sheets.size(), 1u);
            ASSERT_NE(host.Sheet().Cell(1, 1), nullptr);
            EXPECT_EQ(host.Sheet().Cell(1, 1)->text, c.text);
        } else {
            // A sheet may have been started before the reference was reached, so the test asks
            // only that it holds no cell.
            for (const RecordedSheet& sheet : host.sheets)
                EXPECT_TRUE(sheet.cells.empty());
        }
    }
}

TEST(XMLImporter, RefusesEntitiesThatExpandWithoutBound)
{
    std::string entities = "<!ENTITY a0 \"0123456789\">";
    // Each entity refers four times to the one before. From the 10 characters of a0, a1 becomes 40
    // and a11 becomes 10 times 4 to the 11th power, 41,943,040 characters, out of a file of well
    // under 2,000 bytes.
    for (int i = 1; i < 12; ++i)
        entities += "<!ENTITY a" + std::to_string(i) + " \"" + std::string("&a") + std::to_string(i - 1) + ";&a"
            + std::to_string(i - 1) + ";&a" + std::to_string(i - 1) + ";&a" + std::to_string(i - 1) + ";\">";
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE Workbook [" + entities
        + "]><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">"
          "<Worksheet><Table><Row><Cell><Data>&a11;</Data></Cell></Row></Table></Worksheet></Workbook>";
    RecordingHost host;
    // The refusal uses the same code as other unreadable XML, and the cell must not arrive with a
    // partly expanded text.
    EXPECT_EQ(Import(host, bomb), kErrNotReadable);
    for (const RecordedSheet& sheet : host.sheets)
        EXPECT_TRUE(sheet.cells.empty());
}

// A stream whose reads fail from some byte on, as a damaged disk's can.
class FailingStream : public MemoryStream {
public:
    FailingStream(std::string bytes, SInt32 failAt) : MemoryStream(std::move(bytes)), mFailAt(failAt) {}
    // A read that ends at or before `mFailAt` goes through unchanged. One that crosses it delivers
    // the bytes before that point, sets the count to match and returns `ioErr`: with the position
    // at 900, a request for 200 bytes and a limit of 1000, it gives 100 bytes and the error.
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override
    {
        if (mMarker + ioByteCount <= mFailAt)
            return MemoryStream::GetBytes(buffer, ioByteCount);
        // Once the position is at or past the limit the difference is zero or negative, and a
        // negative count must not reach the base class.
        ioByteCount = std::max(SInt32(0), mFailAt - mMarker);
        MemoryStream::GetBytes(buffer, ioByteCount);
        return ioErr;
    }

private:
    // The offset of the first byte that cannot be read, counted from the start of the stream.
    SInt32 mFailAt;
};

TEST(XMLImporter, AReadErrorEndsTheImportWithItsCode)
{
    // The rows alone come to 696,890 bytes, so a failure 1,000 bytes before the end falls long
    // after the first block. It still cuts off some rows, which is why fewer than 12,000 cells are
    // expected in both passes.
    std::string rows;
    for (int i = 0; i < 12000; ++i)
        rows += "<Row><Cell><Data ss:Type=\"Number\">" + std::to_string(i) + "</Data></Cell></Row>";
    const std::string bytes = Book({}, Sheet(rows));
    // In the first block read, and in a later one.
    for (const SInt32 failAt : {SInt32(1000), SInt32(bytes.size()) - 1000}) {
        SCOPED_TRACE(failAt);
        RecordingHost host;
        FailingStream stream(bytes, failAt);
        // `ImportFrom` gives no code back. It reports an error by an exception, which `SVGuarded`
        // turns into the code compared below; `noErr` is returned only if the import reached its
        // end.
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
    // A span of 65533 adds that many rows to the first, so each short element stands for 65,534
    // rows and the 20 sheets for 1,310,680.
    for (int i = 0; i < 20; ++i)
        worksheets += Sheet("<Row ss:Height=\"30\" ss:Span=\"65533\"/>");
    RecordingHost host;
    const std::string bytes = Book({}, worksheets);
    MemoryStream stream(bytes);
    const SInt32 result = SVGuarded([&]() -> SInt32 {
        // The second argument sets the limit for this test. 100,000 leaves room for the first
        // sheet's rows but not for those of a second.
        SVXMLImporter::ImportFrom(stream, 100000);
        return noErr;
    });
    EXPECT_EQ(result, kErrSheetTruncated);
    // The allowance also grows with the size of the file, so that a file which really holds many
    // items is not cut. The upper bound here has to contain both parts.
    EXPECT_LE(host.calls, 100000u + SVXMLImporter::kItemsPerByte * bytes.size());
    // The lower bound shows that the import was cut and not refused: the rows of one full sheet
    // did reach the host.
    EXPECT_GE(host.calls, 65534u);
}

// The same two-sheet workbook written with the spreadsheet namespace under a
// prefix, as other programs write it. Another reader (Gnumeric) finds sheets
// "First" (A1 Name, B1 2.5, B3 true) and "Second" (A1 42) in the first form.
TEST(XMLImporter, MatchesTheFormatsElementsByNamespaceNotPrefix)
{
    const std::string namespaces = " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""
                                   " xmlns:o=\"urn:schemas-microsoft-com:office:office\"";
    const std::string body =
        "<o:DocumentProperties><o:Author>Ann</o:Author></o:DocumentProperties>\n"
        "<ss:Styles><ss:Style ss:ID=\"b\"><ss:Font ss:Bold=\"1\"/></ss:Style></ss:Styles>\n"
        "<ss:Worksheet ss:Name=\"First\"><ss:Table>\n"
        "<ss:Row><ss:Cell ss:StyleID=\"b\"><ss:Data ss:Type=\"String\">Name</ss:Data></ss:Cell>"
        "<ss:Cell><ss:Data ss:Type=\"Number\">2.5</ss:Data></ss:Cell></ss:Row>\n"
        "<ss:Row ss:Index=\"3\"><ss:Cell ss:Index=\"2\"><ss:Data ss:Type=\"Boolean\">1</ss:Data></ss:Cell></ss:Row>\n"
        "</ss:Table></ss:Worksheet>\n"
        "<ss:Worksheet ss:Name=\"Second\"><ss:Table>"
        "<ss:Row><ss:Cell><ss:Data ss:Type=\"Number\">42</ss:Data></ss:Cell></ss:Row>"
        "</ss:Table></ss:Worksheet>\n";
    // Renames the prefix on attributes as well as elements, since both are written "ss:" in the
    // body.
    auto withPrefix = [&](const std::string& prefix) {
        std::string text = body;
        // Moves on by the length of the new prefix, past what was just inserted. Without that
        // step, a prefix that itself contains "ss:" would be found again without end.
        for (size_t at = 0; (at = text.find("ss:", at)) != std::string::npos; at += prefix.size())
            text.replace(at, 3, prefix);
        return text;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The second case binds the same namespace twice, as the default and under the prefix, and
    // both have to count as equal. The third declares only "s", so a prefix left unrenamed would
    // be undeclared and the import would fail.
    const Case cases[] = {
        {"every element prefixed", "<?xml version=\"1.0\"?>\n<ss:Workbook" + namespaces + ">\n" + body + "</ss:Workbook>"},
        {"the root in the default namespace, the rest prefixed",
            "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"" + namespaces + ">" + body + "</Workbook>"},
        {"another prefix", "<s:Workbook xmlns:s=\"urn:schemas-microsoft-com:office:spreadsheet\""
                           " xmlns:o=\"urn:schemas-microsoft-com:office:office\">"
                + withPrefix("s:") + "</s:Workbook>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        ASSERT_EQ(Import(host, c.bytes), noErr);
        ASSERT_EQ(host.sheets.size(), 2u);
        EXPECT_EQ(host.Sheet(0).name, "First");
        EXPECT_EQ(host.Sheet(1).name, "Second");
        ASSERT_EQ(host.fileInfos.size(), 1u);
        EXPECT_EQ(host.fileInfos[0].author, "Ann");

        const RecordedCell* name = host.Sheet(0).Cell(1, 1);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text, "Name");
        // The bold face comes from the style named "b", so this also shows that the styles and the
        // reference to them are matched under each prefix.
        EXPECT_TRUE(name->style.text.face & kSVFaceBold);
        const RecordedCell* number = host.Sheet(0).Cell(1, 2);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->value.kind, kSVValueNumber);
        EXPECT_EQ(number->value.value.number, 2.5);
        // The row says index 3 and the cell index 2, which is B3. If the prefixed index attributes
        // were missed, the cell would land in A2 instead.
        const RecordedCell* truth = host.Sheet(0).Cell(3, 2);
        ASSERT_NE(truth, nullptr);
        EXPECT_EQ(truth->value.kind, kSVValueBoolean);
        // The file holds "1"; the text shown is made from the type and the value.
        EXPECT_EQ(truth->text, "TRUE");
        const RecordedCell* second = host.Sheet(1).Cell(1, 1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->value.value.number, 42);
    }
}

// Rich text is HTML's elements inside "Data" (as the spreadsheet program
// writes it) or the format's own (as other writers do), under any prefix.
TEST(XMLImporter, ReadsRichTextByNamespace)
{
    struct Case {
        const char* name;
        const char* data;
        const char* text;
        bool bold; // the second run
    };
    // The first three cases differ only in how the bold element gets its namespace, and each gives
    // the text "ab" in two runs. In the last, the element is in a namespace that is not read as
    // formatting, so its content is dropped with it, leaving "a" and one run.
    const Case cases[] = {
        {"HTML as the default namespace",
            "<ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">a<B>b</B></ss:Data>", "ab", true},
        {"HTML under its prefix", "<Data ss:Type=\"String\">a<html:B>b</html:B></Data>", "ab", true},
        {"the format's own namespace", "<Data ss:Type=\"String\">a<B>b</B></Data>", "ab", true},
        {"another namespace: skipped", "<Data ss:Type=\"String\">a<x:B>b</x:B></Data>", "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        ASSERT_EQ(Import(host, Book({}, Sheet(std::string("<Row><Cell>") + c.data + "</Cell></Row>"))), noErr);
        const RecordedCell* cell = host.Sheet().Cell(1, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        // Checked before the runs are used, because the lines below read the second one.
        ASSERT_EQ(cell->runs.size(), c.bold ? 2u : 1u);
        if (c.bold) {
            EXPECT_FALSE(cell->runs[0].style.face & kSVFaceBold);
            EXPECT_TRUE(cell->runs[1].style.face & kSVFaceBold);
        }
    }
}

// A workbook in which no worksheet is found is refused with a code, not
// shown as one empty sheet.
TEST(XMLImporter, RefusesAWorkbookWithoutAWorksheet)
{
    const std::string ns = " xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The third case has an element with the right name and a cell inside it, but in another
    // namespace, so it must not count as a worksheet.
    const Case cases[] = {
        {"styles alone", "<?xml version=\"1.0\"?><Workbook" + ns + "><Styles/></Workbook>"},
        {"an empty root", "<Workbook" + ns + "/>"},
        {"worksheets in another namespace",
            "<Workbook" + ns + "><Worksheet xmlns=\"urn:example:other\"><Table><Row><Cell><Data>x</Data></Cell>"
                               "</Row></Table></Worksheet></Workbook>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The full fake host is used here, not `Import`, because the refusal has to come out of
        // the run's phases and the check phase is asked as well.
        grixtest::SVFakeHost host;
        host.files["book.xml"] = c.bytes;
        EXPECT_EQ(host.RunImport(ImporterMain, "book.xml"), kErrNotReadable);
        // No sheet may have been started before the refusal, or the user would be left with an
        // empty one.
        EXPECT_TRUE(host.sheets.empty());
        EXPECT_EQ(host.CallPhase(ImporterMain, kSVPhaseCheckFile), noErr); // it is the format's, but unreadable
    }
    // A worksheet with nothing in it is a workbook still.
    RecordingHost host;
    // What counts is the worksheet element, not its content: with no rows at all, one sheet is
    // still made and the import succeeds.
    EXPECT_EQ(Import(host, Book({}, Sheet(""))), noErr);
    EXPECT_EQ(host.sheets.size(), 1u);
}
