#include "toolbox/text/IntlResources.h"

#include "toolbox/resources/Resources.h"

namespace {

constexpr ResType kTypeItl0 = 'itl0';
constexpr ResType kTypeItl1 = 'itl1';

} // namespace

Handle GetIntlResource(SInt16 theID)
{
    ResType type;
    switch (theID) {
    case 0:
        type = kTypeItl0;
        break;
    case 1:
        type = kTypeItl1;
        break;
    default:
        return nullptr;
    }
    // The system's own resources, whatever files are open above it in the chain.
    const SInt16 saved = CurResFile();
    UseResFile(kSystemResFile);
    Handle resource = Get1Resource(type, 0);
    UseResFile(saved);
    return resource;
}
