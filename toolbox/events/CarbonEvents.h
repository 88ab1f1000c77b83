// Carbon events, as far as Grix registers for them: handlers on the application's
// and windows' event targets for the mouse wheel, text input and the title-bar
// toolbar button. A target passes what its handlers leave to its parent (a
// window's parent is the application).
#pragma once

#include "toolbox/events/AppleEvents.h"
#include "toolbox/events/Events.h"

typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueEventTargetRef* EventTargetRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef OSStatus (*EventHandlerProcPtr)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent, void* inUserData);
typedef EventHandlerProcPtr EventHandlerUPP;
typedef UInt32 EventParamName;
typedef UInt32 EventParamType;
typedef double EventTime;
typedef UInt32 EventAttributes;

struct EventTypeSpec {
    UInt32 eventClass;
    UInt32 eventKind;
};

constexpr OSStatus eventNotHandledErr = -9874;
constexpr OSStatus eventParameterNotFoundErr = -9870;
constexpr OSStatus eventInternalErr = -9868;
constexpr OSStatus eventHandlerAlreadyInstalledErr = -9872;

constexpr UInt32 kEventClassMouse = 'mous';
constexpr UInt32 kEventClassKeyboard = 'keyb';
constexpr UInt32 kEventClassTextInput = 'text';
constexpr UInt32 kEventClassWindow = 'wind';
constexpr UInt32 kEventMouseWheelMoved = 10;
constexpr UInt32 kEventRawKeyDown = 1;
constexpr UInt32 kEventRawKeyRepeat = 2;
constexpr UInt32 kEventTextInputUpdateActiveInputArea = 1;
constexpr UInt32 kEventTextInputUnicodeForKeyEvent = 2;
// A window has something to draw (its update region is not empty); the direct object is the window.
// Modal loops send it to the windows behind them; one nobody takes waits as an update event.
constexpr UInt32 kEventWindowUpdate = 1;
constexpr UInt32 kEventWindowToolbarSwitchMode = 150;

constexpr EventParamName kEventParamDirectObject = '----';
constexpr EventParamName kEventParamMouseLocation = 'mloc';
constexpr EventParamName kEventParamMouseWheelAxis = 'mwax';
constexpr EventParamName kEventParamMouseWheelDelta = 'mwdl';
constexpr EventParamName kEventParamKeyModifiers = 'kmod';
constexpr EventParamName kEventParamKeyMacCharCodes = 'kchr';
constexpr EventParamName kEventParamKeyCode = 'kcod';
constexpr EventParamName kEventParamTextInputSendText = 'tstx';
constexpr EventParamName kEventParamTextInputSendKeyboardEvent = 'tske';
// An input method's text not yet typed ('text' 1): the whole inline text as 'utxt', how many of
// its bytes are fixed (0 here: what is fixed arrives as typed text), and its ranges (the caret).
constexpr EventParamName kEventParamTextInputSendFixLen = 'tsfx';
constexpr EventParamName kEventParamTextInputSendHiliteRng = 'tshi';

// The wheel's axes: vertical deltas are positive away from the user, horizontal ones to the left.
constexpr UInt16 kEventMouseWheelAxisX = 0;
constexpr UInt16 kEventMouseWheelAxisY = 1;
constexpr EventParamType typeMouseWheelAxis = 'mwax';

// Ranges of an inline text, in bytes of its 'utxt'.
constexpr SInt16 kTSMHiliteCaretPosition = 1;
constexpr SInt16 kTSMHiliteRawText = 2;
constexpr EventParamType typeTextRangeArray = 'tray';
struct TextRange {
    SInt32 fStart;
    SInt32 fEnd;
    SInt16 fHiliteStyle;
};
struct TextRangeArray {
    SInt16 fNumOfRanges;
    TextRange fRange[1];
};

constexpr EventParamType typeQDPoint = 'QDpt';
constexpr EventParamType typeEventRef = 'evrf';
constexpr EventParamType typeWindowRef = 'wind';

/// The handler function itself (no routine descriptors here).
EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr userRoutine);
void DisposeEventHandlerUPP(EventHandlerUPP userUPP);

/// The application's target, the parent of every window's target.
EventTargetRef GetApplicationEventTarget();
/// Adds a handler for the event types; the newest handler of a target is asked first. paramErr
/// for a null target or handler.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                             const EventTypeSpec* list, void* userData, EventHandlerRef* outRef);
/// Removes an installed handler; paramErr for one that is not installed.
OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef);

/// A new event (one reference) without parameters.
OSStatus CreateEvent(const void* allocator, UInt32 inClassID, UInt32 kind, EventTime when, EventAttributes flags,
                     EventRef* outEvent);
EventRef RetainEvent(EventRef inEvent);
void ReleaseEvent(EventRef inEvent);
UInt32 GetEventClass(EventRef inEvent);
UInt32 GetEventKind(EventRef inEvent);
/// Sets a parameter (copied; an event parameter is retained).
OSStatus SetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inType, UInt32 inSize,
                           const void* inDataPtr);
/// Copies a parameter; eventParameterNotFoundErr when absent or of another type (typeWildCard
/// takes any), paramErr when the buffer is too small (outActualSize then tells).
OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, UInt32 inBufferSize, UInt32* outActualSize,
                           void* outData);
/// Offers the event to the target's handlers, then its parents'; eventNotHandledErr when none takes it.
OSStatus SendEventToEventTarget(EventRef inEvent, EventTargetRef inTarget);
/// From inside a handler: the handlers after it (and the parents').
OSStatus CallNextEventHandler(EventHandlerCallRef inCallRef, EventRef inEvent);
/// The classic event of a keyboard event made by the Event Manager; false for other events.
Boolean ConvertEventRefToEventRecord(EventRef inEvent, EventRecord* outEvent);

namespace grix::events {

/// A target for a window (its parent the application target); freed with DisposeEventTarget.
EventTargetRef NewEventTarget();
void DisposeEventTarget(EventTargetRef target);

} // namespace grix::events
