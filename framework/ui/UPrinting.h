// Printing in the framework: which panel (page) of a printout is printed, the
// print record a document or the application keeps (page format and
// print settings), the printing session held open around dialogs and jobs,
// and the page setup and print-job dialogs.
#pragma once

#include "toolbox/ui/printing/Printing.h"

// One panel of a printout: its page number in printing order and its place across and down
// (1-based), with the counts it was taken from.
struct PanelSpec {
    UInt32 pageNumber = 1;
    UInt32 horizIndex = 1;
    UInt32 vertIndex = 1;
    UInt32 horizCount = 1;
    UInt32 vertCount = 1;
};

class LPrintSpec {
public:
    LPrintSpec() = default;
    ~LPrintSpec();
    /// A copy has its own format and settings with the same values.
    LPrintSpec(const LPrintSpec& inOriginal);
    LPrintSpec& operator=(const LPrintSpec& inOriginal);

    /// Made on first use with the user's paper; a session then gives it the printer's defaults.
    /// Throws memFullErr.
    PMPageFormat GetPageFormat();
    PMPrintSettings GetPrintSettings();
    /// The open session (StPrintSession), null when none.
    PMPrintSession GetPrintSession() const { return mSession; }
    /// The page in page units: (0, 0) to its size, whole units.
    void GetPageRect(Rect& outRect);
    /// The pages chosen: first and last (kPMPrintAllPages: to the end).
    void GetPrintRange(UInt32& outFirst, UInt32& outLast);

private:
    friend class StPrintSession;

    PMPageFormat mPageFormat = nullptr;
    PMPrintSettings mPrintSettings = nullptr;
    PMPrintSession mSession = nullptr;
    bool mDefaulted = false; // given the defaults of a session once
};

// Holds a printing session open for a print record while it lives; a session already
// open for it is used as it is. The first session of a print record gives it the defaults of
// the printer, later ones make its values valid for the printer now chosen. Throws the
// Printing Manager's error.
class StPrintSession {
public:
    explicit StPrintSession(LPrintSpec& ioSpec);
    ~StPrintSession();
    StPrintSession(const StPrintSession&) = delete;
    StPrintSession& operator=(const StPrintSession&) = delete;

private:
    LPrintSpec& mSpec;
    bool mOwned = false;
};

namespace UPrinting {

/// The application's own print record (for documents that have none).
LPrintSpec& GetAppPrintSpec();
/// Runs the page setup dialog within the print record's session (one is opened when none is);
/// true when the user accepted.
bool AskPageSetup(LPrintSpec& ioSpec);
/// Runs the print-job dialog likewise; true when the user chose to print.
bool AskPrintJob(LPrintSpec& ioSpec);

} // namespace UPrinting
