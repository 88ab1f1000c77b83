/*
 * Keeps a document's hold on named font families, taking each hold once and giving it back when
 * the lease ends.
 */
#include "toolbox/fonts/NamedFamilyLease.h"

#include "toolbox/fonts/FontCatalog.h"

namespace grix::fonts {

NamedFamilyLease::~NamedFamilyLease()
{
    if (mHeld.empty())
        return;
    FontCatalog& catalog = FontCatalog::Shared();
    for (SInt16 number : mHeld)
        catalog.ReleaseNamedFamily(number);
}

SInt16 NamedFamilyLease::Family(std::string_view name, SInt16 standIn, FontNameKept kept)
{
    if (name.empty())
        return standIn;
    FontCatalog& catalog = FontCatalog::Shared();
    // A family found but not in the set may be held by another lease, so it still needs a hold of
    // its own; one in the set must not be held twice, as it is released once.
    if (const SInt16 known = catalog.FindNamedFamily(name, standIn, kept); known != 0 && mHeld.count(known))
        return known;
    if (mHeld.size() < kMostFamilies) {
        if (const SInt16 number = catalog.HoldNamedFamily(name, standIn, kept); number != 0) {
            mHeld.insert(number);
            return number;
        }
    }
    return catalog.StandInNameFamily(standIn);
}

} // namespace grix::fonts
