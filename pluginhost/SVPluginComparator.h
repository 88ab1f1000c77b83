// Orders plug-ins by their bundles' file names with the Script Manager's text
// comparison. A key is a Pascal string.
#pragma once

#include "framework/core/LComparator.h"

class SVPluginComparator : public LComparator {
public:
    ~SVPluginComparator() override;

    SInt32 Compare(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const override;
    SInt32 CompareToKey(const void* inItem, UInt32 inSize, const void* inKey) const override;
    LComparator* Clone() override;

    /// The shared instance, made on first use; deleting it clears the pointer.
    static SVPluginComparator* GetComparator();

private:
    static SVPluginComparator* sPluginComparator;
};
