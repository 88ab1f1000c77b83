// The progress window of a long run inside one event (an import, a copy, an
// export). The window shows only when the run still goes on a second after
// it started, so short runs never flash one. While it shows, the run hands
// events to the application between reports, and Cancel (or Escape) ends
// the run with userCanceledErr, thrown out of SetProgress. Close and Quit end
// it the same way and take effect once it has ended: Quit quits, Close closes
// the document of a copy or an export (an import's never opens). An export
// asks first whether to stop saving; Continue lets it finish, and Close or
// Quit follow its end.
#pragma once

#include "app/SVProgressReport.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LListener.h"

class LWindow;
class SVDocument;

// The kinds of runs; item kind of string list 1234 is the window's title.
enum : SInt16 {
    kProgressImport = 1,
    kProgressCopy = 2,
    kProgressExport = 3,
};

class CProgress : public LListener, public LCommander, public SVProgressReport {
public:
    /// Starts the clock; under the application, Preferences and Quit stay off until the end.
    CProgress(LCommander* inSuper, SInt16 inKind);
    ~CProgress() override;
    CProgress(const CProgress&) = delete;
    CProgress& operator=(const CProgress&) = delete;

    /// A percentage, kSVProgressUnknown (any negative value) or kSVProgressAlive. Throws
    /// userCanceledErr when the user cancelled meanwhile.
    void SetProgress(SInt32 inValue) override;
    /// Brings the window (when there is one) to the front and onto the screen.
    void ShowProgress() override;
    /// The second before the window shows counts again from now (after a question to the user).
    void ResetStartTime() override;

    /// Cancel's message (901) throws userCanceledErr; others are ignored.
    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    /// Close asked of the window: the run ends as by Cancel (an export's when the user says so,
    /// else once it is done), then the document of a copy or an export closes.
    void CloseAsked();
    /// Every command disabled but Quit and the Apple menu as a whole.
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;

    /// The application's waiting events, handled from inside the run.
    void ProcessEvents();
    /// The window, null until it shows.
    LWindow* GetWindow() const { return mWindow; }
    bool IsIndeterminate() const { return mIndeterminate; }
    /// The value last shown (determinate) or the count of unknown reports (indeterminate).
    SInt32 GetLastValue() const { return mLastValue; }

    /// Window layout 1234 and its panes.
    static constexpr ResIDT kLayoutID = 1234;
    static constexpr PaneIDT kBarID = 'pBar';
    static constexpr PaneIDT kCancelID = 'Cncl';

private:
    void CreateProgressWindow();

    // Nothing may close the running document or start a second run while this one pumps events.
    LEventDispatcher::StRun mRun;
    LWindow* mWindow = nullptr;
    SInt32 mLastValue = -1;
    UInt32 mStartTime = 0;
    UInt32 mLastPoll = 0;
    UInt32 mReportsSincePoll = 0;
    SInt16 mKind;
    bool mIndeterminate = false;
    bool mWindowPending = true;
};

// The progress window of one run of a document, from its start to its end (also when the run
// throws). A document without a commander (tools, tests) runs without one.
class StDocumentProgress {
public:
    StDocumentProgress(SVDocument& inDocument, SInt16 inKind);
    ~StDocumentProgress();
    StDocumentProgress(const StDocumentProgress&) = delete;
    StDocumentProgress& operator=(const StDocumentProgress&) = delete;

private:
    SVDocument& mDocument;
    CProgress* mProgress = nullptr;
};
