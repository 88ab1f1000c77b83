// The footer of a printed page: a caption that shows the page's number.
#pragma once

#include "framework/ui/LCaption.h"

class CPageNumText : public LCaption {
public:
    static constexpr ClassIDT class_ID = 'PNuT';

    /// Layout data: a caption's.
    explicit CPageNumText(LStream* inStream)
        : LCaption(inStream)
    {
    }

    /// Shows the panel's page number, then prints as a caption.
    void PrintPanel(const PanelSpec& inPanel, RgnHandle inSuperPrintRgn) override;
};
