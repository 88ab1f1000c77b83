// A folder set aside while its replacement takes its place: it carries the name it stands for and
// is held while its replace lives; the clean-up gives it back under that name only where nothing
// of the user's would be replaced, and says which it kept.
#include "toolbox/files/AsideFolder.h"
#include "toolbox/files/Files.h"

#include "testing/Corpus.h"
#include "testing/FolderListing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using grixtest::List;
using grixtest::Listing;

std::vector<std::string> AsidesKept(const fs::path& inFolder)
{
    std::vector<std::string> asides;
    for (const AsideFolder::Kept& kept : AsideFolder::GiveBack(inFolder.string()))
        asides.push_back(kept.aside + " for " + kept.name);
    return asides;
}

} // namespace

TEST(AsideFolder, TheCleanUpGivesAFolderBackOnlyWhereNothingOfTheUsersIsReplaced)
{
    const std::string aside = "Book.grix-aside-7";
    struct Case {
        const char* what;
        Listing before;
        mode_t bookMode; // of the folder "Book" laid out, 0: as made
        Listing after;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"nothing at its name", {{aside, "/"}, {aside + "/One", "1"}}, 0, {{"Book", "/"}, {"Book/One", "1"}}, {}},
        {"the empty private folder a killed save claimed the name with", {{"Book", "/"}, {aside + "/One", "1"}},
            0700, {{"Book", "/"}, {"Book/One", "1"}}, {}},
        {"an empty folder of the user's", {{"Book", "/"}, {aside + "/One", "1"}}, 0755,
            {{"Book", "/"}, {aside, "/"}, {aside + "/One", "1"}}, {aside + " for Book"}},
        {"a private folder of the user's that holds something", {{"Book/Two", "2"}, {aside + "/One", "1"}}, 0700,
            {{"Book", "/"}, {"Book/Two", "2"}, {aside, "/"}, {aside + "/One", "1"}}, {aside + " for Book"}},
        {"a file of the user's", {{"Book", "user's"}, {aside + "/One", "1"}}, 0,
            {{"Book", "user's"}, {aside, "/"}, {aside + "/One", "1"}}, {aside + " for Book"}},
        {"a link of the user's", {{"Book", "-> /nowhere"}, {aside + "/One", "1"}}, 0,
            {{"Book", "-> /nowhere"}, {aside, "/"}, {aside + "/One", "1"}}, {aside + " for Book"}},
        {"an empty one beside the folder: nothing of the user's, it goes", {{"Book/One", "1"}, {aside, "/"}}, 0,
            {{"Book", "/"}, {"Book/One", "1"}}, {}},
        {"a name cut short: not known whole", {{"Boo.grix-aside-cut-7/One", "1"}}, 0,
            {{"Boo.grix-aside-cut-7", "/"}, {"Boo.grix-aside-cut-7/One", "1"}}, {"Boo.grix-aside-cut-7 for Boo"}},
        {"names of no folder set aside",
            {{"Book.grix-aside-/One", "1"}, {"Book.grix-aside-7x/One", "1"}, {".grix-aside-7/One", "1"}}, 0,
            {{"Book.grix-aside-", "/"}, {"Book.grix-aside-/One", "1"}, {"Book.grix-aside-7x", "/"},
                {"Book.grix-aside-7x/One", "1"}, {".grix-aside-7", "/"}, {".grix-aside-7/One", "1"}},
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        grixtest::Lay(scratch.Path(), c.before);
        if (c.bookMode != 0) {
            ASSERT_EQ(::chmod((scratch.Path() / "Book").c_str(), c.bookMode), 0);
        }
        EXPECT_EQ(AsidesKept(scratch.Path()), c.kept);
        EXPECT_EQ(List(scratch.Path()), c.after);
    }
}

// Set aside, a folder keeps its name in its new one (cut at a whole character where the disk has
// no room for all of it, and marked so); while its replace holds it no clean-up takes it, after
// that one gives it back.
TEST(AsideFolder, AFolderSetAsideCarriesItsNameAndIsHeldUntilItsReplaceEnds)
{
    struct Case {
        const char* what;
        std::string name;
        std::string mark;       // what follows the name it carries
        bool givenBack;         // by the clean-up, once nothing holds it
    };
    const Case cases[] = {
        {"a name", "Book.cwk[from Excel]", ".grix-aside-", true},
        {"a name the disk has no room to carry whole", fs::path(std::u16string(125, u'\u0416')).string(),
            ".grix-aside-cut-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        const fs::path target = scratch.Path() / c.name;
        grixtest::Lay(target, {{"One", "1"}});
        std::string leaf;
        {
            AsideFolder::SetAside aside;
            ASSERT_EQ(aside.Move(target.string()), noErr);
            leaf = fs::path(aside.Path()).filename().string();
            const size_t mark = leaf.find(c.mark);
            ASSERT_NE(mark, std::string::npos) << leaf;
            EXPECT_LE(leaf.size(), 255u);
            EXPECT_EQ(c.name.compare(0, mark, leaf, 0, mark), 0) << "the name it stands for, or its start";
            EXPECT_EQ(mark % 2, 0u) << "whole two-byte characters";
            EXPECT_EQ(List(scratch.Path()), (Listing {{leaf, "/"}, {leaf + "/One", "1"}}));
            EXPECT_TRUE(AsidesKept(scratch.Path()).empty());
            EXPECT_EQ(List(scratch.Path()), (Listing {{leaf, "/"}, {leaf + "/One", "1"}})) << "held: not given back";
        }
        const std::vector<std::string> kept = AsidesKept(scratch.Path());
        if (c.givenBack) {
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(List(scratch.Path()), (Listing {{c.name, "/"}, {c.name + "/One", "1"}}));
        } else {
            EXPECT_EQ(kept.size(), 1u);
            EXPECT_EQ(List(scratch.Path()), (Listing {{leaf, "/"}, {leaf + "/One", "1"}}));
        }
    }
}
