#include "views/SVTextBox.h"

#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "views/SVTextLayout.h"

#include <algorithm>
#include <cstdlib>

// A text laid out with everything its layout points to: its characters (the sheet's pointer
// may be a conversion buffer), its runs and a copy of the cell style.
struct SVTextBox::LaidOut {
    std::vector<UInt16> text;
    TArray<UInt32> runLengths;
    TArray<ATSUStyle> atsuStyles;
    TArray<QDTextStyle*> qdStyles;
    SVCellStyle style{};
    std::unique_ptr<SVTextLayout> layout;
    fix height = fix(SInt32(0));
};

SVTextBox::SVTextBox(SVRunStyleCache::EAttributes inAttributes) : mRunStyles(inAttributes) {}

// The laid-out texts go before the run styles they point to.
SVTextBox::~SVTextBox() = default;

size_t SVTextBox::KeyHash::operator()(const Key& inKey) const
{
    UInt64 h = (UInt64(UInt32(inKey.textIndex)) << 32) ^ UInt64(UInt32(inKey.styleRunsIndex));
    h ^= (UInt64(UInt32(inKey.width)) << 17) ^ (UInt64(inKey.alignment) << 8) ^ (UInt64(inKey.indent) << 40)
        ^ (UInt64(inKey.rotation) << 52);
    h *= 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 29));
}

void SVTextBox::Clear()
{
    ForgetLaidOut();
    mSpare.clear();
    mRunStyles.Clear();
}

void SVTextBox::ForgetLaidOut()
{
    for (auto& [key, text] : mKept) {
        if (mSpare.size() >= kMaxKeptTexts)
            break;
        if (text->text.capacity() > kSpareUnits)
            continue; // long texts are not worth their room
        text->layout.reset();
        mSpare.push_back(std::move(text));
    }
    mKept.clear();
    mKeptUnits = 0;
}

// Null for an empty text.
std::unique_ptr<SVTextBox::LaidOut> SVTextBox::LayOut(const SVSheet* inSheet, const SVCellStyle& inStyle,
    long inTextIndex, long inStyleRunsIndex, UInt8 inAlignment, const double& inZoom, fix inWidth, bool inPrinting)
{
    unsigned long length = 0;
    const UniChar* chars = inSheet->GetTextList().GetUniTextPtr(inTextIndex, length);
    if (!chars || length == 0)
        return nullptr;
    std::unique_ptr<LaidOut> made;
    if (mSpare.empty()) {
        made = std::make_unique<LaidOut>();
    } else {
        made = std::move(mSpare.back());
        mSpare.pop_back();
        // Emptied, not freed: the arrays keep their room.
        made->runLengths.RemoveItemsAt(made->runLengths.GetCount(), 1);
        made->atsuStyles.RemoveItemsAt(made->atsuStyles.GetCount(), 1);
        made->qdStyles.RemoveItemsAt(made->qdStyles.GetCount(), 1);
    }
    made->text.assign(chars, chars + length);
    made->style = inStyle;
    unsigned long runCount = 0;
    const SVFormatRun* runs = inSheet->GetStyleRunsList().GetStyleRuns(ArrayIndexT(inStyleRunsIndex), runCount);
    const UInt32 textLength = UInt32(length);
    const UInt32 builds = mRunStyles.GetBuildCount();
    for (unsigned long i = 0; i < runCount; ++i) {
        const UInt32 start = std::min(runs[i].start, textLength);
        const UInt32 end = i + 1 < runCount ? std::clamp(runs[i + 1].start, start, textLength) : textLength;
        ATSUStyle atsuStyle = nullptr;
        QDTextStyle* qdStyle = nullptr;
        ThrowIfOSStatus_(mRunStyles.SetStyleFromSVStyle(inSheet, runs[i].textStyleIndex, inZoom, atsuStyle, qdStyle));
        if (SVGlobal::sATSUIAvailable)
            made->atsuStyles.AddItem(atsuStyle);
        made->qdStyles.AddItem(qdStyle);
        made->runLengths.AddItem(end - start);
    }
    // A style built again changed under the texts laid out with it.
    if (mRunStyles.GetBuildCount() != builds)
        ForgetLaidOut();
    made->layout = std::make_unique<SVTextLayout>(&made->style, made->text.data(), textLength, made->runLengths,
        SVGlobal::sATSUIAvailable ? &made->atsuStyles : nullptr, &made->qdStyles, inWidth, inZoom, inPrinting,
        inAlignment);
    made->height = made->layout->ComputeLayoutHeight();
    return made;
}

void SVTextBox::Keep(const Key& inKey, std::unique_ptr<LaidOut> inText)
{
    const size_t units = inText->text.size();
    if (units > kMaxKeptUnits)
        return;
    if (mKept.size() >= kMaxKeptTexts || mKeptUnits + units > kMaxKeptUnits)
        ForgetLaidOut();
    mKeptUnits += units;
    mKept.emplace(inKey, std::move(inText));
}

void SVTextBox::Draw(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex, long inStyleRunsIndex,
    UInt8 inValueKind, const double& inZoom, FixRect inBox, bool inPrinting)
{
    UInt8 alignment = (inStyle.alignment & kSVHorizontalMask) >> kSVHorizontalShift;
    if (alignment == kSVAlignGeneral) {
        alignment = inValueKind == kSVValueText ? kSVAlignLeft
            : (inValueKind == kSVValueBoolean || inValueKind == kSVValueError) ? kSVAlignCenter : kSVAlignRight;
    }
    const bool rotated = inStyle.rotation == 180;
    if (alignment == kSVAlignRight) {
        if (rotated)
            inBox.bottom -= SInt16(1);
        else
            inBox.right -= SInt16(1);
    }
    const long raw = rotated ? long(inBox.bottom) - long(inBox.top) : long(inBox.right) - long(inBox.left);
    const fix width = fix(long(std::labs(raw)));
    if (inSheet != mKeptSheet || inZoom != mKeptZoom || inPrinting != mKeptPrinting
        || SVGlobal::sATSUIAvailable != mKeptUnicode) {
        ForgetLaidOut();
        mKeptSheet = inSheet;
        mKeptZoom = inZoom;
        mKeptPrinting = inPrinting;
        mKeptUnicode = SVGlobal::sATSUIAvailable;
    }
    const Key key{inTextIndex, inStyleRunsIndex, SInt32(long(width)), alignment, inStyle.indent, inStyle.rotation};
    LaidOut* text = nullptr;
    std::unique_ptr<LaidOut> made;
    if (const auto found = mKept.find(key); found != mKept.end()) {
        text = found->second.get();
        ++mHits;
    } else {
        made = LayOut(inSheet, inStyle, inTextIndex, inStyleRunsIndex, alignment, inZoom, width, inPrinting);
        if (!made)
            return; // no text
        text = made.get();
    }
    FixPoint origin = {rotated ? inBox.right : inBox.left, inBox.top};
    const fix height = text->height;
    const fix boxHeight = inBox.bottom - inBox.top;
    const fix boxWidth = inBox.right - inBox.left;
    switch (inStyle.alignment & kSVVerticalMask) {
    case kSVVAlignCenter:
        if (rotated)
            origin.h -= fix(long((long(boxWidth) - long(height)) / 2));
        else
            origin.v += fix(long((long(boxHeight) - long(height)) / 2));
        break;
    case kSVVAlignBottom:
        if (rotated)
            origin.h -= boxWidth - height;
        else
            origin.v += boxHeight - height;
        break;
    default:
        break;
    }
    text->layout->DrawLayout(origin);
    if (made)
        Keep(key, std::move(made));
}
