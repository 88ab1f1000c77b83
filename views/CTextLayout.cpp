/*
 * Measures and draws ranges of styled text, choosing per range between one Unicode layout over the
 * whole text and QuickDraw run by run. The constructor builds the layout and notes whether a run
 * needs special handling; MeasureText and DrawText then pick the path from that. The run-by-run
 * path cuts a range at run borders and passes each fragment to the engine for its kind. Since
 * QuickDraw knows nothing of the line, mPenOffset holds the width already passed on it and
 * mMeasuredPosition the text position it reaches. Fragments of a line must therefore be drawn in
 * rising order, with EndLine called before the next line.
 */
#include "views/CTextLayout.h"

#include "framework/core/LException.h"
#include "framework/ui/StColorPenState.h"
#include "model/SVGlobal.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>

namespace {

// A 16.16 value to whole pixels, halves up.
short Whole(long value)
{
    // Adding half a pixel before the shift rounds: 0x18000 (1.5) becomes 0x20000 and gives 2,
    // while -1.5 gives -1. The sum is 64-bit so that it cannot overflow near the top of the range.
    return short((SInt64(value) + 0x8000) >> 16);
}

} // namespace

CTextLayout::CTextLayout(const UInt16* inText, UInt32 inLength, TArray<UInt32>& inRunLengths,
                         TArray<ATSUStyle>* inATSUStyles, TArray<QDTextStyle*>* inQDStyles)
    : mText(inText), mLength(inLength), mRunCount(inRunLengths.GetCount()), mRunLengths(inRunLengths),
      mATSUStyles(inATSUStyles), mQDStyles(inQDStyles)
{
    // This has to run while mQDStyles is still set, because the list may be dropped at the end of
    // the constructor and RangeHasSymbol answers false without it.
    mSpecialRuns = RangeHasSymbol(0, mLength);
    if (!SVGlobal::sATSUIAvailable || !mATSUStyles)
        return;
    // The engine reads one length and one style per run, so the shorter list sets the count.
    // TArray counts from 1, hence element [1] as the start of each C array.
    const UInt32 runs = std::min<UInt32>(mRunCount, mATSUStyles->GetCount());
    OSStatus err = ATSUCreateTextLayoutWithTextPtr(mText, 0, mLength, mLength, runs, runs ? &mRunLengths[1] : nullptr,
                                                   runs ? &(*mATSUStyles)[1] : nullptr, &mLayout);
    if (err == noErr) {
        err = ATSUMatchFontsToText(mLayout, kATSUFromTextBeginning, kATSUToTextEnd, nullptr, nullptr, nullptr);
        // Characters the styles' fonts lack are drawn from substitutes.
        err = (err == kATSUFontsMatched || err == kATSUFontsNotMatched) ? ATSUSetTransientFontMatching(mLayout, true)
                                                                          : noErr;
    }
    // The destructor does not run for an object whose constructor throws, so the layout has to be
    // disposed of here.
    if (err != noErr) {
        CleanUp();
        Throw_(err);
    }
    if (!mSpecialRuns)
        mQDStyles = nullptr; // everything goes through the Unicode layout
}

CTextLayout::~CTextLayout()
{
    CleanUp();
}

void CTextLayout::CleanUp()
{
    if (mLayout)
        ATSUDisposeTextLayout(mLayout);
    // Null makes a second call harmless, such as the destructor's after an explicit CleanUp, and
    // turns UsesATSUI false.
    mLayout = nullptr;
}

bool CTextLayout::UsesATSUI() const
{
    return SVGlobal::sATSUIAvailable && mLayout;
}

UInt16 CTextLayout::GetCharAt(UInt32 inPosition) const
{
    if (inPosition >= mLength)
        return 0;
    // Without Unicode support the same pointer holds one byte per character, so the position
    // counts bytes.
    return SVGlobal::sATSUIAvailable ? mText[inPosition] : reinterpret_cast<const UInt8*>(mText)[inPosition];
}

ATSUStyle CTextLayout::GetStyleListItem(UInt32 inRun) const
{
    if (!mATSUStyles || inRun >= mATSUStyles->GetCount())
        return nullptr;
    return (*mATSUStyles)[ArrayIndexT(inRun + 1)];
}

QDTextStyle* CTextLayout::GetQDStyleListItem(UInt32 inRun) const
{
    if (!mQDStyles || inRun >= mQDStyles->GetCount())
        return nullptr;
    return (*mQDStyles)[ArrayIndexT(inRun + 1)];
}

UInt32 CTextLayout::GetLenListItem(UInt32 inRun) const
{
    return inRun < mRunCount ? mRunLengths[ArrayIndexT(inRun + 1)] : 0;
}

fix CTextLayout::GetRunFontSize(UInt32 inRun) const
{
    const QDTextStyle* qdStyle = GetQDStyleListItem(inRun);
    const ATSUStyle style = GetStyleListItem(inRun);
    // Symbol runs are drawn by QuickDraw even when the layout exists, so their size comes from the
    // QuickDraw style. Both sources are already 16.16 and are wrapped through SInt32, which keeps
    // the raw value; the SInt16 form takes whole numbers.
    if (SVGlobal::sATSUIAvailable && style && !(qdStyle && qdStyle->kind == kQDRunSymbolFont)) {
        Fixed size = 0;
        const OSStatus err = ATSUGetAttribute(style, kATSUSizeTag, sizeof size, &size, nullptr);
        if (err != noErr && err != kATSUNotSetErr) // not set: the default size
            Throw_(err);
        return fix(SInt32(size));
    }
    return qdStyle ? fix(SInt32(qdStyle->size)) : fix(SInt16(0));
}

bool CTextLayout::RangeHasSymbol(UInt32 inStart, UInt32 inLength) const
{
    if (!mQDStyles)
        return false;
    UInt32 runStart = 0;
    for (UInt32 run = 0; run < mRunCount && runStart < inStart + inLength; ++run) {
        const UInt32 runEnd = runStart + GetLenListItem(run);
        // Runs that overlap [start, start + length); an empty range touches the run holding it.
        if (runEnd > inStart || (inLength == 0 && runEnd == inStart && runEnd > runStart)) {
            const QDTextStyle* style = GetQDStyleListItem(run);
            if (style && (style->kind == kQDRunSymbolFont || style->kind == kQDRunNotOutline))
                return true;
        }
        runStart = runEnd;
    }
    return false;
}

// Walks the run lengths from the start. Empty runs are passed over: with lengths 4, 0 and 3,
// position 4 gives run 2 starting at 4. On false the outputs stay unset.
bool CTextLayout::FindRun(UInt32 inPosition, UInt32& outRun, UInt32& outRunStart) const
{
    UInt32 runStart = 0;
    for (UInt32 run = 0; run < mRunCount; ++run) {
        const UInt32 runEnd = runStart + GetLenListItem(run);
        if (inPosition < runEnd) {
            outRun = run;
            outRunStart = runStart;
            return true;
        }
        runStart = runEnd;
    }
    return false;
}

void CTextLayout::SetRotation(long inAngle)
{
    // Without the Unicode layout nothing turns.
    if (!UsesATSUI())
        return;
    Fixed angle = Fixed(inAngle);
    const ATSUAttributeTag tags[] = {kATSULineRotationTag};
    const ByteCount sizes[] = {sizeof angle};
    ATSUAttributeValuePtr values[] = {&angle};
    ThrowIfOSStatus_(ATSUSetLayoutControls(mLayout, 1, tags, sizes, values));
}

void CTextLayout::SetSoftLineBreak(UInt32 inPosition)
{
    if (UsesATSUI())
        ThrowIfOSStatus_(ATSUSetSoftLineBreak(mLayout, inPosition));
    // Kept even without the layout, because EndLine finds the next line's start in this list.
    mLineStarts.push_back(inPosition);
}

// Resets the pen and moves mMeasuredPosition to the first recorded line start beyond it. With
// breaks at 10 and 20 and a last fragment that began at 7, it becomes 10, then 20 after the next
// line. Breaks must be recorded in rising order, as the first larger one is taken. After the last
// line the position stays as it is.
void CTextLayout::EndLine()
{
    mPenOffset = fix(SInt32(0));
    for (UInt32 start : mLineStarts) {
        if (start > mMeasuredPosition) {
            mMeasuredPosition = start;
            break;
        }
    }
}

void CTextLayout::MeasureText(UInt32 inStart, UInt32 inLength, long* outLeft, long* outRight, long* outAscent,
                              long* outDescent)
{
    // Only ranges that touch a special run pay for the run-by-run path. With neither a layout nor
    // QuickDraw styles the outputs are left untouched.
    if (UsesATSUI()) {
        if (mSpecialRuns && RangeHasSymbol(inStart, inLength))
            MeasureTextRunByRun(inStart, inLength, outLeft, outRight, outAscent, outDescent);
        else
            MeasureATSUI(inStart, inLength, outLeft, outRight, outAscent, outDescent);
    } else if (mQDStyles) {
        MeasureTextRunByRun(inStart, inLength, outLeft, outRight, outAscent, outDescent);
    }
}

// inX and inY are the origin of the line, not of the range: the layout places a range on its line
// itself, and the run-by-run path adds mPenOffset. Ranges drawn here by the layout do not move
// that offset; the next fragment catches up on them.
void CTextLayout::DrawText(UInt32 inStart, UInt32 inLength, long inX, long inY)
{
    if (UsesATSUI()) {
        if (mSpecialRuns && RangeHasSymbol(inStart, inLength))
            DrawTextRunByRun(inStart, inLength, inX, inY);
        else
            DrawATSUI(inStart, inLength, inX, inY);
    } else if (mQDStyles) {
        DrawTextRunByRun(inStart, inLength, inX, inY);
    }
}

template <class Piece>
void CTextLayout::ForEachSymbolPiece(UInt32 inStart, UInt32 inLength, Piece&& inPiece) const
{
    // Mostly bytes as they are: narrowed in one pass that also sees whether any unit is wider.
    std::vector<UInt8> bytes(inLength);
    // OR-ing all units together shows in one comparison whether any has a bit above the low byte:
    // 0x41 and 0xF0 give 0xF1, but 0x41 and 0x3B1 give 0x3F1.
    UInt16 units = 0;
    for (UInt32 i = 0; i < inLength; ++i) {
        units |= mText[inStart + i];
        bytes[i] = UInt8(mText[inStart + i]);
    }
    if (units <= 0xFF) {
        inPiece(inStart, inLength, bytes.data());
        return;
    }
    for (UInt32 from = 0; from < inLength;) {
        const bool isBytes = grix::fonts::SymbolFontByteOf(mText[inStart + from], bytes[from]);
        // Grows the piece while the answer stays the same, filling in the bytes on the way. Two
        // units with bytes, one without and one with give pieces of 2, 1 and 1. The byte pointer
        // is valid only during the inPiece call.
        UInt32 to = from + 1;
        while (to < inLength && grix::fonts::SymbolFontByteOf(mText[inStart + to], bytes[to]) == isBytes)
            ++to;
        inPiece(inStart + from, to - from, isBytes ? bytes.data() + from : nullptr);
        from = to;
    }
}

void CTextLayout::MeasureTextRunByRun(UInt32 inStart, UInt32 inLength, long* outLeft, long* outRight,
                                      long* outAscent, long* outDescent)
{
    if (!mQDStyles)
        return;
    if (inLength == 0) {
        for (long* out : {outLeft, outRight, outAscent, outDescent})
            if (out)
                *out = 0;
        return;
    }
    UInt32 run, runStart;
    if (!FindRun(inStart, run, runStart))
        return;
    StTextState savedText;
    fix width(SInt32(0)), ascent(SInt32(0)), descent(SInt32(0));
    // The inner min stops the unsigned subtraction from wrapping when the start lies past the end.
    // With 10 characters, start 8 and length 5 leave 2.
    UInt32 position = inStart, left = std::min(inLength, mLength - std::min(inStart, mLength));
    for (; left > 0 && run < mRunCount; ++run) {
        const UInt32 runEnd = runStart + GetLenListItem(run);
        // The part ends at the run's end or the range's, whichever comes first: with runs of 4 and
        // 6, a range of 5 from position 2 splits into 2 and 3.
        const UInt32 part = std::min(left, runEnd - position);
        if (part > 0)
            MeasureOneFragment(run, position, part, width, ascent, descent);
        position += part;
        left -= part;
        runStart = runEnd;
    }
    if (outLeft)
        *outLeft = 0;
    if (outRight)
        *outRight = long(width);
    if (outAscent)
        *outAscent = long(ascent);
    if (outDescent)
        *outDescent = long(descent);
}

// Widths add up across fragments, while ascent and descent keep the largest seen, so the caller
// must start all three at zero.
void CTextLayout::MeasureOneFragment(UInt32 inRun, UInt32 inStart, UInt32 inLength, fix& ioWidth, fix& ioAscent,
                                     fix& ioDescent)
{
    fix width(SInt32(0)), ascent(SInt32(0)), descent(SInt32(0));
    const QDTextStyle* style = GetQDStyleListItem(inRun);
    if (!UsesATSUI()) {
        if (!style)
            return;
        MeasureQDRun(reinterpret_cast<const UInt8*>(mText) + inStart, *style, inLength, width, ascent, descent);
    } else if (style && style->kind == kQDRunSymbolFont) {
        ForEachSymbolPiece(inStart, inLength, [&](UInt32 start, UInt32 length, const UInt8* pieceBytes) {
            fix w(SInt32(0)), a(SInt32(0)), d(SInt32(0));
            if (pieceBytes)
                MeasureQDRun(pieceBytes, *style, length, w, a, d);
            else
                MeasureATSUIPiece(start, length, w, a, d);
            width += w;
            ascent = std::max(ascent, a);
            descent = std::max(descent, d);
        });
    } else {
        MeasureATSUIPiece(inStart, inLength, width, ascent, descent);
    }
    ioWidth += width;
    if (ascent > ioAscent)
        ioAscent = ascent;
    if (descent > ioDescent)
        ioDescent = descent;
}

void CTextLayout::MeasureATSUIPiece(UInt32 inStart, UInt32 inLength, fix& outWidth, fix& outAscent, fix& outDescent)
{
    long left = 0, right = 0, ascent = 0, descent = 0;
    MeasureATSUI(inStart, inLength, &left, &right, &ascent, &descent);
    outWidth = fix(SInt32(right - left));
    outAscent = fix(SInt32(ascent));
    outDescent = fix(SInt32(descent));
}

void CTextLayout::MeasureQDRun(const UInt8* inBytes, const QDTextStyle& inStyle, UInt32 inLength, fix& outWidth,
                               fix& outAscent, fix& outDescent)
{
    // GetFontInfo and TextWidth read the current port, so font, size and face have to be set
    // first.
    TextFont(inStyle.font);
    TextSize(Whole(inStyle.size));
    TextFace(StyleParameter(inStyle.face & 0xFF));
    FontInfo info;
    GetFontInfo(&info);
    outAscent = fix(SInt16(info.ascent));
    outDescent = fix(SInt16(info.descent));
    // QuickDraw takes the byte count as a short; a larger one would turn negative, hence the cap
    // at 0x7FFF.
    const short width = inLength > 0 ? TextWidth(inBytes, 0, short(std::min<UInt32>(inLength, 0x7FFF))) : 0;
    outWidth = fix(SInt16(width));
}

void CTextLayout::MeasureATSUI(UInt32 inStart, UInt32 inLength, long* outLeft, long* outRight, long* outAscent,
                               long* outDescent)
{
    // The box runs along the line whatever its rotation, so one reading serves both.
    ATSTrapezoid box;
    ItemCount count = 0;
    ThrowIfOSStatus_(ATSUGetGlyphBounds(mLayout, 0, 0, inStart, inLength, kATSUseDeviceOrigins, 1, &box, &count));
    if (outLeft)
        *outLeft = std::min(box.upperLeft.x, box.lowerLeft.x);
    if (outRight)
        *outRight = std::max(box.upperRight.x, box.lowerRight.x);
    // Vertical coordinates grow downwards from the baseline at 0, so the top is negative: -12
    // there becomes an ascent of 12.
    if (outAscent)
        *outAscent = -box.upperLeft.y;
    if (outDescent)
        *outDescent = box.lowerLeft.y;
}

void CTextLayout::DrawTextRunByRun(UInt32 inStart, UInt32 inLength, long inX, long inY)
{
    if (!mQDStyles || inLength == 0)
        return;
    UInt32 run, runStart;
    if (!FindRun(inStart, run, runStart))
        return;
    StTextState savedText;
    StColorPenState savedColors;
    UInt32 position = inStart, left = std::min(inLength, mLength - std::min(inStart, mLength));
    for (; left > 0 && run < mRunCount; ++run) {
        const UInt32 runEnd = runStart + GetLenListItem(run);
        const UInt32 part = std::min(left, runEnd - position);
        if (part > 0)
            DrawOneFragment(run, position, part, inX, inY);
        position += part;
        left -= part;
        runStart = runEnd;
    }
}

void CTextLayout::DrawOneFragment(UInt32 inRun, UInt32 inStart, UInt32 inLength, long inX, long inY)
{
    // Brings mPenOffset up to this fragment's start before anything is drawn from it.
    AddWidthToTotalLineWidth(inStart);
    const QDTextStyle* style = GetQDStyleListItem(inRun);
    if (!UsesATSUI()) {
        if (style)
            DrawQDRun(reinterpret_cast<const UInt8*>(mText) + inStart, *style, inLength, inX, inY);
    } else if (style && style->kind == kQDRunSymbolFont) {
        ForEachSymbolPiece(inStart, inLength, [&](UInt32 start, UInt32 length, const UInt8* pieceBytes) {
            AddWidthToTotalLineWidth(start);
            if (pieceBytes) {
                DrawQDRun(pieceBytes, *style, length, inX, inY);
            } else {
                // The Unicode layout draws a range where it lies on its own line: moved to the pen.
                long left = 0;
                MeasureATSUI(start, length, &left, nullptr, nullptr, nullptr);
                // The layout adds the piece's own left to the x it is given, so that is taken off
                // first. With inX 100, pen offset 50 and left 42 it gets 108, and the piece lands
                // at 150.
                DrawATSUI(start, length, long(SInt64(inX) + long(mPenOffset) - left), inY);
            }
        });
    } else {
        DrawATSUI(inStart, inLength, inX, inY);
    }
}

void CTextLayout::DrawQDRun(const UInt8* inBytes, const QDTextStyle& inStyle, UInt32 inLength, long inX, long inY)
{
    TextFont(inStyle.font);
    TextSize(Whole(inStyle.size));
    TextFace(StyleParameter(inStyle.face & 0xFF));
    TextMode(srcOr);
    RGBForeColor(&inStyle.color);
    // The baseline shift is positive upwards but v grows downwards, so it is subtracted.
    MoveTo(Whole(long(SInt64(inX) + long(mPenOffset))), Whole(long(SInt64(inY) - inStyle.baselineShift)));
    ::DrawText(inBytes, 0, short(std::min<UInt32>(inLength, 0x7FFF)));
}

void CTextLayout::DrawATSUI(UInt32 inStart, UInt32 inLength, long inX, long inY)
{
    ThrowIfOSStatus_(ATSUDrawText(mLayout, inStart, inLength, Fixed(inX), Fixed(inY)));
}

// Measures only the text between the last measured position and this one, so repeated calls for
// the same position add nothing. From 3 to 8 it adds the width of five characters. Earlier
// positions are ignored, which is why fragments must come in rising order.
void CTextLayout::AddWidthToTotalLineWidth(UInt32 inPosition)
{
    if (inPosition <= mMeasuredPosition)
        return;
    long left = 0, right = 0;
    MeasureText(mMeasuredPosition, inPosition - mMeasuredPosition, &left, &right, nullptr, nullptr);
    mPenOffset += fix(SInt32(right - left));
    mMeasuredPosition = inPosition;
}
