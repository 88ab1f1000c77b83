// A small white world that the drawing layer paints into, at 72 device
// units per inch (resolution factors 1), and its comparison with an expected
// picture: a PNG in tests/golden, looked at once and kept. With
// GRIX_UPDATE_GOLDEN set, the PNGs are written there instead.
#pragma once

#include "plugins/excel/drawing/EsPrimitive.h"
#include "plugins/excel/drawing/EsRectWatcher.h"
#include "plugins/excel/drawing/EsResScaler.h"
#include "plugins/excel/drawing/shapes/EsShapeDef.h"
#include "toolbox/imaging/PNGDecoder.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace estest {

class EsCanvas {
public:
    EsCanvas(SInt16 width, SInt16 height) : mWorld(width, height), mWidth(width), mHeight(height)
    {
        sResScaler.SetResolutionFactor(1, 1);
        gRectWatcher.Init();
        EsPrimitive::sDrawFlags = 0;
        EsPrimitive::TurnDrawingOn();
        EsPrimitive::sCurrPtLoc = {0, 0};
    }
    ~EsCanvas() { EsPrimitive::sDrawFlags = 0; }

    CGrafPtr Port() const { return mWorld.World(); }
    UInt32 At(SInt16 h, SInt16 v) const { return qdtest::PixelAt(mWorld.World(), h, v); }
    bool IsWhite(SInt16 h, SInt16 v) const { return At(h, v) == 0xFFFFFF; }

    // "" when the world shows the expected picture, else what differs.
    std::string CompareWithGolden(const std::string& name) const
    {
        const std::string file = std::string(GRIX_DRAWING_GOLDEN) + "/" + name + ".png";
        if (std::getenv("GRIX_UPDATE_GOLDEN")) {
            qdtest::WritePNG(mWorld.World(), file);
            return "";
        }
        std::ifstream in(file, std::ios::binary);
        const std::vector<UInt8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ImagePixels golden;
        if (bytes.empty() || DecodePNG(bytes.data(), bytes.size(), golden) != noErr || golden.depth != 32)
            return "no golden picture " + file;
        if (golden.width != mWidth || golden.height != mHeight)
            return "the golden picture has another size";
        size_t differing = 0;
        std::string first;
        for (SInt16 v = 0; v < mHeight; ++v) {
            for (SInt16 h = 0; h < mWidth; ++h) {
                const UInt8* p = golden.pixels.data() + size_t(v) * golden.rowBytes + size_t(h) * 4;
                const UInt32 expected = UInt32(p[1]) << 16 | UInt32(p[2]) << 8 | p[3];
                if (expected != At(h, v) && differing++ == 0)
                    first = std::to_string(h) + "," + std::to_string(v);
            }
        }
        return differing ? std::to_string(differing) + " pixels differ from " + file + ", the first at " + first : "";
    }

private:
    qdtest::StWorld mWorld;
    SInt16 mWidth;
    SInt16 mHeight;
};

// A sub-shape block: its header (inside point, flags, modifier) and points.
inline std::unique_ptr<std::byte[]> OneShape(UInt16 flags, tagDPOINT inside, std::vector<tagDPOINT> points,
    tagRGBQUAD modifier = {0xFF, 0xFF, 0xFF, 0})
{
    auto block = std::make_unique<std::byte[]>(EsOneShape::SizeFor(points.size()));
    auto* shape = new (block.get()) EsOneShape {inside, modifier, flags, UInt16(points.size())};
    std::copy(points.begin(), points.end(), shape->Points());
    return block;
}

inline EsOneShape* ShapeIn(const std::unique_ptr<std::byte[]>& block)
{
    return reinterpret_cast<EsOneShape*>(block.get());
}

} // namespace estest

#define EXPECT_GOLDEN(canvas, name) EXPECT_EQ((canvas).CompareWithGolden(name), "")
