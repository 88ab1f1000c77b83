/*
 * Builds pane trees from layout resources and from layout data written by hand, then checks the
 * finished tree or what remains after a failure. The LayoutFile fixture registers the classes and
 * holds the resource file open, since layouts and text traits are asked for by resource ID. Some
 * test classes leave a trace: a finished field records its ID, and one pane throws while it is
 * being built. LayoutData appends to a single stream through chained calls, and its Stream()
 * rewinds that stream for ReadObjects.
 */
#include "framework/core/LHandleStream.h"
#include "framework/ui/LAttachment.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LTableView.h"
#include "framework/ui/LView.h"
#include "framework/ui/UReanimator.h"
#include "framework/ui/UTextTraits.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/ResourceErrors.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// IDs of the fields whose FinishCreateSelf ran, in the order of the calls. It is global, so SetUp
// clears it before each test.
std::vector<PaneIDT> gFinished;

// A field: a pane that is also a commander under the layout's commander.
class TestField : public LPane, public LCommander {
public:
    static constexpr ClassIDT class_ID = 'tfld';
    // The commander half takes its superior from the default commander, not from the stream, so
    // that default must be set while the object is being built.
    explicit TestField(LStream* inStream)
        : LPane(inStream)
        , LCommander(LCommander::GetDefaultCommander())
    {
    }

protected:
    void FinishCreateSelf() override { gFinished.push_back(GetPaneID()); }
};

class TestAttachment : public LAttachment {
public:
    static constexpr ClassIDT class_ID = 'tatt';
    using LAttachment::LAttachment;
    int runs = 0;

protected:
    void ExecuteSelf(MessageT, void*) override { ++runs; }
};

// A class whose constructor fails, to see that a half-built layout is undone.
class FailingPane : public LPane {
public:
    static constexpr ClassIDT class_ID = 'fail';
    explicit FailingPane(LStream* inStream)
        : LPane(inStream)
    {
        // The LPane base is complete by now, so C++ destroys it during the throw. The code must
        // reach the caller of ReadObjects unchanged, as the damaged-layout table expects.
        Throw_('nope');
    }
};

// The test layouts' resource file, open for the test case's life.
class LayoutFile : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. A class left out here cannot be built from a
    // layout; the table of damaged layouts relies on that with 'zzzz'.
    static void SetUpTestSuite()
    {
        URegistrar::RegisterClass<LPane>();
        URegistrar::RegisterClass<LView>();
        URegistrar::RegisterClass<LTableView>();
        URegistrar::RegisterClass<TestField>();
        URegistrar::RegisterClass<TestAttachment>();
        URegistrar::RegisterClass<FailingPane>();
    }
    void SetUp() override
    {
        gFinished.clear();
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_TEST_LAYOUTS), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &mFile), noErr);
    }
    void TearDown() override { CloseResFile(mFile); }
    SInt16 mFile = -1;
};

TEST_F(LayoutFile, BuildsNestedViewsPanesCommandersAndAttachments)
{
    // Stands in as the layout's top commander. Declared before the layout is read, it outlives the
    // field that joins its chain.
    LCommander window;
    const SLayoutObject root = UReanimator::ReadObjects(128, nullptr, &window);
    ASSERT_TRUE(root.pane);
    auto* view = dynamic_cast<LView*>(root.pane);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPaneID(), PaneIDT('root'));

    auto* group = dynamic_cast<LView*>(view->FindPaneByID('grp '));
    auto* field = dynamic_cast<TestField*>(view->FindPaneByID('EdtF'));
    LPane* hidden = view->FindPaneByID('hide');
    LPane* ok = view->FindPaneByID('OK  ');
    ASSERT_TRUE(group && field && hidden && ok);

    // The view tree and the command chain differ: the field sits in the group, but the group is a
    // plain view, so its commander is the one passed to ReadObjects.
    EXPECT_EQ(field->GetSuperView(), group);
    EXPECT_EQ(field->GetSuperCommander(), &window);
    EXPECT_EQ(field->GetUserCon(), 42);
    EXPECT_EQ(group->GetImageSize(), (SDimension32 { 400, 300 }));
    EXPECT_EQ(group->GetScrollUnit(), (SPoint32 { 16, 16 }));
    EXPECT_TRUE(group->GetReconcileOverhang());
    EXPECT_EQ(field->GetFrameLocation(), (SPoint32 { 15, 15 })); // in the group's image
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_FALSE(hidden->IsEnabled());
    // Only TestField records itself, so one entry means that its finish step ran exactly once.
    EXPECT_EQ(gFinished, std::vector<PaneIDT> { 'EdtF' });

    // The table came with its rows, geometry, selector and storage.
    auto* list = dynamic_cast<LTableView*>(view->FindPaneByID('list'));
    ASSERT_NE(list, nullptr);
    TableIndexT rows = 0;
    TableIndexT cols = 0;
    list->GetTableSize(rows, cols);
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(cols, 1u);
    // Three rows in a height of 36 make each row 12 high; the single column takes the full width
    // of 100.
    EXPECT_EQ(list->GetImageSize(), (SDimension32 { 100, 36 }));
    list->ClickSelectCell({ 1, 1 }, ESelectionChange::Replace);
    // Extending from row 1 to row 3 must also select row 2, which was never clicked.
    list->ClickSelectCell({ 3, 1 }, ESelectionChange::Extend);
    EXPECT_TRUE(list->CellIsSelected({ 2, 1 }));
    const SInt32 value = 77;
    list->SetCellData({ 2, 1 }, &value, sizeof value);
    UInt32 size = 0;
    // With no buffer the call only reports the stored size, here the 4 bytes of an SInt32.
    list->GetCellData({ 2, 1 }, nullptr, size);
    EXPECT_EQ(size, 4u);

    // The attachment sits on the field and stops its clicks.
    EXPECT_FALSE(field->ExecuteAttachments(msg_Click, nullptr));
    EXPECT_TRUE(field->ExecuteAttachments(msg_KeyPress, nullptr));

    // Bindings came along: the OK button follows the bottom-right corner.
    view->ResizeFrameBy(30, 20, false);
    // The view grows by 30 and 20, so a button that ends at 170, 90 was at 140, 70 before.
    EXPECT_EQ(ok->GetFrameLocation(), (SPoint32 { 170, 90 }));
    EXPECT_EQ(group->GetFrameSize(), (SDimension16 { 150, 100 }));

    root.Destroy();
    EXPECT_TRUE(window.GetSubCommanders().empty()); // the field left the chain with its view
}

// The template argument is checked against the object actually built. Layout 128 has an LView at
// its root, so asking for a TestField raises an assertion error, while a missing resource gives
// resNotFound. On success the caller owns the view and deletes it.
TEST_F(LayoutFile, CreateObjectChecksTheRootClass)
{
    LView* view = UReanimator::CreateObject<LView>(128, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    delete view;
    try {
        UReanimator::CreateObject<TestField>(128, nullptr, nullptr);
        FAIL() << "a view is no field";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_AssertFailed);
    }
    try {
        UReanimator::CreateObject<LView>(999, nullptr, nullptr);
        FAIL() << "no such layout";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), resNotFound);
    }
}

TEST_F(LayoutFile, LoadsTextTraits)
{
    TextTraitsRecord traits;
    UTextTraits::LoadTextTraits(130, traits);
    EXPECT_EQ(traits.size, 12);
    EXPECT_EQ(traits.style, 1);
    EXPECT_EQ(traits.justification, teFlushRight);
    EXPECT_EQ(traits.color.red, 0xFFFF);
    EXPECT_EQ(traits.fontNumber, 3);
    // The name is a Pascal string: byte 0 holds the length and the characters start at byte 1.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(traits.fontName + 1), traits.fontName[0]), "Geneva");

    // No resource: the system font's defaults.
    UTextTraits::LoadTextTraits(131, traits);
    // The record still holds the values of resource 130, so these checks also show that the
    // defaults overwrite old contents.
    EXPECT_EQ(traits.size, 0);
    EXPECT_EQ(traits.mode, 1);
    EXPECT_EQ(traits.fontName[0], 0);
}

TEST(UTextTraits, RefusesDataCutShort)
{
    const UInt8 cut[] = { 0, 12, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 6, 'G', 'e' };
    TextTraitsRecord traits;
    // A marker value. If it survives the exception, the reader did not store a size before finding
    // that the data ends too early.
    traits.size = 99;
    for (size_t size : { size_t(0), size_t(10), sizeof cut }) {
        SCOPED_TRACE(size);
        EXPECT_THROW(UTextTraits::ReadTextTraits(cut, size, traits), LException);
        EXPECT_EQ(traits.size, 99); // untouched
    }
}

// Layout data written by hand: version, then tags.
class LayoutData {
public:
    LayoutData() { mStream << SInt16(kLayoutVersion); }
    // Empties the stream before writing, so it must come first in a chain or it discards what was
    // appended.
    LayoutData& Version(SInt16 version)
    {
        mStream.SetLength(0);
        mStream << version;
        return *this;
    }
    LayoutData& Tag(FourCharCode tag)
    {
        mStream << UInt32(tag);
        return *this;
    }
    LayoutData& Attachment(MessageT message)
    {
        // The length counts the class ID as well: 4 bytes of class, 4 of message and 1 flag make
        // 9.
        mStream << UInt32('objd') << UInt32(9) << UInt32(TestAttachment::class_ID) << SInt32(message) << UInt8(1);
        return *this;
    }
    // sizeFix alters only the length written before the object, never its bytes. A plain pane
    // takes 30 bytes and a view 55, so a view with -4 claims 51 while 55 follow.
    LayoutData& Pane(ClassIDT classID, PaneIDT id, SInt32 sizeFix = 0)
    {
        // The body goes into a stream of its own first, because its length has to be written ahead
        // of it.
        LHandleStream data;
        data << UInt32(classID) << SInt32(id) << SInt16(10) << SInt16(10) << UInt8(1) << UInt8(1) << UInt32(0)
             << SInt32(0) << SInt32(0) << SInt32(0);
        if (classID == 'view')
            data << SInt32(10) << SInt32(10) << SInt32(0) << SInt32(0) << SInt32(1) << SInt32(1) << UInt8(0);
        const SInt32 size = data.GetLength();
        mStream << UInt32('objd') << UInt32(size + sizeFix);
        mStream.WriteBlock(*data.GetDataHandle(), size);
        return *this;
    }
    LStream& Stream()
    {
        // Writing leaves the marker at the end; reading has to start at the version. The stream
        // belongs to this object, which must outlive the reader.
        mStream.SetMarker(0, streamFrom_Start);
        return mStream;
    }

private:
    LHandleStream mStream;
};

// Each case gets a fresh window, commander and stream, so nothing left by one fault can hide or
// cause another. Besides the error code, the test checks that the undone layout left no pane in
// the window, no subcommander and no default view.
TEST_F(LayoutFile, DamagedLayoutsFailAndLeaveNothingBehind)
{
    struct Case {
        const char* fault;
        std::function<void(LayoutData&)> write;
        ExceptionCode error;
    };
    const Case cases[] = {
        { "unknown version", [](LayoutData& d) { d.Version(1).Pane('view', 1).Tag('end.'); }, readErr },
        { "no end tag", [](LayoutData& d) { d.Pane('view', 1); }, readErr },
        { "empty layout", [](LayoutData& d) { d.Tag('end.'); }, readErr },
        { "unknown tag", [](LayoutData& d) { d.Pane('view', 1).Tag('what').Tag('end.'); }, readErr },
        { "object longer than the data", [](LayoutData& d) { d.Pane('view', 1, 1000).Tag('end.'); }, readErr },
        { "object shorter than its class reads",
            [](LayoutData& d) {
                // The short object is nested, so the failure comes when a root view already exists
                // and has to be undone.
                d.Pane('view', 1).Tag('begs');
                d.Pane('view', 2, -4).Tag('ends').Tag('end.');
            },
            readErr },
        { "unregistered class", [](LayoutData& d) { d.Pane('view', 1).Tag('begs').Pane('zzzz', 2).Tag('ends').Tag('end.'); },
            err_AssertFailed },
        { "ends without begs", [](LayoutData& d) { d.Pane('view', 1).Tag('ends').Tag('end.'); }, readErr },
        { "begs left open", [](LayoutData& d) { d.Pane('view', 1).Tag('begs').Pane('pane', 2).Tag('end.'); }, readErr },
        { "begs with no object", [](LayoutData& d) { d.Pane('view', 1).Tag('begs').Tag('begs'); }, readErr },
        { "two roots", [](LayoutData& d) { d.Pane('view', 1).Pane('view', 2).Tag('end.'); }, readErr },
        { "constructor fails inside",
            [](LayoutData& d) { d.Pane('view', 1).Tag('begs').Pane('pane', 2).Pane('fail', 3).Tag('ends').Tag('end.'); },
            'nope' },
        { "attachment with no host", [](LayoutData& d) { d.Attachment(msg_Click).Tag('end.'); }, err_AssertFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        LView window(SPaneInfo {}, SViewInfo {});
        LCommander commander;
        LayoutData data;
        c.write(data);
        try {
            UReanimator::ReadObjects(data.Stream(), &window, &commander);
            ADD_FAILURE() << "no failure";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), c.error);
        }
        EXPECT_TRUE(window.GetSubPanes().empty());
        EXPECT_TRUE(commander.GetSubCommanders().empty());
        // The default view is shared by all panes, so it must be null again after a failure as
        // well.
        EXPECT_EQ(LPane::GetDefaultView(), nullptr);
    }
}

// Puts 100 views inside one another below the root, 101 levels in all. Every 'begs' has its 'ends'
// and the end tag is there, so the depth is the only thing left to refuse.
TEST_F(LayoutFile, NestingIsBounded)
{
    LayoutData data;
    data.Pane('view', 1);
    for (int depth = 0; depth < 100; ++depth)
        data.Tag('begs').Pane('view', depth + 2);
    for (int depth = 0; depth < 100; ++depth)
        data.Tag('ends');
    data.Tag('end.');
    EXPECT_THROW(UReanimator::ReadObjects(data.Stream(), nullptr, nullptr), LException);
}

} // namespace
