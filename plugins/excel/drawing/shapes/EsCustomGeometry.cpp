#include "plugins/excel/drawing/shapes/EsCustomGeometry.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kListHeader = 6;

UInt16 ReadU16(const UInt8* p)
{
    UInt16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

struct Run {
    UInt16 kind;
    size_t count;
};

struct Piece {
    UInt16 kind;
    std::vector<tagDPOINT> points;
};

// The runs the segment words open: an escape ends a segment (its end point
// joins the run) and, followed by a word whose low nibble is 1, may open a
// run of that word's kind; a curve adds its two control points.
std::vector<Run> ReadRuns(const UInt8* words, size_t count, bool& closed)
{
    std::vector<Run> runs;
    closed = false;
    auto word = [words](size_t i) { return ReadU16(words + 2 * i); };
    for (size_t i = 0; i < count; ++i) {
        switch (word(i) >> 12) {
        case 0x1:
            if (!runs.empty())
                runs.back().count += 1;
            break;
        case 0x2:
            if (!runs.empty())
                runs.back().count += 2;
            break;
        case 0x6:
            closed = true;
            break;
        case 0xA: {
            if (!runs.empty())
                runs.back().count += 1;
            if (i + 1 >= count || (word(i + 1) & 0xF) != 1)
                break;
            const UInt16 next = word(i + 1) >> 12;
            if (next == 0x2 || next == 0x1)
                runs.push_back({kEsBezier, 1});
            else if (next == 0x0 && (runs.empty() || runs.back().kind != kEsPolygon))
                runs.push_back({kEsPolygon, 1});
            break;
        }
        default:
            break;
        }
    }
    return runs;
}

// The runs of a list without escapes, as newer writers store it: each word a
// kind in its top three bits (line to, curve to, move to, close, end) and a
// count of segments below. One path: a second move ends it.
std::vector<Run> ReadPlainRuns(const UInt8* words, size_t count, bool& closed)
{
    std::vector<Run> runs;
    closed = false;
    bool moved = false;
    auto extend = [&runs](UInt16 kind, size_t points) {
        if (!runs.empty() && runs.back().kind == kind)
            runs.back().count += points;
        else
            runs.push_back({kind, 1 + points}); // from the last point reached
    };
    for (size_t i = 0; i < count; ++i) {
        const UInt16 word = ReadU16(words + 2 * i);
        const size_t segments = std::max<size_t>(word & 0x1FFF, 1);
        switch (word >> 13) {
        case 0:
            extend(kEsPolygon, segments);
            break;
        case 1:
            extend(kEsBezier, 3 * segments);
            break;
        case 2:
            if (moved || !runs.empty())
                return runs;
            moved = true;
            break;
        case 3:
            closed = true;
            break;
        default:
            return runs;
        }
    }
    return runs;
}

bool HasEscapes(const UInt8* words, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (ReadU16(words + 2 * i) >> 13 >= 5)
            return true;
    return false;
}

// A curve run of other than 3 or 4 points becomes curves of four points that
// share their ends, and a last curve of three or a line for what is left.
void AddPieces(std::vector<Piece>& pieces, UInt16 kind, const std::vector<tagDPOINT>& points)
{
    if (kind == kEsPolygon || points.size() == 3 || points.size() == 4) {
        pieces.push_back({kind, points});
        return;
    }
    size_t i = 0;
    for (; points.size() - i >= 4; i += 3)
        pieces.push_back({kEsBezier, {points.begin() + i, points.begin() + i + 4}});
    const size_t left = points.size() - i;
    if (left == 3)
        pieces.push_back({kEsBezier, {points.begin() + i, points.end()}});
    else if (left == 2)
        pieces.push_back({kEsPolygon, {points.begin() + i, points.end()}});
}

} // namespace

Handle EsCustomGeometry::Make(const UInt8* vertices, size_t vertexBytes, const UInt8* segments, size_t segmentBytes)
{
    if (!vertices || !segments || vertexBytes < kListHeader || segmentBytes < kListHeader)
        return nullptr;
    const size_t vertexCount = std::min<size_t>(ReadU16(vertices), (vertexBytes - kListHeader) / 4);
    const size_t wordCount = std::min<size_t>(ReadU16(segments), (segmentBytes - kListHeader) / 2);
    bool closed;
    const UInt8* words = segments + kListHeader;
    const std::vector<Run> runs = HasEscapes(words, wordCount) ? ReadRuns(words, wordCount, closed)
                                                                : ReadPlainRuns(words, wordCount, closed);
    if (runs.empty())
        return nullptr;

    // Each run starts at the last vertex of the run before it; the vertices
    // are halved, as the anchors of shapes in groups are. A list that asks
    // for more vertices than there are ends the path there.
    auto vertex = [vertices](size_t i) {
        const UInt8* p = vertices + kListHeader + 4 * i;
        return tagDPOINT{SInt16(ReadU16(p)) * 0.5, SInt16(ReadU16(p + 2)) * 0.5};
    };
    std::vector<Piece> pieces;
    size_t v = 0;
    for (const Run& run : runs) {
        const size_t take = v < vertexCount ? std::min(run.count, vertexCount - v) : 0;
        if (take < 2)
            break;
        std::vector<tagDPOINT> points;
        for (size_t k = 0; k < take; ++k)
            points.push_back(vertex(v + k));
        AddPieces(pieces, run.kind, points);
        if (take < run.count)
            break;
        v += take - 1;
    }
    if (pieces.empty())
        return nullptr;

    std::vector<UInt16> counts;
    for (const Piece& piece : pieces)
        counts.push_back(UInt16(std::min<size_t>(piece.points.size(), 0xFFFF)));
    if (counts.size() > 0xFFFF)
        counts.resize(0xFFFF);
    Handle block = EsNewShapeDef(counts);
    ThrowIfNil_(block);
    EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*block);
    double minX = pieces[0].points[0].x, maxX = minX, minY = pieces[0].points[0].y, maxY = minY;
    EsOneShape* shape = def->First();
    EsOneShape* last = shape;
    for (size_t n = 0; n < counts.size(); ++n, shape = shape->Next()) {
        last = shape;
        shape->modifier = {0xFF, 0xFF, 0xFF, 0x00};
        shape->inside = {0, 0};
        UInt16 flags = pieces[n].kind | kEsFilled | kEsFramed | kEsContinued;
        if (n > 0)
            flags |= kEsContinues;
        if (n == 0 && closed)
            flags |= kEsBeginsClosed;
        if (!closed)
            flags |= kEsOpenLine;
        shape->flags = flags;
        for (UInt16 k = 0; k < shape->count; ++k) {
            const tagDPOINT& p = pieces[n].points[k];
            shape->Points()[k] = p;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    last->flags &= ~kEsContinued;
    if (closed)
        last->flags |= kEsEndsClosed;
    def->width = maxX - minX;
    def->height = maxY - minY;
    return block;
}
