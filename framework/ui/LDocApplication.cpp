/*
 * Turns the New and Open commands and the document Apple events into calls of virtual document
 * methods. ChooseDocument opens nothing itself: it sends the chosen files as an open-documents
 * event, which comes back through HandleAppleEvent and OpenOrPrintDocList to OpenDocument one file
 * at a time. Descriptors, dialogs and replies are released by hand on the normal and the throwing
 * paths alike.
 */
#include "framework/ui/LDocApplication.h"

#include "framework/ui/LDocument.h"
#include "toolbox/ui/Navigation.h"
#include "toolbox/ui/Windows.h"

Boolean LDocApplication::ObeyCommand(CommandT inCommand, void* ioParam)
{
    switch (inCommand) {
    case cmd_New: MakeNewDocument(); return true;
    case cmd_Open: ChooseDocument(); return true;
    default: return LApplication::ObeyCommand(inCommand, ioParam);
    }
}

void LDocApplication::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
    UInt16& outMark, Str255 outName)
{
    switch (inCommand) {
    case cmd_New:
    case cmd_Open: outEnabled = true; break;
    default: LApplication::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName); break;
    }
}

void LDocApplication::HandleAppleEvent(const AppleEvent& inAppleEvent, AppleEvent& outAEReply, AEDesc& outResult,
    SInt32 inAENumber)
{
    if (inAENumber != ae_OpenDoc && inAENumber != ae_PrintDoc) {
        LApplication::HandleAppleEvent(inAppleEvent, outAEReply, outResult, inAENumber);
        return;
    }
    // AEGetParamDesc fills this with a copy that belongs to the caller, hence the disposal both
    // after the call below and in its catch block.
    AEDescList docList{ typeNull, nullptr };
    ThrowIfOSErr_(::AEGetParamDesc(&inAppleEvent, keyDirectObject, typeAEList, &docList));
    try {
        OpenOrPrintDocList(docList, inAENumber);
    } catch (...) {
        ::AEDisposeDesc(&docList);
        throw;
    }
    ::AEDisposeDesc(&docList);
}

void LDocApplication::OpenOrPrintDocList(const AEDescList& inDocList, SInt32 inAENumber)
{
    long count = 0;
    // Apple event lists are numbered from 1, so a list of three files is read at 1, 2 and 3.
    ThrowIfOSErr_(::AECountItems(&inDocList, &count));
    // A quit asked for while one of them opened leaves the rest unopened.
    for (long index = 1; index <= count && !IsQuitPending(); ++index) {
        FSSpec file{};
        AEKeyword keyword = 0;
        DescType actualType = 0;
        Size actualSize = 0;
        // Asking for typeFSS makes the Apple Event Manager coerce an item of another type; one
        // that cannot be coerced is passed over and the rest are still handled.
        if (::AEGetNthPtr(&inDocList, index, typeFSS, &keyword, &actualType, &file, sizeof file, &actualSize)
            != noErr)
            continue; // not a file (or one that is gone)
        if (inAENumber == ae_PrintDoc)
            PrintDocument(&file);
        else
            OpenDocument(&file);
    }
}

void LDocApplication::OpenDocument(FSSpec*)
{
}

void LDocApplication::PrintDocument(FSSpec*)
{
}

LDocument* LDocApplication::MakeNewDocument()
{
    return nullptr;
}

bool LDocApplication::CanChooseDocument(const FSRef&)
{
    return true;
}

void LDocApplication::BeginChoosingDocuments()
{
}

void LDocApplication::EndChoosingDocuments()
{
}

Boolean LDocApplication::ChoosableFilter(AEDesc* inItem, void*, void* inApplication, NavFilterModes)
{
    FSRef file;
    if (::AEGetDescData(inItem, &file, sizeof file) != noErr)
        return false;
    // The dialog calls this from inside the toolbox, which an exception must not unwind through.
    try {
        return static_cast<LDocApplication*>(inApplication)->CanChooseDocument(file);
    } catch (...) {
        return false; // a file that cannot be looked at is not offered
    }
}

void LDocApplication::ChooseDocument()
{
    NavDialogCreationOptions options{};
    ThrowIfOSStatus_(::NavGetDefaultDialogCreationOptions(&options));
    options.optionFlags |= kNavAllowMultipleFiles | kNavNoTypePopup;
    NavDialogRef dialog = nullptr;
    ThrowIfOSStatus_(
        ::NavCreateGetFileDialog(&options, nullptr, nullptr, nullptr, ChoosableFilter, this, &dialog));
    OSStatus err = noErr;
    try {
        // Inside the try, so a failure here also disposes of the dialog. EndChoosingDocuments is
        // then called as well, so an override of it must cope with a beginning that did not
        // finish.
        BeginChoosingDocuments();
        err = ::NavDialogRun(dialog);
    } catch (...) {
        ::NavDialogDispose(dialog);
        EndChoosingDocuments();
        throw;
    }
    NavReplyRecord reply{};
    // The tests run in order, so the reply is fetched only after the user pressed Open. When
    // chosen is true the reply is filled in and has to be disposed of, which is why the early
    // return below needs no disposal.
    const bool chosen = err == noErr && ::NavDialogGetUserAction(dialog) == kNavUserActionOpen
        && ::NavDialogGetReply(dialog, &reply) == noErr;
    ::NavDialogDispose(dialog);
    // The chosen files open only after the dialog's helpers are gone.
    EndChoosingDocuments();
    // Held back until the dialog is disposed of and EndChoosingDocuments has run, so a failed run
    // leaves neither undone.
    ThrowIfOSStatus_(err);
    if (!chosen)
        return;
    try {
        if (reply.validRecord)
            SendAEOpenDocList(reply.selection);
    } catch (...) {
        ::NavDisposeReply(&reply);
        throw;
    }
    ::NavDisposeReply(&reply);
}

void LDocApplication::SendAEOpenDocList(const AEDescList& inFileList)
{
    AppleEvent event{ typeNull, nullptr };
    ThrowIfOSErr_(::AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, nullptr, kAutoGenerateReturnID,
        kAnyTransactionID, &event));
    // If the file list cannot be put in, nothing is sent; the event is disposed of in both cases
    // before the error is thrown.
    OSErr err = ::AEPutParamDesc(&event, keyDirectObject, &inFileList);
    if (err == noErr)
        err = ::AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
    ::AEDisposeDesc(&event);
    ThrowIfOSErr_(err);
}

void LDocApplication::StartUp()
{
    ProcessCommand(cmd_New);
}

void LDocApplication::DoReopenApp()
{
    // Floating windows do not count: with only a palette open, a new document is still made.
    if (!::FrontNonFloatingWindow())
        ProcessCommand(cmd_New);
}
