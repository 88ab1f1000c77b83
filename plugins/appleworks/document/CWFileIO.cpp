/*
 * Moves a document between a stream and its records in strict file order: each piece starts at the
 * marker where the one before it stopped, so a read or write left out or swapped shifts everything
 * after it. ReadDoc and WriteDoc set that order, and the data-set functions choose the blocks to
 * follow from the record's kind byte. Variable parts pass through ReadSlot and WriteSlot, which
 * exchange a length and bytes in the file for a block number in the record. The read and write
 * halves must therefore be changed together.
 */
#include "plugins/appleworks/document/CWFileIO.h"

#include "framework/core/LStream.h"
#include "framework/core/StHandleBlock.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWDocument.h"

#include <cstring>

using namespace CWOffsets;

namespace {

constexpr UInt8 kMagicID[16] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8,
                                0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7};
constexpr size_t kFileHeaderSize = 20;
constexpr OSType kDataSetTag = 'DSET';

} // namespace

CWFileIO::CWFileIO(LStream& stream, CWVersion version) : mStream(stream), mLayout(CWLayoutFor(version))
{
}

// ---------------------------------------------------------------- blocks

Handle CWFileIO::ReadBlock()
{
    UInt32 length;
    mStream >> length;
    if (length == 0)
        return nullptr;
    // The stored length decides an allocation: the stream must hold that many bytes.
    if (length > UInt32(mStream.GetLength() - mStream.GetMarker()))
        CWBytes::Damaged();
    // The guard holds the new handle until Release, so a stream error during the read does not
    // leak it.
    StHandleBlock block(Size(length), false);
    if (!block.IsValid())
        Throw_(err_NilPointer);
    mStream.ReadBlock(*block.Get(), SInt32(length));
    return block.Release();
}

// The slot's bytes as they came from the file are replaced by a block number, or by 0 when the
// file has no block there.
void CWFileIO::ReadSlot(CWDocument& document, Handle record, size_t offset)
{
    document.SetSlot(record, offset, ReadBlock());
}

void CWFileIO::Skip(UInt32 count)
{
    // Checked while the count is still unsigned, so that a huge value is refused before the cast
    // below could turn it into a backward move.
    if (count > UInt32(mStream.GetLength() - mStream.GetMarker()))
        CWBytes::Damaged();
    mStream.SetMarker(SInt32(count), streamFrom_Marker);
}

void CWFileIO::SkipBlock()
{
    UInt32 length;
    mStream >> length;
    Skip(length);
}

// Null and a handle of size 0 both become a bare length of 0, which ReadBlock answers with null.
void CWFileIO::WriteBlock(Handle block)
{
    const Size size = block ? GetHandleSize(block) : 0;
    mStream << UInt32(size);
    if (size > 0)
        mStream.WriteBlock(*block, SInt32(size));
}

void CWFileIO::WriteSlot(const CWDocument& document, Handle record, size_t offset)
{
    WriteBlock(document.SlotBlock(record, offset));
}

void CWFileIO::WriteBytes(Handle record, size_t offset, size_t count)
{
    mStream.WriteBlock(CWBytes::At(record, offset, count), SInt32(count));
}

void CWFileIO::ReadBytes(Handle record, size_t offset, size_t count)
{
    mStream.ReadBlock(CWBytes::At(record, offset, count), SInt32(count));
}

// ---------------------------------------------------------------- header and magic

void CWFileIO::ReadFileHeader(bool checkVersion)
{
    UInt8 header[kFileHeaderSize];
    mStream.ReadBlock(header, sizeof header);
    // The creator at bytes 4 to 7 has to match in any case, while the version byte counts only
    // when the caller asks for it.
    if (GetBigU32(header + 4) != kCreator || (checkVersion && header[0] != mLayout.versionByte))
        Throw_(kCWErrNotAppleWorks);
    switch (header[1]) {
    case 2:
    case 4:
        mHeaderFlag = 0;
        break;
    case 0:
    case 1:
    case 3:
    case 7:
    case 0xFF:
        mHeaderFlag = 1;
        break;
    // Another value leaves the flag as it was, which is 1 in a new object.
    default:
        break;
    }
}

// Bytes 8 to 10 repeat bytes 0 to 2 and the rest stays zero. The 0xFF in byte 1 is a value that
// ReadFileHeader turns into a header flag of 1.
void CWFileIO::WriteFileHeader()
{
    UInt8 header[kFileHeaderSize] = {};
    header[0] = mLayout.versionByte;
    header[1] = 0xFF;
    header[2] = 0x91;
    PutBigU32(header + 4, kCreator);
    header[8] = mLayout.versionByte;
    header[9] = 0xFF;
    header[10] = 0x91;
    mStream.WriteBlock(header, sizeof header);
}

// Compares the ID in four groups of four bytes and stops at the first that differs. Without atEnd
// the marker stays behind the last group read, so a full match moves it 16 bytes on. A stream
// shorter than the ID throws readErr when the end is asked for.
bool CWFileIO::ReadMagicID(bool atEnd)
{
    const SInt32 saved = mStream.GetMarker();
    if (atEnd) {
        if (mStream.GetLength() < SInt32(sizeof kMagicID))
            Throw_(readErr);
        mStream.SetMarker(sizeof kMagicID, streamFrom_End);
    }
    bool passed = true;
    for (size_t group = 0; group < 4 && passed; ++group) {
        UInt8 bytes[4];
        mStream.ReadBlock(bytes, 4);
        // AppleWorks 6 does not look at the last group.
        if (group == 3 && mLayout.IsSix())
            break;
        passed = std::memcmp(bytes, kMagicID + 4 * group, 4) == 0;
    }
    if (atEnd)
        mStream.SetMarker(saved, streamFrom_Start);
    return passed;
}

void CWFileIO::WriteMagicID()
{
    mStream.WriteBlock(kMagicID, sizeof kMagicID);
}

// ---------------------------------------------------------------- document

UInt8 CWFileIO::CheckDocument(bool checkVersion)
{
    mStream.SetMarker(0, streamFrom_Start);
    ReadFileHeader(checkVersion);
    // The probe exists only to receive DocInfo and releases it, with the inner block if there is
    // one, on return. The marker is left after DocInfo; ReadDoc rewinds by itself.
    CWDocument probe(mLayout.version);
    ReadDocInfo(probe);
    return CWBytes::U8(probe.DocInfo(), mLayout.docInfoKind);
}

void CWFileIO::ReadDocInfo(CWDocument& document)
{
    Handle info = document.DocInfo();
    // In this layout the file has a whole block, length and bytes, where the record has a 4-byte
    // slot. The record is therefore read in two runs around the slot, the second starting 4 bytes
    // after it.
    if (mLayout.docInfoHasInnerBlock) {
        ReadBytes(info, 0, kDocInfoInnerSlot);
        ReadSlot(document, info, kDocInfoInnerSlot);
        ReadBytes(info, kDocInfoInnerSlot + 4, mLayout.docInfoSize - kDocInfoInnerSlot - 4);
    } else {
        ReadBytes(info, 0, mLayout.docInfoSize);
    }
}

void CWFileIO::WriteDocInfo(const CWDocument& document)
{
    Handle info = document.DocInfo();
    if (mLayout.docInfoHasInnerBlock) {
        WriteBytes(info, 0, kDocInfoInnerSlot);
        WriteSlot(document, info, kDocInfoInnerSlot);
        WriteBytes(info, kDocInfoInnerSlot + 4, mLayout.docInfoSize - kDocInfoInnerSlot - 4);
    } else {
        WriteBytes(info, 0, mLayout.docInfoSize);
    }
}

void CWFileIO::ReadDocumentPrefs(CWDocument& document)
{
    Handle prefs = document.DocumentPrefs();
    UInt16 size;
    mStream >> size;
    // The size counts its own two bytes.
    if (size < 2)
        CWBytes::Damaged();
    CWBytes::Put16(prefs, 0, size);
    const UInt16 kept = size < kDocumentPrefsSize ? size : kDocumentPrefsSize;
    ReadBytes(prefs, 2, kept - 2u);
    // A longer record is stepped over to its end so that the summary blocks are read from the
    // right place; a shorter one leaves the remaining bytes of the record untouched.
    if (size > kDocumentPrefsSize)
        Skip(size - kDocumentPrefsSize);
}

// The data is passed over and not kept. A second length follows only when the first is above zero,
// so a single zero, as WriteDoc stores it, is a complete entry of four bytes.
void CWFileIO::ReadLOMData()
{
    SInt32 length;
    mStream >> length;
    if (length < 0)
        CWBytes::Damaged();
    Skip(UInt32(length));
    if (length > 0) {
        mStream >> length;
        if (length < 0)
            CWBytes::Damaged();
        Skip(UInt32(length));
    }
}

// Follows the lengths without loading the blocks. It needs DocInfo to be read already, for the
// window count, and it moves the marker, which StoredTailSize puts back.
bool CWFileIO::TailLeadsToDataSets(const CWDocument& document, SInt64 at, UInt16 tailSize)
{
    const SInt64 length = mStream.GetLength();
    // Callers test the range first, so the read stays inside the file and the offset fits the
    // cast.
    auto bigEndian = [&](SInt64 from, int width) {
        UInt8 bytes[4] = {};
        mStream.SetMarker(SInt32(from), streamFrom_Start);
        mStream.ReadBlock(bytes, width);
        return width == 4 ? GetBigU32(bytes) : UInt32(GetBigU16(bytes));
    };
    at += tailSize;
    // The late block, blocks 54 and 70 and the palette.
    for (int block = 0; block < 4; ++block) {
        if (at + 4 > length)
            return false;
        // The sum is kept in 64 bits: a false tail size can yield any 32-bit value as a length,
        // and it must run past the end and fail the test instead of wrapping round to a plausible
        // offset.
        at += 4 + SInt64(bigEndian(at, 4));
    }
    const SInt16 windows = CWBytes::S16(document.DocInfo(), 0);
    // At least one window record is counted, even when DocInfo says 0, because ReadDoc also reads
    // one in any case.
    at += SInt64(mLayout.windowSize) * (windows > 1 ? windows : 1);
    if (at + 6 > length)
        return false;
    const SInt16 dataSets = SInt16(bigEndian(at, 2));
    // The stored count is one more than the number of data sets, so a value of 1 promises no
    // record and cannot confirm the guess.
    return dataSets > 1 && bigEndian(at + 2, 4) == kDataSetTag;
}

UInt16 CWFileIO::StoredTailSize(const CWDocument& document)
{
    const SInt64 start = mStream.GetMarker();
    UInt16 size = kAppleWorksTailSize;
    // The shorter size wins when both fit. With the marker at 1000, the first length is looked for
    // at 1028, and at 1032 only if the walk from 1028 fails.
    if (!TailLeadsToDataSets(document, start, kAppleWorksTailSize) && TailLeadsToDataSets(document, start, kTailSize))
        size = kTailSize;
    mStream.SetMarker(SInt32(start), streamFrom_Start);
    return size;
}

void CWFileIO::ReadDoc(CWDocument& document)
{
    mStream.SetMarker(0, streamFrom_Start);
    ReadFileHeader(true);
    // The ID at the end is tested before anything is read into the document, so a file cut short
    // at its end is refused early.
    if (!ReadMagicID(true))
        Throw_(kCWErrNotAppleWorks);
    ReadDocInfo(document);
    if (mLayout.hasDocumentPrefs)
        ReadDocumentPrefs(document);
    Handle more = document.MoreDocInfo();
    for (UInt16 slot : kSummary)
        ReadSlot(document, more, slot);
    ReadSlot(document, more, kFurtherBlock);

    // Reading goes on where the file says; only forward, and inside the file.
    UInt32 next;
    mStream >> next;
    if (next < UInt32(mStream.GetMarker()) || next > UInt32(mStream.GetLength()))
        CWBytes::Damaged();
    mStream.SetMarker(SInt32(next), streamFrom_Start);
    ReadLOMData();
    if (!mLayout.IsSix()) {
        UInt16 ignored;
        mStream >> ignored;
    }

    // With the shorter tail, the last four bytes of the record's tail keep the value they had.
    ReadBytes(more, kTail, StoredTailSize(document));
    ReadSlot(document, document.DocInfo(), mLayout.docInfoLateSlot);
    ReadSlot(document, more, kBlock54);
    ReadSlot(document, more, kPalette);
    ReadSlot(document, more, kBlock70);

    ReadBytes(document.Window(), 0, mLayout.windowSize);
    const SInt16 windows = CWBytes::S16(document.DocInfo(), 0);
    // Only the first window record is kept; the loop passes over the others, so a count of 3 skips
    // two.
    for (SInt16 i = 1; i < windows; ++i)
        Skip(mLayout.windowSize);

    SInt16 dataSets;
    mStream >> dataSets;
    // Starts at 1 because the stored count is one too high: 4 means three data sets, and 1, 0 or a
    // negative number means none.
    for (SInt16 i = 1; i < dataSets; ++i)
        ReadOneDSet(document);

    ReadTagInformation(document);
    // The loop has no body because a call handles one chunk and its result says whether to go on.
    while (ReadExtendedInfo(document)) {
    }
    // This time the ID must come exactly at the marker, which shows that the chunks were followed
    // to their proper end.
    if (!ReadMagicID(false))
        Throw_(kCWErrNotAppleWorks);
}

void CWFileIO::WriteDoc(CWDocument& document)
{
    mStream.SetMarker(0, streamFrom_Start);
    // Emptying the stream first keeps the remains of a longer earlier file from staying behind the
    // new end, and makes the length equal to the marker during the writing.
    mStream.SetLength(0);
    WriteFileHeader();
    WriteDocInfo(document);
    if (mLayout.hasDocumentPrefs)
        WriteBytes(document.DocumentPrefs(), 0, kDocumentPrefsSize);
    Handle more = document.MoreDocInfo();
    for (UInt16 slot : kSummary)
        WriteSlot(document, more, slot);
    WriteSlot(document, more, kFurtherBlock);

    // Gives the offset just after this field: with 500 bytes written so far it stores 504, where
    // the next value starts. ReadDoc accepts it because it does not point backward.
    mStream << UInt32(mStream.GetLength() + 4);
    mStream << SInt32(0);
    if (!mLayout.IsSix())
        mStream << UInt16(0);

    // The longer tail form is written for both versions; StoredTailSize recognizes it on reading.
    WriteBytes(more, kTail, kTailSize);
    WriteSlot(document, document.DocInfo(), mLayout.docInfoLateSlot);
    WriteSlot(document, more, kBlock54);
    WriteSlot(document, more, kPalette);
    WriteSlot(document, more, kBlock70);

    WriteBytes(document.Window(), 0, mLayout.windowSize);

    mStream << SInt16(document.DataSetCount() + 1);
    for (SInt32 i = 1; i <= SInt32(document.DataSetCount()); ++i)
        WriteOneDSet(document, document.GetDSetByIndex(i));

    WriteTagInformation(document);
    WriteChunks(document);
}

// ---------------------------------------------------------------- data sets

void CWFileIO::ReadOneDSet(CWDocument& document)
{
    OSType tag;
    mStream >> tag;
    if (tag != kDataSetTag) {
        // The four bytes belong to whatever comes next, so they are given back. The null entry
        // keeps the list in step with the count in the file.
        mStream.SetMarker(-4, streamFrom_Marker);
        document.AppendDataSet(nullptr);
        return;
    }
    StHandleBlock record(ReadBlock());
    if (!record.IsValid()) {
        document.AppendDataSet(nullptr);
        return;
    }
    Handle dataSet = record.Get();
    if (CWDocument::KindOf(dataSet) == kCWDrawKind) {
        // A drawing has a different form in memory than in the file, and only the converted handle
        // goes into the document.
        Handle converted = ConvertGRHandleAfterReading(document, dataSet);
        record.Adopt(converted);
        dataSet = converted;
    }
    // The document owns the record before its blocks are read, so damage found in them leaves
    // nothing unowned. The handle in dataSet stays usable for the call below.
    document.AppendDataSet(record.Release());
    ReadKindBlocks(document, dataSet);
}

void CWFileIO::WriteOneDSet(const CWDocument& document, Handle dataSet)
{
    if (!dataSet)
        return;
    mStream << kDataSetTag;
    if (CWDocument::KindOf(dataSet) == kCWDrawKind) {
        // The file form is a temporary handle owned by the guard; the document's record is not
        // replaced.
        StHandleBlock fileForm(ConvertGRHandleForWriting(document, dataSet));
        WriteBlock(fileForm.Get());
    } else {
        WriteBlock(dataSet);
    }
    WriteKindBlocks(document, dataSet);
}

// The blocks after a record have no tags of their own, so the kind and version alone tell how many
// follow and which slots they fill. WriteKindBlocks has to keep the same cases and the same slot
// order.
void CWFileIO::ReadKindBlocks(CWDocument& document, Handle dataSet)
{
    switch (CWDocument::KindOf(dataSet)) {
    case kCWDrawKind:
        ReadGRDSet(document, dataSet);
        break;
    case kCWWordProcessingKind:
        ReadWPDSet(document, dataSet);
        break;
    case kCWSpreadsheetKind:
        ReadSSDSet(document, dataSet);
        break;
    case kCWPaintKind:
        ReadSlot(document, dataSet, 20);
        ReadSlot(document, dataSet, 40);
        break;
    case kCWPresentationKind:
        // Outside version 6 no blocks are read after a presentation record, and WriteKindBlocks
        // writes none.
        if (mLayout.IsSix())
            ReadPRDSet(document, dataSet);
        break;
    case kCWKind6:
        if (mLayout.IsSix()) {
            ReadTBDSet(document, dataSet);
        } else {
            ReadSlot(document, dataSet, 34);
            ReadSlot(document, dataSet, 38);
        }
        break;
    default: // databases and plain records own no blocks
        break;
    }
}

// The kind comes from the record in memory, and slots without a block still write their zero
// length, since the reader expects an entry for each slot.
void CWFileIO::WriteKindBlocks(const CWDocument& document, Handle dataSet)
{
    switch (CWDocument::KindOf(dataSet)) {
    case kCWDrawKind:
        WriteGRDSet(document, dataSet);
        break;
    case kCWWordProcessingKind:
        WriteWPDSet(document, dataSet);
        break;
    case kCWSpreadsheetKind:
        WriteSSDSet(document, dataSet);
        break;
    case kCWPaintKind:
        WriteSlot(document, dataSet, 20);
        WriteSlot(document, dataSet, 40);
        break;
    case kCWPresentationKind:
        if (mLayout.IsSix())
            WritePRDSet(document, dataSet);
        break;
    case kCWKind6:
        // The same kind number stands for two record shapes, so the version has to be asked before
        // a slot is used: 34 and 38 hold the blocks only outside version 6.
        if (mLayout.IsSix()) {
            WriteTBDSet(document, dataSet);
        } else {
            WriteSlot(document, dataSet, 34);
            WriteSlot(document, dataSet, 38);
        }
        break;
    default:
        break;
    }
}
