#include "views/SVFind.h"

#include "foundation/CEncToUnicode.h"
#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "model/SVGlobal.h"
#include "toolbox/memory/MacMemory.h"

namespace {

constexpr ResIDT kFindDialog = 2000;
constexpr PaneIDT kFindField = 'EdtF', kOKButton = 'OK  ';
constexpr MessageT msg_FindTextChanged = 'EdtF';

} // namespace

SVFind* SVFind::sTxnFind = nullptr;

SVFind::SVFind(const SVFindRecord* inRecord)
{
    if (inRecord)
        mRecord = *inRecord;
}

SVFind::~SVFind()
{
    SetUniFindH(nullptr);
    Set8BitFindH(nullptr);
}

void SVFind::InitializeFind(const SVFindRecord* inRecord)
{
    if (!sTxnFind)
        sTxnFind = new SVFind(inRecord);
}

void SVFind::FinalizeFind()
{
    delete sTxnFind;
    sTxnFind = nullptr;
}

SInt32 SVFind::AskForFind(LCommander* inSuper)
{
    return sTxnFind->ShowDialog(inSuper);
}

bool SVFind::HasFindString()
{
    return SVGlobal::sATSUIAvailable ? sTxnFind->mRecord.uniFindText != nullptr
                                     : sTxnFind->mRecord.eightBitFindText != nullptr;
}

Handle SVFind::GetUniFindHandle()
{
    return sTxnFind->mRecord.uniFindText;
}

Handle SVFind::Get8BitFindHandle()
{
    return sTxnFind->mRecord.eightBitFindText;
}

SInt16 SVFind::GetScript()
{
    return sTxnFind->mRecord.script;
}

void SVFind::SetStartPosition(long inSheet, long inCell)
{
    sTxnFind->mRecord.startSheet = SInt32(inSheet);
    sTxnFind->mRecord.startCell = SInt32(inCell);
}

void SVFind::GetStartPosition(long& outSheet, long& outCell)
{
    outSheet = sTxnFind->mRecord.startSheet;
    outCell = sTxnFind->mRecord.startCell;
}

void SVFind::SetUniFindH(Handle inText)
{
    if (mRecord.uniFindText && mRecord.uniFindText != inText)
        DisposeHandle(mRecord.uniFindText);
    mRecord.uniFindText = inText;
}

void SVFind::Set8BitFindH(Handle inText)
{
    if (mRecord.eightBitFindText && mRecord.eightBitFindText != inText)
        DisposeHandle(mRecord.eightBitFindText);
    mRecord.eightBitFindText = inText;
}

SInt32 SVFind::ShowDialog(LCommander* inSuper)
{
    StDialogHandler handler(kFindDialog, inSuper);
    LWindow* dialog = handler.GetDialog();
    if (!dialog)
        return msg_Cancel;
    if (mRecord.dialogTop != 0 || mRecord.dialogLeft != 0)
        dialog->DoSetPosition(Point{mRecord.dialogTop, mRecord.dialogLeft});
    if (!SetInitialDialogOptions(handler))
        return msg_Cancel;
    CheckButtonStatus(dialog);
    dialog->Show();
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == msg_FindTextChanged) {
            CheckButtonStatus(dialog);
        } else if (message == msg_OK || message == msg_Cancel) {
            // What was typed becomes the find text only when the user asked to search.
            if (message == msg_OK)
                GetClosingDialogOptions(dialog);
            Rect bounds;
            dialog->GetGlobalBounds(bounds);
            mRecord.dialogTop = bounds.top;
            mRecord.dialogLeft = bounds.left;
            return SInt32(message);
        }
    }
}

bool SVFind::SetInitialDialogOptions(StDialogHandler& inHandler)
{
    LWindow* dialog = inHandler.GetDialog();
    auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID(kFindField));
    if (!field)
        return false;
    Str255 text = {0};
    if (Handle bytes = mRecord.eightBitFindText) {
        const Size length = std::min<Size>(GetHandleSize(bytes), 255);
        text[0] = UInt8(length);
        BlockMoveData(*bytes, text + 1, length);
    }
    field->SetDescriptor(text);
    field->SelectAll();
    dialog->SetLatentSub(field);
    return true;
}

void SVFind::CheckButtonStatus(LWindow* inDialog)
{
    auto* field = dynamic_cast<LEditText*>(inDialog->FindPaneByID(kFindField));
    auto* button = dynamic_cast<LControl*>(inDialog->FindPaneByID(kOKButton));
    if (!field || !button)
        return;
    Str255 text;
    field->GetDescriptor(text);
    if (text[0] > 0)
        button->Enable();
    else
        button->Disable();
}

void SVFind::GetClosingDialogOptions(LWindow* inDialog)
{
    auto* field = dynamic_cast<LEditText*>(inDialog->FindPaneByID(kFindField));
    if (!field)
        return;
    Str255 text;
    field->GetDescriptor(text);
    if (text[0] == 0)
        return; // an empty field keeps the previous find text
    Handle bytes = nullptr;
    if (PtrToHand(text + 1, &bytes, text[0]) != noErr || !bytes)
        Throw_(err_NilPointer);
    TextEncoding encoding = 0;
    ScriptCode script = 0;
    SVUtils::GetCurrentScriptTextEncoding(encoding, script);
    if (SVGlobal::sATSUIAvailable) {
        Handle units = nullptr;
        try {
            CEncToUnicode converter(encoding);
            units = converter.Convert(bytes);
        } catch (...) {
            DisposeHandle(bytes);
            throw;
        }
        SetUniFindH(units);
    } else {
        SetUniFindH(nullptr);
    }
    mRecord.script = script;
    Set8BitFindH(bytes);
}
