// The installed font families as the Font Manager numbers them. Families come
// from fontconfig; the classic Mac families keep their classic numbers and are
// served by installed look-alike faces (metric-compatible ones first); every
// other family gets a number from its name, in the number range of its script,
// so it keeps that number from run to run. A script a Latin family also covers
// (Greek, Cyrillic) is served by that family, under a number of its own range,
// when no family is made for it alone. The symbol families workbooks name are
// known by name even when not installed (drawn in Wine's face of the name, else
// the application font; not in the font menu), so their texts keep their bytes
// under their name. Any other font a document names under a spelling no family
// has becomes a family of that name drawn by the installed family matching chose
// for it, so the name goes back out to the files the document is saved in; it
// lasts while a document holds it (NamedFamilyLease).
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/fonts/FontFace.h"
#include "toolbox/fonts/Fonts.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace grix::fonts {

// Face bits of a QuickDraw style that a face can have by itself.
constexpr UInt8 kFaceBold = 0x01;
constexpr UInt8 kFaceItalic = 0x02;

struct FontFamily {
    SInt16 number = 0;
    std::string name;      // as the user sees it (UTF-8)
    Str255 macName{};      // the same in Mac Roman
    ScriptCode script = 0;
    std::vector<UInt32> faces; // face ids, best plain face first
    // A family a document names and no installed family has: the installed family that draws it.
    std::optional<SInt16> drawnBy;
    // How its name stands to the document's.
    FontNameKept kept = FontNameKept::kWhole;
    // A named family: how many holders it has; it goes with the last.
    UInt32 holders = 0;
};

class FontCatalog {
public:
    /// The catalogue of this process, read from fontconfig on first use.
    static FontCatalog& Shared();

    /// The family of a number (0 is the system font, 1 the application font); null when none.
    const FontFamily* Family(SInt16 number) const;
    /// The number of a family name (case and diacritics ignored); 0 when no family has it.
    SInt16 NumberOf(ConstStr255Param name) const;
    /// The numbers of the families a font menu lists, in name order (the system and
    /// application font aliases are not among them).
    const std::vector<SInt16>& MenuOrder() const { return mMenuOrder; }
    /// The first family of a script in menu order, 0 when the script has none.
    SInt16 FirstFamilyOf(ScriptCode script) const;

    /// The family of a font that a document names (UTF-8) under a spelling no family has: that
    /// name, its first 255 bytes of whole characters (kept says whether that is the whole name or
    /// the start of a longer one; its Mac name the Mac Roman form, or standIn's where Mac Roman cannot
    /// spell it), drawn by the installed family standIn, whose faces, script and encoding it takes;
    /// numbered by the name in standIn's script range, found neither by name nor in menus. Each
    /// call adds a holder (made on the first); ReleaseNamedFamily takes one away. 0 for an empty
    /// name, a standIn that is no family, and a full range.
    SInt16 HoldNamedFamily(std::string_view name, SInt16 standIn, FontNameKept kept);
    /// The named family HoldNamedFamily would answer, not held; 0 when there is none.
    SInt16 FindNamedFamily(std::string_view name, SInt16 standIn, FontNameKept kept) const;
    /// Takes a holder from a named family; the last one removes it, and its number is free again.
    void ReleaseNamedFamily(SInt16 number);
    /// The family of the names a document could not keep, drawn by standIn: standIn's name, marked
    /// FontNameKept::kStandIn so exports can tell its cells. One per stand-in, kept for the process
    /// (made before the stand-in's first named family, so a full range still has it); standIn itself
    /// when it is no family or its range has no number left.
    SInt16 StandInNameFamily(SInt16 standIn);
    /// The family whose faces and encoding draw a family: a named family's stand-in, else itself.
    SInt16 DrawingFamily(SInt16 number) const;
    /// Changes whenever a family goes, so that what is kept by family number is made again.
    UInt32 Generation() const { return mGeneration; }

    /// The face of a family for bold and italic (kFaceBold, kFaceItalic), with the
    /// bits the face has by itself in intrinsic; 0 when the family has no usable face.
    UInt32 FaceFor(SInt16 number, UInt8 style, UInt8* intrinsic) const;
    /// An open face by id (1 to FaceCount); null when it cannot be read.
    FontFace* Face(UInt32 faceId) const;
    UInt32 FaceCount() const { return UInt32(mFaces.size()); }
    /// The family and intrinsic style of a face; false for an unknown face.
    bool FamilyOfFace(UInt32 faceId, SInt16& outNumber, UInt8& outStyle) const;
    /// The face id of a font file's face, registered when new; 0 for an empty path.
    UInt32 FaceOfFile(const std::string& path, SInt32 index);

private:
    struct FaceEntry {
        std::string path;
        SInt32 index = 0;
        SInt32 weight = 80;
        SInt32 slant = 0;
        SInt32 width = 100;
        SInt16 family = 0;
        mutable std::unique_ptr<FontFace> face;
        mutable bool failed = false;
    };

    // An installed family that also covers the letters of a script.
    struct Covering {
        ScriptCode script = 0;
        const std::string* name = nullptr;
        const std::vector<UInt32>* faces = nullptr;
    };

    FontCatalog();
    void Load();
    void AddScriptStandIns(const std::vector<Covering>& covering);
    SInt16 AddFamily(SInt16 number, const std::string& name, ScriptCode script, const std::vector<UInt32>& faces);
    static FontFamily MakeFamily(SInt16 number, const std::string& name, ScriptCode script,
                                 const std::vector<UInt32>& faces);
    SInt16 HashNumber(const std::string& name, ScriptCode script) const;
    // Named families by name, stand-in and whether the name is cut.
    using NamedKey = std::tuple<std::string, SInt16, FontNameKept>;
    NamedKey KeyOf(std::string_view name, SInt16 standIn, FontNameKept kept) const;
    // A family of the name drawn by standIn (an installed family); 0 when the range is full.
    SInt16 MakeNamedFamily(const std::string& name, SInt16 standIn, FontNameKept kept);

    std::vector<FaceEntry> mFaces; // id - 1
    std::map<SInt16, FontFamily> mFamilies;
    std::map<std::string, SInt16> mByFoldedName;
    std::vector<SInt16> mMenuOrder;
    std::set<SInt16> mNameOnly; // symbol families known by name, not installed
    std::map<ScriptCode, SInt16> mScriptStandIns; // scripts served by a family of another script
    std::map<NamedKey, SInt16> mNamed;
    std::map<SInt16, SInt16> mStandInNames; // StandInNameFamily by stand-in
    UInt32 mGeneration = 0;
};

/// A name folded for lookups: ASCII letters lower-cased, Mac Roman accented letters stripped.
std::string FoldFontName(const UInt8* bytes, size_t length);

} // namespace grix::fonts
