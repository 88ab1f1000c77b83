// Every real PICT of the corpus plays; the ones holding QuickTime images are
// not blank. PNGs of them go to the test-output folder for a look.
#include "testing/CorpusTest.h"
#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

namespace {

// Returns the path even when the folder could not be made: the error code overload reports failure
// in ec instead of throwing.
std::filesystem::path OutputFolder(const char* kind)
{
    const std::filesystem::path folder = std::filesystem::path(GRIX_IMAGING_OUTPUT) / kind;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// Pixels that are not white, in the whole port.
long InkOf(CGrafPtr port, const Rect& bounds)
{
    long ink = 0;
    for (SInt16 v = bounds.top; v < bounds.bottom; ++v)
        for (SInt16 h = bounds.left; h < bounds.right; ++h)
            ink += qdtest::PixelAt(port, h, v) != 0xFFFFFF;
    return ink;
}

TEST(PictureCorpus, EveryPictPlays)
{
    const auto files = grixtest::CorpusFiles("pict");
    // With no files the loop below would pass without checking anything.
    GRIX_SKIP_WITHOUT_CORPUS(files.empty());
    const auto out = OutputFolder("pict");
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const imagetest::Bytes bytes = imagetest::ReadFile(file.string());
        PicHandle picture = nullptr;
        Rect natural{};
        // A failed import ends the whole test, so the files after it are not played.
        ASSERT_EQ(ImportPicture(bytes.data(), bytes.size(), 'PICT', file.filename().c_str(), nullptr, &picture, &natural),
                  noErr);
        // Capped before the cast, as the difference of two coordinates can exceed an SInt16. Each
        // side is capped alone: 4000 by 1000 is drawn squeezed into 2000 by 1000.
        const SInt16 width = SInt16(std::min(natural.right - natural.left, 2000));
        const SInt16 height = SInt16(std::min(natural.bottom - natural.top, 2000));
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        qdtest::StWorld world(width, height);
        // A Rect lists top, left, bottom, right, so height comes before width.
        const Rect dst{0, 0, height, width};
        DrawPicture(picture, &dst);
        const bool quickTime = file.filename().string().find("qt_") != std::string::npos
            || file.filename().string().find("foo") != std::string::npos
            || file.filename().string().find("u2") != std::string::npos;
        if (quickTime) {
            // More than a quarter of the pixels must be inked: over 2000 of them at 100 by 80.
            // EXPECT lets a blank picture still reach its PNG and KillPicture.
            EXPECT_GT(InkOf(world.World(), dst), long(width) * height / 4);
        }
        qdtest::WritePNG(world.World(), out / (file.filename().string() + ".png"));
        KillPicture(picture);
    }
}

} // namespace
