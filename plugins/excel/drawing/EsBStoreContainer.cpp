/*
 * Gathers a blip store's entries in record order, scanning each as it is added, and finds them by
 * 1-based id: id 3 is element 2.
 */
#include "plugins/excel/drawing/EsBStoreContainer.h"

void EsBStoreContainer::ScanSelf()
{
    WalkChildren(GetStartOffset() + 8, GetDataEnd(), [this](UInt16 type, SInt32 offset) {
        if (type != kEsBSE)
            return;
        mEntries.push_back(std::make_unique<EsBSE>(offset));
        mEntries.back()->ScanSelf();
    });
}

const EsBSE* EsBStoreContainer::GetBlipByID(UInt16 id) const
{
    if (id == 0 || id > mEntries.size())
        return nullptr;
    return mEntries[id - 1].get();
}
