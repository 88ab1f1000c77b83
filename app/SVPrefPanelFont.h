// A font panel of the preferences: the default style of one script slot
// (the font and size an imported text without runs gets) and the slot's font
// substitutions. One panel per available slot, all from one layout; the
// slot is the panel ID - 3007.
#pragma once

#include "app/SVPrefPanel.h"

#include "foundation/SVFontPrefInfo.h"

class CFontMatchListView;
class LPopupButton;
struct TextTraitsRecord;

class SVPrefPanelFont : public SVPrefPanel {
public:
    static constexpr ClassIDT class_ID = 'FntV';
    static constexpr ResIDT kLayoutID = 3007;
    static constexpr ResIDT kMatchDialogID = 2009;
    static constexpr ResIDT kSlotNamesList = 1004;
    static constexpr PaneIDT kCaption = 'defF', kFontPopup = 'fntF', kSizePopup = 'fntS', kMatchList = 'tab2',
                             kChangeButton = 'chgB', kAddButton = 'addB', kDeleteButton = 'delB';
    /// The list's double click: change the entry.
    static constexpr MessageT kMatchDoubleClick = 22;
    static constexpr SInt16 kFontSizes[] = {8, 9, 10, 12, 14, 18, 20, 24, 28, 36, 48};

    explicit SVPrefPanelFont(LStream* inStream);

    /// The slot's font menu: the installed families of the slot's script (every family for
    /// the system and symbol slots), in name order; one that no installed face has says which
    /// family draws it. The caller owns it.
    static MenuRef MakeFontMenu(int inSlot);

    bool Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID) override;
    void RefreshControls() override;
    void SetPrefs() override;
    bool CheckStatus() override;
    void ResetPanel() override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;

    int GetSlot() const { return int(mPanelID - kLayoutID); }
    const TextStyle& GetWorkingStyle() const { return mStyle; }
    bool MatchesChanged() const { return mMatchesChanged; }

    /// Asks for a substitution in dialog 2009, starting from the entry; true when confirmed,
    /// with the entry changed.
    virtual bool DefineFontMatch(MtchDefs& ioEntry);
    void FontMatchChange();
    void FontMatchAdd();
    void FontMatchDelete();

protected:
    void ShowSelf() override;

private:
    SVFontPrefInfo& FontPrefs() const;
    /// Shows the working style in the pop-ups, without broadcasting.
    void ShowStyle();
    /// The list's text style: 9 points in the application font of the slot's script.
    void ListTextTraits(TextTraitsRecord& outTraits) const;

    TextStyle mStyle{};
    bool mMatchesChanged = false;
    LPopupButton* mFontPopup = nullptr;
    LPopupButton* mSizePopup = nullptr;
    CFontMatchListView* mList = nullptr;
};

/// Chooses the item of a font pop-up that names the font (case ignored; the family's name, not
/// what its item says of the family that draws it): a font number
/// without a name stands for the application font; item 1 when no item has the name.
void SelectFontPopupItem(LPopupButton& ioPopup, SInt16 inFontNumber);
void SelectFontPopupItem(LPopupButton& ioPopup, ConstStr255Param inName);
/// The pop-up item of a size; the 9-point item for a size not in the table.
SInt32 FontSizeItem(SInt16 inSize);
