// The Open Recent submenu (menu 200), kept in step with the preferences' list
// of recently opened files, newest first. One instance for the application,
// reached through the static functions; each does nothing without it.
#pragma once

#include "app/CPreferences.h"
#include "framework/core/LComparator.h"
#include "framework/ui/UMessages.h"

#include <string>

// Orders Open Recent entries newest first, equal dates by the files' names.
class CDatedAliasComp : public LComparator {
public:
    ~CDatedAliasComp() override;
    SInt32 Compare(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const override;
    /// Equal dates and the same file.
    Boolean IsEqualTo(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const override;
    LComparator* Clone() override;
    /// The shared instance, made on first use.
    static CDatedAliasComp* GetComparator();

private:
    static CDatedAliasComp* sDatedComparator;
};

class CSimpleOpenRecentMenu {
public:
    /// Makes the instance over the list (when there is none yet) and builds the menu.
    static void CreateOpenRecentMenu(TArray<RecentItem>* inList, UInt16 inMaximum);
    /// Deletes the instance; the list stays.
    static void DeleteOpenRecentMenu();
    static void AddFileToOpenRecentMenu(const FSSpec* inFile);
    static void BuildOpenRecentMenu();
    /// Opens the file of item inItem; an entry whose file cannot be found is removed, with a note.
    static void OpenFileFromOpenRecentMenu(SInt16 inItem);
    /// A new maximum rebuilds the menu; the list is not shortened.
    static void SetMaximumCount(UInt16 inMaximum);
    /// The folder of the file opened last, as its entry recorded it (UTF-8); empty when no file is
    /// recorded (also with a maximum of 0, which records none: older entries do not count).
    static std::string FolderOfNewestFile();
    static CSimpleOpenRecentMenu* GetOpenRecentMenu() { return sOpenRecentMenu; }

    /// The menu's number.
    static constexpr ResIDT kMenuID = 200;

    /// Throws 'nilP' without a list.
    CSimpleOpenRecentMenu(TArray<RecentItem>* inList, UInt16 inMaximum);
    virtual ~CSimpleOpenRecentMenu();
    CSimpleOpenRecentMenu(const CSimpleOpenRecentMenu&) = delete;
    CSimpleOpenRecentMenu& operator=(const CSimpleOpenRecentMenu&) = delete;

    /// Records the file as opened now: its entry moves to the top, or a new one takes the place
    /// of the oldest when the list is full. A maximum of 0 records nothing.
    virtual void AddFile(const FSSpec* inFile);
    /// Items for the newest min(count, maximum) entries, or one disabled "No Recent Files".
    /// Throws 'nilP' without menu 200 in the menu bar.
    virtual void BuildMenu();
    virtual void OpenFile(SInt16 inItem);

private:
    std::string NewestFolder() const;
    void ChangeMaxCount(UInt16 inMaximum);

    TArray<RecentItem>* mList;
    UInt16 mMaximum;
    static CSimpleOpenRecentMenu* sOpenRecentMenu;
};
