// An edit field that draws its text in a style of its own, so that a panel
// can show a sample of the font and size the user picks.
#pragma once

#include "framework/ui/LEditText.h"

class CStyleEditText : public LEditText {
public:
    static constexpr ClassIDT class_ID = 'seTx';

    /// The edit field's layout data.
    explicit CStyleEditText(LStream* inStream);

    /// Keeps the record (null: the one kept) and applies it to the whole text.
    void SetTextTraits(const TextTraitsRecord* inTraits);
    void SetTextTraits(const TextTraitsRecord& inTraits) override { SetTextTraits(&inTraits); }
    const TextTraitsRecord& GetStyle() const { return mStyle; }

    /// The port's text settings become the field's style, on a white background.
    Boolean FocusDraw(LPane* inSubPane = nullptr) override;

private:
    TextTraitsRecord mStyle;
};
