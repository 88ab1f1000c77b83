// A view drawn by a toolbox control behind its subpanes: placards, window
// headers, group boxes.
#pragma once

#include "framework/ui/LControlImp.h"
#include "framework/ui/LView.h"

class LControlView : public LView {
public:
    LControlView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, SInt16 inProcID);
    /// Layout data: the view's.
    LControlView(LStream* inStream, SInt16 inProcID);

    ControlRef GetMacControl() const { return mImp.GetMacControl(); }

protected:
    void DrawSelf() override { mImp.Draw(); }
    // The toolbox draws the control at once when its state changes, over the subpanes: they are
    // drawn again at the next update.
    void ShowSelf() override { StatesChanged(); }
    void HideSelf() override { StatesChanged(); }
    void EnableSelf() override { StatesChanged(); }
    void DisableSelf() override { StatesChanged(); }
    void ActivateSelf() override { StatesChanged(); }
    void DeactivateSelf() override { StatesChanged(); }

    LControlImp mImp;

private:
    void StatesChanged();
};
