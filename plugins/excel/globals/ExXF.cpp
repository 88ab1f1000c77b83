/*
 * Unpacks an XF record field by field into the struct, leaving the bit groups packed for the users
 * of the format.
 */
#include "plugins/excel/globals/ExXF.h"

#include "plugins/excel/records/ExRecordHeader.h"

#include <algorithm>

ExXF ExXF::FromBiff8(const UInt8* data, size_t length)
{
    // The zeroed buffer keeps the fixed offsets below in bounds for a short record.
    UInt8 bytes[20] = {};
    std::memcpy(bytes, data, std::min(length, sizeof bytes));
    ExXF xf;
    xf.fontIndex = GetLE16(bytes);
    xf.formatID = GetLE16(bytes + 2);
    xf.protection = GetLE16(bytes + 4);
    xf.alignment = GetLE16(bytes + 6);
    xf.textControl = GetLE16(bytes + 8);
    xf.borderStyles = GetLE16(bytes + 10);
    xf.borderColors = GetLE16(bytes + 12);
    xf.moreColors = GetLE32(bytes + 14);
    xf.fillColors = GetLE16(bytes + 18);
    return xf;
}
