// Office drawing records built in tests: atoms and containers with their
// 8-byte headers, property tables, shapes, anchors and blip store entries.
#pragma once

#include "plugins/excel/tests/support/ExTestFiles.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace estest {

using extest::Bytes;
using extest::LE;

// A record: version and instance, type, length, then its data.
inline Bytes Record(UInt16 type, UInt16 instance, const Bytes& data, UInt16 version = 0)
{
    LE out;
    out.U16(UInt16(version | instance << 4)).U16(type).U32(UInt32(data.size())).Raw(data);
    return out.Get();
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A container (version 0xF) holding the children back to back.
inline Bytes Container(UInt16 type, std::initializer_list<Bytes> children, UInt16 instance = 0)
{
    return Record(type, instance, Join(children), 0xF);
}

// A property table: entries (id word, value) as given, then the complex data.
inline Bytes Properties(const std::vector<std::pair<UInt16, UInt32>>& entries, const Bytes& complex = {})
{
    LE data;
    for (const auto& [id, value] : entries)
        data.U16(id).U32(value);
    data.Raw(complex);
    return Record(0xF00B, UInt16(entries.size()), data.Get(), 3);
}

inline Bytes ShapeRecord(UInt16 shapeType, UInt32 id, UInt32 flags = 0xA00)
{
    return Record(0xF00A, shapeType, LE().U32(id).U32(flags).Get(), 2);
}

// Flags, first column, its offset, first row, its offset, last column, offset, last row, offset.
inline Bytes ClientAnchor(std::initializer_list<UInt16> fields)
{
    LE data;
    for (const UInt16 field : fields)
        data.U16(field);
    return Record(0xF010, 0, data.Get());
}

inline Bytes ChildAnchor(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom)
{
    return Record(0xF00F, 0, LE().U32(UInt32(left)).U32(UInt32(top)).U32(UInt32(right)).U32(UInt32(bottom)).Get());
}

inline Bytes GroupRect(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom)
{
    return Record(0xF009, 0, LE().U32(UInt32(left)).U32(UInt32(top)).U32(UInt32(right)).U32(UInt32(bottom)).Get(), 1);
}

// An embedded blip: header (instance gives one or two unique ids), ids, then
// a tag byte (bitmaps) or a 34-byte metafile header with its compression byte.
inline Bytes EmbeddedBlip(UInt16 type, UInt16 instance, const Bytes& picture, bool metafile, UInt8 compression = 0xFE)
{
    LE data;
    data.Raw(Bytes(16, 0x11));
    if (instance & 1)
        data.Raw(Bytes(16, 0x22));
    if (metafile) {
        data.U32(UInt32(picture.size())).U32(0).U32(0).U32(100).U32(100).U32(100).U32(100).U32(UInt32(picture.size()));
        data.U8(compression).U8(0xFE);
    } else {
        data.U8(0xFF);
    }
    data.Raw(picture);
    return Record(type, instance, data.Get());
}

// A blip store entry of a blip type around an embedded blip; size is the
// embedded record's length unless given.
inline Bytes BSE(UInt16 blipType, const Bytes& embedded, long size = -1, UInt8 nameLength = 0)
{
    LE data;
    data.U8(blipType).U8(blipType).Raw(Bytes(16, 0x11)).U16(0xFF);
    data.U32(UInt32(size < 0 ? embedded.size() : size_t(size))).U32(1).U32(0);
    data.U8(0).U8(nameLength).U8(0).U8(0);
    data.Raw(Bytes(nameLength, 'n'));
    data.Raw(embedded);
    return Record(0xF007, blipType, data.Get(), 2);
}

} // namespace estest
