// A view that holds the place of a pane from elsewhere while a printout
// prints it: the occupant moves in, takes the place holder's frame, and goes
// back to its own view (its place, size and scroll position as they were)
// when removed or when the place holder goes away.
#pragma once

#include "framework/ui/LView.h"

class LPlaceHolder : public LView {
public:
    static constexpr ClassIDT class_ID = 'plhd';

    LPlaceHolder(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo);
    /// Layout data: a view's.
    explicit LPlaceHolder(LStream* inStream);
    /// Gives the occupant back.
    ~LPlaceHolder() override;

    /// Moves the pane in, sized and placed to fill the place holder (nothing redrawn here); an
    /// earlier occupant goes back first.
    void InstallOccupant(LPane* inOccupant);
    /// Gives the occupant back to its view; it is returned (null when there was none).
    LPane* RemoveOccupant();
    LPane* GetOccupant() const { return mOccupant; }

private:
    LPane* mOccupant = nullptr;
    LView* mOccupantHome = nullptr;
    SPoint32 mOccupantPlace;     // in its view's image
    SDimension16 mOccupantSize;
    SPoint32 mOccupantScroll;    // when it is a view
};
