/*
 * Runs MapKey over a table of SDL keys with their Command and Shift states, and checks the Mac
 * character and key code or the refusal.
 */
#include "toolbox/display/KeyMapping.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

using grix::display::MacKey;
using grix::display::MapKey;

TEST(KeyMapping, MapsEditingKeysAlwaysAndPrintableKeysOnlyWithCommand)
{
    // Shift with Command changes letters but not punctuation here: a gives 'A', while the comma
    // stays ','. Both forms of a letter share one key code. Code 0x00 is a real key (a), so only
    // the returned bool tells a mapping from a refusal.
    struct Case {
        SInt32 sdl;
        bool command, shift;
        bool maps;
        UInt8 charCode, keyCode;
    } cases[] = {
        {SDLK_RETURN, false, false, true, 13, 0x24},
        {SDLK_KP_ENTER, false, false, true, 3, 0x4C},
        {SDLK_ESCAPE, false, false, true, 27, 0x35},
        {SDLK_TAB, false, true, true, 9, 0x30},
        {SDLK_BACKSPACE, false, false, true, 8, 0x33},
        {SDLK_DELETE, false, false, true, 127, 0x75},
        {SDLK_LEFT, false, false, true, 28, 0x7B},
        {SDLK_DOWN, true, false, true, 31, 0x7D},
        {SDLK_PAGEDOWN, false, false, true, 12, 0x79},
        {SDLK_F5, false, false, true, 16, 0x60},
        {SDLK_a, false, false, false, 0, 0},  // typed text arrives as text input
        {SDLK_a, true, false, true, 'a', 0x00},
        {SDLK_a, true, true, true, 'A', 0x00},
        {SDLK_q, true, false, true, 'q', 0x0C},
        {SDLK_PERIOD, true, false, true, '.', 0x2F},
        {SDLK_COMMA, true, true, true, ',', 0x2B},
        {SDLK_1, true, false, true, '1', 0x12},
        {SDLK_LSHIFT, true, false, false, 0, 0},
        {SDLK_CAPSLOCK, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        MacKey key{0, 0};
        const bool maps = MapKey(c.sdl, c.command, c.shift, key);
        EXPECT_EQ(maps, c.maps) << c.sdl;
        // The codes count only when a mapping was both made and expected; a disagreement has
        // already been reported above.
        if (maps && c.maps) {
            EXPECT_EQ(key.charCode, c.charCode) << c.sdl;
            EXPECT_EQ(key.keyCode, c.keyCode) << c.sdl;
        }
    }
}
