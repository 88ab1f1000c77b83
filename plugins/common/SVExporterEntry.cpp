// The exported `main` of an exporter bundle; each exporter bundle compiles this file.
#include "plugins/common/SVExporter.h"
#include "protocol/XPluginEntry.h"

void XPluginMain(XBlock* ioBlock)
{
    SVExporterMain(ioBlock);
}
