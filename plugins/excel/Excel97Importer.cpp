// The Excel 97-2003 bundle: the reader with the BIFF8 record variants.
#include "plugins/excel/ExBiff8Variants.h"
#include "plugins/excel/import/SVExcelImporter.h"

namespace {

const ExBiff8Variants kVariants;
constexpr SInt16 kFormatNumber = 2;

} // namespace

SVImporter* NewImporter()
{
    return new SVExcelImporter(kVariants, kFormatNumber, true);
}

const XDescribe gImpDescribe = {
    "Excel98",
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
    2,
    {0, 0, 0, 0},
    {8, 0, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}},
    // The first byte of the BOF of Excel 2, 3 and 4 worksheets: accepted, then refused as too old.
    {1, 0, {0x09}},
};
