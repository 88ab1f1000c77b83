// Script Manager: scripts and their settings. This system has one script
// installed and active, Roman; the encodings of the other scripts convert,
// and their fonts come from the Font Manager.
#pragma once

#include "toolbox/text/TextEncoding.h"

constexpr ScriptCode smRoman = 0;
constexpr ScriptCode smJapanese = 1;
constexpr ScriptCode smTradChinese = 2;
constexpr ScriptCode smKorean = 3;
constexpr ScriptCode smArabic = 4;
constexpr ScriptCode smHebrew = 5;
constexpr ScriptCode smGreek = 6;
constexpr ScriptCode smCyrillic = 7;
constexpr ScriptCode smThai = 21;
constexpr ScriptCode smSimpChinese = 25;
constexpr ScriptCode smCentralEuroRoman = 29;
constexpr ScriptCode smUninterp = 32;
constexpr ScriptCode smSystemScript = -1;
constexpr ScriptCode smCurrentScript = -2;

constexpr LangCode langEnglish = 0;
constexpr RegionCode verUS = 0;

// GetScriptManagerVariable selectors.
constexpr short smEnabled = 4;
constexpr short smSysScript = 18;
constexpr short smLastScript = 20;
constexpr short smKeyScript = 22;
constexpr short smRegionCode = 40;

// GetScriptVariable selectors.
constexpr short smScriptEnabled = 4;
constexpr short smScriptRight = 6;
constexpr short smScriptSysFond = 12;
constexpr short smScriptAppFond = 14;
constexpr short smScriptLang = 28;
constexpr short smScriptPrefFondSize = 80;
constexpr short smScriptSysFondSize = 84;
constexpr short smScriptAppFondSize = 86;

// Classic font numbers of the system and application fonts.
constexpr SInt16 systemFont = 0;
constexpr SInt16 applFont = 1;

/// The Script Manager's global settings: system and keyboard script Roman, region US,
/// one script enabled; 0 for selectors it does not keep.
long GetScriptManagerVariable(short selector);
/// A script's settings; font selectors answer family and size packed as (family << 16) | size.
/// Roman's fonts are the system font and Geneva; another script's are its first installed
/// family (as the Font Manager says), 0 when it has none. 0 for selectors it does not keep.
long GetScriptVariable(ScriptCode script, short selector);
/// The Font Manager tells which family serves a script (0: none).
void SMSetScriptFontSource(SInt16 (*firstFamilyOf)(ScriptCode script));
/// The Font Manager tells the script of an installed family, by name (kTextScriptDontCare: none has it).
void SMSetFontNameScriptSource(ScriptCode (*scriptOfName)(ConstStr255Param name));
/// The script of the installed family of that name; kTextScriptDontCare when there is none.
ScriptCode SMScriptOfFontName(ConstStr255Param name);
/// The application tells which script Han characters (shared by Chinese, Japanese and Korean)
/// are written in when nothing else in a text says: the user's choice of East Asian language.
void SMSetHanScriptSource(ScriptCode (*hanScript)());
/// That script: Japanese, Traditional or Simplified Chinese or Korean; Japanese without a source.
ScriptCode SMHanScript();
