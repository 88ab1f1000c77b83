// Measures and draws ranges of a cell's styled text for the line layout: with
// the Unicode layout when it is available (UTF-16 text, one layout over all
// style runs), otherwise with QuickDraw run by run on 8-bit text. Symbol-font
// runs always go through QuickDraw from the bytes their characters stand for;
// a character that stands for none is drawn by the Unicode layout.
// Text and style lists belong to the caller and must outlive the object.
#pragma once

#include "framework/core/TArray.h"
#include "toolbox/fonts/ATSUnicode.h"
#include "views/QDTextStyle.h"
#include "views/SVTextRunMeasurer.h"

#include <vector>

class CTextLayout : public SVTextRunMeasurer {
public:
    /// Throws LException with the text engine's error when the Unicode layout cannot be made.
    CTextLayout(const UInt16* inText, UInt32 inLength, TArray<UInt32>& inRunLengths, TArray<ATSUStyle>* inATSUStyles,
                TArray<QDTextStyle*>* inQDStyles);
    ~CTextLayout() override;
    CTextLayout(const CTextLayout&) = delete;
    CTextLayout& operator=(const CTextLayout&) = delete;

    UInt32 GetTextLen() const override { return mLength; }
    UInt16 GetCharAt(UInt32 inPosition) const override;
    /// Runs are counted from 0; null or 0 past the end.
    ATSUStyle GetStyleListItem(UInt32 inRun) const;
    QDTextStyle* GetQDStyleListItem(UInt32 inRun) const;
    UInt32 GetLenListItem(UInt32 inRun) const override;
    UInt32 GetRunCount() const override { return mRunCount; }
    fix GetRunFontSize(UInt32 inRun) const override;

    void SetRotation(long inAngle) override;
    void SetSoftLineBreak(UInt32 inPosition) override;
    void EndLine() override;
    void MeasureText(UInt32 inStart, UInt32 inLength, long* outLeft, long* outRight, long* outAscent,
                     long* outDescent) override;
    void DrawText(UInt32 inStart, UInt32 inLength, long inX, long inY) override;
    /// Disposes of the Unicode layout.
    void CleanUp();

private:
    bool UsesATSUI() const;
    bool RangeHasSymbol(UInt32 inStart, UInt32 inLength) const;
    /// The run holding a position and the position where that run starts; false past the end.
    bool FindRun(UInt32 inPosition, UInt32& outRun, UInt32& outRunStart) const;
    void MeasureTextRunByRun(UInt32 inStart, UInt32 inLength, long* outLeft, long* outRight, long* outAscent,
                             long* outDescent);
    void MeasureOneFragment(UInt32 inRun, UInt32 inStart, UInt32 inLength, fix& ioWidth, fix& ioAscent,
                            fix& ioDescent);
    void MeasureQDRun(const UInt8* inBytes, const QDTextStyle& inStyle, UInt32 inLength, fix& outWidth,
                      fix& outAscent, fix& outDescent);
    void MeasureATSUI(UInt32 inStart, UInt32 inLength, long* outLeft, long* outRight, long* outAscent,
                      long* outDescent);
    void DrawTextRunByRun(UInt32 inStart, UInt32 inLength, long inX, long inY);
    void DrawOneFragment(UInt32 inRun, UInt32 inStart, UInt32 inLength, long inX, long inY);
    void DrawQDRun(const UInt8* inBytes, const QDTextStyle& inStyle, UInt32 inLength, long inX, long inY);
    void DrawATSUI(UInt32 inStart, UInt32 inLength, long inX, long inY);
    void MeasureATSUIPiece(UInt32 inStart, UInt32 inLength, fix& outWidth, fix& outAscent, fix& outDescent);
    void AddWidthToTotalLineWidth(UInt32 inPosition);
    /// A symbol-font run's range in pieces, in order: stretches of characters that stand for bytes
    /// of the font, with those bytes (SymbolFontByteOf, as the exports write them), and stretches of
    /// characters that stand for none, with null bytes, which the Unicode layout draws as themselves
    /// from a face that has them. inPiece(start, length, bytes).
    template <class Piece>
    void ForEachSymbolPiece(UInt32 inStart, UInt32 inLength, Piece&& inPiece) const;

    const UInt16* mText;
    UInt32 mLength;
    UInt32 mRunCount;
    TArray<UInt32>& mRunLengths;
    TArray<ATSUStyle>* mATSUStyles;
    TArray<QDTextStyle*>* mQDStyles;
    ATSUTextLayout mLayout = nullptr;
    std::vector<UInt32> mLineStarts{0};
    fix mPenOffset = fix(SInt32(0));
    UInt32 mMeasuredPosition = 0;
    bool mSpecialRuns = false;
};
