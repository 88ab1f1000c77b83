// Small services of the drawing layer.
#pragma once

#include "foundation/SVUtils.h"

class EsUtils {
public:
    // The text encoding of a Mac font number's script (Mac Roman when unknown).
    static TextEncoding FontToEncoding(SInt16 font) { return SVUtils::FontToEncoding(font); }
};
