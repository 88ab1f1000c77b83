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
    for (const AsideFolder::Kept& kept : AsideFolder::GiveBack(inFolder.string())) {
        const char* why = kept.why == AsideFolder::Kept::Why::kNameTaken ? "taken"
            : kept.why == AsideFolder::Kept::Why::kNameUnknown           ? "unknown"
                                                                         : "not moved";
        asides.push_back(kept.aside + " for " + kept.name + " (" + why + ")");
    }
    return asides;
}

} // namespace

// A name too long to carry the mark is cut ("cut-" marks it) and recorded whole in a file beside
// it of the same number, which goes once the folder is given back or no longer aside.
TEST(AsideFolder, TheCleanUpGivesAFolderBackOnlyWhereNothingOfTheUsersIsReplaced)
{
    const std::string aside = "Book.grix-aside-7";
    const std::string longName = std::string(240, 'L') + "[from Excel]", start = std::string(229, 'L');
    const std::string cut = start + ".grix-aside-cut-7", record = ".grix-aside-name-7";
    struct Case {
        const char* what;
        Listing before;
        mode_t mode; // of the folder "Book", or of the long name, laid out; 0: as made
        Listing after;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"nothing at its name", {{aside, "/"}, {aside + "/One", "1"}}, 0, {{"Book", "/"}, {"Book/One", "1"}}, {}},
        {"the empty private folder a killed save claimed the name with", {{"Book", "/"}, {aside + "/One", "1"}},
            0700, {{"Book", "/"}, {"Book/One", "1"}}, {}},
        {"an empty folder of the user's", {{"Book", "/"}, {aside + "/One", "1"}}, 0755,
            {{"Book", "/"}, {aside, "/"}, {aside + "/One", "1"}}, {aside + " for Book (taken)"}},
        {"a private folder of the user's that holds something", {{"Book/Two", "2"}, {aside + "/One", "1"}}, 0700,
            {{"Book", "/"}, {"Book/Two", "2"}, {aside, "/"}, {aside + "/One", "1"}}, {aside + " for Book (taken)"}},
        {"a file of the user's", {{"Book", "user's"}, {aside + "/One", "1"}}, 0,
            {{"Book", "user's"}, {aside, "/"}, {aside + "/One", "1"}}, {aside + " for Book (taken)"}},
        {"a link of the user's", {{"Book", "-> /nowhere"}, {aside + "/One", "1"}}, 0,
            {{"Book", "-> /nowhere"}, {aside, "/"}, {aside + "/One", "1"}}, {aside + " for Book (taken)"}},
        {"an empty one beside the folder: nothing of the user's, it goes", {{"Book/One", "1"}, {aside, "/"}}, 0,
            {{"Book", "/"}, {"Book/One", "1"}}, {}},
        {"a cut name, nothing at its name: given back under the name recorded",
            {{cut + "/One", "1"}, {record, longName}}, 0, {{longName, "/"}, {longName + "/One", "1"}}, {}},
        {"a cut name, the empty claim at its name", {{longName, "/"}, {cut + "/One", "1"}, {record, longName}}, 0700,
            {{longName, "/"}, {longName + "/One", "1"}}, {}},
        {"a cut name whose name a file of the user's has: kept with its record, named whole",
            {{longName, "user's"}, {cut + "/One", "1"}, {record, longName}}, 0,
            {{longName, "user's"}, {cut, "/"}, {cut + "/One", "1"}, {record, longName}},
            {cut + " for " + longName + " (taken)"}},
        {"a cut name without its record: not known whole", {{cut + "/One", "1"}}, 0,
            {{cut, "/"}, {cut + "/One", "1"}}, {cut + " for " + start + " (unknown)"}},
        {"a cut name whose record names another: not known whole", {{cut + "/One", "1"}, {record, "Book"}}, 0,
            {{cut, "/"}, {cut + "/One", "1"}, {record, "Book"}}, {cut + " for " + start + " (unknown)"}},
        {"an empty cut one (a claim of the name to set aside) goes with its record",
            {{longName + "/One", "1"}, {cut, "/"}, {record, longName}}, 0,
            {{longName, "/"}, {longName + "/One", "1"}}, {}},
        {"a record of no folder set aside (killed before the folder moved) goes",
            {{longName + "/One", "1"}, {record, longName}}, 0, {{longName, "/"}, {longName + "/One", "1"}}, {}},
        {"names of no folder set aside nor record",
            {{"Book.grix-aside-/One", "1"}, {"Book.grix-aside-7x/One", "1"}, {".grix-aside-7/One", "1"},
                {".grix-aside-name-7x", "user's"}, {".grix-aside-name-8", "user's"}, {record + "/One", "1"}},
            0,
            {{"Book.grix-aside-", "/"}, {"Book.grix-aside-/One", "1"}, {"Book.grix-aside-7x", "/"},
                {"Book.grix-aside-7x/One", "1"}, {".grix-aside-7", "/"}, {".grix-aside-7/One", "1"},
                {".grix-aside-name-7x", "user's"}, {".grix-aside-name-8", "user's"}, {record, "/"},
                {record + "/One", "1"}},
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        grixtest::Lay(scratch.Path(), c.before);
        if (c.mode != 0) {
            const fs::path place = scratch.Path() / (c.before.count(longName) ? longName : "Book");
            ASSERT_EQ(::chmod(place.c_str(), c.mode), 0);
        }
        EXPECT_EQ(AsidesKept(scratch.Path()), c.kept);
        EXPECT_EQ(List(scratch.Path()), c.after);
    }
}

// Set aside, a folder keeps its name in its new one (cut at a whole character where the disk has
// no room for all of it, marked so, and recorded whole beside it); while its replace holds it no
// clean-up takes it, after that one gives it back, and the record goes.
TEST(AsideFolder, AFolderSetAsideCarriesItsNameAndIsHeldUntilItsReplaceEnds)
{
    struct Case {
        const char* what;
        std::string name;
        std::string mark; // what follows the name it carries
    };
    const Case cases[] = {
        {"a name", "Book.cwk[from Excel]", ".grix-aside-"},
        {"a name the disk has no room to carry whole", fs::path(std::u16string(125, u'\u0416')).string(),
            ".grix-aside-cut-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grixtest::ScratchDir scratch;
        const fs::path target = scratch.Path() / c.name;
        grixtest::Lay(target, {{"One", "1"}});
        {
            AsideFolder::SetAside aside;
            ASSERT_EQ(aside.Move(target.string()), noErr);
            const std::string leaf = fs::path(aside.Path()).filename().string();
            const size_t mark = leaf.find(c.mark);
            ASSERT_NE(mark, std::string::npos) << leaf;
            EXPECT_LE(leaf.size(), 255u);
            EXPECT_EQ(c.name.compare(0, mark, leaf, 0, mark), 0) << "the name it stands for, or its start";
            EXPECT_EQ(mark % 2, 0u) << "whole two-byte characters";
            Listing held = {{leaf, "/"}, {leaf + "/One", "1"}};
            if (mark < c.name.size())
                held[".grix-aside-name-" + leaf.substr(mark + c.mark.size())] = c.name;
            EXPECT_EQ(List(scratch.Path()), held);
            EXPECT_TRUE(AsidesKept(scratch.Path()).empty());
            EXPECT_EQ(List(scratch.Path()), held) << "held: not given back";
        }
        EXPECT_TRUE(AsidesKept(scratch.Path()).empty());
        EXPECT_EQ(List(scratch.Path()), (Listing {{c.name, "/"}, {c.name + "/One", "1"}}));
    }
}
