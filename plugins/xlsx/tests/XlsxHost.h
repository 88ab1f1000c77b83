// A host for the importer's tests: serves one workbook from memory as the
// run's file (through the shared fake host's files), records every callback
// the importer makes, answers the font
// service (with a number per name, or the user's cancel) and the picture
// service (no picture, or the image decoded when asked to), and runs the
// phases as the host does.
#pragma once

#include "plugins/common/tests/SVFakeHost.h"
#include "testing/XlsxTestSupport.h"
#include "protocol/XPluginProtocol.h"

#include <string>
#include <vector>

namespace xlsxtest {

struct HostCell {
    UInt16 row;
    UInt16 column;
    std::string text; // UTF-8
    std::vector<SVFFormatRun> runs;
    SVFCellStyle style;
    bool hasValue;
    SVFCellAltData value; // pointers cleared
    std::string formatCode; // UTF-8
    bool hasValueText = false;
    std::string valueText; // UTF-8: a text's own where its format shows another
};

struct HostPicture {
    SVObjectAnchor anchor;
    SInt16 objectKind;
    bool hasPicture;
    Rect frame; // of the picture
    std::string bytes; // the picture's
};

struct HostSheet {
    std::string name;
    SVFSheetData defaults;
    std::vector<SVFColumnData> columns;
    std::vector<SVFCellStyle> columnStyles;
    std::vector<SVFRowData> rows;
    std::vector<SVFCellStyle> rowStyles;
    std::vector<HostCell> cells;
    std::vector<SVFMergedArea> merged;
    std::vector<HostPicture> pictures;

    const HostCell* Cell(UInt16 row, UInt16 column) const;
};

struct HostName {
    SInt32 sheetIndex;
    GridCell topLeft;
    GridCell bottomRight;
    std::string name;
};

class XlsxHost {
public:
    XlsxHost();
    ~XlsxHost();
    XlsxHost(const XlsxHost&) = delete;
    XlsxHost& operator=(const XlsxHost&) = delete;

    // Check file, then phases 0, 1 and 2 (a failure in 0 or 1 ends the run);
    // the first result that is not 0.
    SInt32 Import(const std::string& package);
    // The check-file phase alone.
    SInt32 Check(const std::string& package);

    std::vector<std::string> calls; // "sheet", "column 2", "row 3", "cell 3,2", "merged", "picture", "name", "info"
    std::vector<HostSheet> sheets;
    std::vector<HostName> names;
    std::string title;
    std::string subject;
    std::string author;
    SInt16 formatId = -1;
    std::vector<std::string> fontRequests;
    std::vector<SInt16> pictureKinds; // payload kinds asked of the picture service
    bool decodePictures = false;      // the picture service decodes PNG and JPEG images into their frame
    XCallBackProc pictureService = nullptr; // when set, picture requests go to it instead
    size_t pictureCount = 0;          // pictures the last import handed over, recorded or not, and their bytes
    size_t pictureBytes = 0;
    size_t cellsOffSheet = 0;         // cells the last import placed where no sheet has one (recorded or not)
    size_t objectsOffSheet = 0;       // pictures it placed (wholly or in part) outside the sheet, or nowhere
    SInt32 fontAnswer = 0;          // service result for font requests (-128: cancelled)
    std::string cancelFontName;     // a request for this name answers fontAnswer
    SInt32 cellError = noErr;       // AddCell answers this from cellErrorAt on
    size_t cellErrorAt = 0;
    bool record = true;             // false: callbacks answer without keeping anything

private:
    SInt32 Phase(SInt32 phase);
    static XlsxHost* sCurrent;
    static void OnSheet(SVFCallbackData* data);
    static void OnRow(SVFCallbackData* data);
    static void OnColumn(SVFCallbackData* data);
    static void OnCell(SVFCallbackData* data);
    static void OnMerged(SVFCallbackData* data);
    static void OnName(SVFCallbackData* data);
    static void OnInfo(SVFCallbackData* data);
    static void OnPicture(SVFCallbackData* data);
    static void OnConvertAnchor(SVFCallbackData* data);
    static SInt32 OnService(XCallBackBlock* block);

    grixtest::SVFakeHost mFiles;
    SVParamBlock mParams {};
};

} // namespace xlsxtest
