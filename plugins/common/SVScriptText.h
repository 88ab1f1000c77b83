// A cell's UTF-16 text as 8-bit text of the Mac scripts, for the exporters
// whose formats store 8-bit text with a font per run: each run's characters
// stay in the script of its font while that script holds them; the others go
// into an installed script that holds them, written with that script's font.
// What no installed script holds becomes a fallback character and is counted.
#pragma once

#include "protocol/SVCellRecords.h"
#include "toolbox/text/UnicodeToTextRun.h"

#include <map>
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
    // run may be split into runs of several scripts; with one the whole text takes one script: the first
    // run's font's when it holds every character, else the first installed one that does, else the one
    // that holds the most. A symbol font's units are its bytes (the low byte of each). Without runs the
    // text is Roman in the application font. A script given first is tried before the fonts' own.
    void Convert(const UniChar* units, UInt32 count, const SVFFormatRun* runs, UInt32 runCount,
                 bool severalScripts, ScriptCode firstScript = kTextScriptDontCare);

    const std::vector<UInt8>& Bytes() const { return mBytes; }
    const std::vector<Run>& Runs() const { return mRuns; }
    // Whether the last text lost characters that no installed script holds.
    bool Lost() const { return mLost; }

    // The longest prefix of at most limit bytes (limit at most 32767) that ends on a character of the
    // script (the double-byte scripts have lead bytes; the others one byte a character).
    static UInt32 WholeCharacters(const UInt8* text, UInt32 length, UInt32 limit, ScriptCode script);

private:
    UnicodeToTextRunInfo Converter(ScriptCode first);
    void ConvertPiece(const UniChar* units, UInt32 count, const SVFTextStyle& style, bool severalScripts,
                      ScriptCode firstScript);
    void Append(UInt32 start, const SVFTextStyle& style, ScriptCode script);

    std::map<ScriptCode, UnicodeToTextRunInfo> mConverters; // by the script tried first
    std::vector<UInt8> mBytes;
    std::vector<Run> mRuns;
    std::vector<ScriptCodeRun> mPieceRuns;
    bool mLost = false;
};
