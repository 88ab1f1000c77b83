#include "framework/ui/UControlRegistry.h"

#include "framework/ui/LCheckBox.h"
#include "framework/ui/LPushButton.h"
#include "framework/ui/LRadioButton.h"
#include "framework/ui/LRadioGroup.h"
#include "framework/ui/LRadioGroupView.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LStaticText.h"
#include "framework/ui/URegistrar.h"

namespace UControlRegistry {

void RegisterClasses()
{
    URegistrar::RegisterClass<LPushButton>();
    URegistrar::RegisterClass<LCheckBox>();
    URegistrar::RegisterClass<LRadioButton>();
    URegistrar::RegisterClass<LRadioGroup>();
    URegistrar::RegisterClass<LRadioGroupView>();
    URegistrar::RegisterClass<LScrollBar>();
    URegistrar::RegisterClass<LStaticText>();
}

} // namespace UControlRegistry
