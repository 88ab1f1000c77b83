// The workbook globals: the records from the stream's first BOF to its EOF,
// with the lists that sheets and cells look things up in (fonts, cell
// formats, number formats, palette, shared strings, names), and the sheets.
#pragma once

#include "plugins/common/ExFormatList.h"
#include "plugins/excel/drawing/EsPicture.h"
#include "plugins/excel/globals/ExBoundSheet.h"
#include "plugins/excel/globals/ExExternSheet.h"
#include "plugins/excel/globals/ExFontList.h"
#include "plugins/excel/globals/ExName.h"
#include "plugins/excel/globals/ExPalette.h"
#include "plugins/excel/globals/ExSST.h"
#include "plugins/excel/globals/ExXFList.h"
#include "plugins/excel/sheet/ExSheet.h"

#include <memory>

class ExRecordVariants;

class ExWorkbook {
public:
    // Reads the first record; when it is the BOF of the variants' version,
    // every global record and then every sheet. Throws kErrEncrypted for an
    // encrypted workbook, the host's errors (font service, keep-alive),
    // kErrNotReadable for sheets that overlap beyond reason, memory errors.
    ExWorkbook(const ExRecordStream& stream, const ExRecordVariants& variants);
    ~ExWorkbook();
    ExWorkbook(const ExWorkbook&) = delete;
    ExWorkbook& operator=(const ExWorkbook&) = delete;

    // Whether the stream begins with the BOF of the variants' version.
    bool IsOwnVersion() const { return mOwnVersion; }
    UInt16 GetBuild() const { return mBuild; }

    const ExRecordStream& GetStream() const { return mStream; }
    const ExRecordVariants& GetVariants() const { return mVariants; }
    const std::vector<ExBoundSheet>& GetBoundSheets() const { return mBoundSheets; }
    const std::vector<ExName>& GetNameList() const { return mNames; }
    // The external-sheet table as far as it was read; null before EXTERNSHEET.
    const ExExternSheet* GetExternSheet() const { return mHasExternSheet ? &mExternSheet : nullptr; }
    // The readable sheets in BOUNDSHEET order.
    const std::vector<std::unique_ptr<ExSheet>>& GetSheets() const { return mSheets; }
    // The 0-based place among GetSheets of the sheet of a BOUNDSHEET; -1 when
    // that sheet was not kept (a macro or module sheet, damage).
    SInt32 GetSheetPosition(UInt16 boundIndex) const
    {
        return boundIndex < mSheetOfBound.size() ? mSheetOfBound[boundIndex] : -1;
    }
    // Cell records of all sheets, the base of the progress shown.
    UInt64 CalculateCellCount() const;

    // Lookups of sheets and cells
    const ExFont* GetFontByFontIndex(UInt16 index) const { return mFonts.GetFontByIndex(index); }
    const ExFont* GetFontByXFIndex(UInt16 index) const;
    // The first font's wanted encoding; 0 without fonts.
    UInt32 GetDefaultEncoding() const { return mFonts.GetDefaultEncoding(); }
    bool GetColorByIndex(RGBColor& color, UInt16 index) const { return mPalette.GetColorByIndex(color, index); }
    const ExXF* GetXFByIndex(UInt16 index) const { return mXFs.GetXFByIndex(index); }
    size_t GetXFCount() const { return mXFs.GetCount(); }
    ExSST* GetStringsTable() { return mStrings.get(); }
    ExFormatList& GetFormatList() { return mFormats; }
    const EsPalette& GetPalette() const { return mPalette; }
    // The encoding of 8-bit texts: the CODEPAGE record's, else the variants' initial one.
    UInt32 GetTextEncoding() const { return mTextEncoding; }
    bool HasCodePage() const { return mHasCodePage; }
    // The average digit width of XF 0's font in pixels; 0 without it.
    double GetNormalCharWidth() const { return mNormalCharWidth; }
    // The number format of a cell format (0, General, without the XF).
    UInt16 GetFormatID(UInt16 xfIndex) const;
    // A picture of the drawing group's blip store by its 1-based id; null without one.
    const EsBSE* GetBlipByID(UInt16 id) const { return mDrawingRoot ? mDrawingRoot->GetBlipByID(id) : nullptr; }

private:
    void ReadGlobalRecords(UInt32 offset);
    void ReadBoundSheet(const ExRecord& record);
    void ReadFontRun(UInt32& offset);
    void ReadXFRun(UInt32& offset);
    void ReadFormatRun(UInt32& offset);
    UInt32 ReadDrawing(const ExRecord& record);
    void CalculateNormalCharWidth();
    void ReadSheets();

    const ExRecordStream& mStream;
    const ExRecordVariants& mVariants;
    bool mOwnVersion = false;
    UInt16 mVersion = 0;
    UInt16 mBuild = 0;
    std::vector<ExBoundSheet> mBoundSheets;
    std::vector<ExName> mNames;
    std::vector<std::unique_ptr<ExSheet>> mSheets;
    std::vector<SInt32> mSheetOfBound;
    ExExternSheet mExternSheet;
    bool mHasExternSheet = false;
    std::unique_ptr<ExSST> mStrings;
    ExFontList mFonts;
    ExXFList mXFs;
    ExFormatList mFormats;
    ExPalette mPalette;
    UInt32 mTextEncoding;
    bool mHasCodePage = false;
    double mNormalCharWidth = 0.0;
    std::unique_ptr<EsPicture> mDrawingRoot;
};
