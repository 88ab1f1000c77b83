// The font panels, their substitution list and dialog, and the Region panel,
// each made from its layout for the application's preferences: the controls
// change the working values, OK (SetPrefs) stores them, Reset restores the
// defaults, and font matching uses a stored substitution.
#include "AppTestSupport.h"

#include "app/CFontMatchListView.h"
#include "app/CIconColumnTable.h"
#include "app/CStyleEditText.h"
#include "app/SVPrefPanelFont.h"
#include "app/SVPrefPanelRegion.h"

#include "foundation/MatchFont.h"
#include "testing/FontFamily.h"
#include "framework/ui/LMultiPanelView.h"
#include "framework/ui/LPopupButton.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UReanimator.h"
#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/ui/Menus.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>

namespace {

using apptest::AppFixture;

constexpr SInt32 kRomanPanel = 3007, kCyrillicPanel = 3010, kJapanesePanel = 3011, kSystemPanel = 3017, kSymbolPanel = 3018;

std::string Text(ConstStr255Param inCounted)
{
    return std::string(reinterpret_cast<const char*>(inCounted + 1), inCounted[0]);
}

std::vector<std::string> Items(LPopupButton& inPopup)
{
    std::vector<std::string> items;
    MenuRef menu = inPopup.GetMacMenuH();
    for (UInt16 item = 1; menu && item <= CountMenuItems(menu); ++item) {
        Str255 text;
        GetMenuItemText(menu, item, text);
        items.push_back(Text(text));
    }
    return items;
}

// The family a font menu's item stands for: the number it keeps when it says which family draws it,
// else the family of its text.
short ItemFamily(MenuRef inMenu, MenuItemIndex inItem)
{
    UInt32 family = 0;
    if (GetMenuItemRefCon(inMenu, inItem, &family) == noErr && family != 0)
        return short(family);
    Str255 name;
    GetMenuItemText(inMenu, inItem, name);
    short number = 0;
    GetFNum(name, &number);
    return number;
}

SInt32 ItemNamed(LPopupButton& inPopup, const std::string& inName)
{
    const std::vector<std::string> items = Items(inPopup);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == inName)
            return SInt32(i + 1);
    return 0;
}

MtchDefs Match(const char* inName, const char* inReplacement)
{
    MtchDefs entry{};
    entry.fromName[0] = UInt8(std::strlen(inName));
    std::memcpy(entry.fromName + 1, inName, entry.fromName[0]);
    entry.toName[0] = UInt8(std::strlen(inReplacement));
    std::memcpy(entry.toName + 1, inReplacement, entry.toName[0]);
    return entry;
}

std::vector<std::string> Entries(const SVFontMatchList* inList)
{
    std::vector<std::string> entries;
    for (ArrayIndexT i = 1; inList && i <= ArrayIndexT(inList->GetCount()); ++i)
        entries.push_back(Text((*inList)[i].fromName) + ">" + Text((*inList)[i].toName));
    return entries;
}

// Which scripts have fonts, as the Font Manager would tell the Script Manager.
std::set<ScriptCode> gScriptsWithFonts;

SInt16 FakeFirstFamilyOf(ScriptCode inScript)
{
    return gScriptsWithFonts.count(inScript) ? SInt16(0x3E00 + 512 * inScript + 1) : 0;
}

SInt16 RealFirstFamilyOf(ScriptCode inScript)
{
    return grix::fonts::FontCatalog::Shared().FirstFamilyOf(inScript);
}

class FontPanels : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Prefs().ReadPrefs();
        SPaneInfo info;
        info.width = 440;
        info.height = 330;
        mRoot = std::make_unique<LView>(info, SViewInfo{});
    }
    void TearDown() override
    {
        SMSetScriptFontSource(&RealFirstFamilyOf);
        mRoot.reset();
        AppFixture::TearDown();
    }

    CPreferences& Prefs() { return mApp->GetPrefs(); }
    SVFontPrefInfo& Fonts() { return *Prefs().GetFontPrefs(); }

    template <class Panel>
    Panel& Make(ResIDT inLayout, SInt32 inPanelID)
    {
        auto* panel = UReanimator::CreateObject<Panel>(inLayout, mRoot.get(), mApp.get());
        panel->Init(mApp.get(), &Prefs(), inPanelID);
        return *panel;
    }
    SVPrefPanelFont& FontPanel(SInt32 inPanelID) { return Make<SVPrefPanelFont>(SVPrefPanelFont::kLayoutID, inPanelID); }

    static LPopupButton& Popup(LView& inPanel, PaneIDT inID)
    {
        auto* popup = dynamic_cast<LPopupButton*>(inPanel.FindPaneByID(inID));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static CFontMatchListView& List(LView& inPanel)
    {
        return *dynamic_cast<CFontMatchListView*>(inPanel.FindPaneByID(SVPrefPanelFont::kMatchList));
    }
    /// The substitution dialog's answer, typed: the name, Tab, the replacement, Return.
    static void TypeMatch(const char* inName, const char* inReplacement)
    {
        headless::PostText(inName);
        headless::PostKey('\t');
        headless::PostText(inReplacement);
        headless::PostKey('\r');
    }

    std::unique_ptr<LView> mRoot;
};

TEST_F(FontPanels, TheFontAndSizeChosenAreStoredOnlyOnOK)
{
    Fonts().defaultStyles[0] = TextStyle{kFontGeneva, 0, 0, 12, RGBColor{0x1111, 0x2222, 0x3333}};
    SVPrefPanelFont& panel = FontPanel(kRomanPanel);
    Str255 caption;
    dynamic_cast<LControl*>(panel.FindPaneByID(SVPrefPanelFont::kCaption))->GetDescriptor(caption);
    EXPECT_EQ(Text(caption), "Fonts for Western languages");
    LPopupButton& font = Popup(panel, SVPrefPanelFont::kFontPopup);
    LPopupButton& size = Popup(panel, SVPrefPanelFont::kSizePopup);
    EXPECT_EQ(Items(font)[size_t(font.GetCurrentMenuItem() - 1)], "Geneva (drawn with DejaVu Sans)");
    EXPECT_EQ(size.GetCurrentMenuItem(), 4); // 12 points

    const SInt32 times = ItemNamed(font, "Times (drawn with Liberation Serif)");
    ASSERT_NE(times, 0);
    font.SetCurrentMenuItem(times);
    size.SetCurrentMenuItem(6);
    EXPECT_EQ(panel.GetWorkingStyle().tsFont, kFontTimes);
    EXPECT_EQ(panel.GetWorkingStyle().tsSize, 18);
    EXPECT_EQ(Fonts().defaultStyles[0].tsFont, kFontGeneva); // a working copy until OK

    panel.SetPrefs();
    const TextStyle stored = Fonts().defaultStyles[0];
    EXPECT_EQ(stored.tsFont, kFontTimes);
    EXPECT_EQ(stored.tsSize, 18);
    EXPECT_EQ(stored.tsColor.green, 0x2222); // the colour stays

    // Reset: the slot's standard font at 9 points, at once; the colour stays.
    panel.ResetPanel();
    EXPECT_EQ(Fonts().defaultStyles[0].tsFont, applFont);
    EXPECT_EQ(Fonts().defaultStyles[0].tsSize, 9);
    EXPECT_EQ(Fonts().defaultStyles[0].tsColor.green, 0x2222);
    EXPECT_EQ(size.GetCurrentMenuItem(), 2);
}

TEST_F(FontPanels, AFontNotInstalledAndASizeNotListedShowTheDefaults)
{
    struct Case {
        SInt16 font;
        SInt16 size;
        const char* shownFont; // the item shown
        SInt32 shownSize;
    };
    const Case cases[] = {
        {0x3FFE, 11, "Geneva (drawn with DejaVu Sans)", 2}, // a number no family has: the application font
        {kFontCourier, 48, "Courier (drawn with Liberation Mono)", 11},
        {kFontHelvetica, 7, "Helvetica (drawn with Liberation Sans)", 2},
    };
    for (const Case& c : cases) {
        Fonts().defaultStyles[0] = TextStyle{c.font, 0, 0, c.size, RGBColor{}};
        SVPrefPanelFont& panel = FontPanel(kRomanPanel);
        LPopupButton& font = Popup(panel, SVPrefPanelFont::kFontPopup);
        EXPECT_EQ(Items(font)[size_t(font.GetCurrentMenuItem() - 1)], c.shownFont) << c.font;
        EXPECT_EQ(Popup(panel, SVPrefPanelFont::kSizePopup).GetCurrentMenuItem(), c.shownSize) << c.size;
        // Showing changes nothing: the stored values stay until another item is chosen.
        panel.SetPrefs();
        EXPECT_EQ(Fonts().defaultStyles[0].tsFont, c.font);
        EXPECT_EQ(Fonts().defaultStyles[0].tsSize, c.size);
        delete &panel;
    }
}

TEST_F(FontPanels, EachSlotsFontMenuListsTheFontsOfItsScript)
{
    auto scriptsOf = [](LPopupButton& popup) {
        std::set<short> scripts;
        MenuRef menu = popup.GetMacMenuH();
        for (UInt16 item = 1; item <= CountMenuItems(menu); ++item)
            scripts.insert(FontToScript(ItemFamily(menu, item)));
        return scripts;
    };
    MenuRef all = NewMenu(0, reinterpret_cast<const UInt8*>(""));
    AppendResMenu(all, 'FONT');
    const UInt16 allCount = CountMenuItems(all);
    DisposeMenu(all);

    LPopupButton& roman = Popup(FontPanel(kRomanPanel), SVPrefPanelFont::kFontPopup);
    EXPECT_EQ(scriptsOf(roman), std::set<short>{smRoman});
    for (SInt32 id : {kSystemPanel, kSymbolPanel})
        EXPECT_EQ(Items(Popup(FontPanel(id), SVPrefPanelFont::kFontPopup)).size(), allCount) << id;
    if (GetScriptVariable(smJapanese, smScriptAppFond) != 0) {
        LPopupButton& japanese = Popup(FontPanel(kJapanesePanel), SVPrefPanelFont::kFontPopup);
        EXPECT_EQ(scriptsOf(japanese), std::set<short>{smJapanese});
    }

    // No family is made for Cyrillic alone: the menu lists the Latin family that stands for it, and
    // choosing it keeps the number of the Cyrillic stand-in, so Cyrillic text stays in its code page.
    const SInt16 cyrillicFont = SInt16(GetScriptVariable(smCyrillic, smScriptAppFond));
    ASSERT_EQ(FontToScript(cyrillicFont), smCyrillic);
    SVPrefPanelFont& cyrillic = FontPanel(kCyrillicPanel);
    LPopupButton& popup = Popup(cyrillic, SVPrefPanelFont::kFontPopup);
    EXPECT_EQ(Items(popup), std::vector<std::string>{"DejaVu Sans"});
    popup.SetCurrentMenuItem(1);
    EXPECT_EQ(cyrillic.GetWorkingStyle().tsFont, cyrillicFont);
}

TEST_F(FontPanels, SubstitutionsAreAddedChangedAndDeletedInTheWorkingList)
{
    SVFontMatchList* stored = Fonts().matchLists[0];
    stored->AddItem(Match("Tahoma", "DejaVu Sans"));
    SVPrefPanelFont& panel = FontPanel(kRomanPanel);
    CFontMatchListView& list = List(panel);
    EXPECT_EQ(Entries(list.GetArray(false)), std::vector<std::string>{"Tahoma>DejaVu Sans"});

    TypeMatch("Arial", "Liberation Sans");
    panel.FontMatchAdd();
    EXPECT_EQ(Entries(list.GetArray(false)), (std::vector<std::string>{"Arial>Liberation Sans", "Tahoma>DejaVu Sans"}));
    EXPECT_EQ(list.GetSelectedRow(), 1u);
    EXPECT_TRUE(panel.MatchesChanged());

    // A name that differs only in case asks; declined, nothing changes, confirmed, it replaces.
    TypeMatch("ARIAL", "Courier");
    AnswerNext(kEscapeCharCode);
    panel.FontMatchAdd();
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kCautionAlert);
    EXPECT_EQ(Entries(list.GetArray(false)), (std::vector<std::string>{"Arial>Liberation Sans", "Tahoma>DejaVu Sans"}));
    TypeMatch("ARIAL", "Courier");
    AnswerNext('\r');
    panel.FontMatchAdd();
    EXPECT_EQ(Entries(list.GetArray(false)), (std::vector<std::string>{"ARIAL>Courier", "Tahoma>DejaVu Sans"}));

    // Cancel adds nothing.
    headless::PostText("Verdana");
    headless::PostKey(kEscapeCharCode);
    panel.FontMatchAdd();
    EXPECT_EQ(list.GetArray(false)->GetCount(), 2u);

    // Change the selected row: the entry moves to its place by name.
    list.SelectRow(2);
    headless::PostText("Avenir");
    headless::PostKey('\r');
    panel.FontMatchChange();
    EXPECT_EQ(Entries(list.GetArray(false)), (std::vector<std::string>{"ARIAL>Courier", "Avenir>DejaVu Sans"}));
    EXPECT_EQ(list.GetSelectedRow(), 2u);

    // Delete removes the selected row; with none selected nothing happens.
    list.SelectRow(1);
    panel.FontMatchDelete();
    EXPECT_EQ(Entries(list.GetArray(false)), std::vector<std::string>{"Avenir>DejaVu Sans"});
    list.UnselectAllCells();
    panel.FontMatchDelete();
    EXPECT_EQ(list.GetArray(false)->GetCount(), 1u);

    // The preferences keep their list until OK.
    EXPECT_EQ(Entries(Fonts().matchLists[0]), std::vector<std::string>{"Tahoma>DejaVu Sans"});
    panel.SetPrefs();
    EXPECT_EQ(Entries(Fonts().matchLists[0]), std::vector<std::string>{"Avenir>DejaVu Sans"});
    EXPECT_EQ(Fonts().matchLists[0], stored); // the same list, refilled
}

TEST_F(FontPanels, ChangingANameToAnotherEntrysNameAsksBeforeMerging)
{
    Fonts().matchLists[0]->AddItem(Match("Arial", "Liberation Sans"));
    Fonts().matchLists[0]->AddItem(Match("Tahoma", "DejaVu Sans"));
    SVPrefPanelFont& panel = FontPanel(kRomanPanel);
    CFontMatchListView& list = List(panel);
    list.SelectRow(2);
    headless::PostText("arial");
    headless::PostKey('\r');
    AnswerNext('\r');
    panel.FontMatchChange();
    EXPECT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(Entries(list.GetArray(false)), std::vector<std::string>{"arial>DejaVu Sans"});
}

TEST_F(FontPanels, TheDialogsOKWaitsForBothNames)
{
    SVPrefPanelFont& panel = FontPanel(kRomanPanel);
    // Return with the name still empty does nothing; Escape then cancels.
    headless::PostKey('\r');
    headless::PostKey(kEscapeCharCode);
    panel.FontMatchAdd();
    EXPECT_EQ(List(panel).GetArray(false)->GetCount(), 0u);
    EXPECT_FALSE(panel.MatchesChanged());
}

TEST_F(FontPanels, ChangeAndDeleteAreEnabledOnlyWithASelectedRow)
{
    Fonts().matchLists[0]->AddItem(Match("Arial", "Liberation Sans"));
    SVPrefPanelFont& panel = FontPanel(kRomanPanel);
    auto enabled = [&](PaneIDT id) { return bool(panel.FindPaneByID(id)->IsEnabled()); };
    EXPECT_TRUE(panel.CheckStatus());
    EXPECT_FALSE(enabled(SVPrefPanelFont::kChangeButton));
    EXPECT_FALSE(enabled(SVPrefPanelFont::kDeleteButton));
    EXPECT_TRUE(enabled(SVPrefPanelFont::kAddButton));
    List(panel).SelectRow(1);
    EXPECT_TRUE(panel.CheckStatus());
    EXPECT_TRUE(enabled(SVPrefPanelFont::kChangeButton));
    EXPECT_TRUE(enabled(SVPrefPanelFont::kDeleteButton));
}

TEST_F(FontPanels, AStoredSubstitutionIsUsedByFontMatchingAndResetEmptiesTheList)
{
    SVPrefPanelFont& panel = FontPanel(kRomanPanel);
    TypeMatch("Corporate Sans", "Courier");
    panel.FontMatchAdd();
    Str255 name;
    name[0] = 14;
    std::memcpy(name + 1, "corporate sans", 14);
    EXPECT_EQ(FindInEquivalenceTable(0, name, &Fonts()), -1); // not before OK
    panel.SetPrefs();
    EXPECT_EQ(FindInEquivalenceTable(0, name, &Fonts()), kFontCourier);

    panel.ResetPanel();
    EXPECT_EQ(Fonts().matchLists[0]->GetCount(), 0u);
    EXPECT_EQ(List(panel).GetArray(false)->GetCount(), 0u);
    EXPECT_EQ(FindInEquivalenceTable(0, name, &Fonts()), -1);
}

TEST_F(FontPanels, ASlotWithoutAListTakesTheEditedOneOnOK)
{
    constexpr int kCyrillicSlot = 3;
    delete Fonts().matchLists[kCyrillicSlot];
    Fonts().matchLists[kCyrillicSlot] = nullptr;
    SVPrefPanelFont& panel = FontPanel(SVPrefPanelFont::kLayoutID + kCyrillicSlot);
    TypeMatch("Arial Cyr", "DejaVu Sans");
    panel.FontMatchAdd();
    panel.SetPrefs();
    ASSERT_NE(Fonts().matchLists[kCyrillicSlot], nullptr);
    EXPECT_EQ(Entries(Fonts().matchLists[kCyrillicSlot]), std::vector<std::string>{"Arial Cyr>DejaVu Sans"});
    // The list the panel handed over is the preferences' now; the panel goes on with a new one.
    EXPECT_NE(List(panel).GetArray(false), Fonts().matchLists[kCyrillicSlot]);
}

// Steps run by the preferences dialog's loop, each once the input of the one before is used.
std::deque<std::function<void(LWindow*)>> gDialogSteps;

void RunDialogStep(LWindow* inDialog)
{
    if (gDialogSteps.empty() || !grix::display::PendingInput().empty())
        return;
    const auto step = std::move(gDialogSteps.front());
    gDialogSteps.pop_front();
    step(inDialog);
}

void ClickPane(LWindow* inDialog, LPane& inPane)
{
    Rect frame;
    inPane.CalcPortFrameRect(frame);
    Point where{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
    inDialog->PortToGlobalPoint(where);
    headless::PostClick(where);
}

// A step that shows the Roman font panel of the preferences window (its row in the icon list) and
// keeps it in outPanel.
std::function<void(LWindow*)> ShowRomanPanel(SVPrefPanelFont*& outPanel)
{
    return [&outPanel](LWindow* dialog) {
        auto& list = dynamic_cast<CIconColumnTable&>(*dialog->FindPaneByID('picL'));
        auto& multi = dynamic_cast<LMultiPanelView&>(*dialog->FindPaneByID('Mult'));
        for (UInt16 i = 1; i <= multi.GetPanelCount(); ++i)
            if (auto* panel = dynamic_cast<SVPrefPanelFont*>(multi.GetPanel(i)); panel && panel->GetSlot() == 0) {
                outPanel = panel;
                list.SelectPanelID(i);
            }
        ASSERT_NE(outPanel, nullptr);
        headless::PostMouse(grix::display::InputKind::kMouseMove, Point{2, 2}); // a pass of the loop
    };
}

TEST_F(FontPanels, ASubstitutionAddedInTheDialogIsSavedAndUsedByFontMatching)
{
    SVPrefPanel::SetDialogObserver(&RunDialogStep);
    gDialogSteps.clear();
    SVPrefPanelFont* roman = nullptr;
    gDialogSteps.push_back(ShowRomanPanel(roman));
    gDialogSteps.push_back([&](LWindow* dialog) {
        ClickPane(dialog, *roman->FindPaneByID(SVPrefPanelFont::kAddButton));
        TypeMatch("Corporate Sans", "Courier");
    });
    gDialogSteps.push_back([&](LWindow* dialog) {
        EXPECT_EQ(Entries(List(*roman).GetArray(false)), std::vector<std::string>{"Corporate Sans>Courier"});
        ClickPane(dialog, *dialog->FindPaneByID('OK  '));
    });
    mApp->ProcessCommand(cmd_Preferences, nullptr);
    SVPrefPanel::SetDialogObserver(nullptr);
    EXPECT_TRUE(gDialogSteps.empty());

    // A plug-in's font request for the name now gets the replacement.
    XFont request{};
    std::strcpy(request.name, "corporate sans");
    UInt16 script = 0;
    EXPECT_EQ(MatchFont(&request, script), kFontCourier);
    // And the file holds it.
    CPreferences saved;
    saved.Initialize();
    saved.ReadPrefs();
    EXPECT_EQ(Entries(saved.GetFontPrefs()->matchLists[0]), std::vector<std::string>{"Corporate Sans>Courier"});
}

// Every font a menu offers is a family a face draws: one no installed face has (Geneva, Arial,
// Calibri) says which installed family draws it, and stands for its own name, which a substitution
// stores. Through the preferences window: the Western panel's default font, then the substitution
// dialog's "Show it with" pop-up.
TEST_F(FontPanels, AFontNoInstalledFaceHasSaysWhichFamilyDrawsIt)
{
    // Each item: the family's own name, or "NAME (drawn with FAMILY)" naming its faces' family.
    auto checkItems = [](LPopupButton& popup) {
        MenuRef menu = popup.GetMacMenuH();
        ASSERT_NE(menu, nullptr);
        for (UInt16 item = 1; item <= CountMenuItems(menu); ++item) {
            const short family = ItemFamily(menu, item);
            ASSERT_NE(family, 0) << item;
            Str255 name, drawing, text;
            GetFontName(family, name);
            GetFontName(FaceFontFamily(family), drawing);
            GetMenuItemText(menu, item, text);
            EXPECT_EQ(Text(text), Text(name) == Text(drawing) ? Text(name)
                                                              : Text(name) + " (drawn with " + Text(drawing) + ")");
        }
    };
    struct Case {
        const char* item;
        bool offered;
    };
    const Case cases[] = {
        {"Geneva (drawn with DejaVu Sans)", true}, {"Arial (drawn with Liberation Sans)", true},
        {"Calibri (drawn with Carlito)", grixtest::FamilyNumber("Carlito") != 0},
        {"Times New Roman (drawn with Liberation Serif)", true},
        {"DejaVu Sans", true}, {"Liberation Sans", true}, {"Geneva", false}, {"Arial", false}, {"Calibri", false},
    };
    auto checkCases = [&](LPopupButton& popup) {
        for (const Case& c : cases)
            EXPECT_EQ(ItemNamed(popup, c.item) != 0, c.offered) << c.item;
    };

    SVPrefPanel::SetDialogObserver(&RunDialogStep);
    gDialogSteps.clear();
    SVPrefPanelFont* roman = nullptr;
    gDialogSteps.push_back(ShowRomanPanel(roman));
    gDialogSteps.push_back([&](LWindow* dialog) {
        // The default font, Geneva, shows which family draws it; its item chooses Geneva itself.
        LPopupButton& font = Popup(*roman, SVPrefPanelFont::kFontPopup);
        checkItems(font);
        checkCases(font);
        EXPECT_EQ(Items(font)[size_t(font.GetCurrentMenuItem() - 1)], "Geneva (drawn with DejaVu Sans)");
        font.SetCurrentMenuItem(ItemNamed(font, "Arial (drawn with Liberation Sans)"));
        EXPECT_EQ(roman->GetWorkingStyle().tsFont, grixtest::FamilyNumber("Arial"));
        ClickPane(dialog, *roman->FindPaneByID(SVPrefPanelFont::kAddButton));
    });
    gDialogSteps.push_back([&](LWindow* dialog) {
        // The substitution dialog offers the same fonts; a name typed shows its item.
        LPopupButton& with = Popup(*dialog, SVPrefPanelFont::kFontPopup);
        checkItems(with);
        checkCases(with);
        headless::PostText("Corporate Sans");
        headless::PostKey('\t');
        headless::PostText("arial");
    });
    gDialogSteps.push_back([&](LWindow* dialog) {
        LPopupButton& with = Popup(*dialog, SVPrefPanelFont::kFontPopup);
        EXPECT_EQ(Items(with)[size_t(with.GetCurrentMenuItem() - 1)], "Arial (drawn with Liberation Sans)");
        headless::PostKey('\r');
    });
    gDialogSteps.push_back([&](LWindow* dialog) {
        EXPECT_EQ(Entries(List(*roman).GetArray(false)), std::vector<std::string>{"Corporate Sans>arial"});
        ClickPane(dialog, *dialog->FindPaneByID('OK  '));
    });
    mApp->ProcessCommand(cmd_Preferences, nullptr);
    SVPrefPanel::SetDialogObserver(nullptr);
    EXPECT_TRUE(gDialogSteps.empty());
    EXPECT_EQ(Fonts().defaultStyles[0].tsFont, grixtest::FamilyNumber("Arial"));
    EXPECT_EQ(Entries(Fonts().matchLists[0]), std::vector<std::string>{"Corporate Sans>arial"});
}

TEST_F(FontPanels, TheListDrawsEachNameInItsHalfAndTheSelectedRow)
{
    qdtest::StWorld world(440, 330);
    mRoot->SetMacPort(world);
    mRoot->Activate();
    Fonts().matchLists[0]->AddItem(Match("An Extremely Long Font Name That Some Workbook Uses", "Courier"));
    Fonts().matchLists[0]->AddItem(Match("Tahoma", "DejaVu Sans"));
    SVPrefPanelFont& panel = FontPanel(kRomanPanel);
    CFontMatchListView& list = List(panel);
    list.SelectRow(2);
    mRoot->Refresh();
    mRoot->UpdatePort();
    SetPort(world);
    SetOrigin(0, 0);
    if (const char* folder = std::getenv("GRIX_QD_PNG_DIR"))
        EXPECT_TRUE(qdtest::WritePNG(world, std::filesystem::path(folder) / "font-match-list.png"));
    // The list lies at (12, 116), 416 wide, rows of 18; its middle at 220.
    auto inkIn = [&](SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
        int ink = 0;
        for (SInt16 v = top; v < bottom; ++v)
            for (SInt16 h = left; h < right; ++h)
                ink += qdtest::PixelAt(world, h, v) != 0xFFFFFFu;
        return ink;
    };
    EXPECT_GT(inkIn(14, 117, 200, 134), 20); // row 1's name
    EXPECT_GT(inkIn(222, 117, 400, 134), 20); // its replacement
    // The long name runs up to the middle and stops there (the line at 219 divides the halves).
    EXPECT_GT(inkIn(200, 118, 218, 133), 0);
    EXPECT_EQ(inkIn(220, 118, 222, 133), 0);
    RGBColor hilite;
    LMGetHiliteRGB(&hilite);
    const UInt32 hiliteColour = (UInt32(hilite.red >> 8) << 16) | (UInt32(hilite.green >> 8) << 8) | (hilite.blue >> 8);
    EXPECT_EQ(qdtest::PixelAt(world, 300, 134 + 2), hiliteColour); // row 2 selected
    EXPECT_EQ(qdtest::PixelAt(world, 300, 152 + 4), 0xFFFFFFu); // below the rows: the list's white
}

TEST_F(FontPanels, TypingInTheListScrollsToTheFirstNameBeginningSo)
{
    for (const char* font : {"Arial", "Bodoni", "Calibri", "Candara", "Didot", "Eras", "Futura", "Gill Sans", "Helvetica",
             "Impact", "Jokerman", "Kabel"})
        Fonts().matchLists[0]->AddItem(Match(font, "Courier"));
    CFontMatchListView& list = List(FontPanel(kRomanPanel));
    // Nine rows of 18 pixels show.
    list.DoStringSelection(reinterpret_cast<const UInt8*>("jo"), 2);
    EXPECT_EQ(list.GetScrollPosition().v, 11 * 18 - 162); // "Jokerman", row 11, at the bottom
    list.DoStringSelection(reinterpret_cast<const UInt8*>("CAN"), 3);
    EXPECT_EQ(list.GetScrollPosition().v, 11 * 18 - 162); // "Candara", row 4, shows already
    list.DoStringSelection(reinterpret_cast<const UInt8*>("AR"), 2);
    EXPECT_EQ(list.GetScrollPosition().v, 0); // "Arial", row 1
    list.DoStringSelection(reinterpret_cast<const UInt8*>("zz"), 2);
    EXPECT_EQ(list.GetScrollPosition().v, 12 * 18 - 162); // no name: the last row
    EXPECT_EQ(list.GetSelectedRow(), 0u); // typing only scrolls
}

TEST_F(FontPanels, StoredNamesLongerThanTheirFieldAreCutWhenRead)
{
    Prefs().SavePrefs();
    const auto path = mScratch.Path() / "config" / "Grix" / "Grix Preferences";
    FSSpec spec = apptest::SpecOf(path);
    const SInt16 file = FSpOpenResFile(&spec, fsRdWrPerm);
    ASSERT_NE(file, -1);
    Handle matches = Get1Resource('FMt1', 1);
    ASSERT_NE(matches, nullptr);
    SetHandleSize(matches, 128);
    UInt8* entry = reinterpret_cast<UInt8*>(*matches);
    std::memset(entry, 'x', 128);
    entry[0] = 200; // claims more than the 63 characters the field holds
    entry[64] = 255;
    ChangedResource(matches);
    CloseResFile(file);

    Prefs().ReadPrefs();
    ASSERT_EQ(Fonts().matchLists[0]->GetCount(), 1u);
    EXPECT_EQ((*Fonts().matchLists[0])[1].fromName[0], 63);
    EXPECT_EQ((*Fonts().matchLists[0])[1].toName[0], 63);
    // The panel shows and keeps it as read.
    CFontMatchListView& list = List(FontPanel(kRomanPanel));
    MtchDefs shown;
    ASSERT_TRUE(list.GetMatch(1, shown));
    EXPECT_EQ(Text(shown.fromName), std::string(63, 'x'));
}

TEST_F(FontPanels, TheRegionPanelListsTheRegionsAndLanguagesThatHaveFonts)
{
    struct Case {
        const char* what;
        std::set<ScriptCode> scripts;
        std::vector<std::string> regions;
        std::vector<std::string> languages; // of the first region
    };
    const Case cases[] = {
        {"Hebrew alone", {smHebrew}, {"Middle East"}, {"Hebrew"}},
        {"Arabic alone", {smArabic}, {"Middle East"}, {"Arabic"}},
        {"Japanese and Korean", {smJapanese, smKorean}, {"East Asia"}, {"Japanese", "Korean"}},
        {"both regions", {smArabic, smHebrew, smTradChinese}, {"Middle East", "East Asia"}, {"Hebrew", "Arabic"}},
    };
    SMSetScriptFontSource(&FakeFirstFamilyOf);
    for (const Case& c : cases) {
        gScriptsWithFonts = c.scripts;
        EXPECT_TRUE(SVPrefPanelRegion::AnyRegionScriptAvailable()) << c.what;
        auto& panel = Make<SVPrefPanelRegion>(SVPrefPanelRegion::kLayoutID, SVPrefPanelRegion::kLayoutID);
        EXPECT_EQ(Items(Popup(panel, SVPrefPanelRegion::kRegionPopup)), c.regions) << c.what;
        EXPECT_EQ(Items(Popup(panel, SVPrefPanelRegion::kLanguagePopup)), c.languages) << c.what;
        delete &panel;
    }
    gScriptsWithFonts = {smCyrillic, smThai};
    EXPECT_FALSE(SVPrefPanelRegion::AnyRegionScriptAvailable());
}

TEST_F(FontPanels, TheRegionPanelsChoicesAreStoredOnOKAndReset)
{
    SMSetScriptFontSource(&FakeFirstFamilyOf);
    gScriptsWithFonts = {smHebrew, smArabic, smJapanese, smSimpChinese, smKorean};
    Fonts().regions[1] = 3; // Korean
    auto& panel = Make<SVPrefPanelRegion>(SVPrefPanelRegion::kLayoutID, SVPrefPanelRegion::kLayoutID);
    LPopupButton& region = Popup(panel, SVPrefPanelRegion::kRegionPopup);
    LPopupButton& language = Popup(panel, SVPrefPanelRegion::kLanguagePopup);
    EXPECT_EQ(Items(language), (std::vector<std::string>{"Hebrew", "Arabic"}));
    language.SetCurrentMenuItem(2);
    EXPECT_EQ(panel.GetChoice(0), 1);

    region.SetCurrentMenuItem(2);
    EXPECT_EQ(panel.GetCurrentRegion(), 1);
    EXPECT_EQ(Items(language), (std::vector<std::string>{"Japanese", "Simplified Chinese", "Korean"}));
    EXPECT_EQ(language.GetCurrentMenuItem(), 3); // the stored Korean
    language.SetCurrentMenuItem(2);
    EXPECT_EQ(panel.GetChoice(1), 2); // Simplified Chinese is script 2 of the region
    EXPECT_EQ(Fonts().regions[1], 3); // a working copy until OK

    panel.SetPrefs();
    EXPECT_EQ(Fonts().regions[0], 1);
    EXPECT_EQ(Fonts().regions[1], 2);
    panel.ResetPanel();
    EXPECT_EQ(Fonts().regions[0], 0);
    EXPECT_EQ(Fonts().regions[1], 0);
    EXPECT_EQ(language.GetCurrentMenuItem(), 1);
}

TEST_F(FontPanels, TheStyledFieldDrawsInTheStyleItIsGiven)
{
    StDialogHandler handler(SVPrefPanelFont::kMatchDialogID, mApp.get());
    ASSERT_NE(handler.GetDialog(), nullptr);
    auto* field = dynamic_cast<CStyleEditText*>(handler.GetDialog()->FindPaneByID('Mtch'));
    ASSERT_NE(field, nullptr);
    TextTraitsRecord big;
    big.size = 18;
    big.style = bold;
    big.fontNumber = kFontCourier;
    field->SetTextTraits(&big);
    EXPECT_EQ(field->GetStyle().size, 18);
    EXPECT_EQ(field->GetTextTraits().fontNumber, kFontCourier);
    field->SetTextTraits(nullptr); // keeps what it has
    EXPECT_EQ(field->GetStyle().fontNumber, kFontCourier);
    ASSERT_TRUE(field->FocusDraw());
    GrafPtr port;
    GetPort(&port);
    EXPECT_EQ(GetPortTextFont(port), kFontCourier);
    EXPECT_EQ(GetPortTextSize(port), 18);
}

} // namespace
