// The text bundles as Grix runs them: the application's plug-in host and
// delimiter settings, documents made by the real importer or exported through
// the real exporter, and a scratch folder for their files.
#pragma once

#include "app/tests/BundleHostFixture.h"
#include "model/SVSheet.h"
#include "pluginhost/TCallBack.h"
#include "toolbox/text/UTF8Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace texthosttest {

using namespace pluginhosttest;

constexpr UInt16 kTextFormat = 4;

struct TextCell {
    UInt16 row;
    UInt16 column;
    std::u16string text;
    UInt8 alignment = 0; // kSVAlign...
};

typedef std::map<std::pair<UInt16, UInt16>, std::string> CellTexts;

// Every cell of the document's first sheet, (row, column) to its text in UTF-8.
inline CellTexts CellsOf(SVDocument& document)
{
    CellTexts cells;
    if (document.GetSheetCount() < 1)
        return cells;
    SVSheet& sheet = *document.GetSheet(1);
    sheet.SetExportArea(kSVWholeSheet);
    sheet.BeginExport();
    for (;;) {
        SVFCellText text {};
        text.textEncoding = kSVFirstUnicodeEncoding;
        SVFCellData cell {};
        cell.content.text = &text;
        if (!sheet.GetNextCell(cell))
            break;
        cells[{cell.location.row, cell.location.column}]
            = grix::text::ToUTF8(static_cast<const UniChar*>(text.text), text.textLength / 2);
    }
    sheet.EndExport();
    return cells;
}

class TextAppHost : public BundleHostFixture {
protected:
    // The host's service entry, through which the exporter names what it could not write.
    TextAppHost() : BundleHostFixture(&TCallBack::CallBack) {}

    void SetUp() override
    {
        BundleHostFixture::SetUp();
        mApp.SetColumnDelimiterByName(false);
    }

    // A one-sheet workbook of the cells, as an importer makes it, saved as text in the encoding
    // with the column delimiter (rows end with "Return"); the run's result.
    SInt32 Export(const std::vector<TextCell>& cells, UInt32 encoding, UInt16 columnKind, const std::string& name)
    {
        SVDocument source(&mHost);
        SVCallbacks::SetCurrentDocument(&source);
        SVFCallbackData sheet {};
        SVCallbacks::AddSheet(&sheet);
        EXPECT_EQ(sheet.error, noErr);
        for (const TextCell& cell : cells) {
            SVFCellStyle style {};
            style.alignment = UInt8(cell.alignment << kSVHorizontalShift);
            SVFCellText text {};
            text.text = const_cast<char16_t*>(cell.text.data());
            text.textLength = UInt32(cell.text.size() * 2);
            text.textEncoding = kSVFirstUnicodeEncoding;
            SVFCallbackData data {};
            data.record.cell.content = {&style, &text};
            data.record.cell.location = {cell.row, cell.column};
            SVCallbacks::AddCell(&data);
            EXPECT_EQ(data.error, noErr);
        }
        SVCallbacks::FinalizeImport();
        source.SelectSheet(1);

        SVDelimData& delimiters = *mApp.GetPrefs().GetExportDelimData();
        delimiters.columnKind = columnKind;
        delimiters.rowKind = kSVDelimiterReturn;
        mApp.GetPrefs().SetExportEncoding(encoding);
        source.GetSheet(1)->SetExportArea(kSVWholeSheet);
        source.ResetExportCursors();
        SVCallbacks::SetCurrentDocument(&source);
        const SInt32 result = mHost.ExportToFileByType(SpecIn(mScratch.Path(), name), kTextFormat, true);
        SVCallbacks::FinalizeExport();
        SVCallbacks::SetCurrentDocument(nullptr);
        return result;
    }

    // The file opened in Grix, read in the encoding where it is no UTF-8; the run's result.
    SInt32 Import(const std::string& name, UInt32 encoding, UInt16 columnKind, std::unique_ptr<SVDocument>& outDocument)
    {
        SVDelimData& delimiters = *mApp.GetPrefs().GetImportDelimData();
        delimiters.columnKind = columnKind;
        delimiters.rowKind = kSVDelimiterReturn;
        mApp.GetPrefs().SetImportEncoding(encoding);
        return ImportFile(name, outDocument);
    }

    std::string Bytes(const std::string& name)
    {
        std::ifstream in(mScratch.Path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

} // namespace texthosttest
