/*
 * Checks that FindFolder takes the preferences and temporary folders from XDG_CONFIG_HOME and
 * TMPDIR, which the test points into a scratch folder. The directory IDs it returns are turned
 * back into paths to compare them.
 */
#include "toolbox/files/Folders.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Climbs from the folder to the root, putting each name in front. The root's own name is the
// volume's and is left out, so the result is a Unix path; an error gives an empty string.
std::string PathOfDir(long dirID)
{
    CInfoPBRec pb = {};
    Str63 name;
    pb.ioNamePtr = name;
    pb.ioDirID = dirID;
    pb.ioFDirIndex = -1;
    std::string path;
    for (int step = 0; step < 64 && pb.ioDirID != fsRtDirID; ++step) {
        if (PBGetCatInfoSync(&pb) != noErr)
            return {};
        path.insert(0, reinterpret_cast<char*>(name + 1), name[0]);
        path.insert(path.begin(), '/');
        pb.ioDirID = pb.ioDrParID;
    }
    return path;
}

TEST(FindFolder, PreferencesAndTemporaryItemsFollowTheEnvironment)
{
    grixtest::ScratchDir scratch;
    const std::string config = (scratch.Path() / "config").string();
    const std::string temp = (scratch.Path() / "tmp").string();
    std::filesystem::create_directory(temp);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("TMPDIR", temp.c_str(), 1);

    SInt16 vRefNum = 0;
    long dirID = 0;
    // The config folder was deliberately not made, so without kCreateFolder it is missing.
    EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID), fnfErr);
    ASSERT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, &vRefNum, &dirID), noErr);
    EXPECT_EQ(PathOfDir(dirID), config);

    ASSERT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &vRefNum, &dirID), noErr);
    const std::string items = PathOfDir(dirID);
    EXPECT_EQ(items.rfind(temp + "/grix-", 0), 0u) << items;
    struct stat info;
    ASSERT_EQ(::stat(items.c_str(), &info), 0);
    // Only the owner may enter the temporary folder, and asking again must return the same one.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    long again = 0;
    ASSERT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &vRefNum, &again), noErr);
    EXPECT_EQ(again, dirID);

    EXPECT_EQ(FindFolder(kOnSystemDisk, 'zzzz', kCreateFolder, &vRefNum, &dirID), paramErr);
    EXPECT_EQ(FindFolder(5, kPreferencesFolderType, kCreateFolder, &vRefNum, &dirID), nsvErr);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("TMPDIR");
}

} // namespace
