// What Grix asks of an X desktop directly, over a connection of its own: the
// clipboard, the key repeat and the desktop's scale. SDL 2.26 reads the clipboard
// in one piece and gets nothing when the owner hands a large text over in parts
// (the INCR protocol), which owners do above a size of their own choosing (4 KB
// for Tk, some 256 KB for GTK and xclip). This reader takes the parts; it also
// learns from the X server (XFixes) when the clipboard changes, so that nobody
// needs to read it to find out. Grix's own copies are served by X11Clipboard.
#pragma once

#include "toolbox/MacTypes.h"

#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace grix::display {

class X11Desktop {
public:
    /// A connection to the display DISPLAY names; null when there is none. The window is the
    /// one SDL shows and the display SDL's connection (an X Display, may be null), which
    /// WaitForInput waits on.
    static std::unique_ptr<X11Desktop> Open(void* sdlDisplay, unsigned long sdlWindow);
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    /// The longest an owner may take to hand its text over, answers and parts together.
    static constexpr int kTransferSeconds = 5;
    enum class Read { kText, kNoText, kOurs, kTooLarge, kTooSlow, kFailed };
    /// The clipboard's text as UTF-8: kOurs when the window ServeClipboardFrom names owns it,
    /// kNoText when nobody owns it or the owner has no text, kTooLarge past limit bytes (refused
    /// as soon as the owner says or sends more), kTooSlow when the whole has not come within
    /// kTransferSeconds, kFailed when the owner stops answering (3 seconds) or the transfer breaks.
    Read ReadText(std::string& utf8, size_t limit);
    /// The window Grix's own copies are served from (X11Clipboard's).
    void ServeClipboardFrom(unsigned long window) { mOurClipboard = window; }
    /// Whether that window owns the clipboard now.
    bool OwnsClipboard();
    /// Takes the X server's notices of what happened up to now, our own changes of the clipboard
    /// among them, so that ChangeCount counts them.
    void Settle();
    /// Counts the changes of the clipboard's owner the X server reported since the connection
    /// opened (never changes without XFixes).
    UInt32 ChangeCount();
    /// Whether the server tells when the clipboard changes.
    bool WatchesChanges() const { return mWatching; }
    /// The server's key repeat: delay and interval in milliseconds.
    bool KeyRepeat(UInt32& delayMillis, UInt32& intervalMillis) const;
    /// The whole factor the desktop draws at (GDK_SCALE, else Xft.dpi over 96, fractions below
    /// three quarters left out): 1 where it says nothing.
    int DesktopScale() const;

    /// Waits until SDL's connection has something to read (events Xlib has already read count),
    /// for ever; also returns once the connection is lost. SDL's own wait for ever does not
    /// return then: it spins inside itself.
    void WaitForInput();

    /// The title of the window SDL shows: UTF-8 (_NET_WM_NAME, _NET_WM_ICON_NAME) and Latin-1
    /// (WM_NAME, WM_ICON_NAME). SDL converts titles through the C library's locale and, where
    /// that is not UTF-8's, sets neither right (and loses the memory of the conversion).
    void SetTitle(const std::string& utf8);

    /// Makes the loss of the X server (a logout, a crash) something to read with Lost() rather
    /// than the end of the process: Xlib's default calls exit() from inside whatever call
    /// noticed, and the exit handlers then use the dead connection again. Calls on a lost
    /// connection return at once. Watching a new connection starts it unlost. An X error (a
    /// request the server refused) is reported on stderr, or to the thread's sink, and the
    /// program goes on: Xlib's default handler ends the process.
    static void WatchForLoss(_XDisplay* display);
    static bool Lost();
    /// The X errors of this thread's calls go into the sink (the resource each names) instead of
    /// stderr; null stops that.
    static void SetThreadErrorSink(std::vector<unsigned long>* sink);

private:
    struct Connection;
    explicit X11Desktop(std::unique_ptr<Connection> connection);
    void TakeEvents();

    std::unique_ptr<Connection> mX;
    UInt32 mChanges = 0;
    bool mWatching = false;
    unsigned long mOurClipboard = 0;
};

} // namespace grix::display
