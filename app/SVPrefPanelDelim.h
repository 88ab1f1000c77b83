// The delimiters of text import or text export: column and row delimiter
// (built in or the user's own), whether to ask before each run, sheet names
// (export) and the text encoding by family and language, with a line that
// says how the encoding is used (import: the code page of text that is not
// UTF-8; before an import, what the file is). The same panel fills the
// delimiter dialogs shown before a text run.
#pragma once

#include "app/CPreferences.h"
#include "app/SVAppCore.h"
#include "app/SVEncodingTable.h"
#include "app/SVPrefPanel.h"

#include <string>

class LPopupButton;

class SVPrefPanelDelim : public SVPrefPanel {
public:
    static constexpr ClassIDT class_ID = 'DelV';
    static constexpr SInt32 kImportPanelID = 3002, kExportPanelID = 3005;
    static constexpr ResIDT kImportDialog = 2004, kExportDialog = 2010, kCustomDelimDialog = 2005;
    static constexpr UInt8 kMaxCustomLength = 31;
    static constexpr int kLanguageSlots = SVEncodingTable::kLanguageSlots;

    explicit SVPrefPanelDelim(LStream* inStream) : SVPrefPanel(inStream) {}

    /// Panel 3002 edits the import settings; any other ID the export settings.
    bool Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID) override;
    void RefreshControls() override;
    void SetPrefs() override;
    /// False while the column and row delimiters collide.
    bool CheckStatus() override { return mStatus; }
    void ResetPanel() override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;

    /// The working settings and the encoding.
    void GetChoice(SVDelimData& outData, UInt32& outEncoding) const;
    /// Starts from these settings and this encoding rather than the stored ones (the dialog before
    /// a run), and says why the encoding is proposed: a file that is UTF-8 or UTF-16 leaves nothing
    /// to choose; one that is UTF-8 but for inStrayBytes bytes may be read in a code page.
    void TakeSettings(const SVDelimData& inData, UInt32 inEncoding, SVEncodingReason inReason,
                      UInt32 inStrayBytes = 0);
    bool IsImport() const { return mImport; }
    UInt32 GetEncoding() const { return mEncoding; }
    /// Whether the column and row delimiters of the settings would be mistaken for each other.
    static bool DoDelimsColide(const SVDelimData& inData, TArray<Handle>& inColumns, TArray<Handle>& inRows);
    /// Makes the text the column (or row) delimiter: a built-in one when it is one, an existing
    /// custom one, else a new custom one in the preferences.
    void AddCustomString(bool inColumn, const std::string& inText);

    /// The delimiter dialog before a text run, starting from ioData; on OK the choice is stored
    /// in the preferences and given back. False when the user cancels.
    static bool AskDelimiters(LCommander* inCommander, CPreferences& inPrefs, UInt8 inDirection,
        SVEncodingReason inReason, UInt32 inStrayBytes, SVDelimData& ioData, UInt32& ioEncoding);

protected:
    void ShowSelf() override;

private:
    void UpdateControls();
    void BuildButtonMenu(LPopupButton& inPopup, TArray<Handle>& inList, ResIDT inMenuID);
    void SelectPopupItems();
    bool AskForCustomDelim(std::string& ioText);
    bool CheckExistingColDelimItems(const std::string& inText);
    bool CheckExistingRowDelimItems(const std::string& inText);
    void UpdateEncoding();
    void UpdateRegionIndex();
    void TakeFromPrefs();
    // The family the encoding belongs to: the current one when it holds it.
    SInt16 FamilyOf(UInt32 inEncoding) const;
    // The encoding pop-ups and the line under them, for the family and the reason.
    void ShowEncoding();
    // The line under the encoding (UTF-8).
    std::string EncodingNote() const;
    // Moves the panes below the encoding up to where it starts and shortens the panel; the height
    // taken away.
    SInt32 CloseEncodingGap();

    bool mImport = false;
    SVDelimData mData{};
    TArray<Handle>* mColumns = nullptr;
    TArray<Handle>* mRows = nullptr;
    UInt32 mEncoding = 0;
    SInt16 mFamily = 1;
    SVEncodingReason mReason = SVEncodingReason::kSettings;
    UInt32 mStrayBytes = 0; // kUTF8Mostly: the file's bytes that are no UTF-8
    int mLanguageItem = 0; // 0-based
    int mLanguageSlots[kLanguageSlots] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int mLanguageCount = 0;
    bool mStatus = true;
};
