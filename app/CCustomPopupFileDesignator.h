// The Save dialog of a workbook: the platform's put-file dialog with a pop-up
// below the name that lists the installed export formats. The name proposed
// is the workbook's with the chosen format's extension. Name and format keep
// each other true: a name that comes to end in a format's extension, or in
// one of the others its files carry (.csv for Text), chooses that format, and
// choosing a format changes the extension of the previous format that ends
// the name into the new one's.
#pragma once

#include "framework/core/TArray.h"
#include "pluginhost/SVPluginData.h"
#include "toolbox/files/Files.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Navigation.h"

#include <functional>
#include <string>

class CCustomPopupFileDesignator {
public:
    CCustomPopupFileDesignator();
    virtual ~CCustomPopupFileDesignator();
    CCustomPopupFileDesignator(const CCustomPopupFileDesignator&) = delete;
    CCustomPopupFileDesignator& operator=(const CCustomPopupFileDesignator&) = delete;

    /// Asked when the user saves, with the file chosen and the format (1-based) it is to be written
    /// in: false keeps the dialog open (the user would not replace what is there). With a check
    /// the dialog leaves the question about an existing file to it.
    using ReplaceCheck = std::function<bool(const FSSpec& inFile, SInt32 inFormat)>;
    void SetReplaceCheck(ReplaceCheck inCheck) { mReplaceCheck = std::move(inCheck); }

    void SetFileType(OSType inType) { mFileType = inType; }
    void SetFileCreator(OSType inCreator) { mFileCreator = inCreator; }
    /// The format chosen first (1-based in the list) and the formats; the list is not owned.
    void SetPopupSelection(SInt32 inIndex, const TArray<SVPluginNameAndFormat>* inList);
    SInt32 GetPopupSelection() const { return mPopupSelection; }

    /// Runs the dialog proposing inBaseName (UTF-8, without an extension) with the extension of the
    /// chosen format; true when the user chose a file. Failures of the dialog other than a cancel
    /// are thrown.
    bool AskDesignateFile(const std::string& inBaseName);
    /// The file chosen (not created) and whether the user agreed to replace an existing one.
    bool GetFileSpec(FSSpec& outFile) const;
    /// The chosen file's name as the user gave it (UTF-8); empty without a choice.
    std::string GetFileName() const;
    /// The name proposed for a format (1-based in the list): the base with its extension.
    static std::string ProposedName(const std::string& inBaseName, const TArray<SVPluginNameAndFormat>* inList,
        SInt32 inFormat);
    /// The format one of whose extensions ends the name, case aside: inCurrent when one of its own
    /// does (formats may share one), else the first such; 0 when none does.
    static SInt32 FormatOfName(const std::string& inName, const TArray<SVPluginNameAndFormat>* inList,
        SInt32 inCurrent);
    bool IsReplacing() const { return mReply.validRecord && mReply.replacing; }

    /// The dialog's callback: sizes the custom area, adds and fills the pop-up, reads it at the end.
    static void NavCustomPopupEventProc(NavEventCallbackMessage inSelector, NavCBRecPtr inParams, void* inUserData);
    /// The formats' names as the menu's items, shown literally.
    static void BuildPopupMenu(MenuRef inMenu, const TArray<SVPluginNameAndFormat>* inList);

    // What the callback keeps while the dialog runs.
    struct CallbackRecord {
        Handle itemList = nullptr;
        ControlRef popup = nullptr;
        DialogItemIndex popupItem = 0;
        SInt32 popupSelection = 1;
        const TArray<SVPluginNameAndFormat>* list = nullptr;
        SInt16 lastRight = 0;
        SInt16 lastBottom = 0;
        std::string lastName; // the name the field held when last looked at
        const ReplaceCheck* replaceCheck = nullptr;
    };

private:
    void DisposeReply();
    /// The format changed in the pop-up: the previous format's extension ending the name becomes the new one's.
    static void FormatChanged(CallbackRecord& ioRecord, NavContext inContext);
    /// The name may have changed: one that now ends in another format's extension chooses that format.
    static void NameChanged(CallbackRecord& ioRecord, NavContext inContext);

    OSType mFileType = 'TEXT';
    OSType mFileCreator = '????';
    SInt32 mPopupSelection = 1;
    const TArray<SVPluginNameAndFormat>* mList = nullptr;
    NavDialogOptions mOptions{};
    NavReplyRecord mReply{};
    ReplaceCheck mReplaceCheck;
};
