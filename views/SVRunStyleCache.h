// The run styles of a sheet's text styles as one kind of pane draws them: a
// Unicode layout style and a QuickDraw run style per text style, built on
// first use at a zoom and rebuilt when the zoom changes. Each user keeps a
// cache of its own, so a pane that sets fewer attributes (a picture's text
// box draws no strike-through) never hands its styles to another.
#pragma once

#include "toolbox/fonts/ATSUnicode.h"
#include "views/QDTextStyle.h"

#include <memory>
#include <vector>

class SVSheet;
struct SVTextStyle;

class SVRunStyleCache {
public:
    enum class EAttributes {
        kCell,    // every face bit: underline counts, strike-through
        kTextBox, // bold, italic, single underline, condensed, extended only
    };

    explicit SVRunStyleCache(EAttributes inAttributes) : mAttributes(inAttributes) {}
    ~SVRunStyleCache();
    SVRunStyleCache(const SVRunStyleCache&) = delete;
    SVRunStyleCache& operator=(const SVRunStyleCache&) = delete;

    /// Forgets every style (another sheet is shown).
    void Clear();
    /// The styles of a text style of the sheet at a zoom factor (1.0 = 100 %). Throws LException
    /// when the Unicode style cannot be made; returns the error of a font or attribute call
    /// (the styles are then rebuilt at the next use).
    OSStatus SetStyleFromSVStyle(const SVSheet* inSheet, long inTextStyleIndex, double inZoom, ATSUStyle& outATSUStyle,
        QDTextStyle*& outQDStyle);
    /// The line spacing of a text style at a zoom factor, in pixels: its font's ascent, descent and
    /// leading at the size it is drawn. Throws LException when its styles cannot be made.
    double GetLineSpacing(const SVSheet* inSheet, long inTextStyleIndex, double inZoom);
    /// Whether the style's font is an outline font.
    static bool IsTrueTypeFont(const SVTextStyle& inStyle);
    /// Styles built since the cache was made (tests count rebuilds with it).
    UInt32 GetBuildCount() const { return mBuilds; }

private:
    struct Entry {
        double zoom = 0; // 0: not built
        ATSUStyle atsuStyle = nullptr;
        QDTextStyle qdStyle{};
    };
    OSStatus SetATSUAttributes(const Entry& inEntry, UInt32 inFace, ATSUStyle ioStyle) const;

    EAttributes mAttributes;
    // By text-style index; entries stay put, so the run arrays of a text box may point into them.
    std::vector<std::unique_ptr<Entry>> mEntries;
    UInt32 mBuilds = 0;
};
