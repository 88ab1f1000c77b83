// The Save dialog of a workbook: the platform's put-file dialog with a pop-up
// below the name that lists the installed export formats.
#pragma once

#include "framework/core/TArray.h"
#include "pluginhost/SVPluginData.h"
#include "toolbox/files/Files.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Navigation.h"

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

    /// Runs the dialog with the name proposed (at most 255 characters); true when the user chose a
    /// file. Failures of the dialog other than a cancel are thrown.
    bool AskDesignateFile(ConstStr255Param inDefaultName);
    /// The file chosen (not created) and whether the user agreed to replace an existing one.
    bool GetFileSpec(FSSpec& outFile) const;
    bool IsReplacing() const { return mReply.validRecord && mReply.replacing; }

    /// The dialog's callback: sizes the custom area, adds and fills the pop-up, reads it at the end.
    static void NavCustomPopupEventProc(NavEventCallbackMessage inSelector, NavCBRecPtr inParams, void* inUserData);
    /// The formats' names as the menu's items, shown literally.
    static void BuildPopupMenu(MenuRef inMenu, const TArray<SVPluginNameAndFormat>* inList);

    // What the callback keeps while the dialog runs.
    struct CallbackRecord {
        Handle itemList = nullptr;
        ControlRef popup = nullptr;
        SInt32 popupSelection = 1;
        const TArray<SVPluginNameAndFormat>* list = nullptr;
        SInt16 lastRight = 0;
        SInt16 lastBottom = 0;
    };

private:
    void DisposeReply();

    OSType mFileType = 'TEXT';
    OSType mFileCreator = '????';
    SInt32 mPopupSelection = 1;
    const TArray<SVPluginNameAndFormat>* mList = nullptr;
    NavDialogOptions mOptions{};
    NavReplyRecord mReply{};
};
