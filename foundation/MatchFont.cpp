/*
 * Chooses a font family number for a requested font, going from the most specific answer to the
 * most general. MatchFont tries the name in the preferences' equivalence tables, then among the
 * installed families, then the request's family class, and at last the default font of the script.
 * The search helpers return -1 for no answer, which sends MatchFont on to the next step; 0 cannot
 * serve for that, as it is the system font's number. FamilyForRequest is a separate step that
 * takes an already matched number and may replace it with a family leased under the requested
 * name.
 */
#include "foundation/MatchFont.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/NamedFamilyLease.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextUtils.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// While this is null, the two-argument MatchFont passes on null preferences and so answers 0 with
// script 0.
const SVFontPrefInfo* (*gPrefsSource)() = nullptr;

void CountedFromC(const char* inText, Str255 outName)
{
    const size_t length = strnlen(inText, 255);
    outName[0] = UInt8(length);
    std::memcpy(outName + 1, inText, length);
}

// The request's name, its alternate when it has none: UTF-8 of at most 255 bytes.
std::string_view RequestName(const XFont& inRequest)
{
    // strnlen copes with a name that fills its array without a terminating zero. The view points
    // into the request itself, so it lasts only as long as the request, and FamilyForRequest
    // compares that address.
    std::string_view name(inRequest.name, strnlen(inRequest.name, std::min<size_t>(sizeof inRequest.name, 255)));
    if (name.empty())
        name = std::string_view(inRequest.alternateName,
            strnlen(inRequest.alternateName, std::min<size_t>(sizeof inRequest.alternateName, 255)));
    return name;
}

// A name as the Font Manager and the preferences spell names, in Mac Roman; one that Mac Roman
// cannot hold keeps its own bytes, which no family's name equals.
void MacName(std::string_view inName, Str255 outName)
{
    std::string mac = grix::text::UTF8ToMacRoman(inName);
    // Converting back shows whether anything was lost: if the result differs from the original,
    // the name did not fit into Mac Roman.
    if (grix::text::MacRomanToUTF8(reinterpret_cast<const UInt8*>(mac.data()), mac.size()) != inName)
        mac = inName;
    outName[0] = UInt8(std::min<size_t>(mac.size(), 255));
    std::memcpy(outName + 1, mac.data(), outName[0]);
}

SInt16 FamilyNumber(const char* inName)
{
    Str255 name;
    CountedFromC(inName, name);
    short number = 0;
    GetFNum(name, &number);
    return number;
}

} // namespace

void SetFontPrefsSource(const SVFontPrefInfo* (*inSource)())
{
    gPrefsSource = inSource;
}

SInt16 MatchFont(const XFont* inRequest, UInt16& outScript)
{
    return MatchFont(inRequest, outScript, gPrefsSource ? gPrefsSource() : nullptr);
}

SInt16 MatchFont(const XFont* inRequest, UInt16& outScript, const SVFontPrefInfo* inPrefs)
{
    // Set before the early return, so that the caller gets a defined script even without
    // preferences or a request.
    outScript = 0;
    if (!inPrefs || !inRequest)
        return 0;
    const UInt16 script = GetScriptValueForFont(inRequest);
    outScript = script;
    const SInt16 language = GetBrenlowLanguageFromScript(script);
    Str255 name;
    MacName(RequestName(*inRequest), name);
    if (name[0] != 0) {
        // Hebrew and Arabic have no list of their own: Roman's serves them.
        const SInt16 first = (language == 1 || language == 2) ? 0 : language;
        SInt16 found = FindInEquivalenceTable(first, name, inPrefs);
        if (found != -1)
            return found;
        // A name missing from the preferred list may still be in another script's list; the one
        // already searched is skipped.
        for (SInt16 slot = 0; slot < kSVScriptSlots; ++slot) {
            if (slot == first)
                continue;
            found = FindInEquivalenceTable(slot, name, inPrefs);
            if (found != -1)
                return found;
        }
        found = BestNameFit(script, name);
        if (found != -1)
            return found;
    }
    if (script == 0 || script == 4 || script == 5) {
        const SInt16 found = BestFamilyFit(script, inRequest, inPrefs);
        if (found != -1)
            return found;
    }
    return GetDefaultFont(script, inPrefs);
}

SInt16 FamilyForRequest(const XFont* inRequest, SInt16 inMatched, grix::fonts::NamedFamilyLease* ioNames)
{
    if (!inRequest || !ioNames)
        return inMatched;
    const std::string_view name = RequestName(*inRequest);
    // The alternate name serves only a request without a name, which cut nothing.
    const bool cut = inRequest->nameCut != 0 && name.data() == inRequest->name;
    // The match stands when there is no name or when the family already bears it. A cut name is
    // not compared, since its end is missing, and goes on to the lease.
    if (name.empty() || (!cut && FontFamilyNameUTF8(inMatched) == name))
        return inMatched;
    return ioNames->Family(name, inMatched, cut ? FontNameKept::kCut : FontNameKept::kWhole);
}

UInt16 GetScriptValueForFont(const XFont*)
{
    // Every request counts as Roman, so MatchFont begins with list 0 and reports script 0.
    return smRoman;
}

// The result is a slot number for the preference lists. GetDefaultFont repeats these pairs in its
// own switch, except that it sends scripts 4 and 5 to slot 0, so a change here has to be matched
// there.
SInt16 GetBrenlowLanguageFromScript(UInt16 inScript)
{
    switch (inScript) {
    case 0: return 0;
    case 1: return 4;
    case 2: return 5;
    case 3: return 7;
    case 4: return 2;
    case 5: return 1;
    case 7: return 3;
    case 21: return 9;
    case 25: return 6;
    case 29: return 8;
    default: return 10;
    }
}

SInt16 FindInEquivalenceTable(SInt16 inSlot, ConstStr255Param inName, const SVFontPrefInfo* inPrefs)
{
    if (!inPrefs || inSlot < 0 || inSlot >= kSVScriptSlots || !inPrefs->matchLists[inSlot])
        return -1;
    const SVFontMatchList& list = *inPrefs->matchLists[inSlot];
    const ArrayIndexT index = list.FetchIndexOfKey(inName);
    if (index == LArray::index_Bad)
        return -1;
    MtchDefs entry;
    if (!list.FetchItemAt(index, entry))
        return -1;
    Str255 replacement;
    // The length byte is limited together with the copy, so a name of more than 63 bytes becomes a
    // valid Pascal string of its first 63.
    replacement[0] = entry.toName[0] > 63 ? 63 : entry.toName[0];
    std::memcpy(replacement + 1, entry.toName + 1, replacement[0]);
    SInt16 number = 0;
    // An entry counts only if its replacement font can be found; otherwise -1 lets MatchFont go on
    // searching.
    return GetFontNumber(replacement, number) ? number : -1;
}

bool GetFontNumber(ConstStr255Param inName, SInt16& outNumber)
{
    short number = 0;
    GetFNum(inName, &number);
    outNumber = number;
    if (number != 0)
        return true;
    // GetFNum gives 0 both for an unknown name and for the system font. Comparing with the system
    // font's name, ignoring case and accents, tells the two apart.
    Str255 systemName;
    GetFontName(systemFont, systemName);
    return inName[0] > 0 && EqualString(inName, systemName, false, false);
}

SInt16 BestNameFit(UInt16, ConstStr255Param inName)
{
    return BestRomanNameFit(inName);
}

// Tries the exact name first, then families whose name contains the request or is contained in it,
// and takes the one closest in length. For "Helvetica Neue" (14 bytes), "Helvetica" differs by 5
// and "Helvetica Neue Light" by 6, so "Helvetica" wins. This part comparison is case-sensitive.
SInt16 BestRomanNameFit(ConstStr255Param inName)
{
    SInt16 number = 0;
    if (GetFontNumber(inName, number))
        return number;
    const std::string_view request(reinterpret_cast<const char*>(inName + 1), inName[0]);
    SInt16 best = -1;
    // Names have at most 255 bytes, so the first family that fits always beats this start value.
    size_t bestDifference = 256;
    FMFontFamilyIterator iterator;
    FMCreateFontFamilyIterator(nullptr, nullptr, 0, &iterator);
    FMFontFamily family;
    while (FMGetNextFontFamily(&iterator, &family) == noErr) {
        Str255 familyName;
        GetFontName(family, familyName);
        const std::string_view name(reinterpret_cast<const char*>(familyName + 1), familyName[0]);
        // An empty name would be found within any request, so it must not take part.
        if (name.empty())
            continue;
        size_t difference;
        if (request.size() >= name.size()) {
            if (request.find(name) == std::string_view::npos)
                continue;
            difference = request.size() - name.size();
        } else {
            if (request.empty() || name.find(request) == std::string_view::npos)
                continue;
            difference = name.size() - request.size();
        }
        // Being strictly smaller is required, so the first family listed wins a tie.
        if (difference < bestDifference) {
            best = family;
            bestDifference = difference;
        }
    }
    FMDisposeFontFamilyIterator(&iterator);
    return best;
}

SInt16 BestFamilyFit(UInt16 inScript, const XFont* inRequest, const SVFontPrefInfo*)
{
    const char* first = nullptr;
    const char* second = nullptr;
    switch (inRequest->family) {
    case 1: first = "Times"; second = "Palatino"; break;
    case 2: first = "Helvetica"; second = "Arial"; break;
    case 3: first = "Courier"; break;
    case 5: first = "Zapf Chancery"; break;
    case 6: first = "Symbol"; break;
    default: return -1;
    }
    SInt16 number = FamilyNumber(first);
    // A 0 from GetFNum means that the first name is not known, so the second is tried where the
    // class has one.
    if (number == 0 && second)
        number = FamilyNumber(second);
    // A font of another script is no answer.
    return FontToScript(number) == SInt16(inScript) ? number : -1;
}

// Scripts 0, 4 and 5 share slot 0. A script without a slot gets its application font from the
// Script Manager and does not consult the preferences; for the others, null preferences give 0.
SInt16 GetDefaultFont(UInt16 inScript, const SVFontPrefInfo* inPrefs)
{
    SInt16 slot;
    switch (inScript) {
    case 0: case 4: case 5: slot = 0; break;
    case 1: slot = 4; break;
    case 2: slot = 5; break;
    case 3: slot = 7; break;
    case 7: slot = 3; break;
    case 21: slot = 9; break;
    case 25: slot = 6; break;
    case 29: slot = 8; break;
    default: return SInt16(GetScriptVariable(ScriptCode(inScript), smScriptAppFond));
    }
    return inPrefs ? inPrefs->defaultStyles[slot].tsFont : 0;
}
