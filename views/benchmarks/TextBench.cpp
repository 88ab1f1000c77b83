// Cell text through the real layout, fonts and QuickDraw into a 1920x1080
// 32-bit offscreen world: a pane's worth of cells (1,000 texts of about 10
// characters) per frame, or cell texts laid out without drawing. The share of
// the cell pane's drawing that is text; time whole runs against "frames 0".
//
//   text_bench cells FRAMES      lay out and draw FRAMES panes of cells
//   text_bench quickdraw FRAMES  the same texts drawn with DrawText
//   text_bench measure MILLIONS  lay out MILLIONS of characters of cell text, no drawing
#include "model/SVCellStyleList.h"
#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/SVTextLayout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 25, kRows = 40; // 1,000 cells of 76 x 27 pixels
constexpr int kCellWidth = 76, kCellHeight = 27;

// About ten characters, as cells hold them: words, numbers, dates.
std::u16string CellText(int n)
{
    static const char16_t* const kWords[] = {u"Revenue", u"Total", u"Q3 budget", u"Grix Ltd", u"North", u"Widgets"};
    std::u16string text;
    switch (n % 3) {
    case 0: text = kWords[n % 6]; text += u" "; break;
    case 1: text = u"12,"; break;
    default: text = u"2026-"; break;
    }
    for (int v = (n * 7919) % 100000 + 1000; v > 0 && text.size() < 10; v /= 10)
        text += char16_t(u'0' + v % 10);
    return text;
}

struct Cells {
    std::vector<std::u16string> texts;
    std::vector<std::string> bytes;
    ATSUStyle style = nullptr;
    TArray<UInt32> runs[kColumns * kRows];
    TArray<ATSUStyle> styles;
    QDTextStyle qdStyle{kFontHelvetica, RGBColor{0, 0, 0}, 10 << 16, 0, kQDRunUnicode, 0};
    TArray<QDTextStyle*> qdStyles;

    Cells()
    {
        ATSUCreateStyle(&style);
        ATSUFontID font = 0;
        ATSUFONDtoFontID(kFontHelvetica, 0, &font, nullptr);
        Fixed size = 10 << 16;
        const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
        const ByteCount sizes[] = {4, 4};
        const ConstATSUAttributeValuePtr values[] = {&font, &size};
        ATSUSetAttributes(style, 2, tags, sizes, values);
        styles.AddItem(style);
        qdStyles.AddItem(&qdStyle);
        for (int i = 0; i < kColumns * kRows; ++i) {
            texts.push_back(CellText(i));
            bytes.emplace_back(texts.back().begin(), texts.back().end());
            runs[i].AddItem(UInt32(texts.back().size()));
        }
    }
};

void DrawCells(Cells& cells, const SVCellStyle& cellStyle, bool draw)
{
    for (int i = 0; i < kColumns * kRows; ++i) {
        const std::u16string& text = cells.texts[size_t(i)];
        SVTextLayout layout(&cellStyle, reinterpret_cast<const UInt16*>(text.data()), UInt32(text.size()), cells.runs[i],
                            &cells.styles, &cells.qdStyles, fix(SInt16(kCellWidth - 4)), 1.0, false,
                            i % 3 == 0 ? kSVAlignLeft : kSVAlignRight);
        if (draw) {
            const FixPoint origin{fix(SInt16((i % kColumns) * kCellWidth + 2)), fix(SInt16((i / kColumns) * kCellHeight + 4))};
            layout.DrawLayout(origin);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: text_bench cells|quickdraw|measure COUNT\n");
        return 2;
    }
    const std::string mode = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 1080, 1920};
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr)
        return 1;
    SetGWorld(world, nullptr);
    Cells cells;
    const SVCellStyle cellStyle{}; // no wrap, no indent
    long characters = 0;
    if (mode == "cells") {
        for (long frame = 0; frame < count; ++frame)
            DrawCells(cells, cellStyle, true);
    } else if (mode == "quickdraw") {
        TextFont(kFontHelvetica);
        TextSize(10);
        for (long frame = 0; frame < count; ++frame) {
            for (int i = 0; i < kColumns * kRows; ++i) {
                MoveTo(short((i % kColumns) * kCellWidth + 2), short((i / kColumns) * kCellHeight + 14));
                DrawText(cells.bytes[size_t(i)].data(), 0, short(cells.bytes[size_t(i)].size()));
            }
        }
    } else if (mode == "measure") {
        SVCellStyle wrapping{};
        wrapping.indent = 0x08;
        for (int i = 0; i < kColumns * kRows; ++i)
            characters += long(cells.texts[size_t(i)].size());
        const long rounds = count * 1000000 / characters;
        for (long round = 0; round < rounds; ++round)
            DrawCells(cells, wrapping, false);
        characters *= rounds;
    } else {
        return 2;
    }
    std::printf("%s %ld: %ld characters laid out\n", mode.c_str(), count, characters);
    DisposeGWorld(world);
    return 0;
}
