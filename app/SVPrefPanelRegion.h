// The Region panel of the preferences: for each of two regions (Middle East,
// East Asia) the language chosen among the region's scripts that have fonts.
// The East Asian choice is the script exports write Han characters in.
#pragma once

#include "app/SVPrefPanel.h"

#include <array>

class LPopupButton;

class SVPrefPanelRegion : public SVPrefPanel {
public:
    static constexpr ClassIDT class_ID = 'RegV';
    static constexpr ResIDT kLayoutID = 3006;
    static constexpr ResIDT kLanguageMenu = 3000;
    static constexpr PaneIDT kRegionPopup = 'regP', kLanguagePopup = 'lngP';
    static constexpr int kRegions = 2;
    static constexpr int kMaxScripts = 8;

    explicit SVPrefPanelRegion(LStream* inStream);

    /// True when a script of either region has a font (the panel exists only then).
    static bool AnyRegionScriptAvailable();

    bool Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID) override;
    void RefreshControls() override;
    void SetPrefs() override;
    void ResetPanel() override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;

    SInt16 GetCurrentRegion() const { return mRegion; }
    SInt32 GetChoice(int inRegion) const { return mChoices[size_t(inRegion)]; }

    /// Rebuilds the language pop-up from the current region's available scripts.
    void RebuildLanguageMenu();
    /// Chooses the first item whose map entry is the key; the pop-up stays as it is when none is.
    static void SetMenuValueUsingIndexMap(LPopupButton& ioPopup, SInt32 inKey, const SInt32* inMap, int inLength);

protected:
    void ShowSelf() override;

private:
    void ShowChoices();

    SInt16 mRegion = 0;
    std::array<SInt32, kRegions> mChoices{};
    std::array<SInt32, kRegions> mRegionMap{}; // item - 1 -> region
    std::array<std::array<SInt32, kMaxScripts>, kRegions> mLanguageMaps{}; // item - 1 -> script index
    LPopupButton* mRegionPopup = nullptr;
    LPopupButton* mLanguagePopup = nullptr;
};
