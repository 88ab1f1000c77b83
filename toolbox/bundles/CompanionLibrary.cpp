/*
 * Takes the folder of the binary that holds CompanionEntry itself, loads a library from there and
 * looks up one symbol; a failing step returns null with its reason in whyNot.
 */
#include "toolbox/bundles/CompanionLibrary.h"

#include <dlfcn.h>

namespace grix::bundles {

void* CompanionEntry(const char* file, const char* symbol, std::string& whyNot)
{
    Dl_info self;
    if (!::dladdr(reinterpret_cast<void*>(&CompanionEntry), &self) || !self.dli_fname) {
        whyNot = "the toolbox library's folder is unknown";
        return nullptr;
    }
    std::string path = self.dli_fname;
    // Without a slash, npos + 1 wraps to 0 and the whole path goes.
    path.erase(path.find_last_of('/') + 1);
    path += file;
    // Never closed: what the library sets up (SDL, cairo's caches) lives until exit.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = ::dlerror();
        whyNot = error ? error : path + " does not load";
        return nullptr;
    }
    void* entry = ::dlsym(library, symbol);
    if (!entry)
        whyNot = path + " has no " + symbol;
    return entry;
}

} // namespace grix::bundles
