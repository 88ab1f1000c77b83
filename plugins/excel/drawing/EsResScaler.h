// The resolution factors of the picture being drawn: drawing coordinates
// (tenths of a point) to the picture's and back to points.
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "toolbox/MacTypes.h"

class EsResScaler {
public:
    virtual ~EsResScaler() = default;

    void SetResolutionFactor(double x, double y)
    {
        mX = x;
        mY = y;
    }
    double GetXResFactor() const { return mX; }
    double GetYResFactor() const { return mY; }

    // Top and bottom by the y factor, left and right by the x factor, each
    // rounded to the nearest integer (halves away from zero).
    void Scale(Rect& rect) const;
    // A rectangle in tenths of a point at the picture's resolution, to points.
    void ScaleTo72DPI(Rect& rect) const;
    void Scale(tagDPOINT* points, long count) const;
    void ScaleX(double& value) const { value *= mX; }
    void ScaleY(double& value) const { value *= mY; }

private:
    double mX = 1.0;
    double mY = 1.0;
};

// The drawing layer's one scaler.
extern EsResScaler sResScaler;
