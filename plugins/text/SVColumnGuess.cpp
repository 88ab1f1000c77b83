#include "plugins/text/SVColumnGuess.h"

#include "framework/core/LHandleStream.h"
#include "plugins/text/SVDelimTextStream.h"
#include "protocol/SVCallbackData.h"

namespace SVColumnGuess {

namespace {

struct Candidate {
    UInt8 delimiter;
    UInt8 bit;
};

constexpr Candidate kCandidates[] = {
    {',', kSVFileColumnComma}, {';', kSVFileColumnSemicolon}, {'\t', kSVFileColumnTab}};

// Whether every row counted splits into the same number of fields, more than one, read by the
// importer's own tokenizer with the delimiter and any line end.
bool SplitsAlike(LStream& ioBlock, bool inWholeFile, UInt8 inDelimiter)
{
    ioBlock.SetMarker(0, streamFrom_Start);
    const Str31 column = {1, inDelimiter};
    const Str31 row = {1, '\r'};
    SVDelimTextStream stream(ioBlock, column, row, 0);
    int rows = 0;
    int fields = 1;
    int wanted = 0;
    bool rowEmpty = true;
    auto endRow = [&] {
        if (!rowEmpty) {
            if (wanted == 0)
                wanted = fields;
            if (fields != wanted)
                return false;
            ++rows;
        }
        fields = 1;
        rowEmpty = true;
        return true;
    };
    while (rows < kRows) {
        const UInt8* run = nullptr;
        if (stream.NextRun(run) > 0)
            rowEmpty = false;
        UInt16 unit;
        if (!stream.NextChar(unit))
            break;
        if (stream.GetFound() == SVDelimTextStream::found_RowDelimiter) {
            if (!endRow())
                return false;
            continue;
        }
        rowEmpty = false;
        if (stream.GetFound() == SVDelimTextStream::found_ColumnDelimiter)
            ++fields;
    }
    // A row the block cuts short is left out.
    if (inWholeFile && rows < kRows && !endRow())
        return false;
    return rows > 0 && wanted > 1;
}

} // namespace

UInt8 Columns(const UInt8* inBlock, size_t inLength, bool inWholeFile)
{
    LHandleStream block;
    block.WriteBlock(inBlock, SInt32(inLength));
    UInt8 columns = 0;
    for (const Candidate& candidate : kCandidates)
        if (SplitsAlike(block, inWholeFile, candidate.delimiter))
            columns |= candidate.bit;
    return columns;
}

} // namespace SVColumnGuess
