// Application-wide facts about the drawing environment, set once at start-up.
#pragma once

class SVGlobal {
public:
    /// Unicode text layout is available: sheets keep and draw their texts as UTF-16.
    static bool sATSUIAvailable;
    /// The multilingual text-edit engine is available.
    static bool sMLTEAvailable;

    /// Sets both flags; our toolbox always draws Unicode text and has the text-edit engine.
    static void CheckEnvironment();
    static void Init() {}
    static void CleanUp() {}
};
