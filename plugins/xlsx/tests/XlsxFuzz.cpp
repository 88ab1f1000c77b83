// Fuzzes the importer through its main. The first byte, taken modulo 8,
// chooses what the input is: a whole zip package, that byte included (0: a
// package's own "PK" selects it, so real workbooks are seeds as they are),
// or, after the byte, one part of a small workbook whose other parts stay
// sound, stored uncompressed, so that mutations reach the readers of the
// worksheet (1), shared strings (2), styles (3), workbook part (4),
// drawing (5), theme (6) and the sheet's relationships (7). The drawing is
// the sheet's legacy drawing too, whose shape 1025 places the object the
// sheet embeds: a drawing part of VML shapes reaches their reader.
//
// The run is the host's, with a small picture budget and the host's picture
// service, so workbooks of a few pictures exhaust it. It checks what an import
// promises about pictures: each lies within the sheet (cells on it, offsets
// inside them, or pixels from its top left to its far corner); those of one
// run take no more than the budget; a picture refused leaves the rest of the
// import as it was (the same result and records as a run whose budget refuses
// every picture); the next run has its whole budget again (it delivers what
// the first did).
#include "pluginhost/TCallBack.h"
#include "pluginhost/tests/SVHostRun.h"
#include "plugins/xlsx/tests/XlsxHost.h"
#include "testing/FuzzChecks.h"
#include "testing/XlsxTestSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace xlsxtest;
using grixtest::FuzzCheck;

// Small enough for a few of the seeds' pictures to fill it.
constexpr size_t kPictureBudget = 64 * 1024;
// What a picture may take that no budget charged: the placeholder of one that was refused.
constexpr size_t kDrawnBytes = 4 * 1024;

struct Outcome {
    SInt32 result = noErr;
    std::vector<std::string> calls; // when recorded
    size_t pictureCount = 0;
    size_t pictureBytes = 0;
    size_t cellsOffSheet = 0;
    size_t objectsOffSheet = 0;
};

// The package imported as the host runs it, within a picture budget of budget bytes.
Outcome Import(const std::string& inPackage, size_t inBudget, bool inRecord)
{
    XlsxHost host;
    host.record = inRecord;
    host.pictureService = TCallBack::CallBack;
    Outcome outcome;
    {
        const SVHostRun run(inBudget);
        outcome.result = host.Import(inPackage);
    }
    outcome.calls = std::move(host.calls);
    outcome.pictureCount = host.pictureCount;
    outcome.pictureBytes = host.pictureBytes;
    outcome.cellsOffSheet = host.cellsOffSheet;
    outcome.objectsOffSheet = host.objectsOffSheet;
    return outcome;
}

const char* const kParts[] = {
    nullptr,
    "xl/worksheets/sheet1.xml",
    "xl/sharedStrings.xml",
    "xl/styles.xml",
    "xl/workbook.xml",
    "xl/drawings/drawing1.xml",
    "xl/theme/theme1.xml",
    "xl/worksheets/_rels/sheet1.xml.rels",
};

WorkbookBuilder BaseWorkbook()
{
    WorkbookBuilder builder;
    builder.SetStored(true)
        .AddSheet("Sheet1",
            "<cols><col min=\"1\" max=\"2\" width=\"12\" style=\"1\"/></cols><sheetData>"
            "<row r=\"1\" ht=\"20\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>3.5</v></c></row>"
            "<row r=\"2\"><c t=\"inlineStr\"><is><r><rPr><b/></rPr><t>x</t></r></is></c></row></sheetData>"
            "<mergeCells><mergeCell ref=\"A1:B1\"/></mergeCells><drawing r:id=\"rId1\"/><legacyDrawing r:id=\"rId1\"/>"
            "<oleObjects><oleObject progId=\"Package\" shapeId=\"1025\" r:id=\"rId1\"/></oleObjects>")
        .SetPart("xl/sharedStrings.xml", std::string("<sst xmlns=\"") + kMainNs + "\"><si><t>a</t></si></sst>")
        .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"d\" Target=\"../drawings/drawing1.xml\"/></Relationships>")
        .SetPart("xl/drawings/drawing1.xml",
            "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><xdr:twoCellAnchor>"
            "<xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff>"
            "</xdr:from><xdr:to><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>4</xdr:row>"
            "<xdr:rowOff>0</xdr:rowOff></xdr:to><xdr:sp/></xdr:twoCellAnchor></xdr:wsDr>")
        .SetStyles("<numFmts><numFmt numFmtId=\"164\" formatCode=\"0.00\"/></numFmts><fonts><font><sz val=\"11\"/>"
                   "</font></fonts><cellXfs><xf/><xf numFmtId=\"164\"/></cellXfs>");
    return builder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string package(reinterpret_cast<const char*>(data), size);
    if (const char* part = kParts[data[0] % 8])
        package = BaseWorkbook().SetPart(part, package.substr(1)).Build();
    const Outcome first = Import(package, kPictureBudget, false);
    FuzzCheck(first.cellsOffSheet == 0 && first.objectsOffSheet == 0);
    FuzzCheck(first.pictureBytes <= kPictureBudget + first.pictureCount * kDrawnBytes);
    if (first.pictureBytes == 0) // no picture made: nothing that a budget changes
        return 0;
    const Outcome starved = Import(package, 0, true);
    FuzzCheck(starved.pictureBytes <= starved.pictureCount * kDrawnBytes);
    const Outcome next = Import(package, kPictureBudget, true);
    FuzzCheck(next.result == first.result && starved.result == first.result && next.calls == starved.calls);
    FuzzCheck(next.pictureCount == first.pictureCount && next.pictureBytes == first.pictureBytes);
    return 0;
}
