// The text Grix copied, served to the other programs of an X desktop as the
// owner of its clipboard (the CLIPBOARD selection). A thread of its own answers
// over a connection of its own, so others get the text whatever the event loop
// is doing, and nothing wakes the loop. A text longer than a part goes over in
// parts (INCR): an X server refuses a request past its maximum (some 16 MB),
// and Xlib's default answer to that ends the process.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace grix::display {

class X11Clipboard {
public:
    /// How long a program taking a text in parts may leave a part unread before the transfer is
    /// abandoned.
    static constexpr int kPartSeconds = 10;

    /// A server on the display DISPLAY names; null when there is none. partTime: how long a
    /// part may be left unread (shorter in tests).
    static std::unique_ptr<X11Clipboard> Start(std::chrono::milliseconds partTime = std::chrono::seconds(kPartSeconds));
    /// Ends the thread; the clipboard is given up with the window.
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    /// The bytes a part holds; a longer text goes over in parts.
    static constexpr size_t kPart = size_t(256) << 10;

    /// Makes the text the clipboard's, served from here (an empty text gives the clipboard up).
    /// False when the X server did not make us the owner, or the thread did not answer in time.
    bool Offer(std::shared_ptr<const std::string> utf8);
    /// The window that owns the clipboard while it holds our text.
    unsigned long Window() const;
    /// The text served; null since the clipboard was given up or taken by another program.
    std::shared_ptr<const std::string> Text() const;
    /// Transfers in parts abandoned (the program went away, an X error, a part left unread).
    unsigned Abandoned() const;

private:
    struct Server;
    explicit X11Clipboard(std::unique_ptr<Server> server);
    std::unique_ptr<Server> mServer;
};

/// What ICCCM's STRING holds: Latin-1, dashes as '-', other characters as '?'.
std::string X11Latin1(std::string_view utf8);

} // namespace grix::display
