// Shared by the text plug-in tests: run the importer or exporter `main`
// in-process against the fake host.
#pragma once

#include "plugins/common/SVExporter.h"
#include "plugins/common/SVImporter.h"
#include "plugins/common/tests/SVFakeHost.h"

#include <string>
#include <tuple>
#include <vector>

namespace grixtest {

inline void ImporterMain(XBlock* block) { SVImporterMain(block); }
inline void ExporterMain(XBlock* block) { SVExporterMain(block); }

// A cell as (row, column, UTF-8 text), for comparing.
typedef std::tuple<int, int, std::string> Cell;

inline std::vector<Cell> CellsOf(const SVFakeHost& host, size_t sheet = 0)
{
    std::vector<Cell> cells;
    if (sheet < host.sheets.size())
        for (const RecordedCell& c : host.sheets[sheet].cells)
            cells.emplace_back(c.row, c.column, c.Utf8());
    return cells;
}

// Imports the bytes as the file "in.txt".
inline SInt32 ImportBytes(SVFakeHost& host, const std::string& bytes)
{
    host.files["in.txt"] = bytes;
    return host.RunImport(ImporterMain, "in.txt");
}

} // namespace grixtest
