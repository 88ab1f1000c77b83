#include "toolbox/scrap/Scrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The desktop's clipboard as a back end would show it.
class FakeClipboard : public ScrapClipboardHook {
public:
    void OfferText(std::shared_ptr<const std::string> utf8) override
    {
        offers.push_back(utf8);
        text = *utf8;
        hasText = !utf8->empty();
        ours = true;
        ++changes;
    }
    Read ReadText(std::string& utf8) override
    {
        ++reads;
        if (ours)
            return Read::kOurs;
        if (!hasText)
            return Read::kNoText;
        utf8 = text;
        return Read::kText;
    }
    UInt32 ChangeCount() override { return changes; }
    void OtherProgramCopies(const std::string& utf8)
    {
        text = utf8;
        hasText = true;
        ours = false;
        ++changes;
    }

    std::vector<std::shared_ptr<const std::string>> offers;
    UInt32 changes = 0;
    std::string text;
    bool hasText = false;
    bool ours = false;
    int reads = 0;
};

class ScrapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetScrapClipboardHook(nullptr);
        ClearCurrentScrap();
    }
    void TearDown() override { SetScrapClipboardHook(nullptr); }

    static ScrapRef Current()
    {
        ScrapRef scrap = nullptr;
        EXPECT_EQ(GetCurrentScrap(&scrap), noErr);
        return scrap;
    }
    static std::vector<char> Data(ScrapRef scrap, ScrapFlavorType type)
    {
        Size size = 0;
        EXPECT_EQ(GetScrapFlavorSize(scrap, type, &size), noErr);
        std::vector<char> bytes(static_cast<size_t>(size));
        EXPECT_EQ(GetScrapFlavorData(scrap, type, &size, bytes.data()), noErr);
        EXPECT_EQ(size_t(size), bytes.size());
        return bytes;
    }
    static std::u16string Unicode(ScrapRef scrap)
    {
        const std::vector<char> bytes = Data(scrap, kScrapFlavorTypeUnicode);
        std::u16string text(bytes.size() / 2, u'\0');
        std::memcpy(text.data(), bytes.data(), text.size() * 2);
        return text;
    }
    static void PutUnicode(ScrapRef scrap, const std::u16string& text)
    {
        ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeUnicode, kScrapFlavorMaskNone, Size(text.size() * 2), text.data()),
                  noErr);
    }
};

TEST_F(ScrapTest, FlavorsRoundTripAndCopyAtMostWhatIsAsked)
{
    ScrapRef scrap = Current();
    const char text[] = "Hello";
    const char style[] = {0, 1, 2, 3};
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 5, text), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeTextStyle, kScrapFlavorMaskNone, 4, style), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypePicture, kScrapFlavorMaskNone, 0, nullptr), noErr);

    EXPECT_EQ(Data(scrap, kScrapFlavorTypeText), std::vector<char>(text, text + 5));
    EXPECT_EQ(Data(scrap, kScrapFlavorTypeTextStyle), std::vector<char>(style, style + 4));
    EXPECT_TRUE(Data(scrap, kScrapFlavorTypePicture).empty());

    char part[3] = {};
    Size asked = 3;
    EXPECT_EQ(GetScrapFlavorData(scrap, kScrapFlavorTypeText, &asked, part), noErr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(std::string(part, 3), "Hel");
}

TEST_F(ScrapTest, RefusesWhatItCannotKeep)
{
    ScrapRef scrap = Current();
    const char bytes[] = "abc";
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 3, bytes), noErr);
    struct Case {
        const char* what;
        ScrapFlavorType type;
        ScrapFlavorFlags flags;
        Size size;
        const void* data;
        OSStatus expected;
    };
    const Case cases[] = {
        {"the same flavor twice", kScrapFlavorTypeText, kScrapFlavorMaskNone, 3, bytes, duplicateScrapFlavorErr},
        {"a promise", 'XYZW', kScrapFlavorMaskNone, 3, nullptr, noScrapPromiseKeeperErr},
        {"a negative size", 'XYZW', kScrapFlavorMaskNone, -1, bytes, illegalScrapFlavorSizeErr},
        {"half a UTF-16 unit", kScrapFlavorTypeUnicode, kScrapFlavorMaskNone, 3, bytes, illegalScrapFlavorSizeErr},
        {"flavor type 0", 0, kScrapFlavorMaskNone, 3, bytes, illegalScrapFlavorTypeErr},
        {"unknown flags", 'XYZW', 0x100, 3, bytes, illegalScrapFlavorFlagsErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PutScrapFlavor(scrap, c.type, c.flags, c.size, c.data), c.expected);
    }
    Size size = 0;
    ScrapFlavorFlags flags = 0;
    EXPECT_EQ(GetScrapFlavorSize(scrap, 'XYZW', &size), noTypeErr);
    EXPECT_EQ(GetScrapFlavorFlags(scrap, kScrapFlavorTypePicture, &flags), noTypeErr);
    EXPECT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeText, nullptr), paramErr);
}

TEST_F(ScrapTest, ClearingEmptiesTheScrapAndStalesEarlierRefs)
{
    ScrapRef before = Current();
    ASSERT_EQ(PutScrapFlavor(before, kScrapFlavorTypeText, kScrapFlavorMaskNone, 1, "x"), noErr);
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(before, kScrapFlavorTypeText, &size), badScrapRefErr);
    EXPECT_EQ(PutScrapFlavor(before, kScrapFlavorTypeText, kScrapFlavorMaskNone, 1, "y"), badScrapRefErr);
    ScrapRef after = Current();
    EXPECT_EQ(GetScrapFlavorSize(after, kScrapFlavorTypeText, &size), noTypeErr);
}

TEST_F(ScrapTest, TextAndUnicodeAreMadeFromEachOther)
{
    ScrapRef scrap = Current();
    const char roman[] = "caf\x8E\r"; // é in Mac Roman
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 5, roman), noErr);
    ScrapFlavorFlags flags = 0;
    ASSERT_EQ(GetScrapFlavorFlags(scrap, kScrapFlavorTypeUnicode, &flags), noErr);
    EXPECT_EQ(flags, kScrapFlavorMaskTranslated);
    EXPECT_EQ(Unicode(scrap), u"caf\u00E9\r");

    ClearCurrentScrap();
    scrap = Current();
    PutUnicode(scrap, u"\u00FCber \u4E2D\U0001F600");
    const std::vector<char> text = Data(scrap, kScrapFlavorTypeText);
    EXPECT_EQ(std::string(text.begin(), text.end()), "\x9F" "ber ??"); // ü; no Roman form for the rest
}

TEST_F(ScrapTest, OffersItsTextToTheDesktopWithLineFeeds)
{
    FakeClipboard clipboard;
    SetScrapClipboardHook(&clipboard);
    ClearCurrentScrap();
    ScrapRef scrap = Current();
    PutUnicode(scrap, u"one\rtwo\r\nthree \u00E9");
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 3, "one"), noErr);
    EXPECT_EQ(clipboard.text, "one\ntwo\nthree \xC3\xA9"); // 'TEXT' after 'utxt' does not replace it

    ClearCurrentScrap();
    EXPECT_FALSE(clipboard.hasText);
    scrap = Current();
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 4, "a\rb\x8E"), noErr);
    EXPECT_EQ(clipboard.text, "a\nb\xC3\xA9");

    ClearCurrentScrap();
    scrap = Current();
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskSenderOnly, 6, "secret"), noErr);
    EXPECT_FALSE(clipboard.hasText);
}

TEST_F(ScrapTest, OwnTextOnTheDesktopKeepsTheScrap)
{
    FakeClipboard clipboard;
    SetScrapClipboardHook(&clipboard);
    ClearCurrentScrap();
    ScrapRef scrap = Current();
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 2, "A1"), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeTextStyle, kScrapFlavorMaskNone, 2, "\0\0"), noErr);
    ScrapRef again = Current();
    EXPECT_EQ(again, scrap);
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(again, kScrapFlavorTypeTextStyle, &size), noErr);
}

TEST_F(ScrapTest, AnotherProgramsTextBecomesTheScrap)
{
    FakeClipboard clipboard;
    SetScrapClipboardHook(&clipboard);
    ClearCurrentScrap();
    ScrapRef scrap = Current();
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeTextStyle, kScrapFlavorMaskNone, 2, "\0\0"), noErr);

    struct Case {
        const char* what;
        std::string desktop;
        std::u16string unicode;
        std::string roman;
    };
    const Case cases[] = {
        {"line feeds and CRLF become returns", "x\r\ny\nz", u"x\ry\rz", "x\ry\rz"},
        {"non-Roman text", "\xE2\x82\xAC \xE4\xB8\xAD", u"\u20AC \u4E2D", "\xDB ?"},
        {"malformed UTF-8", "a\xFF" "b", u"a\uFFFDb", "a?b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clipboard.OtherProgramCopies(c.desktop);
        ScrapRef taken = Current();
        EXPECT_NE(taken, scrap);
        EXPECT_EQ(Unicode(taken), c.unicode);
        const std::vector<char> roman = Data(taken, kScrapFlavorTypeText);
        EXPECT_EQ(std::string(roman.begin(), roman.end()), c.roman);
        Size size = 0;
        EXPECT_EQ(GetScrapFlavorSize(taken, kScrapFlavorTypeTextStyle, &size), noTypeErr);
        EXPECT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeTextStyle, &size), badScrapRefErr);
        scrap = taken;
    }
}

// A menu update asks for the scrap often: the desktop's text is read only when the desktop
// says its clipboard changed, once.
TEST_F(ScrapTest, TheDesktopIsReadOnlyWhenItSaysItChanged)
{
    FakeClipboard clipboard;
    SetScrapClipboardHook(&clipboard);
    clipboard.OtherProgramCopies("from elsewhere");
    const int before = clipboard.reads;
    ScrapRef scrap = Current();
    ScrapFlavorFlags flags = 0;
    for (int update = 0; update < 10; ++update) {
        EXPECT_EQ(Current(), scrap);
        EXPECT_EQ(GetScrapFlavorFlags(Current(), kScrapFlavorTypeUnicode, &flags), noErr);
    }
    EXPECT_EQ(clipboard.reads, before + 1);

    clipboard.OtherProgramCopies("again");
    EXPECT_NE(Current(), scrap);
    EXPECT_EQ(Current(), Current());
    EXPECT_EQ(clipboard.reads, before + 2);
    EXPECT_EQ(Unicode(Current()), u"again");

    // Our own copy goes out and is not read back.
    ClearCurrentScrap();
    PutUnicode(Current(), u"ours");
    scrap = Current();
    EXPECT_EQ(clipboard.reads, before + 2);
    // Nor when the desktop tells of a change that left our text there (the server's notice of
    // our own copy): only the owner is asked, and the scrap stays.
    ++clipboard.changes;
    EXPECT_EQ(Current(), scrap);
    EXPECT_EQ(clipboard.reads, before + 3);
    EXPECT_EQ(Unicode(scrap), u"ours");
}

// Copied cells go out in the desktop's own form: shared with the desktop as they are, every
// character kept; Grix's own paste gets 'utxt' and 'TEXT' made from them.
TEST_F(ScrapTest, TheDesktopsOwnFormGoesOutAsItIs)
{
    FakeClipboard clipboard;
    SetScrapClipboardHook(&clipboard);
    ClearCurrentScrap();
    ScrapRef scrap = Current();
    const std::string desktop = "\xEC\xB2\xB4\xEA\xB2\xB0(T)\t\xE5\x90\xB3\n\xCE\xB1 \xF0\x9F\x98\x80\n"; // 체결(T), 吳, α, 😀
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeUTF8, kScrapFlavorMaskNone, Size(desktop.size()), desktop.data()),
              noErr);
    ASSERT_EQ(clipboard.offers.size(), 2u); // the clearing, then the text
    EXPECT_EQ(*clipboard.offers.back(), desktop);
    // What the hook keeps is the scrap's own bytes, not a copy: one text for the flavor, the
    // scrap's note of what the desktop holds and the hook.
    const std::vector<char> bytes = Data(scrap, kScrapFlavorTypeUTF8);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), desktop);
    EXPECT_EQ(clipboard.offers.back().use_count(), 3);

    ScrapFlavorFlags flags = 0;
    for (ScrapFlavorType made : {kScrapFlavorTypeUnicode, kScrapFlavorTypeText}) {
        ASSERT_EQ(GetScrapFlavorFlags(scrap, made, &flags), noErr);
        EXPECT_EQ(flags, kScrapFlavorMaskTranslated);
    }
    EXPECT_EQ(Unicode(scrap), u"\uCCB4\uACB0(T)\t\u5433\r\u03B1 \U0001F600\r");
    const std::vector<char> roman = Data(scrap, kScrapFlavorTypeText);
    EXPECT_EQ(std::string(roman.begin(), roman.end()), "??(T)\t?\r? ?\r");
    EXPECT_EQ(GetScrapFlavorFlags(scrap, kScrapFlavorTypeTextStyle, &flags), noTypeErr);

    // And the other way: 'utxt' put gives the desktop's form on request.
    ClearCurrentScrap();
    scrap = Current();
    PutUnicode(scrap, u"a\rb\u00E9");
    const std::vector<char> made = Data(scrap, kScrapFlavorTypeUTF8);
    EXPECT_EQ(std::string(made.begin(), made.end()), "a\nb\xC3\xA9");
}

} // namespace
