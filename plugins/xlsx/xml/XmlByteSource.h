// Where the XML readers' bytes come from, and the window they read them in.
#pragma once

#include "toolbox/MacTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Where the readers' bytes come from: a member of the package as it inflates.
class XmlByteSource {
public:
    virtual ~XmlByteSource() = default;
    // Up to capacity bytes; 0 at the end. Errors are thrown.
    virtual size_t Read(UInt8* buffer, size_t capacity) = 0;
};

enum class WindowFill : UInt8 {
    kMore, // bytes came
    kEnd,  // the source gave none
    kFull  // the window is full at its limit: nothing was read
};

// Moves the window's unread bytes (from pos to end) to its front and reads
// more after them, growing the window when it is full, up to limit bytes.
template <class Buffer>
WindowFill RefillWindow(XmlByteSource& source, Buffer& window, size_t& pos, size_t& end, size_t limit)
{
    if (pos > 0) {
        std::memmove(window.data(), window.data() + pos, end - pos);
        end -= pos;
        pos = 0;
    }
    if (end == window.size()) {
        if (window.size() >= limit)
            return WindowFill::kFull;
        window.resize(std::min(window.size() * 2, limit));
    }
    const size_t got = source.Read(reinterpret_cast<UInt8*>(window.data()) + end, window.size() - end);
    if (got == 0)
        return WindowFill::kEnd;
    end += std::min(got, window.size() - end);
    return WindowFill::kMore;
}
