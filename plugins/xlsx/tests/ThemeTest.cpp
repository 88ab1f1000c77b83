// The workbook theme: scheme colours by theme index, skipped entries,
// namespaces by URI, preset and other colour kinds, the font scheme.
#include "plugins/xlsx/theme/CTheme.h"
#include "plugins/xlsx/xml/XmlColors.h"
#include "plugins/xlsx/xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";

// An empty prefix makes the URI the default namespace; otherwise every element gets the prefix.
// The URI is a parameter so that a test can put the same element names into another vocabulary.
// Without fonts the font scheme is there but empty.
std::string ThemeXml(const std::string& prefix, const std::string& uri, const std::string& scheme,
    const std::string& fonts = {})
{
    const std::string p = prefix.empty() ? "" : prefix + ":";
    const std::string declaration = prefix.empty() ? " xmlns=\"" + uri + "\"" : " xmlns:" + prefix + "=\"" + uri + "\"";
    return "<" + p + "theme" + declaration + "><" + p + "themeElements><" + p + "clrScheme name=\"Office\">" + scheme
        + "</" + p + "clrScheme><" + p + "fontScheme name=\"Office\">" + fonts + "</" + p + "fontScheme></" + p
        + "themeElements></" + p + "theme>";
}

// An empty colour gives an entry with no child, which the test of skipped entries uses. The colon
// is always written, so the prefix must not be empty.
std::string Entry(const std::string& prefix, const std::string& name, const std::string& color)
{
    const std::string p = prefix + ":";
    return "<" + p + name + ">" + color + "</" + p + name + ">";
}

// The document is gone when this returns, so the theme has to take what it needs during Load. A
// failed ASSERT leaves only this helper: the calling test goes on with an unloaded theme.
void Load(CTheme& theme, const std::string& xml)
{
    XmlDocument document;
    ASSERT_EQ(document.Parse(reinterpret_cast<const UInt8*>(xml.data()), xml.size()), noErr) << document.Message();
    theme.Load(document.Root(), "en-US", "jp-JA", "he-IL");
}

UInt32 RGB(const RGBColor& color)
{
    return UInt32(color.red >> 8) << 16 | UInt32(color.green >> 8) << 8 | UInt32(color.blue >> 8);
}

// The entries stand in the order dk1, lt1, dk2, lt2, then the accents. The system colours carry
// their value in lastClr, and that is what the tests expect from them.
std::string StandardScheme(const std::string& p)
{
    return Entry(p, "dk1", "<" + p + ":sysClr val=\"windowText\" lastClr=\"000000\"/>")
        + Entry(p, "lt1", "<" + p + ":sysClr val=\"window\" lastClr=\"FFFFFF\"/>")
        + Entry(p, "dk2", "<" + p + ":srgbClr val=\"1F497D\"/>") + Entry(p, "lt2", "<" + p + ":srgbClr val=\"EEECE1\"/>")
        + Entry(p, "accent1", "<" + p + ":srgbClr val=\"4F81BD\"/>")
        + Entry(p, "accent2", "<" + p + ":srgbClr val=\"c0504d\"/>");
}

} // namespace

TEST(Theme, NumbersSchemeColoursAsStylesDo)
{
    // Two prefixes for one URI must give the same colours, as only the URI identifies the
    // vocabulary.
    for (const char* prefix : {"a", "drawing"}) {
        SCOPED_TRACE(prefix);
        CTheme theme;
        Load(theme, ThemeXml(prefix, kDrawingNs, StandardScheme(prefix)));
        EXPECT_EQ(theme.Colors().GetCount(), 6u);
        // Within the first two pairs the index is swapped against the order in the theme: 0 gives
        // the second entry, lt1, and 1 the first, dk1; 2 and 3 do the same for lt2 and dk2. From 4
        // on, index and order agree.
        EXPECT_EQ(RGB(theme.GetThemeColor(0)), 0xFFFFFFu); // lt1
        EXPECT_EQ(RGB(theme.GetThemeColor(1)), 0x000000u); // dk1
        EXPECT_EQ(RGB(theme.GetThemeColor(2)), 0xEEECE1u); // lt2
        EXPECT_EQ(RGB(theme.GetThemeColor(3)), 0x1F497Du); // dk2
        EXPECT_EQ(RGB(theme.GetThemeColor(4)), 0x4F81BDu);
        EXPECT_EQ(RGB(theme.GetThemeColor(5)), 0xC0504Du); // lower-case hex
        // An index outside the scheme gives black rather than a failure, on either side of the
        // range.
        EXPECT_EQ(RGB(theme.GetThemeColor(6)), 0u);        // beyond the scheme
        EXPECT_EQ(RGB(theme.GetThemeColor(-1)), 0u);
    }
}

TEST(Theme, SkippedEntriesMoveTheLaterOnesUp)
{
    // Eight entries, of which two have no usable colour. The six that remain close up, so accent2,
    // the sixth entry, ends at position 4.
    const std::string p = "a";
    const std::string scheme = Entry(p, "dk1", "<a:srgbClr val=\"111111\"/>") + Entry(p, "lt1", "")
        + Entry(p, "dk2", "<a:schemeClr val=\"bg1\"/>") + Entry(p, "lt2", "<a:prstClr val=\"ltGoldenrodYellow\"/>")
        + Entry(p, "accent1", "<a:prstClr val=\"LTGOLDENRODYELLOW\"/>")
        + Entry(p, "accent2", "<a:scrgbClr r=\"100000\" g=\"0\" b=\"0\"/>")
        + Entry(p, "accent3", "<a:hslClr hue=\"0\" sat=\"100000\" lum=\"50000\"/>")
        + Entry(p, "accent4", "<other:srgbClr xmlns:other=\"urn:other\" val=\"FFFFFF\"/>");
    CTheme theme;
    Load(theme, ThemeXml(p, kDrawingNs, scheme));
    // lt1 has no colour and accent4's colour is of another vocabulary: neither is stored.
    ASSERT_EQ(theme.Colors().GetCount(), 6u);
    // This list is read by plain position, without the swap of the light and dark pairs that the
    // theme's own GetThemeColor makes: position 0 is dk1 here.
    const CThemeColors& colors = theme.Colors();
    EXPECT_EQ(RGB(colors.GetThemeColor(0)), 0x111111u);
    EXPECT_EQ(RGB(colors.GetThemeColor(1)), 0x000000u); // schemeClr stays black
    EXPECT_EQ(RGB(colors.GetThemeColor(2)), 0xFAFA78u);
    // A preset name that is not known still takes its place as black, unlike an entry without a
    // colour, which takes none.
    EXPECT_EQ(RGB(colors.GetThemeColor(3)), 0x000000u); // preset names are exact
    // Percentages are counted in thousandths, so 100000 is full red. The next entry reaches the
    // same red through hue 0, full saturation and half luminance.
    EXPECT_EQ(RGB(colors.GetThemeColor(4)), 0xFF0000u);
    EXPECT_EQ(RGB(colors.GetThemeColor(5)), 0xFF0000u);
}

TEST(Theme, OtherNamespacesAndNoThemeLeaveItEmpty)
{
    CTheme other;
    // The element names are the same as in a good theme, but under this URI none of them is
    // recognised.
    Load(other, ThemeXml("a", "urn:not-drawingml", StandardScheme("a")));
    EXPECT_EQ(other.Colors().GetCount(), 0u);
    EXPECT_EQ(RGB(other.GetThemeColor(0)), 0u);

    CTheme none;
    // A null root is accepted and leaves the theme empty.
    none.Load(nullptr, "en-US", "jp-JA", "he-IL");
    EXPECT_EQ(none.Colors().GetCount(), 0u);
}

TEST(Theme, ReadsTheFontScheme)
{
    const std::string fonts = "<a:majorFont><a:latin typeface=\"Cambria\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>"
                              "<a:font script=\"Jpan\" typeface=\"MS Gothic\"/></a:majorFont>"
                              "<a:minorFont><a:latin typeface=\"\"/><a:ea typeface=\"Batang\"/>"
                              "<a:font script=\"latn\" typeface=\"Calibri\"/></a:minorFont>";
    CTheme theme;
    Load(theme, ThemeXml("a", kDrawingNs, StandardScheme("a"), fonts));
    // Theme fonts are asked for by negative numbers: -99 gives the major latin font, -95 the minor
    // latin one and -92 the minor "ea" one. Where no typeface can be found the result is null, so
    // each pointer is checked before it is read.
    ASSERT_NE(theme.GetThemeFont(-99), nullptr);
    EXPECT_EQ(*theme.GetThemeFont(-99), "Cambria");
    EXPECT_EQ(theme.GetThemeFont(-96), nullptr);
    ASSERT_NE(theme.GetThemeFont(-95), nullptr);
    EXPECT_EQ(*theme.GetThemeFont(-95), "Calibri"); // from its 'latn' font, for en-US
    ASSERT_NE(theme.GetThemeFont(-92), nullptr);
    EXPECT_EQ(*theme.GetThemeFont(-92), "Batang");
    EXPECT_EQ(theme.GetThemeFont(-91), nullptr);
    EXPECT_EQ(Language2Script("en-US"), UInt32('latn'));
    // The two codes differ only in the case of the first letter, but as character constants they
    // are different numbers. Only the one for en-US matches the script "latn" of the minor font
    // above.
    EXPECT_EQ(Language2Script("jp-JA"), UInt32('Latn'));
}
