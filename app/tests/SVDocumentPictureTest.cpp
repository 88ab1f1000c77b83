// Pictures of a real workbook through the real importer and the host's picture service:
// the images of an Open XML workbook arrive as real pictures.
#include "app/SVDocument.h"

#include "app/SVAppCore.h"
#include "app/tests/CallbackAppFixture.h"
#include "pluginhost/TCallBack.h"
#include "testing/CorpusTest.h"
#include "toolbox/imaging/tests/MetafileFixtures.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace pluginhosttest;

// The number of colours a picture shows drawn over a small world: a placeholder box has few.
size_t ColoursOf(PicHandle picture)
{
    qdtest::StWorld world(64, 64);
    const Rect dst{0, 0, 64, 64};
    DrawPicture(picture, &dst);
    std::set<UInt32> colours;
    for (SInt16 v = 0; v < 64; ++v)
        for (SInt16 h = 0; h < 64; ++h)
            colours.insert(qdtest::PixelAt(world.World(), h, v));
    return colours.size();
}

class DocumentPictureTest : public CallbackAppFixture {
protected:
    SVAppCore mApp;
};

TEST_F(DocumentPictureTest, OpenXMLImagesArriveAsRealPictures)
{
    const auto files = grixtest::CorpusFiles("xlsx");
    const auto found = std::find_if(files.begin(), files.end(), [](const fs::path& p) {
        return p.filename().string().find("resize_compare.xlsx") != std::string::npos;
    });
    GRIX_SKIP_WITHOUT_CORPUS(found == files.end());
    LookForImporters();
    SVDocument document(&mHost);
    const FSSpec file = SpecIn(found->parent_path(), found->filename().string());
    ASSERT_EQ(document.ImportDocument(&file), noErr);
    SVPictureList& pictures = document.GetPictureList();
    size_t real = 0;
    for (SInt32 i = 1; i <= SInt32(pictures.GetCount()); ++i) {
        SVPictureData entry{};
        if (PicHandle picture = pictures.GetPicture(i, kSVPictureZoom100, entry); picture && ColoursOf(picture) > 8)
            ++real;
    }
    // Two PNG images: without the service they would be placeholder boxes.
    EXPECT_EQ(pictures.GetCount(), 2u);
    EXPECT_EQ(real, 2u);
}

// An enhanced metafile's fonts go through the user's substitutions, as the workbook's own do: text in
// a font that is not installed takes the face the Fonts preferences give it.
TEST_F(DocumentPictureTest, MetafileFontsTakeTheUsersSubstitutions)
{
    auto width = [](const std::u16string& face) {
        imagetest::Emf emf;
        imagetest::EmfFont(emf, 1, -20, face).Record(37, {1}).Record(22, {24});
        imagetest::EmfText(emf, 2, 30, u"mmmm");
        const imagetest::Bytes data = emf.Data(199, 39);
        constexpr SInt16 kEnhancedMetafileKind = 3;
        const Rect frame{0, 0, 40, 200};
        PicHandle picture = nullptr;
        TCallBack::CallBackPicture(data.data(), SInt32(data.size()), &frame, kEnhancedMetafileKind, 0, &picture);
        if (!picture)
            return -1;
        qdtest::StWorld world(200, 40);
        DrawPicture(picture, &frame);
        KillPicture(picture);
        const Rect ink = qdtest::InkBox(world);
        return ink.right - ink.left;
    };
    MtchDefs entry{};
    const std::string from = "Nowhere Sans", to = "Courier";
    entry.fromName[0] = UInt8(from.size());
    std::copy(from.begin(), from.end(), entry.fromName + 1);
    entry.toName[0] = UInt8(to.size());
    std::copy(to.begin(), to.end(), entry.toName + 1);
    mApp.GetFontPrefs()->matchLists[0]->AddItem(entry);
    const int courier = width(u"Courier");
    ASSERT_GT(courier, 0);
    EXPECT_EQ(width(u"Nowhere Sans"), courier);
    EXPECT_NE(width(u"Times"), courier);
}

} // namespace
