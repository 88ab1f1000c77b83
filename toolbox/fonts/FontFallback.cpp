/*
 * Finds a face for a character by walking a sorted list of installed outline fonts and taking the
 * first that really has a glyph for it. The list is built on the first request; font files are
 * registered with the catalogue only when a character leads to them, so most candidates cost no
 * more than a character set. Answers are remembered per character, including the answer that no
 * face has it.
 */
#include "toolbox/fonts/FontFallback.h"

#include "toolbox/fonts/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace grix::fonts {

namespace {

struct Candidate {
    std::string path;
    int index = 0;
    // A counted reference that Fallbacks releases in its destructor; copying a Candidate does not
    // add one.
    FcCharSet* charset = nullptr;
    UInt32 faceId = 0;
};

class Fallbacks {
public:
    Fallbacks()
    {
        // The catalogue first: it sets fontconfig up, and its clean-up at exit comes after ours.
        FontCatalog::Shared();
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        if (!pattern)
            return;
        FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Untrimmed (FcFalse), so fonts that add no new characters stay in the list as second
        // choices when an earlier one fails to open. If there is no set, the list stays empty and
        // every answer is 0.
        FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
        if (!set)
            return;
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* file = nullptr;
            FcCharSet* charset = nullptr;
            FcBool outline = FcFalse;
            // A font that does not state whether it has outlines is kept; only a stated "no" rules
            // it out.
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch
                || FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch
                || (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline))
                continue;
            Candidate candidate;
            candidate.path = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
            // The pattern owns its character set and goes with the font set below, so a reference
            // of our own is taken.
            candidate.charset = FcCharSetCopy(charset);
            mCandidates.push_back(std::move(candidate));
        }
        FcFontSetDestroy(set);
    }
    ~Fallbacks()
    {
        for (Candidate& candidate : mCandidates)
            FcCharSetDestroy(candidate.charset);
    }

    UInt32 FaceFor(UInt32 character)
    {
        auto known = mAnswers.find(character);
        if (known != mAnswers.end())
            return known->second;
        UInt32 answer = 0;
        for (Candidate& candidate : mCandidates) {
            if (!FcCharSetHasChar(candidate.charset, character))
                continue;
            if (!candidate.faceId)
                candidate.faceId = FontCatalog::Shared().FaceOfFile(candidate.path, candidate.index);
            FontFace* face = FontCatalog::Shared().Face(candidate.faceId);
            // The character set is only a first filter: the file may be unreadable, or the map the
            // face uses may lack the character. The search then moves on to the next candidate.
            if (face && face->GlyphOf(character) != 0) {
                answer = candidate.faceId;
                break;
            }
        }
        // Bounded: a text of many distinct characters cannot grow the table without end.
        if (mAnswers.size() > 65536)
            mAnswers.clear();
        mAnswers.emplace(character, answer);
        return answer;
    }

private:
    std::vector<Candidate> mCandidates;
    std::unordered_map<UInt32, UInt32> mAnswers;
};

} // namespace

UInt32 FallbackFaceFor(UInt32 character)
{
    static Fallbacks fallbacks;
    return fallbacks.FaceFor(character);
}

} // namespace grix::fonts
