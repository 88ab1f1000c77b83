// The cells an export names for fonts whose names the host could not keep: a cell is named when a run
// of its text that holds characters is in such a font, once, with the name written for a name not
// kept; runs are read as the exporters write them.
#include "plugins/common/SVUnkeptFontNames.h"
#include "protocol/SVCellRecords.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/NamedFamilyLease.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SVFCellText Text(const std::u16string& units, const std::vector<SVFFormatRun>& runs)
{
    SVFCellText text {};
    text.text = const_cast<char16_t*>(units.data());
    text.textLength = UInt32(units.size() * sizeof(char16_t));
    text.runs = const_cast<SVFFormatRun*>(runs.data());
    text.runCount = UInt32(runs.size());
    return text;
}

SVFFormatRun FormatRun(UInt32 start, SInt16 font)
{
    SVFFormatRun run {};
    run.start = start;
    run.style.font = font;
    return run;
}

} // namespace

TEST(UnkeptFontNames, CellsWhoseTextIsInAFontOfANameNotKeptAreNamed)
{
    grix::fonts::NamedFamilyLease lease;
    const SInt16 whole = lease.Family("Kept Sans", kFontHelvetica, FontNameKept::kWhole);
    const SInt16 cut = lease.Family(std::string(255, 'L'), kFontHelvetica, FontNameKept::kCut);
    // The family of names a document could not keep: one drawn by Times is written as Times.
    grix::fonts::NamedFamilyLease full;
    for (size_t i = 0; i < grix::fonts::NamedFamilyLease::kMostFamilies; ++i)
        full.Family("Name " + std::to_string(i), kFontTimes, FontNameKept::kWhole);
    const SInt16 standIn = full.Family("One more", kFontTimes, FontNameKept::kWhole);
    ASSERT_EQ(FontFamilyNameKept(standIn), FontNameKept::kStandIn);

    const struct {
        const char* what;
        std::u16string text;
        std::vector<SVFFormatRun> runs;
        bool named;
    } cases[] = {
        {"installed", u"abc", {FormatRun(0, kFontHelvetica)}, false},
        {"a whole name", u"abc", {FormatRun(0, whole)}, false},
        {"a cut name", u"abc", {FormatRun(0, cut)}, true},
        {"a name not kept", u"abc", {FormatRun(0, standIn)}, true},
        {"a later run", u"abc", {FormatRun(0, whole), FormatRun(2, standIn)}, true},
        {"an empty run", u"abc", {FormatRun(0, whole), FormatRun(2, cut), FormatRun(2, whole)}, false},
        {"a run past the text", u"abc", {FormatRun(0, whole), FormatRun(7, cut)}, false},
        {"the text before the first run", u"abc", {FormatRun(1, standIn), FormatRun(1, whole)}, true},
        // A run starting before the one before it starts where that one ends.
        {"a run out of order", u"abc", {FormatRun(0, whole), FormatRun(2, whole), FormatRun(1, cut)}, true},
        {"a run emptied by the next", u"abc", {FormatRun(0, whole), FormatRun(2, cut), FormatRun(1, whole)}, false},
        {"no text", u"", {FormatRun(0, cut)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SVUnkeptFontNames names;
        EXPECT_EQ(names.Check({1, 1}, Text(c.text, c.runs)), c.named);
        EXPECT_EQ(names.Any(), c.named);
    }
    // One checker over every cell, each twice in a row, as an export walks them: the fonts asked
    // about before change no answer.
    SVUnkeptFontNames walk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk.Check({1, 1}, Text(c.text, c.runs)), c.named);
        EXPECT_EQ(walk.Check({1, 2}, Text(c.text, c.runs)), c.named);
    }
    // Without runs or text there is nothing to name.
    SVUnkeptFontNames none;
    SVFCellText empty {};
    EXPECT_FALSE(none.Check({1, 1}, empty));
    EXPECT_EQ(none.Message(), "");
}

TEST(UnkeptFontNames, TheNoteNamesTheCellsOfEachKind)
{
    grix::fonts::NamedFamilyLease lease;
    const SInt16 cut = lease.Family(std::string(255, 'L'), kFontHelvetica, FontNameKept::kCut);
    grix::fonts::NamedFamilyLease full;
    for (size_t i = 0; i < grix::fonts::NamedFamilyLease::kMostFamilies; ++i)
        full.Family("Name " + std::to_string(i), kFontTimes, FontNameKept::kWhole);
    const SInt16 times = full.Family("One more", kFontTimes, FontNameKept::kWhole);
    const SInt16 courier = full.Family("One more", kFontCourier, FontNameKept::kWhole);

    std::u16string sheet = u"Data";
    SVSheetName name {};
    ASSERT_EQ(PtrToHand(sheet.data(), &name.name, long(sheet.size() * sizeof(char16_t))), noErr);
    SVUnkeptFontNames names;
    names.BeginSheet(&name);
    const std::u16string text = u"x";
    const std::vector<SVFFormatRun> inCut {FormatRun(0, cut)}, inTimes {FormatRun(0, times)}, inCourier {FormatRun(0, courier)};
    names.Check({1, 1}, Text(text, inCut));
    names.Check({2, 1}, Text(text, inCut));
    names.Check({1, 2}, Text(text, inTimes));
    names.Check({2, 2}, Text(text, inTimes));
    names.Check({3, 2}, Text(text, inCourier));
    DisposeHandle(name.name);
    EXPECT_EQ(names.Message(),
        "Font names longer than the 255 bytes Grix keeps were cut in 2 cells: Data!A1:A2. Font names Grix could not "
        "keep for this workbook (it keeps 4,096 fonts of names no installed font has) were written as the fonts drawing "
        "them in 3 cells: Data!B1:B2 (Times); Data!B3 (Courier).");
}
