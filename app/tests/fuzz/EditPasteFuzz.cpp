// Fuzz target for text pasted into an edit field from another program. Input:
// the field's key filter (one byte), its most characters (one byte, 0: no
// limit), then the text the desktop's clipboard holds (any bytes; programs put
// UTF-8 there). The target pastes it into a field of a window on a headless
// screen, draws the window, reads the field's numbers and text, pastes again,
// copies, undoes and redoes; it checks that the field never holds more than its
// most characters and that undoing the pastes empties it.
#include "app/CTxnEditField.h"
#include "framework/ui/LWindow.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Windows.h"

#include <cstdlib>
#include <string>

namespace {

void Check(bool inHolds)
{
    if (!inHolds)
        __builtin_trap();
}

// A headless screen, the application's resources and a commander for the windows, once.
LCommander* SetUp()
{
    static LCommander* top = [] () -> LCommander* {
        setenv("GRIX_DISPLAY", "headless", 1);
        FSRef ref;
        SInt16 resources = -1;
        if (FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr) != noErr
            || FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &resources) != noErr)
            return nullptr;
        grix::ui::InitWindows();
        return new LCommander(nullptr);
    }();
    return top;
}

// The field's characters (UTF-16 units without the engine's zero-width spaces).
size_t Length(const CTxnEditField& inField)
{
    Handle text = inField.GetEncodedTextInRange(kTXNStartOffset, kTXNEndOffset, kTXNUnicodeTextData);
    const size_t units = text ? size_t(GetHandleSize(text)) / 2 : 0;
    if (text)
        DisposeHandle(text);
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    LCommander* top = SetUp();
    if (!top || size < 2)
        return 0;
    SWindowInfo window;
    window.bounds = {100, 100, 200, 500};
    auto* shown = new LWindow(window, top);
    TxnEditFieldInfo info;
    info.keyFilter = data[0];
    info.maxChars = data[1];
    SPaneInfo pane;
    pane.width = 300;
    pane.height = 26;
    pane.left = 10;
    pane.top = 10;
    pane.superView = shown;
    auto* field = new CTxnEditField(pane, shown, info, 'chng');
    shown->Show();
    LCommander::SwitchTarget(field);

    grix::display::Headless()->SetClipboardFromOutside(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    const auto holds = [&] { return info.maxChars == 0 || Length(*field) <= info.maxChars; };
    field->ObeyCommand(cmd_Paste, nullptr);
    Check(holds());
    shown->Draw(nullptr);
    field->GetValue();
    field->GetDoubleValue();
    if (Handle roman = field->GetEncodedTextInRange(kTXNStartOffset, kTXNEndOffset, kTXNTextData))
        DisposeHandle(roman);
    // Again at the end, then the whole text over itself.
    field->SetSelectionRange(kTXNEndOffset, kTXNEndOffset);
    field->ObeyCommand(cmd_Paste, nullptr);
    Check(holds());
    field->SelectAll();
    field->ObeyCommand(cmd_Copy, nullptr);
    field->ObeyCommand(cmd_Paste, nullptr);
    Check(holds());
    shown->Draw(nullptr);
    for (int i = 0; i < 3; ++i)
        field->ObeyCommand(cmd_Undo, nullptr);
    Check(Length(*field) == 0);
    field->ObeyCommand(cmd_Redo, nullptr);
    Check(holds());
    delete shown;
    return 0;
}
