// The grid of a sheet window on a 1920x1080 headless screen over the dense
// sheet of the cell-pane benchmark, redrawn as the event loop redraws it
// after each step: scrolling by one row or column (the pixels move, only the
// exposed strip is drawn), a page down, a zoom step, a step of a live drag of
// the vertical thumb (three units, drawn before the next step as while the bar
// is tracked). Time whole runs against "STEPS 0" (the window built and drawn once).
//
//   grid_bench row|column|page|zoom|thumb STEPS
#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LWindow.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Windows.h"
#include "views/SVGridBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UInt16 kRows = 400;
constexpr UInt16 kColumns = 60;

void AddCell(SVSheet& ioSheet, UInt16 inRow, UInt16 inColumn, const SVFCellStyle& inStyle)
{
    std::u16string text = u"Item ";
    for (int v = ((inRow * 1000 + inColumn) * 7919) % 100000 + 10000; text.size() < 10; v /= 10)
        text += char16_t(u'0' + v % 10);
    SVFFormatRun run{};
    run.style.font = kFontHelvetica;
    run.style.size = 100;
    SVFCellText cellText{};
    cellText.text = text.data();
    cellText.textLength = UInt32(text.size() * 2);
    cellText.textEncoding = kTextEncodingUnicodeDefault;
    cellText.runs = &run;
    cellText.runCount = 1;
    SVFCellData cell{};
    cell.content = {const_cast<SVFCellStyle*>(&inStyle), &cellText};
    cell.location = {inRow, inColumn};
    ioSheet.AddCell(cell);
}

void Update(LEventDispatcher& ioDispatcher)
{
    EventRecord event{};
    while (WaitNextEvent(everyEvent, &event, 0, nullptr))
        ioDispatcher.DispatchEvent(event);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: grid_bench row|column|page|zoom|thumb STEPS\n");
        return 2;
    }
    const std::string mode = argv[1];
    const long steps = std::strtol(argv[2], nullptr, 10);
    if (mode != "row" && mode != "column" && mode != "page" && mode != "zoom" && mode != "thumb")
        return 2;
    setenv("GRIX_DISPLAY", "headless", 1);
    setenv("GRIX_SCREEN", "1920x1080", 1);
    grix::display::StartDisplay();
    grix::ui::InitWindows();
    SVGlobal::CheckEnvironment();

    SVFCellStyle style{};
    style.alignment = 2;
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
    for (UInt16 row = 1; row <= kRows; ++row)
        for (UInt16 column = 1; column <= kColumns; ++column)
            AddCell(sheet, row, column, style);
    for (UInt16 row = 5; row <= kRows; row += 20)
        sheet.AddMergedCellsArea(SVFMergedArea{{row, 3}, {UInt16(row + 1), 5}});
    sheet.EndAcquisition();

    SWindowInfo info;
    info.bounds = {45, 1, 1079, 1919};
    info.attributes = windAttr_Regular | windAttr_Resizable;
    auto* window = new LWindow(info, nullptr);
    SVScrollerView* grid = MakeSheetGrid(window, Rect{0, 0, 1034, 1918});
    grid->SetSheet(&sheet);
    window->Show();
    window->Activate();
    LEventDispatcher dispatcher;
    Update(dispatcher);
    for (long step = 0; step < steps; ++step) {
        const bool back = step % 2 == 1;
        if (mode == "row")
            grid->VertScroll(back ? kControlUpButtonPart : kControlDownButtonPart, true);
        else if (mode == "column")
            grid->HorizScroll(back ? kControlUpButtonPart : kControlDownButtonPart, true);
        else if (mode == "page")
            grid->VertScroll(back ? kControlPageUpPart : kControlPageDownPart, true);
        else if (mode == "thumb") {
            LScrollBar* bar = grid->GetScrollBar(kSVBarTop);
            SScrollMessage message{bar, kControlIndicatorPart, back ? 0 : 3};
            grid->ListenToMessage(msg_ScrollAction, &message);
        }
        else
            grid->SetZoom(back ? 10000 : 7500);
        Update(dispatcher);
    }
    std::printf("%s: %ld steps\n", mode.c_str(), steps);
    delete window;
    return 0;
}
