/*
 * Gives each list its own comparator instead of the shared one.
 */
#include "pluginhost/SVPluginList.h"

#include "pluginhost/SVPluginComparator.h"

SVPluginList::SVPluginList() : TArray<SVPluginData>(new SVPluginComparator, true) {}
