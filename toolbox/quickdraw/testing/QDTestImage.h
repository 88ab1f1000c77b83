// Looking at pixels in tests: read a pixel, compare a port with ASCII art, write a PNG.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qdtest {

/// The colour (0x00RRGGBB) of the pixel at local (h, v) of the port; 0xFFFFFFFF outside its pixels.
UInt32 PixelAt(CGrafPtr port, SInt16 h, SInt16 v);

/// The box of the port's pixels that are not the paper's colour (0x00RRGGBB); empty when there are none.
Rect InkBox(CGrafPtr port, UInt32 paper = 0xFFFFFF);

/// How many 8-connected pieces the port's pixels of the ink's colour (0x00RRGGBB) make.
int InkPieces(CGrafPtr port, UInt32 ink = 0x000000);

/// The port's pixels as text, one string per row, one character per pixel: each colour is
/// looked up in the legend (colour -> character); colours not in it show as '?'.
std::vector<std::string> AsciiOf(CGrafPtr port, const std::map<UInt32, char>& legend);

/// The default legend: white '.', black '#'.
const std::map<UInt32, char>& BlackWhite();

/// Compares the whole port with the expected rows; on a mismatch the message shows both.
std::string CompareWithAscii(CGrafPtr port, const std::vector<std::string>& expected,
                             const std::map<UInt32, char>& legend = BlackWhite());

/// Writes the port's pixels as an RGB PNG; false when the file cannot be written.
bool WritePNG(CGrafPtr port, const std::filesystem::path& path);

/// Compares the port's pixels with a PNG fixture (RGB, same size). On a mismatch the port is written
/// beside it as NAME.actual.png and the message says where and how much differs. With the
/// environment variable GRIX_UPDATE_FIXTURES set, writes the fixture instead (look at it before
/// committing it).
std::string CompareWithPNG(CGrafPtr port, const std::filesystem::path& fixture);

/// An offscreen world, current for the object's life; the previous port comes back after.
class StWorld {
public:
    StWorld(SInt16 width, SInt16 height, SInt16 depth = 32, CTabHandle table = nullptr);
    ~StWorld();
    StWorld(const StWorld&) = delete;
    StWorld& operator=(const StWorld&) = delete;
    GWorldPtr World() const { return mWorld; }
    operator GWorldPtr() const { return mWorld; }

private:
    GWorldPtr mWorld = nullptr;
    CGrafPtr mSavedPort = nullptr;
    GDHandle mSavedDevice = nullptr;
};

} // namespace qdtest

/// gtest helper: EXPECT_QD_PIXELS(port, rows) or EXPECT_QD_PIXELS(port, rows, legend).
#define EXPECT_QD_PIXELS(...) EXPECT_EQ(qdtest::CompareWithAscii(__VA_ARGS__), "")
/// gtest helper: EXPECT_QD_PNG(port, fixture path).
#define EXPECT_QD_PNG(port, fixture) EXPECT_EQ(qdtest::CompareWithPNG(port, fixture), "")
