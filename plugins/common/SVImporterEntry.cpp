// The exported `main` of an importer bundle; each importer bundle compiles this file.
#include "plugins/common/SVImporter.h"
#include "protocol/XPluginEntry.h"

void XPluginMain(XBlock* ioBlock)
{
    SVImporterMain(ioBlock);
}
