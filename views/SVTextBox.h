// One styled text drawn in a box, as cells and pictures' text boxes draw it:
// general alignment resolved by the kind of value, run styles from a cache of
// the drawing pane, the text laid out in the box's width (its height when
// turned a quarter) and placed by the vertical alignment. Laid-out texts are
// kept for the next redraw (scrolling redraws the same cells over and over)
// while the sheet, zoom and run styles stay as they were.
#pragma once

#include "foundation/Fix.h"
#include "framework/core/TArray.h"
#include "model/SVCellStyleList.h"
#include "model/SVStyleRuns.h"
#include "views/SVRunStyleCache.h"

#include <memory>
#include <unordered_map>
#include <vector>

class SVSheet;

class SVTextBox {
public:
    explicit SVTextBox(SVRunStyleCache::EAttributes inAttributes);
    ~SVTextBox();
    SVTextBox(const SVTextBox&) = delete;
    SVTextBox& operator=(const SVTextBox&) = delete;

    /// Draws the text of the text index with the runs of the runs index in the box (drawing
    /// coordinates), laid out by the style; general alignment follows the kind of value
    /// (kSVValueText...). Throws what the text engine throws.
    void Draw(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex, long inStyleRunsIndex,
        UInt8 inValueKind, const double& inZoom, FixRect inBox, bool inPrinting);
    /// Forgets the run styles and the laid-out texts (another sheet is shown).
    void Clear();
    const SVRunStyleCache& GetRunStyles() const { return mRunStyles; }
    /// Laid-out texts kept, and how many of the draws found theirs kept (tests look at them).
    size_t GetKeptTextCount() const { return mKept.size(); }
    UInt64 GetKeptTextHits() const { return mHits; }

    /// At most this many laid-out texts, and of this many characters in all, are kept.
    static constexpr size_t kMaxKeptTexts = 8192;
    static constexpr size_t kMaxKeptUnits = 256 * 1024;

private:
    static constexpr size_t kSpareUnits = 64; // longer forgotten texts are freed, not reused
    struct LaidOut;
    struct Key {
        long textIndex;
        long styleRunsIndex;
        SInt32 width; // 16.16
        UInt8 alignment, indent, rotation;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& inKey) const;
    };

    std::unique_ptr<LaidOut> LayOut(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex,
        long inStyleRunsIndex, UInt8 inAlignment, const double& inZoom, fix inWidth, bool inPrinting);
    void Keep(const Key& inKey, std::unique_ptr<LaidOut> inText);
    void ForgetLaidOut();

    SVRunStyleCache mRunStyles;
    std::unordered_map<Key, std::unique_ptr<LaidOut>, KeyHash> mKept;
    // Forgotten texts without their layouts, reused so that laying out allocates little.
    std::vector<std::unique_ptr<LaidOut>> mSpare;
    size_t mKeptUnits = 0;
    UInt64 mHits = 0;
    // What the kept texts were laid out for.
    const SVSheet* mKeptSheet = nullptr;
    double mKeptZoom = 0;
    bool mKeptPrinting = false;
    bool mKeptUnicode = false; // laid out with the Unicode layout
};
