// The folder view the Navigation dialogs share: a pop-up of the folders above,
// the folder's items (folders first, then the files; those a dialog cannot
// take are greyed) in a list with a scroll bar, chosen by clicks, keys, typed
// names and scrolled by the wheel.
#pragma once

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/TypeSelect.h"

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
        bool selectable = false; // folders always; files the filter takes, when files can be chosen
        bool selected = false;
    };
    /// Whether a file can be chosen (others are listed greyed).
    using FileFilter = std::function<bool(const std::filesystem::path&)>;

    /// Makes the pop-up and the scroll bar in the window (which keeps them); the list fills
    /// listFrame. Files can be chosen only when filesSelectable, and then those the filter takes
    /// (every file without a filter).
    FolderList(WindowRef window, const Rect& popupBounds, const Rect& listFrame, FileFilter choosable,
               bool filesSelectable);
    ~FolderList();
    FolderList(const FolderList&) = delete;
    FolderList& operator=(const FolderList&) = delete;

    /// The folder a new dialog starts in: the last one a dialog was in (or one set), else the
    /// user's home folder.
    static std::filesystem::path StartFolder();
    static void SetStartFolder(const std::filesystem::path& folder);
    /// Whether a dialog was in a folder that is still there (else StartFolder is the home folder).
    static bool HasStartFolder();

    const std::filesystem::path& Folder() const { return mFolder; }
    const std::vector<Entry>& Entries() const { return mEntries; }
    std::vector<size_t> Selected() const;
    /// Shows the folder's items (it becomes the start folder of the next dialog).
    void Enter(const std::filesystem::path& folder);
    /// Called after the items or the selection changed, whatever changed them (clicks, keys,
    /// text typed in any script, a folder entered).
    void SetChangeHandler(std::function<void()> changed) { mChanged = std::move(changed); }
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
    /// Up and Down arrows, Home and End, Ctrl-Up to the folder above; typed characters select the
    /// first item whose name begins with what was typed (case aside) since the last pause or
    /// the last folder entered. False when the key is not one of those.
    bool Key(const EventRecord& event);
    bool Contains(Point local) const;
    /// Whether the control is the list's pop-up or scroll bar.
    bool Owns(ControlRef control) const { return control && (control == mScroll || control == mPopup); }

    /// The pause (ticks) after which typing starts a new name.
    static constexpr UInt32 kTypingPause = TypeSelect::kPause;
    /// Rows one step of the wheel scrolls.
    static constexpr SInt32 kRowsPerWheelStep = 3;

private:
    static void ScrollAction(ControlRef control, ControlPartCode part);
    static OSStatus WheelMoved(EventHandlerCallRef call, EventRef event, void* list);
    static OSStatus TextTyped(EventHandlerCallRef call, EventRef event, void* list);
    SInt16 VisibleRows() const;
    void Read();
    void TypeAhead(const std::string& typed, UInt32 when);
    void RebuildMenu();
    void ScrollTo(long row);
    void Refreshed();

    WindowRef mWindow;
    Rect mFrame;
    FileFilter mChoosable;
    bool mFilesSelectable;
    std::function<void()> mChanged;
    std::filesystem::path mFolder;
    std::vector<Entry> mEntries;
    long mAnchor = -1;
    ControlRef mScroll = nullptr, mPopup = nullptr;
    MenuRef mMenu = nullptr;
    UInt32 mLastClickTime = 0;
    long mLastClickRow = -1;
    TypeSelect mTyped;
    EventHandlerRef mWheelHandler = nullptr, mTextHandler = nullptr;
};

} // namespace grix::ui
