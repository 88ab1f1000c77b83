// Parts of the toolbox kept in libraries of their own beside libgrixtoolbox.so
// (the SDL back end, printing into PDF) and loaded on first use, so that a
// process that never shows a window or prints does not load SDL2, cairo and
// what they link.
#pragma once

#include <string>

namespace grix::bundles {

/// The entry point symbol of the library file (a bare file name) beside the
/// toolbox library, which is loaded once and kept; null, with the reason in
/// whyNot, when the library or its entry point is missing.
void* CompanionEntry(const char* file, const char* symbol, std::string& whyNot);

} // namespace grix::bundles
