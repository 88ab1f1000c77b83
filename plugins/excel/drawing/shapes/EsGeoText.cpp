/*
 * Draws a shape's text as WordArt, stretched to a rectangle. The constructor reads font, text,
 * size and style from the properties; GetSuggestedRect then works out and stores the rectangle,
 * and DrawSelf draws into the stored one, so it has to come second. Both set the port's font and
 * leave it to StWordArtState to restore it. mText carries a closing 0 byte that measuring and
 * drawing leave out by taking size() - 1, so they must not run on an empty text.
 */
#include "plugins/excel/drawing/shapes/EsGeoText.h"

#include "foundation/CUnicodeToEnc.h"
#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "plugins/excel/drawing/EsLineProperties.h"
#include "plugins/excel/drawing/EsRectWatcher.h"
#include "plugins/excel/drawing/EsResScaler.h"
#include "plugins/excel/drawing/EsShapeProperties.h"
#include "plugins/excel/drawing/EsUtils.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr UInt16 kTextProperty = 192;
constexpr UInt16 kFontSizeProperty = 195;
constexpr UInt16 kFlagsProperty = 255;
constexpr UInt16 kFillColorProperty = 385;
// QuickDraw draws text up to this size; larger WordArt is scaled up from it.
constexpr short kLargestTextSize = 1024;

// The UTF-16 little-endian bytes of a property as host units, without the
// terminator (and any zeros before it).
std::vector<UniChar> Units(const UInt8* bytes, UInt32 length)
{
    // Testing i + 1 drops an odd last byte and copes with a length of 0. The bytes 0x41, 0x00 give
    // 0x0041.
    std::vector<UniChar> units;
    for (UInt32 i = 0; i + 1 < length; i += 2)
        units.push_back(UniChar(bytes[i] | bytes[i + 1] << 8));
    while (!units.empty() && units.back() == 0)
        units.pop_back();
    return units;
}

short RoundHalfAway(double v)
{
    // 2.5 becomes 3 and -2.5 becomes -3. The clamp comes before the cast, since a double outside a
    // short's range has no defined conversion.
    return short(std::clamp(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5), -32768.0, 32767.0));
}

// The port's text and pen settings and the outline preference, for a scope.
class StWordArtState {
public:
    StWordArtState()
        : mOutline(GetOutlinePreferred())
    {
        GetPort(&mPort);
        if (mPort) {
            mFont = mPort->txFont;
            mSize = mPort->txSize;
            mFace = mPort->txFace;
            mMode = mPort->txMode;
        }
        GetPenState(&mPen);
    }
    ~StWordArtState()
    {
        SetOutlinePreferred(mOutline);
        SetPenState(&mPen);
        // The text calls act on the current port, so the saved settings go back only when that is
        // still the port they came from.
        GrafPtr port = nullptr;
        GetPort(&port);
        if (mPort && port == mPort) {
            TextFont(mFont);
            TextSize(mSize);
            TextFace(Style(mFace));
            TextMode(mMode);
        }
    }
    StWordArtState(const StWordArtState&) = delete;
    StWordArtState& operator=(const StWordArtState&) = delete;

private:
    GrafPtr mPort = nullptr;
    Boolean mOutline;
    SInt16 mFont = 0, mSize = 0, mFace = 0, mMode = srcOr;
    PenState mPen;
};

// The scale that stretches text of the height and width to the rectangle
// (a measure of 0 counts as 1); false when the rectangle has no area.
bool ScaleToRect(const Rect& r, short height, short width, Point& numer, Point& denom)
{
    // A rectangle 200 high for text 50 high gives 200/50, four times the size. The measure must
    // not be 0, as DrawVerticalTrueType divides by it.
    numer = Point{short(r.bottom - r.top), short(r.right - r.left)};
    denom = Point{height ? height : short(1), width ? width : short(1)};
    return numer.v && numer.h;
}

} // namespace

EsGeoText::EsGeoText(UInt16 type, const EsShapeProperties* properties)
    : mProperties(properties)
    , mType(type)
{
    static const unsigned char kTimes[] = "\x05Times";
    short number = kFontTimes;
    GetFNum(kTimes, &number);
    mFontNumber = number ? number : kFontTimes;
    ReadProperties();
}

void EsGeoText::ReadProperties()
{
    _FOPTE entry;
    if (!mProperties || !mProperties->FindProperty(kTextProperty, entry) || !mProperties->GetText())
        return;
    if (const UInt8* name = mProperties->GetFontName()) {
        const std::vector<UniChar> units = Units(name, mProperties->GetFontNameLength());
        const TextEncoding encoding = SVUtils::GetUniTextMacEncoding(units.data(), UInt32(units.size()));
        std::vector<UInt8> bytes;
        // A name that cannot be converted only costs the font: the one chosen in the constructor
        // stays.
        try {
            CUnicodeToEnc converter(encoding);
            converter.ConvertAppend(reinterpret_cast<const char*>(units.data()), units.size() * 2, bytes);
        } catch (const LException&) {
            bytes.clear();
        }
        if (!bytes.empty()) {
            Str255 pascal;
            pascal[0] = UInt8(std::min<size_t>(bytes.size(), 255));
            std::memcpy(pascal + 1, bytes.data(), pascal[0]);
            short number = 0;
            GetFNum(pascal, &number);
            if (number)
                mFontNumber = number;
        }
    }
    const std::vector<UniChar> text = Units(mProperties->GetText(), mProperties->GetTextLength());
    try {
        // The font has to be settled by now, because its number picks the encoding the text is
        // converted to.
        CUnicodeToEnc converter(EsUtils::FontToEncoding(mFontNumber));
        // The terminator is put back after the conversion: the last byte is
        // never drawn, and a text stored without one keeps its last character.
        if (converter.ConvertAppend(reinterpret_cast<const char*>(text.data()), text.size() * 2, mText))
            mText.push_back(0);
        else
            mText.clear();
    } catch (const LException&) {
        mText.clear();
    }
    // The text is drawn as one run, so line ends turn into spaces; a CR LF pair leaves two.
    for (UInt8& byte : mText)
        if (byte == 13 || byte == 10)
            byte = ' ';
    // The value is 16.16: 0x00240000 is 36. Zero or a negative value keeps the size mFontSize
    // already has.
    if (mProperties->FindProperty(kFontSizeProperty, entry) && SInt32(entry.op) > 0)
        mFontSize = Fixed(entry.op);
    if (mProperties->FindProperty(kFlagsProperty, entry)) {
        mFlags = entry.op;
        if (mFlags & kBoldFlag)
            mTextFace |= bold;
        if (mFlags & kItalicFlag)
            mTextFace |= italic;
        if (mFlags & kUnderlineFlag)
            mTextFace |= underline;
        if (mFlags & kShadowFlag)
            mTextFace |= shadow;
    }
}

short EsGeoText::DrawingSize() const
{
    // Tenths of a point at the picture's resolution.
    double size = 10 * (mFontSize / 65536.0);
    sResScaler.ScaleY(size);
    // A size of 36 points is 360 before the scaler. The result is at least 1, because QuickDraw
    // takes a text size of 0 as a request for its default size.
    return std::max<short>(1, RoundHalfAway(size));
}

void EsGeoText::SetFont() const
{
    SetOutlinePreferred(true);
    TextFont(mFontNumber);
    TextSize(std::min(DrawingSize(), kLargestTextSize));
    TextFace(Style(mTextFace));
    TextMode(srcOr);
    // Every installed family is drawn from outlines here, so the font stays
    // (the fallback to Geneva, Times or any outline family never applies).
    PenNormal();
}

// With eachAlone the boxes lie over each other, so the result is as wide as a column of the glyphs
// needs; otherwise they are laid out along the line by their advances.
Rect EsGeoText::GlyphBounds(bool eachAlone) const
{
    const short n = short(std::min<size_t>(mText.size() - 1, 32767));
    std::vector<Rect> boxes(n);
    OutlineMetrics(n, mText.data(), Point{1, 1}, Point{1, 1}, nullptr, nullptr, nullptr, nullptr, boxes.data());
    Rect united = {0, 0, 0, 0};
    bool any = false;
    Fixed x = 0;
    std::vector<Fixed> advances(n);
    OutlineMetrics(n, mText.data(), Point{1, 1}, Point{1, 1}, nullptr, nullptr, advances.data(), nullptr, nullptr);
    for (short i = 0; i < n; ++i) {
        Rect box = boxes[i];
        // x keeps its fraction: with advances of 10.5 the second box moves by 10 and the third by
        // 21, not 20.
        if (!eachAlone)
            OffsetRect(&box, short(x >> 16), 0);
        // Added before the empty test, so a space without ink still moves the glyphs after it.
        x += advances[i];
        if (EmptyRect(&box))
            continue;
        // The first box is taken as it is; united with the starting zeros it could be stretched to
        // the origin.
        if (!any)
            united = box;
        else
            UnionRect(&united, &box, &united);
        any = true;
    }
    return united;
}

bool EsGeoText::GetSuggestedRect(Rect& rect)
{
    if (!Drawable())
        return false;
    if (mSuggestedRect.top && mSuggestedRect.left && mSuggestedRect.bottom && mSuggestedRect.right) {
        rect = mSuggestedRect;
        return true;
    }
    StWordArtState saved;
    SetFont();
    double width = rect.right - rect.left, height = rect.bottom - rect.top;
    sResScaler.ScaleX(width);
    sResScaler.ScaleY(height);
    Rect bounds;
    if (mFlags & kVerticalFlag) {
        // A column takes its width from the glyphs and its height from the frame; a line takes its
        // width from the frame and its height from the drawing size.
        bounds = GlyphBounds(true);
        bounds.top = 0;
        bounds.bottom = RoundHalfAway(height);
    } else {
        bounds = Rect{0, 0, DrawingSize(), RoundHalfAway(width)};
    }
    rect = mSuggestedRect = bounds;
    return true;
}

bool EsGeoText::DrawSelf(const WinRGB& background)
{
    if (!Drawable())
        return false;
    StWordArtState saved;
    SetFont();
    constexpr WinRGB kWhite = 0x00FFFFFF;
    WinRGB colour = kWhite;
    _FOPTE entry;
    if (mProperties && mProperties->FindProperty(kFillColorProperty, entry))
        colour = entry.op;
    EsLineProperties::IndexedColorToRealColor(colour, kWhite);
    // Text in the colour of the shape behind it would not show.
    if ((colour & 0xFFFFFF) == (background & 0xFFFFFF))
        colour = (colour & 0xFFFFFF) == 0 ? 0x00FFFFFF : 0;
    // Red is the low byte. Times 257 widens 8 bits to 16 evenly: 0xFF gives 0xFFFF and 0x80 gives
    // 0x8080.
    const RGBColor fore = {UInt16((colour & 0xFF) * 257), UInt16((colour >> 8 & 0xFF) * 257),
        UInt16((colour >> 16 & 0xFF) * 257)};
    RGBForeColor(&fore);
    if (mFlags & kVerticalFlag)
        DrawVerticalTrueType(mSuggestedRect);
    else
        DrawHorizontalTrueType(mSuggestedRect);
    return true;
}

void EsGeoText::DrawHorizontalTrueType(const Rect& r)
{
    const short n = short(std::min<size_t>(mText.size() - 1, 32767));
    // Text larger than QuickDraw draws is drawn at its largest size, scaled up.
    const short size = DrawingSize();
    Point numer{1, 1}, denom{1, 1};
    // A size of 2048 is drawn at 1024 with a scale of 2048/1024.
    if (size > kLargestTextSize) {
        numer = Point{size, size};
        denom = Point{kLargestTextSize, kLargestTextSize};
    }
    short y0 = 0;
    // The text is measured at the size SetFont set, already cut to the largest, so this scale
    // replaces the one above rather than adding to it.
    if (mFlags & kFitFlags) {
        const Rect bounds = GlyphBounds(false);
        if (!ScaleToRect(r, short(bounds.bottom - bounds.top), TextWidth(mText.data(), 0, n), numer, denom))
            return;
    }
    // yMin is negative where ink falls below the baseline: with a bottom of 100 and a yMin of -12
    // the baseline goes to 88, and the descenders end at the edge.
    short yMin = 0;
    if (OutlineMetrics(n, mText.data(), numer, denom, nullptr, &yMin, nullptr, nullptr, nullptr) == noErr &&
        (mFlags & kFitFlags))
        y0 = yMin;
    MoveTo(r.left, short(r.bottom + y0));
    StdText(n, mText.data(), numer, denom);
    gRectWatcher.WatchRect(r);
}

void EsGeoText::DrawVerticalTrueType(const Rect& r)
{
    const short n = short(std::min<size_t>(mText.size() - 1, 32767));
    FontInfo info;
    GetFontInfo(&info);
    Rect bounds = GlyphBounds(true);
    bounds.top = 0;
    // One ascent for each glyph and a leading between neighbours: 3 glyphs with an ascent of 20
    // and a leading of 4 need 68.
    bounds.bottom = short(std::min(32767, n * info.ascent + (n - 1) * info.leading));
    Point numer, denom;
    if (!ScaleToRect(r, short(bounds.bottom - bounds.top), short(bounds.right - bounds.left), numer, denom))
        return;
    long y = 0;
    for (short i = 0; i < n; ++i) {
        // Multiplied before dividing, as these are whole numbers: 20 * 300 / 200 is 30, whereas
        // 300 / 200 alone would already be cut to 1.
        y += long(info.ascent) * numer.v / denom.v;
        MoveTo(r.left, short(std::clamp<long>(y, -32768, 32767)));
        StdText(1, mText.data() + i, numer, denom);
        y += info.leading;
    }
    gRectWatcher.WatchRect(r);
}
