// Application-wide facts about the drawing environment, set once at start-up,
// and the application's default text styles that texts without runs take.
#pragma once

#include "toolbox/MacTypes.h"

// Script slots of the font settings: the scripts below, then every other script, then symbol fonts.
enum SVFontSlot {
    kSVFontSlotRoman,
    kSVFontSlotHebrew,
    kSVFontSlotArabic,
    kSVFontSlotCyrillic,
    kSVFontSlotJapanese,
    kSVFontSlotTradChinese,
    kSVFontSlotSimpChinese,
    kSVFontSlotKorean,
    kSVFontSlotCentralEuropean,
    kSVFontSlotThai,
    kSVFontSlotSystem,
    kSVFontSlotSymbol,
    kSVFontSlotCount
};

class SVGlobal {
public:
    /// Unicode text layout is available: sheets keep and draw their texts as UTF-16.
    static bool sATSUIAvailable;
    /// The multilingual text-edit engine is available.
    static bool sMLTEAvailable;

    /// The default text style of each script slot (kSVFontSlotCount of them), kept by the
    /// application's preferences; null while there are none.
    static const TextStyle* sFontPrefs;

    /// Sets both flags; our toolbox always draws Unicode text and has the text-edit engine.
    static void CheckEnvironment();
    static void Init() {}
    static void CleanUp() {}
};
