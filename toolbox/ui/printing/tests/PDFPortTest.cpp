// The print port and print jobs: drawing reaches the PDF where the screen puts
// it (checked against the same drawing in an offscreen world, rendered back
// with poppler), text stays text in embedded fonts, images keep their pixels,
// pages take their paper, and a job that fails or is cancelled leaves every
// file as it was.
#include "testing/Corpus.h"
#include "testing/FontFamily.h"
#include "testing/PDFReadBack.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/printing/PaperSizes.h"
#include "toolbox/ui/printing/Printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using grixtest::PDFRaster;

namespace {

// A session, format and settings printing to a file of a scratch folder.
class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!grixtest::HavePopplerTools())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are not installed";
        ASSERT_EQ(PMCreateSession(&mSession), noErr);
        ASSERT_EQ(PMCreatePageFormat(&mFormat), noErr);
        ASSERT_EQ(PMCreatePrintSettings(&mSettings), noErr);
        // Whole points, so that poppler's pixels at 72 dpi are points.
        SetPaper("Letter");
    }
    void TearDown() override
    {
        for (PMObject object : {PMObject(mSettings), PMObject(mFormat), PMObject(mSession)})
            if (object)
                PMRelease(object);
    }

    void SetPaper(const char* keyword, PMOrientation orientation = kPMPortrait, double scale = 100)
    {
        CFStringRef paper = CFStringCreateWithCString(nullptr, keyword, kCFStringEncodingUTF8);
        ASSERT_EQ(PMSetPaperKeyword(mFormat, paper), noErr);
        CFRelease(paper);
        ASSERT_EQ(PMSetOrientation(mFormat, orientation, false), noErr);
        ASSERT_EQ(PMSetScale(mFormat, scale), noErr);
    }

    void SetFile(const fs::path& path)
    {
        const std::string text = path.string();
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                                               CFIndex(text.size()), false);
        ASSERT_EQ(PMSessionSetDestination(mSession, mSettings, kPMDestinationFile, kPMDocumentFormatPDF, url), noErr);
        CFRelease(url);
    }

    // Prints pages, each drawn by draw(page) on the page's port; the job's result.
    OSStatus Print(int pages, const std::function<void(int)>& draw)
    {
        if (OSStatus err = PMSessionBeginDocument(mSession, mSettings, mFormat); err != noErr)
            return err;
        for (int page = 1; page <= pages; ++page) {
            EXPECT_EQ(PMSessionBeginPage(mSession, mFormat, nullptr), noErr);
            void* port = nullptr;
            EXPECT_EQ(PMSessionGetGraphicsContext(mSession, kPMGraphicsContextQuickDraw, &port), noErr);
            GrafPtr saved = nullptr;
            GetPort(&saved);
            SetPort(static_cast<GrafPtr>(port));
            draw(page);
            SetPort(saved);
            EXPECT_EQ(PMSessionEndPage(mSession), noErr);
        }
        return PMSessionEndDocument(mSession);
    }

    fs::path PrintOnePage(const std::function<void()>& draw, const char* name = "page.pdf")
    {
        const fs::path pdf = mScratch.Path() / name;
        SetFile(pdf);
        EXPECT_EQ(Print(1, [&](int) { draw(); }), noErr);
        return pdf;
    }

    grixtest::ScratchDir mScratch;
    PMPrintSession mSession = nullptr;
    PMPageFormat mFormat = nullptr;
    PMPrintSettings mSettings = nullptr;
};

// With GRIX_QD_PNG_DIR set, the page as poppler renders it and the screen's drawing are kept there.
void KeepImages(const std::string& name, const fs::path& pdf, CGrafPtr screen)
{
    const char* folder = std::getenv("GRIX_QD_PNG_DIR");
    if (!folder)
        return;
    std::string output;
    grixtest::RunTool({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png", pdf.string(),
                       (fs::path(folder) / (name + "-printed")).string()},
                      output);
    qdtest::WritePNG(screen, fs::path(folder) / (name + "-screen.png"));
    fs::copy_file(pdf, fs::path(folder) / (name + ".pdf"), fs::copy_options::overwrite_existing);
}

// Pixels that differ between the page rendered at 72 dpi and the same drawing on screen.
int Differences(const PDFRaster& page, CGrafPtr screen, const Rect& area)
{
    int count = 0;
    for (SInt16 v = area.top; v < area.bottom; ++v)
        for (SInt16 h = area.left; h < area.right; ++h)
            count += page.Pixel(h, v) != qdtest::PixelAt(screen, h, v);
    return count;
}

// Black-on-white pixels that differ between page and screen where no neighbour on screen
// matches the page: a shape moved or grown, not an edge scanned another way (poppler's edges
// are anti-aliased, so a pixel counts as ink when it is darker than mid-grey).
int DifferencesAwayFromEdges(const PDFRaster& page, CGrafPtr screen, const Rect& area)
{
    const auto ink = [](UInt32 c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 128; };
    int count = 0;
    for (SInt16 v = area.top; v < area.bottom; ++v)
        for (SInt16 h = area.left; h < area.right; ++h) {
            const bool printed = ink(page.Pixel(h, v));
            if (printed == ink(qdtest::PixelAt(screen, h, v)))
                continue;
            bool edge = false;
            for (int dv = -1; dv <= 1 && !edge; ++dv)
                for (int dh = -1; dh <= 1 && !edge; ++dh)
                    edge = ink(qdtest::PixelAt(screen, SInt16(h + dh), SInt16(v + dv))) == printed;
            count += !edge;
        }
    return count;
}

// The box around every pixel darker than light grey; empty when none.
Rect InkBox(const std::function<UInt32(SInt16, SInt16)>& pixel, const Rect& area)
{
    Rect box{32767, 32767, -32767, -32767};
    for (SInt16 v = area.top; v < area.bottom; ++v)
        for (SInt16 h = area.left; h < area.right; ++h) {
            const UInt32 c = pixel(h, v);
            if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 3 * 160)
                continue;
            box = Rect{std::min(box.top, v), std::min(box.left, h), std::max<SInt16>(box.bottom, SInt16(v + 1)),
                       std::max<SInt16>(box.right, SInt16(h + 1))};
        }
    return box;
}

TEST_F(PrintJobTest, ShapesLandOnThePixelsTheScreenGivesThem)
{
    const Pattern kGrey{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    const Pattern kStripes{{0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}};
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"filled rectangles in colour",
         [] {
             const RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
             RGBForeColor(&red);
             const Rect a{10, 20, 50, 80};
             PaintRect(&a);
             RGBForeColor(&blue);
             const Rect b{30, 60, 90, 130};
             PaintRect(&b);
         }},
        {"frames of thick pens",
         [] {
             PenSize(3, 2);
             const Rect a{20, 20, 80, 150};
             FrameRect(&a);
             PenSize(1, 1);
             const Rect b{40, 40, 41, 120};
             FrameRect(&b);
         }},
        {"straight lines of a grid, and a pen wider than tall",
         [] {
             for (SInt16 x = 10; x <= 150; x += 20) {
                 MoveTo(x, 10);
                 LineTo(x, 90);
             }
             PenSize(4, 1);
             MoveTo(10, 50);
             LineTo(150, 50);
         }},
        {"a pattern in colours, its phase at the port's origin",
         [kGrey, kStripes] {
             const RGBColor green{0, 0x8080, 0}, yellow{0xFFFF, 0xFFFF, 0};
             RGBForeColor(&green);
             RGBBackColor(&yellow);
             const Rect a{13, 17, 61, 99};
             FillRect(&a, &kGrey);
             PenPat(&kStripes);
             const Rect b{50, 90, 90, 150};
             PaintRect(&b);
         }},
        {"patterns that leave the page alone where they are clear (or, bic)",
         [kStripes] {
             const Rect all{0, 0, 100, 160};
             const RGBColor blue{0, 0, 0xFFFF};
             RGBForeColor(&blue);
             PaintRect(&all);
             ForeColor(blackColor);
             PenPat(&kStripes);
             PenMode(patOr);
             const Rect a{10, 10, 50, 80};
             PaintRect(&a);
             PenMode(patBic);
             const Rect b{40, 70, 90, 150};
             PaintRect(&b);
         }},
        {"a region shaped like an L, filled and framed",
         [] {
             RgnHandle rgn = NewRgn();
             RgnHandle arm = NewRgn();
             SetRectRgn(rgn, 10, 10, 40, 90);
             SetRectRgn(arm, 10, 60, 120, 90);
             UnionRgn(rgn, arm, rgn);
             PaintRgn(rgn);
             OffsetRgn(rgn, 130, 0);
             PenSize(2, 2);
             FrameRgn(rgn);
             DisposeRgn(arm);
             DisposeRgn(rgn);
         }},
        {"clipped to a rectangle and moved by the origin",
         [] {
             SetOrigin(-20, -10);
             const Rect clip{0, 0, 40, 60};
             ClipRect(&clip);
             const Rect big{-5, -5, 200, 200};
             PaintRect(&big);
         }},
        {"erasing in the background colour, inverting and exclusive-or not at all",
         [] {
             const Rect all{0, 0, 100, 160};
             PaintRect(&all);
             const RGBColor pink{0xFFFF, 0xC0C0, 0xCBCB};
             RGBBackColor(&pink);
             const Rect hole{20, 20, 60, 90};
             EraseRect(&hole);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path pdf = PrintOnePage(c.draw);
        const PDFRaster page = grixtest::RasterisePDFPage(pdf, 1, 4, 0, 0, 200, 120);
        ASSERT_GT(page.width, 0);
        qdtest::StWorld screen(200, 120);
        c.draw();
        SetOrigin(0, 0); // pixels are compared where they are, whatever origin the drawing set
        KeepImages("shapes-" + std::to_string(&c - cases), pdf, screen);
        EXPECT_EQ(Differences(page, screen, Rect{0, 0, 120, 200}), 0);
    }
}

TEST_F(PrintJobTest, InvertingAndExclusiveOrLeaveThePaperWhite)
{
    const fs::path pdf = PrintOnePage([] {
        const Rect r{10, 10, 60, 60};
        InvertRect(&r);
        PenMode(patXor);
        PaintRect(&r);
        MoveTo(0, 0);
        LineTo(80, 80);
    });
    const PDFRaster page = grixtest::RasterisePDFPage(pdf, 1, 4, 0, 0, 100, 100);
    ASSERT_GT(page.width, 0);
    EXPECT_EQ(page.Pixel(30, 30), 0xFFFFFFu);
    EXPECT_EQ(page.Pixel(5, 5), 0xFFFFFFu);
}

TEST_F(PrintJobTest, OvalsArcsAndPolygonsAreCurvesAndLinesThatCoverTheSameArea)
{
    const auto draw = [] {
        const Rect oval{10, 10, 70, 110};
        PaintOval(&oval);
        const Rect arc{10, 120, 90, 200};
        PaintArc(&arc, 45, 90);
        PenSize(2, 2);
        const Rect round{75, 10, 115, 100};
        FrameRoundRect(&round, 20, 16);
        PolyHandle poly = OpenPoly();
        MoveTo(120, 100);
        LineTo(190, 110);
        LineTo(150, 118);
        LineTo(120, 100);
        ClosePoly();
        PenSize(1, 1);
        PaintPoly(poly);
        KillPoly(poly);
        MoveTo(5, 115);
        LineTo(60, 95); // a slanted line
    };
    const fs::path pdf = PrintOnePage(draw);
    const PDFRaster page = grixtest::RasterisePDFPage(pdf, 1, 4, 0, 0, 200, 120);
    ASSERT_GT(page.width, 0);
    qdtest::StWorld screen(200, 120);
    draw();
    KeepImages("curves", pdf, screen);
    // Curves are scanned differently by poppler and by us, so pixels along their edges may
    // differ; none away from an edge.
    EXPECT_EQ(DifferencesAwayFromEdges(page, screen, Rect{0, 0, 120, 200}), 0);
    // The arc's wedge from 45 to 135 degrees lies right of the centre.
    EXPECT_NE(page.Pixel(185, 50), 0xFFFFFFu);
    EXPECT_EQ(page.Pixel(135, 50), 0xFFFFFFu);
}

TEST_F(PrintJobTest, TextStaysTextInItsEmbeddedFontWhereTheScreenDrawsIt)
{
    const auto draw = [] {
        TextFont(kFontHelvetica);
        TextSize(14);
        TextFace(bold | underline);
        MoveTo(20, 40);
        DrawString(reinterpret_cast<const unsigned char*>("\x0EQuarterly sums"));
        TextFace(normal);
        grix::ui::DrawUTF8("Gr\xC3\xB6\xC3\x9F" "e \xCE\xB1\xCE\xB2\xCE\xB3 1234", 20, 80, 16, false,
                           RGBColor{0, 0, 0x8000});
    };
    const fs::path pdf = PrintOnePage(draw);
    const std::string text = grixtest::PDFPageText(pdf, 1);
    EXPECT_NE(text.find("Quarterly sums"), std::string::npos) << text;
    EXPECT_NE(text.find("Gr\xC3\xB6\xC3\x9F" "e \xCE\xB1\xCE\xB2\xCE\xB3 1234"), std::string::npos) << text;
    const auto fonts = grixtest::PDFFonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const auto& font : fonts) {
        SCOPED_TRACE(font[0]);
        // name type... encoding emb sub uni object ID: the three flags come before the object number.
        const size_t n = font.size();
        EXPECT_EQ(font[n - 5], "yes"); // embedded
        EXPECT_EQ(font[n - 3], "yes"); // with a Unicode map
    }
    // The same place as on screen: the ink of each line within a pixel or two.
    const PDFRaster page = grixtest::RasterisePDFPage(pdf, 1, 4, 0, 0, 300, 100);
    qdtest::StWorld screen(300, 100);
    draw();
    for (const Rect& line : {Rect{20, 0, 50, 300}, Rect{60, 0, 100, 300}}) {
        const Rect printed = InkBox([&](SInt16 h, SInt16 v) { return page.Pixel(h, v); }, line);
        const Rect shown = InkBox([&](SInt16 h, SInt16 v) { return qdtest::PixelAt(screen, h, v); }, line);
        EXPECT_LE(std::abs(printed.left - shown.left), 2);
        EXPECT_LE(std::abs(printed.right - shown.right), 2);
        EXPECT_LE(std::abs(printed.top - shown.top), 2);
        EXPECT_LE(std::abs(printed.bottom - shown.bottom), 2);
    }
}

// A symbol font's bytes print as the symbols they stand for, where the screen draws them and as the
// screen draws them: Wingdings' check mark from its own face, a smiley it lacks from a Unicode face,
// its ballot X, ballot box with X and empty box, which are three symbols; Symbol's Greek, and its
// bytes 0x8C, 0x92 and 0x80, where its face has nothing, as the Œ, curly quote and euro sign they
// are read as (never U+FFFD); Wingdings 2's check mark, ballot box with check and empty box (Excel's
// check boxes P, R and £), Wingdings 3's triangles, Webdings' check mark. Each character is in the
// page's text once, whichever face drew it.
TEST_F(PrintJobTest, SymbolFontTextPrintsAsItsSymbols)
{
    const struct {
        const char* family;
        const char* bytes; // a Pascal string
        const char* text;  // UTF-8
    } lines[] = {
        {"Wingdings", "\x04\xFCJ\xFCJ", "\u2713\u263A\u2713\u263A"},
        {"Wingdings", "\x03\xFB\xFD\xA8", "\U0001F5F6\U0001F5F7\U0001F78E"},
        {"Symbol", "\x03\x61\x62\x67", "\u03B1\u03B2\u03B3"},
        {"Symbol", "\x03\x8C\x92\x80", "\u0152\u2019\u20AC"},
        {"Wingdings 2", "\x03\x50\x52\xA3", "\U0001F5F8\u2611\u25A1"},
        {"Wingdings 3", "\x02\x70\x75", "\u25B2\u25B6"},
        {"Webdings", "\x01\x61", "\u2714"},
    };
    constexpr SInt16 kLine = 32, kWidth = 200, kHeight = SInt16(kLine * std::size(lines) + 10);
    const auto draw = [&] {
        TextSize(18);
        SInt16 v = kLine;
        for (const auto& line : lines) {
            TextFont(grixtest::FamilyNumber(line.family));
            MoveTo(20, v);
            DrawString(reinterpret_cast<const unsigned char*>(line.bytes));
            v = SInt16(v + kLine);
        }
    };
    const fs::path pdf = PrintOnePage(draw);
    const std::string text = grixtest::PDFPageText(pdf, 1);
    for (const auto& line : lines) {
        SCOPED_TRACE(line.family);
        const size_t at = text.find(line.text);
        EXPECT_NE(at, std::string::npos) << text;
        EXPECT_EQ(text.find(line.text, at + 1), std::string::npos) << text;
    }
    const PDFRaster page = grixtest::RasterisePDFPage(pdf, 1, 4, 0, 0, kWidth, kHeight);
    qdtest::StWorld screen(kWidth, kHeight);
    draw();
    KeepImages("symbol-fonts", pdf, screen);
    // Each line's ink where the screen has it, within a pixel or two (hinting moves edges).
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i].family);
        const Rect line {SInt16(kLine * i + 6), 0, SInt16(kLine * (i + 1) + 6), kWidth};
        const Rect printed = InkBox([&](SInt16 h, SInt16 v) { return page.Pixel(h, v); }, line);
        const Rect shown = InkBox([&](SInt16 h, SInt16 v) { return qdtest::PixelAt(screen, h, v); }, line);
        EXPECT_GT(shown.right - shown.left, 10);
        EXPECT_LE(std::abs(printed.left - shown.left), 2);
        EXPECT_LE(std::abs(printed.right - shown.right), 2);
        EXPECT_LE(std::abs(printed.top - shown.top), 2);
        EXPECT_LE(std::abs(printed.bottom - shown.bottom), 2);
    }
}

// Right-to-left text prints, and reads in its own order: copied or searched, a Hebrew or Arabic
// word is the word, not its letters backwards or a space out of place.
TEST_F(PrintJobTest, RightToLeftTextPrintsAndReadsInItsOwnOrder)
{
    struct Case {
        const char* what;
        const char* text;
        bool spacesAsGiven; // poppler splits Arabic words after a letter that joins no next one
    };
    const Case cases[] = {
        {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true}, // shalom
        {"Hebrew words", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", true},
        {"Arabic words", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83\xD9\x85", false},
    };
    const auto withoutSpaces = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path pdf = mScratch.Path() / (std::string(c.what) + ".pdf");
        SetFile(pdf);
        ASSERT_EQ(Print(1, [&](int) { grix::ui::DrawUTF8(c.text, 20, 40, 16, false, RGBColor{0, 0, 0}); }), noErr);
        const std::string text = grixtest::PDFPageText(pdf, 1);
        if (c.spacesAsGiven)
            EXPECT_NE(text.find(c.text), std::string::npos) << text;
        else
            EXPECT_NE(withoutSpaces(text).find(withoutSpaces(c.text)), std::string::npos) << text;
    }
}

TEST_F(PrintJobTest, PicturesKeepTheirPixelsAtTheirOwnResolution)
{
    // A 37 x 23 image of colours drawn twice its size, then once more on a second page.
    qdtest::StWorld image(37, 23);
    for (SInt16 v = 0; v < 23; ++v)
        for (SInt16 h = 0; h < 37; ++h) {
            const RGBColor c{UInt16(h * 1700), UInt16(v * 2800), 0x8000};
            SetCPixel(h, v, &c);
        }
    const Rect source{0, 0, 23, 37}, target{20, 30, 66, 104};
    const fs::path pdf = mScratch.Path() / "image.pdf";
    SetFile(pdf);
    GWorldPtr world = image;
    ASSERT_EQ(Print(2,
                    [&](int) {
                        GrafPtr port = nullptr;
                        GetPort(&port);
                        CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(port), &source, &target,
                                 srcCopy, nullptr);
                    }),
              noErr);
    const auto images = grixtest::PDFImages(pdf);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].width, 37);
    EXPECT_EQ(images[0].height, 23);
    // Kept once in the file, shown on both pages.
    std::string output;
    grixtest::RunTool({"pdfimages", "-list", pdf.string()}, output);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 4) << output;
    const PDFRaster page = grixtest::RasterisePDFPage(pdf, 2, 4, 0, 0, 120, 80);
    // The image pixel (10, 5) covers the points (50..52, 30..32) of the page.
    const UInt32 expected = (UInt32(10 * 1700 >> 8) << 16) | (UInt32(5 * 2800 >> 8) << 8) | 0x80;
    const UInt32 seen = page.Pixel(50, 30);
    for (int shift : {16, 8, 0})
        EXPECT_LE(std::abs(int((seen >> shift) & 0xFF) - int((expected >> shift) & 0xFF)), 3) << std::hex << seen;
}

TEST_F(PrintJobTest, PagesTakeTheirPaperOrientationAndScale)
{
    struct Case {
        const char* paper;
        PMOrientation orientation;
        double scale;
        double width, height; // points
    };
    const Case cases[] = {
        {"A4", kPMPortrait, 100, 595.276, 841.89},
        {"A4", kPMLandscape, 100, 841.89, 595.276},
        {"Letter", kPMPortrait, 100, 612, 792},
        {"Letter", kPMLandscape, 50, 792, 612},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.orientation) + " " + std::to_string(c.scale));
        SetPaper(c.paper, c.orientation, c.scale);
        PMRect page;
        ASSERT_EQ(PMGetAdjustedPageRect(mFormat, &page), noErr);
        EXPECT_NEAR(page.right, c.width * 100 / c.scale, 0.01);
        EXPECT_NEAR(page.bottom, c.height * 100 / c.scale, 0.01);
        // A 100-unit square is 100 points at 100 %, 50 at 50 %.
        const fs::path pdf = PrintOnePage([] {
            const Rect r{100, 100, 200, 200};
            PaintRect(&r);
        });
        double width = 0, height = 0;
        ASSERT_TRUE(grixtest::PDFPageSize(pdf, 1, width, height));
        EXPECT_NEAR(width, c.width, 0.01);
        EXPECT_NEAR(height, c.height, 0.01);
        const PDFRaster raster = grixtest::RasterisePDFPage(pdf, 1, 4, 0, 0, 210, 210);
        const int side = int(100 * c.scale / 100);
        EXPECT_EQ(raster.Pixel(side + 1, side + 1), 0u);
        EXPECT_EQ(raster.Pixel(2 * side - 2, 2 * side - 2), 0u);
        EXPECT_EQ(raster.Pixel(2 * side + 2, 2 * side + 2), 0xFFFFFFu);
    }
}

TEST_F(PrintJobTest, AFailedOrCancelledJobLeavesEveryFileAsItWas)
{
    const fs::path existing = mScratch.Path() / "kept.pdf";
    std::ofstream(existing) << "the user's file";
    const auto square = [](int) {
        const Rect r{10, 10, 20, 20};
        PaintRect(&r);
    };
    // Cancelled on the way: the file stays, and nothing else is left in the folder.
    SetFile(existing);
    ASSERT_EQ(PMSessionBeginDocument(mSession, mSettings, mFormat), noErr);
    ASSERT_EQ(PMSessionBeginPage(mSession, mFormat, nullptr), noErr);
    ASSERT_EQ(PMSessionEndPage(mSession), noErr);
    ASSERT_EQ(PMSessionSetError(mSession, kPMCancel), noErr);
    EXPECT_EQ(PMSessionEndDocument(mSession), kPMCancel);
    std::ifstream in(existing);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "the user's file");
    EXPECT_EQ(std::distance(fs::directory_iterator(mScratch.Path()), fs::directory_iterator()), 1);

    // A folder that is not there: refused at once.
    PMSessionSetError(mSession, noErr);
    SetFile(mScratch.Path() / "missing" / "out.pdf");
    EXPECT_NE(Print(1, square), noErr);
    EXPECT_FALSE(fs::exists(mScratch.Path() / "missing"));

    // A job that ends well replaces the file the user chose to replace.
    PMSessionSetError(mSession, noErr);
    SetFile(existing);
    EXPECT_EQ(Print(1, square), noErr);
    EXPECT_EQ(grixtest::PDFPageCount(existing), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(mScratch.Path()), fs::directory_iterator()), 1);

    // Calls out of order are refused.
    void* port = nullptr;
    EXPECT_EQ(PMSessionGetGraphicsContext(mSession, nullptr, &port), kPMOutOfScope);
    EXPECT_EQ(PMSessionBeginPage(mSession, mFormat, nullptr), kPMOutOfScope);
    EXPECT_EQ(PMSessionEndDocument(mSession), kPMOutOfScope);
}

TEST_F(PrintJobTest, WithoutPrintersADocumentIsSavedAsANewPDFInDocuments)
{
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = config ? config : "";
    setenv("HOME", mScratch.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME"); // the desktop's own documents folder is not this test's
    setenv("PATH", "/nonexistent", 1); // no CUPS programs: no printers
    const fs::path documents = mScratch.Path() / "Documents";
    fs::create_directories(documents);
    std::ofstream(documents / "Budget.pdf") << "an older file";
    CFStringRef name = CFStringCreateWithCString(nullptr, "Budget", kCFStringEncodingUTF8);
    PMPrintSettingsSetJobName(mSettings, name);
    CFRelease(name);
    const auto square = [](int) {
        const Rect r{10, 10, 20, 20};
        PaintRect(&r);
    };
    PMDestinationType type = 0;
    EXPECT_EQ(PMSessionGetDestinationType(mSession, mSettings, &type), noErr);
    EXPECT_EQ(type, kPMDestinationFile);
    EXPECT_EQ(Print(1, square), noErr);
    EXPECT_EQ(Print(2, square), noErr);
    setenv("HOME", savedHome.c_str(), 1);
    if (config)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    setenv("PATH", "/usr/local/bin:/usr/bin:/bin", 1);
    std::ifstream in(documents / "Budget.pdf");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "an older file");
    EXPECT_EQ(grixtest::PDFPageCount(documents / "Budget 2.pdf"), 1);
    EXPECT_EQ(grixtest::PDFPageCount(documents / "Budget 3.pdf"), 2);
}

TEST(PaperSizes, KnowsTheUsersPaper)
{
    EXPECT_STREQ(grix::printing::PaperForMillimetres(210, 297)->keyword, "A4");
    EXPECT_STREQ(grix::printing::PaperForMillimetres(216, 279)->keyword, "Letter");
    EXPECT_EQ(grix::printing::PaperForMillimetres(100, 100), nullptr);
    EXPECT_STREQ(grix::printing::PaperForKeyword("letter")->keyword, "Letter");
    EXPECT_EQ(grix::printing::PaperForKeyword("Letterx"), nullptr);
    setenv("PAPERSIZE", "legal", 1);
    EXPECT_STREQ(grix::printing::UserPaper().keyword, "Legal");
    setenv("PAPERSIZE", "no such paper", 1);
    // The locale (C here) says nothing; the system's file or A4 then.
    EXPECT_NE(grix::printing::PaperForKeyword(grix::printing::UserPaper().keyword), nullptr);
    unsetenv("PAPERSIZE");
    PMPageFormat format = nullptr;
    setenv("PAPERSIZE", "letter", 1);
    ASSERT_EQ(PMCreatePageFormat(&format), noErr);
    unsetenv("PAPERSIZE");
    PMRect paper;
    PMGetAdjustedPaperRect(format, &paper);
    EXPECT_EQ(paper.right, 612);
    EXPECT_EQ(paper.bottom, 792);
    EXPECT_EQ(PMSetScale(format, 5), kPMValueOutOfRange);
    EXPECT_EQ(PMSetOrientation(format, 3, false), kPMValueOutOfRange);
    PMRelease(format);
}

} // namespace
