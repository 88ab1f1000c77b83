/*
 * Names each control class explicitly, one URegistrar call per type, so a control added to the
 * framework needs both its header and a line of its own here. Nothing is kept in this namespace;
 * whatever a call records lies with URegistrar. Call RegisterClasses before building a layout that
 * uses these controls, for example before a StDialogHandler is constructed, since its constructor
 * creates the dialog from the layout at once.
 */
#include "framework/ui/UControlRegistry.h"

#include "framework/ui/LBevelButton.h"
#include "framework/ui/LCaption.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LCmdBevelButton.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LMultiPanelView.h"
#include "framework/ui/LPlacard.h"
#include "framework/ui/LPopupButton.h"
#include "framework/ui/LPopupGroupBox.h"
#include "framework/ui/LProgressBar.h"
#include "framework/ui/LPushButton.h"
#include "framework/ui/LRadioButton.h"
#include "framework/ui/LRadioGroup.h"
#include "framework/ui/LRadioGroupView.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LSeparatorLine.h"
#include "framework/ui/LStaticText.h"
#include "framework/ui/LTabGroup.h"
#include "framework/ui/LTextGroupBox.h"
#include "framework/ui/LWindowHeader.h"
#include "framework/ui/URegistrar.h"

namespace UControlRegistry {

void RegisterClasses()
{
    URegistrar::RegisterClass<LBevelButton>();
    URegistrar::RegisterClass<LCaption>();
    URegistrar::RegisterClass<LCheckBox>();
    URegistrar::RegisterClass<LCmdBevelButton>();
    URegistrar::RegisterClass<LEditText>();
    URegistrar::RegisterClass<LMultiPanelView>();
    URegistrar::RegisterClass<LPlacard>();
    URegistrar::RegisterClass<LPopupButton>();
    URegistrar::RegisterClass<LPopupGroupBox>();
    URegistrar::RegisterClass<LProgressBar>();
    URegistrar::RegisterClass<LPushButton>();
    URegistrar::RegisterClass<LRadioButton>();
    URegistrar::RegisterClass<LRadioGroup>();
    URegistrar::RegisterClass<LRadioGroupView>();
    URegistrar::RegisterClass<LScrollBar>();
    URegistrar::RegisterClass<LSeparatorLine>();
    URegistrar::RegisterClass<LStaticText>();
    URegistrar::RegisterClass<LTabGroup>();
    URegistrar::RegisterClass<LTextGroupBox>();
    // Registered besides its base LPlacard because it has a class_ID of its own, 'whdr'.
    URegistrar::RegisterClass<LWindowHeader>();
}

} // namespace UControlRegistry
