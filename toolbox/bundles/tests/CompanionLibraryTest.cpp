/*
 * Looks up two entries that must resolve, then a missing library and a missing symbol, whose
 * reasons must name what was not found.
 */
#include "toolbox/bundles/CompanionLibrary.h"

#include <gtest/gtest.h>

using grix::bundles::CompanionEntry;

TEST(CompanionLibrary, EntriesComeFromBesideTheToolboxOrNullWithTheReason)
{
    std::string why;
    EXPECT_NE(CompanionEntry("libgrixprint.so", "GrixMakePrintJob", why), nullptr) << why;
    EXPECT_NE(CompanionEntry("libgrixsdl.so", "GrixMakeSDLBackend", why), nullptr) << why;

    // A successful lookup leaves why untouched, so it is cleared before each expected failure.
    why.clear();
    EXPECT_EQ(CompanionEntry("libgrixnosuchpart.so", "GrixMakePrintJob", why), nullptr);
    EXPECT_NE(why.find("libgrixnosuchpart.so"), std::string::npos) << why;
    why.clear();
    EXPECT_EQ(CompanionEntry("libgrixprint.so", "GrixNoSuchEntry", why), nullptr);
    EXPECT_NE(why.find("GrixNoSuchEntry"), std::string::npos) << why;
}
