/*
 * Imports each workbook of a corpus through the plugin host and compares its cells with values
 * another reader wrote down beforehand. RunCorpus drives it: for a file it loads the expected
 * values, imports the document, counts its pictures, pairs the sheets by name and then looks up
 * each expected cell. Differences are tallied by kind with one example each and end up, with the
 * totals, in a text report. The fixture has to install the host callbacks and find the importers
 * before a run, and it takes the callbacks out afterwards.
 */
#include "plugins/excel/tests/support/ExCorpusRun.h"

#include "app/SVDocument.h"
#include "framework/core/LException.h"
#include "plugins/common/ExFormat.h"
#include "plugins/excel/compound/TPPSFile.h"
#include "plugins/excel/tests/support/ExTestStreams.h"
#include "model/SVSheet.h"
#include "model/tests/SheetCellWalk.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/TCallBack.h"
#include "testing/ExpectedValues.h"
#include "testing/ResidentBundles.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iostream>
#include <sstream>

namespace extest {

namespace {

using namespace pluginhosttest;

// One cell in a form both readers can be compared in. For kind n only the number counts; the other
// kinds are compared by text, with booleans as "1" or "0".
struct Value {
    char kind; // n, s, b, e
    std::string text;
    double number = 0;
    bool date = false; // under a date or time format
};

// Keyed by sheet, row and column, where the sheet is a position in Expected::sheets counted from
// 0, not a sheet number of the document.
typedef std::map<std::tuple<int, int, int>, Value> Cells;

struct Expected {
    std::vector<std::string> sheets;
    Cells cells;
};

bool LoadExpected(const fs::path& path, Expected& expected)
{
    grixtest::ExpectedValues dump;
    // Without a dump the result stays empty, so the caller can still add its cell count, which is
    // then 0.
    if (!grixtest::ReadExpectedValues(path, dump))
        return false;
    expected.sheets = std::move(dump.sheets);
    for (const grixtest::ExpectedCell& cell : dump.cells) {
        Value value {cell.kind, cell.value};
        if (value.kind == 'n')
            value.number = std::strtod(cell.value.c_str(), nullptr);
        expected.cells[{cell.sheet, int(cell.row), int(cell.column)}] = value;
    }
    return true;
}

std::string SheetName(const SVSheet& sheet)
{
    const Handle name = sheet.GetSheetNameH();
    if (!name)
        return {};
    // The handle holds UTF-16 without a terminator, so the length comes from the handle's size in
    // bytes, halved.
    return grix::text::ToUTF8(reinterpret_cast<const UniChar*>(*name), size_t(GetHandleSize(name)) / 2);
}

// The values a sheet of the document holds, by (row, column), as an exporter reads them.
std::map<std::pair<int, int>, Value> SheetValues(SVSheet& sheet)
{
    std::map<std::pair<int, int>, Value> values;
    ForEachCellOfSheet(sheet, [&](const SVFCellData& cell, const SVFCellText& text, const SVFCellAltData& alt,
                                  const SVFCellStyle&) {
        // Starts out as text, and the switch replaces it for numbers and booleans. An error only
        // changes its kind and keeps the text the cell shows, which is what gets compared. The
        // text length is in bytes, hence the halving.
        Value value {'s', text.text ? grix::text::ToUTF8(static_cast<const UniChar*>(text.text), text.textLength / 2)
                                    : std::string()};
        switch (alt.kind) {
        case kSVValueNumber: value = {'n', {}, alt.value.number}; break;
        case kSVValueInteger: value = {'n', {}, double(alt.value.integer)}; break;
        case kSVValueShortInteger: value = {'n', {}, double(alt.value.shortInteger)}; break;
        case kSVValueBoolean: value = {'b', alt.value.boolean ? "1" : "0"}; break;
        case kSVValueError: value.kind = 'e'; break;
        default: break;
        }
        // Has to follow the switch: the number cases assign a whole new Value, which would set
        // this flag back to false.
        value.date = (alt.formatFlags & (kSVFormatDate | kSVFormatTime)) != 0;
        // Blank cells and empty texts are left out, so a later lookup treats them the same as
        // cells that don't exist.
        if (alt.kind == kSVValueBlank || (value.kind == 's' && value.text.empty()))
            return;
        values[{cell.location.row, cell.location.column}] = value;
    });
    return values;
}

// Whether the workbook counts its dates from 1904: its DATEMODE record,
// read here apart from the importer.
bool CountsFrom1904(const fs::path& path)
{
    try {
        const std::string whole = grixtest::ReadWholeFile(path);
        const Bytes bytes(whole.begin(), whole.end());
        const TPPSFile file(StreamOf(bytes));
        for (const char* name : {"Workbook", "Book"}) {
            const PPS_BLOCK* entry = file.Search(file.Root(), name);
            if (!entry)
                continue;
            const LargeBlock::FillBytes stream = file.ReadStream(*entry);
            // Each record is a 2-byte id, a 2-byte length and the data, all little-endian. The
            // condition guarantees the four header bytes; a damaged length can carry the position
            // past the end, which simply ends the loop.
            for (size_t at = 0; at + 4 <= stream.size();) {
                const UInt16 id = UInt16(stream[at] | stream[at + 1] << 8);
                const size_t length = size_t(stream[at + 2] | stream[at + 3] << 8);
                // Leaves only the record loop, so the next stream name is still tried if this one
                // has no DATEMODE record.
                if (id == 0x000A) // the end of the globals
                    break;
                // The length is checked against both the record and the stream, since a cut file
                // can promise two bytes it doesn't hold.
                if (id == 0x0022 && length >= 2 && at + 6 <= stream.size())
                    return (stream[at + 4] | stream[at + 5]) != 0;
                at += 4 + length;
            }
        }
    } catch (const LException&) {
        // no compound file: counted from 1900
    }
    return false;
}

// The host keeps dates counted from 1904; the other reader gives the
// workbook's own serial numbers.
bool SameValue(const Value& expected, const Value& ours, bool from1904)
{
    if (expected.kind != ours.kind)
        return false;
    if (expected.kind == 'n') {
        // Only dates need converting, and only if the workbook counts from 1900; in a 1904
        // workbook both sides already use the same serial numbers.
        const double number = ours.date && !from1904 ? ExFormat::Serial1904To1900(ours.number) : ours.number;
        // The equality test comes first because two equal infinities differ by NaN, which fails
        // the tolerance test. The tolerance is relative but never below 1e-12: for 1000000 it
        // allows 1e-6, for 0.001 still 1e-12.
        return expected.number == number
            || std::fabs(expected.number - number) <= 1e-12 * std::max(1.0, std::fabs(expected.number));
    }
    return expected.text == ours.text;
}

// The picture drawn into a world of its frame's size, written as a PNG to look at.
void WritePicturePNG(PicHandle picture, const fs::path& path)
{
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    // At least 1 keeps an empty frame drawable, and at most 2000 bounds the memory. The sides are
    // limited separately, so a frame of 4000 by 1000 is squeezed to 2000 by 1000.
    const SInt16 width = SInt16(std::clamp(frame.right - frame.left, 1, 2000));
    const SInt16 height = SInt16(std::clamp(frame.bottom - frame.top, 1, 2000));
    qdtest::StWorld world(width, height);
    const Rect where {0, 0, height, width};
    DrawPicture(picture, &where);
    qdtest::WritePNG(world, path);
}

} // namespace

ExCorpusReport RunCorpus(SVPluginHost& host, const std::string& kind)
{
    ExCorpusReport result;
    const std::vector<fs::path> files = grixtest::CorpusFiles(kind);
    if (files.empty())
        return result;
    // Named so that it lives until the run is over; a temporary would be gone before the first
    // import.
    const grixtest::ResidentBundles resident(GRIX_APP_DIR);
    const fs::path expectedDir = grixtest::CorpusDir() / "expected-values" / kind;
    std::map<std::string, size_t> differences; // kind of difference -> cells
    std::map<std::string, std::string> examples;
    std::map<SInt32, std::vector<std::string>> refused;
    size_t expectedCells = 0;
    size_t matching = 0;
    size_t emptyTexts = 0;
    size_t sheetNames = 0;
    size_t sheetNamesMatching = 0;
    double slowest = 0;
    std::string slowestFile;
    // Adds to the tally of one kind of difference and keeps the first example only, so the report
    // stays short however many cells differ.
    const auto note = [&](const std::string& what, const std::string& example, size_t count = 1) {
        differences[what] += count;
        if (!examples.count(what))
            examples[what] = example;
    };

    for (const fs::path& path : files) {
        const std::string name = path.filename().string();
        Expected expected;
        const bool hasExpected = LoadExpected(expectedDir / (name + ".tsv"), expected);
        // Counted before the import, so the cells of a refused workbook lower the match rate. In
        // the end this total equals the matching cells plus all cells noted as different.
        expectedCells += expected.cells.size();

        FSSpec spec = SpecIn(path.parent_path(), name);
        SInt32 code = noErr;
        SVDocument document(&host);
        const auto start = std::chrono::steady_clock::now();
        try {
            code = document.ImportDocument(&spec);
        } catch (const LException& e) {
            code = e.GetErrorCode();
        }
        // A file the Excel importer refuses goes on to the text importer, which says so.
        constexpr SInt16 kTextFormat = 4;
        if (code == noErr && document.GetFileInfo().formatId == kTextFormat)
            code = kErrNotReadable;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > slowest) {
            slowest = seconds;
            slowestFile = name;
        }
        // A truncated sheet is no refusal: the part that was imported is still compared, and what
        // was cut off shows up as missing cells.
        if (code != noErr && code != kErrSheetTruncated) {
            refused[code].push_back(name);
            note("cell of a refused workbook", name, expected.cells.size());
            continue;
        }
        ExPictureCounts counts;
        SVPictureList& list = document.GetPictureList();
        // Pictures are numbered from 1. The counts can overlap, as one object may have an image, a
        // drawn shape and a text box, so they needn't add up to the number of objects.
        for (SInt32 index = 1; index <= SInt32(list.GetCount()); ++index) {
            SVPictureData entry;
            if (list.GetPicture(index, kSVPictureZoom100, entry) && entry.kind == kSVPictureQuickDraw)
                ++counts.images;
            counts.drawn += entry.preview != nullptr;
            counts.textBoxes += entry.textIndex != 0;
            ++counts.objects;
        }
        if (counts.objects > 0)
            result.pictures[name] = counts;
        // GRIX_QD_PNG_DIR: each picture and drawn shape as a PNG, to look at.
        if (const char* folder = std::getenv("GRIX_QD_PNG_DIR")) {
            for (SInt32 index = 1; index <= SInt32(list.GetCount()); ++index) {
                SVPictureData entry;
                const PicHandle picture = list.GetPicture(index, kSVPictureZoom100, entry);
                const std::string stem = (fs::path(folder) / (name + "." + std::to_string(index))).string();
                if (picture && entry.kind == kSVPictureQuickDraw)
                    WritePicturePNG(picture, stem + ".png");
                if (entry.preview)
                    WritePicturePNG(entry.preview, stem + ".shape.png");
            }
        }
        // Comes after the picture counts and PNGs, so a workbook without expected values still
        // contributes those.
        if (!hasExpected)
            continue;
        const bool from1904 = CountsFrom1904(path);

        // Expected sheets by name, in order (the other reader lists no chart sheets).
        std::vector<SInt32> ours(expected.sheets.size(), 0);
        // Sheet numbers start at 1, which leaves 0 in the list above to mean not found. Each
        // search begins after the last match: for expected A, C and a document with A, Chart, C,
        // the result is 1 and 3. A failed search leaves the start where it was, and repeated names
        // get different sheets.
        SInt32 next = 1;
        for (size_t i = 0; i < expected.sheets.size(); ++i) {
            ++sheetNames;
            for (SInt32 s = next; s <= document.GetSheetCount(); ++s) {
                if (SheetName(*document.GetSheet(s)) == expected.sheets[i]) {
                    ours[i] = s;
                    next = s + 1;
                    ++sheetNamesMatching;
                    break;
                }
            }
            if (!ours[i])
                note("sheet not found by name", name + ": " + expected.sheets[i]);
        }
        // Filled when a sheet is first needed, so each sheet is walked once and not once for every
        // expected cell.
        std::map<SInt32, std::map<std::pair<int, int>, Value>> values;
        for (const auto& [where, value] : expected.cells) {
            const auto [sheet, row, column] = where;
            const SInt32 mine = sheet < SInt32(ours.size()) ? ours[size_t(sheet)] : 0;
            if (!mine) {
                note("cell of a missing sheet", name);
                continue;
            }
            if (!values.count(mine))
                values[mine] = SheetValues(*document.GetSheet(mine));
            const auto found = values[mine].find({row, column});
            if (found == values[mine].end()) {
                // The other reader writes texts of no characters; here they are no text at all.
                if (value.kind == 's' && value.text.empty()) {
                    ++emptyTexts;
                    // Takes back what was counted when the file was loaded, so empty texts affect
                    // neither side of the rate. Those in refused workbooks or missing sheets never
                    // get here and stay counted.
                    --expectedCells;
                    continue;
                }
                note("cell missing", name + " " + std::to_string(row) + "," + std::to_string(column) + " " + value.text);
                continue;
            }
            if (SameValue(value, found->second, from1904)) {
                ++matching;
                continue;
            }
            std::ostringstream example;
            example.precision(17);
            example << name << " " << row << "," << column << ": expected " << value.kind << " "
                    << (value.kind == 'n' ? std::to_string(value.number) : value.text) << ", got "
                    << found->second.kind << " " << (found->second.kind == 'n' ? std::to_string(found->second.number)
                                                                                   : found->second.text);
            // The label holds only the kinds, such as "kind n read as s", so that equal faults add
            // up under one entry while the values go into the example.
            note(value.kind != found->second.kind ? std::string("kind ") + value.kind + " read as " + found->second.kind
                                                  : std::string("different ") + value.kind,
                example.str());
        }
    }

    std::ostringstream report;
    report << files.size() << " workbooks, " << expectedCells << " expected cells, " << matching << " match ("
           << (expectedCells ? 100.0 * double(matching) / double(expectedCells) : 100.0) << " %; " << emptyTexts
           << " empty texts left out); sheet names "
           << sheetNamesMatching << " of " << sheetNames << "; slowest " << slowestFile << " " << slowest << " s\n";
    // Inside this loop the name kind means a kind of difference and hides the function's
    // parameter.
    for (const auto& [kind, count] : differences)
        report << "  " << count << " " << kind << " (e.g. " << examples[kind] << ")\n";
    for (const auto& [code, names] : refused) {
        report << "  refused with " << code << ":";
        for (const std::string& n : names)
            report << " " << n;
        report << "\n";
    }
    if (!result.pictures.empty())
        report << "  pictures (objects, images, drawn shapes, text boxes):\n";
    for (const auto& [file, counts] : result.pictures)
        report << "    " << file << ": " << counts.objects << " " << counts.images << " " << counts.drawn << " "
               << counts.textBoxes << "\n";
    result.files = files.size();
    result.expectedCells = expectedCells;
    result.matching = matching;
    result.sheetNames = sheetNames;
    result.sheetNamesMatching = sheetNamesMatching;
    result.refused = refused;
    result.text = report.str();
    return result;
}

void ExCorpusFixture::SetUp()
{
    // The base class is set up first and torn down last, so the callbacks are installed and
    // removed while its environment exists.
    TestAppFixture::SetUp();
    // The host's own picture service: metafiles and bitmaps are drawn by it.
    SVCallbacks::InstallCallbacks(&TCallBack::CallBack);
    FSSpec application = SpecIn(GRIX_APP_DIR, "Grix");
    mHost.LookForPlugins(mHost.GetImporterList(), application, kSVPluginValidImporter);
}

void ExCorpusFixture::TearDown()
{
    // The callbacks are shared by the process, so they are taken out here and don't reach tests
    // that run without this fixture.
    SVCallbacks::InstallCallbacks(nullptr);
    TestAppFixture::TearDown();
}

} // namespace extest
