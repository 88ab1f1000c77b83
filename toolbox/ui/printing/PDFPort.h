// The print port: a QuickDraw port without pixels whose drawing bottlenecks
// write vector operations into a page of a PDF (a cairo context on a PDF
// surface). Shapes, lines and regions become filled paths in the port's
// colours and patterns, text becomes text in its embedded font (so it can be
// searched and copied), pixels become images at their own resolution. The
// port's clip and visible region clip every operation; SetOrigin moves the
// drawing as it does on a screen port. Port units are points, times the
// page's scale.
//
// Inverting and exclusive-or drawing (highlights, drag feedback) have no
// meaning on paper and draw nothing.
#pragma once

#include "toolbox/quickdraw/QDProcs.h"

#include <array>
#include <map>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace grix::printing {

class PDFPort {
public:
    /// A port over cr's pages.
    explicit PDFPort(cairo_t* cr);
    ~PDFPort();
    PDFPort(const PDFPort&) = delete;
    PDFPort& operator=(const PDFPort&) = delete;

    /// The port (null before the first page, or when memory ran out).
    CGrafPtr Port() const { return mPort; }
    /// Starts drawing a new page whose port rectangle is pageRect, a port unit being `scale`
    /// points: the port's state is as new (origin, clip, pen, colours, text). False when memory
    /// ran out.
    bool BeginPage(const Rect& pageRect, double scale);

private:
    struct FontKey {
        UInt32 faceId;
        UInt8 synthetic;
        bool operator<(const FontKey& o) const
        {
            return faceId != o.faceId ? faceId < o.faceId : synthetic < o.synthetic;
        }
    };

    static PDFPort* Current();
    // The bottlenecks, on the current port.
    static void Line(Point newPt);
    static void RectProc(GrafVerb verb, const Rect* r);
    static void RRectProc(GrafVerb verb, const Rect* r, short ovalWidth, short ovalHeight);
    static void OvalProc(GrafVerb verb, const Rect* r);
    static void ArcProc(GrafVerb verb, const Rect* r, short startAngle, short arcAngle);
    static void PolyProc(GrafVerb verb, PolyHandle poly);
    static void RgnProc(GrafVerb verb, RgnHandle rgn);
    static void BitsProc(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, short mode,
                         RgnHandle maskRgn);
    static void GlyphsProc(const QDGlyphRun* run);

    /// Brings cairo's matrix and clip up to the port's origin, clip and visible region.
    void ApplyPortState();
    /// Sets cairo's source for a shape drawn with a verb; false when it draws nothing.
    bool SetVerbInk(GrafVerb verb);
    /// Sets cairo's source to a pattern in colours and a mode; false when it draws nothing.
    bool SetInk(const Pattern& pattern, const RGBColor& fore, const RGBColor& back, SInt16 mode);
    /// Fills the path that addPath builds with the verb's ink, even-odd or by winding.
    template <class AddPath>
    void DrawShape(GrafVerb verb, bool evenOdd, AddPath&& addPath);
    /// The area a pen of that size covers from one point to another.
    void AddLineHull(Point from, Point to, Point pen);
    cairo_font_face_t* FontFace(UInt32 faceId, UInt8 synthetic);

    cairo_t* mCr;
    double mScale = 1;
    CGrafPtr mPort = nullptr;
    CQDProcs mProcs{};
    // What cairo was last set up for: the port's origin and its clip and visible regions.
    bool mStateValid = false;
    Rect mAppliedBounds{0, 0, 0, 0};
    std::vector<UInt8> mAppliedClip, mAppliedVis;
    std::map<FontKey, cairo_font_face_t*> mFonts;
    // Patterned inks, by pattern, colours and mode: one image each in the PDF.
    std::map<std::array<UInt8, 16>, cairo_pattern_t*> mPatterns;
};

} // namespace grix::printing
