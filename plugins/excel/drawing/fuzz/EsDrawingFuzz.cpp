// Fuzz target for the drawing records: the input is read as a workbook's
// drawing group (with its blip store) and as one of a sheet's drawing
// records, and every query is put to what was read; the sheet's drawing is
// then drawn into a picture, as the delivery draws it.
#include "framework/core/LException.h"
#include "plugins/excel/drawing/EsPicture.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <new>

namespace {

// The preset definitions the bundle carries, so shapes are drawn as the bundle draws them.
void OpenPresetShapes()
{
    static const bool opened = [] {
        FSRef ref;
        SInt16 file = -1;
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        if (FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_PRESET_SHAPES_RSRC), &ref, nullptr) == noErr
            && FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &file) == noErr)
            UseResFile(file);
        return true;
    }();
    (void)opened;
}

void Query(EsObject& object)
{
    const UInt32 id = object.GetFirstSPID();
    UInt32 length = 0;
    object.GetClientAnchorByID(id, length);
    object.GetBlipIndex();
    object.GetRotationAngleDegByID(id);
    object.GetTextPropertiesByID(id);
    object.GetFirstShapeTextProperties();
}

void ReadSheetDrawing(const UInt8* data, size_t size)
{
    std::unique_ptr<EsObject> object;
    {
        StEsBuffer buffer(data, size);
        long offset = 0;
        switch (EsObject::FindAnyKnownObject(&offset)) {
        case kEsDrawingContainer: object = std::make_unique<EsDrawingContainer>(offset); break;
        case kEsShapeGroupContainer: object = std::make_unique<EsShapeGroupContainer>(offset); break;
        case kEsShapeContainer: object = std::make_unique<EsShapeContainer>(offset); break;
        default: return;
        }
        object->ScanSelf();
    }
    // Nothing reads the buffer after the scan.
    Query(*object);
    Rect rect {0, 0, 300, 400};
    FixedRect wanted {0, 0, Fixed(400) << 16, Fixed(300) << 16};
    if (PicHandle picture = EsPicture::DrawShape(object.get(), rect, wanted, nullptr))
        KillPicture(picture);
}

void ReadDrawingGroup(const UInt8* data, size_t size)
{
    std::unique_ptr<EsPicture> root;
    {
        StEsBuffer buffer(data, size);
        root = std::make_unique<EsPicture>(0);
        root->ScanSelf();
    }
    for (UInt16 id = 0; id < 64; ++id) {
        if (const EsBSE* blip = root->GetBlipByID(id))
            blip->GetPictureData();
    }
    Query(*root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    OpenPresetShapes();
    try {
        ReadDrawingGroup(data, size);
        ReadSheetDrawing(data, size);
    } catch (const LException&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
