// Full redraws of a 1920x1080 cell pane at 100 % into a 32-bit offscreen
// world. Dense: every visible cell filled, boxed in thin borders and holding a
// text of ten characters, with a few merged areas; sparse: one cell in ten
// used. Time whole runs against "FRAMES 0" (the sheet built, nothing drawn).
//
//   cell_pane_bench dense|sparse FRAMES
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/text/TextEncoding.h"
#include "views/SVCellView.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr UInt16 kRows = 80;    // 80 x 14 pixels: more than 1080
constexpr UInt16 kColumns = 30; // 30 x 65 pixels: more than 1920

std::u16string CellText(int n)
{
    std::u16string text = u"Item ";
    for (int v = (n * 7919) % 100000 + 10000; text.size() < 10; v /= 10)
        text += char16_t(u'0' + v % 10);
    return text;
}

void AddCell(SVSheet& ioSheet, UInt16 inRow, UInt16 inColumn, const SVFCellStyle& inStyle)
{
    const std::u16string text = CellText(inRow * 1000 + inColumn);
    SVFFormatRun run{};
    run.style.font = kFontHelvetica;
    run.style.size = 100;
    SVFCellText cellText{};
    cellText.text = const_cast<char16_t*>(text.data());
    cellText.textLength = UInt32(text.size() * 2);
    cellText.textEncoding = kTextEncodingUnicodeDefault;
    cellText.runs = &run;
    cellText.runCount = 1;
    SVFCellData cell{};
    cell.content = {const_cast<SVFCellStyle*>(&inStyle), &cellText};
    cell.location = {inRow, inColumn};
    ioSheet.AddCell(cell);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: cell_pane_bench dense|sparse FRAMES\n");
        return 2;
    }
    const std::string mode = argv[1];
    const long frames = std::strtol(argv[2], nullptr, 10);
    if (mode != "dense" && mode != "sparse")
        return 2;
    SVGlobal::CheckEnvironment();

    SVFCellStyle style{};
    style.alignment = 2; // bottom
    style.leftRightLines = 0x11;
    style.topBottomLines = 0x11;
    style.fillFlags = kSVStyleHasPattern;
    for (UInt8& row : style.fillPattern.pat)
        row = 0xFF;
    style.patternFore = {0xFFFF, 0xF000, 0xC000};
    style.patternBack = {0xFFFF, 0xFFFF, 0xFFFF};
    SVPictureList pictures;
    SVSheet sheet(SVFSheetData{}, &pictures);
    sheet.BeginAcquisition();
    int used = 0;
    for (UInt16 row = 1; row <= kRows; ++row) {
        for (UInt16 column = 1; column <= kColumns; ++column) {
            if (mode == "sparse" && (row * 31 + column * 7) % 10 != 0)
                continue;
            AddCell(sheet, row, column, style);
            ++used;
        }
    }
    if (mode == "dense") {
        for (UInt16 row = 5; row <= kRows; row += 20)
            sheet.AddMergedCellsArea(SVFMergedArea{{row, 3}, {UInt16(row + 1), 5}});
    }
    sheet.EndAcquisition();

    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 1080, 1920};
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr)
        return 1;
    SPaneInfo info;
    info.width = 1920;
    info.height = 1080;
    SVCellView pane(info, SViewInfo{});
    pane.SetMacPort(world);
    pane.SetSheet(&sheet);
    pane.SetImageSize(SInt32(sheet.GetTotalWidth()), SInt32(sheet.GetTotalHeight()), false);
    for (long frame = 0; frame < frames; ++frame) {
        pane.Refresh();
        pane.UpdatePort();
    }
    std::printf("%s: %d cells, %ld frames\n", mode.c_str(), used, frames);
    DisposeGWorld(world);
    return 0;
}
