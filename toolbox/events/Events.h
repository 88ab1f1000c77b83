// The Event Manager: the event queue, the mouse and the keyboard, ticks.
// One loop serves both display back ends; it may be re-entered (a progress
// window pumps events while a long operation runs).
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/text/DateTime.h" // TickCount

#include <cstdint>

typedef UInt16 EventKind;
typedef UInt16 EventMask;
typedef UInt16 EventModifiers;

constexpr EventKind nullEvent = 0;
constexpr EventKind mouseDown = 1;
constexpr EventKind mouseUp = 2;
constexpr EventKind keyDown = 3;
constexpr EventKind keyUp = 4;
constexpr EventKind autoKey = 5;
constexpr EventKind updateEvt = 6;
constexpr EventKind diskEvt = 7;
constexpr EventKind activateEvt = 8;
constexpr EventKind osEvt = 15;
constexpr EventKind kHighLevelEvent = 23;

constexpr EventMask mDownMask = 1 << mouseDown;
constexpr EventMask mUpMask = 1 << mouseUp;
constexpr EventMask keyDownMask = 1 << keyDown;
constexpr EventMask keyUpMask = 1 << keyUp;
constexpr EventMask autoKeyMask = 1 << autoKey;
constexpr EventMask updateMask = 1 << updateEvt;
constexpr EventMask diskMask = 1 << diskEvt;
constexpr EventMask activMask = 1 << activateEvt;
constexpr EventMask highLevelEventMask = 0x0400;
constexpr EventMask osMask = 0x8000;
constexpr EventMask everyEvent = 0xFFFF;

// Modifier bits.
constexpr EventModifiers activeFlag = 0x0001;
constexpr EventModifiers btnState = 0x0080; // set while the button is up
constexpr EventModifiers cmdKey = 0x0100;
constexpr EventModifiers shiftKey = 0x0200;
constexpr EventModifiers alphaLock = 0x0400;
constexpr EventModifiers optionKey = 0x0800;
constexpr EventModifiers controlKey = 0x1000;

constexpr UInt32 charCodeMask = 0x000000FF;
constexpr UInt32 keyCodeMask = 0x0000FF00;

// osEvt messages: the high byte says which.
constexpr UInt8 suspendResumeMessage = 0x01;
constexpr UInt8 mouseMovedMessage = 0xFA;
constexpr UInt32 resumeFlag = 1;
constexpr UInt32 convertClipboardFlag = 2;

// Character codes of keys without a printing character.
constexpr UInt8 kHomeCharCode = 1;
constexpr UInt8 kEnterCharCode = 3;
constexpr UInt8 kEndCharCode = 4;
constexpr UInt8 kHelpCharCode = 5;
constexpr UInt8 kBackspaceCharCode = 8;
constexpr UInt8 kTabCharCode = 9;
constexpr UInt8 kPageUpCharCode = 11;
constexpr UInt8 kPageDownCharCode = 12;
constexpr UInt8 kReturnCharCode = 13;
constexpr UInt8 kFunctionKeyCharCode = 16;
constexpr UInt8 kEscapeCharCode = 27;
constexpr UInt8 kLeftArrowCharCode = 28;
constexpr UInt8 kRightArrowCharCode = 29;
constexpr UInt8 kUpArrowCharCode = 30;
constexpr UInt8 kDownArrowCharCode = 31;
constexpr UInt8 kDeleteCharCode = 127;

struct EventRecord {
    EventKind what;
    uintptr_t message; // wide enough for the WindowRef of update and activate events
    UInt32 when;
    Point where; // global (screen) coordinates
    EventModifiers modifiers;
};

struct MacRegion;
typedef MacRegion** RgnHandle;

/// A WaitNextEvent sleep that ends only when input comes.
constexpr UInt32 kSleepForever = 0xFFFFFFFF;
/// The next event of the mask: activate, mouse and key events in order, high-level (Apple)
/// events, update events; otherwise waits up to sleep ticks for input, then a null event (false).
/// Input that makes no event (the mouse moved) ends the wait too, so that idle time sees it.
/// With mouseRgn, a mouse outside it gives an osEvt with mouseMovedMessage. The screen is shown first.
Boolean WaitNextEvent(EventMask eventMask, EventRecord* theEvent, UInt32 sleep, RgnHandle mouseRgn);
/// WaitNextEvent without waiting.
Boolean GetNextEvent(EventMask eventMask, EventRecord* theEvent);
/// Whether an event of the mask is waiting (it stays); activate and update events count.
Boolean EventAvail(EventMask eventMask, EventRecord* theEvent);
/// Removes waiting mouse, key and disk events of the mask, up to the first of stopMask.
void FlushEvents(EventMask whichMask, EventMask stopMask);
/// Adds a mouse, key or disk event to the queue (message as given); noErr.
OSErr PostEvent(EventKind eventNum, UInt32 eventMsg);

/// The mouse location in the current port's local coordinates (global without a port).
void GetMouse(Point* mouseLoc);
/// The mouse location in global coordinates.
void GetGlobalMouse(Point* globalMouse);
/// Whether the button is down now.
Boolean Button();
/// Whether the button is still down from the last mouse-down (false once a mouse-up waits).
Boolean StillDown();
/// Waits for the button's release; true when it was still down, the mouse-up then taken.
Boolean WaitMouseUp();
/// The modifier keys now (the Event Manager's bits, btnState included).
UInt32 GetCurrentKeyModifiers();
UInt32 GetCurrentEventKeyModifiers();
/// Longest interval between the clicks of a double click, in ticks (30).
UInt32 GetDblTime();
/// Caret blink interval in ticks (30).
UInt32 GetCaretTime();
/// Ticks a held key, scroll arrow or other repeating part waits before it repeats: the
/// desktop's delay where the display can tell, else 40 (the X server's 660 ms).
SInt16 LMGetKeyThresh();
/// Ticks between repeats after that: the desktop's rate, else 2 (at least 1).
SInt16 LMGetKeyRepThresh();

namespace grix::events {

struct EventHooks {
    // The Window Manager's pending activate and update events (true: one was taken).
    bool (*nextActivate)(EventRecord& event) = nullptr;
    bool (*peekUpdate)(EventRecord& event) = nullptr;
    // Where wheel and text input go: the event target under a point, and the user focus.
    void* (*targetAt)(Point where) = nullptr;
    void* (*focusTarget)() = nullptr;
    // Whether a document window shows: brought back to the front without one, the
    // application is asked to reopen ('rapp').
    bool (*documentWindowShown)() = nullptr;
};
/// Installed by the Window Manager.
void SetEventHooks(const EventHooks& hooks);
/// The mouse location in screen coordinates, as the Event Manager last saw it.
Point MouseLocation();
/// Clears the queue and the mouse and key state (tests).
void ResetEventState();

} // namespace grix::events
