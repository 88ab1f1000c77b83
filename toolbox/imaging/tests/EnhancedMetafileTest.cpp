// Enhanced metafile playback: the frame, the mapping, shapes, polygons,
// lines, bitmaps, and damaged records; bitmaps without a file header.
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using imagetest::Bytes;

void Put32(Bytes& b, UInt32 v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(UInt8(v >> (8 * i)));
}

// An enhanced metafile built record by record: the header (bounds in device
// units, frame in hundredths of a millimetre), the records, the end.
class Emf {
public:
    Emf& Record(UInt32 type, std::initializer_list<SInt32> words, const Bytes& tail = {})
    {
        Bytes r;
        Put32(r, type);
        Put32(r, UInt32(8 + words.size() * 4 + ((tail.size() + 3) & ~size_t(3))));
        for (const SInt32 w : words)
            Put32(r, UInt32(w));
        r.insert(r.end(), tail.begin(), tail.end());
        r.resize((r.size() + 3) & ~size_t(3), 0);
        mRecords.insert(mRecords.end(), r.begin(), r.end());
        return *this;
    }
    Bytes Data(SInt32 right, SInt32 bottom, UInt16 handles = 4) const
    {
        Bytes out;
        Put32(out, 1);
        Put32(out, 88);
        for (SInt32 v : {0, 0, right, bottom, 0, 0, right * 2540 / 72, bottom * 2540 / 72})
            Put32(out, UInt32(v));
        Put32(out, 0x464D4520);
        Put32(out, 0x10000);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, handles); // and the reserved half
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        for (SInt32 v : {1024, 768, 320, 240})
            Put32(out, UInt32(v));
        out.insert(out.end(), mRecords.begin(), mRecords.end());
        Put32(out, 14);
        Put32(out, 20);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 20);
        return out;
    }

private:
    Bytes mRecords;
};

// A 2 x 2 bitmap of 24 bits: blue, green on top; red, white below (rows bottom-up).
Bytes SmallDib()
{
    Bytes b;
    for (UInt32 v : {40u, 2u, 2u})
        Put32(b, v);
    b.push_back(1), b.push_back(0), b.push_back(24), b.push_back(0);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    const UInt8 rows[] = {0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    b.insert(b.end(), rows, rows + sizeof rows);
    return b;
}

PicHandle Play(const Bytes& data, Rect* natural = nullptr)
{
    PicHandle picture = nullptr;
    EXPECT_EQ(PlayEnhancedMetafile(data.data(), data.size(), picture, natural), noErr);
    return picture;
}

} // namespace

TEST(EnhancedMetafile, DrawsItsRecordsInItsBounds)
{
    const Bytes dib = SmallDib();
    Bytes stretch;
    const SInt32 bmi = 80, bits = 80 + 40;
    Emf emf;
    emf.Record(39, {1, 0, 0x0000FF, 0})     // a red brush in slot 1
        .Record(37, {1})                      // selected
        .Record(37, {SInt32(0x80000008)})     // the null pen
        .Record(43, {2, 2, 20, 12})           // a rectangle
        .Record(38, {2, 0, 1, 0, 0x00FF00})   // a green pen
        .Record(37, {2})
        .Record(27, {0, 30})                  // a line across
        .Record(54, {39, 30})
        .Record(37, {SInt32(0x80000005)})     // the null brush
        .Record(87, {0, 0, 40, 40, 3}, [] {   // a polyline of 16-bit points
            Bytes p;
            for (SInt16 v : {22, 2, 38, 2, 38, 12})
                p.push_back(UInt8(v)), p.push_back(UInt8(v >> 8));
            return p;
        }())
        .Record(81, {0, 0, 0, 0, 30, 34, 0, 0, 2, 2, bmi, 40, bits, 16, 0, 0xCC0020, 4, 4}, dib);
    Rect natural;
    PicHandle picture = Play(emf.Data(39, 39), &natural);
    ASSERT_NE(picture, nullptr);
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    EXPECT_EQ(frame.right, 40);
    EXPECT_EQ(frame.bottom, 40);
    EXPECT_EQ(natural.right, 39);
    qdtest::StWorld world(40, 40);
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world, 10, 6), 0xFF0000u);  // the rectangle's brush
    EXPECT_EQ(qdtest::PixelAt(world, 1, 1), 0xFFFFFFu);   // outside it, no pen
    EXPECT_EQ(qdtest::PixelAt(world, 20, 30), 0x00FF00u); // the line
    EXPECT_EQ(qdtest::PixelAt(world, 38, 6), 0x00FF00u);  // the polyline
    EXPECT_EQ(qdtest::PixelAt(world, 30, 34), 0x0000FFu); // the bitmap's top-left pixel
    EXPECT_EQ(qdtest::PixelAt(world, 33, 37), 0xFFFFFFu); // its bottom-right pixel
}

// A bitmap laid with AND keeps the ground where it is white.
TEST(EnhancedMetafile, BitmapsKeepTheGroundTheirRasterOperationKeeps)
{
    const SInt32 bmi = 80, bits = 80 + 40;
    Emf emf;
    emf.Record(81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, bmi, 40, bits, 16, 0, 0x8800C6, 2, 2}, SmallDib());
    PicHandle picture = Play(emf.Data(1, 1));
    ASSERT_NE(picture, nullptr);
    qdtest::StWorld world(2, 2);
    const RGBColor grey{0x8080, 0x8080, 0x8080};
    const Rect frame{0, 0, 2, 2};
    RGBForeColor(&grey);
    PaintRect(&frame);
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world, 0, 0), 0x0000FFu);
    EXPECT_EQ(qdtest::PixelAt(world, 1, 1), 0x808080u);
}

TEST(EnhancedMetafile, MapsTheWindowOntoTheViewport)
{
    // Logical units ten times the device's: the rectangle lands at a tenth.
    Emf emf;
    emf.Record(17, {8})
        .Record(9, {400, 400})
        .Record(11, {40, 40})
        .Record(39, {1, 0, 0x000000, 0})
        .Record(37, {1})
        .Record(43, {100, 100, 300, 300});
    PicHandle picture = Play(emf.Data(39, 39));
    ASSERT_NE(picture, nullptr);
    qdtest::StWorld world(40, 40);
    const Rect frame {0, 0, 40, 40};
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world, 20, 20), 0u);
    EXPECT_EQ(qdtest::PixelAt(world, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(qdtest::PixelAt(world, 35, 35), 0xFFFFFFu);
}

TEST(EnhancedMetafile, DamagedDataGivesAnErrorOrWhatItHolds)
{
    Emf emf;
    emf.Record(39, {1, 0, 0, 0}).Record(37, {1}).Record(43, {2, 2, 20, 12});
    const Bytes good = emf.Data(39, 39);
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        PicHandle picture = nullptr;
        const OSErr error = PlayEnhancedMetafile(good.data(), cut, picture, nullptr);
        if (cut < 88) {
            EXPECT_EQ(error, codecBadDataErr);
        } else {
            EXPECT_EQ(error, noErr);
            KillPicture(picture);
        }
    }
    // Counts and offsets past the record, handles past the table, destinations past the
    // coordinates' range, a record of size 0.
    const Bytes dib = SmallDib();
    Emf hostile;
    hostile.Record(86, {0, 0, 40, 40, 0x7FFFFFFF})
        .Record(81, {0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0xCC0020, 4, 4}, dib)
        .Record(76, {0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 4, 4, 0xCC0020, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 40,
                        140, 16}, dib)
        .Record(91, {0, 0, 40, 40, 0x40000000, 5, 3})
        .Record(84, {0, 0, 40, 40, 1, 0, 0, 5, 5, 100000, 4000, 0})
        .Record(81, {0, 0, 0, 0, 30, 34, 0, 0, 2, 2, 4000, 40, 9000, 16, 0, 0, 4, 4})
        .Record(38, {99, 0, 1, 0, 0})
        .Record(37, {99})
        .Record(44, {0, 0, 40, 40, 0x7FFFFFFF, 0x7FFFFFFF}) // corners past any picture
        .Record(34, {-1000})
        .Record(5, {0, 0, 0, 0, 1})
        .Record(0, {});
    PicHandle picture = Play(hostile.Data(39, 39));
    EXPECT_NE(picture, nullptr);
    KillPicture(picture);
    EXPECT_FALSE(IsEnhancedMetafile(good.data(), 40));
}

TEST(EnhancedMetafile, ImportedByKind)
{
    Emf emf;
    emf.Record(39, {1, 0, 0xFF0000, 0}).Record(37, {1}).Record(43, {0, 0, 39, 39});
    const Bytes data = emf.Data(39, 19);
    EXPECT_EQ(GuessImageFormat(data.data(), data.size(), 0, nullptr), ImageFormat::EMF);
    const Bytes dib = SmallDib();
    EXPECT_EQ(GuessImageFormat(dib.data(), dib.size(), 'DIB ', nullptr), ImageFormat::DIB);
    EXPECT_EQ(GuessImageFormat(dib.data(), dib.size(), 0, nullptr), ImageFormat::Unknown);
    const Rect frame {0, 0, 20, 40};
    PicHandle picture = nullptr;
    ASSERT_EQ(ImportPicture(dib.data(), dib.size(), 'DIB ', nullptr, &frame, &picture, nullptr), noErr);
    qdtest::StWorld world(40, 20);
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world, 5, 5), 0x0000FFu);
    EXPECT_EQ(qdtest::PixelAt(world, 35, 15), 0xFFFFFFu);
    // A BMP file: its 14-byte file header, then the same bitmap.
    Bytes bmp {'B', 'M'};
    Put32(bmp, UInt32(14 + dib.size()));
    Put32(bmp, 0);
    Put32(bmp, 54);
    bmp.insert(bmp.end(), dib.begin(), dib.end());
    ASSERT_EQ(ImportPicture(bmp.data(), bmp.size(), 0, nullptr, &frame, &picture, nullptr), noErr);
    KillPicture(picture);
}
