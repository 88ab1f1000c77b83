// The sections of a number-format code and which of them shows a value. Every reader of a code
// finds its sections here, so that they agree: a ';' token separates sections (ExFormatTokens: not
// one inside quoted text or brackets, nor the character after '\', '_' or '*').
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

// A section's condition ("[<=100]"): the section shows the numbers it holds for.
struct ExFormatCondition {
    enum class Op : UInt8 { none, less, lessOrEqual, greater, greaterOrEqual, equal, notEqual };
    Op op = Op::none; // none holds for every number
    double limit = 0;

    bool Holds(double value) const;
};

class ExFormatSections {
public:
    // Positive numbers, negative numbers, zero, texts.
    static constexpr size_t kMaxSections = 4;
    struct Section {
        SInt16 start = 0;
        SInt16 length = 0; // up to the ';' that ends it
    };

    // Reads the sections of code (at most kExMaxCodeLength characters are read); a ';' after the
    // fourth section ends them, and what follows it belongs to none.
    void Read(const UniChar* code, SInt16 length);
    size_t Count() const { return mCount; }
    const Section& operator[](size_t index) const { return mSections[index]; }

    // The section a number takes, by its sign or by the conditions of the first sections; -1
    // when none does, and it shows as General.
    int ForNumber(double value) const
    {
        if (mConditional)
            return ByCondition(value);
        // The sign of real values is random: chosen without a branch on it.
        return mPick[size_t(value < 0) * kNegative + size_t(value == 0) * kZero];
    }
    // The section a text takes; -1 for none, and it shows as it is.
    int ForText() const { return mTextSection; }
    // Whether the section writes the minus of the negative numbers it takes itself, so that
    // they come to it without one.
    bool DropsSign(size_t index) const { return index < kMaxSections && mDropsSign[index]; }

private:
    enum Pick : size_t { kPositive = 0, kZero = 1, kNegative = 2 };

    void ChooseSections(const UniChar* code, const ExFormatCondition (&own)[2]);
    int ByCondition(double value) const;
    bool TakesOnlyNegatives(size_t index) const;

    Section mSections[kMaxSections];
    size_t mCount = 0;
    UInt8 mNumberSections = 0; // the first sections, which numbers take
    SInt8 mTextSection = -1;
    SInt8 mPick[3] = {-1, -1, -1}; // by Pick, numbers without conditions
    bool mConditional = false;     // the first section has a condition
    ExFormatCondition mConditions[2]; // of the first two sections; the second's as numbers take it
    bool mDropsSign[kMaxSections] = {false, false, false, false};
};
