// The preferences dialog and the delimiter dialogs, driven on a headless
// screen: each panel's controls, OK, Cancel, Reset, invalid entries that
// keep OK disabled, damaged preference files, and the delimiter question
// before a text import, Copy and Save As.
#include "app/CSimpleOpenRecentMenu.h"
#include "app/CFontMatchListView.h"
#include "app/CIconColumnTable.h"
#include "app/SVEncodingTable.h"
#include "app/SVPrefPanelDelim.h"
#include "app/SVPrefPanelFont.h"
#include "app/SVPrefPanelPrint.h"
#include "app/SVPrefsDialog.h"
#include "app/SVWindow.h"
#include "app/tests/AppTestSupport.h"
#include "testing/ProgramRun.h"
#include "testing/RecordingLauncher.h"
#include "framework/ui/LStaticText.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LMenuBar.h"
#include "framework/ui/LMultiPanelView.h"
#include "framework/ui/LPopupButton.h"
#include "framework/ui/LRadioButton.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UTextTraits.h"
#include "model/SVSheet.h"
#include "toolbox/BigEndian.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Navigation.h"
#include "toolbox/ui/Theme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <sys/stat.h>

using namespace apptest;

namespace {

using Step = std::function<void(LWindow*)>;
std::deque<Step> gSteps;

// One step of the script once the input of the one before is used up; none left: the loop
// runs dry.
void RunStep(LWindow* inDialog)
{
    if (gSteps.empty() || !grix::display::PendingInput().empty())
        return;
    Step step = std::move(gSteps.front());
    gSteps.pop_front();
    step(inDialog);
}

void ClickAt(LWindow* inDialog, Point inPortPoint)
{
    inDialog->PortToGlobalPoint(inPortPoint);
    headless::PostClick(inPortPoint);
}

void Click(LWindow* inDialog, LPane* inPane)
{
    ASSERT_NE(inPane, nullptr);
    Rect frame;
    inPane->CalcPortFrameRect(frame);
    ClickAt(inDialog, Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)});
}

// A click where the dialog has nothing: the loop goes on, no message.
void Idle(LWindow* inDialog)
{
    ClickAt(inDialog, Point{351, 300});
}

LMultiPanelView& Multi(LWindow* inDialog)
{
    return dynamic_cast<LMultiPanelView&>(*inDialog->FindPaneByID('Mult'));
}

// The panel of the ID in the dialog (null when it has none).
SVPrefPanel* Panel(LWindow* inDialog, SInt32 inID)
{
    LMultiPanelView& multi = Multi(inDialog);
    for (UInt16 i = 1; i <= multi.GetPanelCount(); ++i)
        if (auto* panel = dynamic_cast<SVPrefPanel*>(multi.GetPanel(i)); panel && panel->GetPanelID() == inID)
            return panel;
    return nullptr;
}

template <typename T>
T& Pane(LWindow* inDialog, SInt32 inPanelID, PaneIDT inPaneID)
{
    SVPrefPanel* panel = Panel(inDialog, inPanelID);
    EXPECT_NE(panel, nullptr) << inPanelID;
    auto* pane = panel ? dynamic_cast<T*>(panel->FindPaneByID(inPaneID)) : nullptr;
    if (!pane)
        throw std::runtime_error("no pane " + std::to_string(inPaneID));
    return *pane;
}

// Shows the panel as the list would, by its row.
void ShowPanel(LWindow* inDialog, SInt32 inPanelID)
{
    auto& list = dynamic_cast<CIconColumnTable&>(*inDialog->FindPaneByID('picL'));
    LMultiPanelView& multi = Multi(inDialog);
    for (UInt16 i = 1; i <= multi.GetPanelCount(); ++i)
        if (multi.GetPanel(i) == Panel(inDialog, inPanelID))
            list.SelectPanelID(i);
}

std::string Text(LControl& inControl)
{
    Str255 text;
    inControl.GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The text a static text control shows (UTF-8).
std::string Text(LStaticText& inText)
{
    ControlRef control = inText.GetControlImp().Focus();
    CFStringRef text = nullptr;
    if (!control || GetControlData(control, 0, kControlStaticTextCFStringTag, sizeof text, &text, nullptr) != noErr || !text)
        return "<no control>";
    const std::string utf8 = CFStringUTF8(text);
    CFRelease(text);
    return utf8;
}

std::string Note(LWindow* inDialog)
{
    return Text(dynamic_cast<LStaticText&>(*inDialog->FindPaneByID('EncN')));
}

void SetText(LEditText& inField, const std::string& inText)
{
    Str255 text;
    text[0] = UInt8(inText.size());
    std::memcpy(text + 1, inText.data(), inText.size());
    inField.SetDescriptor(text); // broadcasts as typing does
}

std::string ItemText(MenuRef inMenu, MenuItemIndex inItem)
{
    Str255 text;
    GetMenuItemText(inMenu, inItem, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool OKEnabled(LWindow* inDialog)
{
    return inDialog->FindPaneByID('OK  ')->IsEnabled();
}

class PreferencesDialogTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        gSteps.clear();
        SVPrefPanel::SetDialogObserver(&RunStep);
        mApp->GetPrefs().Initialize();
    }
    void TearDown() override
    {
        SVPrefPanel::SetDialogObserver(nullptr);
        gSteps.clear();
        AppFixture::TearDown();
    }
    CPreferences& Prefs() { return mApp->GetPrefs(); }
    void RunDialog() { mApp->ProcessCommand(cmd_Preferences, nullptr); }
    // What the preferences file holds now, read by a second object.
    std::unique_ptr<CPreferences> Saved()
    {
        auto saved = std::make_unique<CPreferences>();
        saved->Initialize();
        saved->ReadPrefs();
        return saved;
    }
};

} // namespace

TEST_F(PreferencesDialogTest, TheListNamesEachPanelAndChoosesTheOneShown)
{
    std::vector<std::string> names;
    UInt16 shownAfterClick = 0;
    gSteps.push_back([&](LWindow* dialog) {
        auto& list = dynamic_cast<CIconColumnTable&>(*dialog->FindPaneByID('picL'));
        TableIndexT rows = 0, cols = 0;
        list.GetTableSize(rows, cols);
        EXPECT_EQ(rows, Multi(dialog).GetPanelCount());
        for (TableIndexT row = 1; row <= rows; ++row) {
            SIconTableRec record{};
            UInt32 size = sizeof record;
            list.GetCellData(STableCell{row, 1}, &record, size);
            names.emplace_back(reinterpret_cast<const char*>(record.name + 1), record.name[0]);
            // Each row shows its panel's icon: the panel's ID.
            EXPECT_EQ(record.iconID, dynamic_cast<SVPrefPanel&>(*Multi(dialog).GetPanel(UInt16(row))).GetPanelID());
        }
        EXPECT_EQ(Multi(dialog).GetCurrentIndex(), 1);
        // The fourth row, clicked.
        Rect frame;
        list.CalcPortFrameRect(frame);
        ClickAt(dialog, Point{SInt16(frame.top + 3 * 56 + 28), SInt16(frame.left + 70)});
    });
    gSteps.push_back([&](LWindow* dialog) {
        shownAfterClick = Multi(dialog).GetCurrentIndex();
        Click(dialog, dialog->FindPaneByID('Cncl'));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
        (std::vector<std::string>{"General", "Text Import", "Recent", "Print", "Text Export"}));
    EXPECT_EQ(shownAfterClick, 4);
}

TEST_F(PreferencesDialogTest, OKStoresWhatEachPanelShowsAndSavesTheFile)
{
    gSteps.push_back([](LWindow* dialog) {
        // Each panel shows the stored values first.
        EXPECT_EQ(Pane<LRadioButton>(dialog, 3001, 'Warn').GetValue(), 1);
        EXPECT_EQ(Text(Pane<LEditText>(dialog, 3003, 'cntR')), "10");
        EXPECT_EQ(Text(Pane<LEditText>(dialog, 3004, 'topM')), "72");
        Click(dialog, &Pane<LRadioButton>(dialog, 3001, 'Ignr'));
    });
    gSteps.push_back([](LWindow* dialog) {
        ShowPanel(dialog, 3003);
        SetText(Pane<LEditText>(dialog, 3003, 'cntR'), "25");
        ShowPanel(dialog, 3004);
        Pane<LPopupButton>(dialog, 3004, 'meas').SetValue(2); // inches
        EXPECT_EQ(Text(Pane<LEditText>(dialog, 3004, 'lftM')), "1.00");
        SetText(Pane<LEditText>(dialog, 3004, 'topM'), "0.5");
        Pane<LPopupButton>(dialog, 3004, 'meas').SetValue(3); // centimetres, from the points kept
        EXPECT_EQ(Text(Pane<LEditText>(dialog, 3004, 'topM')), "1.27");
        EXPECT_EQ(Text(Pane<LEditText>(dialog, 3004, 'botM')), "2.54");
        SetText(Pane<LEditText>(dialog, 3004, 'rigM'), "1");
        Pane<LCheckBox>(dialog, 3004, 'grid').SetValue(1);
        Pane<LCheckBox>(dialog, 3004, 'numb').SetValue(1);
        ShowPanel(dialog, 3002);
        Pane<LPopupButton>(dialog, 3002, 'colD').SetValue(2); // comma
        Pane<LCheckBox>(dialog, 3002, 'RemD').SetValue(1);
        Pane<LPopupButton>(dialog, 3002, 'Enco').SetValue(3); // DOS
        ShowPanel(dialog, 3005);
        Pane<LCheckBox>(dialog, 3005, 'addN').SetValue(1);
        Pane<LPopupButton>(dialog, 3005, 'Enco').SetValue(2); // Windows
        Idle(dialog);
    });
    gSteps.push_back([](LWindow* dialog) {
        EXPECT_TRUE(OKEnabled(dialog));
        Click(dialog, dialog->FindPaneByID('OK  '));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    for (CPreferences* prefs : {&Prefs(), Saved().release()}) {
        std::unique_ptr<CPreferences> owned(prefs == &Prefs() ? nullptr : prefs);
        EXPECT_EQ(prefs->GetGraphicBehavior(), 2);
        EXPECT_EQ(prefs->GetOpenRecentMaxCount(), 25);
        const SVPrintData& print = *prefs->GetPrintPrefsPtr();
        EXPECT_EQ(print.unit, 3);
        EXPECT_EQ(print.top, 36);
        EXPECT_EQ(print.left, 72);
        EXPECT_EQ(print.right, 28); // 1 cm
        EXPECT_EQ(print.flags, kSVPrintGrid | kSVPrintPageNumber);
        const SVDelimData& import = *prefs->GetImportDelimData();
        EXPECT_EQ(import.columnKind, kSVDelimiterComma);
        EXPECT_EQ(import.askEachTime, 0);
        EXPECT_EQ(prefs->GetImportPlatform(), 3);
        EXPECT_EQ(prefs->GetImportEncoding(), 0x410u); // DOS Latin 1
        EXPECT_EQ(prefs->GetExportPlatform(), 2);
        EXPECT_EQ(prefs->GetExportEncoding(), 0x500u); // Windows Latin 1
        EXPECT_EQ(prefs->GetExportDelimData()->sheetNames, 1);
        EXPECT_EQ(prefs->GetExportDelimData()->askEachTime, 1);
    }
}

TEST_F(PreferencesDialogTest, CancelKeepsEveryValue)
{
    gSteps.push_back([](LWindow* dialog) {
        Pane<LRadioButton>(dialog, 3001, 'Show').SetValue(1);
        SetText(Pane<LEditText>(dialog, 3003, 'cntR'), "3");
        SetText(Pane<LEditText>(dialog, 3004, 'topM'), "20");
        Pane<LPopupButton>(dialog, 3005, 'colD').SetValue(3);
        Click(dialog, dialog->FindPaneByID('Cncl'));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(Prefs().GetGraphicBehavior(), 0);
    EXPECT_EQ(Prefs().GetOpenRecentMaxCount(), 10);
    EXPECT_EQ(Prefs().GetPrintPrefsPtr()->top, 72);
    EXPECT_EQ(Prefs().GetExportDelimData()->columnKind, kSVDelimiterTab);
}

TEST_F(PreferencesDialogTest, InvalidEntriesKeepOKDisabledUntilCorrected)
{
    struct Case {
        const char* what;
        std::function<void(LWindow*)> spoil, mend;
    };
    const Case cases[] = {
        {"empty Open Recent count", [](LWindow* d) { SetText(Pane<LEditText>(d, 3003, 'cntR'), ""); },
            [](LWindow* d) { SetText(Pane<LEditText>(d, 3003, 'cntR'), "4"); }},
        {"margin of 0", [](LWindow* d) { SetText(Pane<LEditText>(d, 3004, 'lftM'), "0"); },
            [](LWindow* d) { SetText(Pane<LEditText>(d, 3004, 'lftM'), "12"); }},
        {"negative margin", [](LWindow* d) { SetText(Pane<LEditText>(d, 3004, 'botM'), "-3"); },
            [](LWindow* d) { SetText(Pane<LEditText>(d, 3004, 'botM'), "12"); }},
        {"margin that is no number", [](LWindow* d) { SetText(Pane<LEditText>(d, 3004, 'topM'), "abc"); },
            [](LWindow* d) { SetText(Pane<LEditText>(d, 3004, 'topM'), "12"); }},
    };
    for (const Case& c : cases) {
        gSteps.push_back([&](LWindow* dialog) {
            c.spoil(dialog);
            Idle(dialog);
        });
        gSteps.push_back([&](LWindow* dialog) {
            EXPECT_FALSE(OKEnabled(dialog)) << c.what;
            Click(dialog, dialog->FindPaneByID('OK  ')); // a disabled OK does nothing
        });
        gSteps.push_back([&](LWindow* dialog) {
            c.mend(dialog);
            Idle(dialog);
        });
        gSteps.push_back([&](LWindow* dialog) { EXPECT_TRUE(OKEnabled(dialog)) << c.what; Idle(dialog); });
    }
    gSteps.push_back([](LWindow* dialog) { Click(dialog, dialog->FindPaneByID('Cncl')); });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(Prefs().GetPrintPrefsPtr()->left, 72);
}

TEST_F(PreferencesDialogTest, ResetAllAndResetPanel)
{
    Prefs().SetGraphicBehavior(1);
    Prefs().SetOpenRecentMaxCount(30);
    Prefs().GetPrintPrefsPtr()->top = 10;
    Prefs().GetPrintPrefsPtr()->flags = kSVPrintGrid;
    Prefs().SetUseQDInsteadOfATSUI();
    SVDelimData data = *Prefs().GetExportDelimData();
    data.columnKind = kSVDelimiterSpace;
    Prefs().SetExportDelimData(data);
    // Reset Panel on the Print panel: only its values.
    gSteps.push_back([](LWindow* dialog) {
        ShowPanel(dialog, 3004);
        Idle(dialog);
    });
    gSteps.push_back([](LWindow* dialog) { Click(dialog, dialog->FindPaneByID('RstP')); });
    gSteps.push_back([this](LWindow* dialog) {
        EXPECT_EQ(Prefs().GetPrintPrefsPtr()->top, 72);
        EXPECT_EQ(Prefs().GetPrintPrefsPtr()->flags, 0);
        EXPECT_FALSE(Prefs().GetUseQDInsteadOfATSUI());
        EXPECT_EQ(Text(Pane<LEditText>(dialog, 3004, 'topM')), "72");
        EXPECT_EQ(Pane<LCheckBox>(dialog, 3004, 'grid').GetValue(), 0);
        EXPECT_EQ(Prefs().GetGraphicBehavior(), 1);
        // Reset All, confirmed: every value and every panel.
        AnswerNext('\r');
        Click(dialog, dialog->FindPaneByID('Rset'));
    });
    gSteps.push_back([this](LWindow* dialog) {
        EXPECT_EQ(Prefs().GetGraphicBehavior(), 0);
        EXPECT_EQ(Pane<LRadioButton>(dialog, 3001, 'Warn').GetValue(), 1);
        EXPECT_EQ(Text(Pane<LEditText>(dialog, 3003, 'cntR')), "10");
        EXPECT_EQ(Pane<LPopupButton>(dialog, 3005, 'colD').GetValue(), 1);
        Click(dialog, dialog->FindPaneByID('Cncl'));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, 348);
    // Cancel after a reset keeps the defaults in memory.
    EXPECT_EQ(Prefs().GetOpenRecentMaxCount(), 10);
    EXPECT_EQ(Prefs().GetExportDelimData()->columnKind, kSVDelimiterTab);
}

TEST_F(PreferencesDialogTest, ClearingOpenRecentEmptiesTheListAtOnce)
{
    Prefs().GetOpenRecentList().AddItem(RecentItem{1, NewHandle(8)});
    gSteps.push_back([](LWindow* dialog) {
        ShowPanel(dialog, 3003);
        Idle(dialog);
    });
    gSteps.push_back([](LWindow* dialog) { Click(dialog, &Pane<LControl>(dialog, 3003, 'delR')); });
    gSteps.push_back([this](LWindow* dialog) {
        EXPECT_EQ(Prefs().GetOpenRecentList().GetCount(), 0u);
        Click(dialog, dialog->FindPaneByID('Cncl'));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(Prefs().GetOpenRecentList().GetCount(), 0u); // Cancel does not bring them back
}

TEST_F(PreferencesDialogTest, AFailedSaveIsReportedAndTheValuesStay)
{
    gSteps.push_back([this](LWindow* dialog) {
        Pane<LRadioButton>(dialog, 3001, 'Show').SetValue(1);
        // The folder of the preferences becomes a file: the save cannot write there.
        const fs::path folder = mScratch.Path() / "config" / "Grix";
        fs::remove_all(folder);
        WriteFile(folder, "not a folder");
        Click(dialog, dialog->FindPaneByID('OK  '));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, 349);
    EXPECT_NE(mAlerts[0].text.find("preferences could not be saved"), std::string::npos) << mAlerts[0].text;
    EXPECT_EQ(Prefs().GetGraphicBehavior(), 1);
    // Quitting tries again and says so when it fails too.
    mApp.reset();
    ASSERT_EQ(mAlerts.size(), 2u);
    EXPECT_EQ(mAlerts[1].id, 349);
    EXPECT_NE(mAlerts[1].text.find("changed since Grix started are lost"), std::string::npos) << mAlerts[1].text;
}

TEST_F(PreferencesDialogTest, OutOfRangeValuesInTheFileGiveWayToDefaultsAndTheDialogOpens)
{
    struct Case {
        const char* what;
        ResType type;
        ResID id; // 0: the first resource of the type
        std::vector<UInt8> bytes;
        std::function<void(CPreferences&)> check;
        std::function<void(CPreferences&)> before = nullptr; // settings saved before the damage
    };
    const auto handleOf = [](const std::string& bytes) {
        Handle h = NewHandle(Size(bytes.size()));
        std::memcpy(*h, bytes.data(), bytes.size());
        return h;
    };
    const auto text = [](Handle h) { return std::string(*h, size_t(GetHandleSize(h))); };
    const Case cases[] = {
        {"graphic behaviour 7", 'Pref', 129, {0, 0, 0, 0, 0, 12, 0, 7},
            [](CPreferences& p) {
                EXPECT_EQ(p.GetGraphicBehavior(), 0);
                EXPECT_EQ(p.GetOpenRecentMaxCount(), 12);
            }},
        {"Open Recent count 60000", 'Pref', 129, {0, 0, 0, 0, 0xEA, 0x60, 0, 1},
            [](CPreferences& p) {
                EXPECT_EQ(p.GetOpenRecentMaxCount(), 10);
                EXPECT_EQ(p.GetGraphicBehavior(), 1);
            }},
        {"column kind 9, row kind 2, flags 5", 'Pref', 130, {0, 9, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 5, 5, 0, 0},
            [](CPreferences& p) {
                const SVDelimData& d = *p.GetImportDelimData();
                EXPECT_EQ(d.columnKind, kSVDelimiterTab);
                EXPECT_EQ(d.rowKind, kSVDelimiterReturn);
                EXPECT_EQ(d.askEachTime, 1);
                EXPECT_EQ(d.sheetNames, 0);
            }},
        {"import platform 9", 'Pref', 137, {0, 0, 5, 2, 0, 9},
            [](CPreferences& p) {
                EXPECT_EQ(p.GetImportPlatform(), 2);
                EXPECT_EQ(p.GetImportEncoding(), 0x500u);
            }},
        {"import UTF-8, no code page", 'Pref', 137, {8, 0, 1, 0, 0, 5},
            [](CPreferences& p) {
                EXPECT_EQ(p.GetImportPlatform(), 2);
                EXPECT_EQ(p.GetImportEncoding(), 0x500u);
            }},
        {"export platform 0", 'Pref', 138, {0, 0, 5, 2, 0, 0},
            [](CPreferences& p) {
                EXPECT_EQ(p.GetExportPlatform(), 5);
                EXPECT_EQ(p.GetExportEncoding(), 0x08000100u);
            }},
        {"print unit 0 and negative margins", 'PrnD', 128, {0xFF, 0xF0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 1},
            [](CPreferences& p) {
                const SVPrintData& d = *p.GetPrintPrefsPtr();
                EXPECT_EQ(d.top, 72);
                EXPECT_EQ(d.left, 20);
                EXPECT_EQ(d.bottom, 72);
                EXPECT_EQ(d.right, 30);
                EXPECT_EQ(d.unit, 1);
                EXPECT_EQ(d.flags, kSVPrintGrid);
            }},
        {"eight recent files where two are allowed", 'Pref', 129, {0, 0, 0, 0, 0, 2, 0, 1},
            [&](CPreferences& p) {
                // The newest two, in the file's order.
                TArray<RecentItem>& recent = p.GetOpenRecentList();
                ASSERT_EQ(recent.GetCount(), 2u);
                EXPECT_EQ(recent[1].date, 700u);
                EXPECT_EQ(text(recent[1].alias), "file 7");
                EXPECT_EQ(recent[2].date, 600u);
                EXPECT_EQ(text(recent[2].alias), "file 6");
            },
            [&](CPreferences& p) {
                for (UInt32 i : {3, 7, 0, 6, 1, 5, 2, 4})
                    p.GetOpenRecentList().AddItem(RecentItem{i * 100, handleOf("file " + std::to_string(i))});
            }},
        {"an empty custom column delimiter", 'cCDl', 0, {},
            [&](CPreferences& p) {
                // The choice of it gives way to the tab; the choice of the next one follows it down.
                EXPECT_EQ(p.GetImportDelimData()->columnKind, kSVDelimiterTab);
                EXPECT_EQ(p.GetImportDelimData()->columnIndex, 0u);
                EXPECT_EQ(p.GetExportDelimData()->columnKind, kSVDelimiterCustom);
                EXPECT_EQ(p.GetExportDelimData()->columnIndex, 1u);
                ASSERT_EQ(p.GetColumnDelimList().GetCount(), 1u);
                EXPECT_EQ(text(p.GetColumnDelimList()[1]), "z");
            },
            [&](CPreferences& p) {
                p.GetColumnDelimList().AddItem(handleOf("x"));
                p.GetColumnDelimList().AddItem(handleOf("z"));
                p.GetImportDelimData()->columnKind = kSVDelimiterCustom;
                p.GetImportDelimData()->columnIndex = 1;
                p.GetExportDelimData()->columnKind = kSVDelimiterCustom;
                p.GetExportDelimData()->columnIndex = 2;
            }},
        {"an empty custom row delimiter", 'rCDl', 0, {},
            [&](CPreferences& p) {
                EXPECT_EQ(p.GetImportDelimData()->rowKind, kSVDelimiterReturn);
                EXPECT_EQ(p.GetImportDelimData()->rowIndex, 0u);
                EXPECT_EQ(p.GetRowDelimList().GetCount(), 0u);
            },
            [&](CPreferences& p) {
                p.GetRowDelimList().AddItem(handleOf(";"));
                p.GetImportDelimData()->rowKind = kSVDelimiterCustom;
                p.GetImportDelimData()->rowIndex = 1;
            }},
        {"a custom delimiter the list lacks", 'Pref', 130, {0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0},
            [](CPreferences& p) {
                EXPECT_EQ(p.GetImportDelimData()->columnKind, kSVDelimiterTab);
                EXPECT_EQ(p.GetImportDelimData()->columnIndex, 0u);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file with every value, then the one damaged resource.
        Prefs().SetDefaults();
        Prefs().DeleteRecentItems();
        if (c.before)
            c.before(Prefs());
        Prefs().SavePrefs();
        FSSpec file = SpecOf(mScratch.Path() / "config" / "Grix" / "Grix Preferences");
        const SInt16 refNum = FSpOpenResFile(&file, fsRdWrPerm);
        ASSERT_NE(refNum, -1);
        Handle resource = c.id == 0 ? Get1IndResource(c.type, 1) : Get1Resource(c.type, c.id);
        ASSERT_NE(resource, nullptr);
        SetHandleSize(resource, Size(c.bytes.size()));
        if (!c.bytes.empty())
            std::memcpy(*resource, c.bytes.data(), c.bytes.size());
        ChangedResource(resource);
        CloseResFile(refNum);
        UseResFile(mResources);

        Prefs().ReadPrefs();
        c.check(Prefs());
        bool opened = false;
        gSteps.push_back([&](LWindow* dialog) {
            opened = true;
            Click(dialog, dialog->FindPaneByID('Cncl'));
        });
        RunDialog();
        EXPECT_TRUE(opened);
    }
}

TEST_F(PreferencesDialogTest, DelimiterPanelCollisionsDisableOK)
{
    auto addRow = [](LWindow* d, const char* text) {
        dynamic_cast<SVPrefPanelDelim&>(*Panel(d, 3005)).AddCustomString(false, text);
    };
    gSteps.push_back([&](LWindow* dialog) {
        Pane<LPopupButton>(dialog, 3005, 'colD').SetValue(2); // comma
        addRow(dialog, ",");
        Idle(dialog);
    });
    gSteps.push_back([&](LWindow* dialog) {
        EXPECT_FALSE(OKEnabled(dialog)); // comma and comma
        addRow(dialog, ",;");
        Idle(dialog);
    });
    gSteps.push_back([&](LWindow* dialog) {
        EXPECT_TRUE(OKEnabled(dialog));
        Pane<LPopupButton>(dialog, 3005, 'colD').SetValue(3); // space
        addRow(dialog, "a b");
        Idle(dialog);
    });
    gSteps.push_back([&](LWindow* dialog) {
        EXPECT_FALSE(OKEnabled(dialog)); // the row delimiter holds a space
        Pane<LPopupButton>(dialog, 3005, 'rowD').SetValue(1);
        Idle(dialog);
    });
    gSteps.push_back([&](LWindow* dialog) {
        EXPECT_TRUE(OKEnabled(dialog));
        Click(dialog, dialog->FindPaneByID('OK  '));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(Prefs().GetExportDelimData()->columnKind, kSVDelimiterSpace);
    EXPECT_EQ(Prefs().GetRowDelimList().GetCount(), 3u);
}

TEST_F(PreferencesDialogTest, CustomDelimitersAndEncodings)
{
    Handle bar = NewHandle(1);
    **bar = '|';
    Prefs().GetColumnDelimList().AddItem(bar);
    // An encoding that no language of its family has shows the first language.
    Prefs().SetImportPlatform(2);
    Prefs().SetImportEncoding(0x1234);
    gSteps.push_back([&](LWindow* dialog) {
        auto& panel = dynamic_cast<SVPrefPanelDelim&>(*Panel(dialog, 3002));
        EXPECT_EQ(Pane<LPopupButton>(dialog, 3002, 'Enco').GetValue(), 2);
        EXPECT_EQ(Pane<LPopupButton>(dialog, 3002, 'Lang').GetValue(), 1);
        auto& column = Pane<LPopupButton>(dialog, 3002, 'colD');
        auto& row = Pane<LPopupButton>(dialog, 3002, 'rowD');
        // The import panel cannot split at spaces; the export panel can.
        EXPECT_FALSE(IsMenuItemEnabled(column.GetMacMenuH(), 3));
        EXPECT_TRUE(IsMenuItemEnabled(Pane<LPopupButton>(dialog, 3005, 'colD').GetMacMenuH(), 3));
        EXPECT_EQ(ItemText(column.GetMacMenuH(), 7), "|");
        struct Case {
            bool column;
            std::string text;
            SInt32 item; // shown afterwards
            UInt32 columns, rows;
        };
        const Case cases[] = {
            {true, ",", 2, 1, 0},                     // the built-in Comma
            {true, "\t", 1, 1, 0},                    // the built-in Tab
            {true, "|", 7, 1, 0},                     // the custom one there is
            {true, " ", 8, 2, 0},                     // a space is a delimiter of its own here
            {false, "\n\r", 1, 2, 0},                 // line feed, carriage return: Return
            {false, "\n", 1, 2, 0},
            {false, "\r\n", 5, 2, 1},                 // carriage return, line feed: custom
            {true, std::string(40, ';'), 9, 3, 1},   // cut to 31 bytes
        };
        for (const Case& c : cases) {
            panel.AddCustomString(c.column, c.text);
            EXPECT_EQ((c.column ? column : row).GetValue(), c.item) << c.text;
            EXPECT_EQ(Prefs().GetColumnDelimList().GetCount(), c.columns) << c.text;
            EXPECT_EQ(Prefs().GetRowDelimList().GetCount(), c.rows) << c.text;
        }
        EXPECT_EQ(GetHandleSize(Prefs().GetColumnDelimList()[3]), 31);
        // Family and language choose the encoding; Hebrew and Arabic are not offered.
        auto& family = Pane<LPopupButton>(dialog, 3002, 'Enco');
        auto& language = Pane<LPopupButton>(dialog, 3002, 'Lang');
        MenuRef languages = language.GetMacMenuH();
        EXPECT_EQ(ItemText(family.GetMacMenuH(), 4), "ISO and others");
        ASSERT_GE(CountMenuItems(languages), 1);
        EXPECT_EQ(ItemText(languages, 1), "Western");
        for (UInt16 item = 1; item <= CountMenuItems(languages); ++item)
            EXPECT_TRUE(ItemText(languages, item) != "Hebrew" && ItemText(languages, item) != "Arabic");
        // Imports read UTF-8 files as UTF-8 whatever is chosen: the import settings' choice is the
        // code page of other text, the export panel's may be UTF-8.
        EXPECT_EQ(ItemText(family.GetMacMenuH(), 5), "Unicode (UTF-8)");
        EXPECT_FALSE(IsMenuItemEnabled(family.GetMacMenuH(), 5));
        EXPECT_TRUE(IsMenuItemEnabled(Pane<LPopupButton>(dialog, 3005, 'Enco').GetMacMenuH(), 5));
        EXPECT_EQ(Text(Pane<LStaticText>(dialog, 3002, 'EncN')), "UTF-8 files are read as UTF-8, other text in this code page.");
        language.SetValue(1);
        for (auto [choice, encoding] : {std::pair{4, 0x201u}, {3, 0x410u}, {1, 0x000u}, {2, 0x500u}}) {
            family.SetValue(choice);
            EXPECT_EQ(panel.GetEncoding(), encoding) << choice;
            EXPECT_TRUE(language.IsEnabled()) << choice;
        }
        // UTF-8 holds every language: the language pop-up has nothing to choose meanwhile.
        auto& exportPanel = dynamic_cast<SVPrefPanelDelim&>(*Panel(dialog, 3005));
        auto& exportFamily = Pane<LPopupButton>(dialog, 3005, 'Enco');
        auto& exportLanguage = Pane<LPopupButton>(dialog, 3005, 'Lang');
        EXPECT_EQ(exportFamily.GetValue(), 5);
        EXPECT_FALSE(exportLanguage.IsEnabled());
        EXPECT_EQ(Text(Pane<LStaticText>(dialog, 3005, 'EncN')), "UTF-8 keeps every character; a code page only its own.");
        for (auto [choice, encoding] : {std::pair{4, 0x201u}, {5, 0x08000100u}, {1, 0x000u}}) {
            exportFamily.SetValue(choice);
            EXPECT_EQ(exportPanel.GetEncoding(), encoding) << choice;
            EXPECT_EQ(exportLanguage.IsEnabled(), choice != 5) << choice;
        }
        Click(dialog, dialog->FindPaneByID('Cncl'));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
    // Custom delimiters join the preferences at once, even after Cancel.
    EXPECT_EQ(Prefs().GetColumnDelimList().GetCount(), 3u);
}

// The import dialog shows the encoding the import will use and says why: a UTF-8 file is read as
// UTF-8, with nothing to choose; one that is not in the Western page its letters are, which the
// user may change for that file alone. It starts from the column delimiter the file gives; what the
// user keeps of a proposal is not stored for other files.
TEST_F(PreferencesDialogTest, TheImportDialogShowsTheEncodingAndDelimiterOfTheFile)
{
    ASSERT_EQ(Prefs().GetImportDelimData()->askEachTime, 1);
    ASSERT_EQ(Prefs().GetImportDelimData()->columnKind, kSVDelimiterTab);
    const fs::path places = Path("places.csv");
    WriteFile(places, "Zürich,東京,Москва\r");
    SInt32 shown = 0;
    gSteps.push_back([&](LWindow* dialog) {
        shown = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('colD')).GetValue();
        auto& family = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('Enco'));
        EXPECT_EQ(family.GetValue(), 5);
        EXPECT_FALSE(family.IsEnabled());
        EXPECT_FALSE(dialog->FindPaneByID('Lang')->IsEnabled());
        EXPECT_EQ(Note(dialog), "This file is UTF-8, and is read as UTF-8.");
        Click(dialog, dialog->FindPaneByID('OK  '));
    });
    SVDocument* document = Open(places);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(shown, 2); // Comma
    EXPECT_EQ(document->GetSheet(1)->GetCellList().GetCount(), 3u);
    EXPECT_EQ(Prefs().GetImportEncoding(), 0x500u) << "UTF-8 was the file's";
    EXPECT_EQ(Prefs().GetImportDelimData()->columnKind, kSVDelimiterTab) << "the comma was the file's";

    // Latin-1 at semicolons: Windows Latin 1 and the semicolon proposed, ISO Latin 1 chosen for it.
    const fs::path people = Path("people.csv");
    WriteFile(people, "Name;Ort\rM\xFCller;Stra\xDF" "e\r");
    gSteps.push_back([&](LWindow* dialog) {
        auto& column = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('colD'));
        EXPECT_EQ(ItemText(column.GetMacMenuH(), column.GetValue()), ";");
        auto& family = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('Enco'));
        EXPECT_EQ(family.GetValue(), 2);
        EXPECT_TRUE(family.IsEnabled());
        EXPECT_TRUE(IsMenuItemEnabled(family.GetMacMenuH(), 5)) << "UTF-8 is one of the choices";
        EXPECT_EQ(dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('Lang')).GetValue(), 1);
        EXPECT_EQ(Note(dialog), "This file is not UTF-8; its letters read right as Windows text.");
        family.SetValue(4);
        Idle(dialog);
    });
    gSteps.push_back([](LWindow* dialog) { Click(dialog, dialog->FindPaneByID('OK  ')); });
    document = Open(people);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(document->GetSheet(1)->GetCellList().GetCount(), 4u);
    EXPECT_EQ(Prefs().GetImportEncoding(), 0x500u) << "the code page chosen was the file's";
    EXPECT_EQ(Prefs().GetImportPlatform(), 2);
    EXPECT_EQ(Prefs().GetImportDelimData()->columnKind, kSVDelimiterTab) << "the semicolon was the file's";

    // A .tsv file proposes the tab whatever is stored, other names the stored delimiter, when the
    // rows do not split alike.
    SVDelimData data = *Prefs().GetImportDelimData();
    data.columnKind = kSVDelimiterComma;
    Prefs().SetImportDelimData(data);
    for (auto [name, item] : {std::pair{"table.tsv", 1}, {"table.TAB", 1}, {"table.txt", 2}}) {
        SCOPED_TRACE(name);
        WriteFile(Path(name), "a\tb\rc\r");
        gSteps.push_back([&shown](LWindow* dialog) {
            shown = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('colD')).GetValue();
            Click(dialog, dialog->FindPaneByID('Cncl'));
        });
        EXPECT_EQ(Open(Path(name)), nullptr);
        EXPECT_EQ(shown, item);
    }
    EXPECT_TRUE(mAlerts.empty());
}

// A file that is UTF-8 but for a few stray bytes is proposed as UTF-8, and the question names them
// and what they show as; its code page is one choice away, in the language of the code page kept
// for other files. UTF-8 is a choice for a file that is not UTF-8 too; neither choice is kept.
TEST_F(PreferencesDialogTest, TheImportDialogOffersUtf8AndNamesTheStrayBytes)
{
    std::string names;
    for (int row = 1; row <= 400; ++row)
        names += row % 100 == 0 ? "Zo\xEB,Ath\xE8nes\r" : "Zo\xC3\xAB,\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\r";
    const fs::path mostly = Path("names.csv");
    WriteFile(mostly, names); // 8 stray bytes among 2,376 characters beyond ASCII
    Prefs().SetImportEncoding(kTextEncodingWindowsCyrillic);
    UInt32 chosen = 0;
    auto panelOf = [](LWindow* dialog) -> SVPrefPanelDelim& {
        return dynamic_cast<SVPrefPanelDelim&>(*dialog->FindPaneByID('colD')->GetSuperView());
    };
    gSteps.push_back([&](LWindow* dialog) {
        auto& family = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('Enco'));
        auto& language = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('Lang'));
        EXPECT_EQ(family.GetValue(), 5);
        EXPECT_TRUE(family.IsEnabled());
        EXPECT_TRUE(IsMenuItemEnabled(family.GetMacMenuH(), 5));
        EXPECT_FALSE(language.IsEnabled());
        EXPECT_EQ(Note(dialog), "This file is UTF-8 except for 8 bytes, which show as \uFFFD.");
        family.SetValue(2);
        EXPECT_EQ(panelOf(dialog).GetEncoding(), UInt32(kTextEncodingWindowsCyrillic));
        EXPECT_TRUE(language.IsEnabled());
        EXPECT_EQ(Note(dialog), "This file is mostly UTF-8, but is read in this code page.");
        family.SetValue(5);
        EXPECT_EQ(Note(dialog), "This file is UTF-8 except for 8 bytes, which show as \uFFFD.");
        chosen = panelOf(dialog).GetEncoding();
        Click(dialog, dialog->FindPaneByID('OK  '));
    });
    ASSERT_NE(Open(mostly), nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(chosen, kUTF8TextEncoding);

    // One stray byte, a NUL past the first block: the note says one.
    names.clear();
    for (int row = 1; row <= 300; ++row)
        names += row == 290 ? std::string("Zo\0,x\r", 6) : "Zo\xC3\xAB,\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\r";
    const fs::path nul = Path("nul.csv");
    WriteFile(nul, names);
    gSteps.push_back([&](LWindow* dialog) {
        EXPECT_EQ(Note(dialog), "This file is UTF-8 except for 1 byte, which shows as \uFFFD.");
        Click(dialog, dialog->FindPaneByID('Cncl'));
    });
    EXPECT_EQ(Open(nul), nullptr);
    EXPECT_TRUE(gSteps.empty());

    // Latin-1: the code page kept, UTF-8 chosen instead.
    const fs::path latin1 = Path("latin1.csv");
    WriteFile(latin1, "Name;Ort\rM\xFCller;Stra\xDF" "e\r");
    gSteps.push_back([&](LWindow* dialog) {
        auto& family = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('Enco'));
        EXPECT_EQ(family.GetValue(), 2);
        family.SetValue(5);
        EXPECT_FALSE(dialog->FindPaneByID('Lang')->IsEnabled());
        EXPECT_EQ(Note(dialog), "This file is not UTF-8: each byte that is not shows as \uFFFD.");
        chosen = panelOf(dialog).GetEncoding();
        Click(dialog, dialog->FindPaneByID('OK  '));
    });
    ASSERT_NE(Open(latin1), nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(chosen, kUTF8TextEncoding);
    EXPECT_EQ(Prefs().GetImportEncoding(), UInt32(kTextEncodingWindowsCyrillic)) << "UTF-8 is no code page";
}

TEST(DelimiterRules, EncodingsAndCollisions)
{
    struct EncodingCase {
        SInt16 family;
        int slot;
        UInt32 encoding;
    };
    // Family 5 is UTF-8 for every language; others outside 1 to 5 read as Macintosh.
    for (const EncodingCase& c : {EncodingCase{1, 0, 0x000}, {2, 0, 0x500}, {3, 0, 0x410}, {4, 0, 0x201},
             {2, 4, 0x420}, {4, 4, 0x820}, {3, 3, 0x41B}, {4, 9, 0x41D}, {0, 7, 0x003}, {6, 8, 0x01D},
             {5, 0, 0x08000100}, {5, 4, 0x08000100}})
        EXPECT_EQ(SVEncodingTable::EncodingFor(c.family, c.slot), c.encoding) << c.family << " " << c.slot;
    // The first slot of the family that has the encoding.
    for (const EncodingCase& c : {EncodingCase{1, 0, 0x000}, {2, 8, 0x501}, {3, 1, 0x505}, {2, 9, 0x41D},
             {1, -1, 0x500}, {4, -1, 0x08000100}})
        EXPECT_EQ(SVEncodingTable::SlotOf(c.family, c.encoding), c.slot) << c.family << " " << c.encoding;

    TArray<Handle> columns, rows;
    for (const char* text : {"a b", ",", ",;", "\t"}) {
        Handle h = NewHandle(Size(std::strlen(text)));
        std::memcpy(*h, text, std::strlen(text));
        rows.AddItem(h);
    }
    Handle semicolon = NewHandle(1);
    **semicolon = ';';
    columns.AddItem(semicolon);
    struct Case {
        UInt16 columnKind, rowKind;
        UInt32 columnIndex, rowIndex;
        bool collide;
    };
    const Case cases[] = {
        {kSVDelimiterTab, kSVDelimiterReturn, 0, 0, false},
        {kSVDelimiterSpace, kSVDelimiterCustom, 0, 1, true},   // "a b" holds a space
        {kSVDelimiterComma, kSVDelimiterCustom, 0, 2, true},   // "," and ","
        {kSVDelimiterComma, kSVDelimiterCustom, 0, 3, false},  // ",;"
        {kSVDelimiterTab, kSVDelimiterCustom, 0, 4, true},     // tab and tab
        {kSVDelimiterCustom, kSVDelimiterCustom, 0, 4, true},  // no custom column: tab
        {kSVDelimiterCustom, kSVDelimiterCustom, 9, 4, true},  // past the end: tab
        {kSVDelimiterCustom, kSVDelimiterCustom, 1, 4, false}, // ";" and tab
        {kSVDelimiterSpace, kSVDelimiterReturn, 0, 0, false},
    };
    for (const Case& c : cases) {
        const SVDelimData data{c.columnKind, c.rowKind, c.columnIndex, c.rowIndex, 1, 0, {0, 0}};
        EXPECT_EQ(SVPrefPanelDelim::DoDelimsColide(data, columns, rows), c.collide)
            << c.columnKind << "/" << c.rowKind << " " << c.columnIndex << "/" << c.rowIndex;
    }
    for (TArray<Handle>* list : {&columns, &rows})
        for (UInt32 i = 1; i <= list->GetCount(); ++i)
            DisposeHandle((*list)[ArrayIndexT(i)]);
}

TEST(PrintMargins, TextAndPoints)
{
    struct Case {
        SInt16 unit;
        const char* text;
        SInt16 points;
    };
    for (const Case& c : {Case{1, "72", 72}, {1, "12.9", 12}, {2, "0.5", 36}, {2, "1,5", 108}, {3, "1", 28},
             {3, "2.54", 72}, {2, "abc", 0}, {2, "", 0}, {2, "1000", 32767}, {7, "5", 0}})
        EXPECT_EQ(SVPrefPanelPrint::TextToMarginValue(c.text, c.unit), c.points) << c.unit << " " << c.text;
    struct Shown {
        SInt16 points, unit;
        const char* text;
    };
    for (const Shown& c : {Shown{72, 1, "72"}, {72, 2, "1.00"}, {72, 3, "2.54"}, {36, 2, "0.50"}, {72, 9, ""}})
        EXPECT_EQ(SVPrefPanelPrint::MarginValueToText(c.points, c.unit), c.text) << c.points << " " << c.unit;
}

namespace {

std::string ClipboardText(ScrapFlavorType inFlavor = kScrapFlavorTypeText)
{
    ScrapRef scrap = nullptr;
    if (GetCurrentScrap(&scrap) != noErr)
        return "<none>";
    Size size = 0;
    if (GetScrapFlavorSize(scrap, inFlavor, &size) != noErr)
        return "<none>";
    std::string text(size_t(size), '\0');
    GetScrapFlavorData(scrap, inFlavor, &size, text.data());
    return text;
}

std::string Title(LWindow* inWindow)
{
    Str255 title;
    GetWTitle(inWindow->GetMacWindow(), title);
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
}

} // namespace

TEST_F(PreferencesDialogTest, TextImportAndCopyAskForTheirDelimiters)
{
    new LMenuBar(128); // the application deletes it
    const fs::path file = Path("table.txt");
    WriteFile(file, "a,b\r1,2,3\r"); // rows the comma does not split alike: no proposal
    ASSERT_EQ(Prefs().GetImportDelimData()->askEachTime, 1);

    // Cancel: nothing is imported and nothing is said.
    gSteps.push_back([](LWindow* dialog) { Click(dialog, dialog->FindPaneByID('Cncl')); });
    EXPECT_EQ(Open(file), nullptr);
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(mAlerts.empty());

    // OK imports with the choice made; colliding delimiters keep OK disabled meanwhile.
    std::string title;
    gSteps.push_back([&](LWindow* dialog) {
        title = Title(dialog);
        auto& panel = dynamic_cast<SVPrefPanelDelim&>(*dialog->FindPaneByID('colD')->GetSuperView());
        dynamic_cast<LPopupButton&>(*panel.FindPaneByID('colD')).SetValue(2); // comma
        panel.AddCustomString(false, ",");
        Idle(dialog);
    });
    gSteps.push_back([](LWindow* dialog) {
        EXPECT_FALSE(OKEnabled(dialog));
        Click(dialog, dialog->FindPaneByID('OK  '));
    });
    gSteps.push_back([](LWindow* dialog) {
        dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('rowD')).SetValue(1); // Return
        Idle(dialog);
    });
    gSteps.push_back([](LWindow* dialog) { Click(dialog, dialog->FindPaneByID('OK  ')); });
    SVDocument* document = Open(file);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(title, "Import Delimiters \xD1 \xD2table.txt\xD3"); // naming the file
    EXPECT_EQ(document->GetSheet(1)->GetCellList().GetCount(), 5u); // split at the commas
    EXPECT_EQ(Prefs().GetImportDelimData()->columnKind, kSVDelimiterComma);
    EXPECT_EQ(Prefs().GetImportDelimData()->askEachTime, 1);

    // Copy asks too: OK copies with the export settings, Cancel leaves the clipboard alone.
    gSteps.push_back([&](LWindow* dialog) {
        title = Title(dialog);
        // Copied text goes to no file: no encoding to choose, and no gap where it was.
        for (PaneIDT pane : {'EncL', 'Enco', 'LanL', 'Lang', 'EncN'})
            EXPECT_FALSE(dialog->FindPaneByID(pane)->IsVisible()) << pane;
        EXPECT_EQ(dialog->FindPaneByID('addN')->GetFrameLocation().v, dialog->FindPaneByID('EncL')->GetFrameLocation().v);
        EXPECT_LT(dialog->FindPaneByID('OK  ')->GetFrameLocation().v, dialog->GetFrameSize().height);
        EXPECT_LT(dialog->GetFrameSize().height, 250);
        dynamic_cast<LCheckBox&>(*dialog->FindPaneByID('RemD')).SetValue(1);
        Click(dialog, dialog->FindPaneByID('OK  '));
    });
    document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(title, "Export Delimiters \xD1 \xD2table.txt\xD3");
    EXPECT_EQ(ClipboardText(), "a\tb\r1\t2\t3\r");
    EXPECT_EQ(Prefs().GetExportDelimData()->askEachTime, 0); // asked no more from now on

    SVDelimData data = *Prefs().GetExportDelimData();
    data.askEachTime = 1;
    data.columnKind = kSVDelimiterComma;
    Prefs().SetExportDelimData(data);
    gSteps.push_back([](LWindow* dialog) { Click(dialog, dialog->FindPaneByID('Cncl')); });
    document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(ClipboardText(), "a\tb\r1\t2\t3\r");
    EXPECT_TRUE(mAlerts.empty());

    // Save As as delimited text asks as well: Cancel writes nothing, OK writes with the choice.
    constexpr SInt16 kTextFormat = 4;
    grix::ui::SetNavigationFolder(mScratch.Path().string());
    for (bool confirm : {false, true}) {
        Prefs().SetLastExporter(kTextFormat);
        headless::PostText("Saved");
        headless::PostKey('\r');
        gSteps.push_back([confirm](LWindow* dialog) { Click(dialog, dialog->FindPaneByID(confirm ? 'OK  ' : 'Cncl')); });
        document->GetSVWindow()->ProcessCommand(cmd_SaveAs, nullptr);
        EXPECT_TRUE(gSteps.empty());
        EXPECT_EQ(fs::exists(Path("Saved.txt")), confirm);
    }
    EXPECT_EQ(ReadFile(Path("Saved.txt")), "a,b\n1,2,3\n"); // a file's rows end as Linux lines do
    EXPECT_TRUE(mAlerts.empty());
}

// A Mac Roman file whose every byte beyond ASCII pairs with the next into well-formed UTF-8 (an
// apostrophe before an accented letter reads as an Armenian letter) is no UTF-8 file: the question
// proposes Mac Roman, whose letters its bytes are, over the Windows Latin 1 kept for other text,
// and reads it in what the user keeps or chooses there, as the copied text shows.
TEST_F(PreferencesDialogTest, TheCodePageChosenInTheImportDialogReadsTheFile)
{
    new LMenuBar(128); // the application deletes it
    Prefs().GetExportDelimData()->askEachTime = 0;
    struct Case {
        SInt16 family; // the choice; 0: the proposal kept
        UInt32 encoding;
        const char* copied;
    };
    const Case cases[] = {
        {0, kTextEncodingMacRoman, "l’école\td’Évreux\nl’équipe\tqu’à la\n"},
        {2, kTextEncodingWindowsLatin1, "lÕŽcole\tdÕƒvreux\nlÕŽquipe\tquÕˆ la\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // A file of its own each time: one already open is only brought to the front.
        const fs::path file = Path("ecoles" + std::to_string(c.family) + ".csv");
        WriteFile(file, "l\xD5\x8E" "cole,d\xD5\x83vreux\rl\xD5\x8Equipe,qu\xD5\x88 la\r");
        UInt32 chosen = 0;
        gSteps.push_back([&c](LWindow* dialog) {
            auto& family = dynamic_cast<LPopupButton&>(*dialog->FindPaneByID('Enco'));
            EXPECT_EQ(family.GetValue(), 1); // Macintosh
            EXPECT_TRUE(family.IsEnabled());
            EXPECT_EQ(Note(dialog), "This file is not UTF-8; its letters read right as Mac text.");
            if (c.family != 0) {
                family.SetValue(c.family);
                Idle(dialog);
            }
        });
        gSteps.push_back([&chosen](LWindow* dialog) {
            chosen = dynamic_cast<SVPrefPanelDelim&>(*dialog->FindPaneByID('colD')->GetSuperView()).GetEncoding();
            Click(dialog, dialog->FindPaneByID('OK  '));
        });
        SVDocument* document = Open(file);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(gSteps.empty());
        EXPECT_EQ(chosen, c.encoding);
        document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
        EXPECT_EQ(ClipboardText(kScrapFlavorTypeUTF8), c.copied);
    }
    EXPECT_TRUE(mAlerts.empty());
}

// The delimiter dialogs from the keyboard alone: Tab reaches each pop-up and check box, Space
// opens a pop-up (Down and Return choose in it) and turns a box over, Tab comes to Cancel before
// OK.
TEST_F(PreferencesDialogTest, TheDelimiterDialogsAnswerTheKeysAlone)
{
    new LMenuBar(128); // the application deletes it
    // Rows that do not split alike: the delimiter is the user's choice, not the file's.
    const fs::path file = Path("table.txt");
    WriteFile(file, "a,b\r1,2,3\r");
    auto keys = [](std::initializer_list<UInt8> inKeys) {
        gSteps.push_back([keys = std::vector<UInt8>(inKeys)](LWindow*) {
            for (UInt8 key : keys)
                headless::PostKey(key);
        });
    };
    // Import: the columns' pop-up, then rows passed over to the box (an ASCII file's encoding
    // pop-ups are grey, so Tab passes them by).
    keys({ kTabCharCode, ' ', kDownArrowCharCode, kReturnCharCode, kTabCharCode, kTabCharCode, ' ', kTabCharCode,
        kTabCharCode, ' ' });
    SVDocument* document = Open(file);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(document->GetSheet(1)->GetCellList().GetCount(), 5u); // split at the commas
    EXPECT_EQ(Prefs().GetImportDelimData()->columnKind, kSVDelimiterComma);
    EXPECT_EQ(Prefs().GetImportDelimData()->askEachTime, 0);

    // Export (Copy): Down opens the columns' pop-up too; the sheet names' box and the box that
    // stops the asking, then Return for OK.
    keys({ kTabCharCode, kDownArrowCharCode, kDownArrowCharCode, kReturnCharCode, kTabCharCode, kTabCharCode, ' ',
        kTabCharCode, ' ', kReturnCharCode });
    document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
    EXPECT_TRUE(gSteps.empty());
    EXPECT_EQ(Prefs().GetExportDelimData()->columnKind, kSVDelimiterComma);
    EXPECT_EQ(Prefs().GetExportDelimData()->sheetNames, 1);
    EXPECT_EQ(Prefs().GetExportDelimData()->askEachTime, 0);
    EXPECT_NE(ClipboardText().find("a,b\r1,2,3\r"), std::string::npos);
    EXPECT_TRUE(mAlerts.empty());
}

namespace {

// The [Default Applications] of a mimeapps.list: each type's value.
std::map<std::string, std::string> DefaultsIn(const fs::path& inList)
{
    std::map<std::string, std::string> defaults;
    std::istringstream lines(grixtest::ReadFile(inList));
    bool inGroup = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '[')
            inGroup = line == "[Default Applications]";
        else if (const size_t equals = line.find('='); inGroup && equals != std::string::npos)
            defaults[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return defaults;
}

} // namespace

// The choice takes effect with OK, and Cancel leaves the desktop as it was. Registering Grix takes
// the types no program opens, and asks before taking those another program opens, naming them and
// their programs; turning the choice off gives back the types Grix still opens to the programs
// they had (the user's own list loses only Grix's lines), and leaves those the user has given
// another program since. The programs are kept in the preferences file until then.
TEST_F(PreferencesDialogTest, RegisteringAsksBeforeTakingOtherProgramsTypesAndGivesThemBack)
{
    // A desktop: LibreOffice Calc is the user's choice for .csv, Gnumeric's desktop entry says it
    // opens .tsv (no mimeinfo.cache was made), no program opens .xls and .xlsx; .xl and .cwk have
    // no type.
    const fs::path system = Path("usr"), config = Path("config"), list = config / "mimeapps.list";
    struct StDesktop {
        StDesktop(const fs::path& inSystem, const fs::path& inEtc)
        {
            setenv("XDG_DATA_DIRS", inSystem.c_str(), 1);
            setenv("XDG_CONFIG_DIRS", inEtc.c_str(), 1);
            setenv("XDG_CURRENT_DESKTOP", "", 1);
        }
        ~StDesktop()
        {
            for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"})
                unsetenv(name);
        }
    } desktop(system, Path("etc"));
    const std::string excel = "application/vnd.ms-excel",
                      xlsx = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                      calc = "libreoffice-calc.desktop;", gnumeric = "org.gnumeric.gnumeric.desktop;",
                      grix = "grix.desktop;";
    grixtest::WriteFile(system / "mime" / "globs2", "50:text/csv:*.csv\n50:text/tab-separated-values:*.tsv\n50:"
            + excel + ":*.xls\n50:" + xlsx + ":*.xlsx\n");
    grixtest::WriteFile(system / "applications" / "libreoffice-calc.desktop",
        "[Desktop Entry]\nName=LibreOffice Calc\n");
    grixtest::WriteFile(system / "applications" / "org.gnumeric.gnumeric.desktop",
        "[Desktop Entry]\nName=Gnumeric\nMimeType=text/tab-separated-values;\n");
    const std::string choices = "[Default Applications]\ntext/csv=libreoffice-calc.desktop;\n";
    grixtest::WriteFile(list, choices);
    grixtest::RecordingLauncher launcher(mScratch.Path());
    using Defaults = std::map<std::string, std::string>;
    const auto box = [](LWindow* dialog) -> LCheckBox& { return Pane<LCheckBox>(dialog, 3001, 'ICst'); };
    const auto choose = [&](PaneIDT inButton) {
        gSteps.push_back([&box](LWindow* dialog) { Click(dialog, &box(dialog)); });
        gSteps.push_back([inButton](LWindow* dialog) { Click(dialog, dialog->FindPaneByID(inButton)); });
        RunDialog();
        EXPECT_TRUE(gSteps.empty());
    };

    // Ticked, then Cancel: nothing reaches the desktop, nothing is asked.
    choose('Cncl');
    EXPECT_EQ(grixtest::ReadFile(list), choices);
    EXPECT_FALSE(fs::exists(Path("data") / "applications" / "grix.desktop"));
    EXPECT_TRUE(mAlerts.empty());
    EXPECT_FALSE(Prefs().IsRegisteredWithDesktop());

    // Ticked, then OK: the question, answered to keep LibreOffice Calc and Gnumeric.
    AnswerNext(kEscapeCharCode);
    choose('OK  ');
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kCautionAlert);
    EXPECT_NE(mAlerts[0].text.find(".csv (LibreOffice Calc), .tsv (Gnumeric)"), std::string::npos) << mAlerts[0].text;
    EXPECT_EQ(DefaultsIn(list), (Defaults{{"text/csv", calc}, {excel, grix}, {xlsx, grix},
                                    {"application/x-grix-cwk", grix}, {"application/x-grix-xl", grix}}));
    EXPECT_TRUE(Saved()->IsRegisteredWithDesktop());
    EXPECT_EQ(Saved()->GetPreviousPrograms(), (std::vector<SVPreviousProgram>{{excel, ""},
                                                  {"application/x-grix-xl", ""}, {xlsx, ""},
                                                  {"application/x-grix-cwk", ""}}));

    // The user gives .xls to Gnumeric meanwhile; turned off, Grix gives back only what it still opens.
    std::string edited = grixtest::ReadFile(list);
    edited.replace(edited.find(excel + "=" + grix), excel.size() + 1 + grix.size(), excel + "=" + gnumeric);
    grixtest::WriteFile(list, edited);
    choose('OK  ');
    EXPECT_EQ(DefaultsIn(list), (Defaults{{"text/csv", calc}, {excel, gnumeric}}));
    EXPECT_FALSE(Saved()->IsRegisteredWithDesktop());
    EXPECT_TRUE(Saved()->GetPreviousPrograms().empty());

    // LibreOffice Calc now says it opens .xlsx too. Grix's own desktop entry still says so as well,
    // and comes first, but it is no other program: the question names LibreOffice Calc.
    grixtest::WriteFile(system / "applications" / "libreoffice-calc.desktop",
        "[Desktop Entry]\nName=LibreOffice Calc\nMimeType=" + xlsx + ";\n");
    ASSERT_NE(grixtest::ReadFile(Path("data") / "applications" / "grix.desktop").find(xlsx), std::string::npos);

    // This time Grix takes them all, and gives them back to their programs.
    AnswerNext(kReturnCharCode);
    choose('OK  ');
    ASSERT_EQ(mAlerts.size(), 2u);
    EXPECT_NE(mAlerts[1].text.find(".xls, .tsv (Gnumeric), .xlsx, .csv (LibreOffice Calc)"), std::string::npos)
        << mAlerts[1].text;
    EXPECT_EQ(DefaultsIn(list), (Defaults{{"text/csv", grix}, {"text/tab-separated-values", grix}, {excel, grix},
                                    {xlsx, grix}, {"application/x-grix-cwk", grix}, {"application/x-grix-xl", grix}}));
    const std::vector<SVPreviousProgram> previous = {{excel, gnumeric.substr(0, gnumeric.size() - 1)},
        {"application/x-grix-xl", ""}, {xlsx, "libreoffice-calc.desktop"}, {"text/csv", "libreoffice-calc.desktop"},
        {"text/tab-separated-values", "org.gnumeric.gnumeric.desktop"}, {"application/x-grix-cwk", ""}};
    EXPECT_EQ(Saved()->GetPreviousPrograms(), previous);
    choose('OK  ');
    EXPECT_EQ(DefaultsIn(list), (Defaults{{"text/csv", calc}, {"text/tab-separated-values", gnumeric},
                                    {excel, gnumeric}, {xlsx, calc}}));
    EXPECT_FALSE(Saved()->IsRegisteredWithDesktop());
    EXPECT_EQ(mAlerts.size(), 2u);

    // A list the user made read-only is left as it is, and the user is told.
    const std::string kept = grixtest::ReadFile(list);
    ASSERT_EQ(::chmod(list.c_str(), 0444), 0);
    AnswerNext(kReturnCharCode);
    choose('OK  ');
    ASSERT_EQ(mAlerts.size(), 4u);
    EXPECT_EQ(mAlerts[3].id, kStopAlert);
    EXPECT_NE(mAlerts[3].text.find(list.string() + "\xD3, is read-only"), std::string::npos) << mAlerts[3].text;
    EXPECT_EQ(grixtest::ReadFile(list), kept);
    EXPECT_FALSE(Saved()->IsRegisteredWithDesktop());
    EXPECT_TRUE(launcher.Calls().size() >= 2u) << "the desktop's caches were brought up to date";
}

namespace {

// The family a font menu's item stands for: the number it keeps when it says which family draws
// it, else the family of its text.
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

// The pixels of a rectangle of the screen that are not white (text, down to the faintest edge),
// and the lowest row that has one.
int InkOnScreen(const Rect& inGlobal, SInt16& outLowest)
{
    int ink = 0;
    outLowest = SInt16(inGlobal.top - 1);
    for (SInt16 v = inGlobal.top; v < inGlobal.bottom; ++v)
        for (SInt16 h = inGlobal.left; h < inGlobal.right; ++h)
            if ((grix::display::TheScreen().PixelAt(h, v) & 0xFFFFFF) != 0xFFFFFF) {
                ++ink;
                outLowest = v;
            }
    return ink;
}

} // namespace

// The Western font menu of the font panel (every installed family of the script) is taller than
// the screen: the keys, the wheel and typing reach its last items, and the one chosen is the panel's.
TEST_F(PreferencesDialogTest, EveryFontOfALongFontMenuCanBeChosen)
{
    struct Case {
        const char* how;
        std::function<void(Point)> post; // with the menu open over the pop-up at the point
        std::function<MenuItemIndex(MenuRef)> chosen;
    };
    const SInt16 screenBottom = grix::display::TheScreen().Bounds().bottom;
    const auto last = [](MenuRef menu) { return CountMenuItems(menu); };
    const Case cases[] = {
        {"End", [](Point) {
             headless::PostKey(kEndCharCode);
             headless::PostKey(kReturnCharCode);
         }, last},
        {"the wheel to the end, a click on the last line", [screenBottom](Point popup) {
             grix::display::Input wheel;
             wheel.kind = grix::display::InputKind::kWheel;
             wheel.where = popup;
             wheel.wheelDelta = -100;
             grix::display::PostInput(wheel);
             headless::PostClick(Point{SInt16(screenBottom - 4 - 10), popup.h});
         }, last},
        {"typed", [](Point) {
             headless::PostText("Sy");
             headless::PostKey(kReturnCharCode);
         }, [](MenuRef menu) {
             for (MenuItemIndex item = 1; item <= CountMenuItems(menu); ++item)
                 if (ItemText(menu, item).rfind("Symbol", 0) == 0)
                     return item;
             return MenuItemIndex(0);
         }},
    };
    for (const Case& c : cases) {
        gSteps.push_back([&](LWindow* dialog) {
            ShowPanel(dialog, 3007);
            auto& popup = Pane<LPopupButton>(dialog, 3007, SVPrefPanelFont::kFontPopup);
            MenuRef menu = popup.GetMacMenuH();
            ASSERT_GT(CountMenuItems(menu) * 20 + 8, screenBottom - grix::ui::kMenuBarHeight + 1)
                << "the font menu fits the screen";
            Rect frame;
            popup.CalcPortFrameRect(frame);
            Point centre{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
            dialog->PortToGlobalPoint(centre);
            headless::PostClick(centre); // the menu opens and stays open
            c.post(centre);
        });
        gSteps.push_back([&](LWindow* dialog) {
            SCOPED_TRACE(c.how);
            auto& popup = Pane<LPopupButton>(dialog, 3007, SVPrefPanelFont::kFontPopup);
            MenuRef menu = popup.GetMacMenuH();
            const MenuItemIndex item = c.chosen(menu);
            ASSERT_NE(item, 0);
            EXPECT_EQ(popup.GetCurrentMenuItem(), SInt32(item));
            auto* panel = dynamic_cast<SVPrefPanelFont*>(Panel(dialog, 3007));
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetWorkingStyle().tsFont, ItemFamily(menu, item));
            popup.SetCurrentMenuItem(1);
            Idle(dialog);
        });
    }
    gSteps.push_back([](LWindow* dialog) { Click(dialog, dialog->FindPaneByID('Cncl')); });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
}

// Letters that reach as deep as the font goes (Mac Roman: a C with a cedilla, a bar).
constexpr const char* kDeepName = "gjpqy|\x82";

// The substitution list's rows hold their font's line: a name's descenders end inside its row, clear
// of the edge where a selected row's band ends, and nothing of them is cut (the row has as much
// ink as the name drawn where nothing cuts it).
TEST_F(PreferencesDialogTest, TheSubstitutionListKeepsTheDescendersOfItsNames)
{
    gSteps.push_back([](LWindow* dialog) {
        ShowPanel(dialog, 3007);
        auto& list = Pane<CFontMatchListView>(dialog, 3007, SVPrefPanelFont::kMatchList);
        for (const char* name : {kDeepName, "zzz"}) {
            MtchDefs entry{};
            entry.fromName[0] = UInt8(std::strlen(name));
            std::memcpy(entry.fromName + 1, name, entry.fromName[0]);
            std::memcpy(entry.toName, entry.fromName, sizeof entry.fromName);
            list.AddMatch(entry);
        }
        Idle(dialog);
    });
    gSteps.push_back([](LWindow* dialog) {
        auto& list = Pane<CFontMatchListView>(dialog, 3007, SVPrefPanelFont::kMatchList);
        dialog->UpdatePort();
        Rect cell;
        ASSERT_TRUE(list.GetLocalCellRect(STableCell{1, 1}, cell));
        // Inside the row: below the list's frame, left of the line between the columns.
        Point topLeft{SInt16(cell.top + 1), SInt16(cell.left + 2)};
        Point bottomRight{cell.bottom, SInt16((cell.left + cell.right) / 2 - 2)};
        for (Point* corner : {&topLeft, &bottomRight}) {
            list.LocalToPortPoint(*corner);
            dialog->PortToGlobalPoint(*corner);
        }
        SInt16 lowest = 0;
        const int shown = InkOnScreen(Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h}, lowest);
        EXPECT_LT(lowest, bottomRight.v - 1);
        // The same text in the list's font on a page of its own, with room around it.
        int whole = 0;
        {
            qdtest::StWorld page(120, 60);
            const Rect all{0, 0, 60, 120};
            EraseRect(&all);
            UTextTraits::SetPortTextTraits(list.GetTextTraits());
            MoveTo(10, 30);
            DrawText(kDeepName, 0, short(std::strlen(kDeepName)));
            for (SInt16 v = 0; v < 60; ++v)
                for (SInt16 h = 0; h < 120; ++h)
                    whole += (qdtest::PixelAt(page, h, v) & 0xFFFFFF) != 0xFFFFFF;
        }
        EXPECT_GT(whole, 0);
        EXPECT_EQ(shown, whole);
        Click(dialog, dialog->FindPaneByID('Cncl'));
    });
    RunDialog();
    EXPECT_TRUE(gSteps.empty());
}

// A workbook's fonts are matched when it opens: while one is open, a change of the font panels (a
// default font, a substitution) is followed by a note that says it applies as workbooks open;
// nothing changed, a change cancelled or no workbook open, no note.
TEST_F(PreferencesDialogTest, ChangedFontsSayTheyApplyAsWorkbooksOpen)
{
    SVDelimData delimiters = *Prefs().GetImportDelimData();
    delimiters.askEachTime = 0;
    Prefs().SetImportDelimData(delimiters);
    WriteFile(Path("fonts.csv"), "a,b\r");
    struct Case {
        const char* how;
        bool workbookOpen;
        std::vector<Step> change;
        PaneIDT button;
        bool note;
    };
    // Selected first: the button is enabled when the dialog next looks.
    const std::vector<Step> deleteSubstitution = {
        [](LWindow* dialog) {
            ShowPanel(dialog, 3007);
            Pane<CFontMatchListView>(dialog, 3007, SVPrefPanelFont::kMatchList).SelectRow(1);
            Idle(dialog);
        },
        [](LWindow* dialog) { Click(dialog, &Pane<LControl>(dialog, 3007, SVPrefPanelFont::kDeleteButton)); },
    };
    const std::vector<Step> chooseFont = {[](LWindow* dialog) {
        auto& popup = Pane<LPopupButton>(dialog, 3007, SVPrefPanelFont::kFontPopup);
        popup.SetCurrentMenuItem(popup.GetCurrentMenuItem() == 1 ? 2 : 1);
        Idle(dialog);
    }};
    const std::vector<Step> nothing = {[](LWindow* dialog) { Idle(dialog); }};
    const Case cases[] = {
        {"a substitution deleted", true, deleteSubstitution, 'OK  ', true},
        {"the default font chosen", true, chooseFont, 'OK  ', true},
        {"nothing changed", true, nothing, 'OK  ', false},
        {"a change cancelled", true, chooseFont, 'Cncl', false},
        {"no workbook open", false, deleteSubstitution, 'OK  ', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MtchDefs entry{};
        std::memcpy(entry.fromName, "\x03" "Foo", 4);
        std::memcpy(entry.toName, "\x07" "Courier", 8);
        SVFontMatchList*& list = Prefs().GetFontPrefs()->matchLists[0];
        if (!list)
            list = NewFontMatchList();
        if (list->GetCount() == 0)
            list->AddItem(entry);
        SVDocument* document = c.workbookOpen ? Open(Path("fonts.csv")) : nullptr;
        ASSERT_EQ(document != nullptr, c.workbookOpen);
        mAlerts.clear();
        gSteps.insert(gSteps.end(), c.change.begin(), c.change.end());
        gSteps.push_back([&c](LWindow* dialog) { Click(dialog, dialog->FindPaneByID(c.button)); });
        RunDialog();
        EXPECT_TRUE(gSteps.empty());
        if (c.note) {
            ASSERT_EQ(mAlerts.size(), 1u);
            EXPECT_EQ(mAlerts[0].id, kNoteAlert);
            EXPECT_EQ(mAlerts[0].text.rfind("The changed fonts and font substitutions apply to workbooks as they are "
                                            "opened.", 0), 0u) << mAlerts[0].text;
        } else {
            EXPECT_TRUE(mAlerts.empty());
        }
        if (document)
            document->Close();
    }
}
