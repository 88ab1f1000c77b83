/*
 * Turns the host's delimiter kinds and handles into length-prefixed strings. The column kind is
 * also passed back unchanged, even when it is one the switch does not know and the column buffer
 * stays as it was.
 */
#include "plugins/common/SVTextDelimiters.h"

#include "framework/core/StHandleLocker.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>

namespace {

// A Str31 is a length byte and 31 characters, so longer handle contents are cut here instead of
// running past the buffer.
constexpr Size kMaxDelimiterBytes = 31;

void SetSingle(Str31 out, UInt8 character)
{
    out[0] = 1;
    out[1] = character;
}

void CopyHandle(Handle source, Str31 out)
{
    // Locked until the return, so the block cannot move while its bytes are copied.
    StHandleLocker lock(source);
    const Size length = std::min(GetHandleSize(source), kMaxDelimiterBytes);
    out[0] = UInt8(length);
    if (length > 0)
        std::memcpy(out + 1, *source, size_t(length));
}

} // namespace

void SVReadTextDelimiters(const SVDelimiters& delimiters, Str31 ioColumn, Str31 ioRow, UInt16& outColumnKind)
{
    outColumnKind = UInt16(delimiters.columnKind);
    switch (UInt16(delimiters.columnKind)) {
    case kSVDelimiterTab:
        SetSingle(ioColumn, '\t');
        break;
    case kSVDelimiterComma:
        SetSingle(ioColumn, ',');
        break;
    case kSVDelimiterSpace:
        SetSingle(ioColumn, ' ');
        break;
    case kSVDelimiterCustom:
        if (delimiters.customColumn)
            CopyHandle(delimiters.customColumn, ioColumn);
        else
            SetSingle(ioColumn, '\t');
        break;
    default:
        break;
    }
    if (UInt16(delimiters.rowKind) == UInt16(kSVDelimiterReturn))
        SetSingle(ioRow, '\r');
    else if (delimiters.rowKind == kSVDelimiterCustom && delimiters.customRow)
        CopyHandle(delimiters.customRow, ioRow);
}
