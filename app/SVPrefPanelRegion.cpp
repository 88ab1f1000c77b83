/*
 * Lets the user pick one script for each region, holding both picks in mChoices until SetPrefs
 * stores them. Only regions and scripts with fonts get an item here, so item numbers are
 * translated through mRegionMap and mLanguageMaps, where -1 marks an item without a meaning. Init
 * builds the region menu once; the language menu and its map are rebuilt whenever a region is
 * chosen or the panel is shown. A pick is an index into the region's script table, not a script
 * code.
 */
#include "app/SVPrefPanelRegion.h"

#include "app/CPreferences.h"

#include "framework/core/LException.h"
#include "framework/ui/LPopupButton.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/ui/Menus.h"

#include <algorithm>

namespace {

// Each region's name and its scripts' names: item 1 the region, item k + 2 its script k.
constexpr ResIDT kRegionNames[SVPrefPanelRegion::kRegions] = {26004, 26005};
static_assert(SVPrefPanelRegion::kRegions == kSVRegions);

// A region is offered when any of its scripts has a font, so the pop-up is never empty while
// the panel exists.
bool RegionAvailable(int inRegion)
{
    const SVRegionScripts& table = kSVRegionScripts[inRegion];
    return std::any_of(table.scripts, table.scripts + table.count,
        [](ScriptCode script) { return SVPrefPanel::ScriptAvailable(script); });
}

void AppendItem(MenuRef ioMenu, ResIDT inList, SInt16 inIndex)
{
    Str255 text;
    GetIndString(text, inList, inIndex);
    AppendMenuItemText(ioMenu, text);
}


} // namespace

SVPrefPanelRegion::SVPrefPanelRegion(LStream* inStream) : SVPrefPanel(inStream) {}

bool SVPrefPanelRegion::AnyRegionScriptAvailable()
{
    for (int region = 0; region < kRegions; ++region)
        if (RegionAvailable(region))
            return true;
    return false;
}

bool SVPrefPanelRegion::Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID)
{
    SVPrefPanel::Init(inCommander, inPrefs, inPanelID);
    mRegionMap.fill(-1);
    for (auto& map : mLanguageMaps)
        map.fill(-1);
    mRegionPopup = &RequirePane<LPopupButton>(kRegionPopup);
    mLanguagePopup = &RequirePane<LPopupButton>(kLanguagePopup);
    {
        StBroadcastingOff quiet(*mRegionPopup);
        MenuRef menu = NewMenu(0, reinterpret_cast<const UInt8*>(""));
        int items = 0;
        for (int region = 0; region < kRegions; ++region) {
            if (!RegionAvailable(region))
                continue;
            AppendItem(menu, kRegionNames[region], 1);
            // With fonts for the second region only, the menu has one item and the map becomes {1,
            // -1}, so item 1 means region 1.
            mRegionMap[size_t(items++)] = region;
        }
        mRegionPopup->SetMacMenuH(menu);
    }
    // Starts on the first region offered; with none offered the -1 becomes 0, which keeps mRegion
    // usable as an index.
    mRegion = SInt16(std::max<SInt32>(mRegionMap[0], 0));
    mRegionPopup->AddListener(this);
    mLanguagePopup->AddListener(this);
    RefreshControls();
    return true;
}

void SVPrefPanelRegion::RefreshControls()
{
    if (!mPrefs)
        Throw_('nilP');
    const SVFontPrefInfo* fonts = mPrefs->GetFontPrefs();
    mChoices = {fonts->regions[0], fonts->regions[1]};
    ShowChoices();
    Refresh();
}

void SVPrefPanelRegion::ShowSelf()
{
    ShowChoices();
}

void SVPrefPanelRegion::ShowChoices()
{
    if (!mRegionPopup || !mLanguagePopup)
        return;
    {
        StBroadcastingOff quiet(*mRegionPopup);
        SetMenuValueUsingIndexMap(*mRegionPopup, mRegion, mRegionMap.data(), kRegions);
    }
    // The menu and its map must be fresh before the choice is looked up, since its item number
    // depends on which scripts have fonts.
    RebuildLanguageMenu();
    StBroadcastingOff quiet(*mLanguagePopup);
    // A stored choice whose script has no font matches no entry; the pop-up then does not show it,
    // but mChoices keeps it and SetPrefs writes it back unless another is picked.
    SetMenuValueUsingIndexMap(*mLanguagePopup, mChoices[size_t(mRegion)], mLanguageMaps[size_t(mRegion)].data(), kMaxScripts);
}

void SVPrefPanelRegion::RebuildLanguageMenu()
{
    if (!mLanguagePopup)
        return;
    StBroadcastingOff quiet(*mLanguagePopup);
    mLanguagePopup->SetMacMenuH(GetMenu(kLanguageMenu));
    MenuRef menu = mLanguagePopup->GetMacMenuH();
    if (!menu) {
        mLanguagePopup->SetMacMenuH(NewMenu(0, reinterpret_cast<const UInt8*>("")));
        menu = mLanguagePopup->GetMacMenuH();
    }
    auto& map = mLanguageMaps[size_t(mRegion)];
    map.fill(-1);
    const SVRegionScripts& table = kSVRegionScripts[mRegion];
    // Counting starts after the items the menu resource already holds, whose map entries stay -1,
    // so the map keeps in step with the item numbers. The loop's limit keeps items inside the map.
    int items = CountMenuItems(menu);
    for (int k = 0; k < table.count && items < kMaxScripts; ++k) {
        if (!ScriptAvailable(table.scripts[k]))
            continue;
        AppendItem(menu, kRegionNames[mRegion], SInt16(k + 2));
        // If script 0 has no font but 1 and 2 do, a menu that began empty gives {1, 2, -1, ...}:
        // item 1 selects script 1.
        map[size_t(items++)] = k;
    }
    mLanguagePopup->SetMenuMinMax();
}

void SVPrefPanelRegion::SetMenuValueUsingIndexMap(LPopupButton& ioPopup, SInt32 inKey, const SInt32* inMap, int inLength)
{
    for (int i = 0; i < inLength; ++i) {
        if (inMap[i] == inKey) {
            ioPopup.SetCurrentMenuItem(i + 1);
            return;
        }
    }
}

void SVPrefPanelRegion::ListenToMessage(MessageT inMessage, void* ioParam)
{
    const SInt32 item = ioParam ? *static_cast<SInt32*>(ioParam) : 0;
    if (inMessage == kRegionPopup) {
        const SInt32 region = item >= 1 && item <= kRegions ? mRegionMap[size_t(item - 1)] : -1;
        mRegion = SInt16(std::max<SInt32>(region, 0));
        RebuildLanguageMenu();
        StBroadcastingOff quiet(*mLanguagePopup);
        SetMenuValueUsingIndexMap(*mLanguagePopup, mChoices[size_t(mRegion)], mLanguageMaps[size_t(mRegion)].data(), kMaxScripts);
    } else if (inMessage == kLanguagePopup) {
        // Items outside the map or marked -1 leave the choice unchanged.
        if (item >= 1 && item <= kMaxScripts && mLanguageMaps[size_t(mRegion)][size_t(item - 1)] >= 0)
            mChoices[size_t(mRegion)] = mLanguageMaps[size_t(mRegion)][size_t(item - 1)];
    }
}

void SVPrefPanelRegion::SetPrefs()
{
    if (!mPrefs)
        Throw_('nilP');
    SVFontPrefInfo* fonts = mPrefs->GetFontPrefs();
    fonts->regions[0] = mChoices[0];
    fonts->regions[1] = mChoices[1];
}

void SVPrefPanelRegion::ResetPanel()
{
    if (!mPrefs)
        Throw_('nilP');
    SVFontPrefInfo* fonts = mPrefs->GetFontPrefs();
    // Index 0 is the first script in each region's table, whether or not it has a font.
    fonts->regions[0] = fonts->regions[1] = 0;
    RefreshControls();
}
