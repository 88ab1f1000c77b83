// The workbook's external-sheet table (EXTERNSHEET, 0x0017) and the
// supporting-link kinds (SUPBOOK, 0x01AE) its entries point through: what a
// 3-D reference of a formula names. See MS-XLS 2.4.105 and 2.4.271.
#pragma once

#include "plugins/excel/records/ExRecordHeader.h"

#include <algorithm>
#include <vector>

struct ExXTI {
    UInt16 supBook;
    UInt16 firstSheet; // 0-based; 0xFFFE and 0xFFFF name no sheet
    UInt16 lastSheet;
};

class ExExternSheet {
public:
    // The entries the record holds (its count field is not trusted).
    void ReadRecord(const ExRecord& record)
    {
        mEntries.clear();
        if (record.header.length < 2)
            return;
        const size_t count = std::min<size_t>(GetLE16(record.data), (record.header.length - 2u) / 6);
        for (size_t i = 0; i < count; ++i) {
            const UInt8* entry = record.data + 2 + 6 * i;
            mEntries.push_back({GetLE16(entry), GetLE16(entry + 2), GetLE16(entry + 4)});
        }
    }
    // A SUPBOOK record in file order: whether it stands for this workbook.
    void AddSupBook(const ExRecord& record)
    {
        mSelfReference.push_back(record.header.length >= 4 && GetLE16(record.data + 2) == 0x0401);
    }

    bool GetXTIByIndex(UInt16 index, ExXTI& out) const
    {
        if (index >= mEntries.size())
            return false;
        out = mEntries[index];
        return true;
    }
    bool IsEmpty() const { return mEntries.empty(); }
    // Whether the entry's sheets are sheets of this workbook. Without SUPBOOK
    // records (old writers) every entry counts as this workbook's.
    bool IsInternal(const ExXTI& entry) const
    {
        return mSelfReference.empty() || (entry.supBook < mSelfReference.size() && mSelfReference[entry.supBook]);
    }

private:
    std::vector<ExXTI> mEntries;
    std::vector<bool> mSelfReference;
};
