// An application of documents: New and Open, the open-documents and
// print-documents Apple events (one OpenDocument or PrintDocument per file),
// and a new document when the application is opened or reopened with
// nothing on screen.
#pragma once

#include "framework/ui/LApplication.h"
#include "toolbox/files/Files.h"
#include "toolbox/ui/Navigation.h"

class LDocument;

class LDocApplication : public LApplication {
public:
    LDocApplication() = default;

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;
    void HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply, AEDesc& outResult,
        SInt32 inAENumber) override;

    /// Each file of the list (items coercible to an FSSpec; others are left out) to OpenDocument
    /// (ae_OpenDoc) or PrintDocument (ae_PrintDoc).
    virtual void OpenOrPrintDocList(const AEDescList& inDocList, SInt32 inAENumber);
    /// Opens one file; nothing by default.
    virtual void OpenDocument(FSSpec* inMacFSSpec);
    /// Prints one file; nothing by default.
    virtual void PrintDocument(FSSpec* inMacFSSpec);
    /// The New command; makes nothing by default.
    virtual LDocument* MakeNewDocument();
    /// The Open command: the Open dialog, several files at once (those CanChooseDocument refuses
    /// are greyed); the chosen files come back as one open-documents event.
    virtual void ChooseDocument();
    /// Sends this application an open-documents event with the list.
    static void SendAEOpenDocList(const AEDescList& inFileList);

private:
    static Boolean ChoosableFilter(AEDesc* inItem, void* inInfo, void* inApplication, NavFilterModes inMode);

protected:
    /// Whether the Open dialog lets the user choose the file; every file by default.
    virtual bool CanChooseDocument(const FSRef& inFile);
    /// Around the Open dialog's run (what CanChooseDocument needs may live that long); the end also
    /// after a failure, always before the chosen files are opened. Nothing by default.
    virtual void BeginChoosingDocuments();
    virtual void EndChoosingDocuments();
    /// A new document (MakeNewDocument).
    void StartUp() override;
    /// A new document when no document or modal window is open.
    void DoReopenApp() override;
};
