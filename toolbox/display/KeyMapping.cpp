/*
 * Looks a key symbol up in two steps: first a table of editing, navigation and function keys,
 * which ignores the modifiers, then, with command held, the printable ASCII keys. The lookups keep
 * no state. On false the caller's key is left untouched, and SDLBackend's Translate drops the
 * event.
 */
#include "toolbox/display/KeyMapping.h"

#include <SDL_keycode.h>

namespace grix::display {

namespace {

// The symbol needs 32 bits: SDL sets bit 30 in those of keys without a character, such as Home. F1
// to F12 share character 16, so only keyCode tells them apart.
struct SpecialKey {
    SInt32 sdl;
    UInt8 charCode;
    UInt8 keyCode;
};

// Editing and navigation keys: the Mac's character codes and virtual key codes.
constexpr SpecialKey kSpecialKeys[] = {
    {SDLK_RETURN, 13, 0x24},   {SDLK_KP_ENTER, 3, 0x4C},  {SDLK_TAB, 9, 0x30},      {SDLK_ESCAPE, 27, 0x35},
    {SDLK_BACKSPACE, 8, 0x33}, {SDLK_DELETE, 127, 0x75},  {SDLK_HOME, 1, 0x73},     {SDLK_END, 4, 0x77},
    {SDLK_PAGEUP, 11, 0x74},   {SDLK_PAGEDOWN, 12, 0x79}, {SDLK_LEFT, 28, 0x7B},    {SDLK_RIGHT, 29, 0x7C},
    {SDLK_UP, 30, 0x7E},       {SDLK_DOWN, 31, 0x7D},     {SDLK_HELP, 5, 0x72},     {SDLK_F1, 16, 0x7A},
    {SDLK_F2, 16, 0x78},       {SDLK_F3, 16, 0x63},       {SDLK_F4, 16, 0x76},      {SDLK_F5, 16, 0x60},
    {SDLK_F6, 16, 0x61},       {SDLK_F7, 16, 0x62},       {SDLK_F8, 16, 0x64},      {SDLK_F9, 16, 0x65},
    {SDLK_F10, 16, 0x6D},      {SDLK_F11, 16, 0x67},      {SDLK_F12, 16, 0x6F},
};

// Virtual key codes of the printable keys of a US layout, indexed by ASCII.
UInt8 PrintableKeyCode(UInt8 c)
{
    // A letter's position is its key code: 'b' at index 11 gives 0x0B. The \0 holds place 10, so
    // removing it would shift every later letter.
    static const char kLetters[] = "asdfhgzxcv\0bqweryt";
    for (UInt8 i = 0; i < sizeof(kLetters) - 1; ++i) {
        if (kLetters[i] == char(c) && c != 0)
            return i;
    }
    switch (c) {
    case '1': return 0x12; case '2': return 0x13; case '3': return 0x14; case '4': return 0x15;
    case '6': return 0x16; case '5': return 0x17; case '=': return 0x18; case '9': return 0x19;
    case '7': return 0x1A; case '-': return 0x1B; case '8': return 0x1C; case '0': return 0x1D;
    case ']': return 0x1E; case 'o': return 0x1F; case 'u': return 0x20; case '[': return 0x21;
    case 'i': return 0x22; case 'p': return 0x23; case 'l': return 0x25; case 'j': return 0x26;
    case '\'': return 0x27; case 'k': return 0x28; case ';': return 0x29; case '\\': return 0x2A;
    case ',': return 0x2B; case '/': return 0x2C; case 'n': return 0x2D; case 'm': return 0x2E;
    case '.': return 0x2F; case ' ': return 0x31; case '`': return 0x32;
    default: return 0x7F;
    }
}

} // namespace

bool MapKey(SInt32 sdlKey, bool command, bool shift, MacKey& key)
{
    for (const SpecialKey& special : kSpecialKeys) {
        if (special.sdl == sdlKey) {
            key = MacKey{special.charCode, special.keyCode};
            return true;
        }
    }
    // The bounds also let the symbol fit a UInt8 unchanged.
    if (!command || sdlKey < 32 || sdlKey > 126)
        return false;
    UInt8 c = UInt8(sdlKey);
    // Looked up before the upper-casing, since the tables hold lower-case letters only:
    // command-shift-b gives code 0x0B with 'B', where looking up 'B' would give 0x7F.
    const UInt8 code = PrintableKeyCode(c);
    if (shift && c >= 'a' && c <= 'z')
        c = UInt8(c - 'a' + 'A');
    key = MacKey{c, code};
    return true;
}

} // namespace grix::display
