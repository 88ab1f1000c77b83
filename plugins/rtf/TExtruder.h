// Turns UTF-16 text, inserted in pieces with a current character form and
// paragraph rule, into RTF paragraphs and runs. Units collect in buffers of
// one form and direction; a flush writes them through the writer: a
// paragraph header where a paragraph begins, a run group where the form
// changes, control words for special characters. Arabic and Hebrew runs keep
// a bounded direction stack, mirror brackets and reverse runs of digits.
#pragma once

#include "plugins/rtf/TRTFWriter.h"
#include "protocol/SVCellRecords.h"

#include <optional>
#include <vector>

// Units of one form and direction, written together.
struct TBufferForm {
    static constexpr int kCapacity = 256;

    XForm form;
    SInt16 used;
    bool swap; // written in reverse order
    UniChar units[kCapacity];
};

class TExtruder {
public:
    // The special character of a line break inside a paragraph ("\line").
    static constexpr UniChar kLineBreak = 5;

    TExtruder(TRTFWriter& writer, const XPage& page);

    // Inserts units in the current form; newForm starts a new buffer.
    void ChkData(const UniChar* units, UInt32 count, bool newForm);
    // Writes and removes every buffer.
    void PutData();
    bool More() const { return mParagraphEndPending; }

    // The form given to new buffers.
    XForm& CurrentForm() { return mCurrentForm; }
    XRule& Rule() { return mRule; }
    // Cleared by the driver before each insertion.
    void ClearParagraphEndPending() { mParagraphEndPending = false; }
    bool NothingWrittenYet() const { return mNothingWrittenYet; }
    void ClearNothingWrittenYet() { mNothingWrittenYet = false; }

    // A run's form from a host text style; without one, font 1 at 9 points.
    // Black on white; the cell style does not change it.
    static void SVStyleToXForm(const SVFTextStyle* style, XForm& outForm);

private:
    static constexpr size_t kMaxDirections = 256;

    static bool FindSwap(UniChar unit);
    static bool FindSwap(UniChar unit, UniChar next, bool previousSwap, bool rightToLeft);
    void Flush(bool swap);
    void Insert(UniChar unit);
    void Write(TBufferForm& buffer);
    void PushDirection(SInt16 direction);
    SInt16 PopDirection();

    TRTFWriter& mWriter;
    XPage mPage;
    XRule mRule {};
    XForm mCurrentForm {};
    std::optional<XForm> mLastForm; // none before the first run
    // Buffers awaiting output; kept between flushes for their room.
    std::vector<TBufferForm> mBuffers;
    size_t mPending = 0;
    bool mParagraphEndPending = false;
    bool mSectionPending = false;
    SInt16 mDirection = 0;
    bool mCurrentSwap = false;
    bool mNothingWrittenYet = true;
    bool mRunOpen = false;
    bool mFirstParagraphPending = true;
    // Deeper embedding than the stack holds is flattened: the extra levels are not kept.
    SInt16 mDirections[kMaxDirections] = {};
    size_t mDirectionDepth = 0;
};
