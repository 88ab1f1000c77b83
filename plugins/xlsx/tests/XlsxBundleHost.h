// The Open XML bundle through the application's plug-in host: workbooks made
// in a test are written to a file and imported into a document, as Grix
// imports them, and the document's cells read back.
#pragma once

#include "app/SVAppCore.h"
#include "app/SVDocument.h"
#include "model/SVSheet.h"
#include "model/tests/SheetCellWalk.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "pluginhost/TCallBack.h"
#include "pluginhost/tests/PluginHostTestSupport.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace xlsxtest {

// A cell of a sheet as the export walk hands it out: its text (UTF-8), its value, its first run's
// text style and its cell style.
struct SheetCell {
    std::string text;
    SVFCellAltData value {};
    SVFTextStyle run {};
    SVFCellStyle style {};
};

// The cells of the sheet by row and column.
inline std::map<std::pair<UInt16, UInt16>, SheetCell> CellsOf(SVSheet& sheet)
{
    std::map<std::pair<UInt16, UInt16>, SheetCell> cells;
    ForEachCellOfSheet(sheet, [&](const SVFCellData& cell, const SVFCellText& text, const SVFCellAltData& value,
                                   const SVFCellStyle& style) {
        SheetCell& out = cells[{cell.location.row, cell.location.column}];
        out.text = text.text ? Utf8Of(static_cast<const UniChar*>(text.text), text.textLength / 2) : "";
        out.value = value;
        if (text.runs && text.runCount > 0)
            out.run = text.runs[0].style;
        out.style = style;
    });
    return cells;
}

class XlsxBundleHost : public testing::Test {
protected:
    void SetUp() override
    {
        mResources = pluginhosttest::OpenResources(GRIX_APP_RSRC);
        ASSERT_NE(mResources, -1);
        UseResFile(mResources);
        SVCallbacks::InstallCallbacks(nullptr);
        FSSpec application = pluginhosttest::SpecIn(GRIX_APP_DIR, "grix");
        mHost.Initialize(application);
    }
    void TearDown() override
    {
        SVCallbacks::SetCurrentDocument(nullptr);
        CloseResFile(mResources);
    }

    // Imports a workbook made in the test, from a file of its own, into the document.
    SInt32 ImportPackage(SVDocument& document, const std::string& package)
    {
        const std::filesystem::path folder = testing::TempDir();
        const std::string name = std::string("grix-") + testing::UnitTest::GetInstance()->current_test_info()->name()
            + ".xlsx";
        {
            std::ofstream file(folder / name, std::ios::binary);
            file.write(package.data(), std::streamsize(package.size()));
        }
        const FSSpec spec = pluginhosttest::SpecIn(folder, name);
        const SInt32 result = document.ImportDocument(&spec);
        std::filesystem::remove(folder / name);
        return result;
    }

    SInt16 mResources = -1;
    SVPluginHost mHost;
};

// With the host's services (fonts matched under the application's preferences, pictures), as the
// application runs the importers.
class XlsxServedBundleHost : public XlsxBundleHost {
protected:
    void SetUp() override
    {
        XlsxBundleHost::SetUp();
        SVCallbacks::InstallCallbacks(&TCallBack::CallBack);
    }
    void TearDown() override
    {
        SVCallbacks::InstallCallbacks(nullptr);
        XlsxBundleHost::TearDown();
    }

    SVAppCore mApp;
};

} // namespace xlsxtest
