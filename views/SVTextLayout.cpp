/*
 * Turns a run-styled text into positioned lines when it is constructed and draws them later on
 * demand. SetUp derives indent, wrap limit and alignment from the style, MeasureLayout then cuts
 * the text into lines of fragments, and AlignLayout writes the horizontal placement into the
 * fragments' white widths. DrawLayout replays those widths through the same measurer. It finds its
 * characters by adding up fragment counts, so each character of the text has to belong to a
 * fragment, even one that takes no room.
 */
#include "views/SVTextLayout.h"

#include "model/SVGlobal.h"
#include "views/CTextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UInt16 kTab = 9, kLineFeed = 10, kVerticalTab = 11, kReturn = 13, kHyphen = 45;
constexpr UInt8 kVerticalRotation = 180;
constexpr UInt8 kWrapBit = 0x08;
// The cast through SInt32 keeps the angle negative where long has 64 bits.
constexpr long kQuarterTurnClockwise = long(SInt32(0xFFA60000)); // -90 degrees
// A raw 16.16 value, just under 32768 pixels, so unwrapped text breaks only at separators and
// vertical tabs in practice.
constexpr SInt32 kNoLimit = 0x7FFFFFFE;

fix Zero()
{
    return fix(SInt32(0));
}

// A whole number, halves up.
fix RoundedWhole(fix value)
{
    return fix(value).round();
}

} // namespace

// The no-break space U+00A0 is not in the set, so it counts as part of a word.
bool SVTextLayout::IsBreakableSpace(UInt16 inChar)
{
    return inChar == 0x20 || (inChar >= 0x2000 && inChar <= 0x200B) || inChar == 0x3000;
}

// Each of these ends a line by itself, so a return followed by a line feed ends two lines.
bool SVTextLayout::IsLineSeparatorChar(UInt16 inChar)
{
    return inChar == kReturn || inChar == kLineFeed || inChar == 0x2028 || inChar == 0x2029;
}

bool SVTextLayout::IsBreakableWhiteChar(UInt16 inChar)
{
    return IsBreakableSpace(inChar) || IsLineSeparatorChar(inChar) || inChar == kTab || inChar == kVerticalTab;
}

bool SVTextLayout::IsBreakableChar(UInt16 inChar)
{
    return inChar == kHyphen;
}

// SetUp does the whole layout, so the lines are ready once the constructor returns. If it throws,
// the destructor does not run, but the members already built are destroyed and the measurer is
// freed with them.
SVTextLayout::SVTextLayout(const SVCellStyle* inStyle, const UInt16* inText, UInt32 inLength,
                           TArray<UInt32>& inRunLengths, TArray<ATSUStyle>* inATSUStyles,
                           TArray<QDTextStyle*>* inQDStyles, fix inWidth, double inZoom, bool inPrinting,
                           UInt8 inAlignment)
    : mStyle(inStyle), mWidth(inWidth), mZoom(inZoom), mPrinting(inPrinting)
{
    mMeasurer = std::make_unique<CTextLayout>(inText, inLength, inRunLengths, inATSUStyles, inQDStyles);
    SetUp(inAlignment);
}

SVTextLayout::SVTextLayout(const SVCellStyle* inStyle, std::unique_ptr<SVTextRunMeasurer> inMeasurer, fix inWidth,
                           double inZoom, bool inPrinting, UInt8 inAlignment)
    : mStyle(inStyle), mMeasurer(std::move(inMeasurer)), mWidth(inWidth), mZoom(inZoom), mPrinting(inPrinting)
{
    SetUp(inAlignment);
}

SVTextLayout::~SVTextLayout()
{
    DestroyLayout();
}

// Can be called more than once. Afterwards the height is zero and DrawLayout returns at once.
void SVTextLayout::DestroyLayout()
{
    mMeasurer.reset();
    mLines.clear();
}

// The order matters: rotation, limit and indent have to be set before MeasureLayout, and
// AlignLayout needs the finished lines. A null style means no indent, no rotation, and wrapping
// only for justified text.
void SVTextLayout::SetUp(UInt8 inAlignment)
{
    const UInt8 indentByte = mStyle ? mStyle->indent : 0;
    // The high four bits count indent steps of 12 pixels at zoom 1; the low bits hold flags. A
    // byte of 0x28 at zoom 1.5 gives 2 * 12 * 1.5 = 36 pixels, with the wrap bit set.
    mIndent = fix(double(indentByte >> 4) * 12 * mZoom);
    mRotated = mStyle && mStyle->rotation == kVerticalRotation;
    // Justified text wraps inside its box, wrap bit or not.
    mLimit = ((indentByte & kWrapBit) || inAlignment == kSVAlignJustify) ? mWidth : fix(kNoLimit);
    switch (inAlignment) {
    case kSVAlignCenter:
    case kSVAlignRight:
    case kSVAlignJustify:
    case kSVAlignCenterAcross:
        mAlignment = inAlignment;
        break;
    default:
        mAlignment = kSVAlignLeft;
        break;
    }
    if (mRotated)
        mMeasurer->SetRotation(kQuarterTurnClockwise);
    MeasureLayout();
    AlignLayout();
}

// The measurer's numbers are already 16.16, so they pass through SInt32 as raw bits and are not
// scaled again.
void SVTextLayout::Measure(UInt32 inStart, UInt32 inLength, fix& outWidth, fix& outAscent, fix& outDescent)
{
    long left = 0, right = 0, ascent = 0, descent = 0;
    mMeasurer->MeasureText(inStart, inLength, &left, &right, &ascent, &descent);
    outWidth = fix(SInt32(right - left));
    outAscent = fix(SInt32(ascent));
    outDescent = fix(SInt32(descent));
}

// Each pass takes at most one white character and the word after it, so "ab  cd" becomes "ab", a
// lone space, and a space with "cd". Each pass uses up at least one character, which ends the
// loop. An empty text gets no lines.
void SVTextLayout::MeasureLayout()
{
    const UInt32 length = mMeasurer->GetTextLen();
    UInt32 pos = 0;
    UInt32 lineStart = 0;
    bool newLine = true;
    SVTextLineMeasure line;
    auto grow = [](SVTextLineMeasure& l, fix ascent, fix descent) {
        if (ascent > l.ascent)
            l.ascent = ascent;
        if (descent > l.descent)
            l.descent = descent;
    };
    while (pos < length) {
        SVTextFragParams fragment;
        // The indent counts in the line width from the start, so it reduces the room that is
        // compared with the limit.
        if (newLine) {
            line = SVTextLineMeasure{};
            lineStart = pos;
            line.width = mIndent;
            fragment.white.width = mIndent;
            newLine = false;
        }
        bool lineEnds = false, softBreak = false;
        const UInt16 c = mMeasurer->GetCharAt(pos);
        if (IsBreakableWhiteChar(c)) {
            fragment.white.count = 1;
            ++pos;
            if (IsLineSeparatorChar(c)) {
                // The flag keeps AlignLayout from stretching this line. The separator is not
                // measured and adds no width.
                line.flags |= kSVLineHardBreak;
                lineEnds = true;
            } else if (c == kVerticalTab) {
                // Treated as a soft break without the hard flag, so a justified line that ends
                // here is still stretched.
                lineEnds = softBreak = true;
                // Trailing white space before the tab takes no room.
                for (size_t k = line.fragments.size(); k-- > 1;) {
                    if (line.fragments[k].word.count != 0)
                        break;
                    line.fragments[k].white.width = Zero();
                }
            } else {
                fix width, ascent, descent;
                Measure(pos - 1, 1, width, ascent, descent);
                fragment.white.width += width;
                line.width += width;
                if (line.width > mLimit)
                    lineEnds = softBreak = true;
                else
                    grow(line, ascent, descent);
            }
        }
        if (!lineEnds) {
            const UInt32 wordStart = pos;
            while (pos < length && !IsBreakableWhiteChar(mMeasurer->GetCharAt(pos)))
                ++pos;
            const UInt32 wordLength = pos - wordStart;
            if (wordLength > 0) {
                fix width, ascent, descent;
                Measure(wordStart, wordLength, width, ascent, descent);
                UInt32 count = wordLength;
                // FindLineBreak may move pos back as far as the word's start, leaving a count of
                // 0. It may also clear the white width already added to line.width; AlignLayout
                // therefore sums the widths afresh.
                if (line.width + width > mLimit) {
                    lineEnds = softBreak = true;
                    FindLineBreak(fragment, wordStart, wordLength, mLimit - line.width, width, ascent, descent, pos);
                    count = pos - wordStart;
                }
                fragment.word.width = width;
                fragment.word.count = count;
                line.width += width;
                grow(line, ascent, descent);
            }
        }
        if (!fragment.IsEmpty())
            line.fragments.push_back(fragment);
        if (softBreak) {
            // The spaces after a soft break end this line and do not begin the next.
            UInt32 spaces = 0;
            while (pos + spaces < length && IsBreakableSpace(mMeasurer->GetCharAt(pos + spaces)))
                ++spaces;
            // Kept as a fragment of zero width, so that the character counts in DrawLayout stay in
            // step with the text.
            if (spaces > 0) {
                SVTextFragParams trailing;
                trailing.white.count = spaces;
                line.fragments.push_back(trailing);
                pos += spaces;
            }
        }
        // A separator that is the last character therefore adds no empty line after itself.
        if (pos >= length)
            lineEnds = true;
        if (lineEnds) {
            ComputeLineHeight(line, lineStart);
            mLines.push_back(std::move(line));
            line = SVTextLineMeasure{};
            newLine = true;
            mMeasurer->SetSoftLineBreak(pos);
        }
    }
}

// Tries a hyphen, then moving the word down, then cutting it. On entry ioWordWidth is the full
// width of the word, which does not fit in inRoom. The room can be negative when the indent
// exceeds the limit.
void SVTextLayout::FindLineBreak(SVTextFragParams& ioFragment, UInt32 inWordStart, UInt32 inWordLength, fix inRoom,
                                 fix& ioWordWidth, fix& ioAscent, fix& ioDescent, UInt32& ioPosition)
{
    // After the last hyphen whose prefix still fits.
    for (UInt32 i = inWordLength; i-- > 0;) {
        if (!IsBreakableChar(mMeasurer->GetCharAt(inWordStart + i)))
            continue;
        fix width, ascent, descent;
        Measure(inWordStart, i + 1, width, ascent, descent);
        if (width < inRoom) {
            ioWordWidth = width;
            ioAscent = ascent;
            ioDescent = descent;
            ioPosition = inWordStart + i + 1;
            return;
        }
    }
    // After white space the whole word moves down.
    if (ioFragment.white.count > 0) {
        ioFragment.white.width = Zero();
        ioWordWidth = Zero();
        ioAscent = Zero();
        ioDescent = Zero();
        ioPosition = inWordStart;
        return;
    }
    // A word at the line's start is cut, keeping at least one character.
    const double share = long(ioWordWidth) > 0 ? double(long(inRoom)) / double(long(ioWordWidth)) : 1.0;
    const double estimate = std::floor(double(inWordLength) * share + 0.5);
    UInt32 n = UInt32(std::clamp(estimate, 1.0, double(inWordLength)));
    fix width, ascent, descent;
    Measure(inWordStart, n, width, ascent, descent);
    // Corrects the guess one character at a time, down while too wide, otherwise up until the next
    // character would overflow.
    if (width > inRoom && n > 1) {
        while (width > inRoom && n > 1) {
            --n;
            Measure(inWordStart, n, width, ascent, descent);
        }
    } else {
        while (width < inRoom && n < inWordLength) {
            fix wider, widerAscent, widerDescent;
            Measure(inWordStart, n + 1, wider, widerAscent, widerDescent);
            if (wider > inRoom && n + 1 > 1)
                break;
            ++n;
            width = wider;
            ascent = widerAscent;
            descent = widerDescent;
        }
    }
    ioWordWidth = width;
    ioAscent = ascent;
    ioDescent = descent;
    ioPosition = inWordStart + n;
}

// The font size matters only for a line with nothing measured, such as a lone return, which would
// otherwise have no height. At 12 points it gets 12 * 1.2 = 14.4, rounded to 14.
void SVTextLayout::ComputeLineHeight(SVTextLineMeasure& ioLine, UInt32 inStart)
{
    // The line's characters up to its last word; trailing white space does not count.
    UInt32 end = inStart, counted = inStart;
    for (const SVTextFragParams& fragment : ioLine.fragments) {
        counted += fragment.white.count + fragment.word.count;
        if (fragment.word.count > 0)
            end = counted;
    }
    const fix size = RoundedWhole(GetMaxFontSizeInRange(inStart, end));
    ioLine.spaceAbove = Zero();
    ioLine.spaceBelow = Zero();
    if (long(ioLine.ascent) == 0 && long(ioLine.descent) == 0)
        ioLine.ascent = RoundedWhole(fix(double(long(size)) / 65536.0 * 1.2));
}

fix SVTextLayout::GetMaxFontSizeInRange(UInt32 inStart, UInt32 inEnd) const
{
    fix largest = Zero();
    UInt32 runStart = 0;
    const UInt32 runs = mMeasurer->GetRunCount();
    bool any = false;
    for (UInt32 run = 0; run < runs; ++run) {
        const UInt32 runEnd = runStart + mMeasurer->GetLenListItem(run);
        const bool holdsStart = inStart >= runStart && inStart < runEnd;
        // Counts the run that holds the start and those that begin inside the range. With runs of
        // 5, 5 and 5 characters, the range 3 to 10 takes the first two. An empty range still finds
        // the run at its start.
        if (holdsStart || (runStart > inStart && runStart < inEnd)) {
            const fix size = mMeasurer->GetRunFontSize(run);
            if (!any || size > largest)
                largest = size;
            any = true;
        }
        runStart = runEnd;
    }
    if (!any && runs > 0)
        largest = mMeasurer->GetRunFontSize(runs - 1); // a line at the very end of the text
    return largest;
}

// Must run once per layout, since it adds the offset to the stored white widths and a second run
// would take it for white space.
void SVTextLayout::AlignLayout()
{
    for (size_t index = 0; index < mLines.size(); ++index) {
        SVTextLineMeasure& line = mLines[index];
        if (line.fragments.empty())
            continue;
        fix whiteTotal = Zero(), wordTotal = Zero();
        for (const SVTextFragParams& fragment : line.fragments) {
            whiteTotal += fragment.white.width;
            wordTotal += fragment.word.width;
        }
        whiteTotal -= mIndent;
        line.width = whiteTotal + wordTotal + mIndent;
        fix offset = Zero();
        switch (mAlignment) {
        case kSVAlignCenter:
        case kSVAlignCenterAcross:
            // A line wider than the box gets a negative offset and hangs out equally on both
            // sides. The 64-bit difference cannot overflow.
            offset = fix(SInt32((SInt64(long(mWidth)) - long(line.width)) / 2));
            break;
        case kSVAlignRight:
            offset = mWidth - line.width;
            break;
        case kSVAlignJustify:
            // The last line, hard-broken lines and lines without white width keep their natural
            // spacing; the last test also prevents a division by zero.
            if (index + 1 < mLines.size() && !(line.flags & kSVLineHardBreak) && long(whiteTotal) != 0) {
                // With width 100, indent 12, words 68 and white space 10, the factor is (100 - 12
                // - 68) / 10 = 2. The indent is left out of the scaling, and line.width keeps the
                // unstretched value.
                const double factor = (double(long(mWidth)) - long(mIndent) - long(wordTotal)) / double(long(whiteTotal));
                SVTextFragParams& first = line.fragments.front();
                first.white.width = fix(SInt32(std::lround((long(first.white.width) - long(mIndent)) * factor))) + mIndent;
                for (size_t k = 1; k < line.fragments.size(); ++k)
                    line.fragments[k].white.width = fix(SInt32(std::lround(long(line.fragments[k].white.width) * factor)));
            }
            break;
        default:
            break;
        }
        line.alignOffset = offset;
        line.fragments.front().white.width += offset;
    }
}

fix SVTextLayout::ComputeLayoutHeight() const
{
    fix height = Zero();
    for (const SVTextLineMeasure& line : mLines)
        height += line.spaceAbove + line.ascent + line.descent + line.spaceBelow;
    return height;
}

// Upright lines stack downwards from the origin; rotated ones stack leftwards, with the text
// running down. The position moves by the ascent to the baseline before drawing and by the descent
// after it.
fix SVTextLayout::DrawLayout(FixPoint inOrigin)
{
    if (!mMeasurer)
        return Zero();
    fix x = inOrigin.h, y = inOrigin.v;
    UInt32 index = 0;
    fix height = Zero();
    for (const SVTextLineMeasure& line : mLines) {
        const fix before = line.spaceAbove + line.ascent;
        if (mRotated)
            x -= before;
        else
            y += before;
        // Each fragment lies where its stored white width puts it: the first carries the indent and
        // the alignment offset, the others what justification added to their white space.
        fix along = mRotated ? y : x;
        for (const SVTextFragParams& fragment : line.fragments) {
            fix natural = Zero(), ascent, descent;
            if (fragment.white.count > 0)
                Measure(index, fragment.white.count, natural, ascent, descent);
            if (!SVGlobal::sATSUIAvailable && mPrinting && fragment.white.count > 0)
                mMeasurer->DrawText(index, fragment.white.count, long(mRotated ? x : along), long(mRotated ? along : y));
            // The measurer places a range within its line itself, so only the difference from the
            // natural white width is added, not the word's width. A stored 24 against a natural 4
            // shifts this fragment and the following ones by 20.
            along += fragment.white.width - natural;
            const UInt32 count = fragment.white.count + fragment.word.count;
            if (count > 0)
                mMeasurer->DrawText(index, count, long(mRotated ? x : along), long(mRotated ? along : y));
            index += count;
        }
        const fix after = line.descent + line.spaceBelow;
        if (mRotated)
            x -= after;
        else
            y += after;
        height += before + after;
        mMeasurer->EndLine();
    }
    return height;
}
