// Small sheets for the pane tests, built through the sheet's own import calls:
// cells with texts, values, styles and runs, rows, columns and merged areas.
#pragma once

#include "model/SVSheet.h"
#include "toolbox/fonts/Fonts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A style record with nothing set: general alignment at the bottom, no borders, no fill.
SVFCellStyle PlainStyle();
/// Sets a border: 'l', 'r', 't' or 'b', a style code and a colour.
void SetBorder(SVFCellStyle& ioStyle, char inSide, UInt8 inLine, RGBColor inColor = {0, 0, 0});
void SetFill(SVFCellStyle& ioStyle, RGBColor inColor);
void SetAlignment(SVFCellStyle& ioStyle, UInt8 inHorizontal, UInt8 inVertical);

class TestSheet {
public:
    explicit TestSheet(UInt16 inColumnWidth = 0, UInt16 inRowHeight = 0, UInt16 inFlags = 0);

    /// A text cell in Helvetica (Liberation Sans) 10 pt, black unless a face or colour is given.
    void Text(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, const SVFCellStyle* inStyle = nullptr,
        UInt32 inFace = 0, RGBColor inColor = {0, 0, 0}, SInt16 inSize = 100);
    /// A text cell in Helvetica in runs of the sizes (tenths of a point) from their starts.
    void Runs(UInt16 inRow, UInt16 inColumn, const std::u16string& inText,
        const std::vector<std::pair<UInt32, SInt16>>& inRuns, const SVFCellStyle* inStyle = nullptr);
    /// A text cell in a family (by number) at 10 pt; a symbol font's text keeps its bytes (low bytes of the units).
    void FontText(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, SInt16 inFont, bool inSymbol = false);
    /// A number cell showing the text, its value of the kind given.
    void Value(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, UInt8 inKind = kSVValueNumber,
        const SVFCellStyle* inStyle = nullptr);
    /// A number cell showing the stored text, its value under the format's classification
    /// (kSVFormat... flags), in Helvetica of the size (tenths of a point) and face.
    void Number(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, double inValue, UInt32 inFormatFlags,
        const SVFCellStyle* inStyle = nullptr, UInt32 inFace = 0, SInt16 inSize = 100);
    /// A cell with a style and no text.
    void Styled(UInt16 inRow, UInt16 inColumn, const SVFCellStyle& inStyle);
    void Row(UInt16 inRow, UInt32 inHeight, UInt16 inFlags = 0, const SVFCellStyle* inStyle = nullptr);
    void Column(UInt16 inColumn, UInt32 inWidth, UInt16 inFlags = 0, const SVFCellStyle* inStyle = nullptr);
    void Merge(UInt16 inTop, UInt16 inLeft, UInt16 inBottom, UInt16 inRight);
    /// Ends acquisition and gives the sheet.
    SVSheet& Done();
    SVSheet& Sheet() { return *mSheet; }

private:
    void AddCell(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, const SVFCellStyle* inStyle,
        SVFCellAltData* inValue, SVFFormatRun* inRuns, UInt32 inRunCount);
    void AddText(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, const SVFCellStyle* inStyle,
        SVFCellAltData* inValue, UInt32 inFace, RGBColor inColor, SInt16 inSize, SInt16 inFont = kFontHelvetica,
        SInt16 inFlags = 0);

    SVPictureList mPictures;
    std::unique_ptr<SVSheet> mSheet;
};
