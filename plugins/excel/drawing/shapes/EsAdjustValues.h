// The adjust values of a shape (properties 327 to 334, a1 to a8) and its
// geometry rectangle, as the adjusters read them: a fraction of the rectangle
// along x or y, an angle, or the default when a value is absent.
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "toolbox/MacTypes.h"

#include <optional>

// Fractions of the geometry rectangle a value may take; values outside are
// taken at the nearer end.
struct EsRange {
    double low;
    double high;
};

// Within the rectangle.
inline constexpr EsRange kEsWithin = {0, 1};
// Anywhere up to ten rectangles beyond either edge: callout tips and lines
// point outside the shape, but not without bound.
inline constexpr EsRange kEsNear = {-10, 11};

class EsAdjustValues {
public:
    // Every value absent; the rectangle (0, 0, 21600, 21600).
    EsAdjustValues();
    explicit EsAdjustValues(const tagDRECT& geometry);

    static constexpr int kCount = 8;
    // a1 ... a8 (n from 1).
    void Set(int n, SInt32 raw);
    bool Has(int n) const;
    SInt32 Raw(int n) const;
    const tagDRECT& Geometry() const { return mGeometry; }

    // fx(a_n) = (a_n - gL) / (gR - gL), within the range; none when a_n is
    // missing or the rectangle has no width (the value cannot be placed).
    std::optional<double> FractionX(int n, EsRange range = kEsNear) const;
    // fy(a_n) likewise with gT and gB.
    std::optional<double> FractionY(int n, EsRange range = kEsNear) const;
    // fx(a_n), or `absent`.
    double Fx(int n, double absent, EsRange range = kEsNear) const { return FractionX(n, range).value_or(absent); }
    double Fy(int n, double absent, EsRange range = kEsNear) const { return FractionY(n, range).value_or(absent); }
    // deg(a_n) = a_n / 65536 degrees, reduced into (-360, 360) (a turn more
    // or less draws the same), or `absent`.
    double Deg(int n, double absent) const;

private:
    static std::optional<double> Fraction(double value, double low, double high, EsRange range);

    tagDRECT mGeometry;
    SInt32 mRaw[kCount] = {};
    UInt8 mPresent = 0;
};
