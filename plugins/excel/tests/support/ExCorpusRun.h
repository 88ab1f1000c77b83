// The corpus of one kind (biff8, biff5) through the real plug-in host, the
// built bundles and a document, compared cell by cell with the values another
// reader saw (corpus/expected-values; see its README for that reader's gaps).
#pragma once

#include "app/SVAppCore.h"
#include "pluginhost/SVPluginHost.h"
#include "pluginhost/tests/PluginHostTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace extest {

// What a workbook's sheets hold of pictures: every object, those with an
// image, those with a drawn shape, those with a text box.
struct ExPictureCounts {
    size_t objects = 0;
    size_t images = 0;
    size_t drawn = 0;
    size_t textBoxes = 0;
};

struct ExCorpusReport {
    size_t files = 0;
    size_t expectedCells = 0; // with a reference value, empty texts left out
    size_t matching = 0;
    size_t sheetNames = 0;
    size_t sheetNamesMatching = 0;
    std::map<SInt32, std::vector<std::string>> refused; // code -> files
    std::map<std::string, ExPictureCounts> pictures;    // file -> its pictures, for files that have any
    std::string text; // the summary, with the kinds of differences
};

// Imports every file of corpus/<kind> through the host, every bundle held loaded meanwhile.
ExCorpusReport RunCorpus(SVPluginHost& host, const std::string& kind);

// The application's importers found beside GRIX_APP_DIR.
class ExCorpusFixture : public pluginhosttest::TestAppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    SVAppCore mApp;
    SVPluginHost mHost;
};

} // namespace extest
