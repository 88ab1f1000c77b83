/*
 * Drives a text object through the TXN calls over a small world and checks what comes back as
 * text, attributes, error codes and pixels. The fixture makes a fresh object before each of its
 * tests and deletes it afterwards; text goes in through SetUnicode and comes back through Unicode,
 * both as UTF-16 over a range of offsets. Where a TXN call gives no direct answer, a test goes
 * through EngineOf to the engine behind the object and reads its view, caret places or stored
 * attributes. Starting and terminating the textension takes no object, so that test stands outside
 * the fixture.
 */
#include "toolbox/ui/textedit/MacTextEditor.h"

#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/ui/textedit/TextEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The face a family draws with.
ATSUFontID FaceOf(short family)
{
    ATSUFontID face = 0;
    Style intrinsic = 0;
    // ASSERT_EQ needs a void function, so a failed lookup is recorded here and the test goes on
    // with whatever face holds, 0 if nothing was written.
    EXPECT_EQ(ATSUFONDtoFontID(family, 0, &face, &intrinsic), noErr);
    return face;
}

// An object over a small world, as a dialog's edit field would make it.
class TXNObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Top, left, bottom, right: 176 wide and 56 high, leaving a border of the world uncovered.
        // The drawing test relies on that border, and the margin test adds its margins to the 4, 4
        // corner.
        const Rect frame = {4, 4, 60, 180};
        ASSERT_EQ(TXNNewObject(nullptr, mWorld, &frame, kTXNWantVScrollBarMask | kTXNDontDrawCaretWhenInactiveMask,
                               kTXNTextEditStyleFrameType, kTXNTextFile, kTXNUnicodeEncoding, &mObject, &mFrameID,
                               nullptr),
                  noErr);
    }
    void TearDown() override { TXNDeleteObject(mObject); }

    void SetUnicode(const std::u16string& text, TXNOffset start = kTXNStartOffset, TXNOffset end = kTXNEndOffset)
    {
        // The size is in bytes, two for each UTF-16 unit. With the default offsets the new text
        // replaces the old. A failed assertion leaves this helper but not the calling test.
        ASSERT_EQ(TXNSetData(mObject, kTXNUnicodeTextData, text.data(), ByteCount(text.size() * 2), start, end), noErr);
    }
    std::u16string Unicode(TXNOffset start = kTXNStartOffset, TXNOffset end = kTXNEndOffset)
    {
        Handle data = nullptr;
        EXPECT_EQ(TXNGetDataEncoded(mObject, start, end, &data, kTXNUnicodeTextData), noErr);
        // A missing handle becomes a readable marker, so the caller's comparison fails with a
        // message instead of a crash on the null handle.
        if (!data)
            return u"<none>";
        // The handle's size is in bytes, so 6 bytes make a string of 3 units. The copy has to be
        // done before the handle is disposed of.
        std::u16string text(size_t(GetHandleSize(data)) / 2, u'\0');
        std::memcpy(text.data(), *data, text.size() * 2);
        DisposeHandle(data);
        return text;
    }

    // Built before SetUp and destroyed after TearDown, so the world outlives the object that draws
    // in it.
    qdtest::StWorld mWorld{200, 64};
    TXNObject mObject = nullptr;
    TXNFrameID mFrameID = 0;
};

TEST_F(TXNObjectTest, DataGoesInAndOutAsUnicodeOrMacRoman)
{
    const UniChar zeroWidthSpace = 0x200B;
    ASSERT_EQ(TXNSetData(mObject, kTXNUnicodeTextData, &zeroWidthSpace, 2, kTXNStartOffset, kTXNEndOffset), noErr);
    // The data size counts bytes, not characters: one unit is 2.
    EXPECT_EQ(TXNDataSize(mObject), 2u);
    EXPECT_EQ(Unicode(), u"\u200B");

    SetUnicode(u"Sum \u00E9t\u00E9 \u4E2D");
    // Nine units, three of them outside ASCII, at 2 bytes each.
    EXPECT_EQ(TXNDataSize(mObject), 18u);
    Handle roman = nullptr;
    ASSERT_EQ(TXNGetDataEncoded(mObject, kTXNStartOffset, kTXNEndOffset, &roman, kTXNTextData), noErr);
    EXPECT_EQ(std::string(*roman, size_t(GetHandleSize(roman))), "Sum \x8Et\x8E ?");
    DisposeHandle(roman);

    // A range in the middle, and Mac Roman in.
    ASSERT_EQ(TXNSetData(mObject, kTXNTextData, "\x8A", 1, 4, 8), noErr); // ä
    // Offsets 4 to 8 held four units, the two accented letters, the t and the space; one unit
    // takes their place, so the text shrinks from 9 units to 6.
    EXPECT_EQ(Unicode(), u"Sum \u00E4\u4E2D");
    EXPECT_EQ(Unicode(2, 5), u"m \u00E4");
    TXNOffset start = 0, end = 0;
    TXNGetSelection(mObject, &start, &end);
    // The caret stands after the inserted character: 4 + 1.
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 5u);
    Handle own = nullptr;
    ASSERT_EQ(TXNGetData(mObject, 0, 3, &own), noErr);
    // The object's own format is Unicode, so three characters come back as 6 bytes.
    EXPECT_EQ(GetHandleSize(own), 6);
    DisposeHandle(own);

    // Setting the text is not a change of the user's.
    EXPECT_EQ(TXNGetChangeCount(mObject), 0u);
}

TEST_F(TXNObjectTest, RefusesWhatItDoesNotKnow)
{
    struct Case {
        const char* what;
        // A plain function pointer, which lambdas convert to just as long as they capture nothing;
        // that is why the object and frame come in as arguments.
        OSStatus (*call)(TXNObject, TXNFrameID);
        OSStatus expected;
    };
    const Case cases[] = {
        {"a data type other than text", [](TXNObject o, TXNFrameID) { return TXNSetData(o, 'PICT', "x", 1, 0, 0); },
         kTXNDataTypeNotAllowedErr},
        {"half a UTF-16 unit", [](TXNObject o, TXNFrameID) { return TXNSetData(o, kTXNUnicodeTextData, "x", 1, 0, 0); },
         paramErr},
        {"an encoding other than text",
         [](TXNObject o, TXNFrameID) { Handle h = nullptr; return TXNGetDataEncoded(o, 0, 1, &h, 'PICT'); },
         kTXNDataTypeNotAllowedErr},
        {"an unknown control",
         [](TXNObject o, TXNFrameID) {
             const TXNControlTag tag = 'zzzz';
             const TXNControlData data{};
             return TXNSetTXNObjectControls(o, false, 1, &tag, &data);
         },
         paramErr},
        {"an unknown type attribute",
         [](TXNObject o, TXNFrameID) {
             const TXNTypeAttributes attribute{'zzzz', 4, {0}};
             return TXNSetTypeAttributes(o, 1, &attribute, 0, kTXNEndOffset);
         },
         kTXNAttributeTagInvalidForRunErr},
        {"another frame", [](TXNObject o, TXNFrameID f) { return TXNActivate(o, f + 1, kScrollBarsAlwaysActive); },
         kTXNInvalidFrameIDErr},
        {"a file to read",
         [](TXNObject, TXNFrameID) {
             FSSpec spec{};
             // This row makes a second object and leaves the fixture's alone. Nothing deletes it,
             // as the call is expected to fail.
             TXNObject other = nullptr;
             return TXNNewObject(&spec, nullptr, nullptr, 0, kTXNTextEditStyleFrameType, kTXNTextFile,
                                 kTXNUnicodeEncoding, &other, nullptr, nullptr);
         },
         paramErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(mObject, mFrameID), c.expected);
    }
    // The same call as in the frame row, now with the right ID: the ID was what it refused, and
    // the object still works after the refused calls.
    EXPECT_EQ(TXNActivate(mObject, mFrameID, kScrollBarsAlwaysActive), noErr);
}

TEST(TXNTextension, StartsOnce)
{
    EXPECT_EQ(TXNInitTextension(nullptr, 0, 7), noErr);
    // A second start is refused until the textension is terminated. The test ends with a terminate
    // so that it leaves nothing started behind it.
    EXPECT_EQ(TXNInitTextension(nullptr, 0, 7), kTXNAlreadyInitializedErr);
    TXNTerminateTextension();
    EXPECT_EQ(TXNInitTextension(nullptr, 0, 7), noErr);
    TXNTerminateTextension();
}

TEST_F(TXNObjectTest, ControlsSetMarginsWrapAndJustification)
{
    SetUnicode(u"one two three four five six seven eight nine ten eleven twelve");
    ItemCount lines = 0;
    ASSERT_EQ(TXNGetLineCount(mObject, &lines), noErr);
    EXPECT_GT(lines, 1u);

    TXNMargins margins = {2, 10, 2, 10};
    // Tags and data are matched by index, so both arrays must keep the same order and length.
    const TXNControlTag tags[] = {kTXNLineDirectionTag, kTXNMarginsTag, kTXNUseInlineInputTag, kTXNWordWrapStateTag,
                                  kTXNUseFontSubstitution, kTXNJustificationTag};
    TXNControlData data[6];
    data[0].uValue = 0;
    data[1].marginsPtr = &margins;
    data[2].uValue = 1;
    data[3].uValue = kTXNNoAutoWrap;
    data[4].uValue = 1;
    data[5].sValue = kTXNFlushLeft;
    ASSERT_EQ(TXNSetTXNObjectControls(mObject, false, 6, tags, data), noErr);
    ASSERT_EQ(TXNGetLineCount(mObject, &lines), noErr);
    // The text holds no return, so without wrapping it is a single line.
    EXPECT_EQ(lines, 1u);
    grix::textedit::TextEngine* engine = grix::textedit::EngineOf(mObject);
    const Rect view = engine->ViewRect();
    // The frame's corner plus the margins: 4 + 10 across and, below, 4 + 2 down.
    EXPECT_EQ(view.left, 14);
    EXPECT_EQ(view.top, 6);
    EXPECT_EQ(engine->CaretRect(0).left, 14);

    // Flush right puts a short line against the right margin.
    SetUnicode(u"12");
    data[5].sValue = kTXNFlushRight;
    ASSERT_EQ(TXNSetTXNObjectControls(mObject, false, 1, &tags[5], &data[5]), noErr);
    // Flush left, offset 0 stood at 14. Offset 2 is the end of the text, which may touch the right
    // margin but not cross it.
    EXPECT_GT(engine->CaretRect(0).left, 140);
    EXPECT_LE(engine->CaretRect(2).left, view.right);
}

TEST_F(TXNObjectTest, TypeAttributesChangeRangesAndAreUndone)
{
    SetUnicode(u"plain text");
    const RGBColor red = {0xFFFF, 0, 0};
    ATSUFontID courier = 0;
    Style intrinsic = 0;
    ASSERT_EQ(ATSUFONDtoFontID(kFontCourier, 0, &courier, &intrinsic), noErr);
    TXNTypeAttributes attributes[3];
    attributes[0] = {kTXNQDFontColorAttribute, sizeof(RGBColor), {0}};
    // The colour goes by pointer, while the font and the size below travel in the union itself.
    // The size is 16.16 fixed point, so 18 points is 18 << 16.
    attributes[0].data.dataPtr = const_cast<RGBColor*>(&red);
    attributes[1] = {kTXNATSUIFontIDAttribute, sizeof(ATSUFontID), {courier}};
    attributes[2] = {kTXNQDFontSizeAttribute, sizeof(Fixed), {UInt32(18 << 16)}};
    // Offset 6 is the t of "text", so "plain " keeps its old look; offsets 7 and 2 are read below
    // as one place on each side.
    ASSERT_EQ(TXNSetTypeAttributes(mObject, 3, attributes, 6, kTXNEndOffset), noErr);
    // A reference, so the checks after undo and redo read the storage as it then is.
    const grix::textedit::TextStorage& storage = grix::textedit::EngineOf(mObject)->Storage();
    EXPECT_EQ(storage.AttributesAt(7).color.red, 0xFFFF);
    // The storage keeps a family number, not a face, so it is converted before the comparison.
    EXPECT_EQ(FaceOf(storage.AttributesAt(7).font), courier);
    EXPECT_EQ(storage.AttributesAt(7).size, 18 << 16);
    EXPECT_EQ(storage.AttributesAt(2).size, 12 << 16);
    // A value no check expects, so a call that left it unwritten would show.
    TXNActionKey action = 99;
    ASSERT_TRUE(TXNCanUndo(mObject, &action));
    EXPECT_EQ(action, kTXNChangeFontSizeAction);
    TXNUndo(mObject);
    EXPECT_EQ(storage.AttributesAt(7).size, 12 << 16);
    ASSERT_TRUE(TXNCanRedo(mObject, &action));
    TXNRedo(mObject);
    EXPECT_EQ(FaceOf(storage.AttributesAt(7).font), courier);
    EXPECT_GT(TXNGetChangeCount(mObject), 0u);
}

TEST_F(TXNObjectTest, FontDefaultsAreKeptAndGiveTheLookOfNewText)
{
    ATSUFontID times = 0;
    Style intrinsic = 0;
    ASSERT_EQ(ATSUFONDtoFontID(kFontTimes, 0, &times, &intrinsic), noErr);
    const TXNMacOSPreferredFontDescription description = {times, 14 << 16, kTextEncodingMacRoman, bold};
    ASSERT_EQ(TXNSetFontDefaults(mObject, 1, &description), noErr);
    ItemCount count = 0;
    // Without an array the call just reports how many descriptions there are. With one, count goes
    // in as the room available, 2 here, and comes back as the number filled, 1.
    ASSERT_EQ(TXNGetFontDefaults(mObject, &count, nullptr), noErr);
    EXPECT_EQ(count, 1u);
    TXNMacOSPreferredFontDescription back[2] = {};
    count = 2;
    ASSERT_EQ(TXNGetFontDefaults(mObject, &count, back), noErr);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(back[0].pointSize, 14 << 16);
    SetUnicode(u"x");
    const grix::textedit::TextAttributes& look = grix::textedit::EngineOf(mObject)->Storage().AttributesAt(0);
    EXPECT_EQ(FaceOf(look.font), times);
    EXPECT_EQ(look.size, 14 << 16);
    EXPECT_EQ(look.face, bold);
}

TEST_F(TXNObjectTest, ClipboardCommandsSelectionAndDrawing)
{
    SetUnicode(u"copy me");
    TXNFocus(mObject, true);
    TXNSelectAll(mObject);
    TXNOffset start = 0, end = 0;
    TXNGetSelection(mObject, &start, &end);
    EXPECT_EQ(end, 7u);
    ASSERT_EQ(TXNCopy(mObject), noErr);
    EXPECT_TRUE(TXNIsScrapPastable());
    ASSERT_EQ(TXNSetSelection(mObject, 4, kTXNEndOffset), noErr);
    // The cut replaces the copied text on the scrap, so the paste below brings " me" and not "copy
    // me".
    ASSERT_EQ(TXNCut(mObject), noErr);
    EXPECT_EQ(Unicode(), u"copy");
    ASSERT_EQ(TXNSetSelection(mObject, 0, 0), noErr);
    ASSERT_EQ(TXNPaste(mObject), noErr);
    EXPECT_EQ(Unicode(), u" mecopy");
    ASSERT_EQ(TXNSetSelection(mObject, 0, 3), noErr);
    ASSERT_EQ(TXNClear(mObject), noErr);
    EXPECT_EQ(Unicode(), u"copy");
    EXPECT_EQ(TXNConvertToPublicScrap(), noErr);
    EXPECT_EQ(TXNConvertFromPublicScrap(), noErr);

    // Drawing into another port leaves the object's own alone.
    const TXNBackground cream = {kTXNBackgroundTypeRGB, {0xFFFF, 0xFFFF, 0xC0C0}};
    ASSERT_EQ(TXNSetBackground(mObject, &cream), noErr);
    qdtest::StWorld other(200, 64);
    TXNDraw(mObject, other);
    // The frame ends at 180 across, so 170 lies on the background and 190 beyond it. Each
    // component shows its high byte: 0xC0C0 gives C0.
    EXPECT_EQ(qdtest::PixelAt(other, 170, 50), 0xFFFFC0u);
    EXPECT_EQ(qdtest::PixelAt(other, 190, 50), 0xFFFFFFu);
    EXPECT_EQ(qdtest::PixelAt(mWorld, 170, 50), 0xFFFFFFu);
    TXNIdle(mObject);
    // With the focus and a bare caret the next blink is at most 30 ticks away. Without the focus
    // there is no blink to wait for, and the largest value comes back.
    EXPECT_LE(TXNGetSleepTicks(mObject), 30u);
    TXNFocus(mObject, false);
    EXPECT_EQ(TXNGetSleepTicks(mObject), 0xFFFFFFFFu);
}

} // namespace
