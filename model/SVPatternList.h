// A sheet's fill patterns, each stored once.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVHashList.h"

class SVPatternList : public TArray<Pattern> {
public:
    SVPatternList();

    /// The index of the pattern, appended when new.
    ArrayIndexT AddPattern(const Pattern& inPattern);
    /// AddPattern for a field that holds at most inMaxIndex: beyond it, the index of the
    /// pattern within it that differs in the fewest pixels.
    ArrayIndexT AddPatternWithin(const Pattern& inPattern, ArrayIndexT inMaxIndex);
    /// Copies the pattern; 0 or an index past the end gives the default (white) pattern.
    void GetPattern(ArrayIndexT inIndex, Pattern& outPattern) const;

    static Pattern sDefaultPattern;

private:
    SVHashList<Pattern> mHashList;
};
