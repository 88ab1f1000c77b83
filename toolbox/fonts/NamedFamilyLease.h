// The named families of one document (FontCatalog::HoldNamedFamily): the lease
// holds each family its import asked for and lets them go when it ends with the
// document, so a long session keeps the names of the open documents alone. Names
// come from files, so one lease holds a bounded number; a name past it, or one
// whose stand-in's range is full, gets the family of names not kept, which
// exports name the cells of.
#pragma once

#include "toolbox/fonts/Fonts.h"

#include <set>
#include <string_view>

namespace grix::fonts {

class NamedFamilyLease {
public:
    NamedFamilyLease() = default;
    /// Lets every family go.
    ~NamedFamilyLease();
    NamedFamilyLease(const NamedFamilyLease&) = delete;
    NamedFamilyLease& operator=(const NamedFamilyLease&) = delete;

    /// The family of the name (UTF-8) drawn by standIn (FontCatalog::HoldNamedFamily), held until
    /// the lease ends; past kMostFamilies of its own, or when none can be made, the family of names
    /// not kept (FontCatalog::StandInNameFamily). standIn itself for an empty name.
    SInt16 Family(std::string_view name, SInt16 standIn, FontNameKept kept);
    /// The families held.
    size_t Count() const { return mHeld.size(); }

    // Far more than the fonts a workbook of a spreadsheet program holds (hundreds).
    static constexpr size_t kMostFamilies = 4096;

private:
    std::set<SInt16> mHeld;
};

} // namespace grix::fonts
