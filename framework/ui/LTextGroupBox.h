// A titled frame around related controls.
#pragma once

#include "framework/ui/LControlView.h"

class LTextGroupBox : public LControlView {
public:
    static constexpr ClassIDT class_ID = 'tgbx';

    LTextGroupBox(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, ConstStr255Param inTitle);
    /// Layout data: the view's, then title (pstring).
    explicit LTextGroupBox(LStream* inStream);

    StringPtr GetDescriptor(Str255 outTitle) const { return mImp.GetTitle(outTitle); }
    void SetDescriptor(ConstStr255Param inTitle) { mImp.SetTitle(inTitle); }
};
