// Choosing an item of a list or a menu by typing the start of its name: what
// was typed since the last pause, matched with the names as their start, case
// aside for the letters of the scripts names are mostly written in (Latin,
// Greek, Cyrillic).
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <string_view>

namespace grix::ui {

class TypeSelect {
public:
    /// The pause (ticks) after which typing starts a new name.
    static constexpr UInt32 kPause = 60;

    /// Adds text (UTF-8) typed at a time (ticks); after a pause it starts a new name.
    void Add(std::string_view typed, UInt32 when);
    /// Whether a name is being typed: the last text came less than a pause before now.
    bool Typing(UInt32 now) const { return !mTyped.empty() && now - mLastTime <= kPause; }
    /// Forgets what was typed.
    void Clear() { mTyped.clear(); }
    /// Whether the name (UTF-8) begins with all that was typed, case aside.
    bool Begins(std::string_view name) const;

private:
    std::string mTyped; // UTF-8
    UInt32 mLastTime = 0;
};

} // namespace grix::ui
