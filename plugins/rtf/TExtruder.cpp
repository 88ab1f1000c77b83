/*
 * Splits inserted units into buffers of one form and swap state, then writes them as sections,
 * paragraphs and runs. ChkData interprets direction controls, opens buffers through Flush and
 * fills them through Insert; nothing reaches the writer until PutData walks the pending buffers in
 * order. Flags raised by break units decide where paragraphs and sections begin. The last form and
 * a pending section carry over from one PutData to the next.
 */
#include "plugins/rtf/TExtruder.h"

#include "plugins/rtf/RTFScripts.h"

#include <algorithm>

namespace {

// Units that end a paragraph, a section or a page, or a table cell.
bool IsBreak(UniChar unit)
{
    return unit == 7 || unit == 8 || unit == 13 || unit == 16;
}

UniChar Mirrored(UniChar unit)
{
    switch (unit) {
    case '(': return ')';
    case ')': return '(';
    case '<': return '>';
    case '>': return '<';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    // Hebrew presentation forms of shin and vav are reduced to the plain letter, without their
    // points.
    case 0xFB2A:
    case 0xFB2B: return 0x05E9;
    case 0xFB35:
    case 0xFB4B: return 0x05D5;
    default: return unit;
    }
}

} // namespace

TExtruder::TExtruder(TRTFWriter& writer, const XPage& page) : mWriter(writer), mPage(page)
{
    mRule.alignment = 3;
    mRule.lineSpacing = 10;
    mRule.lineSpacingMode = -1;
    mRule.spaceBeforeUnit = -1;
    mRule.spaceAfterUnit = -1;
    mCurrentForm.size = 120;
}

void TExtruder::SVStyleToXForm(const SVFTextStyle* style, XForm& outForm)
{
    // Callers reuse one form, so fields the style does not set, such as kerning, must not survive
    // from the previous run.
    outForm = XForm {};
    outForm.highlight = RGBColor {0xFFFF, 0xFFFF, 0xFFFF};
    if (style) {
        outForm.font = style->font;
        outForm.size = style->size;
        outForm.face = style->face;
        outForm.color = style->color;
    } else {
        outForm.font = 1;
        outForm.size = 90;
    }
}

bool TExtruder::FindSwap(UniChar unit)
{
    return unit == '%' || unit == '+' || unit == '-' || unit == '/' || (unit >= '0' && unit <= '9');
}

bool TExtruder::FindSwap(UniChar unit, UniChar next, bool previousSwap, bool rightToLeft)
{
    if (unit == 13 || !rightToLeft)
        return false;
    if (FindSwap(unit))
        return true;
    // A separator swaps only between swapped units: in "12.5" the point follows 2 and precedes 5,
    // so all four units share a buffer. In "12." it starts another one. The end of a piece counts
    // as no digit, since next is 0 there.
    if (previousSwap && (unit == ',' || unit == '.' || unit == ':'))
        return FindSwap(next);
    return false;
}

void TExtruder::PushDirection(SInt16 direction)
{
    if (mDirectionDepth < kMaxDirections)
        mDirections[mDirectionDepth++] = direction;
}

SInt16 TExtruder::PopDirection()
{
    return mDirectionDepth > 0 ? mDirections[--mDirectionDepth] : 0;
}

void TExtruder::ChkData(const UniChar* units, UInt32 count, bool newForm)
{
    const bool rightToLeft = RTF_IsRightToLeft(mCurrentForm.font);
    // A break stays alone in its buffer, so it is written as its control word.
    bool startNext = newForm;
    for (UInt32 i = 0; i < count; ++i) {
        UniChar unit = units[i];
        const UniChar next = i + 1 < count ? units[i + 1] : 0;
        bool computedSwap = false;
        if (rightToLeft) {
            bool dropped = true;
            switch (unit) {
            case 0x202A:
            case 0x202D:
                PushDirection(mDirection);
                mDirection = 0;
                break;
            case 0x202B:
            case 0x202E:
                PushDirection(mDirection);
                mDirection = 1;
                break;
            case 0x202C:
                mDirection = PopDirection();
                break;
            default:
                dropped = false;
                break;
            }
            if (dropped)
                continue;
            // Digits are swapped only inside an explicit right-to-left embedding or override;
            // otherwise computedSwap stays false.
            if (mDirection == 1)
                computedSwap = FindSwap(unit, next, mCurrentSwap, rightToLeft);
            unit = Mirrored(unit);
        } else {
            mDirection = 0;
        }
        const bool isBreak = IsBreak(unit);
        // A line break inside a paragraph is a control word too: alone in its buffer.
        const bool alone = isBreak || unit == kLineBreak;
        // Unless cleared first, this makes the next PutData begin a paragraph before its first
        // buffer, ahead of the text that the break ends.
        if (isBreak)
            mParagraphEndPending = true;
        // The units a, b, 13, c give three buffers: "ab", the break, and "c", which startNext
        // keeps out of the break's buffer.
        if (startNext || alone || computedSwap != mCurrentSwap || mPending == 0)
            Flush(computedSwap);
        startNext = alone;
        Insert(unit);
    }
}

void TExtruder::Flush(bool swap)
{
    // Opens a buffer without writing any. One left from an earlier round is reused, hence the
    // reset of used; the form is copied, so later changes to mCurrentForm leave it alone.
    if (mPending == mBuffers.size())
        mBuffers.emplace_back();
    TBufferForm& buffer = mBuffers[mPending++];
    buffer.form = mCurrentForm;
    buffer.used = 0;
    buffer.swap = swap;
    mCurrentSwap = swap;
}

void TExtruder::Insert(UniChar unit)
{
    // Needs an open buffer, which ChkData ensures by calling Flush when none is pending.
    if (mBuffers[mPending - 1].used == TBufferForm::kCapacity)
        Flush(mCurrentSwap);
    TBufferForm& buffer = mBuffers[mPending - 1];
    buffer.units[buffer.used++] = unit;
}

void TExtruder::PutData()
{
    for (size_t i = 0; i < mPending; ++i) {
        TBufferForm& buffer = mBuffers[i];
        // A section must begin before the paragraph it holds. The flag outlives the call, so a
        // section break in the last buffer takes effect at the next PutData.
        if (mSectionPending) {
            mWriter.RTF_BeginSection(mPage);
            mSectionPending = false;
        }
        bool formChanged = false;
        if (!mLastForm || !(*mLastForm == buffer.form)) {
            mLastForm = buffer.form;
            formChanged = true;
            if (mRunOpen) {
                mWriter.RTF_EndRun();
                mRunOpen = false;
            }
        }
        if (mParagraphEndPending || mFirstParagraphPending) {
            if (mRunOpen) {
                mWriter.RTF_EndRun();
                mRunOpen = false;
            }
            mWriter.RTF_BeginParagraph(mRule);
            mParagraphEndPending = false;
            mFirstParagraphPending = false;
            formChanged = true;
        }
        if (formChanged || !mRunOpen) {
            mWriter.RTF_BeginRun(buffer.form);
            mRunOpen = true;
        }
        // Breaks and line breaks are stored alone, so testing single-unit buffers finds them all.
        // A result of 1 from RTF_SpecialChar leaves the unit to be written as text.
        if (buffer.used == 1) {
            const UniChar unit = buffer.units[0];
            if (IsBreak(unit)) {
                mParagraphEndPending = true;
                if (unit == 8)
                    mSectionPending = true;
            }
            if (mWriter.RTF_SpecialChar(unit) == 1)
                Write(buffer);
        } else {
            Write(buffer);
        }
        // Forces the last run closed, so no run stays open between calls. The flag is cleared
        // after the loop, so the next call continues the paragraph unless a new break raises it
        // again.
        if (i + 1 == mPending)
            mParagraphEndPending = true;
        if (mParagraphEndPending && mRunOpen) {
            mWriter.RTF_EndRun();
            mRunOpen = false;
        }
    }
    mPending = 0;
    mParagraphEndPending = false;
}

void TExtruder::Write(TBufferForm& buffer)
{
    // "12.5" goes out as "5.21". Reversing in place is harmless because PutData discards the
    // buffer afterwards.
    if (buffer.swap)
        std::reverse(buffer.units, buffer.units + buffer.used);
    mWriter.WriteUnits(buffer.form, buffer.units, UInt32(buffer.used));
}
