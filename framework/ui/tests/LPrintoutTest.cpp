// A printout pages the pane in its place holder across, then down, prints its
// other panes on every page, keeps to the page range chosen, and gives the
// pane back to its own view as it was. The pages are read back from the PDF
// with poppler.
#include "framework/ui/LCaption.h"
#include "framework/ui/LPlaceHolder.h"
#include "framework/ui/LPrintout.h"
#include "framework/core/LException.h"
#include "framework/ui/UPrinting.h"
#include "testing/Corpus.h"
#include "testing/PDFReadBack.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned char kEmpty[1] = {0};

SPaneInfo PaneAt(LView* super, PaneIDT id, SInt32 left, SInt32 top, SInt16 width, SInt16 height)
{
    SPaneInfo info;
    info.paneID = id;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.superView = super;
    return info;
}

SViewInfo ImageOf(SInt32 width, SInt32 height)
{
    SViewInfo info;
    info.imageSize = {width, height};
    return info;
}

// A pane of 3 panels across and 2 down that writes on each page which panel it is and the
// page's number, and keeps the panels it was asked to scroll to. Panels it has nothing on
// (numbered 1 to 6 across, then down) it does not have.
class PagedPane : public LView {
public:
    using LView::LView;
    void CountPanels(UInt32& outHoriz, UInt32& outVert) override
    {
        outHoriz = 3;
        outVert = 2;
    }
    Boolean ScrollToPanel(const PanelSpec& inPanel) override
    {
        scrolled.push_back(inPanel.pageNumber);
        const UInt32 index = (inPanel.vertIndex - 1) * 3 + inPanel.horizIndex;
        return inPanel.horizIndex <= 3 && inPanel.vertIndex <= 2
            && std::find(blank.begin(), blank.end(), index) == blank.end();
    }
    std::vector<UInt32> scrolled;
    std::vector<UInt32> blank;
    SDimension16 printedSize;

protected:
    void PrintPanelSelf(const PanelSpec& inPanel) override
    {
        printedSize = GetFrameSize();
        char text[64];
        const int length = std::snprintf(text, sizeof text, "panel %u across %u down, page %u",
            unsigned(inPanel.horizIndex), unsigned(inPanel.vertIndex), unsigned(inPanel.pageNumber));
        Rect frame;
        CalcLocalFrameRect(frame);
        TextFont(kFontHelvetica);
        TextSize(12);
        MoveTo(SInt16(frame.left + 4), SInt16(frame.top + 20));
        DrawText(text, 0, SInt16(length));
    }
};

class LPrintoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!grixtest::HavePopplerTools())
            GTEST_SKIP() << "poppler-utils are not installed";
        const char* path = std::getenv("PATH");
        mSavedPath = path ? path : "";
        // No CUPS programs: the job is saved as a PDF.
        setenv("PATH", (mScratch.Path() / "no-cups").string().append(":/usr/bin:/bin").c_str(), 1);
        CFStringRef letter = CFStringCreateWithCString(nullptr, "Letter", kCFStringEncodingUTF8);
        PMSetPaperKeyword(mSpec.GetPageFormat(), letter);
        CFRelease(letter);
    }
    void TearDown() override
    {
        if (!mSavedPath.empty())
            setenv("PATH", mSavedPath.c_str(), 1);
    }
    // Prints to a PDF file of the scratch folder.
    fs::path PrintTo(LPrintout& ioPrintout, const char* inName)
    {
        const fs::path pdf = mScratch.Path() / inName;
        StPrintSession session(mSpec);
        const std::string path = pdf.string();
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                               CFIndex(path.size()), false);
        EXPECT_EQ(PMSessionSetDestination(mSpec.GetPrintSession(), mSpec.GetPrintSettings(), kPMDestinationFile,
                                          kPMDocumentFormatPDF, url),
                  noErr);
        CFRelease(url);
        ioPrintout.DoPrintJob();
        return pdf;
    }

    grixtest::ScratchDir mScratch;
    std::string mSavedPath;
    LPrintSpec mSpec;
};

TEST_F(LPrintoutTest, PagesThePlaceHoldersPaneAcrossThenDownAndGivesItBack)
{
    // The pane lives in a window-like view, scrolled.
    LView home(PaneAt(nullptr, 'home', 0, 0, 400, 300), ImageOf(400, 300));
    auto* pane = new PagedPane(PaneAt(&home, 'cell', 30, 40, 200, 100), ImageOf(5000, 5000));
    pane->ScrollImageTo(700, 900, false);

    LPrintout printout(PaneAt(nullptr, 'prnt', 0, 0, 10, 10), ImageOf(10, 10));
    auto* holder = new LPlaceHolder(PaneAt(&printout, 1, 72, 72, 300, 400), ImageOf(300, 400));
    auto* caption = new LCaption(PaneAt(&printout, 'pNum', 72, 740, 300, 16), kEmpty, 0);
    printout.SetPrintSpec(mSpec);
    EXPECT_EQ(printout.GetFrameSize(), (SDimension16{612, 792}));
    holder->InstallOccupant(pane);
    EXPECT_EQ(pane->GetSuperView(), holder);
    EXPECT_EQ(pane->GetFrameSize(), (SDimension16{300, 400}));
    caption->SetValue(17);
    Str255 text;
    caption->GetDescriptor(text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "17");
    EXPECT_EQ(caption->GetValue(), 17);

    const fs::path pdf = PrintTo(printout, "all.pdf");
    ASSERT_EQ(grixtest::PDFPageCount(pdf), 6);
    EXPECT_EQ(pane->scrolled, (std::vector<UInt32>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pane->printedSize, (SDimension16{300, 400}));
    const char* expected[] = {"panel 1 across 1 down", "panel 2 across 1 down", "panel 3 across 1 down",
                              "panel 1 across 2 down", "panel 2 across 2 down", "panel 3 across 2 down"};
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        const std::string onPage = grixtest::PDFPageText(pdf, page);
        EXPECT_NE(onPage.find(expected[page - 1]), std::string::npos) << onPage;
        EXPECT_NE(onPage.find("17"), std::string::npos) << onPage;
    }

    // Pages 2 to 4 of 6; a range past the end prints to the last page.
    for (auto [first, last, count] : {std::tuple{2u, 4u, 3}, std::tuple{5u, 99u, 2}}) {
        PMSetFirstPage(mSpec.GetPrintSettings(), first, false);
        PMSetLastPage(mSpec.GetPrintSettings(), last, false);
        const fs::path part = PrintTo(printout, "part.pdf");
        EXPECT_EQ(grixtest::PDFPageCount(part), count);
        EXPECT_NE(grixtest::PDFPageText(part, 1).find(expected[first - 1]), std::string::npos);
    }

    // Back home: place, size and scroll position as before.
    EXPECT_EQ(holder->RemoveOccupant(), pane);
    EXPECT_EQ(pane->GetSuperView(), &home);
    EXPECT_EQ(pane->GetFrameSize(), (SDimension16{200, 100}));
    EXPECT_EQ(pane->GetFrameLocation(), (SPoint32{30, 40}));
    EXPECT_EQ(pane->GetScrollPosition(), (SPoint32{700, 900}));
}

// A panel the pane has nothing on is no page: it is left out, and neither the page numbers nor
// the range count it.
TEST_F(LPrintoutTest, PanelsWithNothingOnThemAreLeftOutAndNotCounted)
{
    LView home(PaneAt(nullptr, 'home', 0, 0, 400, 300), ImageOf(400, 300));
    auto* pane = new PagedPane(PaneAt(&home, 'cell', 30, 40, 200, 100), ImageOf(5000, 5000));
    pane->blank = {2, 3, 5};
    LPrintout printout(PaneAt(nullptr, 'prnt', 0, 0, 10, 10), ImageOf(10, 10));
    auto* holder = new LPlaceHolder(PaneAt(&printout, 1, 72, 72, 300, 400), ImageOf(300, 400));
    printout.SetPrintSpec(mSpec);
    holder->InstallOccupant(pane);

    const fs::path pdf = PrintTo(printout, "some.pdf");
    ASSERT_EQ(grixtest::PDFPageCount(pdf), 3);
    const char* expected[] = {"panel 1 across 1 down, page 1", "panel 1 across 2 down, page 2",
                              "panel 3 across 2 down, page 3"};
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(grixtest::PDFPageText(pdf, page).find(expected[page - 1]), std::string::npos) << page;

    struct Range {
        UInt32 first, last;
        int count; // 0: nothing is printed, no file written
        const char* firstPage;
    } const ranges[] = {{2, 2, 1, expected[1]}, {2, 99, 2, expected[1]}, {4, 9, 0, nullptr}};
    for (const Range& range : ranges) {
        SCOPED_TRACE(std::to_string(range.first) + " to " + std::to_string(range.last));
        PMSetFirstPage(mSpec.GetPrintSettings(), range.first, false);
        PMSetLastPage(mSpec.GetPrintSettings(), range.last, false);
        const std::string name = "range" + std::to_string(range.first) + ".pdf";
        const fs::path part = PrintTo(printout, name.c_str());
        if (range.count == 0) {
            EXPECT_FALSE(fs::exists(part));
            continue;
        }
        EXPECT_EQ(grixtest::PDFPageCount(part), range.count);
        EXPECT_NE(grixtest::PDFPageText(part, 1).find(range.firstPage), std::string::npos);
    }
}

TEST_F(LPrintoutTest, APrintoutGoingAwayGivesThePaneBackAndAFailedJobThrows)
{
    LView home(PaneAt(nullptr, 'home', 0, 0, 400, 300), ImageOf(400, 300));
    auto* pane = new PagedPane(PaneAt(&home, 'cell', 30, 40, 200, 100), ImageOf(5000, 5000));
    {
        LPrintout printout(PaneAt(nullptr, 'prnt', 0, 0, 10, 10), ImageOf(10, 10));
        auto* holder = new LPlaceHolder(PaneAt(&printout, 1, 72, 72, 300, 400), ImageOf(300, 400));
        printout.SetPrintSpec(mSpec);
        holder->InstallOccupant(pane);
        // A folder that is not there: the job fails, and says so.
        EXPECT_THROW(PrintTo(printout, "missing/out.pdf"), LException);
    }
    EXPECT_EQ(pane->GetSuperView(), &home);
    EXPECT_EQ(pane->GetFrameSize(), (SDimension16{200, 100}));
    EXPECT_FALSE(fs::exists(mScratch.Path() / "missing"));
}

} // namespace
