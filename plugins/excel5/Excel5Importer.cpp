// The Excel 5/95 bundle: the Excel reader with the BIFF5 record variants.
#include "plugins/excel/import/SVExcelImporter.h"
#include "plugins/excel5/ExBiff5Variants.h"

namespace {

constexpr SInt16 kFormatNumber = 1;

} // namespace

SVImporter* NewImporter()
{
    static const ExBiff5Variants sVariants;
    return new SVExcelImporter(sVariants, kFormatNumber, false);
}

const XDescribe gImpDescribe = {
    "Excel95",
    "Excel",
    kFormatNumber,
    0,
    0x7E,
    kXDescribeCheckFile,
    {0, 0},
    1,
    {
        {kXMatchAny, '????', '????', {}, {}},
        {0, '????', '????', {}, {}},
        {0, '????', '????', {}, {}},
        {0, '????', '????', {}, {}},
    },
    1,
    {0, 0, 0, 0},
    {8, 0, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}},
    {0, 0, {}},
};
