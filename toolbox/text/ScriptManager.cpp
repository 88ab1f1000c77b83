/*
 * Answers queries about scripts and their fonts, from constants for Roman and through function
 * pointers for the rest. The SMSet functions store those pointers in globals that start null, and
 * each reader tests its pointer before calling it. A query made before a source is installed
 * therefore still gets a default: no font, kTextScriptDontCare or smJapanese.
 */
#include "toolbox/text/ScriptManager.h"

namespace {

constexpr short kPreferredSize = 12;

// smSystemScript and smCurrentScript stand for the one script there is.
ScriptCode ResolveScript(ScriptCode script)
{
    return script == smSystemScript || script == smCurrentScript ? smRoman : script;
}

long PackFont(SInt16 family, short size)
{
    // The size is OR-ed in unmasked, so it must be 0 to 0xFFFF or it would overwrite the family.
    // Family 1 at size 12 gives 0x1000C.
    return (long(family) << 16) | size;
}

SInt16 (*gFirstFamilyOf)(ScriptCode) = nullptr;
ScriptCode (*gScriptOfName)(ConstStr255Param) = nullptr;
ScriptCode (*gHanScript)() = nullptr;

// The fonts of a script other than Roman.
long OtherScriptFont(ScriptCode script, short selector)
{
    const SInt16 family = gFirstFamilyOf ? gFirstFamilyOf(script) : 0;
    if (family == 0)
        return 0;
    switch (selector) {
    case smScriptSysFond:
    case smScriptAppFond:
        return family;
    case smScriptPrefFondSize:
    case smScriptAppFondSize:
    case smScriptSysFondSize:
        return PackFont(family, kPreferredSize);
    default:
        return 0;
    }
}

} // namespace

long GetScriptManagerVariable(short selector)
{
    switch (selector) {
    case smEnabled:
        return 1;
    case smSysScript:
    case smLastScript:
    case smKeyScript:
        return smRoman;
    case smRegionCode:
        return verUS;
    default:
        return 0;
    }
}

long GetScriptVariable(ScriptCode script, short selector)
{
    if (ResolveScript(script) != smRoman)
        return OtherScriptFont(script, selector);
    switch (selector) {
    case smScriptEnabled:
        return 1;
    case smScriptSysFond:
        return systemFont;
    case smScriptAppFond:
        return applFont;
    case smScriptLang:
        return langEnglish;
    case smScriptPrefFondSize:
    case smScriptAppFondSize:
        return PackFont(applFont, kPreferredSize);
    case smScriptSysFondSize:
        return PackFont(systemFont, kPreferredSize);
    default:
        return 0;
    }
}

void SMSetScriptFontSource(SInt16 (*firstFamilyOf)(ScriptCode script))
{
    gFirstFamilyOf = firstFamilyOf;
}

void SMSetFontNameScriptSource(ScriptCode (*scriptOfName)(ConstStr255Param name))
{
    gScriptOfName = scriptOfName;
}

ScriptCode SMScriptOfFontName(ConstStr255Param name)
{
    // The source is called only with a name that is neither null nor empty.
    if (!name || name[0] == 0 || !gScriptOfName)
        return kTextScriptDontCare;
    return gScriptOfName(name);
}

void SMSetHanScriptSource(ScriptCode (*hanScript)())
{
    gHanScript = hanScript;
}

ScriptCode SMHanScript()
{
    // The source's answer is checked as well: one that returns smRoman, for instance, yields
    // smJapanese, so callers only have four values to handle.
    const ScriptCode script = gHanScript ? gHanScript() : smJapanese;
    switch (script) {
    case smJapanese:
    case smTradChinese:
    case smSimpChinese:
    case smKorean:
        return script;
    default:
        return smJapanese;
    }
}
