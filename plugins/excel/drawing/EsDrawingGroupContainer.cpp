#include "plugins/excel/drawing/EsDrawingGroupContainer.h"

void EsDrawingGroupContainer::ScanSelf()
{
    WalkChildren(GetStartOffset() + 8, GetDataEnd(), [this](UInt16 type, SInt32 offset) {
        if (type != kEsBStoreContainer)
            return;
        // A later blip store replaces an earlier one.
        auto store = std::make_unique<EsBStoreContainer>(offset);
        store->ScanSelf();
        mBStore = std::move(store);
    });
}
