/*
 * Sorts and finds plug-ins by name alone, so two bundles with the same name compare as equal
 * whatever their format or flags. The comparator holds no state of its own, which is why a clone
 * is simply a new object.
 */
#include "pluginhost/SVPluginComparator.h"

#include "pluginhost/SVPluginData.h"
#include "toolbox/text/TextUtils.h"

SVPluginComparator* SVPluginComparator::sPluginComparator = nullptr;

SVPluginComparator::~SVPluginComparator()
{
    // Clones and the comparators that lists own are destroyed here too; they must leave the shared
    // pointer alone.
    if (sPluginComparator == this)
        sPluginComparator = nullptr;
}

// The current script's text order of two Pascal strings.
static SInt32 CompareNames(ConstStr255Param one, ConstStr255Param two)
{
    return CompareText(one + 1, two + 1, one[0], two[0], nullptr);
}

SInt32 SVPluginComparator::Compare(const void* inItemOne, const void* inItemTwo, UInt32, UInt32) const
{
    return CompareNames(static_cast<const SVPluginData*>(inItemOne)->fileSpec.name,
        static_cast<const SVPluginData*>(inItemTwo)->fileSpec.name);
}

// The key is a bare name, so a search needs no SVPluginData built around it.
SInt32 SVPluginComparator::CompareToKey(const void* inItem, UInt32, const void* inKey) const
{
    return CompareNames(static_cast<const SVPluginData*>(inItem)->fileSpec.name, static_cast<ConstStr255Param>(inKey));
}

LComparator* SVPluginComparator::Clone()
{
    return new SVPluginComparator;
}

SVPluginComparator* SVPluginComparator::GetComparator()
{
    if (!sPluginComparator)
        sPluginComparator = new SVPluginComparator;
    return sPluginComparator;
}
