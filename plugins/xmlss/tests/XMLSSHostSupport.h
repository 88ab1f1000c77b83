// The XML spreadsheet bundles through the real host: the application's
// plug-in host finds the built bundles, documents import and export through
// them, and a document's sheets are read back through the export walks.
#pragma once

#include "app/SVAppCore.h"
#include "app/SVDocument.h"
#include "model/SVSheet.h"
#include "model/tests/SheetCellWalk.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "plugins/xmlss/tests/XMLSSTestSupport.h"
#include "testing/Corpus.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace xmlsstest {

namespace fs = std::filesystem;

// The FSSpec of an existing item, whatever its name's length.
inline FSSpec SpecOf(const fs::path& path)
{
    FSRef ref {};
    FSSpec spec {};
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr) << path;
    EXPECT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr), noErr) << path;
    return spec;
}

// The FSSpec of a file that need not exist in an existing folder.
inline FSSpec SpecIn(const fs::path& folder, const std::string& name)
{
    const FSSpec parent = SpecOf(folder);
    FSRef ref {};
    FSCatalogInfo info {};
    FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, nullptr);
    FSGetCatalogInfo(&ref, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr);
    Str255 pascal;
    pascal[0] = UInt8(name.size());
    std::memcpy(pascal + 1, name.data(), name.size());
    FSSpec spec {};
    const OSErr err = FSMakeFSSpec(parent.vRefNum, long(info.nodeID), pascal, &spec);
    EXPECT_TRUE(err == noErr || err == fnfErr) << err;
    return spec;
}

struct SnapshotCell {
    std::string text;
    UInt8 kind = kSVValueText;
    double number = 0;
    UInt8 byte = 0;
    UInt32 formatFlags = 0;
    UInt16 flags = 0;
    std::vector<SVFFormatRun> runs;
    SVFCellStyle style {};
};

struct SnapshotSheet {
    std::string name;
    std::map<std::pair<int, int>, SnapshotCell> cells; // by row, then column
    std::vector<SVFMergedArea> merges;
    std::vector<SVFRowData> rows;
    std::vector<SVFColumnData> columns;

    const SnapshotCell* Cell(int row, int column) const
    {
        auto found = cells.find({row, column});
        return found == cells.end() ? nullptr : &found->second;
    }
};

// Every sheet of the document as the export walks hand it out (texts in UTF-16).
inline std::vector<SnapshotSheet> Snapshot(SVDocument& document)
{
    std::vector<SnapshotSheet> sheets;
    for (SInt32 index = 1; index <= document.GetSheetCount(); ++index) {
        SVSheet& sheet = *document.GetSheet(index);
        SnapshotSheet snapshot;
        snapshot.name = HandleUTF8(sheet.GetSheetNameH());
        sheet.SetExportArea(SVCellArea {{1, 1}, {0xFFFF, 0xFFFF}});
        sheet.BeginExport();
        ForEachExportedCell(sheet, [&](const SVFCellData& cell, const SVFCellText& text,
                                       const SVFCellAltData& value, const SVFCellStyle& style) {
            SnapshotCell& out = snapshot.cells[{cell.location.row, cell.location.column}];
            out.text = text.text ? ToUTF8(text.text, text.textLength) : std::string();
            out.kind = value.kind;
            out.number = value.value.number;
            out.byte = value.value.bytes[0];
            out.formatFlags = value.formatFlags;
            out.flags = cell.flags;
            if (text.runs)
                out.runs.assign(text.runs, text.runs + text.runCount);
            out.style = style;
        });
        SVFMergedArea area {};
        while (sheet.GetNextMergedCellsArea(area))
            snapshot.merges.push_back(area);
        SVFRowData row {};
        while (sheet.GetNextRow(row))
            snapshot.rows.push_back(row);
        SVFColumnData column {};
        while (sheet.GetNextColumn(column))
            snapshot.columns.push_back(column);
        sheet.EndExport();
        sheets.push_back(std::move(snapshot));
    }
    return sheets;
}

// The application's resources are current and its plug-in host has found
// the built bundles, as while Grix runs.
class XMLSSHost : public testing::Test {
protected:
    void SetUp() override
    {
        FSRef ref {};
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &mAppResources), noErr);
        UseResFile(mAppResources);
        SVCallbacks::InstallCallbacks(nullptr);
        // The host loads the bundle for each run and unloads it after; one more
        // reference keeps it (and the XML library) resident, so that a run does
        // not load and relocate them again.
        mResident = dlopen(GRIX_APP_DIR "/Importers/40-XMLSpreadsheet.bundle/Contents/Linux/40-XMLSpreadsheet.so",
            RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mResident, nullptr) << dlerror();
        mResidentExporter = dlopen(GRIX_APP_DIR "/Exporters/XMLSpreadsheet.bundle/Contents/Linux/XMLSpreadsheet.so",
            RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mResidentExporter, nullptr) << dlerror();
        mApplication = SpecIn(GRIX_APP_DIR, "grix");
        mHost.Initialize(mApplication);
    }
    void TearDown() override
    {
        SVCallbacks::FinalizeExport();
        if (mResidentExporter)
            dlclose(mResidentExporter);
        if (mResident)
            dlclose(mResident);
        CloseResFile(mAppResources);
    }

    // Imports the file into a new document through the importer the host chooses.
    SInt32 ImportFile(const FSSpec& file, std::unique_ptr<SVDocument>& outDocument)
    {
        outDocument = std::make_unique<SVDocument>(&mHost);
        SVDocument& document = *outDocument;
        return SVGuarded([&]() -> SInt32 { return document.ImportDocument(&file); });
    }

    // Exports the document (all sheets, or the shown one within the area) with
    // the exporter of the format; the run's result.
    SInt32 ExportFile(SVDocument& document, const FSSpec& target, bool allSheets,
                      const SVCellArea& area = SVCellArea {{1, 1}, {0xFFFF, 0xFFFF}}, UInt16 format = kXMLFormat)
    {
        for (SInt32 i = 1; i <= document.GetSheetCount(); ++i)
            document.GetSheet(i)->SetExportArea(allSheets ? SVCellArea {{1, 1}, {0xFFFF, 0xFFFF}} : area);
        document.ResetExportCursors();
        SVCallbacks::SetCurrentDocument(&document);
        const SInt32 result = mHost.ExportToFileByType(target, format, allSheets);
        SVCallbacks::FinalizeExport();
        return result;
    }

    static constexpr UInt16 kXMLFormat = 8;
    SInt16 mAppResources = -1;
    void* mResident = nullptr;
    void* mResidentExporter = nullptr;
    SVAppCore mApp;
    SVPluginHost mHost;
    FSSpec mApplication {};
};

} // namespace xmlsstest
