// A cell's UTF-16 text as 8-bit text of the Mac scripts, for the exporters
// whose formats store 8-bit text with a font per run. The script of a stretch
// of text comes from its characters (Cyrillic letters go into Mac Cyrillic,
// Greek into Mac Greek, kana into Japanese, Han characters into the first East
// Asian script that holds them: the text's own, the user's language, then
// Japanese, Traditional Chinese, Simplified Chinese and Korean), not from the
// font that drew them, and the stretch is written with a font of that script
// (the first number of its range when none is installed). Characters that name
// no script (digits, punctuation) stay with the stretch around them, or in the
// font's script. Characters the chosen script lacks go into another script
// that holds them: Roman, Central European, Greek or Cyrillic first, then one
// with an installed family, then an East Asian one, then Arabic, Hebrew or
// Thai; what none holds becomes a fallback character and is counted.
#pragma once

#include "protocol/SVCellRecords.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UnicodeToTextRun.h"

#include <map>
#include <utility>
#include <vector>

class SVScriptText {
public:
    struct Run {
        UInt32 start;       // byte offset in Bytes()
        SVFTextStyle style; // the format run's style, with the font of the script its bytes are in
        ScriptCode script;
    };

    SVScriptText() = default;
    ~SVScriptText();
    SVScriptText(const SVScriptText&) = delete;
    SVScriptText& operator=(const SVScriptText&) = delete;

    // Converts count UTF-16 units with their format runs (starts in units). With several scripts each
    // run is split into stretches of one script each; with one the whole text takes one script: that of
    // its first character that names one when it holds every character, else the first that does
    // (the European scripts, the other single-byte ones, then the East Asian ones in the order Han
    // text tries them), else the one that holds the most. A symbol font's units are its bytes (each
    // the byte it stands for, grix::fonts::SymbolFontByteOf); units that stand for none are text of
    // the application font, in runs of their own with several scripts, and with one when no symbol of
    // the font shows beside them (else each is lost, a space in its place). Without runs the text is
    // Roman in the application font. A script given first (the encoding the text came in)
    // stands in for the fonts' own, and is the first Han characters try when it is an East Asian one.
    void Convert(const UniChar* units, UInt32 count, const SVFFormatRun* runs, UInt32 runCount,
                 bool severalScripts, ScriptCode firstScript = kTextScriptDontCare);

    const std::vector<UInt8>& Bytes() const { return mBytes; }
    const std::vector<Run>& Runs() const { return mRuns; }
    // Whether the last text lost characters that no installed script holds, and the script they
    // were to be written in (smUninterp: a symbol font's bytes).
    bool Lost() const { return mLost; }
    ScriptCode LostScript() const { return mLostScript; }

    // The longest prefix of at most limit bytes (limit at most 32767) that ends on a character of the
    // script (the double-byte scripts have lead bytes; the others one byte a character).
    static UInt32 WholeCharacters(const UInt8* text, UInt32 length, UInt32 limit, ScriptCode script);

    // The script characters name: a Mac script, kHan for Han and the East Asian punctuation that any
    // of the four East Asian scripts holds, or kTextScriptDontCare for characters that name none.
    static constexpr ScriptCode kHan = -2;
    static ScriptCode ScriptOfCharacter(UniChar unit);

private:
    // The scripts tried, first the given one, then Roman, the other installed scripts and the East
    // Asian ones in the Han order (packed a script a byte, the first in the lowest).
    UnicodeToTextRunInfo Converter(ScriptCode first, UInt32 hanOrder);
    void ConvertPiece(const UniChar* units, UInt32 count, const SVFTextStyle& style, bool severalScripts,
                      ScriptCode firstScript);
    void ConvertSymbolPiece(const UniChar* units, UInt32 count, const SVFTextStyle& style, bool severalScripts,
                            ScriptCode firstScript);
    // Units of a symbol font as the bytes they stand for.
    void AppendSymbolBytes(const UniChar* units, UInt32 count, const SVFTextStyle& style);
    // One stretch in the given script (and those that hold what it lacks).
    void ConvertStretch(const UniChar* units, UInt32 count, const SVFTextStyle& style, bool severalScripts,
                        ScriptCode script, UInt32 hanOrder);
    void Append(UInt32 start, const SVFTextStyle& style, ScriptCode script);

    std::map<std::pair<ScriptCode, UInt32>, UnicodeToTextRunInfo> mConverters; // by first script and Han order
    std::vector<UInt8> mBytes;
    std::vector<Run> mRuns;
    std::vector<ScriptCodeRun> mPieceRuns;
    bool mLost = false;
    ScriptCode mLostScript = smRoman;
};
