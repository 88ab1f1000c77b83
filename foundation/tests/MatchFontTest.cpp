// Font matching against the substitution lists, the installed names, the
// family kinds and the default fonts, with the fonts the bootstrap installs.
#include "foundation/MatchFont.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/NamedFamilyLease.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

void Counted(const char* text, UInt8* out)
{
    out[0] = UInt8(std::strlen(text));
    std::memcpy(out + 1, text, out[0]);
}

short Family(const char* name)
{
    Str255 pascal;
    Counted(name, pascal);
    short number = 0;
    GetFNum(pascal, &number);
    return number;
}

// Preferences with empty lists in every slot and Geneva as every default font.
class Prefs {
public:
    Prefs()
    {
        for (int slot = 0; slot < kSVScriptSlots; ++slot) {
            mLists[slot].reset(NewFontMatchList());
            mInfo.defaultStyles[slot] = TextStyle{kFontGeneva, 0, 0, 9, RGBColor{0, 0, 0}};
            mInfo.matchLists[slot] = mLists[slot].get();
        }
        mInfo.regions[0] = mInfo.regions[1] = 0;
    }
    void Add(int slot, const char* from, const char* to)
    {
        MtchDefs entry{};
        Counted(from, entry.fromName);
        Counted(to, entry.toName);
        mLists[slot]->AddItem(entry);
    }
    const SVFontPrefInfo* Info() const { return &mInfo; }
    SVFontPrefInfo* Info() { return &mInfo; }

private:
    SVFontPrefInfo mInfo{};
    std::unique_ptr<SVFontMatchList> mLists[kSVScriptSlots];
};

XFont Request(const char* name, SInt16 kind = 0, const char* alternate = "")
{
    XFont request{};
    std::strncpy(request.name, name, 255);
    std::strncpy(request.alternateName, alternate, 255);
    request.family = kind;
    return request;
}

TEST(MatchFont, AnswersFromListsNamesKindsAndDefaults)
{
    Prefs prefs;
    prefs.Add(0, "Tahoma", "Courier");
    prefs.Add(3, "MS Sans Serif", "Times");
    prefs.Add(0, "Gone", "Not Installed At All");
    prefs.Add(5, "gone", "Monaco");
    struct Case {
        const char* what;
        XFont request;
        SInt16 font;
    };
    const Case cases[] = {
        {"slot 0's list", Request("Tahoma"), kFontCourier},
        {"lists ignore case", Request("TAHOMA"), kFontCourier},
        {"a later slot's list", Request("MS Sans Serif"), kFontTimes},
        {"a replacement that is not installed is passed over", Request("Gone"), kFontMonaco},
        {"an installed name", Request("Helvetica"), kFontHelvetica},
        {"an installed name, other case", Request("liberation serif"), Family("Liberation Serif")},
        {"the alternate name when the name is empty", Request("", 0, "Monaco"), kFontMonaco},
        {"a longer name holding an installed one", Request("Helvetica Neue Light", 3), kFontHelvetica},
        {"a shorter name held by an installed one", Request("Liberation Ser"), Family("Liberation Serif")},
        {"family kind 1", Request("Unknown Roman Face", 1), kFontTimes},
        {"family kind 2", Request("Unknown Swiss Face", 2), kFontHelvetica},
        {"family kind 3", Request("Unknown Modern Face", 3), kFontCourier},
        {"family kind 6", Request("", 6), kFontSymbol},
        {"family kind 4 falls to slot 0's default", Request("Unknown Script Face", 4), kFontGeneva},
        {"kinds above 6 too", Request("Unknown Face", 9), kFontGeneva},
        {"empty names go to the family fit", Request("", 2), kFontHelvetica},
        {"the system font's own name", Request("Lucida Grande"), systemFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UInt16 script = 99;
        EXPECT_EQ(MatchFont(&c.request, script, prefs.Info()), c.font);
        EXPECT_EQ(script, 0);
    }
    // Without application preferences there is nothing to match with.
    UInt16 script = 99;
    const XFont request = Request("Helvetica");
    EXPECT_EQ(MatchFont(&request, script, nullptr), 0);
    EXPECT_EQ(script, 0);
}

// Requests name fonts in UTF-8; the preferences and the Font Manager spell names in Mac Roman, and a
// name Mac Roman cannot hold is no family's.
TEST(MatchFont, NamesAreUTF8)
{
    Prefs prefs;
    prefs.Add(0, "Caf\x8E", "Monaco"); // "Café" as the preferences keep it
    prefs.Add(0, "\xC3\x8E", "Courier");  // Mac Roman bytes that read as UTF-8 "Î"
    const struct {
        const char* name;
        SInt16 font;
    } cases[] = {
        {"Caf\u00E9", kFontMonaco},
        {"Caf\x8E", kFontMonaco},          // bytes that are no UTF-8 are taken as they are
        {"\u221A\u00E9", kFontCourier},     // the characters of the bytes C3 8E in Mac Roman
        {"\xC3\x8E", kFontGeneva},          // UTF-8 of another name
        {"\u65E5\u672C\u8A9E", kFontGeneva}, // no Mac Roman form: found by no name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UInt16 script = 0;
        const XFont request = Request(c.name);
        EXPECT_EQ(MatchFont(&request, script, prefs.Info()), c.font);
    }
}

// What a document gets: the matched family when the request names it as it is spelt there, else a
// family of the document's own name and spelling drawn by the matched one, held by the document's lease.
// A name holding an installed family's (Marlett Light, Helvetica Neue) keeps its own name, whatever
// draws it.
TEST(MatchFont, ANameNoFamilyHasKeepsItsOwnFamily)
{
    Prefs prefs;
    prefs.Add(0, "Tahoma", "Courier");
    prefs.Add(0, "Palatino", "Times");
    XFont cut = Request(std::string(255, 'L').c_str());
    cut.nameCut = 1;
    XFont alternateOfACutName = Request("", 1, "Book Antiqua");
    alternateOfACutName.nameCut = 1; // the flag is the name's, which is empty
    const struct {
        const char* what;
        XFont request;
        std::string name;
        SInt16 drawnBy;
        bool own;
        FontNameKept kept = FontNameKept::kWhole;
    } cases[] = {
        {"installed", Request("Helvetica"), "Helvetica", kFontHelvetica, false},
        {"installed, other case", Request("HELVETICA"), "HELVETICA", kFontHelvetica, true},
        {"installed, substituted", Request("Palatino"), "Palatino", kFontTimes, true},
        {"the system font", Request("Lucida Grande"), "Lucida Grande", systemFont, false},
        {"a substitution", Request("Tahoma"), "Tahoma", kFontCourier, true},
        {"a longer name", Request("Helvetica Neue Light"), "Helvetica Neue Light", kFontHelvetica, true},
        {"a symbol font no face has", Request("Marlett", 2), "Marlett", kFontHelvetica, true},
        {"the alternate name", Request("", 1, "Book Antiqua"), "Book Antiqua", kFontTimes, true},
        {"the alternate name of a request marked cut", alternateOfACutName, "Book Antiqua", kFontTimes, true},
        {"other letters", Request("\uFF2D\uFF33 \u660E\u671D", 1), "\uFF2D\uFF33 \u660E\u671D", kFontTimes, true},
        {"a cut name", cut, std::string(255, 'L'), kFontGeneva, true, FontNameKept::kCut},
        {"no name", Request("", 3), "Courier", kFontCourier, false},
    };
    grix::fonts::NamedFamilyLease lease;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UInt16 script = 0;
        const SInt16 matched = MatchFont(&c.request, script, prefs.Info());
        const SInt16 family = FamilyForRequest(&c.request, matched, &lease);
        EXPECT_EQ(family != matched, c.own);
        EXPECT_EQ(DrawingFontFamily(family), c.drawnBy);
        EXPECT_EQ(FontFamilyNameUTF8(family), c.name);
        EXPECT_EQ(FontFamilyNameKept(family), c.kept);
        // Without a document nothing holds a name: the matched family.
        EXPECT_EQ(FamilyForRequest(&c.request, matched, nullptr), matched);
    }
    EXPECT_EQ(FamilyForRequest(nullptr, kFontTimes, &lease), kFontTimes);
    // Matching never answers with such a family, so it stands for no other name.
    UInt16 script = 0;
    const XFont again = Request("Marlett Light", 2);
    EXPECT_EQ(MatchFont(&again, script, prefs.Info()), kFontHelvetica);
}

TEST(MatchFont, TheApplicationsPreferencesAreFoundThroughTheSource)
{
    static Prefs prefs;
    prefs.Add(0, "Chicago", "Monaco");
    SetFontPrefsSource([]() -> const SVFontPrefInfo* { return prefs.Info(); });
    UInt16 script = 0;
    const XFont request = Request("Chicago");
    EXPECT_EQ(MatchFont(&request, script), kFontMonaco);
    SetFontPrefsSource(nullptr);
    EXPECT_EQ(MatchFont(&request, script), 0);
}

TEST(MatchFont, Helpers)
{
    struct Slot {
        UInt16 script;
        SInt16 slot;
    };
    const Slot slots[] = {{0, 0}, {1, 4}, {2, 5}, {3, 7}, {4, 2}, {5, 1}, {7, 3}, {21, 9}, {25, 6}, {29, 8}, {6, 10}, {32, 10}};
    for (const Slot& s : slots)
        EXPECT_EQ(GetBrenlowLanguageFromScript(s.script), s.slot) << s.script;

    Prefs prefs;
    prefs.Info()->defaultStyles[4].tsFont = kFontMonaco;
    prefs.Info()->defaultStyles[3].tsFont = kFontTimes;
    EXPECT_EQ(GetDefaultFont(0, prefs.Info()), kFontGeneva);
    EXPECT_EQ(GetDefaultFont(1, prefs.Info()), kFontMonaco);
    EXPECT_EQ(GetDefaultFont(7, prefs.Info()), kFontTimes);

    SInt16 number = -1;
    Str255 name;
    Counted("No Such Font", name);
    EXPECT_FALSE(GetFontNumber(name, number));
    EXPECT_EQ(BestRomanNameFit(name), -1);
    Counted("LUCIDA GRANDE", name);
    EXPECT_TRUE(GetFontNumber(name, number));
    EXPECT_EQ(number, systemFont);

    // A missing list is no list at all.
    prefs.Info()->matchLists[2] = nullptr;
    Counted("Tahoma", name);
    EXPECT_EQ(FindInEquivalenceTable(2, name, prefs.Info()), -1);
    EXPECT_EQ(FindInEquivalenceTable(12, name, prefs.Info()), -1);
}

} // namespace
