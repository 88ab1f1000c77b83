#include "views/SVFind.h"

#include "foundation/CEncToUnicode.h"
#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "framework/ui/LControl.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LListener.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "model/SVGlobal.h"
#include "toolbox/memory/MacMemory.h"

namespace {

// The dialog with the text engine's field, which takes text in every script, and the one with
// the framework's 8-bit edit text.
constexpr ResIDT kUnicodeFindDialog = 2003, kFindDialog = 2000;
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

namespace {

// The dialog's field: the text engine's (Unicode text) or the framework's edit text; null when
// the layout lacks the kind its dialog needs.
LControl* FindField(LWindow* inDialog)
{
    LPane* pane = inDialog->FindPaneByID(kFindField);
    if (!SVGlobal::sMLTEAvailable)
        return dynamic_cast<LEditText*>(pane);
    auto* field = dynamic_cast<LControl*>(pane);
    Handle probe = field && dynamic_cast<LCommander*>(field) ? field->CopyUnicodeText() : nullptr;
    if (!probe)
        return nullptr;
    DisposeHandle(probe);
    return field;
}

// The text in the field: UTF-16 or 8-bit as the dialog holds it; null when there is none.
Handle CopyFieldText(LControl* inField)
{
    Handle text = nullptr;
    if (SVGlobal::sMLTEAvailable) {
        text = inField->CopyUnicodeText();
    } else {
        Str255 bytes;
        inField->GetDescriptor(bytes);
        if (PtrToHand(bytes + 1, &text, bytes[0]) != noErr)
            Throw_(err_NilPointer);
    }
    if (text && GetHandleSize(text) == 0) {
        DisposeHandle(text);
        text = nullptr;
    }
    return text;
}

} // namespace

SInt32 SVFind::ShowDialog(LCommander* inSuper)
{
    StDialogHandler handler(SVGlobal::sMLTEAvailable ? kUnicodeFindDialog : kFindDialog, inSuper);
    LWindow* dialog = handler.GetDialog();
    if (!dialog)
        return msg_Cancel;
    if (mRecord.dialogTop != 0 || mRecord.dialogLeft != 0)
        dialog->DoSetPosition(Point{mRecord.dialogTop, mRecord.dialogLeft});
    if (!SetInitialDialogOptions(handler))
        return msg_Cancel;
    // OK follows the text as soon as it changes: text and a Return handled in one turn of the
    // dialog (an input method's text, fast typing) must find OK enabled for the Return.
    class OKFollower : public LListener {
    public:
        OKFollower(SVFind& inFind, LWindow* inDialog) : mFind(inFind), mDialog(inDialog) {}
        void ListenToMessage(MessageT inMessage, void*) override
        {
            if (inMessage == msg_FindTextChanged)
                mFind.CheckButtonStatus(mDialog);
        }

    private:
        SVFind& mFind;
        LWindow* mDialog;
    } follower(*this, dialog);
    FindField(dialog)->AddListener(&follower);
    CheckButtonStatus(dialog);
    dialog->Show();
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == msg_OK || message == msg_Cancel) {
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
    LControl* field = FindField(dialog);
    if (!field)
        return false;
    auto* commander = dynamic_cast<LCommander*>(field);
    if (SVGlobal::sMLTEAvailable) {
        if (Handle units = mRecord.uniFindText) {
            HLock(units);
            field->SetUnicodeText(reinterpret_cast<const UniChar*>(*units),
                UInt32(GetHandleSize(units) / Size(sizeof(UniChar))));
            HUnlock(units);
        }
    } else {
        Str255 text = {0};
        if (Handle bytes = mRecord.eightBitFindText) {
            const Size length = std::min<Size>(GetHandleSize(bytes), 255);
            text[0] = UInt8(length);
            BlockMoveData(*bytes, text + 1, length);
        }
        field->SetDescriptor(text);
    }
    commander->ObeyCommand(cmd_SelectAll, nullptr);
    dialog->SetLatentSub(commander);
    return true;
}

void SVFind::CheckButtonStatus(LWindow* inDialog)
{
    LControl* field = FindField(inDialog);
    auto* button = dynamic_cast<LControl*>(inDialog->FindPaneByID(kOKButton));
    if (!field || !button)
        return;
    Handle text = CopyFieldText(field);
    if (text) {
        DisposeHandle(text);
        button->Enable();
    } else {
        button->Disable();
    }
}

void SVFind::GetClosingDialogOptions(LWindow* inDialog)
{
    LControl* field = FindField(inDialog);
    if (!field)
        return;
    Handle text = CopyFieldText(field);
    if (SVGlobal::sMLTEAvailable) {
        // The field's text is Unicode already; the script stays as it was.
        SetUniFindH(text);
        Set8BitFindH(nullptr);
        return;
    }
    if (!text)
        return; // an empty field keeps the previous find text
    Handle bytes = text;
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
