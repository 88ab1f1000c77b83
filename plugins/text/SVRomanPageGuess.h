// Which of the two Western code pages text that is not UTF-8 is in, Mac Roman
// or Windows Latin 1: the one whose reading puts letters where letters belong.
// The pages give the same bytes different characters: 0x80-0x9F are accented
// lower-case letters in Mac Roman and quotes, dashes, rare letters or nothing
// in Windows Latin 1; 0xC0-0xFF are letters in Windows Latin 1 and mostly
// capitals, quotes and symbols in Mac Roman. Fed in pieces in file order.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

class SVRomanPageGuess {
public:
    /// Takes the next bytes. Each byte beyond ASCII is read in both pages and judged by its
    /// neighbours, read in the same page: a letter beside an ASCII letter, a quote at a word's edge
    /// and an apostrophe beside a letter fit; a capital after a lower-case letter (PrŽnom) or inside
    /// a word, a lower-case letter before a capital, a letter beside digits and no letter (20Ê), a
    /// sign or a quote between two letters (M¸ller) and a byte the page leaves unused (Besan\x8Don)
    /// do not.
    void Feed(const UInt8* inBytes, size_t inLength);
    /// The text ends: the last byte's judgment takes the end as its next neighbour.
    void Finish();
    /// kSVFilePageMacRoman or kSVFilePageWindowsLatin1: the page whose reading fits better; 0 where
    /// both fit alike (ASCII alone, or bytes that read as well in either).
    UInt8 Page() const;
    /// More text is not looked at (Feed returns at once): one page leads by kSureLead, or
    /// kMostJudged bytes beyond ASCII were judged (UTF-8 text has one in every byte of its
    /// sequences, and its judgment does not need this one).
    bool IsDone() const { return mLead >= kSureLead || mLead <= -kSureLead || mJudged >= kMostJudged; }

    static constexpr SInt32 kSureLead = 64;
    static constexpr UInt32 kMostJudged = 4096;

private:
    void Judge(UInt8 inBefore, UInt8 inByte, UInt8 inAfter);

    SInt32 mLead = 0;             // Mac Roman's fit less Windows Latin 1's
    UInt32 mJudged = 0;           // bytes beyond ASCII judged
    UInt8 mLast = ' ';            // the last byte fed; the text's start reads as a space
    UInt8 mWaitingBefore = 0;     // a byte beyond ASCII that ended the bytes fed, and the byte before it
    UInt8 mWaitingByte = 0;
    bool mWaiting = false;
};
