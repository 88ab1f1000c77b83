// Core Foundation bundles: a folder NAME.bundle holding Contents/PkgInfo
// (package type then creator), Contents/Linux/NAME.so and
// Contents/Resources/NAME.rsrc. The executable is loaded with local symbols.
#pragma once

#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/bundles/CFURL.h"

#include <string>

typedef struct OpaqueCFBundle* CFBundleRef;
typedef SInt16 CFBundleRefNum;

/// New bundle object for the folder at the URL; null when it is no folder.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
/// Package type and creator from Contents/PkgInfo; '????' for each when the
/// file is missing, not a plain file or shorter than 8 bytes. Either pointer may be null.
void CFBundleGetPackageInfo(CFBundleRef bundle, UInt32* packageType, UInt32* packageCreator);
/// Loads Contents/Linux/NAME.so (once); false when it is missing or cannot be loaded.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
/// True while the executable is loaded.
Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
/// Unloads the executable; nothing when it is not loaded. Releasing the bundle also unloads it.
void CFBundleUnloadExecutable(CFBundleRef bundle);
/// Address of an exported function, loading the executable first when needed; null when absent.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

/// Opens Contents/Resources/NAME.rsrc (a data-fork resource file) read-only at
/// the top of the resource chain, where it becomes current; -1 when it cannot be opened.
CFBundleRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle);
/// Closes a map opened by CFBundleOpenBundleResourceMap; -1 does nothing.
void CFBundleCloseBundleResourceMap(CFBundleRef bundle, CFBundleRefNum refNum);

// The paths the toolbox finds inside a bundle.
/// Contents/Linux/NAME.so of the bundle; empty for null.
std::string CFBundleExecutablePath(CFBundleRef bundle);
/// Contents/Resources/NAME.rsrc of the bundle; empty for null.
std::string CFBundleResourceFilePath(CFBundleRef bundle);
