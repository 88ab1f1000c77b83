// grix-shot as a whole process: a workbook drawn as Grix shows it, with the
// fonts the application serves for the ones the workbook names.
#include "testing/Corpus.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/fonts/Fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;

// Calibri 11 of the sans-serif family, as the spreadsheet program writes its default font;
// cell format 1 right-aligns.
const char kStyles[] = "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\" applyAlignment=\"1\"><alignment horizontal=\"right\"/></xf></cellXfs>";

// Column B, 2.86 characters wide, holds the IDs: as numbers, or as the same digits in texts.
std::string IdSheet(bool asText)
{
    std::string xml = "<cols><col min=\"2\" max=\"2\" width=\"2.85546875\" customWidth=\"1\"/></cols><sheetData>";
    int row = 1;
    for (const char* id : {"10", "82", "83", "7", "99"}) {
        const std::string r = std::to_string(row++);
        xml += "<row r=\"" + r + "\"><c r=\"B" + r + "\" s=\"1\"" + (asText ? " t=\"inlineStr\"><is><t>" : "><v>") + id
            + (asText ? "</t></is></c>" : "</v></c>") + "</row>";
    }
    return xml + "</sheetData>";
}

// The picture grix-shot draws of the sheet at the zoom; empty when it failed.
std::string Shot(const fs::path& inScratch, const std::string& inName, const std::string& inSheet, int inZoom)
{
    const fs::path book = inScratch / (inName + ".xlsx");
    const fs::path picture = inScratch / (inName + "-" + std::to_string(inZoom) + ".png");
    grixtest::WriteFile(book, xlsxtest::WorkbookBuilder().SetStyles(kStyles).AddSheet("IDs", inSheet).Build());
    const auto run = grixtest::RunProgram({GRIX_SHOT, "--app", GRIX_APP_DIR, "--size", "320x200", "--zoom",
                                              std::to_string(inZoom), "-o", picture.string(), book.string()},
        inScratch);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return grixtest::ReadFile(picture);
}

} // namespace

// Columns are sized in the digits of the workbook's font, so its numbers fit only in digits as
// wide: Calibri's IDs show in Carlito, not as '#'. A text is never '#' (it runs into the empty
// column beside it where it does not fit), so the numbers show their digits where the two
// pictures are the same.
TEST(ShotDriver, IdsInAColumnSizedForCalibriShowTheirDigits)
{
    const Str255 carlito = {7, 'C', 'a', 'r', 'l', 'i', 't', 'o'};
    short family = 0;
    GetFNum(carlito, &family);
    if (family == 0)
        GTEST_SKIP() << "Carlito (Debian's fonts-crosextra-carlito, which tools/bootstrap installs) is missing";
    const grixtest::ScratchDir scratch;
    for (int zoom : {100, 150}) {
        SCOPED_TRACE(std::to_string(zoom) + " %");
        const std::string numbers = Shot(scratch.Path(), "numbers", IdSheet(false), zoom);
        const std::string texts = Shot(scratch.Path(), "texts", IdSheet(true), zoom);
        ASSERT_FALSE(numbers.empty());
        EXPECT_TRUE(numbers == texts) << "the numbers do not look like their digits";
    }
}
