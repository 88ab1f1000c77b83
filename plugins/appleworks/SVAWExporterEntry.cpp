// The AppleWorks exporter bundle of one version (GRIX_AW_VERSION, 5 or 6).
#include "plugins/appleworks/SVAWExporter.h"

namespace {
constexpr CWVersion kVersion = GRIX_AW_VERSION == 5 ? CWVersion::kAppleWorks5 : CWVersion::kAppleWorks6;
} // namespace

const XDescribe gExpDescribe = SVAWExporter::MakeDescribe(kVersion);

SVExporter* NewExporter()
{
    return new SVAWExporter(kVersion);
}
