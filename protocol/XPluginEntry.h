// The one symbol a plug-in bundle exports. C++ keeps the name `main` for
// programs, so the entry has another name in the source and "main" in the
// symbol table. Included by plug-ins only.
#pragma once

#include "protocol/XPluginProtocol.h"

extern "C" __attribute__((visibility("default"))) void XPluginMain(XBlock* ioBlock) __asm__("main");
