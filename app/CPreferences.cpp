#include "app/CPreferences.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextEncoding.h"

namespace {

constexpr SInt16 kDefaultPoints = 9;

// The script of each slot before the system and symbol slots.
constexpr ScriptCode kSlotScripts[kSVFontSlotSystem] = {
    smRoman, smHebrew, smArabic, smCyrillic, smJapanese, smTradChinese, smSimpChinese, smKorean,
    smCentralEuroRoman, smThai};

} // namespace

void CPreferences::SetDefaults()
{
    const SVDelimData delimiters{kSVDelimiterTab, kSVDelimiterReturn, 0, 0, 1, 0, {0, 0}};
    mImportDelim = delimiters;
    mExportDelim = delimiters;
    mImportEncoding = kTextEncodingMacRoman;
    mImportPlatform = 1;
    DeleteCustomDelims();
    SetDefaultFontInfo();
}

void CPreferences::SetDefaultFontInfo()
{
    for (int slot = 0; slot < kSVFontSlotCount; ++slot) {
        const ScriptCode script = slot < kSVFontSlotSystem ? kSlotScripts[slot] : smRoman;
        const SInt16 font = slot == kSVFontSlotSymbol ? 0 : SInt16(GetScriptVariable(script, smScriptAppFond));
        mFontStyles[slot] = TextStyle{font, 0, 0, kDefaultPoints, RGBColor{0, 0, 0}};
    }
}

void CPreferences::DeleteHandles(TArray<Handle>& ioList)
{
    for (ArrayIndexT i = ArrayIndexT(ioList.GetCount()); i >= 1; --i) {
        Handle delimiter = ioList[i];
        ioList.RemoveItemsAt(1, i);
        if (delimiter)
            DisposeHandle(delimiter);
    }
}

void CPreferences::DeleteCustomDelims()
{
    DeleteHandles(mColumnDelims);
    DeleteHandles(mRowDelims);
}

void CPreferences::FillSVDelimitersRecord(const SVDelimData& inData, UInt32 inEncoding, SVDelimiters& ioRecord) const
{
    ioRecord.encoding = inEncoding;
    ioRecord.columnKind = SInt16(inData.columnKind);
    ioRecord.rowKind = SInt16(inData.rowKind);
    Handle column = nullptr;
    if (inData.columnKind == UInt16(kSVDelimiterCustom) && inData.columnIndex != 0)
        mColumnDelims.FetchItemAt(ArrayIndexT(inData.columnIndex), column);
    if (ioRecord.columnKind == kSVDelimiterCustom && !column)
        ioRecord.columnKind = kSVDelimiterTab;
    Handle row = nullptr;
    if (inData.rowKind == UInt16(kSVDelimiterCustom) && inData.rowIndex != 0)
        mRowDelims.FetchItemAt(ArrayIndexT(inData.rowIndex), row);
    if (ioRecord.rowKind == kSVDelimiterCustom && !row)
        ioRecord.rowKind = kSVDelimiterReturn;
    ioRecord.customColumn = column;
    ioRecord.customRow = row;
    ioRecord.flags = inData.sheetNames == 1 ? kSVDelimitersWriteSheetNames : 0;
}
