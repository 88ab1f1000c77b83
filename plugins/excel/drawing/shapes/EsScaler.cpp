/*
 * Multiplies a shape definition's coordinates in place by one factor per axis, fixed at
 * construction; ScaleShapeLinear does the header itself and hands each sub-shape that
 * EsIndexShapeDef finds within the block to ScaleOneShapeLinear.
 */
#include "plugins/excel/drawing/shapes/EsScaler.h"

EsScaler::EsScaler(tagDPOINT source, tagDPOINT target)
    : mX(source.x == 0 ? 1.0 : target.x / source.x)
    , mY(source.y == 0 ? 1.0 : target.y / source.y)
{
}

void EsScaler::ScaleShapeLinear(EsShapeDef* def, size_t size) const
{
    if (!def || size < sizeof(EsShapeDef))
        return;
    def->width *= mX;
    def->height *= mY;
    def->textLeft *= mX;
    def->textRight *= mX;
    def->textTop *= mY;
    def->textBottom *= mY;
    std::vector<EsOneShape*> shapes;
    EsIndexShapeDef(def, size, shapes);
    for (EsOneShape* shape : shapes)
        ScaleOneShapeLinear(shape);
}

void EsScaler::ScaleOneShapeLinear(EsOneShape* shape) const
{
    ScalePointsLinear(&shape->inside, 1);
    switch (shape->Kind()) {
    case kEsBezier:
    case kEsPolygon:
    case kEsRectangle:
    case kEsRoundRect:
    case kEsOval:
        ScalePointsLinear(shape->Points(), shape->count);
        break;
    case kEsArc:
        // An arc's last entry holds angles, not a position, so stretching it would turn the arc.
        // The test also keeps a count of 0 from wrapping to 4294967295 in the unsigned
        // subtraction.
        if (shape->count > 0)
            ScalePointsLinear(shape->Points(), shape->count - 1u);
        break;
    default:
        break;
    }
}

void EsScaler::ScalePointsLinear(tagDPOINT* points, unsigned long count) const
{
    for (unsigned long i = 0; i < count; ++i) {
        points[i].x *= mX;
        points[i].y *= mY;
    }
}
