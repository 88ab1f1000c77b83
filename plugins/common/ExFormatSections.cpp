#include "plugins/common/ExFormatSections.h"

#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatTokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The comparison a condition starts with; returns its length, 0 when none.
int ReadOperator(const UniChar* s, SInt16 length, ExFormatCondition::Op& op)
{
    using Op = ExFormatCondition::Op;
    static const struct {
        const char* text;
        Op op;
    } kOperators[] = {{"<=", Op::lessOrEqual}, {"<>", Op::notEqual}, {">=", Op::greaterOrEqual}, {"<", Op::less},
        {">", Op::greater}, {"=", Op::equal}};
    for (const auto& candidate : kOperators) {
        SInt16 n = 0;
        while (candidate.text[n] && n < length && s[n] == UniChar(candidate.text[n]))
            ++n;
        if (!candidate.text[n]) {
            op = candidate.op;
            return n;
        }
    }
    return 0;
}

// The number between an operator and the ']': digits, a point and an exponent ("1E3").
bool ReadLimit(const UniChar* s, SInt16 length, double& limit)
{
    char text[40];
    SInt16 i = (length > 0 && s[0] == '+') ? 1 : 0;
    if (length - i <= 0 || length - i >= SInt16(sizeof text))
        return false;
    size_t count = 0;
    for (; i < length; ++i) {
        if (s[i] >= 0x80)
            return false;
        text[count++] = char(s[i]);
    }
    const auto [end, error] = std::from_chars(text, text + count, limit);
    return error == std::errc() && end == text + count && std::isfinite(limit);
}

// A condition ("<=100" between the brackets); false when the bracket holds none.
bool ReadCondition(const UniChar* inside, SInt16 length, ExFormatCondition& condition)
{
    const int opLength = ReadOperator(inside, length, condition.op);
    return opLength > 0 && ReadLimit(inside + opLength, SInt16(length - opLength), condition.limit);
}

} // namespace

bool ExFormatCondition::Holds(double value) const
{
    switch (op) {
    case Op::none:
        return true;
    case Op::less:
        return value < limit;
    case Op::lessOrEqual:
        return value <= limit;
    case Op::greater:
        return value > limit;
    case Op::greaterOrEqual:
        return value >= limit;
    case Op::equal:
        return value == limit;
    case Op::notEqual:
        return value != limit;
    }
    return true;
}

void ExFormatSections::Read(const UniChar* code, SInt16 length)
{
    *this = ExFormatSections();
    length = std::clamp<SInt16>(length, 0, kExMaxCodeLength);
    // One walk: the sections, the first condition of each of the first two, and whether one counts
    // elapsed minutes or seconds after the hour of the clock ("hh[m]"), a code the spreadsheet
    // program refuses: it shows numbers as General and texts as they are.
    ExFormatCondition own[2];
    bool hour = false;
    bool refused = false;
    SInt16 start = 0;
    ExFormatTokens tokens(code, length);
    for (ExFormatToken token; tokens.Next(token);) {
        using Kind = ExFormatTokenKind;
        if (token.Is(Kind::semicolon)) {
            mSections[mCount++] = {start, SInt16(token.start - start)};
            start = token.end;
            hour = false;
            if (mCount == kMaxSections)
                break;
        } else if (token.Is(Kind::dateTime) && token.c == 'h') {
            hour = true;
        } else if (token.Is(Kind::elapsed)) {
            refused = refused || (hour && token.c != 'h');
        } else if (token.Is(Kind::condition)) {
            ExFormatCondition condition;
            if (mCount < 2 && own[mCount].op == ExFormatCondition::Op::none
                && ReadCondition(token.Inside(code), token.InsideLength(), condition))
                own[mCount] = condition;
        }
    }
    if (mCount < kMaxSections)
        mSections[mCount++] = {start, SInt16(length - start)};
    if (length > 0 && !refused)
        ChooseSections(code, own);
}

void ExFormatSections::ChooseSections(const UniChar* code, const ExFormatCondition (&own)[2])
{
    // A fourth section is the text section; among fewer, the last when it holds '@'. Numbers
    // take the sections before it, and a lone section whatever it holds.
    const size_t last = mCount - 1;
    const UniChar* lastChars = code + mSections[last].start;
    const UniChar* lastEnd = lastChars + mSections[last].length;
    if (mCount == kMaxSections) {
        mTextSection = SInt8(last);
    } else if (std::find(lastChars, lastEnd, UniChar('@')) != lastEnd) { // else no classification holds one
        SVFormatInfo info {};
        ExFormat::CheckFormat(lastChars, mSections[last].length, &info);
        if (info.flags & kSVFormatTextPlaceholder)
            mTextSection = SInt8(last);
    }
    mNumberSections = UInt8(mTextSection > 0 ? mTextSection : SInt8(mCount));
    mPick[kPositive] = 0;
    mPick[kZero] = SInt8(mNumberSections >= 3 ? 2 : 0);
    mPick[kNegative] = SInt8(mNumberSections >= 2 ? 1 : 0);
    mDropsSign[1] = mNumberSections >= 2;

    mConditions[0] = own[0];
    mConditional = mConditions[0].op != ExFormatCondition::Op::none;
    if (!mConditional)
        return;
    // Without a condition of its own the second section takes the negative numbers when a third
    // takes the rest, else all the rest.
    if (mNumberSections >= 2)
        mConditions[1] = own[1];
    if (mNumberSections >= 3 && mConditions[1].op == ExFormatCondition::Op::none)
        mConditions[1] = {ExFormatCondition::Op::less, 0};
    for (size_t index = 0; index < mNumberSections; ++index)
        mDropsSign[index] = TakesOnlyNegatives(index);
}

int ExFormatSections::ByCondition(double value) const
{
    if (mConditions[0].Holds(value))
        return 0;
    if (mNumberSections >= 2 && mConditions[1].Holds(value))
        return 1;
    return mNumberSections >= 3 ? 2 : -1;
}

// Conditions compare with limits, so what a section takes changes only at them: the smallest
// positive number, each positive limit and the number just above it stand for every positive one.
bool ExFormatSections::TakesOnlyNegatives(size_t index) const
{
    const auto takes = [&](double x) {
        for (size_t before = 0; before < index && before < 2; ++before) {
            if (mConditions[before].Holds(x))
                return false;
        }
        return index >= 2 || mConditions[index].Holds(x);
    };
    if (takes(std::numeric_limits<double>::denorm_min()))
        return false;
    for (const ExFormatCondition& condition : mConditions) {
        if (condition.op != ExFormatCondition::Op::none && condition.limit > 0
            && (takes(condition.limit) || takes(std::nextafter(condition.limit, INFINITY))))
            return false;
    }
    return true;
}
