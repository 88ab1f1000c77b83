// Registers the framework's controls with the class registry, so that
// layouts can name them.
#pragma once

namespace UControlRegistry {

void RegisterClasses();

} // namespace UControlRegistry
