#include "plugins/common/SVGraphicsImport.h"

#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/memory/MacMemory.h"

PicHandle ConvertPictureWithQT(Handle inBytes, OSType inFileType, const Rect* inDestination)
{
    if (!inBytes || !*inBytes)
        return nullptr;
    const Size size = GetHandleSize(inBytes);
    if (size <= 0)
        return nullptr;
    const SInt8 state = HGetState(inBytes);
    HLock(inBytes);
    PicHandle picture = nullptr;
    try {
        if (ImportPicture(reinterpret_cast<const UInt8*>(*inBytes), size_t(size), inFileType, nullptr, inDestination,
                          &picture, nullptr) != noErr)
            picture = nullptr;
    } catch (...) {
        picture = nullptr;
    }
    HSetState(inBytes, state);
    return picture;
}
