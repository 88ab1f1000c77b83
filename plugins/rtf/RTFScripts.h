// What an RTF document declares for a Mac font, by the font's script: its
// character set, its language and the Windows code page of its text.
#pragma once

#include "toolbox/text/TextEncoding.h"

// The character set of a symbol font (grix::fonts::IsSymbolFontName), whose text is its bytes.
constexpr SInt16 kRTFSymbolCharSet = 2;

SInt16 RTF_FindCharSet(SInt16 fontNumber);
SInt16 RTF_FindLanguage(SInt16 fontNumber);
TextEncoding FindWinEncoding(SInt16 fontNumber);
// Arabic and Hebrew fonts are written right to left.
bool RTF_IsRightToLeft(SInt16 fontNumber);
