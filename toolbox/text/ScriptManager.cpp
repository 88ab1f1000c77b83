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
    return (long(family) << 16) | size;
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
    // Fonts per script arrive with the Font Manager; until then only Roman has them.
    if (ResolveScript(script) != smRoman)
        return 0;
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
