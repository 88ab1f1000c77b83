// One picture placed on a sheet, floating over the cells of a cell pane: an
// imported picture, the preview of a drawing, the text of a text box, or a
// framed placeholder naming an object the application cannot show. It knows
// its place only through the sheet's picture geometry list.
#pragma once

#include "framework/ui/LPane.h"
#include "model/SVCellArea.h"
#include "views/SVTextBox.h"

class SVPictureGeoList;
class SVSheet;
struct SVPictureData;

class SVPicturePane : public LPane {
public:
    static constexpr ClassIDT class_ID = 'SVpp';

    /// The picture of the index (1-based) in the geometry list.
    SVPicturePane(const SPaneInfo& inPaneInfo, SInt32 inIndex, SVPictureGeoList* inGeoList, SVSheet* inSheet);

    /// Places and sizes the pane for the zoom (10000 = 100 %) when it changes; hides it while its
    /// picture's rows or columns are hidden.
    void SetZoom(UInt32 inZoom);
    UInt32 GetZoom() const { return mZoom; }
    /// Re-places the pane after its picture moved on the sheet, or its cells did.
    void PictureMoved();
    SInt32 GetIndex() const { return mIndex; }

    Boolean IsSelected() const { return mSelected; }
    void Select();
    void Unselect();
    /// Redraws the one-pixel ring along the frame (where the selection frame goes).
    void RefreshFrame();
    /// Puts the picture at 100 % on the clipboard as 'PICT'; nothing when there is none.
    void CopyToClipboard();

    bool GetPositionFromGeoList(SVPoint32& outPosition) const;
    bool GetSizeFromGeoList(SVDimension16& outSize) const;
    void SetPositionInGeoList(const SVPoint32& inPosition);

protected:
    void DrawSelf() override;
    /// Without the selection frame; the cell pane places it for 100 % first.
    void PrintPanelSelf(const PanelSpec& inPanel) override;
    void ClickSelf(const SMouseDownEvent& inMouseDown) override;

private:
    bool BoxHasText(SInt32 inTextIndex) const;
    void DrawTextBox(const SVPictureData& inRecord, double inZoom, FixRect inBox);
    /// "There is ... and Grix does not show it." centred in the frame; false when it does not fit.
    bool DrawTextDescription(Rect inFrame, UInt16 inObjectKind);
    bool DrawWithJustification(const char* inText, SInt32 inLength, const Rect& inBox, SInt16 inJustification);

    SVSheet* mSheet;
    SInt32 mIndex;
    SVPictureGeoList* mGeoList;
    UInt32 mZoom = 0;
    Boolean mSelected = false;
    Boolean mPrinting = false;
    SVTextBox mTextBox{SVRunStyleCache::EAttributes::kTextBox};
};
