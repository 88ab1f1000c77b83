// The plug-ins of one folder, kept sorted by bundle name.
#pragma once

#include "framework/core/TArray.h"
#include "pluginhost/SVPluginData.h"

class SVPluginList : public TArray<SVPluginData> {
public:
    /// An empty list that owns a new SVPluginComparator and keeps itself sorted.
    SVPluginList();
};
