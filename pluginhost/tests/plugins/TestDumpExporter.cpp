// A test exporter that walks everything the host offers and writes one line
// per item it received: file information, each sheet with its rows, columns,
// cells, merged areas and pictures, then the named areas. Texts are written
// as hex code units of the encoding asked for (GRIX_TEST_DUMP_ENCODING:
// 2 digits per byte below 256, else 4 per UTF-16 unit), so a test sees the
// encoding it got. The dump goes to the run's file or, for a run to memory,
// into the text output handle; the styl output stays null.
#include "plugins/common/SVExporter.h"
#include "plugins/common/SVFileAccess.h"

#include "toolbox/memory/MacMemory.h"

#include <cstdio>
#include <cstring>
#include <string>

#ifndef GRIX_TEST_DUMP_ENCODING
#define GRIX_TEST_DUMP_ENCODING 0x100
#endif

namespace {

constexpr UInt32 kWantedEncoding = GRIX_TEST_DUMP_ENCODING;
constexpr OSType kDumpFileType = 'TEXT';
constexpr OSType kDumpCreator = 'Dump';

XDescribe MakeDescribe()
{
    XDescribe describe {};
    std::memcpy(describe.name, "TestDumpExporter", 16);
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    describe.fileTypes[0].fileType = kDumpFileType;
    describe.fileTypes[0].creator = kDumpCreator;
    return describe;
}

std::string Hex(const void* inText, UInt32 inBytes, UInt32 inEncoding)
{
    std::string out = "<";
    if (inText) {
        char digits[8];
        if (inEncoding >= kSVFirstUnicodeEncoding) {
            for (UInt32 i = 0; i + 1 < inBytes; i += 2) {
                UInt16 unit;
                std::memcpy(&unit, static_cast<const UInt8*>(inText) + i, 2); // native UTF-16
                std::snprintf(digits, sizeof digits, "%04X", unit);
                out += digits;
            }
        } else {
            for (UInt32 i = 0; i < inBytes; ++i) {
                std::snprintf(digits, sizeof digits, "%02X", static_cast<const UInt8*>(inText)[i]);
                out += digits;
            }
        }
    }
    return out + ">";
}

std::string HandleText(Handle inText)
{
    if (!inText)
        return "-";
    return std::string(*inText, size_t(GetHandleSize(inText)));
}

std::string Area(const GridCell& inTopLeft, const GridCell& inBottomRight)
{
    return std::to_string(inTopLeft.row) + "," + std::to_string(inTopLeft.column) + "-"
        + std::to_string(inBottomRight.row) + "," + std::to_string(inBottomRight.column);
}

class TestDumpExporter : public SVExporter {
public:
    void HandleExport() override
    {
        mDump.clear();
        WriteFileInfo();
        if (gParamBlock->flags & kSVRunCurrentSheet) {
            SVSheetName name {};
            SVFCallbackData sheet {};
            sheet.record.sheet.name = &name;
            if (Check(UseCurrentSheet(sheet), sheet))
                WriteSheet(sheet.record.sheet, nullptr);
        } else {
            SVFCallbackData info {};
            GetDocumentInfo(info);
            SVThrowIfCallbackError(info);
            for (SInt32 index = 0;; ++index) {
                SVSheetName name {};
                SVFCallbackData sheet {};
                sheet.record.sheet.name = &name;
                if (!Check(GetNextSheet(sheet), sheet))
                    break;
                const SVFSheetInfo* sheets = info.record.documentInfo.sheets;
                WriteSheet(sheet.record.sheet, sheets ? &sheets[index] : nullptr);
            }
        }
        WriteNamedAreas();
        if (gParamBlock->flags & kSVRunFile)
            SaveToFile();
        else
            ThrowIfOSErr_(PtrToHand(mDump.data(), &gParamBlock->textOutput, long(mDump.size())));
        MarkPhaseDone();
    }

private:
    static bool Check(bool inGot, const SVFCallbackData& inData)
    {
        SVThrowIfCallbackError(inData);
        return inGot;
    }

    void Line(const std::string& inLine) { mDump += inLine + "\n"; }

    void WriteFileInfo()
    {
        SVFCallbackData data {};
        GetFileInfo(data);
        SVThrowIfCallbackError(data);
        const SVFileInfo& info = data.record.fileInfo;
        Line("file title=" + HandleText(info.title) + " subject=" + HandleText(info.subject) + " author="
            + HandleText(info.author) + " format=" + std::to_string(info.formatId));
    }

    void WriteSheet(const SVFSheetData& inSheet, const SVFSheetInfo* inInfo)
    {
        std::string line = "sheet ";
        line += inSheet.name && inSheet.name->name
            ? Hex(*inSheet.name->name, UInt32(GetHandleSize(inSheet.name->name)), inSheet.name->encoding)
            : "-";
        line += " width=" + std::to_string(inSheet.columnWidth) + " height=" + std::to_string(inSheet.rowHeight);
        if (inInfo)
            line += " cells=" + std::to_string(inInfo->cellCount) + " pictures=" + std::to_string(inInfo->pictureCount);
        Line(line);
        for (;;) {
            SVFCallbackData row {};
            if (!Check(GetNextRow(row), row))
                break;
            Line("row " + std::to_string(row.record.row.row) + " flags=" + std::to_string(row.record.row.flags));
        }
        for (;;) {
            SVFCallbackData column {};
            if (!Check(GetNextColumn(column), column))
                break;
            Line("column " + std::to_string(column.record.column.column) + " width="
                + std::to_string(column.record.column.width) + " flags=" + std::to_string(column.record.column.flags));
        }
        WriteCells();
        for (;;) {
            SVFCallbackData area {};
            if (!Check(GetNextMergedCellsArea(area), area))
                break;
            Line("merged " + Area(area.record.mergedArea.topLeft, area.record.mergedArea.bottomRight));
        }
        WritePictures();
    }

    void WriteCells()
    {
        for (;;) {
            SVFCellStyle style {};
            SVFCellText text {};
            text.textEncoding = kWantedEncoding;
            SVFCallbackData data {};
            data.record.cell.content.style = &style;
            data.record.cell.content.text = &text;
            if (!Check(GetNextCell(data), data))
                break;
            const SVFCellData& cell = data.record.cell;
            std::string line = "cell " + std::to_string(cell.location.row) + "," + std::to_string(cell.location.column)
                + " flags=" + std::to_string(cell.flags)
                + " align=" + std::to_string((style.alignment & kSVHorizontalMask) >> kSVHorizontalShift) + " text="
                + Hex(text.text, text.textLength, kWantedEncoding);
            for (UInt32 i = 0; text.runs && i < text.runCount; ++i) {
                const SVFTextStyle& run = text.runs[i].style;
                line += " run=" + std::to_string(text.runs[i].start) + ":" + std::to_string(run.size) + "/"
                    + std::to_string(run.face);
            }
            Line(line);
        }
    }

    void WritePictures()
    {
        for (;;) {
            SVAnchorRecord anchor {};
            SVFTextBoxData box {};
            box.textEncoding = kWantedEncoding;
            SVFCallbackData data {};
            data.record.picture.anchor = &anchor;
            data.record.picture.textBox = &box;
            if (!Check(GetNextPictureData(data), data))
                break;
            const SVAnchorPixels pixels = anchor.anchor.place.pixels;
            Line("picture kind=" + std::to_string(data.record.picture.kind) + " at=" + std::to_string(pixels.left)
                + "," + std::to_string(pixels.top) + "," + std::to_string(pixels.right) + ","
                + std::to_string(pixels.bottom) + " box=" + Hex(box.text, box.textLength, kWantedEncoding));
        }
    }

    void WriteNamedAreas()
    {
        for (;;) {
            SVFCallbackData data {};
            if (!Check(GetNextNamedArea(data), data))
                break;
            const SVNamedArea& area = data.record.exportNamedArea;
            Line("name " + HandleText(area.name) + " sheet=" + std::to_string(area.sheetIndex) + " "
                + Area(area.area.topLeft, area.area.bottomRight));
        }
    }

    void SaveToFile()
    {
        SVFileAccess& files = SVGetFileAccess();
        std::unique_ptr<LStream> out = files.CreateForWriting(gParamBlock->file, kDumpFileType, kDumpCreator);
        try {
            out->WriteBlock(mDump.data(), SInt32(mDump.size()));
            out.reset();
        } catch (...) {
            out.reset();
            files.Delete(gParamBlock->file);
            throw;
        }
    }

    std::string mDump;
};

} // namespace

const XDescribe gExpDescribe = MakeDescribe();

SVExporter* NewExporter()
{
    return new TestDumpExporter;
}
