// A document: a commander under the application that knows whether it has
// unsaved changes and whether it is bound to a file, answers Close, Save,
// Save As, Revert, Page Setup and Print, and closes on quit after asking about unsaved
// changes. Every open document is in the document list, oldest first.
#pragma once

#include "framework/ui/LCommander.h"
#include "framework/ui/UPrinting.h"
#include "toolbox/files/Files.h"

#include <vector>

// The answers of the save-changes question (the alert's item numbers).
enum class ESaveAnswer : SInt16 {
    Save = 1,
    Cancel = 2,
    DontSave = 3,
};

class LDocument : public LCommander {
public:
    explicit LDocument(LCommander* inSuper);
    ~LDocument() override;

    static const std::vector<LDocument*>& GetDocumentList();

    virtual Boolean IsModified() { return mIsModified; }
    virtual void SetModified(Boolean inModified) { mIsModified = inModified; }
    /// Whether the document is bound to a file (Save writes there without asking).
    Boolean IsSpecified() const { return mIsSpecified; }
    void SetSpecified(Boolean inSpecified) { mIsSpecified = inSpecified; }
    /// Whether the document shows this file; false by default.
    virtual Boolean UsesFileSpec(const FSSpec& inFileSpec) const;
    /// The document's name for the user (Mac Roman); empty by default.
    virtual void GetDescriptor(Str255 outDescriptor) const;
    /// Brings the document to the user's attention; nothing by default.
    virtual void MakeCurrent();
    virtual OSType GetFileType() const { return 'TEXT'; }

    /// Closes the document, asking first when it has unsaved changes. Refused while a command
    /// pumps events (a run of this or another document may be under way).
    virtual void AttemptClose(Boolean inRecordIt);
    /// Closes without asking: the document deletes itself.
    virtual void Close();
    /// On quit: unsaved changes are saved, dropped or asked about as inSaveOption says, then
    /// the document closes; false when the user cancels or the save fails.
    Boolean AttemptQuitSelf(SInt32 inSaveOption) override;

    // Saving and printing; the defaults do nothing and AskSaveAs answers false.
    virtual void DoSave();
    /// The Save As question; true when the document was written.
    virtual Boolean AskSaveAs(FSSpec& outFSSpec, Boolean inRecordIt);
    virtual void DoAESave(FSSpec& inFileSpec, OSType inFileType);
    virtual void DoRevert();
    /// Prints the document with its print record (within its session when one is open).
    virtual void DoPrint();
    /// Page Setup (command 8): the page setup dialog on the document's print record.
    virtual void HandlePageSetup();
    /// Print (commands 9 and 17): the print-job dialog, then DoPrint when the user confirms.
    virtual void HandlePrint();
    LPrintSpec& GetPrintSpec() { return mPrintSpec; }

    /// Asks whether to save the changes before closing or quitting.
    virtual ESaveAnswer AskSaveChanges(Boolean inQuitting);
    /// Asks whether to drop the changes and go back to the saved file.
    virtual Boolean AskConfirmRevert();

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;

protected:
    /// Save, or Save As when the document has no file; false when nothing was written.
    Boolean SaveChanges();

    Boolean mIsModified = false;
    Boolean mIsSpecified = false;
    LPrintSpec mPrintSpec;
};
