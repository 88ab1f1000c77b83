// The installed font families as the Font Manager numbers them. Families come
// from fontconfig; the classic Mac families keep their classic numbers and are
// served by installed look-alike faces (metric-compatible ones first); every
// other family gets a number from its name, in the number range of its script,
// so it keeps that number from run to run. A script a Latin family also covers
// (Greek, Cyrillic) is served by that family, under a number of its own range,
// when no family is made for it alone. The symbol families workbooks name are
// known by name even when not installed (drawn in Wine's face of the name, else
// the application font; not in the font menu), so their texts keep their bytes
// under their name. Any other font a document names that no family has becomes
// a family of that name drawn by the installed family matching chose for it, so
// the name goes back out to the files the document is saved in.
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/fonts/FontFace.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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

    /// The family of a font that a document names (UTF-8) and no family has: that name (its Mac
    /// name the Mac Roman form, or standIn's where Mac Roman cannot spell it), drawn by the
    /// installed family standIn, whose faces, script and encoding it takes; numbered by the name
    /// in standIn's script range, made on first use, found neither by name nor in menus. standIn
    /// itself for an empty name, a standIn that is no family, a full range, and past
    /// kMostNamedFamilies (the names come from files).
    SInt16 NamedFamily(std::string_view name, SInt16 standIn);
    /// The family whose faces and encoding draw a family: a named family's stand-in, else itself.
    SInt16 DrawingFamily(SInt16 number) const;
    static constexpr size_t kMostNamedFamilies = 1024;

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

    std::vector<FaceEntry> mFaces; // id - 1
    std::map<SInt16, FontFamily> mFamilies;
    std::map<std::string, SInt16> mByFoldedName;
    std::vector<SInt16> mMenuOrder;
    std::set<SInt16> mNameOnly; // symbol families known by name, not installed
    std::map<ScriptCode, SInt16> mScriptStandIns; // scripts served by a family of another script
    std::map<std::pair<std::string, SInt16>, SInt16> mNamed; // named families by name and stand-in
};

/// A name folded for lookups: ASCII letters lower-cased, Mac Roman accented letters stripped.
std::string FoldFontName(const UInt8* bytes, size_t length);

} // namespace grix::fonts
