// The AppleWorks importer bundle of one version (GRIX_AW_VERSION, 5 or 6).
#include "plugins/appleworks/SVAWImporter.h"

namespace {
constexpr CWVersion kVersion = GRIX_AW_VERSION == 5 ? CWVersion::kAppleWorks5 : CWVersion::kAppleWorks6;
} // namespace

const XDescribe gImpDescribe = SVAWImporter::MakeDescribe(kVersion);

SVImporter* NewImporter()
{
    return new SVAWImporter(kVersion);
}
