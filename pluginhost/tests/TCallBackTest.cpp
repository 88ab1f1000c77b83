// The host's generic service: pictures of every payload kind, compressed or not, and the font
// service's warning answered both ways.
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "pluginhost/TCallBack.h"
#include "pluginhost/tests/SVHostRun.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using imagetest::Bytes;

const PicHandle kUntouched = reinterpret_cast<PicHandle>(0x1234);

// Asks the service as a plug-in does: selector 4 with the eight arguments.
PicHandle AskPicture(const Bytes& data, const Rect* frame, SInt16 kind, SInt16 compressed, SInt32* answer = nullptr)
{
    PicHandle picture = kUntouched;
    XCallBackBlock block{};
    block.selector = kXServicePicture;
    block.args[0] = reinterpret_cast<XCallBackArg>(data.data());
    block.args[1] = XCallBackArg(data.size());
    block.args[2] = reinterpret_cast<XCallBackArg>(frame);
    block.args[3] = kind;
    block.args[4] = 7;
    block.args[5] = compressed;
    block.args[6] = reinterpret_cast<XCallBackArg>(&picture);
    const SInt32 result = TCallBack::CallBack(&block);
    if (answer)
        *answer = result;
    return picture;
}

Bytes Compressed(const Bytes& data)
{
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), uLong(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

Bytes RedPNG()
{
    imagetest::PNGSpec spec;
    spec.width = 4;
    spec.height = 2;
    return imagetest::EncodePNG(spec, [](SInt32, SInt32, int ch) -> UInt32 { return ch == 0 ? 255 : 0; });
}

// A metafile that fills its 40 x 20 window red, then repeats a harmless record count times.
Bytes RedMetafile(int count = 0)
{
    Bytes out{1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    auto record = [&](UInt16 function, std::initializer_list<UInt16> words) {
        const UInt32 size = UInt32(3 + words.size());
        out.insert(out.end(), {UInt8(size), UInt8(size >> 8), 0, 0, UInt8(function), UInt8(function >> 8)});
        for (UInt16 w : words)
            out.insert(out.end(), {UInt8(w), UInt8(w >> 8)});
    };
    record(0x020B, {0, 0});
    record(0x020C, {20, 40});
    record(0x02FC, {0, 0x00FF, 0, 0}); // red brush
    record(0x02FA, {5, 0, 0, 0, 0});   // null pen
    record(0x012D, {0});
    record(0x012D, {1});
    record(0x041B, {20, 40, 0, 0});
    for (int i = 0; i < count; ++i)
        record(0x0201, {0, 0}); // background colour
    record(0x0000, {});
    return out;
}

void Put32(Bytes& b, UInt32 v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(UInt8(v >> (8 * i)));
}

// A 1 x 1 red bitmap of 24 bits from its information header on, as a blip store keeps it.
Bytes RedDib()
{
    Bytes b;
    for (UInt32 v : {40u, 1u, 1u, 0x00180001u, 0u, 0u, 0u, 0u, 0u, 0u})
        Put32(b, v);
    b.insert(b.end(), {0, 0, 255, 0});
    return b;
}

// An enhanced metafile of 40 x 20 device units filled by a red brush without a pen.
Bytes RedEnhancedMetafile()
{
    Bytes b;
    for (UInt32 v : {1u, 88u, 0u, 0u, 39u, 19u, 0u, 0u, 1411u, 706u, 0x464D4520u, 0x10000u, 0u, 0u, 2u, 0u, 0u,
                     0u, 1024u, 768u, 320u, 240u})
        Put32(b, v);
    for (UInt32 v : {39u, 24u, 1u, 0u, 0x0000FFu, 0u, 37u, 12u, 1u, 37u, 12u, 0x80000008u, 43u, 24u, 0u, 0u, 40u,
                     20u, 14u, 20u, 0u, 0u, 20u})
        Put32(b, v);
    return b;
}

// A 2 x 2 red GIF.
Bytes RedGIF()
{
    imagetest::GIFFrame frame;
    frame.width = frame.height = 2;
    frame.indexes.assign(4, 0);
    imagetest::GIFSpec spec;
    spec.screenWidth = spec.screenHeight = 2;
    spec.colors = {255, 0, 0};
    spec.frames = {frame};
    return imagetest::EncodeGIF(spec);
}

// A 2 x 2 red TIFF, LZW-compressed.
Bytes RedTIFF()
{
    imagetest::TIFFSpec spec;
    spec.width = spec.height = 2;
    spec.compression = 5;
    return imagetest::EncodeTIFF(spec, [](SInt32, SInt32, int c) -> UInt32 { return c == 0 ? 255 : 0; });
}

Bytes PictOf(const Bytes& png)
{
    PicHandle picture = nullptr;
    EXPECT_EQ(ImportPicture(png.data(), png.size(), 0, nullptr, nullptr, &picture, nullptr), noErr);
    Bytes out(reinterpret_cast<const UInt8*>(*picture), reinterpret_cast<const UInt8*>(*picture) + GetHandleSize(Handle(picture)));
    KillPicture(picture);
    return out;
}

// The picture is framed by the frame and shows red in its middle.
void ExpectRedPicture(PicHandle picture, const Rect& frame, const char* name)
{
    ASSERT_NE(picture, kUntouched) << name;
    ASSERT_NE(picture, nullptr) << name;
    Rect bounds;
    QDGetPictureBounds(picture, &bounds);
    EXPECT_TRUE(bounds.top == frame.top && bounds.left == frame.left && bounds.bottom == frame.bottom
                && bounds.right == frame.right)
        << name;
    qdtest::StWorld world(8, 8);
    const Rect dst{0, 0, 8, 8};
    DrawPicture(picture, &dst);
    EXPECT_TRUE(imagetest::Near(qdtest::PixelAt(world.World(), 4, 4), 0xFF0000, 8)) << name;
    KillPicture(picture);
}

TEST(PictureService, EveryKindIsDrawnOverTheFrame)
{
    const Bytes png = RedPNG();
    const Bytes jpeg = imagetest::EncodeJPEG({16, 16, 3}, {255, 0, 0});
    const Rect frame{10, 20, 30, 60};
    struct Case {
        const char* name;
        SInt16 kind;
        Bytes data;
    } cases[] = {
        {"bitmap", 2, RedDib()}, {"enhanced metafile", 3, RedEnhancedMetafile()}, {"JPEG", 6, jpeg},
        {"PICT", 7, PictOf(png)}, {"PNG", 8, png}, {"metafile", 10, RedMetafile()}, {"GIF", 11, RedGIF()},
        {"TIFF", 12, RedTIFF()},
        // An image is what its bytes are, as a blip store's GIF kept as a PNG.
        {"GIF given as a PNG", 8, RedGIF()},
    };
    for (const Case& c : cases) {
        SInt32 answer = -1;
        ExpectRedPicture(AskPicture(c.data, &frame, c.kind, 0, &answer), frame, c.name);
        EXPECT_EQ(answer, 0) << c.name;
        ExpectRedPicture(AskPicture(Compressed(c.data), &frame, c.kind, 1), frame, c.name);
    }
}

// Metafiles compress far better than ten to one; they still give their picture.
TEST(PictureService, CompressedPayloadsAboveAndBelowTenTimesTheirSize)
{
    const Rect frame{0, 0, 20, 40};
    const Bytes small = RedMetafile();
    const Bytes large = RedMetafile(5000);
    ASSERT_LT(small.size(), Compressed(small).size() * 10);
    ASSERT_GT(large.size(), Compressed(large).size() * 10);
    ExpectRedPicture(AskPicture(Compressed(small), &frame, 10, 1), frame, "below ten times");
    ExpectRedPicture(AskPicture(Compressed(large), &frame, 10, 1), frame, "above ten times");
}

TEST(PictureService, UnreadablePayloadsGiveNoPicture)
{
    const Bytes png = RedPNG();
    const Rect frame{0, 0, 20, 40}, empty{0, 0, 0, 40};
    Bytes damaged = Compressed(png);
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0x55;
    const Bytes compressed = Compressed(png);
    struct Case {
        const char* name;
        Bytes data;
        const Rect* frame;
        SInt16 kind;
        SInt16 compressed;
    } cases[] = {
        {"kind 9", png, &frame, 9, 0},
        {"no frame", png, nullptr, 8, 0},
        {"empty frame", png, &empty, 8, 0},
        {"no data", {}, &frame, 8, 0},
        {"not a PNG", Bytes(64, 0x42), &frame, 8, 0},
        {"damaged stream", damaged, &frame, 8, 1},
        {"cut stream", Bytes(compressed.begin(), compressed.end() - 6), &frame, 8, 1},
        {"not compressed", png, &frame, 8, 1},
        {"PICT that is not one", Bytes(64, 0), &frame, 7, 0},
    };
    for (const Case& c : cases) {
        SInt32 answer = -1;
        EXPECT_EQ(AskPicture(c.data, c.frame, c.kind, c.compressed, &answer), kUntouched) << c.name;
        EXPECT_EQ(answer, 0) << c.name;
    }
}

// Within a run's picture budget pictures are made until it is spent; the end of the run
// (SVCallbacks::SetCurrentDocument(nullptr)) ends the budget.
TEST(PictureService, TheRunsPicturesShareOneBudget)
{
    const Rect frame{0, 0, 20, 40};
    const Bytes dib = RedDib();
    PicHandle probe = AskPicture(dib, &frame, 2, 0);
    ASSERT_NE(probe, kUntouched);
    const size_t each = size_t(GetHandleSize(Handle(probe)));
    KillPicture(probe);

    StartPictureBudget(2 * each + each / 2);
    for (int i = 0; i < 2; ++i)
        ExpectRedPicture(AskPicture(dib, &frame, 2, 0), frame, "within the budget");
    EXPECT_EQ(AskPicture(dib, &frame, 2, 0), kUntouched);
    EXPECT_EQ(AskPicture(RedMetafile(), &frame, 10, 0), kUntouched);

    SVCallbacks::SetCurrentDocument(nullptr);
    ExpectRedPicture(AskPicture(dib, &frame, 2, 0), frame, "after the run");
}

TEST(Inflate, BoundsTheOutputAndRefusesDamage)
{
    const Bytes zeros(200000, 0);
    const Bytes packed = Compressed(zeros);
    ASSERT_LT(packed.size() * 100, zeros.size());
    std::vector<UInt8> out;
    EXPECT_FALSE(Inflate(packed.data(), packed.size(), out, zeros.size() - 1)); // a bomb for this bound
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(Inflate(packed.data(), packed.size(), out, zeros.size()));
    EXPECT_EQ(out, zeros);
    Bytes trailing = packed;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(Inflate(trailing.data(), trailing.size(), out, zeros.size()));
    EXPECT_FALSE(Inflate(packed.data(), packed.size() - 4, out, zeros.size()));
    EXPECT_FALSE(Inflate(zeros.data(), 100, out, zeros.size()));
    EXPECT_FALSE(Inflate(nullptr, 0, out, zeros.size()));
}

// A fake application: remembers what it was asked and answers as told.
class FakeApplication : public SVFontWarningHost {
public:
    bool installed = false;
    bool wants = true;
    SInt16 answer = 0;
    bool tick = false;
    int asked = 0;
    bool stored = false;

    bool IsScriptInstalled(UInt16) override { return installed; }
    bool WantsFontWarning() override { return wants; }
    SInt16 AskFontWarning(UInt16, bool& outDontShowAgain) override
    {
        ++asked;
        outDontShowAgain = tick;
        return answer;
    }
    void SetDontShowFontWarning() override { stored = true; }
};

UInt16 gScript = 0;

SInt16 FakeMatch(const XFont*, UInt16& outScript)
{
    outScript = gScript;
    return 42;
}

class FontService : public ::testing::Test {
protected:
    void SetUp() override
    {
        TCallBack::SetFontMatcher(&FakeMatch);
        TCallBack::SetFontWarningHost(&mApp);
        SVCallbacks::SetCurrentDocument(nullptr); // a new run
        gScript = 1;                              // Japanese
    }
    void TearDown() override
    {
        TCallBack::SetFontMatcher(nullptr);
        TCallBack::SetFontWarningHost(nullptr);
        SVCallbacks::SetCurrentDocument(nullptr);
    }
    // Asks as a plug-in does: selector 6; the result word comes back in the block.
    SInt32 Ask(SInt32& outResult)
    {
        XFont request{};
        std::strcpy(request.name, "MS Mincho");
        XCallBackBlock block{};
        block.selector = kXServiceFont;
        block.args[0] = reinterpret_cast<XCallBackArg>(&request);
        block.result = 99;
        const SInt32 number = TCallBack::CallBack(&block);
        outResult = block.result;
        return number;
    }
    FakeApplication mApp;
};

TEST_F(FontService, GoingOnWarnsOncePerRun)
{
    SInt32 result = 0;
    EXPECT_EQ(Ask(result), 42);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(mApp.asked, 1);
    EXPECT_FALSE(mApp.stored);
    EXPECT_EQ(Ask(result), 42);
    EXPECT_EQ(mApp.asked, 1); // shown once in a run
    SVCallbacks::SetCurrentDocument(nullptr);
    mApp.tick = true;
    EXPECT_EQ(Ask(result), 42);
    EXPECT_EQ(mApp.asked, 2);
    EXPECT_TRUE(mApp.stored); // the check box turns the warning off
}

TEST_F(FontService, CancellingEndsTheImport)
{
    mApp.answer = 1;
    mApp.tick = true;
    SInt32 result = 0;
    EXPECT_EQ(Ask(result), 42);
    EXPECT_EQ(result, -128);
    EXPECT_FALSE(mApp.stored);
}

TEST_F(FontService, NoWarningWhenNotDeserved)
{
    struct Case {
        const char* name;
        UInt16 script;
        bool installed;
        bool host;
    } cases[] = {
        {"Roman", 0, false, true},
        {"Central European", 29, false, true},
        {"uninterpreted", 32, false, true},
        {"beyond the table", 40, false, true},
        {"installed", 1, true, true},
        {"no application", 1, false, false},
    };
    for (const Case& c : cases) {
        SVCallbacks::SetCurrentDocument(nullptr);
        gScript = c.script;
        mApp.installed = c.installed;
        mApp.asked = 0;
        TCallBack::SetFontWarningHost(c.host ? &mApp : nullptr);
        SInt32 result = 1;
        EXPECT_EQ(Ask(result), 42) << c.name;
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(mApp.asked, 0) << c.name;
    }
}

TEST_F(FontService, PreferencesThatDoNotWantTheWarningStillMarkItHandled)
{
    mApp.wants = false;
    SInt32 result = 1;
    EXPECT_EQ(Ask(result), 42);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(mApp.asked, 0);
    mApp.wants = true;
    Ask(result);
    EXPECT_EQ(mApp.asked, 0); // handled for this run
}

// The service answers a name no family has under that spelling with a family of that name drawn by the
// matched one, held by the run's document, so exports write the workbook's name; the name the matched
// family bears as spelt there gets the matched family itself. The family goes with the document; a run
// without one keeps no name.
TEST_F(FontService, ANameNoFamilyHasGetsAFamilyOfItsOwn)
{
    TCallBack::SetFontMatcher([](const XFont*, UInt16& outScript) -> SInt16 {
        outScript = 0;
        return kFontTimes;
    });
    TCallBack::SetFontWarningHost(nullptr);
    const auto ask = [](const char* name) {
        XFont request {};
        std::strcpy(request.name, name);
        SInt32 result = 1;
        const SInt16 family = TCallBack::CallBackFont(&request, result);
        EXPECT_EQ(result, noErr);
        return family;
    };
    const struct {
        const char* name;
        const char* familyName;
    } cases[] = {{"Garamond Premier", "Garamond Premier"}, {"Helvetica", "Helvetica"}, {"TIMES", "TIMES"},
                 {"Times", "Times"}, {"", "Times"}};
    std::vector<SInt16> families;
    {
        const SVHostRun run(TCallBack::kMaxImportPictureBytes);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const SInt16 family = ask(c.name);
            EXPECT_EQ(FontFamilyNameUTF8(family), c.familyName);
            EXPECT_EQ(DrawingFontFamily(family), kFontTimes);
            if (family != kFontTimes)
                families.push_back(family);
        }
    }
    for (SInt16 family : families)
        EXPECT_EQ(FontFamilyNameUTF8(family), "") << family;
    for (const auto& c : cases)
        EXPECT_EQ(ask(c.name), kFontTimes) << c.name;
}

} // namespace

// A plug-in's message for the user: kept for the run, read to a bound and cut at a whole character, and
// forgotten when the next run starts.
TEST(MessageService, KeepsTheRunsMessageBoundedAndWhole)
{
    auto tell = [](const char* message) {
        XCallBackBlock block {};
        block.selector = kXServiceSetError;
        block.args[0] = reinterpret_cast<XCallBackArg>(message);
        EXPECT_EQ(TCallBack::CallBack(&block), 0);
    };
    tell("Characters were replaced in A2.");
    EXPECT_EQ(TCallBack::RunMessage(), "Characters were replaced in A2.");

    // An "é" (two bytes) across the bound is left out whole.
    std::string endless(TCallBack::kMaxRunMessage - 1, 'a');
    endless += "\xC3\xA9 and on and on";
    tell(endless.c_str());
    EXPECT_EQ(TCallBack::RunMessage(), std::string(TCallBack::kMaxRunMessage - 1, 'a'));

    tell(nullptr);
    EXPECT_EQ(TCallBack::RunMessage(), "");

    tell("left from before");
    SVPluginData missing {};
    SVParamBlock params {};
    EXPECT_NE(SVPluginHost::RunPlugin(missing, params), noErr);
    EXPECT_EQ(SVPluginHost::RunMessage(), "") << "a new run starts without one";
}
