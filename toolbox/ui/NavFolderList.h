// The folder view the Navigation dialogs share: a pop-up of the folders above,
// the folder's items (folders first, then the files a filter lets through) in a
// list with a scroll bar, chosen by clicks and keys.
#pragma once

#include "toolbox/events/Events.h"
#include "toolbox/ui/Controls.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace grix::ui {

class FolderList {
public:
    struct Entry {
        std::string name; // UTF-8, as on disk
        bool folder = false;
        bool selected = false;
    };
    /// Whether a file shows in the list.
    using FileFilter = std::function<bool(const std::filesystem::path&)>;

    /// Makes the pop-up and the scroll bar in the window (which keeps them); the list fills
    /// listFrame. Files that the filter shows can be chosen only when filesSelectable.
    FolderList(WindowRef window, const Rect& popupBounds, const Rect& listFrame, FileFilter shows,
               bool filesSelectable);
    ~FolderList();
    FolderList(const FolderList&) = delete;
    FolderList& operator=(const FolderList&) = delete;

    /// The folder a new dialog starts in: the last one a dialog was in, else the working folder.
    static std::filesystem::path StartFolder();
    static void SetStartFolder(const std::filesystem::path& folder);
    /// Whether a dialog was in a folder that is still there (else StartFolder is the working folder).
    static bool HasStartFolder();

    const std::filesystem::path& Folder() const { return mFolder; }
    const std::vector<Entry>& Entries() const { return mEntries; }
    std::vector<size_t> Selected() const;
    /// Shows the folder's items (it becomes the start folder of the next dialog).
    void Enter(const std::filesystem::path& folder);
    /// Selects one row only (-1: none) and scrolls it into view.
    void SelectOnly(long row);
    /// Draws the list.
    void Draw();

    /// A click in the list (local point): selects (Shift extends and Ctrl toggles when multiple);
    /// true for a double click on a selectable row.
    bool Click(Point local, const EventRecord& event, bool multiple);
    /// A click in the pop-up was tracked: enters the folder chosen. False when the control is not
    /// the pop-up.
    bool ControlHit(ControlRef control);
    /// Up and Down arrows, Ctrl-Up to the folder above, a letter to the first item it begins;
    /// false when the key is not one of those.
    bool Key(UInt8 ch, EventModifiers modifiers);
    bool Contains(Point local) const;
    /// Whether the control is the list's pop-up or scroll bar.
    bool Owns(ControlRef control) const { return control && (control == mScroll || control == mPopup); }

private:
    static void ScrollAction(ControlRef control, ControlPartCode part);
    SInt16 VisibleRows() const;
    bool Selectable(const Entry& entry) const { return entry.folder || mFilesSelectable; }
    void Read();
    void RebuildMenu();
    void ScrollTo(long row);
    void Refreshed();

    WindowRef mWindow;
    Rect mFrame;
    FileFilter mShows;
    bool mFilesSelectable;
    std::filesystem::path mFolder;
    std::vector<Entry> mEntries;
    long mAnchor = -1;
    ControlRef mScroll = nullptr, mPopup = nullptr;
    MenuRef mMenu = nullptr;
    UInt32 mLastClickTime = 0;
    long mLastClickRow = -1;
};

} // namespace grix::ui
