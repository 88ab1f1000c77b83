// Folder Manager: the special folders on a Linux desktop.
#pragma once

#include "toolbox/files/Files.h"

constexpr SInt16 kUserDomain = -32763;
constexpr SInt16 kLocalDomain = -32765;
constexpr SInt16 kOnAppropriateDisk = -32767;
constexpr Boolean kCreateFolder = true;
constexpr Boolean kDontCreateFolder = false;

constexpr OSType kPreferencesFolderType = 'pref';
constexpr OSType kTemporaryFolderType = 'temp';
constexpr OSType kChewableItemsFolderType = 'flnt';
constexpr OSType kHelpFolderType = 0xC4686C70; // 'ƒhlp' in Mac Roman
constexpr OSType kApplicationSupportFolderType = 'asup';
constexpr OSType kDocumentsFolderType = 'docs';
constexpr OSType kDesktopFolderType = 'desk';
constexpr OSType kCurrentUserFolderType = 'cusr';

/// The folder of a type: Preferences = $XDG_CONFIG_HOME (or ~/.config); Temporary Items and
/// Chewable Items = a private folder made with mkdtemp under $TMPDIR (or /tmp) for this process;
/// Help = $XDG_DATA_HOME/help; Application Support = $XDG_DATA_HOME (or ~/.local/share);
/// Documents = the documents folder of $XDG_CONFIG_HOME/user-dirs.dirs (or ~/Documents); Desktop =
/// ~/Desktop; Current User = $HOME. fnfErr when missing and not to be created;
/// nsvErr for an unknown volume; paramErr for an unknown type.
OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, long* foundDirID);
/// FindFolder giving a reference.
OSErr FSFindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, FSRef* foundRef);
