// The application's one find text and where the next search starts, and the
// Find dialog in which the user types it. The sheets do the searching; the
// document reads the text and the start position from here.
#pragma once

#include "framework/ui/LCommander.h"
#include "toolbox/MacTypes.h"

class LWindow;
class StDialogHandler;

struct SVFindRecord {
    Handle uniFindText = nullptr;  // UTF-16, no terminator
    Handle eightBitFindText = nullptr;
    SInt16 script = 0;             // of the 8-bit text
    SInt32 startSheet = 1;         // 1-based
    SInt32 startCell = 1;          // index into that sheet's cell list
    SInt16 reserved1 = 1;
    SInt16 reserved2 = 1;
    SInt16 dialogTop = 0;          // global; 0 until the dialog closed once
    SInt16 dialogLeft = 0;
};

class SVFind {
public:
    explicit SVFind(const SVFindRecord* inRecord);
    virtual ~SVFind();
    SVFind(const SVFind&) = delete;
    SVFind& operator=(const SVFind&) = delete;

    /// Makes the one instance (from a copy of the record, or the defaults) unless it exists.
    static void InitializeFind(const SVFindRecord* inRecord);
    static void FinalizeFind();
    /// The Find dialog: msg_OK (search) or msg_Cancel. The text typed is kept on OK only.
    static SInt32 AskForFind(LCommander* inSuper);
    static bool HasFindString();
    static Handle GetUniFindHandle();
    static Handle Get8BitFindHandle();
    static SInt16 GetScript();
    static void SetStartPosition(long inSheet, long inCell);
    static void GetStartPosition(long& outSheet, long& outCell);

    static SVFind* sTxnFind;

    SInt32 ShowDialog(LCommander* inSuper);
    /// Replace the text, disposing of the old one; null clears.
    void SetUniFindH(Handle inText);
    void Set8BitFindH(Handle inText);
    Handle GetUniFindH() const { return mRecord.uniFindText; }
    Handle Get8BitFindH() const { return mRecord.eightBitFindText; }

protected:
    bool SetInitialDialogOptions(StDialogHandler& inHandler);
    void GetClosingDialogOptions(LWindow* inDialog);
    void CheckButtonStatus(LWindow* inDialog);

private:
    SVFindRecord mRecord;
};
