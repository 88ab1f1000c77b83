// Application-wide facts about the drawing environment, set once at start-up.
#pragma once

class SVGlobal {
public:
    /// Unicode text layout is available: sheets keep and draw their texts as UTF-16.
    static bool sATSUIAvailable;
    /// The multilingual text-edit engine is available.
    static bool sMLTEAvailable;
};
