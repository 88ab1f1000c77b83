// The workbook's drawing group (record 0xF000) with its blip store.
#pragma once

#include "plugins/excel/drawing/EsBStoreContainer.h"

class EsDrawingGroupContainer : public EsObject {
public:
    explicit EsDrawingGroupContainer(long offset) : EsObject(offset) {}

    void ScanSelf() override;
    // The blip store's entry of the id; null without a blip store.
    const EsBSE* GetBlipByID(UInt16 id) const { return mBStore ? mBStore->GetBlipByID(id) : nullptr; }

private:
    std::unique_ptr<EsBStoreContainer> mBStore;
};
