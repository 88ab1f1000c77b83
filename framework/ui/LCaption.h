// One line of text drawn in its text traits (font, size, face, colour) and
// justified within the frame.
#pragma once

#include "framework/ui/LPane.h"
#include "framework/ui/UTextTraits.h"

class LCaption : public LPane {
public:
    static constexpr ClassIDT class_ID = 'capt';

    /// A damaged 'Txtr' throws readErr.
    LCaption(const SPaneInfo& inPaneInfo, ConstStr255Param inText, ResIDT inTextTraitsID);
    /// Layout data: the pane's, then text (pstring) and text traits ID (int16).
    explicit LCaption(LStream* inStream);

    StringPtr GetDescriptor(Str255 outText) const;
    /// The text read as a whole number (0 when it is none).
    SInt32 GetValue() const override;
    /// Shows the value as decimal text.
    void SetValue(SInt32 inValue) override;
    /// Redraws the caption with the new text.
    virtual void SetDescriptor(ConstStr255Param inText);
    ResIDT GetTextTraitsID() const { return mTextTraitsID; }
    /// A damaged 'Txtr' throws readErr and leaves the caption as it was.
    void SetTextTraitsID(ResIDT inTextTraitsID);

protected:
    void DrawSelf() override;

private:
    Str255 mText = { 0 };
    ResIDT mTextTraitsID = 0;
    TextTraitsRecord mTraits; // read when set, so drawing never meets a damaged resource
};
