// Long texts for tests: a piece repeated.
#pragma once

#include <cstddef>

namespace grixtest {

template <class Text>
Text Repeat(const Text& piece, size_t count)
{
    Text text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

} // namespace grixtest
