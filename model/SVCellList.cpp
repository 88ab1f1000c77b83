/*
 * Packs cells into parallel arrays and finds them again by index or location. AddItem turns a cell
 * into a Head and passes it to Append when it lies after the last one, or else sets it aside in
 * mWaiting; MergeWaitingCells later rebuilds the arrays, again through Append. A reader turns the
 * 1-based index into a position from 0, gets the row's directory entry from RowAt and the column
 * and look from PlaceAt. Readers also move shared hints and may merge, so even const calls change
 * the object and must not run at the same time on one list.
 */
#include "model/SVCellList.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "model/SVTextList.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

// Stands for "no cell": location (0, 0) cannot be stored, as columns start at 1.
const SVCellData SVCellList::sDefaultCellData = {{0, 0, 0}, {0, 0}, 0, kSVValueText};

namespace {

// Column - 1 has to fit the low 8 bits of a place, so 256, kept as 255, is the limit.
constexpr UInt16 kLastColumn = 256;

} // namespace

void SVCellList::AddItem(const SVCellData& inData, const SVStoredValue* inValue)
{
    const GridCell location = inData.location;
    if (location.column == 0 || location.column > kLastColumn)
        Throw_(paramErr);
    // The top bit of the stored text index is kHasValue, so a negative index would read as a cell
    // with a value.
    if (inData.content.textIndex < 0)
        Throw_(paramErr);
    SVCellLook look = {inData.content.styleRunsIndex, inData.content.cellStyleIndex, 0, 0, inData.flags, 0, 0};
    SVCellValue value{};
    if (inValue) {
        look.formatFlags = inValue->formatFlags;
        look.formatIndex = inValue->formatIndex;
        look.kind = inValue->kind;
        look.decimals = inValue->decimals;
        value = inValue->value;
        // A text has no value of its own in these bytes: they keep the entry of its own text.
        if (inValue->kind == kSVValueText) {
            value = SVCellValue{};
            value.integer = inValue->valueTextIndex;
        }
    }
    const UInt8 column = UInt8(location.column - 1);
    // Look 5 at column 3 gives the place (5 << 8) | 2 = 1282. ColumnOf and LookOf take it apart
    // again.
    const Head head = {UInt32(inData.content.textIndex) | (inValue ? kHasValue : 0),
        (mLooks.Add(look, column) << 8) | column};
    // Once one cell waits, the next ones wait too, even in order, until a read merges them: the
    // last stored cell may no longer be the last of all.
    if (mWaiting.empty()
        && (mTexts.empty()
            || GridCell{mRows.back().row, ColumnOf(PlaceAt(mTexts.size() - 1, mRows.back()))} < location)) {
        Append(location.row, head, value);
        return;
    }
    // Out of order (or a second cell at the last location): merged in by the next read.
    if (GetCount() >= 0x7FFFFFFFu)
        Throw_(memFullErr);
    try {
        // The count grows with each waiting cell, so it serves as the arrival number that orders
        // cells at one location.
        mWaiting.push_back(Waiting{location, GetCount(), head, value});
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}

void SVCellList::Append(UInt16 inRow, const Head& inHead, const SVCellValue& inValue)
{
    const size_t position = mTexts.size();
    if (position >= 0x7FFFFFFFu)
        Throw_(memFullErr);
    // The reservations and the push below are the steps that can fail, and they come before any
    // cell is written.
    mTexts.Reserve();
    if (HasValue(inHead.text))
        mValues.Reserve();
    if (mRows.empty() || mRows.back().row != inRow) {
        try {
            // A row starts as consecutive with its one cell, whose place sits in the directory, so
            // mPlaces is not touched.
            mRows.push_back(RowStart{UInt32(position), UInt32(mValues.size()), inHead.place, inRow, true});
        } catch (const std::bad_alloc&) {
            Throw_(memFullErr);
        }
    } else if (RowStart& row = mRows.back(); !row.consecutive) {
        mPlaces.Reserve();
        mPlaces.AppendReserved(inHead.place);
    } else if (const UInt32 before = UInt32(position - row.first); inHead.place != row.place + before) {
        // Columns only rise within a row, so one more is never a carry into the look.
        mPlaces.Reserve(before + 1);
        // A row from column 3 with look 5 has place 1282, so after two cells it expects 1284. A
        // cell at column 6 brings 1285 instead: 1282 and 1283 are written out here and 1285
        // follows.
        SpreadPlaces(row, before);
        mPlaces.AppendReserved(inHead.place);
    }
    mTexts.AppendReserved(inHead.text);
    if (HasValue(inHead.text))
        mValues.AppendReserved(inValue);
}

// The entry's place changes its meaning from the first cell's place to a position in mPlaces, so
// the old one is read first.
void SVCellList::SpreadPlaces(RowStart& ioRow, size_t inCount)
{
    const UInt32 first = ioRow.place;
    ioRow.place = UInt32(mPlaces.size());
    ioRow.consecutive = false;
    for (UInt32 k = 0; k < inCount; ++k)
        mPlaces.AppendReserved(first + k);
}

// The waiting cells in location order (a later arrival before an earlier one at the same
// location), merged with the stored ones into new arrays.
void SVCellList::MergeWaitingCells() const
{
    std::sort(mWaiting.begin(), mWaiting.end(), [](const Waiting& a, const Waiting& b) {
        return a.location < b.location || (a.location == b.location && a.arrival > b.arrival);
    });
    // Heads carry look numbers that refer to this list's mLooks, so merged needs no looks of its
    // own and mLooks is not swapped.
    SVCellList merged;
    size_t stored = 0;
    size_t value = 0;
    const size_t storedCount = mTexts.size();
    const auto mergeStored = [&] {
        const RowStart& row = mRows[RowAt(stored)];
        const Head head = {mTexts[stored], PlaceAt(stored, row)};
        // Values lie in cell order, so a running count finds each one without ValuePosition.
        merged.Append(row.row, head, HasValue(head.text) ? mValues[value] : SVCellValue{});
        value += HasValue(head.text) ? 1 : 0;
        ++stored;
    };
    for (const Waiting& waiting : mWaiting) {
        // The strict comparison puts a waiting cell before a stored one at the same location.
        while (stored < storedCount && LocationAt(stored) < waiting.location)
            mergeStored();
        merged.Append(waiting.location.row, waiting.head, waiting.value);
    }
    while (stored < storedCount)
        mergeStored();
    // The stored arrays are unchanged up to here. When Append throws, stored and waiting cells
    // both remain for the next read to merge.
    mTexts.swap(merged.mTexts);
    mPlaces.swap(merged.mPlaces);
    mValues.swap(merged.mValues);
    mRows.swap(merged.mRows);
    // Swapping with an empty vector also gives up the memory, which clear would keep.
    std::vector<Waiting>().swap(mWaiting);
    // The hints named positions in the old arrays. Zero fits the new ones, since no value comes
    // before the first cell.
    mRowHint = 0;
    mValueHintPosition = 0;
    mValueHintOrdinal = 0;
}

// Finds the last entry that begins at or before the position and makes it the hint. The list must
// hold a cell, or rows - 1 would wrap.
size_t SVCellList::FindRow(size_t inPosition) const
{
    // Readers mostly go on from where they were, and a border walk reads the rows above and
    // below the current one in turn: a few slots on either side of the last one before a search.
    const size_t rows = mRows.size();
    size_t slot = std::min(mRowHint, rows - 1);
    if (mRows[slot].first <= inPosition) {
        for (const size_t end = std::min(rows, slot + 3); slot < end; ++slot) {
            if (slot + 1 == rows || inPosition < mRows[slot + 1].first)
                return mRowHint = slot;
        }
    } else {
        // The hinted row begins after the position, so going down, the first row that does not is
        // the answer.
        for (const size_t end = slot >= 2 ? slot - 2 : 0; slot > end;) {
            if (mRows[--slot].first <= inPosition)
                return mRowHint = slot;
        }
    }
    // With rows beginning at 0, 3 and 7, position 5 finds the entry at 7, and the one before it
    // holds the cell. There is one before, because the first row begins at 0.
    const auto after = std::upper_bound(mRows.begin(), mRows.end(), inPosition,
        [](size_t position, const RowStart& row) { return position < row.first; });
    mRowHint = size_t(after - mRows.begin()) - 1;
    return mRowHint;
}

GridCell SVCellList::LocationAt(size_t inPosition) const
{
    const RowStart& row = mRows[RowAt(inPosition)];
    return {row.row, ColumnOf(PlaceAt(inPosition, row))};
}

// Adds the values ahead of the cell on its row to the row's firstValue. With firstValue 10 and a
// row of value, text, value, value, the fourth cell's value is at 10 + 1 + 0 + 1 = 12.
size_t SVCellList::ValuePosition(size_t inPosition) const
{
    const RowStart& row = mRows[RowAt(inPosition)];
    size_t from = row.first;
    size_t ordinal = row.firstValue;
    // Counting on from the last value asked for, when it lies on this row before this one.
    if (mValueHintPosition >= from && mValueHintPosition <= inPosition && HasValue(mTexts[mValueHintPosition])) {
        from = mValueHintPosition;
        ordinal = mValueHintOrdinal;
    }
    for (size_t position = from; position < inPosition; ++position)
        ordinal += HasValue(mTexts[position]) ? 1 : 0;
    mValueHintPosition = inPosition;
    mValueHintOrdinal = ordinal;
    return ordinal;
}

SVCellData SVCellList::operator[](ArrayIndexT inIndex) const
{
    MergeWaiting();
    const size_t position = size_t(inIndex - 1);
    const RowStart& row = mRows[RowAt(position)];
    const UInt32 place = PlaceAt(position, row);
    const UInt32 text = mTexts[position];
    const SVCellLook& look = mLooks[LookOf(place)];
    // AddItem leaves the look's kind at 0 for a cell without a value, so the bit in the text index
    // decides whether the kind counts.
    return {{look.styleRunsIndex, look.cellStyleIndex, SInt32(TextOf(text))}, {row.row, ColumnOf(place)}, look.flags,
        HasValue(text) ? look.kind : kSVValueText};
}

UInt32 SVCellList::GetLookNumber(ArrayIndexT inIndex) const
{
    MergeWaiting();
    const size_t position = size_t(inIndex - 1);
    return LookOf(PlaceAt(position, mRows[RowAt(position)]));
}

GridCell SVCellList::GetLocation(ArrayIndexT inIndex) const
{
    MergeWaiting();
    return LocationAt(size_t(inIndex - 1));
}

// Leaves outValue as it was when the cell has no value.
bool SVCellList::GetValue(ArrayIndexT inIndex, SVStoredValue& outValue) const
{
    MergeWaiting();
    const size_t position = size_t(inIndex - 1);
    if (!HasValue(mTexts[position]))
        return false;
    const SVCellLook& look = mLooks[LookOf(PlaceAt(position, mRows[RowAt(position)]))];
    outValue = {mValues[ValuePosition(position)], look.formatFlags, look.formatIndex, look.kind, look.decimals};
    // Undoes what AddItem did with a text: the bytes hold a text list entry, so they move there
    // and the value is returned empty.
    if (look.kind == kSVValueText) {
        outValue.valueTextIndex = outValue.value.integer;
        outValue.value = SVCellValue{};
    }
    return true;
}

// With cells at (2, 1), (2, 4) and (5, 1), the location (2, 3) gives 2, both (2, 9) and (3, 1)
// give 3, and (6, 0) gives 4. Of several cells at one location it finds the first.
ArrayIndexT SVCellList::LowerBound(const GridCell& inCell) const
{
    MergeWaiting();
    const auto row = std::lower_bound(
        mRows.begin(), mRows.end(), inCell.row, [](const RowStart& start, UInt16 number) { return start.row < number; });
    if (row == mRows.end())
        return ArrayIndexT(mTexts.size()) + 1;
    size_t first = row->first;
    if (row->row == inCell.row) {
        // Within the row, by column.
        size_t end = row + 1 == mRows.end() ? mTexts.size() : (row + 1)->first;
        while (first < end) {
            const size_t middle = first + (end - first) / 2;
            if (ColumnOf(PlaceAt(middle, *row)) < inCell.column)
                first = middle + 1;
            else
                end = middle;
        }
    }
    // The result is in this row or begins the next one, so reading it needs no search.
    mRowHint = size_t(row - mRows.begin());
    return ArrayIndexT(first) + 1;
}

ArrayIndexT SVCellList::FindCellIndex(const GridCell& inCell) const
{
    const ArrayIndexT index = LowerBound(inCell);
    // LowerBound may answer count + 1, so the index is tested before the location is read.
    return ValidIndex(index) && GetLocation(index) == inCell ? index : 0;
}

ArrayIndexT SVCellList::NextRowStart(ArrayIndexT inIndex) const
{
    MergeWaiting();
    // A row's cells end where the next directory entry begins, so no cell is visited.
    const size_t slot = RowAt(size_t(inIndex - 1));
    return ArrayIndexT(slot + 1 < mRows.size() ? mRows[slot + 1].first : mTexts.size()) + 1;
}

void SVCellList::ChangeStyleAndFlags(ArrayIndexT inIndex, SInt32 inCellStyle, UInt16 inFlags)
{
    MergeWaiting();
    const size_t position = size_t(inIndex - 1);
    const size_t slot = RowAt(position);
    RowStart& row = mRows[slot];
    const UInt32 place = PlaceAt(position, row);
    // Works on a copy, since other cells may share the look. The copy keeps the kind and number
    // format, without which the cell's value could not be read.
    SVCellLook look = mLooks[LookOf(place)];
    look.cellStyleIndex = inCellStyle;
    look.flags = inFlags;
    const UInt8 column = UInt8(place & 0xFF);
    const UInt32 changed = (mLooks.Add(look, column) << 8) | column;
    // An unchanged place leaves a consecutive row in its short form.
    if (changed == place)
        return;
    if (row.consecutive) {
        // The cell's look differs from its row's now: the row keeps a place per cell.
        const size_t count = (slot + 1 < mRows.size() ? mRows[slot + 1].first : mTexts.size()) - row.first;
        // Reserving can throw, so it comes before SpreadPlaces alters the directory entry.
        mPlaces.Reserve(count);
        SpreadPlaces(row, count);
    }
    // The row is no longer consecutive by now, so row.place is a position in mPlaces.
    mPlaces[row.place + (position - row.first)] = changed;
}

namespace {

constexpr size_t kLowercaseChunk = 0x7FFF; // LowercaseText takes a 16-bit length

// A whole match compares inFind.size() units only, so both lengths must already be equal; DoFind
// sees to that.
bool Matches(const std::vector<UniChar>& inText, const std::vector<UniChar>& inFind, bool inWhole)
{
    if (inWhole)
        return SVUtils::UnicodeBlocksAreEqual(inText.data(), inFind.data(), UInt32(inFind.size()));
    return SVUtils::BlockContainsUniText(inText.data(), UInt32(inText.size()), inFind.data(), UInt32(inFind.size()));
}

bool Matches(const std::vector<UInt8>& inText, const std::vector<UInt8>& inFind, bool inWhole)
{
    // An empty vector may have a null data pointer, which memcmp does not accept even for no
    // bytes.
    if (inWhole)
        return inFind.empty() || std::memcmp(inText.data(), inFind.data(), inFind.size()) == 0;
    return SVUtils::BlockContainsText(inText.data(), UInt32(inText.size()), inFind.data(), UInt32(inFind.size()));
}

} // namespace

// The cell at ioIndex is searched too, so going on after a hit takes that index plus one. The find
// text must come in lower case, as only the cell texts are converted here.
bool SVCellList::DoFind(const SVTextList& inTexts, Handle inFindText, SInt16 inScript, SInt32& ioIndex, GridCell& outCell,
    UInt16 inColumn, UInt8 inWholeCell) const
{
    const bool unicode = inTexts.IsUnicode();
    if (!inFindText || !*inFindText) {
        ioIndex = 0x7FFFFFFF;
        outCell = kSVCellPastEnd;
        return false;
    }
    const Size findBytes = GetHandleSize(inFindText);
    // The handle's size is in bytes, while Unicode lengths are compared in units of two bytes.
    const size_t findLength = size_t(unicode ? findBytes / 2 : findBytes);
    std::vector<UniChar> findUnits;
    std::vector<UInt8> findChars;
    std::vector<UniChar> units;
    std::vector<UInt8> chars;
    try {
        if (unicode) {
            findUnits.resize(findLength);
            std::memcpy(findUnits.data(), *inFindText, findLength * 2);
        } else {
            findChars.assign(reinterpret_cast<UInt8*>(*inFindText), reinterpret_cast<UInt8*>(*inFindText) + findLength);
        }
        for (ArrayIndexT index = std::max<SInt32>(ioIndex, 1); index <= ArrayIndexT(GetCount()); ++index) {
            const SVCellData cell = (*this)[index];
            if (inColumn != 0 && cell.location.column != inColumn)
                continue;
            unsigned long length = 0;
            const void* text = unicode ? static_cast<const void*>(inTexts.GetUniTextPtr(cell.content.textIndex, length))
                                       : static_cast<const void*>(inTexts.GetTextPtr(cell.content.textIndex, length));
            if (!text)
                continue;
            // Lengths rule out many cells before their text is copied and converted.
            if (inWholeCell ? length != findLength : length < findLength)
                continue;
            bool hit;
            if (unicode) {
                // Lower-casing works in place, so it gets a copy and the text list keeps its own
                // text. The buffer is reused from cell to cell.
                units.resize(length);
                std::memcpy(units.data(), text, length * 2);
                SVUtils::ConvertToLowerCase(units.data(), UInt32(length));
                hit = Matches(units, findUnits, inWholeCell != 0);
            } else {
                const UInt8* bytes = static_cast<const UInt8*>(text);
                chars.assign(bytes, bytes + length);
                // A text of 40000 bytes goes in two parts, 32767 and 7233, as a longer part would
                // not fit the short.
                for (size_t done = 0; done < chars.size(); done += kLowercaseChunk) {
                    const size_t part = std::min(kLowercaseChunk, chars.size() - done);
                    LowercaseText(reinterpret_cast<Ptr>(chars.data() + done), short(part), inScript);
                }
                hit = Matches(chars, findChars, inWholeCell != 0);
            }
            if (hit) {
                ioIndex = index;
                outCell = cell.location;
                return true;
            }
        }
    } catch (const std::bad_alloc&) {
        // ioIndex and outCell still have the caller's values here, as they are set only on a hit
        // or after the loop.
        Throw_(memFullErr);
    }
    ioIndex = 0x7FFFFFFF;
    outCell = kSVCellPastEnd;
    return false;
}
