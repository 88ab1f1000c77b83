// Message and command numbers shared by broadcasters, attachments and the
// chain of command. Layouts, menus and the application's own classes rely on
// these exact values.
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/ui/Menus.h"

typedef SInt32 MessageT;
typedef SInt32 CommandT;
typedef SInt16 ResIDT;
typedef SInt32 PaneIDT;
typedef FourCharCode ClassIDT;

// Messages
constexpr MessageT msg_Nothing = 0;
constexpr MessageT msg_BroadcasterDied = -1; // ioParam: the dying broadcaster
constexpr MessageT msg_AnyMessage = -2; // an attachment that runs for every message
constexpr MessageT msg_TabSelect = 201; // a commander tabbed into: true when it takes the target
// A scroll bar's tracking (see LScrollBar).
constexpr MessageT msg_ScrollDone = 203; // ioParam: the scroll bar; an arrow or page part let go
constexpr MessageT msg_ThumbDone = 204; // ioParam: the scroll bar; the thumb let go
constexpr MessageT msg_ScrollAction = 205; // ioParam: an SScrollMessage; one step while tracking
constexpr MessageT msg_Event = 810;
constexpr MessageT msg_DrawOrPrint = 811; // ioParam: the frame rectangle
constexpr MessageT msg_Click = 812; // ioParam: the SMouseDownEvent
constexpr MessageT msg_AdjustCursor = 813;
constexpr MessageT msg_KeyPress = 814; // ioParam: the EventRecord
constexpr MessageT msg_CommandStatus = 815; // ioParam: an SCommandStatus
constexpr MessageT msg_PostAction = 816; // ioParam: the LAction
constexpr MessageT msg_FinishCreate = 817;
constexpr MessageT msg_OK = 900;
constexpr MessageT msg_Cancel = 901;
// The mouse moving over panes (ioParam: the pane).
constexpr MessageT msg_MouseEntered = 950;
constexpr MessageT msg_MouseWithin = 951;
constexpr MessageT msg_MouseLeft = 952;

// Commands
constexpr CommandT cmd_Nothing = 0;
constexpr CommandT cmd_About = 1;
constexpr CommandT cmd_New = 2;
constexpr CommandT cmd_Open = 3;
constexpr CommandT cmd_Close = 4;
constexpr CommandT cmd_Save = 5;
constexpr CommandT cmd_SaveAs = 6;
constexpr CommandT cmd_Revert = 7;
constexpr CommandT cmd_PageSetup = 8;
constexpr CommandT cmd_Print = 9;
constexpr CommandT cmd_Quit = 10;
constexpr CommandT cmd_Undo = 11;
constexpr CommandT cmd_Cut = 12;
constexpr CommandT cmd_Copy = 13;
constexpr CommandT cmd_Paste = 14;
constexpr CommandT cmd_Clear = 15;
constexpr CommandT cmd_SelectAll = 16;
constexpr CommandT cmd_PrintOne = 17;
constexpr CommandT cmd_Preferences = 27;
// A menu item whose command is its own synthetic command (see LCommander).
constexpr CommandT cmd_UseMenuItem = -1;

// Marks of command status are the Menu Manager's (noMark, checkMark).
