/*
 * Region calls on handles, done mostly by decoding the handle into a QDSpanRegion, working on
 * that, and encoding the result back into the destination handle. Load and Store are the two ends
 * of that path and report failures through QDSetError. Copying, bounds and the rectangle test skip
 * the decoding and read the handle's bytes directly. OpenRgn and CloseRgn work as a pair on the
 * outline kept in the current port's rgnSave, so the same port must be current for both.
 */
#include "toolbox/quickdraw/QDRegion.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDOutline.h"
#include "toolbox/quickdraw/QDSpanRegion.h"
#include "toolbox/quickdraw/QDState.h"

namespace {

// A damaged region reads as empty, and the error is kept for QDError.
QDSpanRegion Load(RgnHandle rgn)
{
    QDSpanRegion region;
    if (!QDSpanRegion::FromHandle(rgn, region))
        QDSetError(rgn ? rgnOverflowErr : nilHandleErr);
    return region;
}

void Store(const QDSpanRegion& region, RgnHandle rgn)
{
    if (rgn)
        QDSetError(region.ToHandle(rgn));
}

void Combine(RgnHandle a, RgnHandle b, RgnHandle dst, QDSpanRegion::Op op)
{
    // One null handle makes the whole operation a no-op that leaves dst as it was.
    if (!a || !b || !dst)
        return;
    // Both operands are decoded before dst is written, which is what lets dst be a or b.
    Store(QDSpanRegion::Combine(Load(a), Load(b), op), dst);
}

} // namespace

RgnHandle NewRgn()
{
    // Cleared memory already gives an empty bounding box, so only the size field needs filling in.
    RgnHandle rgn = RgnHandle(NewHandleClear(sizeof(MacRegion)));
    if (rgn)
        (**rgn).rgnSize = sizeof(MacRegion);
    return rgn;
}

void DisposeRgn(RgnHandle rgn)
{
    if (rgn)
        DisposeHandle(Handle(rgn));
}

void OpenRgn()
{
    if (CGrafPtr port = QDCurrentPort())
        QDOpenOutline(port->rgnSave);
}

void CloseRgn(RgnHandle dstRgn)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || !port->rgnSave)
        return;
    // The outline is closed even when dstRgn is null; Store then just drops the result.
    const QDSpanRegion region = QDCloseOutline(port->rgnSave);
    Store(region, dstRgn);
}

void RectRgn(RgnHandle rgn, const Rect* r)
{
    if (rgn && r)
        Store(QDSpanRegion(*r), rgn);
}

void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom)
{
    const Rect r{top, left, bottom, right};
    RectRgn(rgn, &r);
}

void SetEmptyRgn(RgnHandle rgn)
{
    Store(QDSpanRegion(), rgn);
}

void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn)
{
    // Copying a region onto itself is already done.
    if (!srcRgn || !dstRgn || srcRgn == dstRgn)
        return;
    const Size size = GetHandleSize(Handle(srcRgn));
    SetHandleSize(Handle(dstRgn), size);
    // On a failed resize the copy is skipped, since dst may be too small for the source's bytes.
    if (MemError() != noErr) {
        QDSetError(MemError());
        return;
    }
    // The handles are dereferenced only here because resizing can move a block, leaving earlier
    // pointers stale.
    BlockMoveData(*srcRgn, *dstRgn, size);
}

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    Combine(a, b, dst, QDSpanRegion::Op::Union);
}

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    Combine(a, b, dst, QDSpanRegion::Op::Sect);
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    Combine(a, b, dst, QDSpanRegion::Op::Diff);
}

void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    Combine(a, b, dst, QDSpanRegion::Op::Xor);
}

void OffsetRgn(RgnHandle rgn, short dh, short dv)
{
    if (!rgn)
        return;
    QDSpanRegion region = Load(rgn);
    region.Offset(dh, dv);
    Store(region, rgn);
}

void InsetRgn(RgnHandle rgn, short dh, short dv)
{
    if (!rgn)
        return;
    QDSpanRegion region = Load(rgn);
    region.Inset(dh, dv);
    Store(region, rgn);
}

Boolean PtInRgn(Point pt, RgnHandle rgn)
{
    return rgn && Load(rgn).Contains(pt.h, pt.v);
}

Boolean RectInRgn(const Rect* r, RgnHandle rgn)
{
    return rgn && r && Load(rgn).IntersectsRect(*r);
}

Boolean EmptyRgn(RgnHandle rgn)
{
    // A null handle counts as empty here, yet EqualRgn finds two null handles unequal.
    return !rgn || Load(rgn).IsEmpty();
}

Boolean EqualRgn(RgnHandle rgnA, RgnHandle rgnB)
{
    return rgnA && rgnB && Load(rgnA) == Load(rgnB);
}

Rect* GetRegionBounds(RgnHandle region, Rect* bounds)
{
    // With a null region, bounds keeps its old contents and is still returned.
    if (region && *region && bounds)
        *bounds = (**region).rgnBBox;
    return bounds;
}

Boolean IsRegionRectangular(RgnHandle region)
{
    // A region of just the header's size carries no span data, so it is either a rectangle or
    // empty; the bounding box test rules out the empty one.
    return region && *region && GetHandleSize(Handle(region)) == Size(sizeof(MacRegion))
        && (**region).rgnBBox.top < (**region).rgnBBox.bottom;
}
