// The cells of an export whose characters the written encodings could not
// hold, for every exporter that writes 8-bit text: every one with the
// encoding of each. The exporter's note tells the host in one sentence,
// which the note of a shortened export shows, e.g. "Characters their
// encoding cannot hold were replaced in 287 cells: Data!A2:A280, Data!C9
// (Mac Roman); Data!B7 (Mac Japanese)."
#pragma once

#include "plugins/common/SVNamedCells.h"

#include <string>

class SVLostCharacters {
public:
    // The sheet whose cells follow; its name (UTF-16) prefixes their references. Null: none.
    void BeginSheet(const SVSheetName* name) { mCells.BeginSheet(name); }
    // A cell that lost characters, and the script whose encoding it was written in.
    void Add(GridCell cell, ScriptCode script) { Add(cell, EncodingName(script)); }
    // A cell that lost characters, and the name of the encoding it was written in.
    void Add(GridCell cell, const std::string& encodingName) { mCells.Add(cell, encodingName); }
    // The cells of another after these.
    void Append(const SVLostCharacters& other) { mCells.Append(other.mCells); }

    UInt32 Count() const { return mCells.Count(); }
    // The sentence naming every such cell (SVNamedCells::Listing), in UTF-8; empty when no cell
    // lost characters.
    std::string Listing() const;

    // "Mac Roman", "Mac Japanese", ...: the encoding of a script's text ("symbol font" for smUninterp,
    // the bytes of a symbol font).
    static std::string EncodingName(ScriptCode script);
    // "Windows Latin 1", "UTF-8", ...: a text encoding's name (a Mac one as its script's).
    static std::string TextEncodingName(UInt32 encoding);

private:
    SVNamedCells mCells;
};
