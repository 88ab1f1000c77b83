// The importer `main` apart from the importer base, so that code which only
// calls the host through the wrappers needs no importer of its own.
#include "plugins/common/SVImporter.h"
#include "plugins/common/SVPluginMain.h"

SVImporter* gImporter = nullptr;

void SVImporterMain(XBlock* ioBlock) noexcept
{
    SVPluginMain<SVImporter>(ioBlock, gImpDescribe, &NewImporter, gImporter);
}
