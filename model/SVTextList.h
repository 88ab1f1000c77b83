// A sheet's cell texts: for each distinct content one entry holding the
// display text, the formula and, when the importer sent one, the value with
// its number format. Texts are UTF-16 when the application draws Unicode
// (decided once, at construction), else 8-bit in the Mac encoding of the
// cell's font.
//
// Entry block: u32 text length, u32 formula length (both in units), text,
// formula, then optionally the 14-byte number block {u32 format flags,
// 8-byte value, u8 kind, u8 decimals} followed by the number-format text.
#pragma once

#include "foundation/LObjArray.h"
#include "model/SVHashList.h"
#include "pluginhost/protocol/SVCellRecords.h"

#include <vector>

constexpr UInt32 kSVNumberBlockSize = 14;

class SVTextList : public LObjArray {
public:
    SVTextList();

    /// The index of the entry for the cell's content (shared with equal contents); 0 when there is
    /// nothing to store. A value record alone is kept too, with empty text and formula.
    ArrayIndexT AddText(const SVFCellText& inText);
    bool IsUnicode() const { return mUnicode; }

    // Unicode mode; an invalid index gives null and 0.
    const UniChar* GetUniTextPtr(long inIndex, unsigned long& outLength) const;
    const UniChar* GetUniFormulaPtr(long inIndex, unsigned long& outLength) const;
    /// The number block, followed by the UTF-16 format text of outLength units; null without a value.
    const UInt8* GetNumberAndUniFormat(long inIndex, unsigned long& outLength) const;

    // 8-bit mode, lengths in bytes.
    const UInt8* GetTextPtr(long inIndex, unsigned long& outLength) const;
    const UInt8* GetFormulaPtr(long inIndex, unsigned long& outLength) const;
    const UInt8* GetNumberAndFormat(long inIndex, unsigned long& outLength) const;

private:
    enum class Part { kText, kFormula, kNumber };
    // The part's start and its length in bytes; null when the entry is missing or has no such part.
    const UInt8* FindPart(long inIndex, Part inPart, UInt32& outBytes) const;
    void BuildUnicode(const SVFCellText& inText);
    void BuildMacEncoding(const SVFCellText& inText);
    // The entry in mBuild from the three parts; false when there is nothing to store.
    bool Assemble(const SVFCellText& inText);

    bool mUnicode;
    UInt32 mUnitSize;
    SVStringHashList mHashList;
    // Scratch space reused for every cell, so adding a text allocates only when it is new.
    std::vector<UInt8> mText, mFormula, mFormat, mBuild;
};
