/*
 * Keeps the list of open documents and asks the user what a document needs to know before it
 * closes, quits or reverts. Closing and quitting take the same steps: IsModified, AskSaveChanges,
 * SaveChanges and then Close, which deletes the object, so no member may be used after it. Drawn
 * from the same pieces, the alerts are built as Pascal strings by Concatenate. Saving, reverting
 * and printing are empty here and get their work from subclasses.
 */
#include "framework/ui/LDocument.h"

#include "framework/ui/LEventDispatcher.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/ui/Dialogs.h"

#include <algorithm>
#include <cstring>

namespace {

std::vector<LDocument*>& Documents()
{
    // Made at the first call, so the list exists however early the first document is constructed.
    static std::vector<LDocument*> documents;
    return documents;
}

// A Pascal string of at most 255 bytes from pieces of Mac Roman text.
void Concatenate(Str255 outText, std::initializer_list<std::pair<const UInt8*, size_t>> inPieces)
{
    size_t length = 0;
    for (const auto& [bytes, size] : inPieces) {
        // What does not fit is cut off: with 250 bytes in place a piece of 10 gives min(10, 5) =
        // 5, and later pieces give 0. The total thus stays within the single length byte.
        const size_t n = std::min<size_t>(size, 255 - length);
        std::memcpy(outText + 1 + length, bytes, n);
        length += n;
    }
    outText[0] = UInt8(length);
}

std::pair<const UInt8*, size_t> Text(const char* inMacRoman)
{
    // The pair points into the given string and copies nothing, so that string must outlive the
    // Concatenate call.
    return { reinterpret_cast<const UInt8*>(inMacRoman), std::strlen(inMacRoman) };
}

} // namespace

LDocument::LDocument(LCommander* inSuper)
    : LCommander(inSuper)
{
    Documents().push_back(this);
}

LDocument::~LDocument()
{
    std::erase(Documents(), this);
}

// This is the live list, not a copy: making or closing a document while going through it
// invalidates the caller's iterators.
const std::vector<LDocument*>& LDocument::GetDocumentList()
{
    return Documents();
}

Boolean LDocument::UsesFileSpec(const FSSpec&) const
{
    return false;
}

void LDocument::GetDescriptor(Str255 outDescriptor) const
{
    outDescriptor[0] = 0;
}

void LDocument::MakeCurrent()
{
}

void LDocument::AttemptClose(Boolean)
{
    if (LEventDispatcher::IsReentered()) {
        ::SysBeep(1);
        return;
    }
    if (IsModified()) {
        switch (AskSaveChanges(false)) {
        case ESaveAnswer::Save:
            // A save that fails or is called off keeps the document open with its changes.
            if (!SaveChanges())
                return;
            break;
        case ESaveAnswer::Cancel: return;
        case ESaveAnswer::DontSave: break;
        }
    }
    Close();
}

void LDocument::Close()
{
    // The document must have been made with new, and the destructor takes it off the document
    // list. Callers may only return after this.
    delete this;
}

Boolean LDocument::AttemptQuitSelf(SInt32 inSaveOption)
{
    if (LEventDispatcher::IsReentered())
        return false;
    // kAENo drops the changes without a question and kAEYes saves without one; other values ask.
    // Even with kAEYes a document that has no file still reaches AskSaveAs through SaveChanges.
    if (IsModified() && inSaveOption != kAENo) {
        const ESaveAnswer answer = inSaveOption == kAEYes ? ESaveAnswer::Save : AskSaveChanges(true);
        if (answer == ESaveAnswer::Cancel)
            return false;
        if (answer == ESaveAnswer::Save && !SaveChanges())
            return false;
    }
    Close();
    return true;
}

Boolean LDocument::SaveChanges()
{
    // DoSave has no result, so an override has to throw when it fails; if it just returns, the
    // callers take the changes as written and close the document.
    if (IsSpecified()) {
        DoSave();
        return true;
    }
    FSSpec file{};
    return AskSaveAs(file, true);
}

void LDocument::DoSave()
{
}

Boolean LDocument::AskSaveAs(FSSpec&, Boolean)
{
    return false;
}

void LDocument::DoAESave(FSSpec&, OSType)
{
}

void LDocument::DoRevert()
{
}

void LDocument::DoPrint()
{
}

ESaveAnswer LDocument::AskSaveChanges(Boolean)
{
    Str255 name;
    GetDescriptor(name);
    // Mac Roman: the curly quotes around the name and the apostrophe.
    Str255 message, explanation, save;
    Concatenate(message, { Text("Do you want to save the changes you made in the document \xD2"),
                             { name + 1, name[0] }, Text("\xD3?") });
    Concatenate(explanation, { Text("Your changes will be lost if you don\xD5t save them.") });
    Concatenate(save, { Text("Save") });
    AlertStdAlertParamRec params{};
    params.defaultText = save;
    params.cancelText = kAlertDefaultOKText;
    params.otherText = kAlertDefaultOKText; // "Don't Save"
    SInt16 hit = 0;
    // An alert that cannot be shown counts as Cancel, so unsaved changes are not lost for want of
    // an answer.
    if (::StandardAlert(kAlertCautionAlert, message, explanation, &params, &hit) != noErr)
        return ESaveAnswer::Cancel;
    switch (hit) {
    case kAlertStdAlertOKButton: return ESaveAnswer::Save;
    case kAlertStdAlertOtherButton: return ESaveAnswer::DontSave;
    default: return ESaveAnswer::Cancel;
    }
}

Boolean LDocument::AskConfirmRevert()
{
    Str255 name;
    GetDescriptor(name);
    Str255 message, explanation, revert;
    Concatenate(message, { Text("Revert to the last saved version of \xD2"), { name + 1, name[0] }, Text("\xD3?") });
    Concatenate(explanation, { Text("The changes made since will be lost.") });
    Concatenate(revert, { Text("Revert") });
    AlertStdAlertParamRec params{};
    params.defaultText = revert;
    params.cancelText = kAlertDefaultOKText;
    SInt16 hit = 0;
    // Only a shown alert answered with its OK button confirms; a failed alert leaves the document
    // as it is.
    return ::StandardAlert(kAlertCautionAlert, message, explanation, &params, &hit) == noErr
        && hit == kAlertStdAlertOKButton;
}

Boolean LDocument::ObeyCommand(CommandT inCommand, void* ioParam)
{
    switch (inCommand) {
    // The document may be deleted when AttemptClose comes back, so nothing here may use a member
    // afterwards.
    case cmd_Close: AttemptClose(true); return true;
    case cmd_Save: SaveChanges(); return true;
    case cmd_SaveAs: {
        FSSpec file{};
        AskSaveAs(file, true);
        return true;
    }
    case cmd_Revert:
        if (AskConfirmRevert())
            DoRevert();
        return true;
    case cmd_Print:
    case cmd_PrintOne: DoPrint(); return true;
    default: return LCommander::ObeyCommand(inCommand, ioParam);
    }
}

void LDocument::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
    Str255 outName)
{
    switch (inCommand) {
    case cmd_Close: outEnabled = !LEventDispatcher::IsReentered(); break; // see AttemptClose
    case cmd_SaveAs:
    case cmd_Print:
    case cmd_PrintOne: outEnabled = true; break;
    // An untouched document without a file can be saved too; SaveChanges then asks where.
    case cmd_Save: outEnabled = IsModified() || !IsSpecified(); break;
    // Needs both changes to drop and a file to go back to.
    case cmd_Revert: outEnabled = IsModified() && IsSpecified(); break;
    default: LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName); break;
    }
}
