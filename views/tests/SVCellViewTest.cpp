#include "model/SVGlobal.h"
#include "testing/FontFamily.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "views/SVCellView.h"
#include "views/tests/NumberRowCheck.h"
#include "views/tests/TestSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFixtures = GRIX_VIEWS_FIXTURES;

constexpr RGBColor kRed = {0xFFFF, 0, 0};
constexpr RGBColor kBlue = {0, 0, 0xFFFF};
constexpr RGBColor kYellow = {0xFFFF, 0xFFFF, 0x8000};

// A cell pane drawing into its own world, without a window.
class Pane {
public:
    Pane(SVSheet& inSheet, SInt16 inWidth, SInt16 inHeight, UInt32 inZoom = 10000)
        : mWorld(inWidth, inHeight)
        , mPane(Info(inWidth, inHeight), SViewInfo{})
    {
        mPane.SetMacPort(mWorld);
        mPane.SetSheet(&inSheet);
        mPane.SetZoom(inZoom);
        mPane.SetImageSize(SInt32(inSheet.GetTotalWidth()) + 2000, SInt32(inSheet.GetTotalHeight()) + 2000, false);
    }
    void Draw()
    {
        mPane.Refresh();
        mPane.UpdatePort();
        ResetOrigin();
    }
    /// Redraws only a rectangle of the pane (port coordinates).
    void Redraw(const Rect& inRect)
    {
        mPane.InvalPortRect(inRect);
        mPane.UpdatePort();
        ResetOrigin();
    }
    SVCellView& View() { return mPane; }
    GWorldPtr World() { return mWorld; }

private:
    // The pane moves the port's origin while it draws; pixels are read from the port's corner.
    void ResetOrigin()
    {
        SetGWorld(mWorld, nullptr);
        SetOrigin(0, 0);
    }
    static SPaneInfo Info(SInt16 inWidth, SInt16 inHeight)
    {
        SPaneInfo info;
        info.width = inWidth;
        info.height = inHeight;
        return info;
    }
    qdtest::StWorld mWorld;
    SVCellView mPane;
};

class SVCellViewTest : public ::testing::Test {
protected:
    void SetUp() override { SVGlobal::CheckEnvironment(); }
};

struct PixelCase {
    const char* name;
    SInt16 width;
    SInt16 height;
    UInt32 zoom;
    std::function<void(TestSheet&)> build;
    std::function<void(SVCellView&)> prepare = nullptr;
};

SVFCellStyle Boxed(UInt8 inLine, RGBColor inColor = {0, 0, 0})
{
    SVFCellStyle style = PlainStyle();
    for (char side : {'l', 'r', 't', 'b'})
        SetBorder(style, side, inLine, inColor);
    return style;
}

// Characters no byte of their symbol font stands for (no byte in Windows Latin 1), from row 2 on in
// column B, each beside itself in DejaVu Sans (C) and the font's '?' (D).
const struct {
    const char* family;
    std::u16string text;
} kFallbackRows[] = {
    {"Wingdings", u"\u2192"},   // rightwards arrow
    {"Wingdings", u"\u2260"},   // not equal to: Mac Roman has it, Windows Latin 1 not
    {"Webdings", u"\u2192"},
    {"Wingdings 2", u"\u21D2"}, // rightwards double arrow
};
constexpr UInt16 kFirstFallbackRow = 2;

// The rows of kFallbackRows, then an arrow between two Wingdings smileys (B) beside a smiley (C) and
// the arrow in DejaVu Sans (D).
void SymbolFontFallback(TestSheet& ioSheet)
{
    const short dejaVu = grixtest::FamilyNumber("DejaVu Sans");
    UInt16 row = kFirstFallbackRow;
    for (const auto& r : kFallbackRows) {
        const short family = grixtest::FamilyNumber(r.family);
        ioSheet.FontText(row, 2, r.text, family, true);
        ioSheet.FontText(row, 3, r.text, dejaVu);
        ioSheet.FontText(row, 4, u"?", family, true);
        ++row;
    }
    const short wingdings = grixtest::FamilyNumber("Wingdings");
    ioSheet.FontText(row, 2, u"J\u2192J", wingdings, true);
    ioSheet.FontText(row, 3, u"J", wingdings, true);
    ioSheet.FontText(row, 4, u"\u2192", dejaVu);
}

const PixelCase kPixelCases[] = {
    {"border-styles", 300, 230, 10000,
        [](TestSheet& s) {
            // Styles 1 to 14 boxed, one cell apart so that every corner shows its own joins.
            for (UInt8 line = 1; line <= 14; ++line) {
                const SVFCellStyle style = Boxed(line);
                s.Styled(UInt16(2 + (line - 1) / 4 * 2), UInt16(2 + (line - 1) % 4 * 2), style);
            }
            s.Column(1, 10);
            s.Column(3, 10);
            s.Column(5, 10);
            s.Column(7, 10);
        }},
    {"border-joins", 240, 120, 10000,
        [](TestSheet& s) {
            // Thin, medium and thick borders meeting: a block of neighbours with mixed weights.
            const UInt8 lines[3][3] = {{1, 2, 5}, {2, 5, 1}, {5, 1, 2}};
            for (UInt16 r = 0; r < 3; ++r)
                for (UInt16 c = 0; c < 3; ++c)
                    s.Styled(UInt16(2 + r), UInt16(2 + c), Boxed(lines[r][c]));
            // A dashed line running on over three cells.
            SVFCellStyle dashed = PlainStyle();
            SetBorder(dashed, 'b', kSVLineDashDot, kBlue);
            for (UInt16 c = 2; c <= 4; ++c)
                s.Styled(6, c, dashed);
        }},
    {"double-lines", 260, 140, 10000,
        [](TestSheet& s) {
            const SVFCellStyle dbl = Boxed(kSVLineDouble);
            for (UInt16 r = 2; r <= 3; ++r)
                for (UInt16 c = 2; c <= 3; ++c)
                    s.Styled(r, c, dbl);
            // A double line meeting a thick one and a thin one at a corner.
            SVFCellStyle mixed = PlainStyle();
            SetBorder(mixed, 'b', kSVLineDouble);
            SetBorder(mixed, 'r', kSVLineThick);
            s.Styled(2, 5, mixed);
            SVFCellStyle thin = PlainStyle();
            SetBorder(thin, 'r', kSVLineThin);
            s.Styled(3, 5, thin);
            // A merged area boxed in double lines.
            s.Merge(5, 2, 6, 3);
            s.Styled(5, 2, dbl);
            s.Styled(5, 3, dbl);
            s.Styled(6, 2, dbl);
            s.Styled(6, 3, dbl);
            s.Column(1, 20);
            s.Column(4, 20);
        }},
    {"diagonals", 360, 60, 10000,
        [](TestSheet& s) {
            const UInt8 lines[] = {kSVLineThin, kSVLineMedium, kSVLineThick, kSVLineDashed, kSVLineMediumDashDot,
                kSVLineDouble, kSVLineDouble};
            const UInt8 directions[] = {1, 2, 3, 3, 1, 3, 2};
            for (int i = 0; i < 7; ++i) {
                SVFCellStyle style = PlainStyle();
                style.diagonal = UInt8(directions[i] << kSVDiagonalShift | lines[i]);
                style.diagonalColor = i == 3 ? kRed : RGBColor{0, 0, 0};
                s.Styled(2, UInt16(2 + i), style);
            }
            // A thick diagonal before a double one: the double must not take its pen.
            s.Column(1, 10);
            s.Row(2, 40);
        }},
    {"fills", 280, 90, 10000,
        [](TestSheet& s) {
            SVFCellStyle solid = PlainStyle();
            SetFill(solid, kYellow);
            s.Styled(2, 2, solid);
            s.Styled(2, 3, solid);
            SVFCellStyle pattern = PlainStyle();
            pattern.fillFlags |= kSVStyleHasPattern;
            GetQDGlobalsGray(&pattern.fillPattern);
            pattern.patternFore = kBlue;
            pattern.patternBack = kYellow;
            s.Styled(4, 2, pattern);
            SVFCellStyle none = PlainStyle();
            s.Styled(4, 3, none);
            // A row style filled: its empty cells show the fill and no grid lines.
            SVFCellStyle rowFill = PlainStyle();
            SetFill(rowFill, RGBColor{0xC000, 0xFFFF, 0xC000});
            s.Row(5, 14, 0, &rowFill);
        }},
    {"text-alignments", 330, 150, 10000,
        [](TestSheet& s) {
            const UInt8 horizontal[] = {kSVAlignLeft, kSVAlignCenter, kSVAlignRight};
            const UInt8 vertical[] = {kSVVAlignTop, kSVVAlignCenter, kSVVAlignBottom};
            for (int h = 0; h < 3; ++h) {
                for (int v = 0; v < 3; ++v) {
                    SVFCellStyle style = Boxed(kSVLineHair);
                    SetAlignment(style, horizontal[h], vertical[v]);
                    s.Text(UInt16(1 + v), UInt16(1 + h), u"Cell", &style);
                }
            }
            s.Row(1, 30);
            s.Row(2, 30);
            s.Row(3, 30);
            // General alignment by the kind of value, and cells without any style.
            s.Text(4, 1, u"Text");
            s.Value(4, 2, u"12.5");
            s.Value(4, 3, u"TRUE", kSVValueBoolean);
            s.Value(5, 2, u"#DIV/0!", kSVValueError);
            s.Text(5, 4, u"Bold", nullptr, kSVFaceBold, kRed);
            s.Text(6, 4, u"Under", nullptr, kSVFaceUnderline | kSVFaceItalic, kBlue);
            s.Text(7, 4, u"Strike", nullptr, kSVFaceStrikeout);
        }},
    {"wrap-indent-rotation", 300, 120, 10000,
        [](TestSheet& s) {
            SVFCellStyle wrap = PlainStyle();
            SetAlignment(wrap, kSVAlignLeft, kSVVAlignTop);
            wrap.textControl = kSVWrapText;
            s.Text(1, 1, u"Words that wrap in a narrow cell", &wrap);
            s.Row(1, 70);
            SVFCellStyle indent1 = PlainStyle();
            SetAlignment(indent1, kSVAlignLeft, kSVVAlignBottom);
            indent1.textControl = 1 << kSVIndentShift;
            SVFCellStyle indent2 = indent1;
            indent2.textControl = 2 << kSVIndentShift;
            s.Text(2, 1, u"One", &indent1);
            s.Text(3, 1, u"Two", &indent2);
            SVFCellStyle rotated = PlainStyle();
            SetAlignment(rotated, kSVAlignLeft, kSVVAlignTop);
            rotated.rotation = 180;
            s.Text(1, 3, u"Down", &rotated);
            SVFCellStyle rotatedBottom = rotated;
            SetAlignment(rotatedBottom, kSVAlignLeft, kSVVAlignBottom);
            s.Text(1, 4, u"Down", &rotatedBottom);
        }},
    {"justify", 260, 100, 10000,
        [](TestSheet& s) {
            // Justified text wraps inside its cell without the wrap bit; the cells beside it stay empty.
            SVFCellStyle justified = PlainStyle();
            SetAlignment(justified, kSVAlignJustify, kSVVAlignTop);
            s.Text(1, 1, u"Justified text wraps inside its own cell", &justified);
            s.Row(1, 80);
        }},
    {"overflow", 330, 90, 10000,
        [](TestSheet& s) {
            s.Text(1, 1, u"A long text runs over the empty cells");
            s.Text(2, 1, u"A long text stops at the next text");
            s.Text(2, 3, u"Next");
            s.Text(3, 1, u"Clipped by its neighbour");
            s.Text(3, 2, u"B3");
            SVFCellStyle right = PlainStyle();
            SetAlignment(right, kSVAlignRight, kSVVAlignBottom);
            s.Text(4, 5, u"Runs out to the left", &right);
            SVFCellStyle across = PlainStyle();
            SetAlignment(across, kSVAlignCenterAcross, kSVVAlignBottom);
            s.Text(5, 1, u"Centred across", &across);
            s.Styled(5, 2, across);
            s.Styled(5, 3, across);
        }},
    {"merged", 280, 110, 10000,
        [](TestSheet& s) {
            SVFCellStyle centred = Boxed(kSVLineThin, kBlue);
            SetAlignment(centred, kSVAlignCenter, kSVVAlignCenter);
            s.Text(2, 2, u"Merged B2:D4", &centred);
            s.Styled(2, 3, centred);
            s.Styled(3, 2, centred);
            s.Styled(4, 4, centred);
            s.Merge(2, 2, 4, 4);
            s.Text(6, 2, u"Next");
        }},
    {"hidden-rows-columns", 260, 90, 10000,
        [](TestSheet& s) {
            for (UInt16 r = 1; r <= 5; ++r)
                for (UInt16 c = 1; c <= 4; ++c)
                    s.Text(r, c, std::u16string(1, char16_t(u'A' + c - 1)) + char16_t(u'0' + r));
            s.Row(2, 14, kSVHiddenNow);
            s.Column(2, 65, kSVHiddenNow);
        }},
    {"zoom-25", 200, 80, 2500,
        [](TestSheet& s) {
            s.Styled(2, 2, Boxed(kSVLineThick));
            s.Text(3, 1, u"Quarter size text");
            s.Styled(4, 3, Boxed(kSVLineDouble));
        }},
    {"zoom-100", 200, 80, 10000,
        [](TestSheet& s) {
            s.Styled(2, 2, Boxed(kSVLineThick));
            s.Text(3, 1, u"Full size text");
            s.Styled(4, 3, Boxed(kSVLineDouble));
        }},
    {"zoom-400", 300, 160, 40000,
        [](TestSheet& s) {
            s.Styled(2, 2, Boxed(kSVLineThick));
            s.Text(1, 1, u"Big");
            s.Styled(2, 1, Boxed(kSVLineDouble));
        }},
    {"symbol-fonts", 200, 215, 10000,
        [](TestSheet& s) {
            // Each symbol font's text beside the symbol it stands for, from a Unicode face: a check mark
            // and a ballot box of Wingdings' own face, a smiley it lacks, its ballot X, box with X and
            // empty box (three symbols), its Œ (byte 0x8C in Windows Latin 1), Symbol's alpha,
            // Webdings' spider, Wingdings 2's check boxes (Excel's P, R and £), Wingdings 3's triangle.
            const short dejaVu = grixtest::FamilyNumber("DejaVu Sans");
            const struct {
                std::u16string bytes;
                const char* family;
                std::u16string symbol;
            } rows[] = {
                {u"\u00FC", "Wingdings", u"\u2713"},
                {u"\u00FE", "Wingdings", u"\U0001F5F9"},
                {u"J", "Wingdings", u"\u263A"},
                {u"\u00FB", "Wingdings", u"\U0001F5F6"},
                {u"\u00FD", "Wingdings", u"\U0001F5F7"},
                {u"\u00A8", "Wingdings", u"\U0001F78E"},
                {u"\u0152", "Wingdings", u"\u278A"},
                {u"a", "Symbol", u"\u03B1"},
                {u"!", "Webdings", u"\U0001F577"},
                {u"P", "Wingdings 2", u"\U0001F5F8"},
                {u"R", "Wingdings 2", u"\u2611"},
                {u"\u00A3", "Wingdings 2", u"\u25A1"},
                {u"p", "Wingdings 3", u"\u25B2"},
            };
            UInt16 row = 2;
            for (const auto& r : rows) {
                s.FontText(row, 2, r.bytes, grixtest::FamilyNumber(r.family), true);
                s.FontText(row, 3, r.symbol, dejaVu);
                ++row;
            }
        }},
    {"symbol-font-fallback", 270, 140, 10000, SymbolFontFallback},
    {"symbol-font-fallback-200", 540, 280, 20000, SymbolFontFallback},
    {"selection-active", 200, 80, 10000,
        [](TestSheet& s) { s.Text(2, 2, u"Selected"); },
        [](SVCellView& pane) {
            pane.GetSheet()->SetSelection(SVCellArea{{2, 2}, {3, 3}}, false);
            pane.Activate();
        }},
    {"selection-inactive", 200, 80, 10000,
        [](TestSheet& s) { s.Text(2, 2, u"Selected"); },
        [](SVCellView& pane) {
            pane.GetSheet()->SetSelection(SVCellArea{{2, 2}, {3, 3}}, false);
            pane.Deactivate();
        }},
};

TEST_F(SVCellViewTest, DrawsAsTheFixturesShow)
{
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        TestSheet sheet;
        c.build(sheet);
        SVSheet& done = sheet.Done();
        done.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
        Pane pane(done, c.width, c.height, c.zoom);
        if (c.prepare)
            c.prepare(pane.View());
        pane.Draw();
        EXPECT_QD_PNG(pane.World(), kFixtures / (std::string(c.name) + ".png"));
    }
}

// Rows without ink ('#') taken off the top and the bottom.
void TrimBlankRows(std::vector<std::string>& ioRows)
{
    const auto blank = [](const std::string& line) { return line.find('#') == std::string::npos; };
    while (!ioRows.empty() && blank(ioRows.back()))
        ioRows.pop_back();
    while (!ioRows.empty() && blank(ioRows.front()))
        ioRows.erase(ioRows.begin());
}

// The dark pixels of a box of the port ('#', else '.'), cut to the rows that hold any.
std::vector<std::string> InkRows(CGrafPtr inPort, SInt32 inLeft, SInt32 inTop, SInt32 inRight, SInt32 inBottom)
{
    std::vector<std::string> rows;
    for (SInt32 v = inTop; v < inBottom; ++v) {
        std::string line;
        for (SInt32 h = inLeft; h < inRight; ++h)
            line += (qdtest::PixelAt(inPort, SInt16(h), SInt16(v)) & 0xFF) < 0x80 ? '#' : '.';
        rows.push_back(line);
    }
    TrimBlankRows(rows);
    return rows;
}

// Ink rows cut into the pieces that blank columns part, each cut to its own rows and columns.
std::vector<std::vector<std::string>> InkPieces(const std::vector<std::string>& inRows)
{
    std::vector<std::vector<std::string>> pieces;
    const size_t width = inRows.empty() ? 0 : inRows[0].size();
    const auto inked = [&](size_t h) {
        return std::any_of(inRows.begin(), inRows.end(), [h](const std::string& row) { return row[h] == '#'; });
    };
    for (size_t h = 0; h < width;) {
        if (!inked(h)) {
            ++h;
            continue;
        }
        size_t end = h;
        while (end < width && inked(end))
            ++end;
        std::vector<std::string> piece;
        for (const std::string& row : inRows)
            piece.push_back(row.substr(h, end - h));
        TrimBlankRows(piece);
        pieces.push_back(piece);
        h = end;
    }
    return pieces;
}

// The sheet of the pixel case of that name, done and with nothing selected.
SVSheet& BuiltCase(TestSheet& ioSheet, const std::string& inName)
{
    for (const PixelCase& c : kPixelCases)
        if (inName == c.name)
            c.build(ioSheet);
    SVSheet& done = ioSheet.Done();
    done.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
    return done;
}

TEST_F(SVCellViewTest, JustifiedTextStaysInItsCell)
{
    TestSheet sheet;
    SVSheet& done = BuiltCase(sheet, "justify");
    Pane pane(done, 260, 100);
    pane.Draw();
    SInt32 left = 0, right = 0, top = 0, bottom = 0;
    double zoom = 1.0;
    done.GetColumnList().CalculateColumnPlacement(1, zoom, left, right);
    done.GetRowList().CalculateRowPlacement(1, zoom, top, bottom);
    // Text is drawn dark; grid lines are light.
    const auto dark = [&](SInt16 h, SInt16 v) { return (qdtest::PixelAt(pane.World(), h, v) & 0xFF) < 0x80; };
    size_t beside = 0, lowerLines = 0;
    for (SInt16 v = SInt16(top); v < bottom; ++v)
        for (SInt16 h = 0; h < 260; ++h) {
            beside += h >= right && dark(h, v);
            lowerLines += h < right && v >= top + 14 && dark(h, v); // below the first line
        }
    EXPECT_EQ(beside, 0u);
    EXPECT_GT(lowerLines, 0u);
}

// A symbol font's character that its face lacks is drawn as the Unicode symbol it stands for, from
// the face that has that: its ink pixel for pixel as a cell of that symbol in that face (the line
// may sit a pixel apart: the symbol cell's metrics are its font's). Wingdings 2 and 3 have no face
// of their own here; a character beyond Latin 1 stands for its byte in Windows Latin 1. Symbol has
// nothing at its bytes 0x8C, 0x92 and 0x80: its Œ, curly quote and euro sign are drawn as
// themselves, not as U+FFFD.
TEST_F(SVCellViewTest, ASymbolItsFaceLacksLooksLikeTheUnicodeSymbol)
{
    const struct {
        const char* family;
        std::u16string bytes;
        std::u16string symbol;
    } cases[] = {
        {"Wingdings", u"J", u"\u263A"},              // white smiling face
        {"Wingdings", u"\u00AB", u"\u2605"},         // black star
        {"Wingdings", u"\u0082", u"\u2781"},         // dingbat circled sans-serif digit two
        {"Wingdings", u"\u00FB", u"\U0001F5F6"},     // ballot bold script X
        {"Wingdings", u"\u00FD", u"\U0001F5F7"},     // ballot box with script X
        {"Wingdings", u"\u0152", u"\u278A"},         // byte 0x8C: dingbat negative circled digit one
        {"Wingdings", u"\u2020", u"\u2785"},         // byte 0x86: dingbat circled sans-serif digit six
        {"Wingdings 2", u"P", u"\U0001F5F8"},         // light check mark
        {"Wingdings 2", u"R", u"\u2611"},             // ballot box with check
        {"Wingdings 2", u"\u00A3", u"\u25A1"},        // white square
        {"Wingdings 3", u"p", u"\u25B2"},             // black up-pointing triangle
        {"Webdings", u"a", u"\u2714"},                // heavy check mark
        {"Symbol", u"\u0152", u"\u0152"},
        {"Symbol", u"\u2019", u"\u2019"},
        {"Symbol", u"\u20AC", u"\u20AC"},
    };
    TestSheet sheet;
    UInt16 row = 1;
    const short dejaVu = grixtest::FamilyNumber("DejaVu Sans");
    for (const auto& c : cases) {
        sheet.FontText(row, 2, c.bytes, grixtest::FamilyNumber(c.family), true);
        sheet.FontText(row, 4, c.symbol, dejaVu);
        ++row;
    }
    SVSheet& done = sheet.Done();
    done.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
    Pane pane(done, 450, SInt16(row * 20));
    pane.Draw();
    const auto ink = [&](UInt16 inRow, UInt16 inColumn) {
        SInt32 left = 0, right = 0, top = 0, bottom = 0;
        double zoom = 1.0;
        done.GetColumnList().CalculateColumnPlacement(inColumn, zoom, left, right);
        done.GetRowList().CalculateRowPlacement(inRow, zoom, top, bottom);
        return InkRows(pane.World(), left, top, right - 1, bottom - 1);
    };
    for (row = 1; row <= std::size(cases); ++row) {
        SCOPED_TRACE(row);
        const std::vector<std::string> drawn = ink(row, 2);
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(drawn, ink(row, 4));
    }
}

// A character that stands for no byte of its symbol font is drawn as itself from a face that has
// it, as Excel's font fallback draws it: its ink, at 100 % and at 200 %, is that of the same
// character in a cell of that face, and not that of the font's '?' (Wingdings' writing hand), which
// the cell used to show. Beside symbols of the font, in one cell, it keeps its place between them.
TEST_F(SVCellViewTest, ACharacterNoSymbolByteStandsForIsDrawnAsItself)
{
    for (const UInt32 zoom : {10000u, 20000u}) {
        SCOPED_TRACE(zoom);
        TestSheet sheet;
        SymbolFontFallback(sheet);
        SVSheet& done = sheet.Done();
        done.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
        const double scale = zoom / 10000.0;
        const UInt16 mixed = UInt16(kFirstFallbackRow + std::size(kFallbackRows));
        Pane pane(done, SInt16(300 * scale), SInt16((mixed + 1) * 20 * scale), zoom);
        pane.Draw();
        const auto ink = [&](UInt16 inRow, UInt16 inColumn) {
            SInt32 left = 0, right = 0, top = 0, bottom = 0;
            double z = scale;
            done.GetColumnList().CalculateColumnPlacement(inColumn, z, left, right);
            z = scale;
            done.GetRowList().CalculateRowPlacement(inRow, z, top, bottom);
            return InkPieces(InkRows(pane.World(), left, top, right - 1, bottom - 1));
        };
        for (UInt16 row = kFirstFallbackRow; row < mixed; ++row) {
            SCOPED_TRACE(kFallbackRows[row - kFirstFallbackRow].family);
            const auto drawn = ink(row, 2);
            EXPECT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn, ink(row, 3)) << "drawn as itself";
            EXPECT_NE(drawn, ink(row, 4)) << "not as the font's '?'";
        }
        // The mixed cell's ink, cut into its three characters by blank columns, is smiley, arrow, smiley.
        const auto smiley = ink(mixed, 3), arrow = ink(mixed, 4);
        ASSERT_EQ(smiley.size(), 1u);
        ASSERT_EQ(arrow.size(), 1u);
        EXPECT_EQ(ink(mixed, 2), (std::vector<std::vector<std::string>> {smiley[0], arrow[0], smiley[0]}));
    }
}

// A number too wide for its cell is never drawn cut, nor over its empty neighbours: General and
// '@' show fewer digits (of the number as shown, after General's x100 for '%'), any other format
// '#' across the cell. Each number must look exactly like
// the text given for its zoom, which fits the cell, while the text one step longer (one more
// digit or '#') would not (NumberRowCheck.h has the sheet's columns).
TEST_F(SVCellViewTest, ANumberTooWideForItsCellShowsFewerDigitsOrHashes)
{
    constexpr UInt32 kZooms[2] = {10000, 20000};
    struct Case {
        const char* name;
        std::u16string stored;
        double value;
        UInt32 flags;
        UInt32 face;
        SInt16 size;
        bool wrap;
        std::u16string shown[2]; // at each zoom
        std::u16string longer[2];
    } const cases[] = {
        {"General", u"98765432.1", 98765432.1, kSVFormatGeneral, 0, 100, false, {u"9.9E+07", u"9.9E+07"},
            {u"98765432", u"98765432"}},
        {"General wrapped", u"98765432.1", 98765432.1, kSVFormatGeneral, 0, 100, true, {u"9.9E+07", u"9.9E+07"},
            {u"98765432", u"98765432"}},
        {"General with literals", u"$1,234,567.5", 1234567.5, kSVFormatGeneral | kSVFormatThousands, 0, 100, false,
            {u"$1E+06", u"$1E+06"}, {u"$1,234,568", u"$1,234,568"}},
        {"General, no shorter form fits", u"98765432.1", 98765432.1, kSVFormatGeneral, kSVFaceBold, 160, false,
            {u"####", u"####"}, {u"#####", u"#####"}},
        // (At 200 % one more digit overruns the box by less than a pixel: no longer text there.)
        {"General, a whole number", u"123456789", 123456789, kSVFormatGeneral, 0, 100, false,
            {u"1.2E+08", u"1.2E+08"}, {u"1.23E+08", u""}},
        {"General, a bold whole number", u"12345678", 12345678, kSVFormatGeneral, kSVFaceBold, 100, false,
            {u"1.2E+07", u"1.2E+07"}, {u"12345678", u"12345678"}},
        {"General%, the number shown", u"12.3456%", 0.123456, kSVFormatGeneral | kSVFormatPercent, 0, 100, false,
            {u"12.346%", u"12.346%"}, {u"12.3456%", u"12.3456%"}},
        {"'@'", u"2.206955369E+11", 220695536930.0, kSVFormatTextPlaceholder, 0, 100, false,
            {u"2.2E+11", u"2.2E+11"}, {u"2.21E+11", u""}},
        {"a format", u"1,234,567.89", 1234567.89, kSVFormatFixed | kSVFormatThousands, 0, 100, false,
            {u"#######", u"#######"}, {u"########", u"########"}},
        {"a date", u"12/31/2023", 45291, kSVFormatDate, 0, 100, false, {u"#######", u"#######"},
            {u"########", u"########"}},
        {"fits as stored", u"12.5", 12.5, kSVFormatGeneral, 0, 100, false, {u"12.5", u"12.5"}, {}},
    };
    for (int z = 0; z < 2; ++z) {
        TestSheet sheet;
        for (UInt16 column = 1; column <= 6; ++column)
            sheet.Column(column, column % 2 == 0 ? 45 : 30);
        UInt16 row = 1;
        for (const Case& c : cases) {
            SVFCellStyle style = PlainStyle();
            SetAlignment(style, kSVAlignRight, kSVVAlignBottom);
            SVFCellStyle numberStyle = style;
            if (c.wrap)
                numberStyle.textControl = kSVWrapText;
            sheet.Number(row, 2, c.stored, c.value, c.flags, &numberStyle, c.face, c.size);
            sheet.Text(row, 4, c.shown[z], &style, c.face, {0, 0, 0}, c.size);
            if (!c.longer[z].empty())
                sheet.Text(row, 6, c.longer[z], &style, c.face, {0, 0, 0}, c.size);
            sheet.Row(row, 24);
            ++row;
        }
        SVSheet& done = sheet.Done();
        done.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
        Pane pane(done, SInt16(225 * kZooms[z] / 10000), SInt16(row * 24 * kZooms[z] / 10000), kZooms[z]);
        pane.Draw();
        row = 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(kZooms[z] / 100) + " %");
            const numbertest::NumberRow drawn = numbertest::CheckNumberRow(pane.World(), done, row++, kZooms[z] / 10000.0);
            EXPECT_GT(drawn.ink, 0u);
            EXPECT_EQ(drawn.differing, 0u);
            EXPECT_EQ(drawn.spilled, 0u);
            EXPECT_EQ(drawn.longerSpilled > 0, !c.longer[z].empty());
        }
    }
}

// Any part of the pane redrawn alone looks as it does in a whole redraw: texts that overflow
// into the part from outside it come too.
TEST_F(SVCellViewTest, PartialRedrawsMatchWholeOnes)
{
    TestSheet sheet;
    SVSheet& done = BuiltCase(sheet, "overflow");
    Pane whole(done, 330, 90);
    whole.Draw();
    const Rect parts[] = {{0, 200, 90, 330}, {14, 130, 28, 195}, {0, 0, 45, 100}, {42, 10, 90, 60}, {50, 250, 60, 260}};
    for (const Rect& part : parts) {
        SCOPED_TRACE(std::to_string(part.left) + "," + std::to_string(part.top));
        Pane partial(done, 330, 90);
        partial.Draw();
        // Spoil the part, then redraw only it.
        SetGWorld(partial.World(), nullptr);
        const RGBColor red = kRed;
        RGBForeColor(&red);
        PaintRect(&part);
        partial.Redraw(part);
        for (SInt16 v = 0; v < 90; ++v)
            for (SInt16 h = 0; h < 330; ++h)
                ASSERT_EQ(qdtest::PixelAt(partial.World(), h, v), qdtest::PixelAt(whole.World(), h, v))
                    << "at " << h << "," << v;
    }
}

TEST_F(SVCellViewTest, ChoosesTheCellsOwnIndexThenTheRowsThenTheColumns)
{
    struct Case {
        const char* name;
        bool cellStored;
        SInt32 cell;
        bool rowStored;
        SInt32 row;
        bool columnStored;
        SInt32 column;
        long expected;
    };
    const Case cases[] = {
        {"cell", true, 3, true, 4, true, 5, 3},
        {"cell without a style", true, 0, true, 4, true, 5, 4},
        {"row", false, 0, true, 4, true, 5, 4},
        {"row without a style", false, 0, true, 0, true, 5, 5},
        {"column", false, 0, false, 0, true, 5, 5},
        {"nothing stored", false, 0, false, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVRow row;
        SVColumn column;
        SVCell cell;
        if (c.rowStored)
            row.SetData(SVRowData{{0, c.row, 0}, 14, 1, 0, {0, {0, 0}}});
        if (c.columnStored)
            column.SetData(SVColumnData{{0, c.column, 0}, 65, 1, 0, 10});
        if (c.cellStored)
            cell.SetData(SVCellData{{0, c.cell, 0}, {1, 1}, 0});
        EXPECT_EQ(SVCellView::ChooseCellStyleIndex(row, column, cell), c.expected);
    }
}

TEST_F(SVCellViewTest, BuildsRunStylesOncePerZoom)
{
    TestSheet sheet;
    sheet.Text(1, 1, u"Plain");
    sheet.Text(2, 1, u"Bold", nullptr, kSVFaceBold);
    sheet.Text(3, 1, u"Plain again");
    SVSheet& done = sheet.Done();
    Pane pane(done, 100, 60);
    pane.Draw();
    const UInt32 first = pane.View().GetRunStyleCache().GetBuildCount();
    EXPECT_EQ(first, 2u); // two text styles
    pane.Draw();
    EXPECT_EQ(pane.View().GetRunStyleCache().GetBuildCount(), first);
    pane.View().SetZoom(15000);
    pane.Draw();
    EXPECT_EQ(pane.View().GetRunStyleCache().GetBuildCount(), first + 2);
}

TEST_F(SVCellViewTest, ATextStyleWithoutASizeTakesItsScriptsPreferredSize)
{
    TestSheet sheet;
    sheet.Text(1, 1, u"No size", nullptr, 0, {0, 0, 0}, 0);
    SVSheet& done = sheet.Done();
    const SVTextStyleList& styles = done.GetTextStyleList();
    ArrayIndexT sizeless = 0;
    for (ArrayIndexT i = 1; styles.ValidIndex(i) && !sizeless; ++i) {
        SVTextStyle style{};
        styles.GetTextStyle(i, style);
        if (style.size == 0)
            sizeless = i;
    }
    ASSERT_NE(sizeless, 0);
    SVRunStyleCache cache(SVRunStyleCache::EAttributes::kCell);
    ATSUStyle atsu = nullptr;
    QDTextStyle* qd = nullptr;
    // At 150 %: at 100 % the family packed above the size happens to vanish in the fixed-point result.
    ASSERT_EQ(cache.SetStyleFromSVStyle(&done, sizeless, 1.5, atsu, qd), noErr);
    ASSERT_NE(qd, nullptr);
    EXPECT_EQ(qd->size, 18 << 16); // 12 points, not the family number packed beside it
}

// Sizes from the sheet can put cells far outside QuickDraw's 16-bit range: the pane pins them.
TEST_F(SVCellViewTest, FarCellsStayWithinThePortsRange)
{
    TestSheet sheet;
    for (UInt16 r = 1; r <= 8; ++r)
        sheet.Row(r, 30000);
    sheet.Column(1, 30000);
    SVFCellStyle boxed = Boxed(kSVLineDouble);
    SetAlignment(boxed, kSVAlignCenter, kSVVAlignCenter);
    sheet.Text(1, 1, u"Huge merged area", &boxed);
    sheet.Merge(1, 1, 0xFFFF, 3);
    sheet.Text(7, 2, u"Far");
    SVSheet& done = sheet.Done();
    done.SetSelection(SVCellArea{{1, 1}, {0xFFFF, 0xFFFF}}, false);
    Pane pane(done, 200, 100);
    pane.View().Activate();
    pane.Draw();
    pane.View().ScrollImageTo(29950, 6 * 30000 - 50, false);
    pane.Draw();
    Rect hilite;
    ASSERT_TRUE(pane.View().GetHiliteRect(hilite));
    EXPECT_EQ(hilite.bottom, 32767);
    EXPECT_EQ(hilite.right, 32767);
    EXPECT_LE(hilite.top, 0);
}

// The highlight shows over every fill: white cells take the highlight colour, filled ones a
// darker form of theirs; a selection of an inactive pane and the cells outside it keep their colours.
TEST_F(SVCellViewTest, TheSelectionShowsOverFilledCells)
{
    RGBColor hiliteRGB;
    LMGetHiliteRGB(&hiliteRGB);
    const UInt32 hilite = UInt32(hiliteRGB.red >> 8) << 16 | UInt32(hiliteRGB.green >> 8) << 8 | (hiliteRGB.blue >> 8);
    struct Case {
        const char* name;
        RGBColor fill;
        bool patterned;
    };
    const Case cases[] = {
        {"white", {0xFFFF, 0xFFFF, 0xFFFF}, false},
        {"grey", {0xC0C0, 0xC0C0, 0xC0C0}, false},
        {"yellow", kYellow, false},
        {"black", {0, 0, 0}, false},
        {"almost white", {0xFEFE, 0xFFFF, 0xFFFF}, false},
        {"blue on yellow", kYellow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSheet sheet;
        SVFCellStyle filled = PlainStyle();
        SetFill(filled, c.fill);
        if (c.patterned) {
            filled.fillFlags |= kSVStyleHasPattern;
            GetQDGlobalsGray(&filled.fillPattern);
            filled.patternFore = kBlue;
            filled.patternBack = c.fill;
        }
        for (UInt16 column = 1; column <= 3; ++column)
            sheet.Styled(2, column, filled);
        SVSheet& done = sheet.Done();
        const auto colours = [&](bool inSelected, bool inActive) {
            done.SetSelection(inSelected ? SVCellArea{{2, 2}, {2, 3}} : SVCellArea{{0, 0}, {0, 0}}, false);
            Pane pane(done, 220, 60);
            if (inActive)
                pane.View().Activate();
            else
                pane.View().Deactivate();
            pane.Draw();
            // Inside B2 and A2, and the two pixels of the pattern's checkerboard.
            return std::vector<UInt32>{qdtest::PixelAt(pane.World(), 97, 20), qdtest::PixelAt(pane.World(), 98, 20),
                qdtest::PixelAt(pane.World(), 30, 20)};
        };
        const std::vector<UInt32> plain = colours(false, true);
        const std::vector<UInt32> selected = colours(true, true);
        EXPECT_EQ(colours(true, false), plain);
        EXPECT_EQ(selected[2], plain[2]);
        for (int pixel : {0, 1}) {
            EXPECT_NE(selected[pixel], plain[pixel]) << pixel;
            if (plain[pixel] == 0xFFFFFF)
                EXPECT_EQ(selected[pixel], hilite) << pixel;
            else
                EXPECT_NE(selected[pixel], hilite) << pixel;
        }
    }
}

// Rows far down (past 16-bit image coordinates, and the last one) draw their texts; nothing
// is drawn below the last row the pane shows.
TEST_F(SVCellViewTest, DrawsTextsFarDownUpToTheLastRow)
{
    const GridCell cells[] = {{3, 3}, {2000, 3}, {3000, 3}, {3, 256}, {65534, 256}};
    for (const GridCell& at : cells) {
        SCOPED_TRACE(std::to_string(at.row) + "," + std::to_string(at.column));
        TestSheet sheet;
        sheet.Text(at.row, at.column, u"Last");
        sheet.Text(UInt16(at.row + 1), at.column, u"Beyond");
        SVSheet& done = sheet.Done();
        done.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
        Pane pane(done, 100, 40);
        pane.View().SetImageSize(256 * 65, 65535 * 14, false);
        pane.View().ScrollImageTo((at.column - 1) * 65 - 10, (at.row - 1) * 14 - 10, false);
        pane.Draw();
        bool inked = false;
        for (SInt16 v = 10; v < 24; ++v)
            for (SInt16 h = 10; h < 75; ++h)
                inked |= (qdtest::PixelAt(pane.World(), h, v) & 0xFF) < 0x80;
        EXPECT_TRUE(inked);
        if (at.row == 65534) {
            for (SInt16 v = 24; v < 40; ++v)
                for (SInt16 h = 10; h < 75; ++h)
                    ASSERT_EQ(qdtest::PixelAt(pane.World(), h, v), 0xFFFFFFu) << h << "," << v;
        }
    }
}

// A cell whose characters no installed face has shows a box for each, so that the user sees
// there is text and how long it is; a cell of such characters is not drawn empty.
TEST_F(SVCellViewTest, CharactersNoFaceHasShowAsBoxes)
{
    TestSheet sheet;
    sheet.Text(1, 1, u"\u0378\u0378\u0378");
    sheet.Text(2, 1, u"\u0378(AB)");
    SVSheet& done = sheet.Done();
    done.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
    Pane pane(done, 200, 60);
    pane.Draw();
    // Dark columns in each row of the first column, from its left edge.
    const auto darkColumns = [&](UInt16 row) {
        SInt32 left = 0, right = 0, top = 0, bottom = 0;
        double zoom = 1.0;
        done.GetColumnList().CalculateColumnPlacement(1, zoom, left, right);
        done.GetRowList().CalculateRowPlacement(row, zoom, top, bottom);
        std::vector<SInt16> columns;
        for (SInt16 h = SInt16(left + 1); h < right - 1; ++h)
            for (SInt16 v = SInt16(top + 1); v < bottom - 1; ++v)
                if ((qdtest::PixelAt(pane.World(), h, v) & 0xFF) < 0x80) {
                    columns.push_back(h);
                    break;
                }
        return columns;
    };
    const std::vector<SInt16> boxes = darkColumns(1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_GE(boxes.back() - boxes.front(), 3 * 4); // three boxes side by side
    const std::vector<SInt16> mixed = darkColumns(2);
    ASSERT_FALSE(mixed.empty());
    EXPECT_EQ(mixed.front(), boxes.front()); // the box comes first, where its character is
}

} // namespace

// Cells whose fill is white show white whatever background pattern the port erases with;
// other fills show their colours.
TEST_F(SVCellViewTest, WhiteFillsShowOverAnyBackgroundPattern)
{
    struct Case {
        const char* name;
        std::function<void(SVFCellStyle&)> fill; // null: an empty cell
        UInt32 one, other;                       // two neighbouring pixels, in either order
    };
    const Case cases[] = {
        {"empty", nullptr, 0xFFFFFF, 0xFFFFFF},
        {"solid white", [](SVFCellStyle& s) { SetFill(s, {0xFFFF, 0xFFFF, 0xFFFF}); }, 0xFFFFFF, 0xFFFFFF},
        {"white pattern in white",
            [](SVFCellStyle& s) {
                SetFill(s, {0xFFFF, 0xFFFF, 0xFFFF});
                GetQDGlobalsGray(&s.fillPattern);
            },
            0xFFFFFF, 0xFFFFFF},
        {"almost white", [](SVFCellStyle& s) { SetFill(s, {0xFEFE, 0xFFFF, 0xFFFF}); }, 0xFEFFFF, 0xFEFFFF},
        {"blue pattern on white",
            [](SVFCellStyle& s) {
                SetFill(s, kBlue);
                GetQDGlobalsGray(&s.fillPattern);
            },
            0x0000FF, 0xFFFFFF},
    };
    for (const bool grayBackground : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (grayBackground ? ", gray background" : ""));
            TestSheet sheet;
            SVFCellStyle style = PlainStyle();
            if (c.fill) {
                c.fill(style);
                sheet.Styled(2, 2, style);
            }
            sheet.Text(4, 4, u"x");
            Pane pane(sheet.Done(), 220, 80);
            if (grayBackground) {
                Pattern gray;
                GetQDGlobalsGray(&gray);
                SetGWorld(pane.World(), nullptr);
                BackPat(&gray);
            }
            pane.Draw();
            // Inside B2, away from its grid lines; the gray pattern alternates pixel by pixel.
            std::vector<UInt32> seen{qdtest::PixelAt(pane.World(), 96, 20), qdtest::PixelAt(pane.World(), 97, 20)};
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(seen, (std::vector<UInt32>{std::min(c.one, c.other), std::max(c.one, c.other)}));
        }
    }
}
