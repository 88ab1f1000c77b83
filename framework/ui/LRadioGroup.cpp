/*
 * Keeps at most one button on. Membership is held on both sides, in mRadios and in each button's
 * mGroup, and the two change together. A button's value change arrives in RadioChanged, which
 * moves mCurrent and turns the previous button off. A group read from a layout holds only pane IDs
 * until ExecuteSelf swaps them for buttons.
 */
#include "framework/ui/LRadioGroup.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/ui/LRadioButton.h"

#include <algorithm>

LRadioGroup::LRadioGroup()
    : LAttachment(msg_FinishCreate, true)
{
}

LRadioGroup::LRadioGroup(LStream* inStream)
    : LAttachment(msg_FinishCreate, true)
{
    SInt16 count = 0;
    *inStream >> count;
    for (SInt16 i = 0; i < count; ++i) {
        PaneIDT id = 0;
        *inStream >> id;
        mRadioIDs.push_back(id);
    }
}

LRadioGroup::~LRadioGroup()
{
    // A button that outlives the group must not call RemoveRadio on it from its own destructor.
    for (LRadioButton* radio : mRadios)
        radio->mGroup = nullptr;
}

void LRadioGroup::AddRadio(LRadioButton* inRadio)
{
    if (!inRadio || inRadio->mGroup == this)
        return;
    // Leaving the old group comes first, as RemoveRadio ignores a button whose mGroup is no longer
    // that group.
    if (inRadio->mGroup)
        inRadio->mGroup->RemoveRadio(inRadio);
    mRadios.push_back(inRadio);
    inRadio->mGroup = this;
    if (inRadio->GetValue() == kControlRadioButtonCheckedValue)
        RadioChanged(inRadio);
}

void LRadioGroup::RemoveRadio(LRadioButton* inRadio)
{
    if (!inRadio || inRadio->mGroup != this)
        return;
    std::erase(mRadios, inRadio);
    inRadio->mGroup = nullptr;
    // Removing the button that is on leaves none on; no other takes its place.
    if (mCurrent == inRadio)
        mCurrent = nullptr;
}

PaneIDT LRadioGroup::GetCurrentRadioID() const
{
    return mCurrent ? mCurrent->GetPaneID() : LPane::PaneIDT_Undefined;
}

Boolean LRadioGroup::SetCurrentRadioID(PaneIDT inRadioID)
{
    auto found = std::find_if(
        mRadios.begin(), mRadios.end(), [inRadioID](LRadioButton* radio) { return radio->GetPaneID() == inRadioID; });
    if (found == mRadios.end())
        return false;
    (*found)->SetValue(kControlRadioButtonCheckedValue);
    return true;
}

void LRadioGroup::RadioChanged(LRadioButton* inRadio)
{
    if (inRadio->GetValue() != kControlRadioButtonCheckedValue) {
        if (mCurrent == inRadio)
            mCurrent = nullptr;
        return;
    }
    LRadioButton* before = mCurrent;
    // mCurrent moves before the old button is turned off, because that change comes back into this
    // method. With A on and B clicked, the nested call for A finds mCurrent already B and leaves
    // it alone.
    mCurrent = inRadio;
    if (before && before != inRadio)
        before->SetValue(kControlRadioButtonUncheckedValue);
}

void LRadioGroup::ExecuteSelf(MessageT, void* ioParam)
{
    auto* host = static_cast<LPane*>(ioParam);
    // The IDs are used once. If one fails, the buttons before it have already joined.
    const std::vector<PaneIDT> ids = std::move(mRadioIDs);
    mRadioIDs.clear();
    for (PaneIDT id : ids) {
        auto* radio = dynamic_cast<LRadioButton*>(host ? host->FindPaneByID(id) : nullptr);
        if (!radio)
            Throw_(err_AssertFailed); // the layout names a button its host does not hold
        AddRadio(radio);
    }
}
