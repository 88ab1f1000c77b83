// Alias records: a file is found again after it was renamed or moved within its
// volume, its path wins while a file is there, and a file that is gone is not.
#include "toolbox/files/FileAlias.h"

#include "testing/Corpus.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Goes from path to FSRef to FSSpec. An FSRef stands for an existing object, so the path must
// exist; a failure is recorded but does not stop the caller.
FSSpec SpecOf(const fs::path& inPath)
{
    FSRef ref;
    FSSpec spec{};
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(inPath.c_str()), &ref, nullptr), noErr) << inPath;
    FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr);
    return spec;
}

// The way back, used to compare a resolved file with the expected path. If either step fails the
// result is empty, which cannot equal the path of a real file.
fs::path PathOf(const FSSpec& inSpec)
{
    FSRef ref;
    UInt8 path[4096];
    if (FSpMakeFSRef(&inSpec, &ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr)
        return {};
    return reinterpret_cast<const char*>(path);
}

TEST(FileAlias, AFileIsFoundWhereverItWentOnItsVolume)
{
    struct Case {
        const char* what;
        // Makes the change on disk and returns the file's new path, or an empty one where no file
        // is left to find.
        std::function<fs::path(const fs::path& root, const fs::path& file)> change; // where the file is now
        OSErr result;
        // Whether the file should be reported at another place than the one recorded.
        bool moved;
    };
    const Case cases[] = {
        {"unchanged", [](const fs::path&, const fs::path& f) { return f; }, noErr, false},
        {"renamed in its folder",
            [](const fs::path&, const fs::path& f) {
                fs::rename(f, f.parent_path() / "Renamed Ledger.xls");
                return f.parent_path() / "Renamed Ledger.xls";
            },
            noErr, true},
        {"moved into a folder below",
            [](const fs::path&, const fs::path& f) {
                fs::create_directories(f.parent_path() / "old" / "1987");
                fs::rename(f, f.parent_path() / "old" / "1987" / "ledger.xls");
                return f.parent_path() / "old" / "1987" / "ledger.xls";
            },
            noErr, true},
        {"moved to a folder beside its own, which then went",
            [](const fs::path& r, const fs::path& f) {
                fs::create_directories(r / "archive");
                fs::rename(f, r / "archive" / "ledger.xls");
                // With the old folder gone too, nothing of the recorded path is left to search
                // from, so the file must be found by other means.
                fs::remove_all(f.parent_path());
                return r / "archive" / "ledger.xls";
            },
            noErr, true},
        {"saved anew under its name (another inode): the path wins",
            [](const fs::path&, const fs::path& f) {
                // The rename keeps the inode with backup.xls, and the next line creates a
                // different file at the old path. Following the inode would give backup.xls; the
                // expected answer is the new file, with moved false.
                fs::rename(f, f.parent_path() / "backup.xls");
                std::ofstream(f) << "new";
                return f;
            },
            noErr, false},
        {"deleted", [](const fs::path&, const fs::path& f) {
             fs::remove(f);
             return fs::path();
         },
            fnfErr, false},
        {"a folder now where it was, the file gone",
            [](const fs::path&, const fs::path& f) {
                fs::remove(f);
                // Something exists at the recorded path again, but a folder must not pass for the
                // file.
                fs::create_directory(f);
                return fs::path();
            },
            fnfErr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so that files left by one change cannot be found in the
        // next.
        grixtest::ScratchDir scratch;
        const fs::path file = scratch.Path() / "books" / "ledger.xls";
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "ledger";
        Handle alias = nullptr;
        // The record has to be made before the change runs, while the file is still at its first
        // place.
        ASSERT_EQ(grix::files::NewFileAlias(SpecOf(file), alias), noErr);
        EXPECT_EQ(grix::files::FileAliasName(alias), "ledger.xls");
        EXPECT_EQ(grix::files::FileAliasPath(alias), file.string());
        const fs::path now = c.change(scratch.Path(), file);
        FSSpec found{};
        bool moved = false;
        EXPECT_EQ(grix::files::ResolveFileAlias(alias, found, moved), c.result);
        // After an error there is no file to compare, so found and moved are looked at on success
        // only.
        if (c.result == noErr) {
            EXPECT_EQ(PathOf(found), now);
            EXPECT_EQ(moved, c.moved);
        }
        // The test owns the record that NewFileAlias allocated; resolving it does not release it.
        DisposeHandle(alias);
    }
}

TEST(FileAlias, DamagedRecordsAndMissingFilesAreRefused)
{
    grixtest::ScratchDir scratch;
    Handle alias = nullptr;
    // With just a volume number filled in, this names no file. Any error will do, but the handle
    // must stay null so that a caller has nothing to dispose of.
    FSSpec missing{};
    missing.vRefNum = -1;
    EXPECT_NE(grix::files::NewFileAlias(missing, alias), noErr);
    EXPECT_EQ(alias, nullptr);
    fs::create_directory(scratch.Path() / "folder");
    EXPECT_EQ(grix::files::NewFileAlias(SpecOf(scratch.Path() / "folder"), alias), fnfErr); // a folder is no file
    // Records of 0, 4, 34 and 40 bytes. The explicit lengths are needed because a string built
    // from a plain literal would end at its first zero byte.
    const std::string damaged[] = {"", "GxAl", std::string("GxAl\0\x01", 6) + std::string(28, '\0'),
        std::string("GxAl\0\x01", 6) + std::string(24, '\0') + std::string("\0\0\x10\0", 4) + "/short"};
    for (const std::string& bytes : damaged) {
        Handle record = NewHandle(Size(bytes.size()));
        if (!bytes.empty())
            std::memcpy(*record, bytes.data(), bytes.size());
        FSSpec found{};
        bool moved = true;
        // Each damaged record must give paramErr rather than fnfErr, which keeps a bad record
        // apart from a file that is gone.
        EXPECT_EQ(grix::files::ResolveFileAlias(record, found, moved), paramErr);
        // Asking a damaged record for its name gives an empty string, so this function needs no
        // separate error result.
        EXPECT_EQ(grix::files::FileAliasName(record), "");
        DisposeHandle(record);
    }
    FSSpec found{};
    bool moved = false;
    EXPECT_EQ(grix::files::ResolveFileAlias(nullptr, found, moved), paramErr);
}

} // namespace
