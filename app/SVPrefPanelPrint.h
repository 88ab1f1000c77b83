// The Print panel: page margins in a unit of the user's choice, and what
// goes on each page besides the cells (grid, sheet name, page number).
#pragma once

#include "app/CPreferences.h"
#include "app/SVPrefPanel.h"

#include <string>

class SVPrefPanelPrint : public SVPrefPanel {
public:
    static constexpr ClassIDT class_ID = 'prnV';

    explicit SVPrefPanelPrint(LStream* inStream) : SVPrefPanel(inStream) {}

    bool Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID) override;
    void RefreshControls() override;
    void SetPrefs() override;
    bool CheckStatus() override;
    void ResetPanel() override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;

    /// A margin in points as the field shows it: whole points, or inches and centimetres with
    /// two decimals. Empty for an unknown unit.
    static std::string MarginValueToText(SInt16 inPoints, SInt16 inUnit);
    /// The points a field's text stands for, rounded half away from zero; 0 for text that is no
    /// number or an unknown unit. Beyond what 16 bits hold the value stops at their limit.
    static SInt16 TextToMarginValue(const std::string& inText, SInt16 inUnit);

private:
    void WriteMargins();

    SVPrintData mData{};
    bool mValid[4] = {true, true, true, true};
};
