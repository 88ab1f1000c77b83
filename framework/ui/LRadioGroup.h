// Radio buttons of which at most one is on: turning one on turns the one
// that was on off. From a layout it is an attachment of the view that holds
// its buttons and finds them by pane ID once the layout is built.
#pragma once

#include "framework/ui/LAttachment.h"

#include <vector>

class LRadioButton;

class LRadioGroup : public LAttachment {
public:
    static constexpr ClassIDT class_ID = 'radg';

    LRadioGroup();
    /// Layout data: a count (int16), then that many pane IDs (int32) of buttons inside the host.
    explicit LRadioGroup(LStream* inStream);
    /// Its buttons stay, outside any group.
    ~LRadioGroup() override;

    /// Joins a button (leaving any other group); when it is on, it becomes the one on.
    void AddRadio(LRadioButton* inRadio);
    void RemoveRadio(LRadioButton* inRadio);
    const std::vector<LRadioButton*>& GetRadios() const { return mRadios; }

    /// The button that is on (null: none).
    LRadioButton* GetCurrentRadio() const { return mCurrent; }
    PaneIDT GetCurrentRadioID() const;
    /// Turns the button with the ID on (broadcasting as a click does); false when none has it.
    Boolean SetCurrentRadioID(PaneIDT inRadioID);

protected:
    /// On the host's msg_FinishCreate: finds the buttons the layout named ('asrt' when one is
    /// not a radio button inside the host).
    void ExecuteSelf(MessageT inMessage, void* ioParam) override;

private:
    friend class LRadioButton;
    /// A button of the group turned on or off.
    void RadioChanged(LRadioButton* inRadio);

    std::vector<LRadioButton*> mRadios;
    std::vector<PaneIDT> mRadioIDs; // from the layout, until found
    LRadioButton* mCurrent = nullptr;
};
