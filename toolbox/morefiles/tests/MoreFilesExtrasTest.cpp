/*
 * Runs GetDirItems against real folders made in a scratch directory. SetUp creates an empty
 * Listing folder and keeps the directory ID of its parent, since the calls name the folder by
 * parent ID and name. Most tests then fill Listing and page through it with ListAll, which gathers
 * batch sizes and names; the last calls GetDirItems directly to pin its error codes and what it
 * leaves in the found count.
 */
#include "toolbox/morefiles/MoreFilesExtras.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The length comes from the leading byte, so the string needs no terminator.
std::string Text(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

// The bytes live inside the object, so the pointer it converts to is valid only while the object
// lives; a temporary in a call's arguments lasts until that call returns. The text must fit the
// one length byte, 255 characters at most.
struct PStr {
    explicit PStr(const std::string& text)
    {
        bytes[0] = UInt8(text.size());
        text.copy(reinterpret_cast<char*>(bytes + 1), text.size());
    }
    operator const unsigned char*() const { return bytes; }
    Str255 bytes = {};
};

// Gives 0 when either call fails, which SetUp takes as a failed lookup.
long DirIDOf(const fs::path& folder)
{
    FSRef ref;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, nullptr) != noErr)
        return 0;
    FSCatalogInfo info;
    if (FSGetCatalogInfo(&ref, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr)
        return 0;
    return long(info.nodeID);
}

class GetDirItemsTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFolder = mScratch.Path() / "Listing";
        fs::create_directories(mFolder);
        mParentID = DirIDOf(mScratch.Path());
        ASSERT_NE(mParentID, 0);
    }
    void MakeFolders(int count)
    {
        for (int i = 0; i < count; ++i)
            fs::create_directory(mFolder / ("Folder" + std::to_string(i)));
    }
    void MakeFile(const std::string& name) { std::ofstream(mFolder / name) << "x"; }

    // Every item in batches of batchSize; the sizes of the batches in order.
    std::vector<SInt16> ListAll(Boolean files, Boolean folders, SInt16 batchSize, std::set<std::string>& names)
    {
        std::vector<SInt16> batches;
        std::vector<FSSpec> specs(static_cast<size_t>(batchSize));
        SInt16 index = 1;
        // The bound ends the loop even if the index stopped advancing.
        for (int guard = 0; guard < 100; ++guard) {
            SInt16 found = -1;
            const OSErr err = GetDirItems(kGrixVolumeRefNum, mParentID, PStr("Listing"), files, folders, specs.data(),
                batchSize, &found, &index);
            if (err != noErr) {
                EXPECT_EQ(err, fnfErr);
                break;
            }
            batches.push_back(found);
            for (SInt16 i = 0; i < found; ++i) {
                EXPECT_EQ(SInt32(specs[size_t(i)].parID), DirIDOf(mFolder)); // a copy: the field is packed
                names.insert(Text(specs[size_t(i)].name));
            }
            // A short batch means the listing ran out, so no further call is made: 45 folders by
            // 20 end after the batch of 5.
            if (found < batchSize)
                break;
        }
        return batches;
    }

    grixtest::ScratchDir mScratch;
    fs::path mFolder;
    long mParentID = 0;
};

TEST_F(GetDirItemsTest, ListsFoldersInBatches)
{
    MakeFolders(45);
    MakeFile("a file");
    std::set<std::string> names;
    const std::vector<SInt16> batches = ListAll(false, true, 20, names);
    // The file uses up an index but no slot in a batch, so the first two batches still come back
    // full.
    EXPECT_EQ(batches, (std::vector<SInt16> {20, 20, 5}));
    EXPECT_EQ(names.size(), 45u);
    EXPECT_EQ(names.count("a file"), 0u);
    EXPECT_EQ(names.count("Folder44"), 1u);
}

TEST_F(GetDirItemsTest, ExactMultipleEndsWithAnEmptyBatch)
{
    MakeFolders(20);
    std::set<std::string> names;
    const std::vector<SInt16> batches = ListAll(false, true, 20, names);
    // The full batch leads to a second call, which stores nothing and returns fnfErr, so no zero
    // is added to the list.
    EXPECT_EQ(batches, (std::vector<SInt16> {20}));
    EXPECT_EQ(names.size(), 20u);
}

TEST_F(GetDirItemsTest, FilesOnlyOrBoth)
{
    MakeFolders(2);
    MakeFile("one");
    MakeFile("two");
    std::set<std::string> files, both;
    ListAll(true, false, 20, files);
    EXPECT_EQ(files, (std::set<std::string> {"one", "two"}));
    ListAll(true, true, 20, both);
    EXPECT_EQ(both.size(), 4u);
}

TEST_F(GetDirItemsTest, RefusesBadRequests)
{
    FSSpec specs[4];
    SInt16 found = 7, index = 1;
    struct Case {
        const char* what;
        const char* folder;
        Boolean files, folders;
        SInt16 count;
        SInt16 startIndex;
        OSErr expected;
    };
    std::ofstream(mScratch.Path() / "plain") << "x";
    const Case cases[] = {
        {"missing folder", "Nowhere", false, true, 4, 1, dirNFErr},
        {"a file, not a folder", "plain", false, true, 4, 1, dirNFErr},
        {"nothing asked for", "Listing", false, false, 4, 1, paramErr},
        {"no room", "Listing", false, true, 0, 1, paramErr},
        {"index before the first", "Listing", false, true, 4, 0, paramErr},
        {"empty folder", "Listing", false, true, 4, 1, fnfErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, because a listing that reaches the folder's end writes both values
        // back.
        index = c.startIndex;
        found = 7;
        EXPECT_EQ(GetDirItems(kGrixVolumeRefNum, mParentID, PStr(c.folder), c.files, c.folders, specs, c.count,
                      &found, &index),
            c.expected);
        // Running out of items still stores the count, here 0; the other errors return before
        // anything is written, so the 7 survives.
        if (c.expected == fnfErr)
            EXPECT_EQ(found, 0);
        else
            EXPECT_EQ(found, 7) << "untouched on failure";
    }
}

} // namespace
