# The preset shapes' definitions, one 'ShDf' per shape type: written by
# tools/preset-shapes/generate.py, do not edit. Big-endian: width, height,
# text insets top, left, bottom, right, 0, sub-shape count; per sub-shape the
# colour modifier (red, green, blue factors, tint), inside point, flags,
# point count and points.

# 0 NotPrimitive: the fallback definition
resource 'ShDf' 0 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 1 Rectangle
resource 'ShDf' 1 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 0 int16 0 int16 21600 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 0 int16 0
}

# 2 RoundRectangle
resource 'ShDf' 2 {
    int16 720 int16 720  int16 35 int16 35 int16 35 int16 35  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0833 int16 3
        int16 0 int16 0 int16 720 int16 720 int16 240 int16 240
}

# 3 Ellipse
resource 'ShDf' 3 {
    int16 21600 int16 21600  int16 3163 int16 3163 int16 3163 int16 3163  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x1033 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 4 Diamond
resource 'ShDf' 4 {
    int16 21600 int16 21600  int16 5400 int16 5400 int16 5400 int16 5400  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 10800 int16 0 int16 21600 int16 10800 int16 10800 int16 21600 int16 0 int16 10800 int16 10800 int16 0
}

# 5 IsocelesTriangle
resource 'ShDf' 5 {
    int16 720 int16 720  int16 360 int16 180 int16 120 int16 180  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 540  int16 0x0233 int16 4
        int16 0 int16 720 int16 360 int16 0 int16 720 int16 720 int16 0 int16 720
}

# 6 RightTriangle
resource 'ShDf' 6 {
    int16 21600 int16 21600  int16 12700 int16 1900 int16 1900 int16 8900  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10125 int16 20250  int16 0x0233 int16 4
        int16 0 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 0 int16 0
}

# 7 Parallelogram
resource 'ShDf' 7 {
    int16 720 int16 720  int16 172 int16 157 int16 172 int16 157  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 5
        int16 178 int16 0 int16 720 int16 0 int16 542 int16 720 int16 0 int16 720 int16 178 int16 0
}

# 8 Trapezoid
resource 'ShDf' 8 {
    int16 720 int16 720  int16 202 int16 172 int16 202 int16 172  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 5
        int16 0 int16 0 int16 720 int16 0 int16 542 int16 720 int16 178 int16 720 int16 0 int16 0
}

# 9 Hexagon
resource 'ShDf' 9 {
    int16 832 int16 720  int16 120 int16 139 int16 120 int16 139  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 416 int16 360  int16 0x0233 int16 7
        int16 0 int16 360 int16 208 int16 0 int16 624 int16 0 int16 832 int16 360 int16 624 int16 720 int16 208 int16 720 int16 0 int16 360
}

# 10 Octagon
resource 'ShDf' 10 {
    int16 720 int16 720  int16 106 int16 106 int16 106 int16 106  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 9
        int16 0 int16 211 int16 211 int16 0 int16 509 int16 0 int16 720 int16 211 int16 720 int16 509 int16 509 int16 720 int16 211 int16 720 int16 0 int16 509 int16 0 int16 211
}

# 11 Plus
resource 'ShDf' 11 {
    int16 720 int16 720  int16 180 int16 180 int16 180 int16 180  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 13
        int16 0 int16 180 int16 180 int16 180 int16 180 int16 0 int16 540 int16 0 int16 540 int16 180 int16 720 int16 180 int16 720 int16 540 int16 540 int16 540 int16 540 int16 720 int16 180 int16 720 int16 180 int16 540 int16 0 int16 540 int16 0 int16 180
}

# 12 Star
resource 'ShDf' 12 {
    int16 21600 int16 21600  int16 8256 int16 6722 int16 6140 int16 6722  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 11
        int16 10797 int16 0 int16 8278 int16 8256 int16 0 int16 8256 int16 6722 int16 13405 int16 4198 int16 21600 int16 10797 int16 16580 int16 17401 int16 21600 int16 14878 int16 13405 int16 21600 int16 8256 int16 13321 int16 8256 int16 10797 int16 0
}

# 13 Arrow
resource 'ShDf' 13 {
    int16 769 int16 382  int16 95 int16 0 int16 95 int16 97  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 673 int16 191  int16 0x0233 int16 8
        int16 0 int16 95 int16 577 int16 95 int16 577 int16 0 int16 769 int16 191 int16 577 int16 382 int16 577 int16 287 int16 0 int16 287 int16 0 int16 95
}

# 14 ThickArrow: the data has no geometry for it: the arrow's
resource 'ShDf' 14 {
    int16 769 int16 382  int16 95 int16 0 int16 95 int16 97  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 673 int16 191  int16 0x0233 int16 8
        int16 0 int16 95 int16 577 int16 95 int16 577 int16 0 int16 769 int16 191 int16 577 int16 382 int16 577 int16 287 int16 0 int16 287 int16 0 int16 95
}

# 15 HomePlate
resource 'ShDf' 15 {
    int16 679 int16 382  int16 0 int16 0 int16 0 int16 51  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 340 int16 191  int16 0x0233 int16 6
        int16 0 int16 0 int16 577 int16 0 int16 679 int16 191 int16 577 int16 382 int16 0 int16 382 int16 0 int16 0
}

# 16 Cube: top face lighter, side darker
resource 'ShDf' 16 {
    int16 720 int16 720  int16 178 int16 0 int16 0 int16 178  int16 0 int16 5
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 7
        int16 0 int16 178 int16 178 int16 0 int16 720 int16 0 int16 720 int16 542 int16 542 int16 720 int16 0 int16 720 int16 0 int16 178
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 178 int16 178 int16 0 int16 720 int16 0 int16 542 int16 178 int16 0 int16 178
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 542 int16 178 int16 720 int16 0 int16 720 int16 542 int16 542 int16 720 int16 542 int16 178
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 271 int16 449  int16 0x0202 int16 2
        int16 542 int16 178 int16 542 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 89  int16 0x0202 int16 3
        int16 0 int16 178 int16 542 int16 178 int16 720 int16 0
}

# 17 Balloon: the rounded-rectangle callout at its defaults
resource 'ShDf' 17 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 8
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x2093 int16 3
        int16 0 int16 320 int16 240 int16 480 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x02C3 int16 4
        int16 0 int16 400 int16 0 int16 280 int16 0 int16 200 int16 0 int16 80
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x20C3 int16 3
        int16 0 int16 0 int16 240 int16 160 int16 2700 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x02C3 int16 4
        int16 120 int16 0 int16 300 int16 0 int16 420 int16 0 int16 600 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x20C3 int16 3
        int16 480 int16 0 int16 720 int16 160 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x02C3 int16 4
        int16 720 int16 80 int16 720 int16 200 int16 720 int16 280 int16 720 int16 400
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x20C3 int16 3
        int16 480 int16 320 int16 720 int16 480 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 210 int16 479  int16 0x0263 int16 4
        int16 600 int16 480 int16 300 int16 480 int16 44 int16 576 int16 120 int16 480
}

# 18 Seal: the 16-point seal's: the data maps it there
resource 'ShDf' 18 {
    int16 720 int16 720  int16 164 int16 164 int16 164 int16 164  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 33
        int16 0 int16 360 int16 89 int16 306 int16 27 int16 222 int16 130 int16 206 int16 105 int16 105 int16 206 int16 130 int16 222 int16 27 int16 306 int16 89 int16 360 int16 0 int16 414 int16 89 int16 498 int16 27 int16 514 int16 130 int16 615 int16 105 int16 590 int16 206 int16 693 int16 222 int16 631 int16 306 int16 720 int16 360 int16 631 int16 414 int16 693 int16 498 int16 590 int16 514 int16 615 int16 615 int16 514 int16 590 int16 498 int16 693 int16 414 int16 631 int16 360 int16 720 int16 306 int16 631 int16 222 int16 693 int16 206 int16 590 int16 105 int16 615 int16 130 int16 514 int16 27 int16 498 int16 89 int16 414 int16 0 int16 360
}

# 19 Arc: the whole circle: the adjuster boxes the arc it keeps
resource 'ShDf' 19 {
    int16 1440 int16 1440  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 1000 int16 400  int16 0x0281 int16 3
        int16 1440 int16 720 int16 720 int16 720 int16 720 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 1000 int16 400  int16 0x2041 int16 3
        int16 0 int16 0 int16 1440 int16 1440 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 720  int16 0x6002 int16 3
        int16 0 int16 0 int16 1440 int16 1440 int16 0 int16 900
}

# 20 Line
resource 'ShDf' 20 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x4202 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 21 Plaque
resource 'ShDf' 21 {
    int16 720 int16 720  int16 85 int16 85 int16 85 int16 85  int16 0 int16 8
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0xA093 int16 3
        int16 -120 int16 -120 int16 120 int16 120 int16 1800 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C3 int16 2
        int16 120 int16 0 int16 600 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 0  int16 0xA0C3 int16 3
        int16 600 int16 -120 int16 840 int16 120 int16 2700 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C3 int16 2
        int16 720 int16 120 int16 720 int16 600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 720  int16 0xA0C3 int16 3
        int16 600 int16 600 int16 840 int16 840 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C3 int16 2
        int16 600 int16 720 int16 120 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 720  int16 0xA0C3 int16 3
        int16 -120 int16 600 int16 120 int16 840 int16 900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0263 int16 2
        int16 0 int16 600 int16 0 int16 120
}

# 22 Can: top lighter
resource 'ShDf' 22 {
    int16 480 int16 720  int16 178 int16 0 int16 89 int16 0  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 240 int16 360  int16 0x0293 int16 2
        int16 0 int16 89 int16 0 int16 631
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 240 int16 360  int16 0x20C3 int16 3
        int16 0 int16 542 int16 480 int16 720 int16 2700 int16 -1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 240 int16 360  int16 0x02C3 int16 2
        int16 480 int16 631 int16 480 int16 89
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 240 int16 360  int16 0x2063 int16 3
        int16 0 int16 0 int16 480 int16 178 int16 900 int16 -1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 240 int16 89  int16 0x1001 int16 2
        int16 0 int16 0 int16 480 int16 178
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 240 int16 89  int16 0x1032 int16 2
        int16 0 int16 0 int16 480 int16 178
}

# 23 Donut
resource 'ShDf' 23 {
    int16 720 int16 720  int16 0 int16 0 int16 0 int16 0  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x1032 int16 2
        int16 0 int16 0 int16 720 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x9032 int16 2
        int16 180 int16 180 int16 540 int16 540
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 90  int16 0x1081 int16 2
        int16 0 int16 0 int16 720 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 90  int16 0x02C1 int16 2
        int16 360 int16 0 int16 360 int16 180
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 90  int16 0x10C1 int16 2
        int16 180 int16 180 int16 540 int16 540
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 90  int16 0x0241 int16 2
        int16 360 int16 180 int16 360 int16 0
}

# 24 TextSimple: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 24 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 25 TextOctagon: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 25 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 26 TextHexagon: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 26 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 27 TextCurve: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 27 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 28 TextWave: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 28 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 29 TextRing: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 29 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 30 TextOnCurve: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 30 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 31 TextOnRing: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 31 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 32 StraightConnector1
resource 'ShDf' 32 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x4202 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 33 BentConnector2
resource 'ShDf' 33 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x4202 int16 3
        int16 0 int16 0 int16 21600 int16 0 int16 21600 int16 21600
}

# 34 BentConnector3
resource 'ShDf' 34 {
    int16 720 int16 720  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x4202 int16 4
        int16 0 int16 0 int16 360 int16 0 int16 360 int16 720 int16 720 int16 720
}

# 35 BentConnector4
resource 'ShDf' 35 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x4202 int16 5
        int16 0 int16 0 int16 10800 int16 0 int16 10800 int16 10800 int16 21600 int16 10800 int16 21600 int16 21600
}

# 36 BentConnector5
resource 'ShDf' 36 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 6075 int16 1350  int16 0x4202 int16 6
        int16 0 int16 0 int16 10800 int16 0 int16 10800 int16 10800 int16 10800 int16 10800 int16 10800 int16 21600 int16 21600 int16 21600
}

# 37 CurvedConnector2
resource 'ShDf' 37 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x4102 int16 4
        int16 0 int16 0 int16 10800 int16 0 int16 21600 int16 10800 int16 21600 int16 21600
}

# 38 CurvedConnector3: two quarter arcs: the adjuster may turn either into a straight line
resource 'ShDf' 38 {
    int16 720 int16 720  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x6082 int16 3
        int16 -360 int16 0 int16 360 int16 720 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x6042 int16 3
        int16 360 int16 0 int16 1080 int16 720 int16 -900 int16 -900
}

# 39 CurvedConnector4
resource 'ShDf' 39 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x4182 int16 4
        int16 0 int16 0 int16 5400 int16 0 int16 10800 int16 2700 int16 10800 int16 5400
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x41C2 int16 4
        int16 10800 int16 5400 int16 10800 int16 8100 int16 13500 int16 10800 int16 16200 int16 10800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x4142 int16 4
        int16 16200 int16 10800 int16 18900 int16 10800 int16 21600 int16 16200 int16 21600 int16 21600
}

# 40 CurvedConnector5
resource 'ShDf' 40 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 15717 int16 18900  int16 0x4182 int16 4
        int16 0 int16 0 int16 5400 int16 0 int16 10800 int16 2700 int16 10800 int16 5400
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 15717 int16 18900  int16 0x41C2 int16 4
        int16 10800 int16 5400 int16 10800 int16 8100 int16 10800 int16 10800 int16 10800 int16 10800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 15717 int16 18900  int16 0x41C2 int16 4
        int16 10800 int16 10800 int16 10800 int16 10800 int16 10800 int16 13500 int16 10800 int16 16200
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 15717 int16 18900  int16 0x4142 int16 4
        int16 10800 int16 16200 int16 10800 int16 18900 int16 16200 int16 21600 int16 21600 int16 21600
}

# 41 Callout1: text box
resource 'ShDf' 41 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0401 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x4202 int16 2
        int16 -276 int16 540 int16 -60 int16 90
}

# 42 Callout2: text box
resource 'ShDf' 42 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0401 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 -198 int16 315  int16 0x4202 int16 3
        int16 -336 int16 540 int16 -120 int16 90 int16 -60 int16 90
}

# 43 Callout3: text box
resource 'ShDf' 43 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0401 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 780 int16 315  int16 0x4202 int16 4
        int16 780 int16 540 int16 840 int16 480 int16 840 int16 90 int16 780 int16 90
}

# 44 AccentCallout1: text box, accent bar
resource 'ShDf' 44 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0401 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x4202 int16 2
        int16 -276 int16 540 int16 -60 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0202 int16 2
        int16 -60 int16 0 int16 -60 int16 480
}

# 45 AccentCallout2: text box, accent bar
resource 'ShDf' 45 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0401 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 -198 int16 315  int16 0x4202 int16 3
        int16 -336 int16 540 int16 -120 int16 90 int16 -60 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0202 int16 2
        int16 -60 int16 0 int16 -60 int16 480
}

# 46 AccentCallout3: text box, accent bar
resource 'ShDf' 46 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0401 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 780 int16 315  int16 0x4202 int16 4
        int16 780 int16 540 int16 840 int16 480 int16 840 int16 90 int16 780 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0202 int16 2
        int16 780 int16 0 int16 780 int16 480
}

# 47 BorderCallout1: text box, border
resource 'ShDf' 47 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0433 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x4202 int16 2
        int16 -276 int16 540 int16 -60 int16 90
}

# 48 BorderCallout2: text box, border
resource 'ShDf' 48 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0433 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 -198 int16 315  int16 0x4202 int16 3
        int16 -336 int16 540 int16 -120 int16 90 int16 -60 int16 90
}

# 49 BorderCallout3: text box, border
resource 'ShDf' 49 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0433 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 780 int16 315  int16 0x4202 int16 4
        int16 780 int16 540 int16 840 int16 480 int16 840 int16 90 int16 780 int16 90
}

# 50 AccentBorderCallout1: text box, border, accent bar
resource 'ShDf' 50 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0433 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x4202 int16 2
        int16 -276 int16 540 int16 -60 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0202 int16 2
        int16 -60 int16 0 int16 -60 int16 480
}

# 51 AccentBorderCallout2: text box, border, accent bar
resource 'ShDf' 51 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0433 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 -198 int16 315  int16 0x4202 int16 3
        int16 -336 int16 540 int16 -120 int16 90 int16 -60 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0202 int16 2
        int16 -60 int16 0 int16 -60 int16 480
}

# 52 AccentBorderCallout3: text box, border, accent bar
resource 'ShDf' 52 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0433 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 780 int16 315  int16 0x4202 int16 4
        int16 780 int16 540 int16 840 int16 480 int16 840 int16 90 int16 780 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0202 int16 2
        int16 780 int16 0 int16 780 int16 480
}

# 53 Ribbon: the folds behind the band darker
resource 'ShDf' 53 {
    int16 956 int16 480  int16 60 int16 240 int16 0 int16 240  int16 0 int16 22
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x0293 int16 5
        int16 628 int16 0 int16 956 int16 0 int16 868 int16 210 int16 956 int16 420 int16 716 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x02C3 int16 2
        int16 716 int16 420 int16 716 int16 465
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x20C3 int16 3
        int16 652 int16 450 int16 716 int16 480 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 240  int16 0x02C3 int16 2
        int16 684 int16 480 int16 272 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x20C3 int16 3
        int16 240 int16 450 int16 304 int16 480 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x02C3 int16 2
        int16 240 int16 465 int16 240 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x02C3 int16 5
        int16 240 int16 420 int16 0 int16 420 int16 88 int16 210 int16 0 int16 0 int16 328 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x20C3 int16 3
        int16 296 int16 0 int16 360 int16 30 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x02C3 int16 2
        int16 360 int16 15 int16 360 int16 60
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 240  int16 0x02C3 int16 2
        int16 360 int16 60 int16 596 int16 60
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x02C3 int16 2
        int16 596 int16 60 int16 596 int16 15
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x2063 int16 3
        int16 596 int16 0 int16 660 int16 30 int16 2700 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 15  int16 0x2083 int16 3
        int16 296 int16 0 int16 360 int16 30 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 300 int16 45  int16 0x02C3 int16 2
        int16 328 int16 30 int16 272 int16 30
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 300 int16 45  int16 0x20C3 int16 3
        int16 240 int16 30 int16 304 int16 60 int16 0 int16 -1800
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 300 int16 45  int16 0x0243 int16 2
        int16 272 int16 60 int16 360 int16 60
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 15  int16 0x2083 int16 3
        int16 596 int16 0 int16 660 int16 30 int16 2700 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 656 int16 45  int16 0x02C3 int16 2
        int16 628 int16 30 int16 684 int16 30
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 656 int16 45  int16 0x20C3 int16 3
        int16 652 int16 30 int16 716 int16 60 int16 0 int16 1800
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 656 int16 45  int16 0x0243 int16 2
        int16 684 int16 60 int16 596 int16 60
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 240  int16 0x0202 int16 2
        int16 240 int16 45 int16 240 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 240  int16 0x0202 int16 2
        int16 716 int16 45 int16 716 int16 420
}

# 54 Ribbon2: the folds behind the band darker
resource 'ShDf' 54 {
    int16 956 int16 480  int16 0 int16 240 int16 60 int16 240  int16 0 int16 22
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x0293 int16 5
        int16 716 int16 60 int16 956 int16 60 int16 868 int16 270 int16 956 int16 480 int16 628 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x20C3 int16 3
        int16 596 int16 450 int16 660 int16 480 int16 -1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x02C3 int16 2
        int16 596 int16 465 int16 596 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 240  int16 0x02C3 int16 2
        int16 596 int16 420 int16 360 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x02C3 int16 2
        int16 360 int16 420 int16 360 int16 465
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x20C3 int16 3
        int16 296 int16 450 int16 360 int16 480 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x02C3 int16 5
        int16 328 int16 480 int16 0 int16 480 int16 88 int16 270 int16 0 int16 60 int16 240 int16 60
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x02C3 int16 2
        int16 240 int16 60 int16 240 int16 15
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 240  int16 0x20C3 int16 3
        int16 240 int16 0 int16 304 int16 30 int16 -900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 240  int16 0x02C3 int16 2
        int16 272 int16 0 int16 684 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x20C3 int16 3
        int16 652 int16 0 int16 716 int16 30 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 240  int16 0x0263 int16 2
        int16 716 int16 15 int16 716 int16 60
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 328 int16 465  int16 0x2083 int16 3
        int16 296 int16 450 int16 360 int16 480 int16 900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 300 int16 435  int16 0x02C3 int16 2
        int16 328 int16 450 int16 272 int16 450
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 300 int16 435  int16 0x20C3 int16 3
        int16 240 int16 420 int16 304 int16 450 int16 1800 int16 1800
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 300 int16 435  int16 0x0243 int16 2
        int16 272 int16 420 int16 360 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 628 int16 465  int16 0x2083 int16 3
        int16 596 int16 450 int16 660 int16 480 int16 -900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 656 int16 435  int16 0x02C3 int16 2
        int16 628 int16 450 int16 684 int16 450
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 656 int16 435  int16 0x20C3 int16 3
        int16 652 int16 420 int16 716 int16 450 int16 1800 int16 -1800
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 656 int16 435  int16 0x0243 int16 2
        int16 684 int16 420 int16 596 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 240  int16 0x0202 int16 2
        int16 240 int16 60 int16 240 int16 435
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 240  int16 0x0202 int16 2
        int16 716 int16 60 int16 716 int16 435
}

# 55 Chevron
resource 'ShDf' 55 {
    int16 769 int16 382  int16 0 int16 0 int16 0 int16 96  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 385 int16 191  int16 0x0233 int16 7
        int16 0 int16 0 int16 577 int16 0 int16 769 int16 191 int16 577 int16 382 int16 0 int16 382 int16 192 int16 191 int16 0 int16 0
}

# 56 Pentagon
resource 'ShDf' 56 {
    int16 21600 int16 21600  int16 5080 int16 4230 int16 0 int16 4230  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 6
        int16 10800 int16 0 int16 0 int16 8260 int16 4230 int16 21600 int16 17370 int16 21600 int16 21600 int16 8260 int16 10800 int16 0
}

# 57 NoSmoking: the ring and bar at thickness 2700, the data's default
resource 'ShDf' 57 {
    int16 720 int16 720  int16 0 int16 0 int16 0 int16 0  int16 0 int16 13
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x1032 int16 2
        int16 0 int16 0 int16 720 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 487 int16 233  int16 0xA092 int16 3
        int16 90 int16 90 int16 630 int16 630 int16 -354 int16 1608
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 487 int16 233  int16 0x8262 int16 2
        int16 580 int16 516 int16 204 int16 140
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 233 int16 487  int16 0xA092 int16 3
        int16 90 int16 90 int16 630 int16 630 int16 1446 int16 1608
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 233 int16 487  int16 0x8262 int16 2
        int16 140 int16 204 int16 516 int16 580
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 45  int16 0x1081 int16 2
        int16 0 int16 0 int16 720 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 45  int16 0x02C1 int16 2
        int16 360 int16 0 int16 360 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 45  int16 0x10C1 int16 2
        int16 90 int16 90 int16 630 int16 630
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 45  int16 0x0241 int16 2
        int16 360 int16 90 int16 360 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x2081 int16 3
        int16 90 int16 90 int16 630 int16 630 int16 -546 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C1 int16 2
        int16 204 int16 140 int16 580 int16 516
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x20C1 int16 3
        int16 90 int16 90 int16 630 int16 630 int16 1254 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0241 int16 2
        int16 516 int16 580 int16 140 int16 204
}

# 58 Seal8: inner corners at 2500, the data's default
resource 'ShDf' 58 {
    int16 720 int16 720  int16 164 int16 164 int16 164 int16 164  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 17
        int16 0 int16 360 int16 104 int16 254 int16 105 int16 105 int16 254 int16 104 int16 360 int16 0 int16 466 int16 104 int16 615 int16 105 int16 616 int16 254 int16 720 int16 360 int16 616 int16 466 int16 615 int16 615 int16 466 int16 616 int16 360 int16 720 int16 254 int16 616 int16 105 int16 615 int16 104 int16 466 int16 0 int16 360
}

# 59 Seal16: inner corners at 2500, the data's default
resource 'ShDf' 59 {
    int16 720 int16 720  int16 164 int16 164 int16 164 int16 164  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 33
        int16 0 int16 360 int16 89 int16 306 int16 27 int16 222 int16 130 int16 206 int16 105 int16 105 int16 206 int16 130 int16 222 int16 27 int16 306 int16 89 int16 360 int16 0 int16 414 int16 89 int16 498 int16 27 int16 514 int16 130 int16 615 int16 105 int16 590 int16 206 int16 693 int16 222 int16 631 int16 306 int16 720 int16 360 int16 631 int16 414 int16 693 int16 498 int16 590 int16 514 int16 615 int16 615 int16 514 int16 590 int16 498 int16 693 int16 414 int16 631 int16 360 int16 720 int16 306 int16 631 int16 222 int16 693 int16 206 int16 590 int16 105 int16 615 int16 130 int16 514 int16 27 int16 498 int16 89 int16 414 int16 0 int16 360
}

# 60 Seal32: inner corners at 2500, the data's default
resource 'ShDf' 60 {
    int16 720 int16 720  int16 164 int16 164 int16 164 int16 164  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 65
        int16 0 int16 360 int16 85 int16 333 int16 7 int16 290 int16 95 int16 280 int16 27 int16 222 int16 116 int16 230 int16 61 int16 160 int16 146 int16 184 int16 105 int16 105 int16 184 int16 146 int16 160 int16 61 int16 230 int16 116 int16 222 int16 27 int16 280 int16 95 int16 290 int16 7 int16 333 int16 85 int16 360 int16 0 int16 387 int16 85 int16 430 int16 7 int16 440 int16 95 int16 498 int16 27 int16 490 int16 116 int16 560 int16 61 int16 536 int16 146 int16 615 int16 105 int16 574 int16 184 int16 659 int16 160 int16 604 int16 230 int16 693 int16 222 int16 625 int16 280 int16 713 int16 290 int16 635 int16 333 int16 720 int16 360 int16 635 int16 387 int16 713 int16 430 int16 625 int16 440 int16 693 int16 498 int16 604 int16 490 int16 659 int16 560 int16 574 int16 536 int16 615 int16 615 int16 536 int16 574 int16 560 int16 659 int16 490 int16 604 int16 498 int16 693 int16 440 int16 625 int16 430 int16 713 int16 387 int16 635 int16 360 int16 720 int16 333 int16 635 int16 290 int16 713 int16 280 int16 625 int16 222 int16 693 int16 230 int16 604 int16 160 int16 659 int16 184 int16 574 int16 105 int16 615 int16 146 int16 536 int16 61 int16 560 int16 116 int16 490 int16 27 int16 498 int16 95 int16 440 int16 7 int16 430 int16 85 int16 387 int16 0 int16 360
}

# 61 WedgeRectCallout
resource 'ShDf' 61 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0293 int16 6
        int16 120 int16 480 int16 0 int16 480 int16 0 int16 0 int16 720 int16 0 int16 720 int16 480 int16 300 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 210 int16 479  int16 0x0263 int16 3
        int16 300 int16 480 int16 44 int16 576 int16 120 int16 480
}

# 62 WedgeRRectCallout
resource 'ShDf' 62 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 8
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x2093 int16 3
        int16 0 int16 320 int16 240 int16 480 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x02C3 int16 4
        int16 0 int16 400 int16 0 int16 280 int16 0 int16 200 int16 0 int16 80
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x20C3 int16 3
        int16 0 int16 0 int16 240 int16 160 int16 2700 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x02C3 int16 4
        int16 120 int16 0 int16 300 int16 0 int16 420 int16 0 int16 600 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x20C3 int16 3
        int16 480 int16 0 int16 720 int16 160 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x02C3 int16 4
        int16 720 int16 80 int16 720 int16 200 int16 720 int16 280 int16 720 int16 400
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x20C3 int16 3
        int16 480 int16 320 int16 720 int16 480 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 210 int16 479  int16 0x0263 int16 4
        int16 600 int16 480 int16 300 int16 480 int16 44 int16 576 int16 120 int16 480
}

# 63 WedgeEllipseCallout
resource 'ShDf' 63 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x2093 int16 3
        int16 0 int16 0 int16 720 int16 480 int16 2231 int16 3380
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 169 int16 443  int16 0x0263 int16 3
        int16 230 int16 464 int16 44 int16 576 int16 114 int16 415
}

# 64 Wave
resource 'ShDf' 64 {
    int16 1440 int16 288  int16 76 int16 0 int16 76 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x0193 int16 4
        int16 0 int16 38 int16 500 int16 -95 int16 940 int16 171 int16 1440 int16 38
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x02C3 int16 2
        int16 1440 int16 38 int16 1440 int16 250
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x01C3 int16 4
        int16 1440 int16 250 int16 940 int16 383 int16 500 int16 117 int16 0 int16 250
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x0263 int16 2
        int16 0 int16 250 int16 0 int16 38
}

# 65 FoldedCorner: the fold darker
resource 'ShDf' 65 {
    int16 720 int16 720  int16 0 int16 0 int16 74 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 6
        int16 0 int16 0 int16 720 int16 0 int16 720 int16 630 int16 630 int16 720 int16 0 int16 720 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 675 int16 675  int16 0x0293 int16 2
        int16 630 int16 720 int16 654 int16 633
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 687 int16 632  int16 0x01C3 int16 4
        int16 654 int16 633 int16 665 int16 646 int16 687 int16 646 int16 720 int16 630
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 677 int16 647  int16 0x0263 int16 2
        int16 720 int16 630 int16 630 int16 720
}

# 66 LeftArrow
resource 'ShDf' 66 {
    int16 769 int16 382  int16 95 int16 97 int16 95 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 191  int16 0x0233 int16 8
        int16 0 int16 191 int16 192 int16 0 int16 192 int16 95 int16 769 int16 95 int16 769 int16 287 int16 192 int16 287 int16 192 int16 382 int16 0 int16 191
}

# 67 DownArrow
resource 'ShDf' 67 {
    int16 382 int16 769  int16 0 int16 95 int16 290 int16 95  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 191 int16 481  int16 0x0233 int16 8
        int16 95 int16 0 int16 95 int16 192 int16 0 int16 192 int16 191 int16 769 int16 382 int16 192 int16 287 int16 192 int16 287 int16 0 int16 95 int16 0
}

# 68 UpArrow
resource 'ShDf' 68 {
    int16 382 int16 769  int16 97 int16 95 int16 0 int16 95  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 191 int16 96  int16 0x0233 int16 8
        int16 191 int16 0 int16 0 int16 192 int16 95 int16 192 int16 95 int16 769 int16 287 int16 769 int16 287 int16 192 int16 382 int16 192 int16 191 int16 0
}

# 69 LeftRightArrow
resource 'ShDf' 69 {
    int16 956 int16 382  int16 95 int16 97 int16 95 int16 97  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 191  int16 0x0293 int16 5
        int16 192 int16 287 int16 192 int16 382 int16 0 int16 191 int16 192 int16 0 int16 192 int16 95
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 860 int16 191  int16 0x0263 int16 7
        int16 192 int16 95 int16 764 int16 95 int16 764 int16 0 int16 956 int16 191 int16 764 int16 382 int16 764 int16 287 int16 192 int16 287
}

# 70 UpDownArrow
resource 'ShDf' 70 {
    int16 382 int16 956  int16 97 int16 95 int16 97 int16 95  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 191 int16 96  int16 0x0293 int16 5
        int16 95 int16 192 int16 0 int16 192 int16 191 int16 0 int16 382 int16 192 int16 287 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 191 int16 860  int16 0x0263 int16 7
        int16 287 int16 192 int16 287 int16 764 int16 382 int16 764 int16 191 int16 956 int16 0 int16 764 int16 95 int16 764 int16 95 int16 192
}

# 71 IrregularSeal1
resource 'ShDf' 71 {
    int16 21600 int16 21600  int16 6570 int16 4680 int16 8320 int16 5460  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10853 int16 10853  int16 0x0233 int16 25
        int16 10901 int16 5905 int16 8458 int16 2399 int16 7417 int16 6425 int16 476 int16 2399 int16 4732 int16 7722 int16 106 int16 8718 int16 3828 int16 11880 int16 243 int16 14689 int16 5772 int16 14041 int16 4868 int16 17719 int16 7819 int16 15730 int16 8590 int16 21600 int16 10637 int16 15038 int16 13349 int16 19840 int16 14125 int16 14561 int16 18248 int16 18195 int16 16938 int16 13044 int16 21600 int16 13393 int16 17710 int16 10579 int16 21198 int16 8242 int16 16806 int16 7417 int16 18482 int16 4560 int16 14257 int16 5429 int16 14623 int16 106 int16 10901 int16 5905
}

# 72 IrregularSeal2
resource 'ShDf' 72 {
    int16 21600 int16 21600  int16 6570 int16 5400 int16 6310 int16 7440  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 29
        int16 11464 int16 4340 int16 9722 int16 1887 int16 8548 int16 6383 int16 4503 int16 3626 int16 5373 int16 7816 int16 1174 int16 8270 int16 3934 int16 11592 int16 0 int16 12875 int16 3329 int16 15372 int16 1283 int16 17824 int16 4804 int16 18239 int16 4918 int16 21600 int16 7525 int16 18125 int16 8698 int16 19712 int16 9871 int16 17371 int16 11614 int16 18844 int16 12178 int16 15937 int16 14943 int16 17371 int16 14640 int16 14348 int16 18878 int16 15632 int16 16382 int16 12311 int16 18270 int16 11292 int16 16986 int16 9404 int16 21600 int16 6646 int16 16382 int16 6533 int16 18005 int16 3172 int16 14524 int16 5778 int16 14789 int16 0 int16 11464 int16 4340
}

# 73 LightningBolt
resource 'ShDf' 73 {
    int16 21600 int16 21600  int16 7410 int16 8680 int16 7410 int16 7630  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 12
        int16 8458 int16 0 int16 0 int16 3923 int16 7564 int16 8416 int16 4993 int16 9720 int16 12197 int16 13904 int16 9987 int16 14934 int16 21600 int16 21600 int16 14768 int16 12911 int16 16558 int16 12016 int16 11030 int16 6840 int16 12831 int16 6120 int16 8458 int16 0
}

# 74 Heart: filled, unlike the data's table says
resource 'ShDf' 74 {
    int16 21615 int16 21602  int16 2540 int16 5080 int16 8052 int16 5095  int16 0 int16 35
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x0293 int16 3
        int16 10800 int16 21599 int16 321 int16 6886 int16 70 int16 6036
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 70 int16 6036 int16 -9 int16 5766 int16 -1 int16 5474 int16 2 int16 5192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 2 int16 5192 int16 6 int16 4918 int16 43 int16 4641 int16 101 int16 4370
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 101 int16 4370 int16 159 int16 4103 int16 245 int16 3837 int16 353 int16 3582
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 353 int16 3582 int16 460 int16 3326 int16 591 int16 3077 int16 741 int16 2839
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 741 int16 2839 int16 892 int16 2598 int16 1066 int16 2369 int16 1253 int16 2155
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 1253 int16 2155 int16 1443 int16 1938 int16 1651 int16 1732 int16 1874 int16 1543
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 1874 int16 1543 int16 2097 int16 1351 int16 2337 int16 1174 int16 2587 int16 1014
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 2587 int16 1014 int16 2839 int16 854 int16 3106 int16 708 int16 3380 int16 584
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 3380 int16 584 int16 3656 int16 459 int16 3945 int16 350 int16 4237 int16 264
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 4237 int16 264 int16 4533 int16 176 int16 4838 int16 108 int16 5144 int16 66
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 5144 int16 66 int16 5454 int16 22 int16 5771 int16 1 int16 6086 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 6086 int16 3 int16 6407 int16 7 int16 6731 int16 35 int16 7048 int16 89
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 7048 int16 89 int16 7374 int16 144 int16 7700 int16 226 int16 8015 int16 335
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 8015 int16 335 int16 8344 int16 447 int16 8667 int16 590 int16 8972 int16 756
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 8972 int16 756 int16 9297 int16 932 int16 9613 int16 1135 int16 9907 int16 1363
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 9907 int16 1363 int16 10224 int16 1609 int16 10504 int16 1900 int16 10802 int16 2169
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x02C3 int16 2
        int16 10802 int16 2169 int16 11697 int16 1363
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 11697 int16 1363 int16 11971 int16 1116 int16 12304 int16 934 int16 12630 int16 756
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 12630 int16 756 int16 12935 int16 590 int16 13528 int16 450 int16 13589 int16 335
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 13589 int16 335 int16 13901 int16 226 int16 14227 int16 144 int16 14556 int16 89
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 14556 int16 89 int16 14872 int16 35 int16 15195 int16 7 int16 15517 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 15517 int16 3 int16 15830 int16 0 int16 16147 int16 22 int16 16458 int16 66
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 16458 int16 66 int16 16764 int16 109 int16 17068 int16 177 int16 17365 int16 264
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 17365 int16 264 int16 17658 int16 349 int16 17946 int16 458 int16 18222 int16 584
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 18222 int16 584 int16 18496 int16 708 int16 18762 int16 854 int16 19015 int16 1014
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 19015 int16 1014 int16 19264 int16 1172 int16 19504 int16 1349 int16 19730 int16 1543
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 19730 int16 1543 int16 19950 int16 1731 int16 20158 int16 1937 int16 20350 int16 2155
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 20350 int16 2155 int16 20536 int16 2369 int16 20710 int16 2598 int16 20861 int16 2839
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 20861 int16 2839 int16 21010 int16 3074 int16 21143 int16 3323 int16 21251 int16 3582
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 21251 int16 3582 int16 21357 int16 3835 int16 21443 int16 4099 int16 21502 int16 4370
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 21502 int16 4370 int16 21561 int16 4639 int16 21595 int16 4916 int16 21600 int16 5192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 21600 int16 5192 int16 21606 int16 5474 int16 21584 int16 5760 int16 21532 int16 6036
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x01C3 int16 4
        int16 21532 int16 6036 int16 21478 int16 6326 int16 21366 int16 6603 int16 21282 int16 6887
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10801 int16 10802  int16 0x0263 int16 3
        int16 21282 int16 6887 int16 10802 int16 21602 int16 10800 int16 21599
}

# 75 PictureFrame: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 75 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 76 QuadArrow
resource 'ShDf' 76 {
    int16 956 int16 956  int16 382 int16 96 int16 382 int16 96  int16 0 int16 8
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 478  int16 0x0293 int16 5
        int16 192 int16 574 int16 192 int16 671 int16 0 int16 478 int16 192 int16 285 int16 192 int16 382
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 478  int16 0x02C3 int16 3
        int16 192 int16 382 int16 382 int16 382 int16 382 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 96  int16 0x02C3 int16 5
        int16 382 int16 192 int16 285 int16 192 int16 478 int16 0 int16 671 int16 192 int16 574 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 478  int16 0x02C3 int16 3
        int16 574 int16 192 int16 574 int16 382 int16 764 int16 382
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 860 int16 478  int16 0x02C3 int16 5
        int16 764 int16 382 int16 764 int16 285 int16 956 int16 478 int16 764 int16 671 int16 764 int16 574
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 478  int16 0x02C3 int16 3
        int16 764 int16 574 int16 574 int16 574 int16 574 int16 764
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 860  int16 0x02C3 int16 5
        int16 574 int16 764 int16 671 int16 764 int16 478 int16 956 int16 285 int16 764 int16 382 int16 764
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 478  int16 0x0263 int16 3
        int16 382 int16 764 int16 382 int16 574 int16 192 int16 574
}

# 77 LeftArrowCallout
resource 'ShDf' 77 {
    int16 720 int16 720  int16 0 int16 240 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 60 int16 360  int16 0x0293 int16 7
        int16 240 int16 450 int16 120 int16 450 int16 120 int16 540 int16 0 int16 360 int16 120 int16 180 int16 120 int16 270 int16 240 int16 270
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 480 int16 360  int16 0x0263 int16 6
        int16 240 int16 270 int16 240 int16 0 int16 720 int16 0 int16 720 int16 720 int16 240 int16 720 int16 240 int16 450
}

# 78 RightArrowCallout
resource 'ShDf' 78 {
    int16 720 int16 720  int16 0 int16 0 int16 0 int16 240  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 240 int16 360  int16 0x0293 int16 6
        int16 480 int16 450 int16 480 int16 720 int16 0 int16 720 int16 0 int16 0 int16 480 int16 0 int16 480 int16 270
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 660 int16 360  int16 0x0263 int16 7
        int16 480 int16 270 int16 600 int16 270 int16 600 int16 180 int16 720 int16 360 int16 600 int16 540 int16 600 int16 450 int16 480 int16 450
}

# 79 UpArrowCallout
resource 'ShDf' 79 {
    int16 720 int16 720  int16 240 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 60  int16 0x0293 int16 7
        int16 270 int16 240 int16 270 int16 120 int16 180 int16 120 int16 360 int16 0 int16 540 int16 120 int16 450 int16 120 int16 450 int16 240
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 480  int16 0x0263 int16 6
        int16 450 int16 240 int16 720 int16 240 int16 720 int16 720 int16 0 int16 720 int16 0 int16 240 int16 270 int16 240
}

# 80 DownArrowCallout
resource 'ShDf' 80 {
    int16 720 int16 720  int16 0 int16 0 int16 240 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0293 int16 6
        int16 270 int16 480 int16 0 int16 480 int16 0 int16 0 int16 720 int16 0 int16 720 int16 480 int16 450 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 660  int16 0x0263 int16 7
        int16 450 int16 480 int16 450 int16 600 int16 540 int16 600 int16 360 int16 720 int16 180 int16 600 int16 270 int16 600 int16 270 int16 480
}

# 81 LeftRightArrowCallout
resource 'ShDf' 81 {
    int16 956 int16 720  int16 0 int16 240 int16 0 int16 240  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 60 int16 360  int16 0x0293 int16 7
        int16 240 int16 450 int16 120 int16 450 int16 120 int16 540 int16 0 int16 360 int16 120 int16 180 int16 120 int16 270 int16 240 int16 270
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x02C3 int16 4
        int16 240 int16 270 int16 240 int16 0 int16 716 int16 0 int16 716 int16 270
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 896 int16 360  int16 0x02C3 int16 7
        int16 716 int16 270 int16 836 int16 270 int16 836 int16 180 int16 956 int16 360 int16 836 int16 540 int16 836 int16 450 int16 716 int16 450
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x0263 int16 4
        int16 716 int16 450 int16 716 int16 720 int16 240 int16 720 int16 240 int16 450
}

# 82 UpDownArrowCallout
resource 'ShDf' 82 {
    int16 720 int16 956  int16 240 int16 0 int16 240 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 60  int16 0x0293 int16 7
        int16 270 int16 240 int16 270 int16 120 int16 180 int16 120 int16 360 int16 0 int16 540 int16 120 int16 450 int16 120 int16 450 int16 240
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 478  int16 0x02C3 int16 4
        int16 450 int16 240 int16 720 int16 240 int16 720 int16 716 int16 450 int16 716
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 896  int16 0x02C3 int16 7
        int16 450 int16 716 int16 450 int16 836 int16 540 int16 836 int16 360 int16 956 int16 180 int16 836 int16 270 int16 836 int16 270 int16 716
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 478  int16 0x0263 int16 4
        int16 270 int16 716 int16 0 int16 716 int16 0 int16 240 int16 270 int16 240
}

# 83 QuadArrowCallout
resource 'ShDf' 83 {
    int16 956 int16 956  int16 240 int16 240 int16 240 int16 240  int16 0 int16 8
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 60 int16 478  int16 0x0293 int16 7
        int16 240 int16 536 int16 120 int16 536 int16 120 int16 596 int16 0 int16 478 int16 120 int16 360 int16 120 int16 420 int16 240 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 478  int16 0x02C3 int16 3
        int16 240 int16 420 int16 240 int16 240 int16 420 int16 240
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 60  int16 0x02C3 int16 7
        int16 420 int16 240 int16 420 int16 120 int16 360 int16 120 int16 478 int16 0 int16 596 int16 120 int16 536 int16 120 int16 536 int16 240
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 478  int16 0x02C3 int16 3
        int16 536 int16 240 int16 716 int16 240 int16 716 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 896 int16 478  int16 0x02C3 int16 7
        int16 716 int16 420 int16 836 int16 420 int16 836 int16 360 int16 956 int16 478 int16 836 int16 596 int16 836 int16 536 int16 716 int16 536
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 478  int16 0x02C3 int16 3
        int16 716 int16 536 int16 716 int16 716 int16 536 int16 716
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 896  int16 0x02C3 int16 7
        int16 536 int16 716 int16 536 int16 836 int16 596 int16 836 int16 478 int16 956 int16 360 int16 836 int16 420 int16 836 int16 420 int16 716
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 478  int16 0x0263 int16 3
        int16 420 int16 716 int16 240 int16 716 int16 240 int16 536
}

# 84 Bevel: faces lit from the top left; modifiers compound, so the face is tinted back
resource 'ShDf' 84 {
    int16 821 int16 821  int16 100 int16 100 int16 100 int16 100  int16 0 int16 10
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 100 int16 100 int16 100 int16 721 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 100 int16 100 int16 721 int16 100 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 721 int16 100 int16 721 int16 721 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 100 int16 721 int16 721 int16 721 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 100 int16 100 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 721 int16 100 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 721 int16 721 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 100 int16 721 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 100 int16 100 int16 721 int16 721
}

# 85 LeftBracket
resource 'ShDf' 85 {
    int16 360 int16 720  int16 18 int16 105 int16 18 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x6082 int16 3
        int16 0 int16 0 int16 720 int16 120 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x42C2 int16 2
        int16 0 int16 60 int16 0 int16 660
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x6042 int16 3
        int16 0 int16 600 int16 720 int16 720 int16 2700 int16 -900
}

# 86 RightBracket
resource 'ShDf' 86 {
    int16 360 int16 720  int16 18 int16 0 int16 18 int16 105  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 360  int16 0x6082 int16 3
        int16 -360 int16 0 int16 360 int16 120 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 360  int16 0x42C2 int16 2
        int16 360 int16 60 int16 360 int16 660
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 360  int16 0x6042 int16 3
        int16 -360 int16 600 int16 360 int16 720 int16 900 int16 900
}

# 87 LeftBrace
resource 'ShDf' 87 {
    int16 360 int16 720  int16 18 int16 233 int16 18 int16 0  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 60  int16 0x6082 int16 3
        int16 180 int16 0 int16 540 int16 120 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 60  int16 0x42C2 int16 2
        int16 180 int16 60 int16 180 int16 300
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 300  int16 0x60C2 int16 3
        int16 -180 int16 240 int16 180 int16 360 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 420  int16 0x60C2 int16 3
        int16 -180 int16 360 int16 180 int16 480 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 660  int16 0x42C2 int16 2
        int16 180 int16 420 int16 180 int16 660
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 660  int16 0x6042 int16 3
        int16 180 int16 600 int16 540 int16 720 int16 2700 int16 -900
}

# 88 RightBrace
resource 'ShDf' 88 {
    int16 360 int16 720  int16 18 int16 0 int16 18 int16 233  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 60  int16 0x6082 int16 3
        int16 -180 int16 0 int16 180 int16 120 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 60  int16 0x42C2 int16 2
        int16 180 int16 60 int16 180 int16 300
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 300  int16 0x60C2 int16 3
        int16 180 int16 240 int16 540 int16 360 int16 -900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 420  int16 0x60C2 int16 3
        int16 180 int16 360 int16 540 int16 480 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 660  int16 0x42C2 int16 2
        int16 180 int16 420 int16 180 int16 660
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 660  int16 0x6042 int16 3
        int16 -180 int16 600 int16 180 int16 720 int16 -2700 int16 900
}

# 89 LeftUpArrow
resource 'ShDf' 89 {
    int16 670 int16 670  int16 381 int16 96 int16 96 int16 96  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 96  int16 0x0293 int16 7
        int16 381 int16 381 int16 381 int16 192 int16 285 int16 192 int16 478 int16 0 int16 670 int16 192 int16 574 int16 192 int16 574 int16 574
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 478  int16 0x0263 int16 7
        int16 574 int16 574 int16 192 int16 574 int16 192 int16 670 int16 0 int16 478 int16 192 int16 285 int16 192 int16 381 int16 381 int16 381
}

# 90 BentUpArrow
resource 'ShDf' 90 {
    int16 672 int16 576  int16 384 int16 0 int16 0 int16 96  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 192 int16 480  int16 0x0293 int16 4
        int16 576 int16 576 int16 0 int16 576 int16 0 int16 384 int16 384 int16 384
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 480 int16 96  int16 0x0263 int16 7
        int16 384 int16 384 int16 384 int16 192 int16 288 int16 192 int16 480 int16 0 int16 672 int16 192 int16 576 int16 192 int16 576 int16 576
}

# 91 BentArrow
resource 'ShDf' 91 {
    int16 856 int16 682  int16 92 int16 370 int16 390 int16 133  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 100 int16 213  int16 0x0293 int16 4
        int16 200 int16 384 int16 200 int16 682 int16 0 int16 682 int16 0 int16 379
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 440 int16 213  int16 0x20C3 int16 3
        int16 0 int16 92 int16 574 int16 666 int16 2700 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 728 int16 213  int16 0x02C3 int16 7
        int16 287 int16 92 int16 600 int16 92 int16 600 int16 0 int16 856 int16 192 int16 600 int16 384 int16 600 int16 292 int16 360 int16 292
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 440 int16 213  int16 0x2063 int16 3
        int16 200 int16 292 int16 520 int16 476 int16 0 int16 -900
}

# 92 Seal24: inner corners at 2500, the data's default
resource 'ShDf' 92 {
    int16 720 int16 720  int16 164 int16 164 int16 164 int16 164  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 49
        int16 0 int16 360 int16 86 int16 324 int16 12 int16 267 int16 104 int16 254 int16 48 int16 180 int16 141 int16 192 int16 105 int16 105 int16 192 int16 141 int16 180 int16 48 int16 254 int16 104 int16 267 int16 12 int16 324 int16 86 int16 360 int16 0 int16 396 int16 86 int16 453 int16 12 int16 466 int16 104 int16 540 int16 48 int16 528 int16 141 int16 615 int16 105 int16 579 int16 192 int16 672 int16 180 int16 616 int16 254 int16 708 int16 267 int16 634 int16 324 int16 720 int16 360 int16 634 int16 396 int16 708 int16 453 int16 616 int16 466 int16 672 int16 540 int16 579 int16 528 int16 615 int16 615 int16 528 int16 579 int16 540 int16 672 int16 466 int16 616 int16 453 int16 708 int16 396 int16 634 int16 360 int16 720 int16 324 int16 634 int16 267 int16 708 int16 254 int16 616 int16 180 int16 672 int16 192 int16 579 int16 105 int16 615 int16 141 int16 528 int16 48 int16 540 int16 104 int16 466 int16 12 int16 453 int16 86 int16 396 int16 0 int16 360
}

# 93 StripedRightArrow
resource 'ShDf' 93 {
    int16 769 int16 382  int16 95 int16 128 int16 95 int16 97  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 12 int16 191  int16 0x0433 int16 2
        int16 0 int16 95 int16 24 int16 287
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 72 int16 191  int16 0x0433 int16 2
        int16 48 int16 95 int16 96 int16 287
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 445 int16 191  int16 0x0233 int16 8
        int16 120 int16 95 int16 577 int16 95 int16 577 int16 0 int16 769 int16 191 int16 577 int16 382 int16 577 int16 287 int16 120 int16 287 int16 120 int16 95
}

# 94 NotchedRightArrow
resource 'ShDf' 94 {
    int16 769 int16 382  int16 95 int16 97 int16 95 int16 97  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 385 int16 191  int16 0x0233 int16 9
        int16 0 int16 95 int16 577 int16 95 int16 577 int16 0 int16 769 int16 191 int16 577 int16 382 int16 577 int16 287 int16 0 int16 287 int16 97 int16 191 int16 0 int16 95
}

# 95 BlockArc
resource 'ShDf' 95 {
    int16 720 int16 720  int16 0 int16 0 int16 360 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x2093 int16 3
        int16 0 int16 0 int16 720 int16 720 int16 -900 int16 1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 90  int16 0x02C3 int16 2
        int16 720 int16 360 int16 540 int16 360
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0xA0C3 int16 3
        int16 180 int16 180 int16 540 int16 540 int16 900 int16 -1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 90  int16 0x0263 int16 2
        int16 180 int16 360 int16 0 int16 360
}

# 96 SmileyFace: eyes darker; the mouth at 17520, the data's default
resource 'ShDf' 96 {
    int16 720 int16 720  int16 0 int16 0 int16 0 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x1033 int16 2
        int16 0 int16 0 int16 720 int16 720
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 244 int16 251  int16 0x1033 int16 2
        int16 205 int16 212 int16 282 int16 289
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 477 int16 251  int16 0x1033 int16 2
        int16 438 int16 212 int16 515 int16 289
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 400  int16 0x2002 int16 3
        int16 72 int16 8 int16 648 int16 584 int16 1374 int16 852
}

# 97 VerticalScroll: the rolled ends darker
resource 'ShDf' 97 {
    int16 720 int16 720  int16 82 int16 82 int16 41 int16 82  int16 0 int16 25
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 41 int16 679  int16 0x2093 int16 3
        int16 0 int16 638 int16 82 int16 720 int16 1800 int16 2700
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C3 int16 2
        int16 82 int16 679 int16 82 int16 41
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x20C3 int16 3
        int16 82 int16 0 int16 163 int16 82 int16 2700 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 41  int16 0x02C3 int16 2
        int16 122 int16 0 int16 679 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 41  int16 0x20C3 int16 3
        int16 638 int16 0 int16 720 int16 82 int16 0 int16 1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 41  int16 0x02C3 int16 2
        int16 679 int16 82 int16 638 int16 82
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C3 int16 2
        int16 638 int16 82 int16 638 int16 679
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x20C3 int16 3
        int16 557 int16 638 int16 638 int16 720 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0263 int16 2
        int16 598 int16 720 int16 41 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0202 int16 2
        int16 122 int16 41 int16 163 int16 41
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2002 int16 3
        int16 82 int16 0 int16 163 int16 82 int16 2700 int16 2700
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2002 int16 3
        int16 102 int16 41 int16 143 int16 82 int16 0 int16 3600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2002 int16 3
        int16 0 int16 638 int16 82 int16 720 int16 0 int16 3600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2002 int16 3
        int16 20 int16 638 int16 61 int16 679 int16 0 int16 3600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0202 int16 2
        int16 41 int16 679 int16 82 int16 679
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0202 int16 2
        int16 82 int16 679 int16 82 int16 638
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0202 int16 2
        int16 82 int16 638 int16 41 int16 638
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 122 int16 41  int16 0x2081 int16 3
        int16 82 int16 0 int16 163 int16 82 int16 1800 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 122 int16 61  int16 0x02C1 int16 2
        int16 163 int16 41 int16 122 int16 41
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 122 int16 61  int16 0x2041 int16 3
        int16 102 int16 41 int16 143 int16 82 int16 0 int16 1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 122 int16 61  int16 0x0202 int16 2
        int16 122 int16 82 int16 638 int16 82
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 41 int16 659  int16 0x2081 int16 3
        int16 20 int16 638 int16 61 int16 679 int16 1800 int16 -1800
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 41 int16 679  int16 0x2041 int16 3
        int16 0 int16 638 int16 82 int16 720 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 61 int16 659  int16 0x0202 int16 2
        int16 41 int16 679 int16 82 int16 679
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 61 int16 659  int16 0x0202 int16 2
        int16 41 int16 638 int16 82 int16 638
}

# 98 HorizontalScroll: the rolled ends darker
resource 'ShDf' 98 {
    int16 720 int16 720  int16 91 int16 91 int16 91 int16 45  int16 0 int16 25
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0293 int16 2
        int16 720 int16 45 int16 720 int16 584
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x20C3 int16 3
        int16 629 int16 539 int16 720 int16 629 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C3 int16 2
        int16 675 int16 629 int16 91 int16 629
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 45 int16 360  int16 0x02C3 int16 2
        int16 91 int16 629 int16 91 int16 675
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 45 int16 360  int16 0x20C3 int16 3
        int16 0 int16 629 int16 91 int16 720 int16 900 int16 1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 45 int16 360  int16 0x02C3 int16 2
        int16 0 int16 675 int16 0 int16 136
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x20C3 int16 3
        int16 0 int16 91 int16 91 int16 181 int16 2700 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C3 int16 2
        int16 45 int16 91 int16 675 int16 91
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 675 int16 45  int16 0x2063 int16 3
        int16 629 int16 0 int16 720 int16 91 int16 1800 int16 2700
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0202 int16 2
        int16 45 int16 136 int16 45 int16 181
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2002 int16 3
        int16 0 int16 91 int16 91 int16 181 int16 0 int16 2700
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2002 int16 3
        int16 45 int16 113 int16 91 int16 159 int16 0 int16 3600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2002 int16 3
        int16 629 int16 0 int16 720 int16 91 int16 0 int16 3600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2002 int16 3
        int16 629 int16 23 int16 675 int16 68 int16 0 int16 3600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0202 int16 2
        int16 675 int16 45 int16 675 int16 91
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0202 int16 2
        int16 675 int16 91 int16 629 int16 91
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0202 int16 2
        int16 629 int16 91 int16 629 int16 45
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 45 int16 136  int16 0x2081 int16 3
        int16 0 int16 91 int16 91 int16 181 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 68 int16 136  int16 0x02C1 int16 2
        int16 45 int16 181 int16 45 int16 136
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 68 int16 136  int16 0x2041 int16 3
        int16 45 int16 113 int16 91 int16 159 int16 2700 int16 -1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 68 int16 136  int16 0x0202 int16 2
        int16 91 int16 136 int16 91 int16 629
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 652 int16 45  int16 0x2081 int16 3
        int16 629 int16 23 int16 675 int16 68 int16 900 int16 1800
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 675 int16 45  int16 0x2041 int16 3
        int16 629 int16 0 int16 720 int16 91 int16 2700 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 652 int16 68  int16 0x0202 int16 2
        int16 675 int16 45 int16 675 int16 91
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 652 int16 68  int16 0x0202 int16 2
        int16 629 int16 45 int16 629 int16 91
}

# 99 CircularArrow
resource 'ShDf' 99 {
    int16 720 int16 720  int16 0 int16 0 int16 0 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x2093 int16 3
        int16 0 int16 0 int16 720 int16 720 int16 2700 int16 1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 608 int16 408  int16 0x02C3 int16 5
        int16 720 int16 360 int16 820 int16 360 int16 630 int16 550 int16 440 int16 360 int16 540 int16 360
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0xA0C3 int16 3
        int16 180 int16 180 int16 540 int16 540 int16 4500 int16 -1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 169 int16 169  int16 0x0263 int16 2
        int16 180 int16 360 int16 0 int16 360
}

# 100 NotchedCircularArrow: the data has no geometry for it: the circular arrow's
resource 'ShDf' 100 {
    int16 720 int16 720  int16 0 int16 0 int16 0 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x2093 int16 3
        int16 0 int16 0 int16 720 int16 720 int16 2700 int16 1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 608 int16 408  int16 0x02C3 int16 5
        int16 720 int16 360 int16 820 int16 360 int16 630 int16 550 int16 440 int16 360 int16 540 int16 360
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0xA0C3 int16 3
        int16 180 int16 180 int16 540 int16 540 int16 4500 int16 -1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 169 int16 169  int16 0x0263 int16 2
        int16 180 int16 360 int16 0 int16 360
}

# 101 UturnArrow
resource 'ShDf' 101 {
    int16 21600 int16 21600  int16 8280 int16 0 int16 0 int16 15490  int16 0 int16 7
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 9328 int16 5400  int16 0x0293 int16 2
        int16 0 int16 21600 int16 0 int16 8550
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 9328 int16 5400  int16 0x01C3 int16 4
        int16 0 int16 8550 int16 0 int16 3540 int16 4370 int16 0 int16 9270 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 9328 int16 5400  int16 0x01C3 int16 4
        int16 9270 int16 0 int16 13890 int16 0 int16 18570 int16 3230 int16 18600 int16 8300
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 9328 int16 5400  int16 0x02C3 int16 5
        int16 18600 int16 8300 int16 21600 int16 8300 int16 15680 int16 14260 int16 9700 int16 8300 int16 12500 int16 8300
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 9328 int16 5400  int16 0x01C3 int16 4
        int16 12500 int16 8300 int16 12320 int16 6380 int16 10870 int16 5850 int16 9320 int16 5850
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 9328 int16 5400  int16 0x01C3 int16 4
        int16 9320 int16 5850 int16 7770 int16 5850 int16 6040 int16 6410 int16 6110 int16 8520
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 9328 int16 5400  int16 0x0263 int16 3
        int16 6110 int16 8520 int16 6110 int16 21600 int16 0 int16 21600
}

# 102 CurvedRightArrow: the part behind darker
resource 'ShDf' 102 {
    int16 576 int16 958  int16 169 int16 78 int16 265 int16 78  int16 0 int16 9
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 576 int16 335  int16 0x0283 int16 2
        int16 0 int16 335 int16 0 int16 527
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 576 int16 527  int16 0x20C3 int16 3
        int16 0 int16 192 int16 1152 int16 862 int16 2700 int16 -705
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 432 int16 728  int16 0x02C3 int16 5
        int16 384 int16 843 int16 384 int16 939 int16 576 int16 766 int16 384 int16 555 int16 384 int16 651
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 576 int16 335  int16 0xA0C3 int16 3
        int16 0 int16 0 int16 1152 int16 670 int16 -1605 int16 1605
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 96  int16 0x02C3 int16 2
        int16 576 int16 0 int16 576 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 576 int16 527  int16 0xA043 int16 3
        int16 0 int16 192 int16 1152 int16 862 int16 0 int16 -733
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 576 int16 335  int16 0x2093 int16 3
        int16 0 int16 0 int16 1152 int16 670 int16 -1067 int16 1067
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 96  int16 0x02C3 int16 2
        int16 576 int16 0 int16 576 int16 192
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 576 int16 527  int16 0xA063 int16 3
        int16 0 int16 192 int16 1152 int16 862 int16 0 int16 -733
}

# 103 CurvedLeftArrow: the part behind darker
resource 'ShDf' 103 {
    int16 576 int16 958  int16 169 int16 78 int16 265 int16 78  int16 0 int16 17
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 527  int16 0x0281 int16 2
        int16 576 int16 527 int16 576 int16 335
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 335  int16 0x20C1 int16 3
        int16 -576 int16 0 int16 576 int16 670 int16 900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 576 int16 96  int16 0x02C1 int16 2
        int16 0 int16 0 int16 0 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 527  int16 0x20C1 int16 3
        int16 -576 int16 192 int16 576 int16 862 int16 0 int16 1605
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 144 int16 728  int16 0x02C1 int16 5
        int16 192 int16 843 int16 192 int16 939 int16 0 int16 766 int16 192 int16 555 int16 192 int16 651
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 335  int16 0xA041 int16 3
        int16 -576 int16 0 int16 576 int16 670 int16 1605 int16 -539
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 527  int16 0x0282 int16 2
        int16 576 int16 527 int16 576 int16 335
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 335  int16 0x20C2 int16 3
        int16 -576 int16 0 int16 576 int16 670 int16 900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 576 int16 96  int16 0x02C2 int16 2
        int16 0 int16 0 int16 0 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 527  int16 0x20C2 int16 3
        int16 -576 int16 192 int16 576 int16 862 int16 0 int16 1605
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x02C2 int16 5
        int16 192 int16 843 int16 192 int16 939 int16 0 int16 766 int16 192 int16 555 int16 192 int16 651
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 335  int16 0xA042 int16 3
        int16 -576 int16 0 int16 576 int16 670 int16 1605 int16 -539
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 527  int16 0xA093 int16 3
        int16 -576 int16 192 int16 576 int16 862 int16 733 int16 167
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 527  int16 0x02C3 int16 2
        int16 576 int16 527 int16 576 int16 335
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 335  int16 0x20C3 int16 3
        int16 -576 int16 0 int16 576 int16 670 int16 900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 576 int16 96  int16 0x02C3 int16 2
        int16 0 int16 0 int16 0 int16 192
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 0 int16 527  int16 0xA063 int16 3
        int16 -576 int16 192 int16 576 int16 862 int16 0 int16 730
}

# 104 CurvedUpArrow: the part behind darker
resource 'ShDf' 104 {
    int16 958 int16 576  int16 78 int16 169 int16 78 int16 265  int16 0 int16 17
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 527 int16 0  int16 0x0281 int16 2
        int16 527 int16 576 int16 335 int16 576
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 335 int16 0  int16 0x20C1 int16 3
        int16 0 int16 -576 int16 670 int16 576 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 576  int16 0x02C1 int16 2
        int16 0 int16 0 int16 192 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 527 int16 0  int16 0x20C1 int16 3
        int16 192 int16 -576 int16 862 int16 576 int16 2700 int16 -1605
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 728 int16 144  int16 0x02C1 int16 5
        int16 843 int16 192 int16 939 int16 192 int16 766 int16 0 int16 555 int16 192 int16 651 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 335 int16 0  int16 0xA041 int16 3
        int16 0 int16 -576 int16 670 int16 576 int16 -2505 int16 539
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 527 int16 0  int16 0x0282 int16 2
        int16 527 int16 576 int16 335 int16 576
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 335 int16 0  int16 0x20C2 int16 3
        int16 0 int16 -576 int16 670 int16 576 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 576  int16 0x02C2 int16 2
        int16 0 int16 0 int16 192 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 527 int16 0  int16 0x20C2 int16 3
        int16 192 int16 -576 int16 862 int16 576 int16 2700 int16 -1605
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x02C2 int16 5
        int16 843 int16 192 int16 939 int16 192 int16 766 int16 0 int16 555 int16 192 int16 651 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 335 int16 0  int16 0xA042 int16 3
        int16 0 int16 -576 int16 670 int16 576 int16 -2505 int16 539
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 527 int16 0  int16 0xA093 int16 3
        int16 192 int16 -576 int16 862 int16 576 int16 1967 int16 -167
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 527 int16 0  int16 0x02C3 int16 2
        int16 527 int16 576 int16 335 int16 576
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 335 int16 0  int16 0x20C3 int16 3
        int16 0 int16 -576 int16 670 int16 576 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 576  int16 0x02C3 int16 2
        int16 0 int16 0 int16 192 int16 0
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 527 int16 0  int16 0xA063 int16 3
        int16 192 int16 -576 int16 862 int16 576 int16 2700 int16 -730
}

# 105 CurvedDownArrow: the part behind darker
resource 'ShDf' 105 {
    int16 958 int16 576  int16 78 int16 169 int16 78 int16 265  int16 0 int16 9
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 335 int16 576  int16 0x0283 int16 2
        int16 335 int16 0 int16 527 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 527 int16 576  int16 0x20C3 int16 3
        int16 192 int16 0 int16 862 int16 1152 int16 0 int16 705
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 728 int16 432  int16 0x02C3 int16 5
        int16 843 int16 384 int16 939 int16 384 int16 766 int16 576 int16 555 int16 384 int16 651 int16 384
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 335 int16 576  int16 0xA0C3 int16 3
        int16 0 int16 0 int16 670 int16 1152 int16 705 int16 -1605
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 0  int16 0x02C3 int16 2
        int16 0 int16 576 int16 192 int16 576
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 527 int16 576  int16 0xA043 int16 3
        int16 192 int16 0 int16 862 int16 1152 int16 2700 int16 733
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 335 int16 576  int16 0x2093 int16 3
        int16 0 int16 0 int16 670 int16 1152 int16 167 int16 -1067
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 0  int16 0x02C3 int16 2
        int16 0 int16 576 int16 192 int16 576
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 527 int16 576  int16 0xA063 int16 3
        int16 192 int16 0 int16 862 int16 1152 int16 2700 int16 733
}

# 106 CloudCallout
resource 'ShDf' 106 {
    int16 720 int16 480  int16 74 int16 100 int16 95 int16 150  int16 0 int16 36
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0193 int16 4
        int16 64 int16 159 int16 51 int16 100 int16 113 int16 44 int16 176 int16 44
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 176 int16 44 int16 195 int16 43 int16 216 int16 49 int16 232 int16 58
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 232 int16 58 int16 248 int16 31 int16 278 int16 14 int16 311 int16 14
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 311 int16 14 int16 333 int16 15 int16 357 int16 23 int16 374 int16 38
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 374 int16 38 int16 386 int16 14 int16 411 int16 0 int16 438 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 438 int16 0 int16 461 int16 0 int16 482 int16 10 int16 496 int16 26
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 496 int16 26 int16 511 int16 10 int16 534 int16 0 int16 558 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 558 int16 0 int16 597 int16 0 int16 630 int16 25 int16 637 int16 60
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 637 int16 60 int16 675 int16 70 int16 702 int16 102 int16 702 int16 138
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 702 int16 138 int16 702 int16 149 int16 700 int16 160 int16 694 int16 170
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 694 int16 170 int16 710 int16 188 int16 720 int16 210 int16 720 int16 232
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 720 int16 232 int16 720 int16 283 int16 677 int16 326 int16 622 int16 334
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 622 int16 334 int16 622 int16 382 int16 579 int16 420 int16 526 int16 420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 526 int16 420 int16 507 int16 420 int16 490 int16 416 int16 475 int16 407
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 475 int16 407 int16 461 int16 450 int16 416 int16 480 int16 367 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 367 int16 480 int16 330 int16 480 int16 295 int16 462 int16 274 int16 434
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 274 int16 434 int16 254 int16 444 int16 264 int16 451 int16 208 int16 451
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 208 int16 451 int16 162 int16 451 int16 119 int16 428 int16 97 int16 392
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 97 int16 392 int16 43 int16 391 int16 16 int16 362 int16 16 int16 326
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 16 int16 326 int16 16 int16 309 int16 23 int16 294 int16 36 int16 281
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x01C3 int16 4
        int16 36 int16 281 int16 13 int16 270 int16 0 int16 249 int16 0 int16 225
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0163 int16 4
        int16 0 int16 225 int16 0 int16 191 int16 28 int16 163 int16 64 int16 159
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 134 int16 480  int16 0x1033 int16 2
        int16 74 int16 440 int16 194 int16 520
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 79 int16 539  int16 0x1033 int16 2
        int16 39 int16 512 int16 119 int16 566
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 44 int16 576  int16 0x1033 int16 2
        int16 24 int16 562 int16 64 int16 590
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 66 int16 165  int16 0x0102 int16 4
        int16 64 int16 159 int16 65 int16 165 int16 68 int16 171 int16 70 int16 176
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 244 int16 66  int16 0x0102 int16 4
        int16 232 int16 58 int16 240 int16 62 int16 249 int16 68 int16 256 int16 74
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 371 int16 44  int16 0x0102 int16 4
        int16 374 int16 38 int16 371 int16 42 int16 369 int16 48 int16 368 int16 53
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 491 int16 33  int16 0x0102 int16 4
        int16 496 int16 26 int16 491 int16 31 int16 488 int16 38 int16 485 int16 45
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 638 int16 68  int16 0x0102 int16 4
        int16 637 int16 60 int16 638 int16 64 int16 641 int16 73 int16 640 int16 75
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 682 int16 185  int16 0x0102 int16 4
        int16 694 int16 170 int16 689 int16 182 int16 681 int16 192 int16 670 int16 200
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 594 int16 294  int16 0x0102 int16 4
        int16 622 int16 334 int16 625 int16 316 int16 609 int16 271 int16 567 int16 254
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 477 int16 396  int16 0x0102 int16 4
        int16 475 int16 407 int16 477 int16 400 int16 478 int16 393 int16 479 int16 386
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 268 int16 425  int16 0x0102 int16 4
        int16 274 int16 434 int16 269 int16 428 int16 265 int16 421 int16 262 int16 414
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 106 int16 390  int16 0x0102 int16 4
        int16 97 int16 392 int16 103 int16 391 int16 109 int16 390 int16 115 int16 388
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 57 int16 286  int16 0x0102 int16 4
        int16 36 int16 281 int16 47 int16 287 int16 59 int16 292 int16 78 int16 290
}

# 107 EllipseRibbon: the folds darker
resource 'ShDf' 107 {
    int16 956 int16 720  int16 180 int16 240 int16 20 int16 240  int16 0 int16 18
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x2093 int16 3
        int16 -152 int16 -455 int16 1108 int16 96 int16 2294 int16 -386
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x02C3 int16 2
        int16 360 int16 91 int16 360 int16 175
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x20C3 int16 3
        int16 -152 int16 -371 int16 1108 int16 180 int16 1908 int16 -216
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x02C3 int16 2
        int16 596 int16 175 int16 596 int16 91
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x20C3 int16 3
        int16 -152 int16 -455 int16 1108 int16 96 int16 1692 int16 -386
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x02C3 int16 3
        int16 956 int16 0 int16 836 int16 317 int16 956 int16 540
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x20C3 int16 3
        int16 -152 int16 85 int16 1108 int16 636 int16 1306 int16 272
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x02C3 int16 2
        int16 716 int16 616 int16 716 int16 700
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x20C3 int16 3
        int16 -152 int16 169 int16 1108 int16 720 int16 1578 int16 444
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x02C3 int16 2
        int16 240 int16 700 int16 240 int16 616
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x20C3 int16 3
        int16 -152 int16 85 int16 1108 int16 636 int16 2022 int16 272
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x0263 int16 3
        int16 0 int16 540 int16 120 int16 317 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 133  int16 0x0283 int16 2
        int16 360 int16 91 int16 240 int16 160
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 360 int16 133  int16 0x2043 int16 3
        int16 -152 int16 -371 int16 1108 int16 180 int16 2022 int16 -114
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 596 int16 133  int16 0x0283 int16 2
        int16 596 int16 91 int16 716 int16 160
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 596 int16 133  int16 0x2043 int16 3
        int16 -152 int16 -371 int16 1108 int16 180 int16 1578 int16 114
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x0202 int16 2
        int16 240 int16 160 int16 240 int16 616
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 388  int16 0x0202 int16 2
        int16 716 int16 160 int16 716 int16 616
}

# 108 EllipseRibbon2: the folds darker
resource 'ShDf' 108 {
    int16 956 int16 720  int16 20 int16 240 int16 180 int16 240  int16 0 int16 18
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x2093 int16 3
        int16 -152 int16 84 int16 1108 int16 635 int16 -494 int16 272
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x02C3 int16 2
        int16 240 int16 104 int16 240 int16 20
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x20C3 int16 3
        int16 -152 int16 0 int16 1108 int16 551 int16 -222 int16 444
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x02C3 int16 2
        int16 716 int16 20 int16 716 int16 104
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x20C3 int16 3
        int16 -152 int16 84 int16 1108 int16 635 int16 222 int16 272
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x02C3 int16 3
        int16 956 int16 180 int16 836 int16 403 int16 956 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x20C3 int16 3
        int16 -152 int16 624 int16 1108 int16 1175 int16 494 int16 -386
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x02C3 int16 2
        int16 596 int16 629 int16 596 int16 545
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x20C3 int16 3
        int16 -152 int16 540 int16 1108 int16 1091 int16 108 int16 -216
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x02C3 int16 2
        int16 360 int16 545 int16 360 int16 629
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 360  int16 0x20C3 int16 3
        int16 -152 int16 624 int16 1108 int16 1175 int16 -108 int16 -386
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x0263 int16 3
        int16 0 int16 720 int16 120 int16 403 int16 0 int16 180
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 587  int16 0x0283 int16 2
        int16 360 int16 629 int16 240 int16 560
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 360 int16 587  int16 0x2043 int16 3
        int16 -152 int16 540 int16 1108 int16 1091 int16 -222 int16 114
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 596 int16 587  int16 0x0283 int16 2
        int16 596 int16 629 int16 716 int16 560
    int8 0xA6 int8 0xA6 int8 0xA6 int8 0x00  int16 596 int16 587  int16 0x2043 int16 3
        int16 -152 int16 540 int16 1108 int16 1091 int16 222 int16 -114
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x0202 int16 2
        int16 716 int16 104 int16 716 int16 560
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 332  int16 0x0202 int16 2
        int16 240 int16 104 int16 240 int16 560
}

# 109 FlowChartProcess
resource 'ShDf' 109 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 0 int16 0 int16 21600 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 0 int16 0
}

# 110 FlowChartDecision
resource 'ShDf' 110 {
    int16 21600 int16 21600  int16 5400 int16 5400 int16 5400 int16 5400  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 0 int16 10800 int16 10800 int16 0 int16 21600 int16 10800 int16 10800 int16 21600 int16 0 int16 10800
}

# 111 FlowChartInputOutput
resource 'ShDf' 111 {
    int16 21600 int16 21600  int16 0 int16 4230 int16 0 int16 4230  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 4230 int16 0 int16 21600 int16 0 int16 17370 int16 21600 int16 0 int16 21600 int16 4230 int16 0
}

# 112 FlowChartPredefinedProcess
resource 'ShDf' 112 {
    int16 21600 int16 21600  int16 0 int16 2540 int16 0 int16 2540  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 0 int16 0 int16 21600 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 2540 int16 0  int16 0x0203 int16 2
        int16 2540 int16 0 int16 2540 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 19060 int16 0  int16 0x0203 int16 2
        int16 19060 int16 0 int16 19060 int16 21600
}

# 113 FlowChartInternalStorage
resource 'ShDf' 113 {
    int16 21600 int16 21600  int16 4230 int16 4230 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 0 int16 0 int16 21600 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 4230 int16 0  int16 0x0203 int16 2
        int16 4230 int16 0 int16 4230 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 4230  int16 0x0203 int16 2
        int16 0 int16 4230 int16 21600 int16 4230
}

# 114 FlowChartDocument
resource 'ShDf' 114 {
    int16 21600 int16 21600  int16 0 int16 0 int16 4240 int16 0  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0293 int16 3
        int16 0 int16 0 int16 21600 int16 0 int16 21600 int16 17360
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 21600 int16 17360 int16 13050 int16 17220 int16 13340 int16 20770 int16 5620 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 5620 int16 21600 int16 2860 int16 21100 int16 1850 int16 20700 int16 0 int16 20120
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 2
        int16 0 int16 20120 int16 0 int16 0
}

# 115 FlowChartMultidocument
resource 'ShDf' 115 {
    int16 21600 int16 21600  int16 3600 int16 0 int16 3591 int16 3000  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10764  int16 0x0293 int16 11
        int16 0 int16 3600 int16 1500 int16 3600 int16 1500 int16 1800 int16 3000 int16 1800 int16 3000 int16 0 int16 21600 int16 0 int16 21600 int16 14409 int16 20100 int16 14409 int16 20100 int16 16209 int16 18600 int16 16209 int16 18600 int16 18009
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10764  int16 0x01C3 int16 4
        int16 18600 int16 18009 int16 11610 int16 17893 int16 11472 int16 20839 int16 4833 int16 21528
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10764  int16 0x01C3 int16 4
        int16 4833 int16 21528 int16 2450 int16 21113 int16 1591 int16 20781 int16 0 int16 20300
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10764  int16 0x0263 int16 2
        int16 0 int16 20300 int16 0 int16 3600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10050 int16 9905  int16 0x0202 int16 3
        int16 1500 int16 3600 int16 18600 int16 3600 int16 18600 int16 16209
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 11550 int16 8105  int16 0x0202 int16 3
        int16 3000 int16 1800 int16 20100 int16 1800 int16 20100 int16 14409
}

# 116 FlowChartTerminator
resource 'ShDf' 116 {
    int16 21600 int16 21600  int16 3180 int16 1060 int16 3180 int16 1060  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x2093 int16 3
        int16 0 int16 0 int16 6940 int16 21600 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 0 int16 6940 int16 21600 int16 -900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x02C3 int16 2
        int16 3470 int16 0 int16 18130 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 14660 int16 0 int16 21600 int16 21600 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 14660 int16 0 int16 21600 int16 21600 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 2
        int16 18130 int16 21600 int16 3470 int16 21600
}

# 117 FlowChartPreparation
resource 'ShDf' 117 {
    int16 21600 int16 21600  int16 0 int16 4350 int16 0 int16 4350  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 7
        int16 4350 int16 0 int16 17250 int16 0 int16 21600 int16 10800 int16 17250 int16 21600 int16 4350 int16 21600 int16 0 int16 10800 int16 4350 int16 0
}

# 118 FlowChartManualInput
resource 'ShDf' 118 {
    int16 21600 int16 21600  int16 4300 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 0 int16 4300 int16 21600 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 0 int16 4300
}

# 119 FlowChartManualOperation
resource 'ShDf' 119 {
    int16 21600 int16 21600  int16 0 int16 4350 int16 0 int16 4350  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 0 int16 0 int16 21600 int16 0 int16 17250 int16 21600 int16 4350 int16 21600 int16 0 int16 0
}

# 120 FlowChartConnector
resource 'ShDf' 120 {
    int16 21600 int16 21600  int16 3180 int16 3180 int16 3180 int16 3180  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x1033 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 121 FlowChartPunchedCard
resource 'ShDf' 121 {
    int16 21600 int16 21600  int16 4300 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 6
        int16 4300 int16 0 int16 21600 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 0 int16 4300 int16 4300 int16 0
}

# 122 FlowChartPunchedTape
resource 'ShDf' 122 {
    int16 21600 int16 21600  int16 4360 int16 0 int16 4360 int16 0  int16 0 int16 10
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0193 int16 4
        int16 0 int16 2230 int16 820 int16 3990 int16 3410 int16 3980 int16 5370 int16 4360
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 5370 int16 4360 int16 7430 int16 4030 int16 10110 int16 3890 int16 10690 int16 2270
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 10690 int16 2270 int16 11440 int16 300 int16 14200 int16 160 int16 16150 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 16150 int16 0 int16 18670 int16 170 int16 20690 int16 390 int16 21600 int16 2230
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x02C3 int16 2
        int16 21600 int16 2230 int16 21600 int16 19420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 21600 int16 19420 int16 20640 int16 17510 int16 18320 int16 17490 int16 16140 int16 17240
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 16140 int16 17240 int16 14710 int16 17370 int16 11310 int16 17510 int16 10770 int16 19430
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 10770 int16 19430 int16 10150 int16 21150 int16 7380 int16 21290 int16 5290 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 5290 int16 21600 int16 3220 int16 21250 int16 610 int16 21130 int16 0 int16 19420
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 2
        int16 0 int16 19420 int16 0 int16 2230
}

# 123 FlowChartSummingJunction
resource 'ShDf' 123 {
    int16 21600 int16 21600  int16 3100 int16 3100 int16 3100 int16 3100  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x1033 int16 2
        int16 0 int16 0 int16 21600 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 3100 int16 3100  int16 0x0203 int16 2
        int16 3100 int16 3100 int16 18500 int16 18500
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 3100 int16 18500  int16 0x0203 int16 2
        int16 3100 int16 18500 int16 18500 int16 3100
}

# 124 FlowChartOr
resource 'ShDf' 124 {
    int16 21600 int16 21600  int16 3100 int16 3100 int16 3100 int16 3100  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x1033 int16 2
        int16 0 int16 0 int16 21600 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 10800  int16 0x0203 int16 2
        int16 0 int16 10800 int16 21600 int16 10800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 0  int16 0x0203 int16 2
        int16 10800 int16 0 int16 10800 int16 21600
}

# 125 FlowChartCollate
resource 'ShDf' 125 {
    int16 21600 int16 21600  int16 5400 int16 5400 int16 5400 int16 5400  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 1350  int16 0x0233 int16 5
        int16 0 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 21600 int16 0 int16 0 int16 0
}

# 126 FlowChartSort
resource 'ShDf' 126 {
    int16 21600 int16 21600  int16 5400 int16 5400 int16 5400 int16 5400  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 5
        int16 0 int16 10800 int16 10800 int16 0 int16 21600 int16 10800 int16 10800 int16 21600 int16 0 int16 10800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 10800  int16 0x0203 int16 2
        int16 0 int16 10800 int16 21600 int16 10800
}

# 127 FlowChartExtract
resource 'ShDf' 127 {
    int16 21600 int16 21600  int16 10800 int16 5400 int16 0 int16 5400  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 4
        int16 10800 int16 0 int16 21600 int16 21600 int16 0 int16 21600 int16 10800 int16 0
}

# 128 FlowChartMerge
resource 'ShDf' 128 {
    int16 21600 int16 21600  int16 0 int16 5400 int16 10800 int16 5400  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 4
        int16 0 int16 0 int16 21600 int16 0 int16 10800 int16 21600 int16 0 int16 0
}

# 129 FlowChartOfflineStorage: the data has no geometry for it
resource 'ShDf' 129 {
    int16 21600 int16 21600  int16 0 int16 5400 int16 10800 int16 5400  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 7200  int16 0x0233 int16 4
        int16 0 int16 0 int16 21600 int16 0 int16 10800 int16 21600 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 7200  int16 0x0202 int16 2
        int16 8100 int16 16200 int16 13500 int16 16200
}

# 130 FlowChartOnlineStorage
resource 'ShDf' 130 {
    int16 21600 int16 21600  int16 0 int16 3600 int16 0 int16 3600  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x2093 int16 3
        int16 0 int16 0 int16 7200 int16 21600 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 0 int16 7200 int16 21600 int16 -900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x02C3 int16 2
        int16 3600 int16 0 int16 21600 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 18000 int16 0 int16 25200 int16 21600 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 18000 int16 0 int16 25200 int16 21600 int16 -900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 2
        int16 21600 int16 21600 int16 3600 int16 21600
}

# 131 FlowChartMagneticTape
resource 'ShDf' 131 {
    int16 21600 int16 21600  int16 3100 int16 3100 int16 3100 int16 3100  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0293 int16 3
        int16 20980 int16 18150 int16 20980 int16 21600 int16 10670 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 10670 int16 21600 int16 4770 int16 21540 int16 0 int16 16720 int16 0 int16 10800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 0 int16 10800 int16 0 int16 4840 int16 4840 int16 0 int16 10800 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 10800 int16 0 int16 16740 int16 0 int16 21600 int16 4840 int16 21600 int16 10800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x01C3 int16 4
        int16 21600 int16 10800 int16 21600 int16 13520 int16 20550 int16 16160 int16 18670 int16 18170
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 2
        int16 18670 int16 18170 int16 20980 int16 18150
}

# 132 FlowChartMagneticDisk
resource 'ShDf' 132 {
    int16 21600 int16 21600  int16 6800 int16 0 int16 3400 int16 0  int16 0 int16 8
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x2093 int16 3
        int16 0 int16 0 int16 21600 int16 6800 int16 -900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 0 int16 21600 int16 6800 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x02C3 int16 2
        int16 21600 int16 3400 int16 21600 int16 18200
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 14800 int16 21600 int16 21600 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 14800 int16 21600 int16 21600 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 2
        int16 0 int16 18200 int16 0 int16 3400
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 5100  int16 0x2083 int16 3
        int16 0 int16 0 int16 21600 int16 6800 int16 -900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 5100  int16 0x2043 int16 3
        int16 0 int16 0 int16 21600 int16 6800 int16 1800 int16 -900
}

# 133 FlowChartMagneticDrum
resource 'ShDf' 133 {
    int16 21600 int16 21600  int16 0 int16 3400 int16 0 int16 6800  int16 0 int16 8
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x2093 int16 3
        int16 14800 int16 0 int16 21600 int16 21600 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 14800 int16 0 int16 21600 int16 21600 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x02C3 int16 2
        int16 18200 int16 21600 int16 3400 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 0 int16 6800 int16 21600 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 0 int16 6800 int16 21600 int16 -900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 2
        int16 3400 int16 0 int16 18200 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 16500 int16 10800  int16 0x2083 int16 3
        int16 14800 int16 0 int16 21600 int16 21600 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 16500 int16 10800  int16 0x2043 int16 3
        int16 14800 int16 0 int16 21600 int16 21600 int16 -900 int16 -900
}

# 134 FlowChartDisplay
resource 'ShDf' 134 {
    int16 21600 int16 21600  int16 0 int16 3600 int16 0 int16 3800  int16 0 int16 4
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0293 int16 2
        int16 3600 int16 0 int16 17800 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 14000 int16 0 int16 21600 int16 21600 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 14000 int16 0 int16 21600 int16 21600 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 4
        int16 17800 int16 21600 int16 3600 int16 21600 int16 0 int16 10800 int16 3600 int16 0
}

# 135 FlowChartDelay
resource 'ShDf' 135 {
    int16 21600 int16 21600  int16 3100 int16 0 int16 3100 int16 3100  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x2093 int16 3
        int16 0 int16 0 int16 21600 int16 21600 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 0 int16 21600 int16 21600 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 4
        int16 10800 int16 21600 int16 0 int16 21600 int16 0 int16 0 int16 10800 int16 0
}

# 176 FlowChartAlternateProcess
resource 'ShDf' 176 {
    int16 21600 int16 21600  int16 800 int16 800 int16 800 int16 800  int16 0 int16 8
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x2093 int16 3
        int16 0 int16 0 int16 5080 int16 5080 int16 -900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x02C3 int16 2
        int16 2540 int16 0 int16 19060 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 16520 int16 0 int16 21600 int16 5080 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x02C3 int16 2
        int16 21600 int16 2540 int16 21600 int16 19060
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 16520 int16 16520 int16 21600 int16 21600 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x02C3 int16 2
        int16 19060 int16 21600 int16 2540 int16 21600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x20C3 int16 3
        int16 0 int16 16520 int16 5080 int16 21600 int16 1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0263 int16 2
        int16 0 int16 19060 int16 0 int16 2540
}

# 177 FlowChartOffpageConnector
resource 'ShDf' 177 {
    int16 21600 int16 21600  int16 0 int16 0 int16 4450 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0233 int16 6
        int16 0 int16 0 int16 21600 int16 0 int16 21600 int16 17150 int16 10800 int16 21600 int16 0 int16 17150 int16 0 int16 0
}

# 178 Callout90: text box
resource 'ShDf' 178 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0401 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x4202 int16 2
        int16 -60 int16 765 int16 -60 int16 90
}

# 179 AccentCallout90: text box, accent bar
resource 'ShDf' 179 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0401 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x4202 int16 2
        int16 -60 int16 765 int16 -60 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0202 int16 2
        int16 -60 int16 0 int16 -60 int16 480
}

# 180 BorderCallout90: text box, border
resource 'ShDf' 180 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0433 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x4202 int16 2
        int16 -60 int16 765 int16 -60 int16 90
}

# 181 AccentBorderCallout90: text box, border, accent bar
resource 'ShDf' 181 {
    int16 720 int16 480  int16 0 int16 0 int16 0 int16 0  int16 0 int16 3
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0433 int16 2
        int16 0 int16 0 int16 720 int16 480
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x4202 int16 2
        int16 -60 int16 765 int16 -60 int16 90
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 240  int16 0x0202 int16 2
        int16 -60 int16 0 int16 -60 int16 480
}

# 182 LeftRightUpArrow
resource 'ShDf' 182 {
    int16 956 int16 720  int16 432 int16 96 int16 96 int16 96  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 96 int16 528  int16 0x0293 int16 5
        int16 192 int16 624 int16 192 int16 720 int16 0 int16 528 int16 192 int16 336 int16 192 int16 432
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 528  int16 0x02C3 int16 3
        int16 192 int16 432 int16 382 int16 432 int16 382 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 96  int16 0x02C3 int16 5
        int16 382 int16 192 int16 286 int16 192 int16 478 int16 0 int16 670 int16 192 int16 574 int16 192
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 528  int16 0x02C3 int16 3
        int16 574 int16 192 int16 574 int16 432 int16 764 int16 432
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 860 int16 528  int16 0x02C3 int16 5
        int16 764 int16 432 int16 764 int16 336 int16 956 int16 528 int16 764 int16 720 int16 764 int16 624
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 478 int16 528  int16 0x0263 int16 2
        int16 764 int16 624 int16 192 int16 624
}

# 183 Sun: the disc and rays at 5400, the data's default
resource 'ShDf' 183 {
    int16 720 int16 720  int16 233 int16 233 int16 233 int16 233  int16 0 int16 9
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x1033 int16 2
        int16 180 int16 180 int16 540 int16 540
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 4
        int16 0 int16 360 int16 145 int16 308 int16 145 int16 412 int16 0 int16 360
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 4
        int16 360 int16 0 int16 308 int16 145 int16 412 int16 145 int16 360 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 4
        int16 720 int16 360 int16 575 int16 308 int16 575 int16 412 int16 720 int16 360
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 4
        int16 360 int16 720 int16 308 int16 575 int16 412 int16 575 int16 360 int16 720
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 4
        int16 105 int16 105 int16 244 int16 171 int16 171 int16 244 int16 105 int16 105
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 4
        int16 615 int16 105 int16 476 int16 171 int16 549 int16 244 int16 615 int16 105
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 4
        int16 615 int16 615 int16 549 int16 476 int16 476 int16 549 int16 615 int16 615
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 4
        int16 105 int16 615 int16 171 int16 476 int16 244 int16 549 int16 105 int16 615
}

# 184 Moon: the inner edge at 10800, the data's default
resource 'ShDf' 184 {
    int16 360 int16 720  int16 212 int16 32 int16 212 int16 180  int16 0 int16 2
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 90 int16 360  int16 0x2093 int16 3
        int16 0 int16 0 int16 720 int16 720 int16 0 int16 -1800
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 90 int16 360  int16 0x2063 int16 3
        int16 180 int16 -91 int16 1080 int16 811 int16 -1431 int16 1063
}

# 185 BracketPair
resource 'ShDf' 185 {
    int16 720 int16 720  int16 35 int16 35 int16 35 int16 35  int16 0 int16 7
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x2082 int16 3
        int16 0 int16 0 int16 240 int16 240 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C2 int16 2
        int16 0 int16 120 int16 0 int16 600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x2042 int16 3
        int16 0 int16 480 int16 240 int16 720 int16 2700 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x2082 int16 3
        int16 480 int16 0 int16 720 int16 240 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x02C2 int16 2
        int16 720 int16 120 int16 720 int16 600
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x2042 int16 3
        int16 480 int16 480 int16 720 int16 720 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x0801 int16 3
        int16 0 int16 0 int16 720 int16 720 int16 240 int16 240
}

# 186 BracePair
resource 'ShDf' 186 {
    int16 720 int16 720  int16 66 int16 66 int16 66 int16 66  int16 0 int16 24
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 103 int16 51  int16 0x2082 int16 3
        int16 51 int16 0 int16 154 int16 103 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 103 int16 51  int16 0x02C2 int16 2
        int16 51 int16 51 int16 51 int16 309
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 309  int16 0x20C2 int16 3
        int16 -51 int16 257 int16 51 int16 360 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 411  int16 0x20C2 int16 3
        int16 -51 int16 360 int16 51 int16 463 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 103 int16 669  int16 0x02C2 int16 2
        int16 51 int16 411 int16 51 int16 669
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 103 int16 669  int16 0x2042 int16 3
        int16 51 int16 617 int16 154 int16 720 int16 2700 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 617 int16 51  int16 0x2082 int16 3
        int16 566 int16 0 int16 669 int16 103 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 617 int16 51  int16 0x02C2 int16 2
        int16 669 int16 51 int16 669 int16 309
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 309  int16 0x20C2 int16 3
        int16 669 int16 257 int16 771 int16 360 int16 -900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 411  int16 0x20C2 int16 3
        int16 669 int16 360 int16 771 int16 463 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 617 int16 669  int16 0x02C2 int16 2
        int16 669 int16 411 int16 669 int16 669
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 617 int16 669  int16 0x2042 int16 3
        int16 566 int16 617 int16 669 int16 720 int16 -2700 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2081 int16 3
        int16 51 int16 0 int16 154 int16 103 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x02C1 int16 2
        int16 51 int16 51 int16 51 int16 309
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x20C1 int16 3
        int16 -51 int16 257 int16 51 int16 360 int16 900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x20C1 int16 3
        int16 -51 int16 360 int16 51 int16 463 int16 0 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x02C1 int16 2
        int16 51 int16 411 int16 51 int16 669
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x20C1 int16 3
        int16 51 int16 617 int16 154 int16 720 int16 2700 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x20C1 int16 3
        int16 566 int16 617 int16 669 int16 720 int16 -1800 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x02C1 int16 2
        int16 669 int16 669 int16 669 int16 411
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x20C1 int16 3
        int16 669 int16 360 int16 771 int16 463 int16 -900 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x20C1 int16 3
        int16 669 int16 257 int16 771 int16 360 int16 -1800 int16 900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x02C1 int16 2
        int16 669 int16 309 int16 669 int16 51
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 0 int16 0  int16 0x2041 int16 3
        int16 566 int16 0 int16 669 int16 103 int16 900 int16 -900
}

# 187 Seal4: inner corners at 8100, the data's default
resource 'ShDf' 187 {
    int16 720 int16 720  int16 296 int16 296 int16 296 int16 296  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 360 int16 360  int16 0x0233 int16 9
        int16 0 int16 360 int16 296 int16 296 int16 360 int16 0 int16 424 int16 296 int16 720 int16 360 int16 424 int16 424 int16 360 int16 720 int16 296 int16 424 int16 0 int16 360
}

# 188 DoubleWave
resource 'ShDf' 188 {
    int16 1440 int16 288  int16 38 int16 0 int16 38 int16 0  int16 0 int16 6
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x0193 int16 4
        int16 0 int16 19 int16 250 int16 -48 int16 470 int16 86 int16 720 int16 19
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x01C3 int16 4
        int16 720 int16 19 int16 970 int16 -48 int16 1190 int16 86 int16 1440 int16 19
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x02C3 int16 2
        int16 1440 int16 19 int16 1440 int16 269
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x01C3 int16 4
        int16 1440 int16 269 int16 1190 int16 336 int16 970 int16 203 int16 720 int16 269
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x01C3 int16 4
        int16 720 int16 269 int16 470 int16 336 int16 250 int16 203 int16 0 int16 269
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 720 int16 144  int16 0x0263 int16 2
        int16 0 int16 269 int16 0 int16 19
}

# 189 ActionButtonBlank
resource 'ShDf' 189 {
    int16 821 int16 821  int16 52 int16 52 int16 52 int16 52  int16 0 int16 10
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 52 int16 52 int16 52 int16 769 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 52 int16 52 int16 769 int16 52 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 769 int16 52 int16 769 int16 769 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 52 int16 769 int16 769 int16 769 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 52 int16 52 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 769 int16 52 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 769 int16 769 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 52 int16 769 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 52 int16 52 int16 769 int16 769
}

# 190 ActionButtonHome: the picture from the data, darker
resource 'ShDf' 190 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 13
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 411 int16 411  int16 0x0233 int16 12
        int16 411 int16 153 int16 504 int16 248 int16 504 int16 185 int16 569 int16 185 int16 569 int16 313 int16 664 int16 406 int16 604 int16 406 int16 604 int16 668 int16 217 int16 668 int16 217 int16 406 int16 157 int16 406 int16 411 int16 153
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 537 int16 249  int16 0x0233 int16 5
        int16 504 int16 248 int16 504 int16 185 int16 569 int16 185 int16 569 int16 313 int16 504 int16 248
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 423  int16 0x0233 int16 9
        int16 377 int16 534 int16 444 int16 534 int16 444 int16 668 int16 604 int16 668 int16 604 int16 406 int16 217 int16 406 int16 217 int16 668 int16 377 int16 668 int16 377 int16 534
}

# 191 ActionButtonHelp: the picture from the data, darker
resource 'ShDf' 191 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 25
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 407 int16 614  int16 0x2093 int16 3
        int16 353 int16 559 int16 461 int16 668 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 407 int16 614  int16 0x20C3 int16 3
        int16 353 int16 559 int16 461 int16 668 int16 -900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 407 int16 614  int16 0x20C3 int16 3
        int16 353 int16 559 int16 461 int16 668 int16 1800 int16 -900
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 407 int16 614  int16 0x2063 int16 3
        int16 353 int16 559 int16 461 int16 668 int16 900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x0293 int16 2
        int16 448 int16 540 int16 448 int16 468
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x01C3 int16 4
        int16 448 int16 468 int16 448 int16 437 int16 460 int16 412 int16 482 int16 412
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x01C3 int16 4
        int16 482 int16 412 int16 524 int16 412 int16 557 int16 361 int16 557 int16 303
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x01C3 int16 4
        int16 557 int16 303 int16 557 int16 217 int16 489 int16 153 int16 407 int16 153
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x01C3 int16 4
        int16 407 int16 153 int16 326 int16 153 int16 264 int16 217 int16 264 int16 303
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x02C3 int16 2
        int16 264 int16 303 int16 332 int16 303
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x01C3 int16 4
        int16 332 int16 303 int16 332 int16 261 int16 366 int16 228 int16 407 int16 228
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x01C3 int16 4
        int16 407 int16 228 int16 448 int16 228 int16 482 int16 261 int16 482 int16 303
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x01C3 int16 4
        int16 482 int16 303 int16 482 int16 330 int16 465 int16 357 int16 448 int16 357
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x01C3 int16 4
        int16 448 int16 357 int16 407 int16 357 int16 366 int16 412 int16 366 int16 468
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 410 int16 226  int16 0x0263 int16 3
        int16 366 int16 468 int16 366 int16 540 int16 448 int16 540
}

# 192 ActionButtonInformation: the picture from the data, darker
resource 'ShDf' 192 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 19
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x2093 int16 3
        int16 153 int16 153 int16 668 int16 668 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x20C3 int16 3
        int16 153 int16 153 int16 668 int16 668 int16 -900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x20C3 int16 3
        int16 153 int16 153 int16 668 int16 668 int16 1800 int16 -900
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 411 int16 411  int16 0x2063 int16 3
        int16 153 int16 153 int16 668 int16 668 int16 900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 233  int16 0x2093 int16 3
        int16 345 int16 167 int16 476 int16 299 int16 0 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 233  int16 0x20C3 int16 3
        int16 345 int16 167 int16 476 int16 299 int16 -900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 233  int16 0x20C3 int16 3
        int16 345 int16 167 int16 476 int16 299 int16 1800 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 233  int16 0x2063 int16 3
        int16 345 int16 167 int16 476 int16 299 int16 900 int16 -900
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 461  int16 0x0233 int16 11
        int16 316 int16 316 int16 458 int16 316 int16 458 int16 573 int16 505 int16 573 int16 505 int16 607 int16 316 int16 607 int16 316 int16 573 int16 363 int16 573 int16 363 int16 349 int16 316 int16 349 int16 316 int16 316
}

# 193 ActionButtonForwardNext: the picture from the data, darker
resource 'ShDf' 193 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 11
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 411 int16 411  int16 0x0233 int16 4
        int16 153 int16 153 int16 668 int16 411 int16 153 int16 668 int16 153 int16 153
}

# 194 ActionButtonBackPrevious: the picture from the data, darker
resource 'ShDf' 194 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 11
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 411 int16 411  int16 0x0233 int16 4
        int16 153 int16 411 int16 668 int16 153 int16 668 int16 668 int16 153 int16 411
}

# 195 ActionButtonEnd: the picture from the data, darker
resource 'ShDf' 195 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 12
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 346 int16 411  int16 0x0233 int16 4
        int16 539 int16 411 int16 153 int16 668 int16 153 int16 153 int16 539 int16 411
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 637 int16 411  int16 0x0233 int16 5
        int16 607 int16 153 int16 607 int16 668 int16 668 int16 668 int16 668 int16 153 int16 607 int16 153
}

# 196 ActionButtonBeginning: the picture from the data, darker
resource 'ShDf' 196 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 12
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 475 int16 411  int16 0x0233 int16 4
        int16 282 int16 411 int16 668 int16 153 int16 668 int16 668 int16 282 int16 411
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 184 int16 411  int16 0x0233 int16 5
        int16 153 int16 153 int16 214 int16 153 int16 214 int16 668 int16 153 int16 668 int16 153 int16 153
}

# 197 ActionButtonReturn: the picture from the data, darker
resource 'ShDf' 197 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 19
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 377 int16 539  int16 0x0293 int16 3
        int16 153 int16 281 int16 280 int16 281 int16 280 int16 474
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 377 int16 539  int16 0x01C3 int16 4
        int16 280 int16 474 int16 280 int16 508 int16 309 int16 534 int16 347 int16 534
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 377 int16 539  int16 0x02C3 int16 2
        int16 347 int16 534 int16 407 int16 534
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 377 int16 539  int16 0x01C3 int16 4
        int16 407 int16 534 int16 445 int16 534 int16 474 int16 508 int16 474 int16 474
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 377 int16 539  int16 0x02C3 int16 7
        int16 474 int16 474 int16 474 int16 281 int16 407 int16 281 int16 535 int16 153 int16 668 int16 281 int16 601 int16 281 int16 601 int16 474
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 377 int16 539  int16 0x01C3 int16 4
        int16 601 int16 474 int16 601 int16 575 int16 508 int16 668 int16 407 int16 668
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 377 int16 539  int16 0x02C3 int16 2
        int16 407 int16 668 int16 347 int16 668
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 377 int16 539  int16 0x01C3 int16 4
        int16 347 int16 668 int16 247 int16 668 int16 153 int16 575 int16 153 int16 474
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 377 int16 539  int16 0x0263 int16 2
        int16 153 int16 474 int16 153 int16 281
}

# 198 ActionButtonDocument: the picture from the data, darker
resource 'ShDf' 198 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 12
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 411 int16 411  int16 0x0233 int16 6
        int16 202 int16 153 int16 466 int16 153 int16 619 int16 285 int16 619 int16 668 int16 202 int16 668 int16 202 int16 153
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 538 int16 277  int16 0x0233 int16 4
        int16 466 int16 153 int16 619 int16 285 int16 466 int16 285 int16 466 int16 153
}

# 199 ActionButtonSound: the picture from the data, darker
resource 'ShDf' 199 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 14
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 316 int16 411  int16 0x0233 int16 7
        int16 153 int16 323 int16 316 int16 323 int16 478 int16 153 int16 478 int16 668 int16 316 int16 498 int16 153 int16 498 int16 153 int16 323
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 539 int16 411  int16 0x0203 int16 2
        int16 539 int16 411 int16 668 int16 411
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 539 int16 323  int16 0x0203 int16 2
        int16 539 int16 323 int16 668 int16 221
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 539 int16 498  int16 0x0203 int16 2
        int16 539 int16 498 int16 668 int16 600
}

# 200 ActionButtonMovie: the picture from the data, darker
resource 'ShDf' 200 {
    int16 821 int16 821  int16 51 int16 51 int16 51 int16 51  int16 0 int16 11
    int8 0xFF int8 0xFF int8 0xFF int8 0x4C  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 51 int16 770 int16 0 int16 821 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x26  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 0 int16 51 int16 51 int16 770 int16 51 int16 821 int16 0 int16 0 int16 0
    int8 0x8C int8 0x8C int8 0x8C int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 821 int16 0 int16 770 int16 51 int16 770 int16 770 int16 821 int16 821 int16 821 int16 0
    int8 0xD9 int8 0xD9 int8 0xD9 int8 0x00  int16 0 int16 0  int16 0x0201 int16 5
        int16 0 int16 821 int16 51 int16 770 int16 770 int16 770 int16 821 int16 821 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 51 int16 51 int16 0 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 0  int16 0x0202 int16 2
        int16 770 int16 51 int16 821 int16 0
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 770 int16 770 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 821  int16 0x0202 int16 2
        int16 51 int16 770 int16 0 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 411 int16 411  int16 0x0432 int16 2
        int16 0 int16 0 int16 821 int16 821
    int8 0xFF int8 0xFF int8 0xFF int8 0xFF  int16 411 int16 411  int16 0x0433 int16 2
        int16 51 int16 51 int16 770 int16 770
    int8 0x60 int8 0x60 int8 0x60 int8 0x00  int16 411 int16 411  int16 0x0233 int16 20
        int16 153 int16 285 int16 187 int16 285 int16 201 int16 299 int16 539 int16 299 int16 560 int16 319 int16 560 int16 339 int16 627 int16 339 int16 641 int16 319 int16 668 int16 319 int16 668 int16 509 int16 641 int16 509 int16 627 int16 489 int16 560 int16 489 int16 560 int16 536 int16 207 int16 536 int16 207 int16 380 int16 201 int16 380 int16 187 int16 394 int16 153 int16 394 int16 153 int16 285
}

# 201 HostControl: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 201 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}

# 202 TextBox: a rectangle: the data has no geometry of its own for it
resource 'ShDf' 202 {
    int16 21600 int16 21600  int16 0 int16 0 int16 0 int16 0  int16 0 int16 1
    int8 0xFF int8 0xFF int8 0xFF int8 0x00  int16 10800 int16 10800  int16 0x0433 int16 2
        int16 0 int16 0 int16 21600 int16 21600
}
