// Exports through a real bundle loaded with dlopen: a test exporter dumps one
// line per item the export callbacks hand it, for all sheets, the shown sheet
// and a selection, into a file and into the memory handles, with its texts
// asked for as UTF-16 or as Mac Roman.
#include "app/SVAppCore.h"
#include "app/SVDocument.h"

#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/tests/PluginHostTestSupport.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace pluginhosttest;

// Both export calls select the exporter by this number, so it must match the format the test
// bundle declares.
constexpr UInt16 kDumpFormat = 200;

// Pairs an application folder, whose single exporter asks for texts in one encoding, with the form
// the expected lines must take.
struct Encoding {
    const char* folder;
    bool unicode;
};

// A text as the dump writes it: UTF-16 units or Mac Roman bytes in hex.
std::string Hex(const std::u16string& inText, bool inUnicode)
{
    std::string out = "<";
    char digits[8];
    for (char16_t unit : inText) {
        // For é1 this gives <00E90031> in UTF-16 and <8E31> in Mac Roman. Only é is translated;
        // other characters keep their code, which is right for ASCII alone, so a new accented
        // letter in the cases needs its own entry here.
        if (inUnicode)
            std::snprintf(digits, sizeof digits, "%04X", unsigned(unit));
        else
            std::snprintf(digits, sizeof digits, "%02X", unit == u'é' ? 0x8Eu : unsigned(unit));
        out += digits;
    }
    return out + ">";
}

std::vector<std::string> Lines(const std::string& inDump)
{
    std::vector<std::string> lines;
    std::istringstream in(inDump);
    // getline drops the line ends, so a final newline adds no empty line and an empty dump gives
    // no lines at all.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string HandleBytes(Handle inHandle)
{
    // The handle's size is the length, as a dump has no terminator; a null handle gives an empty
    // string.
    return inHandle ? std::string(*inHandle, size_t(GetHandleSize(inHandle))) : std::string();
}

// What the exporter gets, by mode; {T:text} marks a text in the run's encoding.
// Unstyled cells come as the grid shows them (general alignment, at the
// bottom) with one run of the preferences' Roman style (9 points, plain);
// the merged area's cells carry their anchor and edge marks (21 = anchor, top
// row, left column; 12 = top row, right column). Row 2 is hidden (768).
struct ExportCase {
    const char* mode;
    // Also decides the sheet callback the exporter gets: the walk over all sheets, or the shown
    // sheet alone.
    bool allSheets;
    std::optional<SVCellArea> selection; // the shown sheet's export area
    std::vector<std::string> expected;
};

// In the selection case rows and columns count from its corner (2,2): cell (3,2) becomes (2,1),
// hidden row 2 becomes row 1, column 2 becomes column 1 and the merged area 3,2-4,3 becomes
// 2,1-3,2. The text at (2,1) lies left of the area and drops out. The named area keeps its place
// in the sheet.
const std::vector<ExportCase>& Cases()
{
    // Sheet names are UTF-16 in both encodings, so they are written out in hex and not marked. A
    // run reads start:size/face, with sizes in tenths of a point: 1:120/1 is 12 points bold from
    // the second character. Cell and picture counts appear only when all sheets are exported.
    static const std::vector<ExportCase> cases = {
        {"all sheets", true, std::nullopt,
            {
                "file title=Budget subject=- author=Ann format=0",
                "sheet <0044006100740061> width=65 height=14 cells=4 pictures=0",
                "row 1 flags=0",
                "row 2 flags=768",
                "row 3 flags=0",
                "column 2 width=120 flags=0",
                "cell 1,1 flags=0 align=3 text={T:é1} run=0:120/0 run=1:120/1",
                "cell 2,1 flags=0 align=0 text={T:hidden} run=0:90/0",
                "cell 3,2 flags=21 align=0 text={T:c} run=0:90/0",
                "cell 3,3 flags=12 align=0 text={T:d} run=0:90/0",
                "merged 3,2-4,3",
                "sheet <0050006900630073> width=65 height=14 cells=1 pictures=1",
                "row 1 flags=0",
                "cell 1,1 flags=0 align=0 text={T:x} run=0:90/0",
                "picture kind=1 at=10,20,110,70 box={T:note}",
                "name Totals sheet=1 3,2-4,3",
            }},
        {"current sheet", false, std::nullopt,
            {
                "file title=Budget subject=- author=Ann format=0",
                "sheet <0044006100740061> width=65 height=14",
                "row 1 flags=0",
                "row 2 flags=768",
                "row 3 flags=0",
                "column 2 width=120 flags=0",
                "cell 1,1 flags=0 align=3 text={T:é1} run=0:120/0 run=1:120/1",
                "cell 2,1 flags=0 align=0 text={T:hidden} run=0:90/0",
                "cell 3,2 flags=21 align=0 text={T:c} run=0:90/0",
                "cell 3,3 flags=12 align=0 text={T:d} run=0:90/0",
                "merged 3,2-4,3",
                "name Totals sheet=1 3,2-4,3",
            }},
        {"selection", false, SVCellArea{{2, 2}, {4, 3}},
            {
                "file title=Budget subject=- author=Ann format=0",
                "sheet <0044006100740061> width=65 height=14",
                "row 1 flags=768",
                "row 2 flags=0",
                "column 1 width=120 flags=0",
                "cell 2,1 flags=21 align=0 text={T:c} run=0:90/0",
                "cell 2,2 flags=12 align=0 text={T:d} run=0:90/0",
                "merged 2,1-3,2",
                "name Totals sheet=1 3,2-4,3",
            }},
    };
    return cases;
}

// Replaces each {T:text} with the text in the run's encoding.
std::vector<std::string> Expected(const ExportCase& inCase, bool inUnicode)
{
    std::vector<std::string> lines;
    for (std::string line : inCase.expected) {
        // Searches from the start each time. It ends because Hex writes only hex digits in angle
        // brackets, which cannot form a new mark.
        for (size_t at; (at = line.find("{T:")) != std::string::npos;) {
            const size_t end = line.find('}', at);
            // Skips the three characters of the mark itself; the text must not contain a closing
            // brace, which would end it early.
            const std::string utf8 = line.substr(at + 3, end - at - 3);
            std::u16string text;
            for (size_t i = 0; i < utf8.size(); ++i) {
                // For é the bytes C3 A9 give (03 << 6) | 29 = E9. Longer sequences are not
                // decoded, so texts in the cases must stay below U+0800.
                if ((UInt8(utf8[i]) & 0xE0) == 0xC0 && i + 1 < utf8.size()) { // two-byte UTF-8
                    text += char16_t(((UInt8(utf8[i]) & 0x1F) << 6) | (UInt8(utf8[i + 1]) & 0x3F));
                    // The second byte is already used up.
                    ++i;
                } else
                    text += char16_t(UInt8(utf8[i]));
            }
            line.replace(at, end + 1 - at, Hex(text, inUnicode));
        }
        lines.push_back(line);
    }
    return lines;
}

class DocumentExportTest : public TestAppFixture {
protected:
    // The base fixture comes first, and the callback sets are installed before a host prepares a
    // run with them.
    void SetUp() override
    {
        TestAppFixture::SetUp();
        SVCallbacks::InstallCallbacks(nullptr);
        BuildDocument();
    }
    void TearDown() override
    {
        // Ends the export before the base fixture is torn down, also when a test stopped early at
        // a failed assertion.
        SVCallbacks::FinalizeExport();
        TestAppFixture::TearDown();
    }

    // inFill is required here. A failed assertion returns only from Call, so the caller goes on
    // and the test is marked as failed.
    void Call(SVCallbackProc inProc, const std::function<void(SVFCallbackRecord&)>& inFill)
    {
        SVFCallbackData data {};
        inFill(data.record);
        inProc(&data);
        ASSERT_EQ(data.error, noErr);
    }
    void AddSheet(const std::u16string& inName)
    {
        Handle name = nullptr;
        // The length is in bytes: four units of Data make 8. The handle belongs to this method,
        // which disposes it once AddSheet has taken the name.
        ASSERT_EQ(PtrToHand(inName.data(), &name, long(inName.size() * 2)), noErr);
        SVSheetName sheetName = {name, 0x100};
        Call(SVCallbacks::AddSheet, [&](SVFCallbackRecord& record) { record.sheet.name = &sheetName; });
        DisposeHandle(name);
    }
    // Unstyled texts pass null for style and runs; the export then fills both in from the defaults
    // and the preferences.
    void AddText(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, SVFCellStyle* inStyle = nullptr,
        SVFFormatRun* inRuns = nullptr, UInt32 inRunCount = 0)
    {
        SVFCellText text {};
        text.text = const_cast<char16_t*>(inText.data());
        text.textLength = UInt32(inText.size() * 2);
        text.textEncoding = 0x100;
        text.runs = inRuns;
        text.runCount = inRunCount;
        Call(SVCallbacks::AddCell, [&](SVFCallbackRecord& record) {
            record.cell.content.text = &text;
            record.cell.content.style = inStyle;
            record.cell.location = {inRow, inColumn};
        });
    }

    // "Data": a right-aligned cell with two runs, a hidden row, a wide column,
    // a merged area; "Pics": a text and a picture with a text box. A named area
    // and file information for the document.
    void BuildDocument()
    {
        SVCallbacks::SetCurrentDocument(&mDocument);
        Handle title = nullptr;
        Handle author = nullptr;
        PtrToHand("Budget", &title, 6);
        PtrToHand("Ann", &author, 3);
        // The subject is left null, which the dump shows as a dash.
        Call(SVCallbacks::AddFileInfo, [&](SVFCallbackRecord& record) {
            record.fileInfo.title = title;
            record.fileInfo.author = author;
        });
        DisposeHandle(title);
        DisposeHandle(author);

        // Cells, rows, columns and merged areas go to the sheet added last, so everything for Data
        // has to come before AddSheet is called for Pics.
        AddSheet(u"Data");
        SVFCellStyle right {};
        // The horizontal alignment takes only some bits of the field, so the value is shifted into
        // place.
        right.alignment = UInt8(kSVAlignRight << kSVHorizontalShift);
        SVFFormatRun runs[2] = {};
        runs[0].style.size = 120;
        // The first run starts at 0 and covers é; this one covers the digit. Since é is one unit
        // in UTF-16 and one byte in Mac Roman, the start is 1 in both dumps.
        runs[1].start = 1;
        runs[1].style.size = 120;
        runs[1].style.face = kSVFaceBold;
        AddText(1, 1, u"é1", &right, runs, 2);
        AddText(2, 1, u"hidden");
        AddText(3, 2, u"c");
        AddText(3, 3, u"d");
        Call(SVCallbacks::AddRow, [](SVFCallbackRecord& record) {
            record.row.row = 2;
            record.row.height = 20;
            record.row.flags = kSVHiddenInFile | kSVHiddenNow;
        });
        Call(SVCallbacks::AddColumn, [](SVFCallbackRecord& record) {
            record.column.column = 2;
            record.column.width = 120;
        });
        // Row 4 of this area holds no text, so it gets no row record and no cell line in the dump.
        Call(SVCallbacks::AddMergedCellsArea, [](SVFCallbackRecord& record) { record.mergedArea = {{3, 2}, {4, 3}}; });

        AddSheet(u"Pics");
        AddText(1, 1, u"x");
        SVAnchorRecord anchor {};
        anchor.anchor.flags = kSVAnchorAbsolute;
        anchor.anchor.place.pixels = {10, 20, 110, 70};
        const std::u16string note = u"note";
        SVFTextBoxData box {};
        box.text = const_cast<char16_t*>(note.data());
        box.textLength = UInt32(note.size() * 2);
        box.textEncoding = 0x100;
        Call(SVCallbacks::AddPictureData, [&](SVFCallbackRecord& record) {
            record.picture.kind = kSVPictureQuickDraw;
            // The callback takes over this handle, while anchor, box and note stay local and need
            // to last only for the call.
            record.picture.data.picture = reinterpret_cast<PicHandle>(NewHandle(16));
            record.picture.anchor = &anchor;
            record.picture.textBox = &box;
        });
        const char areaName[] = "Totals";
        Call(SVCallbacks::AddNamedArea,
            [&](SVFCallbackRecord& record) { record.namedArea = {1, {3, 2}, {4, 3}, 6, areaName}; });
        // Makes the records for rows 1 and 3, which no AddRow supplied. It also clears the current
        // document, so StartRun sets it again.
        SVCallbacks::FinalizeImport();
        // Data must be the shown sheet, since the modes other than all sheets read that one.
        mDocument.SelectSheet(1);
    }

    // The host of an application folder holding one dump exporter.
    static void Discover(SVPluginHost& ioHost, const Encoding& inEncoding)
    {
        FSSpec application = SpecIn(fs::path(GRIX_TEST_EXPORT_APPS_DIR) / inEncoding.folder, "Grix");
        ioHost.LookForPlugins(ioHost.GetExporterList(), application, kSVPluginValidExporter);
        // With exactly one exporter in the folder, kDumpFormat cannot pick another. A failure here
        // returns only from Discover.
        ASSERT_EQ(ioHost.GetExporterList().GetCount(), 1u);
    }
    // Prepares the document for one run as the application does.
    void StartRun(const ExportCase& inCase)
    {
        SVSheet* shown = mDocument.GetCurrentSheet();
        ASSERT_NE(shown, nullptr);
        if (inCase.selection) {
            shown->SetSelection(*inCase.selection, false);
            shown->SetExportAreaToSelection();
        } else {
            // The runs share one document, and the selection case comes last in the table. Its
            // area would still be set when the next encoding starts.
            shown->SetExportArea(kSVWholeSheet);
        }
        // Runs start at the first item again, whatever an earlier run had walked through.
        mDocument.ResetExportCursors();
        SVCallbacks::SetCurrentDocument(&mDocument);
    }

    SVAppCore mApplication; // its preferences give texts without runs their style
    SVDocument mDocument {nullptr};
};

const Encoding kEncodings[] = {{"Unicode", true}, {"MacRoman", false}};

TEST_F(DocumentExportTest, DumpsToAFileExactlyTheDocumentInTheEncodingAskedFor)
{
    for (const Encoding& encoding : kEncodings) {
        SVPluginHost host;
        Discover(host, encoding);
        // Together with the folder name this keeps file names apart, from dump1Unicode to
        // dump3MacRoman. A repeated name would fail with dupFNErr.
        int run = 0;
        for (const ExportCase& exportCase : Cases()) {
            SCOPED_TRACE(std::string(encoding.folder) + ", " + exportCase.mode);
            StartRun(exportCase);
            const std::string name = "dump" + std::to_string(++run) + encoding.folder;
            ASSERT_EQ(host.ExportToFileByType(SpecIn(mScratch.Path(), name), kDumpFormat, exportCase.allSheets),
                noErr);
            SVCallbacks::FinalizeExport();
            // The file alone: its type and creator are worth no companion file.
            EXPECT_FALSE(fs::exists(mScratch.Path() / ("._" + name)));
            std::ifstream in(mScratch.Path() / name, std::ios::binary);
            ASSERT_TRUE(in);
            const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Whole lists are compared, so a missing, extra or reordered line fails as well as a
            // wrong one.
            EXPECT_EQ(Lines(dump), Expected(exportCase, encoding.unicode));
        }
    }
}

TEST_F(DocumentExportTest, DumpsIntoTheTextHandleWhenTheRunIsToMemory)
{
    for (const Encoding& encoding : kEncodings) {
        SVPluginHost host;
        Discover(host, encoding);
        for (const ExportCase& exportCase : Cases()) {
            SCOPED_TRACE(std::string(encoding.folder) + ", " + exportCase.mode);
            StartRun(exportCase);
            Handle text = nullptr;
            Handle styl = reinterpret_cast<Handle>(1); // must be replaced
            ASSERT_EQ(host.ExportToHandleByType(text, styl, kDumpFormat, exportCase.allSheets), noErr);
            SVCallbacks::FinalizeExport();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(styl, nullptr); // the dump has no style data
            // The expected lines are the same as for a file: where the output goes must not change
            // what is written.
            EXPECT_EQ(Lines(HandleBytes(text)), Expected(exportCase, encoding.unicode));
            // The text handle belongs to the caller after a successful run.
            DisposeHandle(text);
        }
    }
}

TEST_F(DocumentExportTest, AnExistingFileIsNotReplaced)
{
    SVPluginHost host;
    Discover(host, kEncodings[0]);
    // Written before the export, so its content shows whether the refused run touched the file.
    WriteFile(mScratch.Path() / "kept", "user data");
    StartRun(Cases()[0]);
    EXPECT_EQ(host.ExportToFileByType(SpecIn(mScratch.Path(), "kept"), kDumpFormat, true), dupFNErr);
    std::ifstream in(mScratch.Path() / "kept", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "user data");
}

TEST_F(DocumentExportTest, ACallbackErrorFailsTheRunAndLeavesNoOutput)
{
    SVPluginHost host;
    Discover(host, kEncodings[0]);
    // StartRun is left out, as it would set the document again.
    SVCallbacks::SetCurrentDocument(nullptr); // every callback answers err_NilPointer
    // Both start as bogus addresses, so a failed run has to set them to null itself; a caller
    // could otherwise try to read or dispose them.
    Handle text = reinterpret_cast<Handle>(1);
    Handle styl = reinterpret_cast<Handle>(1);
    EXPECT_EQ(host.ExportToHandleByType(text, styl, kDumpFormat, true), err_NilPointer);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(styl, nullptr);
}

} // namespace
