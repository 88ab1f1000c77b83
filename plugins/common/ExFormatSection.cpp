// Which section of a code a value takes: by its sign, by the conditions of
// the first sections ("[>999]"), and the text section.
#include "plugins/common/ExFormat.h"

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

ExFormatCondition ExFormatCondition::Read(const UniChar* s, SInt16 length)
{
    for (SInt16 i = 0; i < length && s[i] != ';';) {
        switch (s[i]) {
        case '"':
            for (++i; i < length && s[i] != '"'; ++i) {
            }
            ++i;
            break;
        case '\\':
        case '_':
            i = SInt16(i + 2);
            break;
        case '[': {
            SInt16 end = SInt16(i + 1);
            while (end < length && s[end] != ']')
                ++end;
            ExFormatCondition condition;
            const SInt16 inside = SInt16(end - i - 1);
            if (const int opLength = ReadOperator(s + i + 1, inside, condition.op);
                opLength > 0 && ReadLimit(s + i + 1 + opLength, SInt16(inside - opLength), condition.limit))
                return condition;
            i = SInt16(end + 1);
            break;
        }
        default:
            ++i;
            break;
        }
    }
    return {};
}

void ExFormat::PrepareSection(size_t index)
{
    const SInt16 start = index == 0 ? 0 : SInt16(mSectionStarts[index - 1]);
    const SInt16 end = (index < 3 && mSectionStarts[index] != 0) ? SInt16(mSectionStarts[index] - 1) : mCodeLength;
    mSectionStart[index] = start;
    mSectionLength[index] = SInt16(end - start);
    CheckFormat(mCode + start, mSectionLength[index], &mSectionInfo[index]);
    mSectionPlan[index].Compile(mCode + start, mSectionLength[index], mSectionInfo[index]);
    mSectionKnown[index] = true;
}

bool ExFormat::PrepareSections()
{
    SInt16 length = 0;
    const UniChar* code = PrepareCode(length);
    if (!code)
        return false;
    mSectionCount = CheckSections(code, length);
    mConditional = false;
    mConditions[0] = mConditions[1] = ExFormatCondition();
    for (bool& drops : mDropsSign)
        drops = false;
    if (length == 0) { // General
        mNumberSections = 0;
        mTextSection = -1;
        mPickSection[0] = mPickSection[1] = mPickSection[2] = -1;
        mSectionsKnown = true;
        return true;
    }
    // A fourth section is the text section; among fewer, the last when it holds '@'. Numbers
    // take the sections before it, and a lone section whatever it holds.
    const size_t last = size_t(mSectionCount - 1);
    mTextSection = -1;
    if (mSectionCount == 4) {
        mTextSection = 3;
    } else {
        PrepareSection(last);
        if (mSectionInfo[last].flags & kSVFormatTextPlaceholder)
            mTextSection = SInt8(last);
    }
    mNumberSections = UInt8(mTextSection > 0 ? mTextSection : mSectionCount);
    mPickSection[size_t(Pick::positive)] = 0;
    mPickSection[size_t(Pick::zero)] = SInt8(mNumberSections >= 3 ? 2 : 0);
    mPickSection[size_t(Pick::negative)] = SInt8(mNumberSections >= 2 ? 1 : 0);
    mDropsSign[1] = mNumberSections >= 2;

    mConditions[0] = ExFormatCondition::Read(code, length);
    mConditional = mConditions[0].op != ExFormatCondition::Op::none;
    if (mConditional) {
        // Without a condition of its own the second section takes the negative numbers when a
        // third takes the rest, else all the rest.
        if (mNumberSections >= 2)
            mConditions[1] = ExFormatCondition::Read(code + mSectionStarts[0], SInt16(length - mSectionStarts[0]));
        if (mNumberSections >= 3 && mConditions[1].op == ExFormatCondition::Op::none)
            mConditions[1] = {ExFormatCondition::Op::less, 0};
        for (size_t index = 0; index < mNumberSections; ++index)
            mDropsSign[index] = TakesOnlyNegatives(index);
    }
    mSectionsKnown = true;
    return true;
}

int ExFormat::SectionByCondition(double value) const
{
    if (mConditions[0].Holds(value))
        return 0;
    if (mNumberSections >= 2 && mConditions[1].Holds(value))
        return 1;
    return mNumberSections >= 3 ? 2 : -1;
}

// Conditions compare with limits, so what a section takes changes only at them: the smallest
// positive number, each positive limit and the number just above it stand for every positive one.
bool ExFormat::TakesOnlyNegatives(size_t index) const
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
