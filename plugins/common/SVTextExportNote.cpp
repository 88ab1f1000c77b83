#include "plugins/common/SVTextExportNote.h"

#include "plugins/common/ExFormat.h"
#include "plugins/common/SVImporter.h"
#include "protocol/SVCellRecords.h"

#include <algorithm>

namespace {

std::string Counted(UInt32 count, const char* one, const char* many)
{
    return SVNamedCells::Grouped(count) + " " + (count == 1 ? one : many);
}

} // namespace

void SVTextExportNote::BeginSheet(const SVSheetName* name)
{
    mLostCharacters.BeginSheet(name);
    mFilledDates.BeginSheet(name);
    mSheetColumns.reset();
    mSheetLastRow = 0;
    mSheetCounted = false;
}

void SVTextExportNote::HiddenCell(GridCell cell, bool rowHidden, bool columnHidden)
{
    ++mHiddenCells;
    if (!mSheetCounted) {
        mSheetCounted = true;
        ++mHiddenSheets;
    }
    if (rowHidden && cell.row != mSheetLastRow) {
        mSheetLastRow = cell.row;
        ++mHiddenRows;
    }
    if (columnHidden && cell.column >= 1 && cell.column <= kColumns && !mSheetColumns[cell.column - 1]) {
        mSheetColumns[cell.column - 1] = true;
        ++mHiddenColumns;
    }
}

bool SVTextExportNote::IsFilledDate(const SVFCellText& text)
{
    const SVFCellAltData* value = text.altData;
    if (!value || !text.text || text.textLength != kExFilledCellLength * sizeof(UniChar))
        return false;
    if (value->kind != kSVValueNumber && value->kind != kSVValueInteger && value->kind != kSVValueShortInteger)
        return false;
    const UniChar* units = static_cast<const UniChar*>(text.text);
    return SVFormatIsDate(value->formatFlags)
        && std::all_of(units, units + kExFilledCellLength, [](UniChar unit) { return unit == '#'; });
}

std::string SVTextExportNote::HiddenSentence() const
{
    if (mHiddenCells == 0)
        return {};
    std::string sentence = "Hidden rows and columns are not written: " + Counted(mHiddenCells, "cell", "cells") + " of ";
    if (mHiddenRows > 0)
        sentence += Counted(mHiddenRows, "row", "rows");
    if (mHiddenRows > 0 && mHiddenColumns > 0)
        sentence += " and ";
    if (mHiddenColumns > 0)
        sentence += Counted(mHiddenColumns, "column", "columns");
    if (mHiddenSheets > 1)
        sentence += " in " + Counted(mHiddenSheets, "sheet", "sheets");
    return sentence + (mHiddenCells == 1 ? " was left out." : " were left out.");
}

std::string SVTextExportNote::Message() const
{
    std::string message;
    for (const std::string& sentence : {mLostCharacters.Message(), HiddenSentence(),
             mFilledDates.Sentence("Dates and times before 1900 or after the year 9999 show as \xE2\x80\x9C#\xE2\x80\x9D and "
                                   "were written so in")}) {
        if (sentence.empty())
            continue;
        message += message.empty() ? "" : " ";
        message += sentence;
    }
    return message;
}

void SVTextExportNote::Report(SVParamBlock* params) const
{
    const std::string message = Message();
    if (!message.empty())
        CallBackSetError(params, message.c_str());
}
