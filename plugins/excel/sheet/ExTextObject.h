// A text box's text: a TXO record and the CONTINUE records after it, the
// characters first, then the formatting runs (MS-XLS 2.4.329).
#pragma once

#include "plugins/excel/records/ExRecordStream.h"

#include <vector>

class ExRecordVariants;
class ExWorkbook;

// A formatting run: from its first character on, the text takes the font.
struct ExTXORun {
    UInt16 firstChar;
    UInt16 fontIndex;
};

class ExTextObject {
public:
    // Reads the TXO record and its CONTINUE records; next gets the offset of
    // the first record after them. The characters are those the records
    // hold, at most the TXO's count (each CONTINUE of text begins with its
    // own option byte in BIFF8); the runs are those of the bytes held, at
    // most the TXO's length of runs. A TXO without characters takes no
    // CONTINUE record.
    ExTextObject(const ExRecordStream& stream, const ExRecord& txo, const ExRecordVariants& variants,
        const ExWorkbook& book, UInt32& next);

    UInt16 GetOptions() const { return mOptions; }
    UInt16 GetRotation() const { return mRotation; }
    // Text alignment of the options: horizontal bits 1-3, vertical bits 4-6.
    UInt8 GetHorizontalAlignment() const { return UInt8((mOptions >> 1) & 7); }
    UInt8 GetVerticalAlignment() const { return UInt8((mOptions >> 4) & 7); }
    const std::vector<UniChar>& GetText() const { return mText; }
    // As stored, the last one usually marking the end of the text.
    const std::vector<ExTXORun>& GetRuns() const { return mRuns; }

private:
    UInt16 mOptions = 0;
    UInt16 mRotation = 0;
    std::vector<UniChar> mText;
    std::vector<ExTXORun> mRuns;
};
