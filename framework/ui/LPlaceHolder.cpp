/*
 * Lends a pane to this view and later puts it back. InstallOccupant records the pane's superview,
 * place, size and scroll position before moving it, and RemoveOccupant restores them from that
 * record.
 */
#include "framework/ui/LPlaceHolder.h"

LPlaceHolder::LPlaceHolder(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo)
    : LView(inPaneInfo, inViewInfo)
{
}

LPlaceHolder::LPlaceHolder(LStream* inStream)
    : LView(inStream)
{
}

LPlaceHolder::~LPlaceHolder()
{
    // Must come before the base class destructor, which would treat the occupant as its own
    // subpane.
    RemoveOccupant();
}

void LPlaceHolder::InstallOccupant(LPane* inOccupant)
{
    // Comes before anything is recorded: if the same pane is installed again, its own home is
    // saved, not this place holder.
    RemoveOccupant();
    if (!inOccupant)
        return;
    mOccupant = inOccupant;
    mOccupantHome = inOccupant->GetSuperView();
    const SPoint32 frame = inOccupant->GetFrameLocation();
    const SPoint32 image = mOccupantHome ? mOccupantHome->GetImageLocation() : SPoint32{};
    // Port position less image origin: a frame at 120 in an image starting at -30 has its place at
    // 150.
    mOccupantPlace = {SInt32(int64_t(frame.h) - image.h), SInt32(int64_t(frame.v) - image.v)};
    mOccupantSize = inOccupant->GetFrameSize();
    if (LView* view = dynamic_cast<LView*>(inOccupant))
        mOccupantScroll = view->GetScrollPosition();
    inOccupant->PutInside(this);
    inOccupant->ResizeFrameTo(mFrameSize.width, mFrameSize.height, false);
    const SPoint32 scroll = GetScrollPosition();
    inOccupant->PlaceInSuperImageAt(scroll.h, scroll.v, false);
}

LPane* LPlaceHolder::RemoveOccupant()
{
    LPane* occupant = mOccupant;
    if (!occupant)
        return nullptr;
    mOccupant = nullptr;
    occupant->PutInside(mOccupantHome);
    occupant->ResizeFrameTo(mOccupantSize.width, mOccupantSize.height, false);
    occupant->PlaceInSuperImageAt(mOccupantPlace.h, mOccupantPlace.v, false);
    if (LView* view = dynamic_cast<LView*>(occupant))
        view->ScrollImageTo(mOccupantScroll.h, mOccupantScroll.v, false);
    occupant->Refresh();
    return occupant;
}
