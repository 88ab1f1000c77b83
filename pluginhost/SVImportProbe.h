// Whether an importer recognises a file, cheaply enough for every file of an
// Open dialog's folder: the importers stay loaded while the probe lives, and a
// file costs only their own acceptance checks on its first bytes (signatures
// and the check-file phase), never an import. An importer that takes any file
// its entries match without looking at it (delimited text) proves nothing about
// a file and is not asked.
#pragma once

#include "pluginhost/SVPluginData.h"

#include <vector>

class SVPluginList;

class SVImportProbe {
public:
    /// Loads and describes the importers of the list.
    explicit SVImportProbe(const SVPluginList& inImporters);
    /// Unloads them.
    ~SVImportProbe();
    SVImportProbe(const SVImportProbe&) = delete;
    SVImportProbe& operator=(const SVImportProbe&) = delete;

    /// Whether an importer that looks at contents takes the file.
    bool Recognises(const FSSpec& inFile);

private:
    struct Importer {
        SVPluginData data;
        XDescribe describe;
    };
    std::vector<Importer> mImporters;
};
