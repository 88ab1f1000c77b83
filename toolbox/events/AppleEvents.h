// The Apple Event Manager, in process: descriptors, lists, records, Apple
// events and their handlers. Files named on the command line or dropped on the
// window arrive as 'odoc' events; closing the application's window sends 'quit'.
// Events go to this application only: sending dispatches to the handler at once.
#pragma once

#include "toolbox/events/Events.h"

#include <string>
#include <vector>

struct FSRef;

typedef FourCharCode DescType;
typedef FourCharCode AEKeyword;
typedef FourCharCode AEEventClass;
typedef FourCharCode AEEventID;
typedef SInt32 AESendMode;
typedef SInt16 AESendPriority;
typedef SInt16 AEReturnID;
typedef SInt32 AETransactionID;
typedef void* SRefCon;

struct AEDesc {
    DescType descriptorType;
    Handle dataHandle; // null for typeNull
};
typedef AEDesc AEDescList;
typedef AEDesc AERecord;
typedef AEDesc AEAddressDesc;
typedef AEDesc AppleEvent;

typedef OSErr (*AEEventHandlerProcPtr)(const AppleEvent* theAppleEvent, AppleEvent* reply, SRefCon handlerRefcon);
typedef AEEventHandlerProcPtr AEEventHandlerUPP;

constexpr DescType typeNull = 'null';
constexpr DescType typeWildCard = '****';
constexpr DescType typeAEList = 'list';
constexpr DescType typeAERecord = 'reco';
constexpr DescType typeAppleEvent = 'aevt';
constexpr DescType typeChar = 'TEXT';
constexpr DescType typeUTF8Text = 'utf8';
constexpr DescType typeUnicodeText = 'utxt';
constexpr DescType typeSInt16 = 'shor';
constexpr DescType typeSInt32 = 'long';
constexpr DescType typeUInt32 = 'magn';
constexpr DescType typeBoolean = 'bool';
constexpr DescType typeType = 'type';
constexpr DescType typeEnumerated = 'enum';
constexpr DescType typeFSRef = 'fsrf';
constexpr DescType typeFSS = 'fss ';
constexpr DescType typeFileURL = 'furl';
constexpr DescType typeProcessSerialNumber = 'psn ';
constexpr DescType typeApplSignature = 'sign';

constexpr AEEventClass kCoreEventClass = 'aevt';
constexpr AEEventID kAEOpenApplication = 'oapp';
constexpr AEEventID kAEOpenDocuments = 'odoc';
constexpr AEEventID kAEPrintDocuments = 'pdoc';
constexpr AEEventID kAEReopenApplication = 'rapp';
constexpr AEEventID kAEQuitApplication = 'quit';
constexpr AEEventID kAEAnswer = 'ansr';

constexpr AEKeyword keyDirectObject = '----';
constexpr AEKeyword keyErrorNumber = 'errn';
constexpr AEKeyword keyErrorString = 'errs';
constexpr AEKeyword keyEventClassAttr = 'evcl';
constexpr AEKeyword keyEventIDAttr = 'evid';
constexpr AEKeyword keyReturnIDAttr = 'rtid';
constexpr AEKeyword keyTransactionIDAttr = 'tran';
constexpr AEKeyword keyMissedKeywordAttr = 'miss';
constexpr AEKeyword keyAESaveOptions = 'savo';

// Save options of 'quit' and 'clos' (typeEnumerated).
constexpr DescType kAEAsk = 'ask ';
constexpr DescType kAEYes = 'yes ';
constexpr DescType kAENo = 'no  ';

constexpr AESendMode kAENoReply = 0x00000001;
constexpr AESendMode kAEQueueReply = 0x00000002;
constexpr AESendMode kAEWaitReply = 0x00000003;
constexpr AESendMode kAENeverInteract = 0x00000010;
constexpr AESendMode kAECanInteract = 0x00000020;
constexpr AESendMode kAEAlwaysInteract = 0x00000030;
constexpr AESendPriority kAENormalPriority = 0;
constexpr SInt32 kAEDefaultTimeout = -1;
constexpr AEReturnID kAutoGenerateReturnID = -1;
constexpr AETransactionID kAnyTransactionID = 0;
constexpr UInt32 kCurrentProcess = 2;

constexpr OSErr errAECoercionFail = -1700;
constexpr OSErr errAEDescNotFound = -1701;
constexpr OSErr errAENotAEDesc = -1704;
constexpr OSErr errAEBadListItem = -1705;
constexpr OSErr errAEEventNotHandled = -1708;
constexpr OSErr errAEParamMissed = -1715;
constexpr OSErr errAEHandlerNotFound = -1717;
constexpr OSErr errAEIllegalIndex = -1719;
constexpr OSErr errAEWrongDataType = -1703;

AEEventHandlerUPP NewAEEventHandlerUPP(AEEventHandlerProcPtr userRoutine);
void DisposeAEEventHandlerUPP(AEEventHandlerUPP userUPP);

// Descriptors
/// A descriptor holding a copy of the data (typeNull and size 0: the null descriptor).
OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result);
void AEInitializeDesc(AEDesc* desc);
OSErr AEDisposeDesc(AEDesc* theAEDesc);
/// A deep copy.
OSErr AEDuplicateDesc(const AEDesc* theAEDesc, AEDesc* result);
Size AEGetDescDataSize(const AEDesc* theAEDesc);
/// Copies up to maximumSize bytes of the data.
OSErr AEGetDescData(const AEDesc* theAEDesc, void* dataPtr, Size maximumSize);
/// The data as toType: the same type, or text forms, integers and file references converted;
/// errAECoercionFail otherwise.
OSErr AECoerceDesc(const AEDesc* theAEDesc, DescType toType, AEDesc* result);

// Lists and records (1-based indexes)
OSErr AECreateList(const void* factoringPtr, Size factoredSize, Boolean isRecord, AEDescList* resultList);
/// Items in a list, record or the parameters of an Apple event; errAENotAEDesc for other descriptors.
OSErr AECountItems(const AEDescList* theAEDescList, long* theCount);
/// Replaces item index, or appends with index 0 or count + 1; errAEIllegalIndex otherwise.
OSErr AEPutPtr(AEDescList* theAEDescList, long index, DescType typeCode, const void* dataPtr, Size dataSize);
OSErr AEPutDesc(AEDescList* theAEDescList, long index, const AEDesc* theAEDesc);
/// Item index coerced to desiredType; copies at most maximumSize bytes, actualSize tells the whole.
OSErr AEGetNthPtr(const AEDescList* theAEDescList, long index, DescType desiredType, AEKeyword* theAEKeyword,
                  DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEGetNthDesc(const AEDescList* theAEDescList, long index, DescType desiredType, AEKeyword* theAEKeyword,
                   AEDesc* result);
OSErr AEDeleteItem(AEDescList* theAEDescList, long index);
OSErr AEPutKeyPtr(AERecord* theAERecord, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                  Size dataSize);
OSErr AEPutKeyDesc(AERecord* theAERecord, AEKeyword theAEKeyword, const AEDesc* theAEDesc);
OSErr AEGetKeyPtr(const AERecord* theAERecord, AEKeyword theAEKeyword, DescType desiredType, DescType* typeCode,
                  void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEGetKeyDesc(const AERecord* theAERecord, AEKeyword theAEKeyword, DescType desiredType, AEDesc* result);
OSErr AEDeleteKeyDesc(AERecord* theAERecord, AEKeyword theAEKeyword);

// Apple events
/// A new event with no parameters; the target is not kept (every event goes to this application).
OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc* target,
                         AEReturnID returnID, AETransactionID transactionID, AppleEvent* result);
OSErr AEPutParamPtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                    Size dataSize);
OSErr AEPutParamDesc(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, const AEDesc* theAEDesc);
OSErr AEGetParamPtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                    DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEGetParamDesc(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType, AEDesc* result);
OSErr AEDeleteParam(AppleEvent* theAppleEvent, AEKeyword theAEKeyword);
/// The event class, event id, return id or transaction id attributes.
OSErr AEGetAttributePtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                        DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);

/// Installs (or replaces) the handler for a class and id; typeWildCard matches any.
OSErr AEInstallEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                            SRefCon handlerRefcon, Boolean isSysHandler);
OSErr AERemoveEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                           Boolean isSysHandler);
OSErr AEGetEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP* handler,
                        SRefCon* handlerRefcon, Boolean isSysHandler);
/// Handles the Apple event a high-level event record announces (from WaitNextEvent).
OSErr AEProcessAppleEvent(const EventRecord* theEventRecord);
/// Dispatches the event to this application's handler now; the handler's error number comes
/// back in the reply (when one is asked for) and as the result.
OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, AESendMode sendMode, AESendPriority sendPriority,
             SInt32 timeOutInTicks, void* idleProc, void* filterProc);
/// The event being handled (typeNull outside a handler).
OSErr AEGetTheCurrentEvent(AppleEvent* theAppleEvent);

namespace grix::events {

/// A file named at launch that could not be opened: its path as given and why (fnfErr, permErr).
struct UnopenedFile {
    std::string path;
    OSErr error;
};
/// What the application is launched with: 'odoc' for the files named (those that can be read),
/// or 'oapp' when none is. Each file that cannot be read is reported on stderr and returned, so
/// that the application can say so in its window too.
std::vector<UnopenedFile> QueueLaunchEvents(const std::vector<std::string>& paths);
/// Queues an event for WaitNextEvent to announce as a high-level event (the queue keeps a copy).
OSErr QueueAppleEvent(const AppleEvent& event);
/// Clears the queue and every handler (tests).
void ResetAppleEvents();

} // namespace grix::events
