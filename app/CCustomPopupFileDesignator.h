// The Save dialog of a workbook: the platform's put-file dialog with a pop-up
// below the name that lists the installed export formats. The name proposed
// is the workbook's with the chosen format's extension, and follows the
// pop-up until the user edits it.
#pragma once

#include "framework/core/TArray.h"
#include "pluginhost/SVPluginData.h"
#include "toolbox/files/Files.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Navigation.h"

#include <string>

class CCustomPopupFileDesignator {
public:
    CCustomPopupFileDesignator();
    virtual ~CCustomPopupFileDesignator();
    CCustomPopupFileDesignator(const CCustomPopupFileDesignator&) = delete;
    CCustomPopupFileDesignator& operator=(const CCustomPopupFileDesignator&) = delete;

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
        std::string baseName; // the name without an extension
        std::string proposed; // the name last put in the field
    };

private:
    void DisposeReply();
    /// The format changed in the pop-up: a name the user left as proposed follows it.
    static void FormatChanged(CallbackRecord& ioRecord, NavContext inContext);

    OSType mFileType = 'TEXT';
    OSType mFileCreator = '????';
    SInt32 mPopupSelection = 1;
    const TArray<SVPluginNameAndFormat>* mList = nullptr;
    NavDialogOptions mOptions{};
    NavReplyRecord mReply{};
};
