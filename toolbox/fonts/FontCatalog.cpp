#include "toolbox/fonts/FontCatalog.h"

#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/launch/DesktopDefaults.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextCodec.h"
#include "toolbox/text/TextUtils.h"
#include "toolbox/text/UTF8Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <utility>

namespace grix::fonts {

namespace {

// The Mac's own families: classic number, name, installed families that stand in, best first.
struct ClassicFamily {
    SInt16 number;
    const char* name;
    std::vector<const char*> standIns;
};

const std::vector<ClassicFamily>& ClassicFamilies()
{
    static const std::vector<ClassicFamily> families = {
        {0, "Lucida Grande", {"Lucida Grande", "DejaVu Sans"}},
        {2, "New York", {"New York", "DejaVu Serif"}},
        {3, "Geneva", {"Geneva", "DejaVu Sans"}},
        {4, "Monaco", {"Monaco", "DejaVu Sans Mono"}},
        {13, "Zapf Dingbats", {"Zapf Dingbats", "D050000L", "DejaVu Sans"}},
        {14, "Bookman", {"Bookman", "URW Bookman", "DejaVu Serif"}},
        {15, "Helvetica Narrow", {"Helvetica Narrow", "Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans"}},
        {16, "Palatino", {"Palatino", "P052", "TeX Gyre Pagella", "DejaVu Serif"}},
        {18, "Zapf Chancery", {"Zapf Chancery", "Z003", "TeX Gyre Chorus", "DejaVu Serif"}},
        {20, "Times", {"Times", "Liberation Serif", "Nimbus Roman", "Tinos", "DejaVu Serif"}},
        {21, "Helvetica", {"Helvetica", "Liberation Sans", "Nimbus Sans", "Arimo", "DejaVu Sans"}},
        {22, "Courier", {"Courier", "Liberation Mono", "Nimbus Mono PS", "Cousine", "DejaVu Sans Mono"}},
        {23, "Symbol", {"Symbol", "Standard Symbols PS", "DejaVu Sans"}},
        {33, "Avant Garde", {"Avant Garde", "URW Gothic", "DejaVu Sans"}},
        {34, "New Century Schlbk", {"New Century Schlbk", "C059", "DejaVu Serif"}},
    };
    return families;
}

// Windows families that workbooks name, served by metric-compatible faces when those are installed.
const std::vector<std::pair<const char*, std::vector<const char*>>>& MetricAliases()
{
    static const std::vector<std::pair<const char*, std::vector<const char*>>> aliases = {
        {"Arial", {"Liberation Sans", "Arimo"}},
        {"Arial Narrow", {"Liberation Sans Narrow"}},
        {"Times New Roman", {"Liberation Serif", "Tinos"}},
        {"Courier New", {"Liberation Mono", "Cousine"}},
        {"Calibri", {"Carlito"}},
        {"Cambria", {"Caladea"}},
    };
    return aliases;
}

// The first number of a script's range: Roman below 0x4000, every other script
// 512 numbers from 0x3E00 + script * 512 (the Font Manager's script ranges).
SInt32 RangeStart(ScriptCode script)
{
    return script == smRoman ? 256 : 0x3E00 + SInt32(script) * 0x200;
}

SInt32 RangeEnd(ScriptCode script)
{
    return script == smRoman ? 0x3FFF : 0x3E00 + SInt32(script) * 0x200 + 0x1FF;
}

std::string ToMacRoman(const std::string& utf8, Str255 out)
{
    static std::unique_ptr<text::TextCodec> codec = text::MakeTextCodec(0);
    // UTF-8 to UTF-16 first.
    std::vector<UniChar> units;
    for (size_t i = 0; i < utf8.size();) {
        const UInt8 b = UInt8(utf8[i]);
        UInt32 cp = b;
        size_t n = 1;
        if (b >= 0xF0 && i + 3 < utf8.size()) {
            cp = ((b & 7u) << 18) | ((UInt8(utf8[i + 1]) & 0x3Fu) << 12) | ((UInt8(utf8[i + 2]) & 0x3Fu) << 6)
                | (UInt8(utf8[i + 3]) & 0x3Fu);
            n = 4;
        } else if (b >= 0xE0 && i + 2 < utf8.size()) {
            cp = ((b & 0xFu) << 12) | ((UInt8(utf8[i + 1]) & 0x3Fu) << 6) | (UInt8(utf8[i + 2]) & 0x3Fu);
            n = 3;
        } else if (b >= 0xC0 && i + 1 < utf8.size()) {
            cp = ((b & 0x1Fu) << 6) | (UInt8(utf8[i + 1]) & 0x3Fu);
            n = 2;
        }
        i += n;
        units.push_back(cp > 0xFFFF ? UniChar('?') : UniChar(cp));
    }
    std::string result;
    for (UniChar unit : units) {
        UInt8 byte = '?';
        const UniChar* in = &unit;
        UInt8* outByte = &byte;
        if (!codec || codec->Encode(in, in + 1, outByte, outByte + 1) != text::CodecStop::kDone)
            byte = '?';
        if (result.size() < 255)
            result.push_back(char(byte));
    }
    out[0] = UInt8(result.size());
    std::memcpy(out + 1, result.data(), result.size());
    return result;
}

// The script a family is made for: CJK fonts by their language (a name that says
// which first), fonts without Latin letters by the first script they cover, the rest Roman.
ScriptCode ScriptOfFamily(FcLangSet* langs, const std::string& name)
{
    if (!langs)
        return smRoman;
    auto has = [&](const char* lang) { return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual; };
    const bool cjk = has("ja") || has("zh-cn") || has("zh-tw") || has("ko");
    if (cjk) {
        auto named = [&](const char* part) { return name.find(part) != std::string::npos; };
        if (named(" KR") || named("Korean"))
            return smKorean;
        if (named(" TC") || named(" HK"))
            return smTradChinese;
        if (named(" SC"))
            return smSimpChinese;
        if (has("ja"))
            return smJapanese;
        if (has("zh-cn"))
            return smSimpChinese;
        if (has("zh-tw"))
            return smTradChinese;
        return smKorean;
    }
    if (has("en"))
        return smRoman;
    static const std::pair<const char*, ScriptCode> kOthers[] = {
        {"ar", smArabic}, {"he", smHebrew}, {"th", smThai}, {"el", smGreek}, {"ru", smCyrillic},
    };
    for (const auto& [lang, script] : kOthers)
        if (has(lang))
            return script;
    return smRoman;
}

// Scripts whose letters Latin fonts commonly carry as well, by the language that shows them.
constexpr std::pair<const char*, ScriptCode> kCoveredScripts[] = {{"el", smGreek}, {"ru", smCyrillic}};

// The English family name of a face when it has one, else its first.
std::string FamilyNameOf(FcPattern* font)
{
    std::string family;
    for (int i = 0;; ++i) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, i, &value) != FcResultMatch)
            break;
        FcChar8* lang = nullptr;
        const bool english = FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch && lang
            && std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0;
        if (family.empty() || english)
            family = reinterpret_cast<const char*>(value);
        if (english)
            break;
    }
    return family;
}

// Symbol families whose faces Wine's font folder holds (Debian's fonts-wine), for users who have
// none of their own: fontconfig does not list that folder.
constexpr const char* kWineSymbolFamilies[] = {"Wingdings", "Webdings", "Symbol"};

// The faces of Wine's font folders (wine/fonts in the desktop's data folders) of the families
// kWineSymbolFamilies names, as fontconfig reads them, in file order. FreeType's look at each file's
// name spares fontconfig's reading of its characters for the faces that are not wanted. The caller
// destroys the set.
FcFontSet* WineSymbolFaces()
{
    FcFontSet* faces = FcFontSetCreate();
    FT_Library library = nullptr;
    if (!faces || FT_Init_FreeType(&library) != 0)
        return faces;
    for (const std::string& dir : grix::launch::DataFolders()) {
        std::error_code error;
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/wine/fonts", error))
            if (entry.path().extension() == ".ttf")
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
                continue;
            const bool wanted = face->family_name && FT_IS_SCALABLE(face)
                && std::any_of(std::begin(kWineSymbolFamilies), std::end(kWineSymbolFamilies),
                               [&](const char* name) { return std::strcmp(face->family_name, name) == 0; });
            FT_Done_Face(face);
            if (!wanted)
                continue;
            int count = 0;
            FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
            if (font && !FcFontSetAdd(faces, font))
                FcPatternDestroy(font);
        }
    }
    FT_Done_FreeType(library);
    return faces;
}

// The name as UTF-8 of whole characters (malformed bytes as U+FFFD), at most 255 bytes.
std::string WholeUTF8(std::string_view name)
{
    std::string whole = text::ToUTF8(text::ToUTF16(name));
    if (whole.size() > 255) {
        size_t end = 255;
        while (end > 0 && (UInt8(whole[end]) & 0xC0) == 0x80)
            --end;
        whole.resize(end);
    }
    return whole;
}

UInt32 NameHash(const std::string& folded)
{
    UInt32 hash = 2166136261u;
    for (char c : folded) {
        hash ^= UInt8(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

std::string FoldFontName(const UInt8* bytes, size_t length)
{
    std::string folded(reinterpret_cast<const char*>(bytes), std::min<size_t>(length, 255));
    if (!folded.empty())
        UppercaseStripDiacritics(folded.data(), short(folded.size()), smRoman);
    return folded;
}

FontCatalog& FontCatalog::Shared()
{
    static FontCatalog catalog;
    return catalog;
}

FontCatalog::FontCatalog()
{
    Load();
}

void FontCatalog::Load()
{
    // fontconfig keeps its configuration until FcFini; it runs at exit, after the users
    // of fontconfig made later (the fallback list) are gone.
    if (FcInit())
        std::atexit(FcFini);
    // Installed outline faces grouped by family name.
    struct Found {
        std::string name;
        std::vector<UInt32> faces;
        FcLangSet* langs = nullptr;
    };
    using FoundByName = std::map<std::string, Found>; // keyed by folded name
    auto foldedName = [](const std::string& name) {
        Str255 mac;
        ToMacRoman(name, mac);
        return FoldFontName(mac + 1, mac[0]);
    };
    // fontconfig's order follows its cache files; sort by file so numbering never depends on it.
    auto fileOf = [](FcPattern* p) {
        FcChar8* file = nullptr;
        FcPatternGetString(p, FC_FILE, 0, &file);
        int index = 0;
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        return std::make_pair(std::string(file ? reinterpret_cast<const char*>(file) : ""), index);
    };
    auto addFace = [&](FcPattern* font, const std::string& family, FoundByName& into) {
        FaceEntry entry;
        std::tie(entry.path, entry.index) = fileOf(font);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &entry.weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &entry.slant);
        FcPatternGetInteger(font, FC_WIDTH, 0, &entry.width);
        mFaces.push_back(std::move(entry));
        Found& found = into[foldedName(family)];
        if (found.name.empty())
            found.name = family;
        found.faces.push_back(UInt32(mFaces.size()));
        FcLangSet* langs = nullptr;
        if (!found.langs && FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch)
            found.langs = FcLangSetCopy(langs);
    };
    FoundByName byName;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                            FC_LANG, nullptr);
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    std::vector<FcPattern*> sorted;
    if (set)
        sorted.assign(set->fonts, set->fonts + set->nfont);
    std::sort(sorted.begin(), sorted.end(), [&](FcPattern* a, FcPattern* b) { return fileOf(a) < fileOf(b); });
    for (FcPattern* font : sorted) {
        const std::string family = FamilyNameOf(font);
        if (!fileOf(font).first.empty() && !family.empty())
            addFace(font, family, byName);
    }
    if (set)
        FcFontSetDestroy(set);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    // Wine's symbol faces, for the symbol families that no installed face serves.
    FoundByName wine;
    const bool anyMissing = std::any_of(std::begin(kWineSymbolFamilies), std::end(kWineSymbolFamilies),
                                        [&](const char* name) { return !byName.count(foldedName(name)); });
    if (FcFontSet* folder = anyMissing ? WineSymbolFaces() : nullptr) {
        for (int i = 0; i < folder->nfont; ++i) {
            FcPattern* font = folder->fonts[i];
            const std::string family = FamilyNameOf(font);
            if (!family.empty() && !byName.count(foldedName(family)) && !fileOf(font).first.empty())
                addFace(font, family, wine);
        }
        FcFontSetDestroy(folder);
    }
    for (auto& [name, found] : wine)
        if (found.langs)
            FcLangSetDestroy(std::exchange(found.langs, nullptr));

    // Plain upright faces of normal width first.
    auto faceOrder = [&](UInt32 a, UInt32 b) {
        const FaceEntry& x = mFaces[a - 1];
        const FaceEntry& y = mFaces[b - 1];
        auto key = [](const FaceEntry& e) {
            return std::make_tuple(e.width != 100, e.slant != 0, std::abs(e.weight - 80), e.path, e.index);
        };
        return key(x) < key(y);
    };
    for (auto& [folded, found] : byName)
        std::sort(found.faces.begin(), found.faces.end(), faceOrder);

    auto installed = [&](const char* name) -> const Found* {
        auto it = byName.find(foldedName(name));
        return it == byName.end() ? nullptr : &it->second;
    };
    // A face of the family's own name: installed, else Wine's.
    auto served = [&](const char* name) -> const Found* {
        if (const Found* found = installed(name))
            return found;
        auto it = wine.find(foldedName(name));
        return it == wine.end() ? nullptr : &it->second;
    };
    // Classic families first, so their names are taken before hashing starts.
    for (const ClassicFamily& classic : ClassicFamilies()) {
        for (const char* standIn : classic.standIns) {
            if (const Found* found = served(standIn)) {
                AddFamily(classic.number, classic.name, smRoman, found->faces);
                break;
            }
        }
    }
    if (const FontFamily* geneva = Family(3))
        AddFamily(1, geneva->name, smRoman, geneva->faces);
    for (const auto& [alias, standIns] : MetricAliases()) {
        if (installed(alias))
            continue; // the real family is installed and numbered below
        for (const char* standIn : standIns) {
            if (const Found* found = installed(standIn)) {
                AddFamily(HashNumber(alias, smRoman), alias, smRoman, found->faces);
                break;
            }
        }
    }
    // Families whose faces also cover a script of kCoveredScripts, in name order.
    std::vector<Covering> covering;
    for (auto& [folded, found] : byName) {
        auto known = mByFoldedName.find(folded);
        SInt16 number = known == mByFoldedName.end() ? 0 : known->second;
        if (known == mByFoldedName.end()) {
            const ScriptCode script = ScriptOfFamily(found.langs, found.name);
            number = AddFamily(HashNumber(found.name, script), found.name, script, found.faces);
        }
        // A face belongs to the family that fontconfig names, not to the families it stands in for.
        for (UInt32 face : found.faces)
            mFaces[face - 1].family = number;
        if (found.langs) {
            for (const auto& [lang, script] : kCoveredScripts)
                if (FcLangSetHasLang(found.langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual)
                    covering.push_back({script, &found.name, &found.faces});
            FcLangSetDestroy(found.langs);
            found.langs = nullptr;
        }
    }
    if (!mFamilies.count(0)) {
        // No stand-in at all: the system font takes the first family there is.
        if (!mFamilies.empty())
            AddFamily(0, "Lucida Grande", smRoman, mFamilies.begin()->second.faces);
    }
    // After every installed family, whose numbers they never take: Wine's faces of the family, else
    // the application font's.
    if (const FontFamily* application = Family(1)) {
        const std::vector<UInt32> faces = application->faces;
        // The symbol families workbooks name (SymbolFonts) whose names no family has taken (Symbol
        // and Zapf Dingbats are classic). Their names tell what their bytes mean, so one that is not
        // installed is still known by its name, drawn in Wine's face of that name or else the
        // application font's faces, and left out of the font menu: the texts in it keep their bytes
        // under that name, to the file they are saved in.
        for (const SymbolFont& symbol : SymbolFonts()) {
            const std::string name(symbol.name);
            if (installed(name.c_str()) || mByFoldedName.count(foldedName(name)))
                continue;
            const Found* found = served(name.c_str());
            mNameOnly.insert(AddFamily(HashNumber(name, smRoman), name, smRoman, found ? found->faces : faces));
        }
    }
    // Wine's faces belong to the family of their name.
    for (const auto& [folded, found] : wine)
        if (auto number = mByFoldedName.find(folded); number != mByFoldedName.end())
            for (UInt32 face : found.faces)
                mFaces[face - 1].family = number->second;
    for (const auto& [folded, number] : mByFoldedName)
        if (number > 1 && !mNameOnly.count(number))
            mMenuOrder.push_back(number);
    AddScriptStandIns(covering); // after the menu order, which tells the scripts that have families
}

void FontCatalog::AddScriptStandIns(const std::vector<Covering>& covering)
{
    // A script without a family of its own is served by a family that covers its letters, the system
    // font's first: without one its text could only be stored in another script's code page, which
    // lacks letters of it (accented Greek in Shift-JIS). The stand-in is numbered in the script's
    // range, so the number still tells which code page the text is in; its name stays the covering
    // family's, found by name as that family.
    const FontFamily* system = Family(0);
    const SInt16 systemFamily = system && !system->faces.empty() ? mFaces[system->faces.front() - 1].family : 0;
    for (const auto& [lang, script] : kCoveredScripts) {
        if (FirstFamilyOf(script) != 0)
            continue;
        const Covering* chosen = nullptr;
        for (const Covering& candidate : covering) {
            if (candidate.script != script)
                continue;
            if (!chosen)
                chosen = &candidate;
            if (!candidate.faces->empty() && mFaces[candidate.faces->front() - 1].family == systemFamily) {
                chosen = &candidate;
                break;
            }
        }
        if (chosen)
            mScriptStandIns[script]
                = AddFamily(HashNumber(*chosen->name, script), *chosen->name, script, *chosen->faces);
    }
}

FontFamily FontCatalog::MakeFamily(SInt16 number, const std::string& name, ScriptCode script,
                                   const std::vector<UInt32>& faces)
{
    FontFamily family;
    family.number = number;
    family.name = name;
    ToMacRoman(name, family.macName);
    family.script = script;
    family.faces = faces;
    return family;
}

SInt16 FontCatalog::AddFamily(SInt16 number, const std::string& name, ScriptCode script, const std::vector<UInt32>& faces)
{
    FontFamily family = MakeFamily(number, name, script, faces);
    const std::string folded = FoldFontName(family.macName + 1, family.macName[0]);
    mFamilies[number] = std::move(family);
    // Number 1 shares its name with Geneva and is found by name as Geneva.
    if (number != 1 && mByFoldedName.count(folded) == 0)
        mByFoldedName[folded] = number;
    return number;
}

FontCatalog::NamedKey FontCatalog::KeyOf(std::string_view name, SInt16 standIn, FontNameKept kept) const
{
    return {WholeUTF8(name), DrawingFamily(standIn), kept};
}

SInt16 FontCatalog::FindNamedFamily(std::string_view name, SInt16 standIn, FontNameKept kept) const
{
    const auto found = mNamed.find(KeyOf(name, standIn, kept));
    return found == mNamed.end() ? 0 : found->second;
}

SInt16 FontCatalog::HoldNamedFamily(std::string_view name, SInt16 standIn, FontNameKept kept)
{
    NamedKey key = KeyOf(name, standIn, kept);
    const std::string& own = std::get<0>(key);
    const SInt16 drawing = std::get<1>(key);
    SInt16 number = 0;
    if (const auto found = mNamed.find(key); found != mNamed.end()) {
        number = found->second;
    } else {
        // The family of names not kept comes first: a range this one fills still has it.
        if (own.empty() || !Family(drawing) || StandInNameFamily(drawing) == drawing)
            return 0;
        number = MakeNamedFamily(own, drawing, kept);
        if (number == 0)
            return 0;
        mNamed.emplace(std::move(key), number);
    }
    ++mFamilies.at(number).holders;
    return number;
}

void FontCatalog::ReleaseNamedFamily(SInt16 number)
{
    const auto found = mFamilies.find(number);
    if (found == mFamilies.end() || found->second.holders == 0 || --found->second.holders > 0)
        return;
    const FontFamily& family = found->second;
    mNamed.erase(KeyOf(family.name, *family.drawnBy, family.kept));
    mFamilies.erase(found);
    ++mGeneration;
}

SInt16 FontCatalog::StandInNameFamily(SInt16 standIn)
{
    standIn = DrawingFamily(standIn);
    const FontFamily* drawing = Family(standIn);
    if (!drawing)
        return standIn;
    if (const auto found = mStandInNames.find(standIn); found != mStandInNames.end())
        return found->second;
    const SInt16 number = MakeNamedFamily(drawing->name, standIn, FontNameKept::kStandIn);
    if (number == 0)
        return standIn;
    mStandInNames.emplace(standIn, number);
    return number;
}

SInt16 FontCatalog::MakeNamedFamily(const std::string& name, SInt16 standIn, FontNameKept kept)
{
    const FontFamily& drawing = mFamilies.at(standIn);
    const SInt16 number = HashNumber(name, drawing.script);
    if (mFamilies.count(number))
        return 0; // every number of the range is taken
    FontFamily family = MakeFamily(number, name, drawing.script, drawing.faces);
    family.drawnBy = standIn;
    family.kept = kept;
    // A name Mac Roman cannot spell leaves the Mac name of the family that draws it.
    if (text::MacRomanToUTF8(family.macName + 1, family.macName[0]) != name)
        std::memcpy(family.macName, drawing.macName, sizeof family.macName);
    mFamilies.emplace(number, std::move(family));
    return number;
}

SInt16 FontCatalog::DrawingFamily(SInt16 number) const
{
    const FontFamily* family = Family(number);
    return family && family->drawnBy ? *family->drawnBy : number;
}

SInt16 FontCatalog::HashNumber(const std::string& name, ScriptCode script) const
{
    Str255 mac;
    ToMacRoman(name, mac);
    const SInt32 start = RangeStart(script), end = RangeEnd(script);
    const SInt32 span = end - start + 1;
    SInt32 number = start + SInt32(NameHash(FoldFontName(mac + 1, mac[0])) % UInt32(span));
    for (SInt32 probe = 0; probe < span && mFamilies.count(SInt16(number)); ++probe)
        number = number == end ? start : number + 1;
    return SInt16(number);
}

const FontFamily* FontCatalog::Family(SInt16 number) const
{
    auto it = mFamilies.find(number);
    return it == mFamilies.end() ? nullptr : &it->second;
}

SInt16 FontCatalog::NumberOf(ConstStr255Param name) const
{
    if (!name || name[0] == 0)
        return 0;
    auto it = mByFoldedName.find(FoldFontName(name + 1, name[0]));
    return it == mByFoldedName.end() ? 0 : it->second;
}

SInt16 FontCatalog::FirstFamilyOf(ScriptCode script) const
{
    for (SInt16 number : mMenuOrder)
        if (mFamilies.at(number).script == script)
            return number;
    auto standIn = mScriptStandIns.find(script);
    return standIn == mScriptStandIns.end() ? 0 : standIn->second;
}

UInt32 FontCatalog::FaceFor(SInt16 number, UInt8 style, UInt8* intrinsic) const
{
    const FontFamily* family = Family(number);
    if (!family)
        family = Family(1);
    if (!family)
        family = Family(0);
    if (!family)
        return 0;
    const SInt32 wantWeight = (style & kFaceBold) ? 200 : 80;
    const bool wantItalic = (style & kFaceItalic) != 0;
    UInt32 best = 0;
    SInt32 bestScore = 0;
    for (UInt32 id : family->faces) {
        const FaceEntry& e = mFaces[id - 1];
        if (!Face(id))
            continue;
        const SInt32 score = std::abs(e.weight - wantWeight) + ((e.slant != 0) != wantItalic ? 1000 : 0)
            + (e.width != 100 ? 500 : 0);
        if (!best || score < bestScore) {
            best = id;
            bestScore = score;
        }
    }
    if (best && intrinsic) {
        const FaceEntry& e = mFaces[best - 1];
        *intrinsic = UInt8((e.weight >= 180 ? kFaceBold : 0) | (e.slant != 0 ? kFaceItalic : 0));
    }
    return best;
}

FontFace* FontCatalog::Face(UInt32 faceId) const
{
    if (faceId == 0 || faceId > mFaces.size())
        return nullptr;
    const FaceEntry& e = mFaces[faceId - 1];
    if (!e.face && !e.failed) {
        e.face = FontFace::Open(e.path, e.index, faceId);
        e.failed = !e.face;
    }
    return e.face.get();
}

bool FontCatalog::FamilyOfFace(UInt32 faceId, SInt16& outNumber, UInt8& outStyle) const
{
    if (faceId == 0 || faceId > mFaces.size() || mFaces[faceId - 1].family == 0)
        return false;
    const FaceEntry& e = mFaces[faceId - 1];
    outNumber = e.family;
    outStyle = UInt8((e.weight >= 180 ? kFaceBold : 0) | (e.slant != 0 ? kFaceItalic : 0));
    return true;
}

UInt32 FontCatalog::FaceOfFile(const std::string& path, SInt32 index)
{
    if (path.empty())
        return 0;
    for (size_t i = 0; i < mFaces.size(); ++i)
        if (mFaces[i].path == path && mFaces[i].index == index)
            return UInt32(i + 1);
    FaceEntry entry;
    entry.path = path;
    entry.index = index;
    mFaces.push_back(std::move(entry));
    return UInt32(mFaces.size());
}

} // namespace grix::fonts
