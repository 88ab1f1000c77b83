/*
 * Implements Apple Event descriptors, lists, records and events, and delivers the events inside
 * the process. The AEPut, AEGet and AEDelete calls parse the flat bytes into Item values, work on
 * those and, after a change, write a fresh handle. Events to be handled later wait in a queue kept
 * in State(): NextHighLevelEvent announces the front one, AEProcessAppleEvent takes it over and
 * Dispatch runs the matching handler. AESend skips the queue and calls Dispatch at once.
 * Descriptors are plain structs that own their handle by convention, so each path must dispose a
 * handle or pass it on exactly once.
 */
#include "toolbox/events/AppleEvents.h"

#include "toolbox/events/EventInternals.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextCodec.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>

// Lists, records and Apple events keep their items flat in the data handle, so a
// copy is a copy of the handle: [key, type, size, data] per item, native order.
// An Apple event starts with its attributes (class, id, return id, transaction id).

namespace {

// One parsed entry, holding its own copy of the bytes, so it stays usable after the handle it came
// from is replaced or disposed. In plain lists the key is 0.
struct Item {
    AEKeyword key;
    DescType type;
    std::vector<UInt8> data;
};

// Copied to and from the start of an event's handle as raw memory, so field order and size are
// part of the data layout: changing them moves the place where ReadItems looks for the first item.
struct EventHeader {
    AEEventClass eventClass;
    AEEventID eventID;
    SInt32 returnID;
    SInt32 transactionID;
};

// Three 4-byte fields come before the data of an item: key, type and length. A typeSInt32 item
// therefore takes 12 + 4 = 16 bytes.
constexpr size_t kItemHead = 12;

bool IsContainer(DescType type)
{
    return type == typeAEList || type == typeAERecord || type == typeAppleEvent;
}

// Gives the offset of the first item. Lists and records have no header, so their items start at 0.
size_t HeaderSize(const AEDesc& desc)
{
    return desc.descriptorType == typeAppleEvent ? sizeof(EventHeader) : 0;
}

const UInt8* Bytes(const AEDesc& desc)
{
    return desc.dataHandle && *desc.dataHandle ? reinterpret_cast<const UInt8*>(*desc.dataHandle) : nullptr;
}

size_t DataSize(const AEDesc& desc)
{
    return desc.dataHandle ? size_t(GetHandleSize(desc.dataHandle)) : 0;
}

// Walks the flat bytes from the end of the header and copies out each item. Reading stops quietly
// at the first item that does not fit, and the items before it are kept. A missing handle or empty
// data gives an empty vector.
std::vector<Item> ReadItems(const AEDesc& desc)
{
    std::vector<Item> items;
    const UInt8* p = Bytes(desc);
    const size_t size = DataSize(desc);
    size_t at = HeaderSize(desc);
    while (p && at + kItemHead <= size) {
        Item item;
        UInt32 length;
        // Items have no padding between them, so a field can sit at any address; memcpy reads it
        // without needing alignment.
        std::memcpy(&item.key, p + at, 4);
        std::memcpy(&item.type, p + at + 4, 4);
        std::memcpy(&length, p + at + 8, 4);
        at += kItemHead;
        // Compared with the bytes left rather than as at + length, so a huge length cannot wrap
        // around. The loop condition has already ensured that at is not beyond size.
        if (length > size - at)
            break;
        item.data.assign(p + at, p + at + length);
        at += length;
        items.push_back(std::move(item));
    }
    return items;
}

// Rebuilds the whole handle from the header bytes already in desc plus the given items. The new
// handle is made before the old one is disposed, so on memFullErr desc still holds its former
// contents. Raw pointers from Bytes(desc) are no longer valid after a successful call.
OSErr WriteItems(AEDesc& desc, const std::vector<Item>& items)
{
    std::vector<UInt8> bytes(Bytes(desc), Bytes(desc) ? Bytes(desc) + HeaderSize(desc) : nullptr);
    for (const Item& item : items) {
        // The length field is 32 bits wide, so a larger item could not be recorded.
        if (item.data.size() > std::numeric_limits<UInt32>::max())
            return memFullErr;
        const UInt32 length = UInt32(item.data.size());
        const size_t at = bytes.size();
        bytes.resize(at + kItemHead + length);
        std::memcpy(bytes.data() + at, &item.key, 4);
        std::memcpy(bytes.data() + at + 4, &item.type, 4);
        std::memcpy(bytes.data() + at + 8, &length, 4);
        if (length)
            std::memcpy(bytes.data() + at + kItemHead, item.data.data(), length);
    }
    Handle h = nullptr;
    if (PtrToHand(bytes.data(), &h, long(bytes.size())) != noErr)
        return memFullErr;
    if (desc.dataHandle)
        DisposeHandle(desc.dataHandle);
    desc.dataHandle = h;
    return noErr;
}

// Overwrites result without disposing what it held, so the caller must have released any earlier
// handle. It is set to a null descriptor first, which is what remains if the allocation fails.
// Empty data of a type other than typeNull still goes through PtrToHand, so the descriptor keeps
// its type.
OSErr MakeDesc(DescType type, const void* data, size_t size, AEDesc& result)
{
    result = AEDesc{typeNull, nullptr};
    if (type == typeNull && size == 0)
        return noErr;
    Handle h = nullptr;
    if (PtrToHand(data, &h, long(size)) != noErr)
        return memFullErr;
    result = AEDesc{type, h};
    return noErr;
}

// Mac Roman text to UTF-16 and back ('?' for what Mac Roman lacks).
std::vector<UniChar> RomanToUnicode(const UInt8* p, size_t n)
{
    // Created on the first call and kept for later ones. If no codec could be made, the result is
    // empty text.
    static const std::unique_ptr<grix::text::TextCodec> roman = grix::text::MakeTextCodec(0);
    // Leaves room for two units per input byte; the extra one keeps the buffer from being empty
    // when n is 0. The resize below trims it to what was really written.
    std::vector<UniChar> out(n * 2 + 1);
    UniChar* o = out.data();
    const UInt8* in = p;
    if (roman)
        roman->Decode(in, p + n, o, out.data() + out.size());
    out.resize(size_t(o - out.data()));
    return out;
}

std::vector<UInt8> UnicodeToRoman(const UniChar* p, size_t n)
{
    static const std::unique_ptr<grix::text::TextCodec> roman = grix::text::MakeTextCodec(0);
    std::vector<UInt8> out;
    const UniChar* in = p;
    const UniChar* end = p + n;
    // Encodes in pieces of up to 256 bytes. When the buffer fills up, the loop simply continues
    // from where in has got to, so the text can be of any length.
    while (roman && in < end) {
        UInt8 buffer[256];
        UInt8* o = buffer;
        const grix::text::CodecStop stop = roman->Encode(in, end, o, buffer + sizeof buffer);
        out.insert(out.end(), buffer, o);
        // Stepping over one unit here is what lets the loop go on: without it the encoder would
        // meet the same unit again. Text before and after the bad unit is kept.
        if (stop == grix::text::CodecStop::kInvalid || stop == grix::text::CodecStop::kIncomplete) {
            out.push_back('?');
            ++in;
        }
    }
    return out;
}

// Common first step for text coercions: each supported text type is turned into UTF-16. For other
// types ok becomes false and the result is empty.
std::vector<UniChar> AsUnicode(DescType type, const std::vector<UInt8>& data, bool& ok)
{
    ok = true;
    if (type == typeUnicodeText) {
        // A trailing odd byte is dropped: 5 bytes of data give 2 units.
        std::vector<UniChar> units(data.size() / 2);
        std::memcpy(units.data(), data.data(), units.size() * 2);
        return units;
    }
    if (type == typeUTF8Text)
        return grix::text::ToUTF16(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (type == typeChar)
        return RomanToUnicode(data.data(), data.size());
    ok = false;
    return {};
}

bool IsText(DescType type)
{
    return type == typeChar || type == typeUTF8Text || type == typeUnicodeText;
}

// Widens to 64 bits so that the signed and unsigned 32-bit types both fit and Coerce can compare
// ranges in one type. The size must match the type exactly; otherwise value is left alone and the
// result is false.
bool ReadInteger(DescType type, const std::vector<UInt8>& data, SInt64& value)
{
    if (type == typeSInt16 && data.size() == 2) {
        SInt16 v;
        std::memcpy(&v, data.data(), 2);
        value = v;
    } else if (type == typeSInt32 && data.size() == 4) {
        SInt32 v;
        std::memcpy(&v, data.data(), 4);
        value = v;
    } else if (type == typeUInt32 && data.size() == 4) {
        UInt32 v;
        std::memcpy(&v, data.data(), 4);
        value = v;
    } else {
        return false;
    }
    return true;
}

// Converts data of one type to another; false when there is no such coercion.
bool Coerce(DescType from, const std::vector<UInt8>& data, DescType to, std::vector<UInt8>& out)
{
    // Comes first so that data of any type, containers included, can be copied unchanged, even
    // when no conversion exists for it.
    if (from == to || to == typeWildCard) {
        out = data;
        return true;
    }
    // Going through UTF-16 means three text types need no separate routine for each pair. For
    // example, typeUTF8Text to typeChar is decoded to units and then encoded by UnicodeToRoman,
    // where a character without an equivalent becomes a question mark.
    if (IsText(from) && IsText(to)) {
        bool ok = false;
        const std::vector<UniChar> units = AsUnicode(from, data, ok);
        if (to == typeUnicodeText) {
            out.resize(units.size() * 2);
            std::memcpy(out.data(), units.data(), out.size());
        } else if (to == typeUTF8Text) {
            const std::string utf8 = grix::text::ToUTF8(units);
            out.assign(utf8.begin(), utf8.end());
        } else {
            out = UnicodeToRoman(units.data(), units.size());
        }
        return ok;
    }
    SInt64 value = 0;
    // A number is converted only if the target can hold it, never cut short. From typeSInt32,
    // 40000 goes to typeUInt32 but not to typeSInt16, and -1 does not go to typeUInt32. Integers
    // are not turned into text either: any other target ends in false.
    if (ReadInteger(from, data, value)) {
        if (to == typeSInt16 && value >= -32768 && value <= 32767) {
            const SInt16 v = SInt16(value);
            out.assign(reinterpret_cast<const UInt8*>(&v), reinterpret_cast<const UInt8*>(&v) + 2);
            return true;
        }
        if (to == typeSInt32 && value >= std::numeric_limits<SInt32>::min() && value <= std::numeric_limits<SInt32>::max()) {
            const SInt32 v = SInt32(value);
            out.assign(reinterpret_cast<const UInt8*>(&v), reinterpret_cast<const UInt8*>(&v) + 4);
            return true;
        }
        if (to == typeUInt32 && value >= 0 && value <= std::numeric_limits<UInt32>::max()) {
            const UInt32 v = UInt32(value);
            out.assign(reinterpret_cast<const UInt8*>(&v), reinterpret_cast<const UInt8*>(&v) + 4);
            return true;
        }
        return false;
    }
    // The two file forms are converted by asking the File Manager, so the result depends on the
    // disk at the time of the call, and a failure there counts as a failed coercion.
    if (from == typeFSRef && to == typeFSS && data.size() == sizeof(FSRef)) {
        FSRef ref;
        std::memcpy(&ref, data.data(), sizeof ref);
        FSSpec spec;
        if (FSGetCatalogInfo(&ref, 0, nullptr, nullptr, &spec, nullptr) != noErr)
            return false;
        out.assign(reinterpret_cast<const UInt8*>(&spec), reinterpret_cast<const UInt8*>(&spec) + sizeof spec);
        return true;
    }
    if (from == typeFSS && to == typeFSRef && data.size() == sizeof(FSSpec)) {
        FSSpec spec;
        std::memcpy(&spec, data.data(), sizeof spec);
        FSRef ref;
        if (FSpMakeFSRef(&spec, &ref) != noErr)
            return false;
        out.assign(reinterpret_cast<const UInt8*>(&ref), reinterpret_cast<const UInt8*>(&ref) + sizeof ref);
        return true;
    }
    return false;
}

std::vector<UInt8> DataOf(const AEDesc& desc)
{
    const UInt8* p = Bytes(desc);
    return p ? std::vector<UInt8>(p, p + DataSize(desc)) : std::vector<UInt8>();
}

// Shared end of the calls that return data in a caller's buffer. Coercion happens first, so if it
// fails none of the outputs are touched. Each output pointer may be null.
OSErr CopyOut(const Item& item, DescType desiredType, DescType* typeCode, void* dataPtr, Size maximumSize,
              Size* actualSize)
{
    std::vector<UInt8> data;
    if (!Coerce(item.type, item.data, desiredType, data))
        return errAECoercionFail;
    if (typeCode)
        *typeCode = desiredType == typeWildCard ? item.type : desiredType;
    // Reports the full size even if the buffer is smaller, so a caller can notice truncation or
    // ask for the size first. With 10 bytes of data and maximumSize 4, 4 bytes are copied and 10
    // is reported.
    if (actualSize)
        *actualSize = Size(data.size());
    if (dataPtr && maximumSize > 0 && !data.empty())
        std::memcpy(dataPtr, data.data(), std::min(data.size(), size_t(maximumSize)));
    return noErr;
}

// Counterpart of CopyOut that gives a new descriptor, which the caller must dispose. A nested list
// or record comes out only as its own type or through typeWildCard.
OSErr DescOut(const Item& item, DescType desiredType, AEDesc& result)
{
    result = AEDesc{typeNull, nullptr};
    if (IsContainer(item.type) && desiredType != typeWildCard && desiredType != item.type)
        return errAECoercionFail;
    std::vector<UInt8> data;
    if (!Coerce(item.type, item.data, desiredType, data))
        return errAECoercionFail;
    return MakeDesc(desiredType == typeWildCard ? item.type : desiredType, data.data(), data.size(), result);
}

// Takes the descriptor's bytes whole, so a list put into a list or event is stored as its flat
// bytes and can be read back as a list of its own.
Item ItemOf(AEKeyword key, const AEDesc& desc)
{
    return Item{key, desc.descriptorType, DataOf(desc)};
}

// Replaces or appends by position. Apple events are refused here, although FindNth and
// AEDeleteItem accept them; their parameters are added by key.
OSErr PutAt(AEDesc* list, long index, Item item)
{
    if (!list || (list->descriptorType != typeAEList && list->descriptorType != typeAERecord))
        return errAENotAEDesc;
    std::vector<Item> items = ReadItems(*list);
    // Index 0 and the position just after the last item both append. With 3 items, 2 replaces the
    // second, 4 appends, and 5 or a negative index gives errAEIllegalIndex.
    if (index == 0 || size_t(index) == items.size() + 1)
        items.push_back(std::move(item));
    else if (index >= 1 && size_t(index) <= items.size())
        items[size_t(index) - 1] = std::move(item);
    else
        return errAEIllegalIndex;
    return WriteItems(*list, items);
}

// The list's item at index (from 1).
OSErr FindNth(const AEDescList* list, long index, Item& found)
{
    if (!list || !IsContainer(list->descriptorType))
        return errAENotAEDesc;
    std::vector<Item> items = ReadItems(*list);
    if (index < 1 || size_t(index) > items.size())
        return errAEIllegalIndex;
    found = std::move(items[size_t(index) - 1]);
    return noErr;
}

// An item of the caller's bytes; paramErr for a negative size or bytes missing.
OSErr ItemOfBytes(DescType type, const void* data, Size size, Item& out)
{
    if (size < 0 || (size > 0 && !data))
        return paramErr;
    const UInt8* p = static_cast<const UInt8*>(data);
    // The key 0 is a placeholder: PutKey sets the real one, while list items keep 0.
    out = Item{0, type, std::vector<UInt8>(p, p + size)};
    return noErr;
}

bool IsKeyed(const AEDesc* desc)
{
    return desc && (desc->descriptorType == typeAERecord || desc->descriptorType == typeAppleEvent);
}

// Keeps one item per key: an existing one is replaced in its place, so the positions seen by
// AEGetNthPtr do not shift, and a new key goes to the end.
OSErr PutKey(AEDesc* record, AEKeyword key, Item item)
{
    if (!IsKeyed(record))
        return errAENotAEDesc;
    std::vector<Item> items = ReadItems(*record);
    item.key = key;
    auto it = std::find_if(items.begin(), items.end(), [key](const Item& i) { return i.key == key; });
    if (it != items.end())
        *it = std::move(item);
    else
        items.push_back(std::move(item));
    return WriteItems(*record, items);
}

// Returns the first item with the key and leaves found untouched if there is none. Moving from the
// item is fine because ReadItems returned a temporary copy.
OSErr FindKey(const AEDesc* record, AEKeyword key, Item& found)
{
    if (!IsKeyed(record))
        return errAENotAEDesc;
    for (Item& item : ReadItems(*record)) {
        if (item.key == key) {
            found = std::move(item);
            return noErr;
        }
    }
    return errAEDescNotFound;
}

OSErr DeleteKey(AEDesc* record, AEKeyword key)
{
    if (!IsKeyed(record))
        return errAENotAEDesc;
    std::vector<Item> items = ReadItems(*record);
    auto it = std::find_if(items.begin(), items.end(), [key](const Item& i) { return i.key == key; });
    if (it == items.end())
        return errAEDescNotFound;
    items.erase(it);
    return WriteItems(*record, items);
}

// Checks the type and size before copying, so callers may pass null, another kind of descriptor or
// one with too little data and simply get false.
bool ReadHeader(const AppleEvent* event, EventHeader& header)
{
    if (!event || event->descriptorType != typeAppleEvent || DataSize(*event) < sizeof header || !Bytes(*event))
        return false;
    std::memcpy(&header, Bytes(*event), sizeof header);
    return true;
}

// A table entry. Class and ID may each be typeWildCard; refcon is handed back to proc unchanged on
// each call.
struct Handler {
    AEEventClass eventClass;
    AEEventID eventID;
    AEEventHandlerUPP proc;
    SRefCon refcon;
};

// Shared by all the calls here, without locking. The queue and announced own their handles,
// whereas current only points at events that Dispatch's callers keep alive.
struct AEState {
    std::vector<Handler> handlers;
    std::deque<AppleEvent> queue;
    AppleEvent announced{typeNull, nullptr}; // taken off the queue by WaitNextEvent
    std::vector<const AppleEvent*> current; // events being handled, innermost last
    SInt16 nextReturnID = 1;
};

AEState& State()
{
    static AEState state;
    return state;
}

// An exact match wins wherever it stands in the table. Otherwise the wildcard entry installed
// first is used, even if a later one is more specific: an entry wild in both class and ID, if
// installed before one wild only in ID, gets the event. The result points into the vector, so it
// is valid only until the table changes.
const Handler* FindHandler(AEEventClass eventClass, AEEventID eventID)
{
    const Handler* wild = nullptr;
    for (const Handler& h : State().handlers) {
        const bool classMatch = h.eventClass == eventClass || h.eventClass == typeWildCard;
        const bool idMatch = h.eventID == eventID || h.eventID == typeWildCard;
        if (h.eventClass == eventClass && h.eventID == eventID)
            return &h;
        if (classMatch && idMatch && !wild)
            wild = &h;
    }
    return wild;
}

// Runs the handler for one event and returns its result. The event stays the caller's to dispose;
// a reply filled in here belongs to the caller too. If no handler is found, reply is not touched.
OSErr Dispatch(const AppleEvent& event, AppleEvent* reply)
{
    EventHeader header;
    if (!ReadHeader(&event, header))
        return errAENotAEDesc;
    const Handler* handler = FindHandler(header.eventClass, header.eventID);
    if (!handler)
        return errAEEventNotHandled;
    const Handler h = *handler; // the handler may install or remove handlers
    // Handlers are always given a reply pointer. When the caller wants none, it points to a null
    // descriptor, which AEPutParamPtr refuses with errAENotAEDesc.
    AppleEvent localReply{typeNull, nullptr};
    AppleEvent* theReply = reply ? reply : &localReply;
    // The reply repeats the return ID and transaction ID of the event, so that it can be matched
    // to its request.
    if (reply)
        AECreateAppleEvent(kCoreEventClass, kAEAnswer, nullptr, SInt16(header.returnID), header.transactionID, reply);
    // A handler can send another event and so enter Dispatch again; a stack lets
    // AEGetTheCurrentEvent report the inner event and then the outer one once more.
    State().current.push_back(&event);
    OSErr err = h.proc(&event, theReply, h.refcon);
    State().current.pop_back();
    // Passes the failure on inside the reply, unless the handler has already put its own error
    // number there.
    if (err != noErr && reply && reply->descriptorType == typeAppleEvent) {
        Item ignored;
        if (FindKey(reply, keyErrorNumber, ignored) != noErr) {
            const SInt32 number = err;
            AEPutParamPtr(reply, keyErrorNumber, typeSInt32, &number, sizeof number);
        }
    }
    AEDisposeDesc(&localReply);
    return err;
}

} // namespace

// The UPP is the plain function pointer itself, with nothing allocated, which is why
// DisposeAEEventHandlerUPP has nothing to do.
AEEventHandlerUPP NewAEEventHandlerUPP(AEEventHandlerProcPtr userRoutine)
{
    return userRoutine;
}

void DisposeAEEventHandlerUPP(AEEventHandlerUPP) {}

OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result)
{
    if (!result || dataSize < 0 || (dataSize > 0 && !dataPtr))
        return paramErr;
    return MakeDesc(typeCode, dataPtr, size_t(dataSize), *result);
}

void AEInitializeDesc(AEDesc* desc)
{
    if (desc)
        *desc = AEDesc{typeNull, nullptr};
}

// Leaves a null descriptor behind, so disposing the same variable again does nothing. Struct
// copies that share the handle are not reset.
OSErr AEDisposeDesc(AEDesc* theAEDesc)
{
    if (!theAEDesc)
        return paramErr;
    if (theAEDesc->dataHandle)
        DisposeHandle(theAEDesc->dataHandle);
    *theAEDesc = AEDesc{typeNull, nullptr};
    return noErr;
}

OSErr AEDuplicateDesc(const AEDesc* theAEDesc, AEDesc* result)
{
    if (!theAEDesc || !result)
        return paramErr;
    const std::vector<UInt8> data = DataOf(*theAEDesc);
    // A descriptor without a handle is copied as it is, keeping its type, instead of being given
    // an empty handle.
    if (!theAEDesc->dataHandle) {
        *result = AEDesc{theAEDesc->descriptorType, nullptr};
        return noErr;
    }
    return MakeDesc(theAEDesc->descriptorType, data.data(), data.size(), *result);
}

Size AEGetDescDataSize(const AEDesc* theAEDesc)
{
    return theAEDesc ? Size(DataSize(*theAEDesc)) : 0;
}

OSErr AEGetDescData(const AEDesc* theAEDesc, void* dataPtr, Size maximumSize)
{
    if (!theAEDesc || (maximumSize > 0 && !dataPtr))
        return paramErr;
    // A negative maximumSize counts as 0. Unlike the AEGet...Ptr calls, nothing tells the caller
    // that the data was cut; AEGetDescDataSize gives the full size.
    const size_t n = std::min(DataSize(*theAEDesc), size_t(std::max<Size>(0, maximumSize)));
    if (n)
        std::memcpy(dataPtr, Bytes(*theAEDesc), n);
    return noErr;
}

OSErr AECoerceDesc(const AEDesc* theAEDesc, DescType toType, AEDesc* result)
{
    if (!theAEDesc || !result)
        return paramErr;
    return DescOut(ItemOf(0, *theAEDesc), toType, *result);
}

// The factoring arguments are ignored, as items are stored in full. Even an empty list gets a
// handle of size 0.
OSErr AECreateList(const void*, Size, Boolean isRecord, AEDescList* resultList)
{
    if (!resultList)
        return paramErr;
    *resultList = AEDesc{isRecord ? typeAERecord : typeAEList, NewHandle(0)};
    return resultList->dataHandle ? noErr : memFullErr;
}

OSErr AECountItems(const AEDescList* theAEDescList, long* theCount)
{
    if (!theAEDescList || !theCount)
        return paramErr;
    if (!IsContainer(theAEDescList->descriptorType))
        return errAENotAEDesc;
    *theCount = long(ReadItems(*theAEDescList).size());
    return noErr;
}

OSErr AEPutPtr(AEDescList* theAEDescList, long index, DescType typeCode, const void* dataPtr, Size dataSize)
{
    Item item;
    const OSErr err = ItemOfBytes(typeCode, dataPtr, dataSize, item);
    return err != noErr ? err : PutAt(theAEDescList, index, std::move(item));
}

OSErr AEPutDesc(AEDescList* theAEDescList, long index, const AEDesc* theAEDesc)
{
    if (!theAEDesc)
        return paramErr;
    return PutAt(theAEDescList, index, ItemOf(0, *theAEDesc));
}

OSErr AEGetNthPtr(const AEDescList* theAEDescList, long index, DescType desiredType, AEKeyword* theAEKeyword,
                  DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    Item item;
    if (const OSErr err = FindNth(theAEDescList, index, item); err != noErr)
        return err;
    // Set before the coercion, so the caller learns the key even if the data cannot be converted
    // to desiredType.
    if (theAEKeyword)
        *theAEKeyword = item.key;
    return CopyOut(item, desiredType, typeCode, dataPtr, maximumSize, actualSize);
}

OSErr AEGetNthDesc(const AEDescList* theAEDescList, long index, DescType desiredType, AEKeyword* theAEKeyword,
                   AEDesc* result)
{
    if (!result)
        return paramErr;
    *result = AEDesc{typeNull, nullptr};
    Item item;
    if (const OSErr err = FindNth(theAEDescList, index, item); err != noErr)
        return err;
    if (theAEKeyword)
        *theAEKeyword = item.key;
    return DescOut(item, desiredType, *result);
}

// Later items move down by one, so a loop that deletes several should run from the highest index
// to the lowest.
OSErr AEDeleteItem(AEDescList* theAEDescList, long index)
{
    if (!theAEDescList || !IsContainer(theAEDescList->descriptorType))
        return errAENotAEDesc;
    std::vector<Item> items = ReadItems(*theAEDescList);
    if (index < 1 || size_t(index) > items.size())
        return errAEIllegalIndex;
    items.erase(items.begin() + (index - 1));
    return WriteItems(*theAEDescList, items);
}

OSErr AEPutKeyPtr(AERecord* theAERecord, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                  Size dataSize)
{
    Item item;
    const OSErr err = ItemOfBytes(typeCode, dataPtr, dataSize, item);
    return err != noErr ? err : PutKey(theAERecord, theAEKeyword, std::move(item));
}

OSErr AEPutKeyDesc(AERecord* theAERecord, AEKeyword theAEKeyword, const AEDesc* theAEDesc)
{
    if (!theAEDesc)
        return paramErr;
    return PutKey(theAERecord, theAEKeyword, ItemOf(0, *theAEDesc));
}

OSErr AEGetKeyPtr(const AERecord* theAERecord, AEKeyword theAEKeyword, DescType desiredType, DescType* typeCode,
                  void* dataPtr, Size maximumSize, Size* actualSize)
{
    Item item;
    const OSErr err = FindKey(theAERecord, theAEKeyword, item);
    return err != noErr ? err : CopyOut(item, desiredType, typeCode, dataPtr, maximumSize, actualSize);
}

OSErr AEGetKeyDesc(const AERecord* theAERecord, AEKeyword theAEKeyword, DescType desiredType, AEDesc* result)
{
    if (!result)
        return paramErr;
    *result = AEDesc{typeNull, nullptr};
    Item item;
    const OSErr err = FindKey(theAERecord, theAEKeyword, item);
    return err != noErr ? err : DescOut(item, desiredType, *result);
}

OSErr AEDeleteKeyDesc(AERecord* theAERecord, AEKeyword theAEKeyword)
{
    return DeleteKey(theAERecord, theAEKeyword);
}

OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc*,
                         AEReturnID returnID, AETransactionID transactionID, AppleEvent* result)
{
    if (!result)
        return paramErr;
    AEState& s = State();
    // Generated IDs run from 1 to 32767 and then start again at 1, so they stay positive and fit
    // the 16-bit return ID.
    if (returnID == kAutoGenerateReturnID) {
        returnID = s.nextReturnID;
        s.nextReturnID = SInt16(s.nextReturnID == 32767 ? 1 : s.nextReturnID + 1);
    }
    const EventHeader header{theAEEventClass, theAEEventID, returnID, transactionID};
    return MakeDesc(typeAppleEvent, &header, sizeof header, *result);
}

OSErr AEPutParamPtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                    Size dataSize)
{
    // The param calls accept only Apple events, while the key calls they pass on to also take
    // records. This check is the whole difference.
    if (!theAppleEvent || theAppleEvent->descriptorType != typeAppleEvent)
        return errAENotAEDesc;
    return AEPutKeyPtr(theAppleEvent, theAEKeyword, typeCode, dataPtr, dataSize);
}

OSErr AEPutParamDesc(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, const AEDesc* theAEDesc)
{
    if (!theAppleEvent || theAppleEvent->descriptorType != typeAppleEvent)
        return errAENotAEDesc;
    return AEPutKeyDesc(theAppleEvent, theAEKeyword, theAEDesc);
}

OSErr AEGetParamPtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                    DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!theAppleEvent || theAppleEvent->descriptorType != typeAppleEvent)
        return errAENotAEDesc;
    return AEGetKeyPtr(theAppleEvent, theAEKeyword, desiredType, typeCode, dataPtr, maximumSize, actualSize);
}

OSErr AEGetParamDesc(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType, AEDesc* result)
{
    if (!theAppleEvent || theAppleEvent->descriptorType != typeAppleEvent)
        return errAENotAEDesc;
    return AEGetKeyDesc(theAppleEvent, theAEKeyword, desiredType, result);
}

OSErr AEDeleteParam(AppleEvent* theAppleEvent, AEKeyword theAEKeyword)
{
    if (!theAppleEvent || theAppleEvent->descriptorType != typeAppleEvent)
        return errAENotAEDesc;
    return DeleteKey(theAppleEvent, theAEKeyword);
}

// Attributes live in the header, not among the items, so AEGetKeyPtr and AEGetParamPtr do not find
// them. The value is wrapped in a temporary item so that CopyOut can apply the usual coercion and
// size rules.
OSErr AEGetAttributePtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                        DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    EventHeader header;
    if (!ReadHeader(theAppleEvent, header))
        return errAENotAEDesc;
    Item item{theAEKeyword, typeType, {}};
    UInt32 value = 0;
    switch (theAEKeyword) {
    case keyEventClassAttr: value = header.eventClass; break;
    case keyEventIDAttr: value = header.eventID; break;
    // The cast keeps the bits, and the type typeSInt32 makes them signed again on reading: -1
    // travels as 0xFFFFFFFF and comes back as -1. A return ID can thus also be asked for as
    // typeSInt16 if it fits.
    case keyReturnIDAttr: value = UInt32(header.returnID), item.type = typeSInt32; break;
    case keyTransactionIDAttr: value = UInt32(header.transactionID), item.type = typeSInt32; break;
    default: return errAEDescNotFound;
    }
    item.data.assign(reinterpret_cast<const UInt8*>(&value), reinterpret_cast<const UInt8*>(&value) + 4);
    return CopyOut(item, desiredType, typeCode, dataPtr, maximumSize, actualSize);
}

OSErr AEInstallEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                            SRefCon handlerRefcon, Boolean)
{
    if (!handler)
        return paramErr;
    // Each pair of class and ID has one entry. Replacing it in place also keeps its position,
    // which decides between wildcard handlers in FindHandler.
    for (Handler& h : State().handlers) {
        if (h.eventClass == theAEEventClass && h.eventID == theAEEventID) {
            h.proc = handler;
            h.refcon = handlerRefcon;
            return noErr;
        }
    }
    State().handlers.push_back(Handler{theAEEventClass, theAEEventID, handler, handlerRefcon});
    return noErr;
}

OSErr AERemoveEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler, Boolean)
{
    auto& handlers = State().handlers;
    // Wildcards are compared literally here: typeWildCard removes only an entry installed with it.
    // A null handler means whichever procedure is installed; otherwise the procedure must match as
    // well.
    auto it = std::find_if(handlers.begin(), handlers.end(), [&](const Handler& h) {
        return h.eventClass == theAEEventClass && h.eventID == theAEEventID && (!handler || h.proc == handler);
    });
    if (it == handlers.end())
        return errAEHandlerNotFound;
    handlers.erase(it);
    return noErr;
}

// Looks up the exact pair only, so a wildcard handler that would receive the event is not reported
// unless asked for with typeWildCard.
OSErr AEGetEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP* handler,
                        SRefCon* handlerRefcon, Boolean)
{
    for (const Handler& h : State().handlers) {
        if (h.eventClass == theAEEventClass && h.eventID == theAEEventID) {
            if (handler)
                *handler = h.proc;
            if (handlerRefcon)
                *handlerRefcon = h.refcon;
            return noErr;
        }
    }
    return errAEHandlerNotFound;
}

OSErr AEProcessAppleEvent(const EventRecord* theEventRecord)
{
    AEState& s = State();
    if (!theEventRecord || theEventRecord->what != kHighLevelEvent)
        return errAEEventNotHandled;
    AppleEvent event = s.announced;
    // Cleared before the handler runs, because a handler may fetch the next event, and
    // NextHighLevelEvent disposes whatever is still in announced. From here on the local variable
    // owns the handle, and it is disposed below whether or not a handler was found.
    s.announced = AEDesc{typeNull, nullptr};
    if (event.descriptorType != typeAppleEvent) {
        // Looked at with EventAvail only: the event is still first in the queue.
        if (s.queue.empty())
            return errAEEventNotHandled;
        event = s.queue.front();
        s.queue.pop_front();
    }
    const OSErr err = Dispatch(event, nullptr);
    AEDisposeDesc(&event);
    return err;
}

// Runs the handler before returning, within the caller's own stack. Target address, priority and
// timeout play no part.
OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, AESendMode sendMode, AESendPriority, SInt32,
             void*, void*)
{
    if (!theAppleEvent || theAppleEvent->descriptorType != typeAppleEvent)
        return errAENotAEDesc;
    if (reply)
        *reply = AEDesc{typeNull, nullptr};
    // kAEWaitReply shares its bits with the other reply modes, so the masked value must equal the
    // whole constant; a test for non-zero would also accept kAENoReply. In the other modes reply
    // stays a null descriptor.
    const bool wantsReply = (sendMode & kAEWaitReply) == kAEWaitReply;
    return Dispatch(*theAppleEvent, wantsReply ? reply : nullptr);
}

// Hands out a struct copy that shares its handle with the event being handled. Dispatch's caller
// still owns that handle, so the receiver must not dispose it; AEDuplicateDesc gives a copy that
// outlasts the handler. Outside a handler the result is a null descriptor.
OSErr AEGetTheCurrentEvent(AppleEvent* theAppleEvent)
{
    if (!theAppleEvent)
        return paramErr;
    const auto& current = State().current;
    *theAppleEvent = current.empty() ? AEDesc{typeNull, nullptr} : *current.back();
    return noErr;
}

namespace grix::events {

// Describes the front event without running it. With remove false the queue is unchanged and the
// next call reports the same event; with remove true ownership moves from the queue to announced.
bool NextHighLevelEvent(EventRecord& event, bool remove)
{
    AEState& s = State();
    EventHeader header;
    if (s.queue.empty() || !ReadHeader(&s.queue.front(), header))
        return false;
    if (remove) {
        // AEProcessAppleEvent handles it; an event the application ignores is dropped by the next.
        AEDisposeDesc(&s.announced);
        s.announced = s.queue.front();
        s.queue.pop_front();
    }
    // The class goes into the message field and the ID is split over the two halves of the point.
    // For kAEOpenDocuments, 0x6F646F63, these are 0x6F64 and 0x6F63.
    event = EventRecord{kHighLevelEvent, header.eventClass, TickCount(),
                        Point{SInt16(header.eventID >> 16), SInt16(header.eventID & 0xFFFF)}, 0};
    return true;
}

// Queues a duplicate, so the caller still owns and must dispose its event. On failure the queue is
// unchanged.
OSErr QueueAppleEvent(const AppleEvent& event)
{
    AppleEvent copy;
    const OSErr err = AEDuplicateDesc(&event, &copy);
    if (err == noErr)
        State().queue.push_back(copy);
    return err;
}

// Collects the usable files in one list and queues a single open-documents event for them. Of
// three paths with one missing, the event carries two references and the third goes to unopened,
// if given. If none can be opened, no event is queued.
void QueueOpenDocuments(const std::vector<std::string>& paths, std::vector<UnopenedFile>* unopened)
{
    AEDescList list;
    if (AECreateList(nullptr, 0, false, &list) != noErr)
        return;
    for (const std::string& path : paths) {
        FSRef ref;
        OSErr error = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
        // Resolving the path shows that the file exists, but not that this process may read it,
        // hence the separate check. Later only permErr is kept apart; other errors are reported as
        // fnfErr.
        if (error == noErr && ::access(path.c_str(), R_OK) != 0)
            error = permErr;
        if (error != noErr) {
            std::fprintf(stderr, "grix: cannot open \"%s\": %s\n", path.c_str(),
                         error == permErr ? "permission denied" : "no such file");
            if (unopened)
                unopened->push_back(UnopenedFile{path, error == permErr ? permErr : fnfErr});
            continue;
        }
        AEPutPtr(&list, 0, typeFSRef, &ref, sizeof ref);
    }
    long count = 0;
    AECountItems(&list, &count);
    if (count > 0) {
        AppleEvent event;
        if (AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, nullptr, kAutoGenerateReturnID, kAnyTransactionID,
                               &event) == noErr) {
            // The event receives its own copy of the list's bytes, so the list is disposed at the
            // end in either case. The queue takes over the event's handle, which is disposed here
            // only if the event is not queued.
            if (AEPutParamDesc(&event, keyDirectObject, &list) == noErr)
                State().queue.push_back(event);
            else
                AEDisposeDesc(&event);
        }
    }
    AEDisposeDesc(&list);
}

namespace {

// Queues a core event without parameters.
void QueueCoreEvent(AEEventID id)
{
    AppleEvent event;
    // The queue becomes the owner of the new event. If it cannot be created, nothing is queued and
    // the caller is not told.
    if (AECreateAppleEvent(kCoreEventClass, id, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &event) == noErr)
        State().queue.push_back(event);
}

} // namespace

void QueueQuit()
{
    QueueCoreEvent(kAEQuitApplication);
}

void QueueReopen()
{
    QueueCoreEvent(kAEReopenApplication);
}

// Gives the application its first event: open-documents if at least one path is usable, otherwise
// open-application. Returns the paths that failed, so the caller can report them.
std::vector<UnopenedFile> QueueLaunchEvents(const std::vector<std::string>& paths)
{
    const size_t before = State().queue.size();
    std::vector<UnopenedFile> unopened;
    if (!paths.empty())
        QueueOpenDocuments(paths, &unopened);
    // Comparing the queue size covers both an empty path list and one where no file could be
    // opened, and it still works if events were waiting before the call.
    if (State().queue.size() == before)
        QueueCoreEvent(kAEOpenApplication);
    return unopened;
}

void ResetAppleEvents()
{
    AEState& s = State();
    // The queue holds plain structs, so clear() alone would not free their handles. The handlers
    // own nothing and can just be dropped.
    for (AppleEvent& event : s.queue)
        AEDisposeDesc(&event);
    s.queue.clear();
    AEDisposeDesc(&s.announced);
    s.handlers.clear();
}

} // namespace grix::events
