// The import driver: opens the workbook stream of a compound file and reads
// the workbook (phase 0), then hands it to the host sheet by sheet (phase 1):
// the sheet, its rows each followed by its cells, its columns and merged
// areas; after the last sheet the named areas.
#pragma once

#include "plugins/common/ExFormat.h"
#include "plugins/excel/globals/ExWorkbook.h"
#include "protocol/XPluginProtocol.h"

#include <memory>
#include <vector>

class ExFormat;
class ExRecordVariants;
class TPPSFile;
struct PPS_BLOCK;

class ExRegainer {
public:
    explicit ExRegainer(const ExRecordVariants& variants);
    ~ExRegainer();
    ExRegainer(const ExRegainer&) = delete;
    ExRegainer& operator=(const ExRegainer&) = delete;

    // The workbook stream of the variants' version: the first of "Workbook"
    // and "Book" whose BOF record names that version, whatever its name
    // would suggest (writers mix them up). Null when there is none.
    static const PPS_BLOCK* FindWorkbookStream(const TPPSFile& file, const ExRecordVariants& variants);

    // Reads the workbook of the variants' version. Throws kErrNotReadable
    // without such a stream, kErrEncrypted, the compound file's and the
    // host's errors.
    void OpenExcelDocument(const TPPSFile& file);
    // Reads a workbook stream directly (the same checks).
    void OpenWorkbookStream(LargeBlock::FillBytes bytes);

    // Delivers the whole workbook. True when cells beyond the rows or columns
    // a sheet holds were left out. A callback's error is thrown.
    bool HandleImport();

    const ExWorkbook* GetWorkbook() const { return mWorkbook.get(); }

    // A picture's bytes as a QuickDraw picture the caller owns: a PICT is
    // copied, every other kind goes to the host's picture service; null when
    // nothing could be made of them. The service's error is thrown.
    static PicHandle GetConvertedPicture(const std::vector<UInt8>& bytes, Rect& frame, SInt16 kind, bool compressed);

    // An XF onto the outputs: a font index without a font, and a fill
    // pattern past the known ones, leave theirs.
    void GetStyle(const ExXF& xf, SVFTextStyle& text, UInt32& encoding, SVFCellStyle& style) const;

private:
    // An XF mapped onto the sheet defaults, made once per XF.
    struct MappedStyle {
        bool made = false;
        bool exists = false;
        SVFCellStyle style;
        SVFFormatRun run;
        UInt32 encoding;
        ExFormat* format; // the XF's own number format
    };
    // The XF's mapping, made on its first use; null for an XF that does not exist.
    const MappedStyle* StyleOf(UInt16 xfIndex)
    {
        if (xfIndex < mStyles.size() && mStyles[xfIndex].made)
            return mStyles[xfIndex].exists ? &mStyles[xfIndex] : nullptr;
        return MapStyle(xfIndex);
    }
    const MappedStyle* MapStyle(UInt16 xfIndex);
    ExFormat* FormatOf(UInt16 formatID);
    // The colour of a format's text section on the run (none leaves it).
    void ApplyFormatColor(ExFormat* format, SVFTextStyle& text);
    // The colour a section names, [Color n] from the workbook's palette (none leaves it).
    void ApplyColorIndex(UInt8 colorIndex, RGBColor& color) const;

    void MakeDefaults();
    void FillSheetData(const ExSheet& sheet, SVFSheetData& record, SVSheetName& name);
    bool FillRowData(const ExSheet& sheet, const ExRow& row, SVFRowData& record);
    bool FillColumnData(const ExSheet& sheet, const ExColInfo& entry, SVFColumnData& record);
    void DeliverSheet(const ExSheet& sheet);
    void DeliverPictures(const ExSheet& sheet);
    // The shapes a group holds in its own record (its other shapes come with objects of their own).
    void DeliverGroupMembers(const ExSheet& sheet, SInt32 drawing);
    // An object at its cell anchor, or at the sheet pixels a group places it at.
    void DeliverPicture(const ExGraphicObject& object, EsObject* drawing, const SVAnchorPixels* placed);
    // The picture with the drawing's outline drawn over it, as a picture shape draws its line (the
    // picture itself when there is no outline, or when it cannot be drawn); size: the picture's frame.
    static PicHandle DrawOutlineOver(EsObject* drawing, PicHandle picture, const Rect& size);
    // A cell anchor (1-based) through the host into sheet pixels; false when the host cannot.
    bool ConvertAnchor(const SVAnchorCells& cells, SVAnchorPixels& pixels);
    // The sheet rectangle of a shape that a group places (an index among the sheet's groups): its
    // child anchor mapped from the group's coordinate space onto the group's rectangle.
    bool PlaceInGroup(const ExSheet& sheet, const EsShapeContainer& shape, SInt32 group, SVAnchorPixels& pixels,
        int depth);
    // A text box's runs into mBoxRuns.
    void ConvertTXORunsToSVFFormatRuns(const std::vector<ExTXORun>& runs, size_t textLength);
    // Text-box margins in points from the shape's insets (tenths of a point) and text properties.
    static void SetTextMargins(const EsObject* drawing, const FixedRect& insets, Rect& margins);
    // A font's number, size, face, colour and symbol flag on a text style.
    void ApplyFont(const ExFont& font, SVFTextStyle& style) const;
    void DeliverNames();

    // Cell delivery
    void AddCellData(const ExCell& cell, const ExRecord& record, UInt8 column, SInt16 percent);
    // The cell's text into mChars / mCharCount, its value into mAltData; true when the text is the
    // file's, which its format's text section shows (ShowThroughTextSection).
    bool ReadCellValue(const ExCell& cell, const ExRecord& record, UInt8 column, ExFormat* format, UInt8& color);
    // The number's text; a 1900-system date replaces mAltData's value with its 1904 count.
    void FormatNumber(ExFormat* format, double value, UInt8& color);
    // The file's text in mChars as the cell's text, of the format's code.
    void SetFileText(ExFormat* format);
    // The cell's text shown through its format's text section: where that changes it the shown
    // text goes out in one run of the cell's style (its section's colour), the own one as the
    // value; else its runs (a single one in the section's colour) stay.
    void ShowThroughTextSection(ExFormat* format, SVFFormatRun cellRun, bool rich);
    void SetBoolOrError(bool error, UInt8 value);
    void BuildRuns(const SVFFormatRun& cellRun, UInt32 fontEncoding, bool reencode);
    void Reencode(UInt32 fromEncoding, const std::vector<UInt32>& runEncodings);

    const ExRecordVariants& mVariants;
    std::unique_ptr<ExRecordStream> mStream;
    std::unique_ptr<ExWorkbook> mWorkbook;
    bool mOldBuild = true;

    // Sheet defaults and the mapped formats.
    SVFCellStyle mDefaultStyle {};
    SVFFormatRun mDefaultRun {};
    UInt32 mDefaultEncoding = 0;
    bool mHasDefaults = false;
    std::vector<MappedStyle> mStyles;
    std::unique_ptr<ExFormat> mBuiltInFormats[ExFormat::kInternalFormatCount]; // by ID, made when first used

    // Working records of the delivery.
    SVFCallbackData mCallback {};
    SVFCellText mText {};
    SVFCellAltData mAltData {};
    std::vector<SVFFormatRun> mRuns;
    std::vector<SVFFormatRun> mBoxRuns; // a text box's
    SVFCellStyle mRowStyle {};          // a row's or column's own format
    std::vector<UniChar> mChars;        // a cell's text before formatting
    std::vector<ExFormatRun> mRichRuns; // of mChars
    Handle mTextHandle = nullptr;        // text cells: shown through the text section in place
    ExFormatText mNumberText;            // number cells
    const UniChar* mCellText = nullptr;  // what the host gets
    UInt32 mCellTextLength = 0;          // units
    UInt64 mProgress = 0;
    UInt64 mTotal = 0;
};
