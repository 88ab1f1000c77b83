/*
 * Checks Apple event descriptors, lists, records and coercions first, then the dispatch of whole
 * events to installed handlers. The dispatch tests mostly install Record with a Seen as its
 * refcon, so that what the handler read from the event can be examined once the call is over. An
 * event reaches a handler either directly through AESend or in two steps through the queue:
 * WaitNextEvent announces it as an EventRecord, and AEProcessAppleEvent then runs the handler for
 * that record. Handlers and queued events are held outside the test objects, which is why the
 * fixture resets them before and after each test.
 */
#include "toolbox/events/AppleEvents.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace {

class AppleEventManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The headless display is chosen before the test body runs, because Announced goes through
        // WaitNextEvent.
        setenv("GRIX_DISPLAY", "headless", 1);
        grix::events::ResetAppleEvents();
    }
    void TearDown() override { grix::events::ResetAppleEvents(); }
};

// What Record saw, and what it is to answer. A count cannot be negative, so items still at -1
// after a call means that the event had no direct object list, which differs from an empty list
// (0). The result field goes the other way: the test sets it and Record returns it.
struct Seen {
    AEEventID id = 0;
    long items = -1;
    OSErr result = noErr;
    int calls = 0;
};

// Handler shared by the dispatch tests. It finds its Seen through the refcon, so two installations
// of this one function can be told apart by their refcons.
OSErr Record(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    auto* seen = static_cast<Seen*>(refcon);
    ++seen->calls;
    AEGetAttributePtr(event, keyEventIDAttr, typeType, nullptr, &seen->id, sizeof seen->id, nullptr);
    AEDescList list;
    // Without a direct object this fails and items keeps its -1. On success the list belongs to
    // the handler, which has to dispose of it.
    if (AEGetParamDesc(event, keyDirectObject, typeAEList, &list) == noErr) {
        AECountItems(&list, &seen->items);
        AEDisposeDesc(&list);
    }
    // A sender that wants no reply may leave nothing to write to, so the answer is added to a real
    // Apple event and not to a null descriptor.
    if (reply && reply->descriptorType == typeAppleEvent) {
        const char answer[] = "done";
        // Four bytes, because the array has five with its terminator and descriptor text carries
        // none.
        AEPutParamPtr(reply, keyDirectObject, typeChar, answer, 4);
    }
    // This value comes back to the sender as the result of AESend and as keyErrorNumber in the
    // reply.
    return seen->result;
}

// The event the queue announces next, handled.
EventRecord Announced()
{
    // A sleep of 0 returns at once, and with nothing queued the record is a null event. The
    // handler has not run yet at this point: the caller passes the record to AEProcessAppleEvent
    // for that.
    EventRecord e{};
    WaitNextEvent(highLevelEventMask, &e, 0, nullptr);
    return e;
}

} // namespace

TEST_F(AppleEventManager, DescriptorsCopyTheirDataAndDuplicatesAreIndependent)
{
    AEDesc desc;
    ASSERT_EQ(AECreateDesc(typeChar, "abc", 3, &desc), noErr);
    EXPECT_EQ(desc.descriptorType, typeChar);
    EXPECT_EQ(AEGetDescDataSize(&desc), 3);
    AEDesc copy;
    ASSERT_EQ(AEDuplicateDesc(&desc, &copy), noErr);
    // The original goes before the copy is read, so a duplicate that shared its data would fail
    // below.
    AEDisposeDesc(&desc);
    EXPECT_EQ(desc.descriptorType, typeNull);
    EXPECT_EQ(desc.dataHandle, nullptr);
    // Three bytes of data and a zero left over, which EXPECT_STREQ needs because the descriptor
    // stores no terminator.
    char text[4] = {};
    EXPECT_EQ(AEGetDescData(&copy, text, 3), noErr);
    EXPECT_STREQ(text, "abc");
    AEDisposeDesc(&copy);
    AEDesc null;
    EXPECT_EQ(AECreateDesc(typeNull, nullptr, 0, &null), noErr);
    EXPECT_EQ(null.dataHandle, nullptr);
    // A size of 5 with no bytes behind it is refused, while the null descriptor above may have no
    // data because its size is 0.
    EXPECT_EQ(AECreateDesc(typeChar, nullptr, 5, &null), paramErr);
}

TEST_F(AppleEventManager, ListsAppendReplaceDeleteAndRefuseBadIndexes)
{
    AEDescList list;
    ASSERT_EQ(AECreateList(nullptr, 0, false, &list), noErr);
    const SInt32 values[] = {10, 20, 30};
    // Index 0 appends, so the list becomes 10, 20, 30 at positions 1 to 3.
    for (SInt32 v : values)
        ASSERT_EQ(AEPutPtr(&list, 0, typeSInt32, &v, sizeof v), noErr);
    const SInt32 replaced = 25;
    // Position 2 exists, so its item is replaced and the list is 10, 25, 30. Position 9 is past
    // the end and is refused, so the count stays at 3.
    EXPECT_EQ(AEPutPtr(&list, 2, typeSInt32, &replaced, sizeof replaced), noErr);
    EXPECT_EQ(AEPutPtr(&list, 9, typeSInt32, &replaced, sizeof replaced), errAEIllegalIndex);
    long count = 0;
    AECountItems(&list, &count);
    EXPECT_EQ(count, 3);
    SInt32 got = 0;
    DescType type = 0;
    Size size = 0;
    EXPECT_EQ(AEGetNthPtr(&list, 2, typeSInt32, nullptr, &type, &got, sizeof got, &size), noErr);
    EXPECT_EQ(got, 25);
    EXPECT_EQ(type, typeSInt32);
    EXPECT_EQ(size, 4);
    // Index 0 means append for a put but names no item for a get. With three items the valid
    // positions are 1 to 3, so 0 and 4 both fail.
    EXPECT_EQ(AEGetNthPtr(&list, 0, typeSInt32, nullptr, nullptr, &got, sizeof got, nullptr), errAEIllegalIndex);
    EXPECT_EQ(AEGetNthPtr(&list, 4, typeSInt32, nullptr, nullptr, &got, sizeof got, nullptr), errAEIllegalIndex);
    // Deleting closes the gap: 10, 25, 30 becomes 25, 30. Position 1 then reads 25, and position 3
    // no longer exists.
    EXPECT_EQ(AEDeleteItem(&list, 1), noErr);
    EXPECT_EQ(AEGetNthPtr(&list, 1, typeSInt32, nullptr, nullptr, &got, sizeof got, nullptr), noErr);
    EXPECT_EQ(got, 25);
    EXPECT_EQ(AEDeleteItem(&list, 3), errAEIllegalIndex);
    // A negative size or missing bytes are refused before anything changes.
    EXPECT_EQ(AEPutPtr(&list, 0, typeSInt32, &replaced, -1), paramErr);
    EXPECT_EQ(AEPutPtr(&list, 0, typeSInt32, nullptr, 4), paramErr);
    AECountItems(&list, &count);
    EXPECT_EQ(count, 2);

    AEDesc plain;
    AECreateDesc(typeChar, "x", 1, &plain);
    // The list calls look at the descriptor's type first, so plain text is refused and not treated
    // as a list of one.
    EXPECT_EQ(AECountItems(&plain, &count), errAENotAEDesc);
    EXPECT_EQ(AEPutPtr(&plain, 0, typeChar, "y", 1), errAENotAEDesc);
    // Asking for a desc answers a null one on every refusal.
    for (const auto& [from, index, error] : {std::tuple{&list, 3L, errAEIllegalIndex}, {&list, 0L, errAEIllegalIndex},
                                             {&plain, 1L, errAENotAEDesc}}) {
        // The type starts as typeChar so that the check for typeNull shows that the failing call
        // itself cleared it.
        AEDesc item {typeChar, nullptr};
        EXPECT_EQ(AEGetNthDesc(from, index, typeWildCard, nullptr, &item), error) << index;
        EXPECT_EQ(item.descriptorType, typeNull);
        EXPECT_EQ(item.dataHandle, nullptr);
    }
    AEDisposeDesc(&plain);
    AEDisposeDesc(&list);
}

TEST_F(AppleEventManager, RecordsNestListsByKeyAsDeepCopies)
{
    AERecord record;
    // The third argument makes this a keyed record, where false makes a plain list.
    ASSERT_EQ(AECreateList(nullptr, 0, true, &record), noErr);
    AEDescList inner;
    AECreateList(nullptr, 0, false, &inner);
    AEPutPtr(&inner, 0, typeChar, "one", 3);
    ASSERT_EQ(AEPutKeyDesc(&record, 'objs', &inner), noErr);
    AEPutPtr(&inner, 0, typeChar, "two", 3); // the record kept its own copy
    AEDisposeDesc(&inner);
    ASSERT_EQ(AEPutKeyPtr(&record, 'name', typeChar, "Sheet", 5), noErr);
    ASSERT_EQ(AEPutKeyPtr(&record, 'name', typeChar, "Book", 4), noErr); // replaces

    long count = 0;
    AECountItems(&record, &count);
    // Three puts leave two items, since the second 'name' took the place of the first.
    EXPECT_EQ(count, 2);
    AEDescList got;
    ASSERT_EQ(AEGetKeyDesc(&record, 'objs', typeAEList, &got), noErr);
    AECountItems(&got, &count);
    EXPECT_EQ(count, 1);
    AEDisposeDesc(&got);
    // The key exists but a list has no text form, so the error is a failed coercion and not
    // errAEDescNotFound.
    EXPECT_EQ(AEGetKeyDesc(&record, 'objs', typeChar, &got), errAECoercionFail);
    char name[8] = {};
    Size size = 0;
    EXPECT_EQ(AEGetKeyPtr(&record, 'name', typeChar, nullptr, name, sizeof name, &size), noErr);
    // The string is built from the returned size, here 4, because no terminator is promised after
    // the text.
    EXPECT_EQ(std::string(name, size_t(size)), "Book");
    EXPECT_EQ(AEGetKeyPtr(&record, 'none', typeChar, nullptr, name, sizeof name, &size), errAEDescNotFound);
    EXPECT_EQ(AEDeleteKeyDesc(&record, 'name'), noErr);
    EXPECT_EQ(AEDeleteKeyDesc(&record, 'name'), errAEDescNotFound);
    AEKeyword key = 0;
    // With 'name' deleted, 'objs' is item 1. Records can be read by position too, and the call
    // then reports the key it found there.
    EXPECT_EQ(AEGetNthDesc(&record, 1, typeWildCard, &key, &got), noErr);
    EXPECT_EQ(key, AEKeyword('objs'));
    AEDisposeDesc(&got);
    AEDisposeDesc(&record);
}

TEST_F(AppleEventManager, CoercesTextAndIntegersOrRefuses)
{
    // One coercion. The expected bytes are compared when ok is true and stay empty for a refusal.
    struct Case {
        DescType from;
        std::vector<UInt8> data;
        DescType to;
        bool ok;
        std::vector<UInt8> expected;
    };
    // Takes the bytes of a value as they lie in memory, so that the expected integers follow the
    // byte order of the machine.
    auto bytesOf = [](auto v) {
        return std::vector<UInt8>(reinterpret_cast<const UInt8*>(&v), reinterpret_cast<const UInt8*>(&v) + sizeof v);
    };
    const UniChar eAcute[] = {'a', 0xE9};
    // In Mac Roman 0x8E is e acute, which is U+00E9 and C3 A9 in UTF-8. A character without a Mac
    // Roman form turns into a question mark and still counts as success. Integers are judged by
    // value and not by width: 70000 exceeds the 32767 of an SInt16 and -1 has no unsigned form,
    // but a UInt32 of 7 fits an SInt16. The digit '1' as text is not read as a number.
    const std::vector<Case> cases = {
        {typeChar, {'a', 0x8E}, typeUTF8Text, true, {'a', 0xC3, 0xA9}},
        {typeUTF8Text, {'a', 0xC3, 0xA9}, typeChar, true, {'a', 0x8E}},
        {typeUTF8Text, {0xE4, 0xB8, 0xAD}, typeChar, true, {'?'}},
        {typeChar, {'a', 0x8E}, typeUnicodeText, true,
         std::vector<UInt8>(reinterpret_cast<const UInt8*>(eAcute), reinterpret_cast<const UInt8*>(eAcute) + 4)},
        {typeSInt16, bytesOf(SInt16(-5)), typeSInt32, true, bytesOf(SInt32(-5))},
        {typeSInt32, bytesOf(SInt32(70000)), typeSInt16, false, {}},
        {typeSInt32, bytesOf(SInt32(-1)), typeUInt32, false, {}},
        {typeUInt32, bytesOf(UInt32(7)), typeSInt16, true, bytesOf(SInt16(7))},
        {typeChar, {'1'}, typeSInt32, false, {}},
        {typeBoolean, {1}, typeWildCard, true, {1}},
    };
    for (const Case& c : cases) {
        AEDesc from, to;
        ASSERT_EQ(AECreateDesc(c.from, c.data.data(), Size(c.data.size()), &from), noErr);
        const OSErr err = AECoerceDesc(&from, c.to, &to);
        EXPECT_EQ(err == noErr, c.ok) << std::hex << c.from << " to " << c.to;
        // Both must hold before the result is read: an unexpected success has no expected bytes,
        // and a failure has no data.
        if (err == noErr && c.ok) {
            std::vector<UInt8> got(size_t(AEGetDescDataSize(&to)));
            AEGetDescData(&to, got.data(), Size(got.size()));
            EXPECT_EQ(got, c.expected) << std::hex << c.from << " to " << c.to;
        }
        AEDisposeDesc(&from);
        // This runs after a refused coercion as well, so AECoerceDesc has to leave its result in a
        // state that can be disposed of.
        AEDisposeDesc(&to);
    }
}

TEST_F(AppleEventManager, FileReferencesCoerceToFileSpecs)
{
    const std::string path = (std::filesystem::temp_directory_path() / "grix-ae-file.csv").string();
    // The unnamed stream closes at the end of this statement, so the file is on disk before a
    // reference to it is made.
    std::ofstream(path) << "1,2";
    FSRef ref;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
    AEDescList list;
    AECreateList(nullptr, 0, false, &list);
    AEPutPtr(&list, 0, typeFSRef, &ref, sizeof ref);
    FSSpec spec;
    // The list holds an FSRef and the caller asks for a file spec, so the coercion happens inside
    // the read.
    ASSERT_EQ(AEGetNthPtr(&list, 1, typeFSS, nullptr, nullptr, &spec, sizeof spec, nullptr), noErr);
    // The name is a Pascal string: its first byte is the length, here 16, and the text begins at
    // the next byte.
    EXPECT_EQ(spec.name[0], std::strlen("grix-ae-file.csv"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]), "grix-ae-file.csv");
    FSRef back;
    AEDesc fss, fsref;
    AECreateDesc(typeFSS, &spec, sizeof spec, &fss);
    ASSERT_EQ(AECoerceDesc(&fss, typeFSRef, &fsref), noErr);
    AEGetDescData(&fsref, &back, sizeof back);
    // Compared as files, after the way from FSRef to FSSpec and back.
    EXPECT_EQ(FSCompareFSRefs(&ref, &back), noErr);
    AEDisposeDesc(&fss);
    AEDisposeDesc(&fsref);
    AEDisposeDesc(&list);
    std::filesystem::remove(path);
}

TEST_F(AppleEventManager, SendDispatchesToTheHandlerAndRepliesWithItsError)
{
    Seen seen;
    ASSERT_EQ(AEInstallEventHandler(kCoreEventClass, kAEOpenDocuments, Record, &seen, false), noErr);
    AppleEvent event, reply;
    ASSERT_EQ(AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, nullptr, kAutoGenerateReturnID,
                                 kAnyTransactionID, &event), noErr);
    AEDescList list;
    AECreateList(nullptr, 0, false, &list);
    AEPutPtr(&list, 0, typeChar, "a", 1);
    AEPutPtr(&list, 0, typeChar, "b", 1);
    // The event keeps its own copy, so the list can go at once.
    AEPutParamDesc(&event, keyDirectObject, &list);
    AEDisposeDesc(&list);

    // The handler has run by the time this returns, so seen can be checked straight away.
    EXPECT_EQ(AESend(&event, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), noErr);
    EXPECT_EQ(seen.id, kAEOpenDocuments);
    EXPECT_EQ(seen.items, 2);
    char answer[4];
    EXPECT_EQ(AEGetParamPtr(&reply, keyDirectObject, typeChar, nullptr, answer, 4, nullptr), noErr);
    AEDisposeDesc(&reply);

    // The same event is sent again, since sending does not use it up. The handler's error now has
    // to show in two places, the result of AESend and the error number in the reply.
    seen.result = -43;
    EXPECT_EQ(AESend(&event, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), -43);
    SInt32 number = 0;
    EXPECT_EQ(AEGetParamPtr(&reply, keyErrorNumber, typeSInt32, nullptr, &number, sizeof number, nullptr), noErr);
    EXPECT_EQ(number, -43);
    AEDisposeDesc(&reply);

    EXPECT_EQ(AERemoveEventHandler(kCoreEventClass, kAEOpenDocuments, Record, false), noErr);
    // The first removal took the handler away, so the second finds none and the send below has
    // nobody to go to.
    EXPECT_EQ(AERemoveEventHandler(kCoreEventClass, kAEOpenDocuments, Record, false), errAEHandlerNotFound);
    EXPECT_EQ(AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr),
              errAEEventNotHandled);
    AEDisposeDesc(&event);
}

TEST_F(AppleEventManager, AnExactHandlerWinsOverAWildCard)
{
    Seen exact, wild;
    // The wild card is installed first and is still passed over for the quit event. It gets the
    // reopen event, for which there is no exact handler.
    AEInstallEventHandler(kCoreEventClass, typeWildCard, Record, &wild, false);
    AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, Record, &exact, false);
    for (AEEventID id : {kAEQuitApplication, kAEReopenApplication}) {
        AppleEvent event;
        AECreateAppleEvent(kCoreEventClass, id, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &event);
        AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
        AEDisposeDesc(&event);
    }
    EXPECT_EQ(exact.calls, 1);
    EXPECT_EQ(exact.id, kAEQuitApplication);
    EXPECT_EQ(wild.calls, 1);
    EXPECT_EQ(wild.id, kAEReopenApplication);
    AEEventHandlerUPP proc = nullptr;
    SRefCon refcon = nullptr;
    EXPECT_EQ(AEGetEventHandler(kCoreEventClass, kAEQuitApplication, &proc, &refcon, false), noErr);
    // The lookup follows the same rule as dispatch and answers the exact handler's refcon, not the
    // wild card's.
    EXPECT_EQ(refcon, &exact);
}

TEST_F(AppleEventManager, LaunchSendsOpenDocumentsForNamedFilesOrOpenApplication)
{
    const std::string path = (std::filesystem::temp_directory_path() / "grix-ae-launch.xls").string();
    std::ofstream(path) << "x";
    // An items value of -1 stands for no list at all, as in Seen. In the last case three paths
    // give two items: the missing file is left out, and the file named twice is kept twice.
    struct Case {
        std::vector<std::string> paths;
        AEEventID expected;
        long items;
    } cases[] = {
        {{}, kAEOpenApplication, -1},
        {{"/no/such/book.xls"}, kAEOpenApplication, -1},
        {{path, "/no/such/book.xls", path}, kAEOpenDocuments, 2},
    };
    for (const Case& c : cases) {
        Seen seen;
        // Seen is new in each pass, so the handler is installed again to point at the current one.
        // The refcon from the pass before refers to an object that is gone.
        AEInstallEventHandler(kCoreEventClass, typeWildCard, Record, &seen, false);
        // The missing file comes back, for the application to say so in its window.
        const std::vector<grix::events::UnopenedFile> unopened = grix::events::QueueLaunchEvents(c.paths);
        const long missing = long(std::count(c.paths.begin(), c.paths.end(), "/no/such/book.xls"));
        ASSERT_EQ(long(unopened.size()), missing);
        for (const grix::events::UnopenedFile& file : unopened) {
            EXPECT_EQ(file.path, "/no/such/book.xls");
            EXPECT_EQ(file.error, fnfErr);
        }
        const EventRecord e = Announced();
        ASSERT_EQ(e.what, kHighLevelEvent);
        EXPECT_EQ(AEProcessAppleEvent(&e), noErr);
        EXPECT_EQ(seen.id, c.expected);
        EXPECT_EQ(seen.items, c.items);
        // One launch gives one event, however many files were named.
        EXPECT_EQ(Announced().what, nullEvent);
    }
    std::filesystem::remove(path);
}

TEST_F(AppleEventManager, TheCurrentEventIsKnownInsideTheHandlerOnly)
{
    // Static, so that the lambda can use it without a capture. With a capture it could not be
    // passed as a plain function pointer.
    static AEEventID inside = 0;
    auto handler = [](const AppleEvent*, AppleEvent*, SRefCon) -> OSErr {
        AppleEvent current;
        AEGetTheCurrentEvent(&current);
        AEGetAttributePtr(&current, keyEventIDAttr, typeType, nullptr, &inside, sizeof inside, nullptr);
        return noErr;
    };
    AEInstallEventHandler(kCoreEventClass, kAEReopenApplication, handler, nullptr, false);
    AppleEvent event;
    AECreateAppleEvent(kCoreEventClass, kAEReopenApplication, nullptr, kAutoGenerateReturnID, kAnyTransactionID,
                       &event);
    // The queue keeps its own copy, which lets the event be disposed of before it is announced.
    ASSERT_EQ(grix::events::QueueAppleEvent(event), noErr);
    AEDisposeDesc(&event);
    const EventRecord e = Announced();
    EXPECT_EQ(AEProcessAppleEvent(&e), noErr);
    EXPECT_EQ(inside, kAEReopenApplication);
    AppleEvent current;
    // Once dispatch is over there is no current event, and the answer is a null descriptor with
    // nothing to dispose of.
    AEGetTheCurrentEvent(&current);
    EXPECT_EQ(current.descriptorType, typeNull);
}
