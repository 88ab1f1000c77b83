// The blip store (record 0xF001): the workbook's pictures, by 1-based id.
#pragma once

#include "plugins/excel/drawing/EsBSE.h"

class EsBStoreContainer : public EsObject {
public:
    explicit EsBStoreContainer(long offset) : EsObject(offset) {}

    void ScanSelf() override;
    // The id-th entry; null for 0 and ids beyond the entries.
    const EsBSE* GetBlipByID(UInt16 id) const;
    size_t GetCount() const { return mEntries.size(); }

private:
    // An entry without a picture keeps its place, so later ids stay right.
    std::vector<std::unique_ptr<EsBSE>> mEntries;
};
