// Font matching: the installed font for a font that a workbook names (a request's
// names are UTF-8), from the user's substitution lists, the installed family
// names, the request's family kind and the default fonts of the preferences.
#pragma once

#include "foundation/SVFontPrefInfo.h"
#include "foundation/XFont.h"

namespace grix::fonts {
class NamedFamilyLease;
}

/// The installed font for the request, or 0 when no application preferences are there to
/// match with; the script comes back as the request's script (always 0, Roman).
SInt16 MatchFont(const XFont* inRequest, UInt16& outScript);
/// The same against the given preferences (null: 0).
SInt16 MatchFont(const XFont* inRequest, UInt16& outScript, const SVFontPrefInfo* inPrefs);
/// Where MatchFont finds the application's font preferences (null: none).
void SetFontPrefsSource(const SVFontPrefInfo* (*inSource)());

/// The family a document gets for a request that matching answered with inMatched: inMatched when
/// the request's name is its name as spelt there (or empty), else a family of the request's own name
/// and spelling drawn by inMatched, held by the document's lease, so the name goes back out to the
/// files the document is saved in (the lease's family of names not kept past its bound). Without a
/// lease (no document) inMatched.
SInt16 FamilyForRequest(const XFont* inRequest, SInt16 inMatched, grix::fonts::NamedFamilyLease* ioNames);

/// The script of a request: always 0 (Roman); the request's character set is not consulted.
UInt16 GetScriptValueForFont(const XFont* inRequest);
/// The slot of a script: the inverse of the preferences' slot table for slots 0 to 9, else 10.
SInt16 GetBrenlowLanguageFromScript(UInt16 inScript);
/// The installed replacement that the slot's list gives for the name, or -1.
SInt16 FindInEquivalenceTable(SInt16 inSlot, ConstStr255Param inName, const SVFontPrefInfo* inPrefs);
/// The installed family whose name holds the name or is held by it, nearest in length; -1 when none.
SInt16 BestNameFit(UInt16 inScript, ConstStr255Param inName);
SInt16 BestRomanNameFit(ConstStr255Param inName);
/// The font the request's family kind suggests, or -1.
SInt16 BestFamilyFit(UInt16 inScript, const XFont* inRequest, const SVFontPrefInfo* inPrefs);
/// The default font of the script's slot.
SInt16 GetDefaultFont(UInt16 inScript, const SVFontPrefInfo* inPrefs);
/// The Font Manager's number for the name; false when no family has it (the system font's
/// number 0 counts only when the name is the system font's, ignoring case and accents).
bool GetFontNumber(ConstStr255Param inName, SInt16& outNumber);
