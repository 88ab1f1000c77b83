#include "toolbox/launch/DesktopDefaults.h"

#include "toolbox/files/Files.h"

#include "testing/Corpus.h"
#include "testing/ProgramRun.h"
#include "testing/RecordingLauncher.h"
#include "toolbox/launch/Processes.h"
#include "toolbox/launch/UserMimeApps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace grix::launch;
using grixtest::ReadFile;
using grixtest::WriteFile;

namespace {

// A desktop of the test's own: the user's and the system's configuration and data folders.
class DesktopDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mConfig = mScratch.Path() / "config";
        mData = mScratch.Path() / "data";
        mSystemConfig = mScratch.Path() / "etc";
        mSystemData = mScratch.Path() / "usr";
        fs::create_directories(mConfig);
        ::setenv("XDG_CONFIG_HOME", mConfig.c_str(), 1);
        ::setenv("XDG_DATA_HOME", mData.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", mSystemConfig.c_str(), 1);
        ::setenv("XDG_DATA_DIRS", ("relative:" + mSystemData.string()).c_str(), 1);
        ::setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS",
                 "XDG_CURRENT_DESKTOP"})
            ::unsetenv(name);
    }
    void Install(const fs::path& inFolder, const std::string& inPlace, const std::string& inKeys)
    {
        WriteFile(inFolder / "applications" / inPlace, "[Desktop Entry]\nType=Application\n" + inKeys);
    }

    grixtest::ScratchDir mScratch;
    fs::path mConfig, mData, mSystemConfig, mSystemData;
};

} // namespace

TEST_F(DesktopDefaultsTest, TheProgramOfATypeFollowsTheDesktopsLists)
{
    Install(mSystemData, "libreoffice-calc.desktop", "Name=LibreOffice Calc\nName[de]=LibreOffice Tabelle\n");
    Install(mSystemData, "org.gnumeric.gnumeric.desktop", "Name=Gnumeric\n");
    Install(mData, "vendor/viewer.desktop", "Name=Viewer\n");
    Install(mSystemData, "hidden.desktop", "Name=Hidden\nHidden=true\n");
    Install(mSystemData, "nameless.desktop", "Exec=nameless\n");
    WriteFile(mConfig / "mimeapps.list", "# the user's\n[Added Associations]\ntext/csv=org.gnumeric.gnumeric.desktop;\n"
                                         "[Default Applications]\n"
                                         "text/csv = missing.desktop;libreoffice-calc.desktop;\n"
                                         "application/x-hidden=hidden.desktop\n"
                                         "application/x-nameless=nameless.desktop\n"
                                         "[Removed Associations]\ntext/x-removed=libreoffice-calc.desktop;\n");
    WriteFile(mSystemConfig / "mimeapps.list", "[Default Applications]\ntext/csv=org.gnumeric.gnumeric.desktop\n"
                                               "application/vnd.ms-excel=org.gnumeric.gnumeric.desktop\n");
    WriteFile(mSystemConfig / "xfce-mimeapps.list", "[Default Applications]\n"
                                                    "application/vnd.ms-excel=libreoffice-calc.desktop\n");
    WriteFile(mData / "applications" / "mimeapps.list", "[Added Associations]\n"
                                                        "text/tab-separated-values=vendor-viewer.desktop;\n");
    WriteFile(mSystemData / "applications" / "mimeinfo.cache",
        "[MIME Cache]\napplication/x-cached=missing.desktop;org.gnumeric.gnumeric.desktop;\n"
        "text/x-removed=libreoffice-calc.desktop;\n");
    struct Case {
        const char* type;
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {"text/csv", "libreoffice-calc.desktop", "LibreOffice Calc"}, // the user's first installed default
        {"application/vnd.ms-excel", "libreoffice-calc.desktop", "LibreOffice Calc"}, // the desktop's own list
        {"text/tab-separated-values", "vendor-viewer.desktop", "Viewer"}, // an association, in a subfolder
        {"application/x-cached", "org.gnumeric.gnumeric.desktop", "Gnumeric"}, // a program that declares it
        {"application/x-nameless", "nameless.desktop", "nameless"},
        {"text/x-removed", "", ""},
        {"application/x-hidden", "", ""},
        {"application/x-unknown", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const DesktopProgram program = DefaultProgram(c.type);
        EXPECT_EQ(program.id, c.id);
        EXPECT_EQ(program.name, c.name);
    }
    EXPECT_EQ(DesktopEntryId("Grix"), "grix.desktop");
    EXPECT_EQ(DesktopEntryId("My App!"), "my-app-.desktop");
    EXPECT_EQ(DesktopToken(""), "app");
    EXPECT_EQ(OwnMIMEType("Grix", ".xl"), "application/x-grix-xl");
}

// Without a default or an association, a program whose desktop entry lists the type in MimeType
// opens it, also where no mimeinfo.cache was made: the data folders' caches first, then their
// entries, each in the folders' order. A removed association, a hidden entry, one hidden by an
// entry of its id in a folder before, and one too large to be an entry do not count, nor does the
// caller's own entry.
TEST_F(DesktopDefaultsTest, ProgramsWhoseEntriesListATypeOpenIt)
{
    Install(mSystemData, "org.gnumeric.gnumeric.desktop",
        "Name=Gnumeric\nMimeType=text/csv;text/tab-separated-values;application/x-first;application/x-removed;\n");
    Install(mSystemData, "libreoffice-calc.desktop", "Name=LibreOffice Calc\nMimeType=application/x-removed;"
                                                     "application/x-added;application/x-nodisplay\nNoDisplay=true\n");
    Install(mSystemData, "shadowed.desktop", "Name=Shadowed\nMimeType=application/x-shadowed;\n");
    Install(mSystemData, "big.desktop",
        "Name=Big\n#" + std::string(64 * 1024, 'x') + "\nMimeType=application/x-big;\n");
    Install(mData, "shadowed.desktop", "Name=Shadowed\n");
    Install(mData, "gone.desktop", "Name=Gone\nHidden=true\nMimeType=application/x-gone;\n");
    Install(mData, "vendor/viewer.desktop", "Name=Viewer\nMimeType=application/x-vendor;application/x-first;\n");
    Install(mData, "grix.desktop", "Name=Grix\nMimeType=text/csv;application/x-grix;application/x-grix-default;\n");
    WriteFile(mSystemData / "applications" / "mimeinfo.cache",
        "[MIME Cache]\napplication/x-cached=org.gnumeric.gnumeric.desktop;\n"
        "application/x-first=org.gnumeric.gnumeric.desktop;\n");
    WriteFile(mConfig / "mimeapps.list", "[Default Applications]\napplication/x-grix-default=grix.desktop;\n"
                                         "[Added Associations]\napplication/x-added=libreoffice-calc.desktop;\n"
                                         "[Removed Associations]\napplication/x-removed=org.gnumeric.gnumeric.desktop;"
                                         "libreoffice-calc.desktop;\n");
    // The system's list comes after the user's: what it removes stays added by the user's.
    WriteFile(mSystemConfig / "mimeapps.list",
        "[Removed Associations]\napplication/x-added=libreoffice-calc.desktop;\n");
    struct Case {
        const char* type;
        const char* own; // the caller's own entry
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {"text/tab-separated-values", "", "org.gnumeric.gnumeric.desktop", "Gnumeric"}, // no cache lists it
        {"text/csv", "grix.desktop", "org.gnumeric.gnumeric.desktop", "Gnumeric"},      // not the own entry
        {"text/csv", "", "grix.desktop", "Grix"}, // the user's data folder comes first
        {"application/x-grix", "grix.desktop", "", ""},
        {"application/x-grix-default", "grix.desktop", "grix.desktop", "Grix"}, // a default counts
        {"application/x-vendor", "", "vendor-viewer.desktop", "Viewer"},
        {"application/x-first", "", "org.gnumeric.gnumeric.desktop", "Gnumeric"}, // caches before entries
        {"application/x-cached", "", "org.gnumeric.gnumeric.desktop", "Gnumeric"}, // the cache counts as before
        {"application/x-nodisplay", "", "libreoffice-calc.desktop", "LibreOffice Calc"}, // only out of menus
        {"application/x-added", "", "libreoffice-calc.desktop", "LibreOffice Calc"},
        {"application/x-removed", "", "", ""},
        {"application/x-gone", "", "", ""},
        {"application/x-shadowed", "", "", ""},
        {"application/x-big", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.own);
        const DesktopProgram program = DefaultProgram(c.type, c.own);
        EXPECT_EQ(program.id, c.id);
        EXPECT_EQ(program.name, c.name);
    }
    // The desktop's own helper, where it is installed, names the same programs. (Not compared: it
    // reads the entries without removals, hidden entries or ids that hide others, and names an entry
    // of a subfolder by its file name.)
    if (grix::launch::ProgramExists("xdg-mime")) {
        for (const char* type :
            {"text/tab-separated-values", "text/csv", "application/x-first", "application/x-cached"}) {
            SCOPED_TRACE(type);
            const grixtest::ProgramResult query =
                grixtest::RunProgram({"/usr/bin/env", "xdg-mime", "query", "default", type}, mScratch.Path());
            EXPECT_EQ(query.out, DefaultProgram(type).id + "\n") << query.err;
        }
    }
}

// Only the program's own defaults of the types go; everything else of the file stays as it was.
TEST_F(DesktopDefaultsTest, ForgettingADefaultLeavesTheRestOfTheUsersList)
{
    const fs::path list = mConfig / "mimeapps.list";
    EXPECT_EQ(ForgetDefaultProgram("grix.desktop", {"text/csv"}), noErr);
    EXPECT_FALSE(fs::exists(list)) << "nothing to take out, nothing written";
    WriteFile(list, "[Added Associations]\ntext/csv=grix.desktop;\n"
                    "\n# a comment\n[Default Applications]\n"
                    "text/csv=grix.desktop\n"
                    "application/vnd.ms-excel=grix.desktop;org.gnumeric.gnumeric.desktop;\n"
                    "text/plain=grix.desktop;\n"
                    "text/tab-separated-values=libreoffice-calc.desktop;\n");
    ASSERT_EQ(ForgetDefaultProgram("grix.desktop",
                  {"text/csv", "application/vnd.ms-excel", "text/tab-separated-values"}), noErr);
    EXPECT_EQ(ReadFile(list), "[Added Associations]\ntext/csv=grix.desktop;\n"
                              "\n# a comment\n[Default Applications]\n"
                              "application/vnd.ms-excel=org.gnumeric.gnumeric.desktop;\n"
                              "text/plain=grix.desktop;\n"
                              "text/tab-separated-values=libreoffice-calc.desktop;\n");
}

// A default is the type's one line in the user's list, which keeps every other line; a list that
// does not exist yet is made.
TEST_F(DesktopDefaultsTest, DefaultsAreWrittenIntoTheUsersList)
{
    const fs::path list = mConfig / "mimeapps.list";
    fs::remove_all(mConfig);
    EXPECT_EQ(SetDefaultProgram("grix.desktop", {}), noErr);
    EXPECT_FALSE(fs::exists(list));
    ASSERT_EQ(SetDefaultProgram("grix.desktop", {"text/csv"}), noErr);
    EXPECT_EQ(ReadFile(list), "[Default Applications]\ntext/csv=grix.desktop;\n");

    WriteFile(list, "# the user's\n[Added Associations]\ntext/csv=org.gnumeric.gnumeric.desktop;\n\n"
                    "[Default Applications]\n"
                    "text/csv = grix.desktop;org.gnumeric.gnumeric.desktop;\n"
                    "text/plain=gedit.desktop\n"
                    "text/csv=old.desktop\n"
                    "\n[Removed Associations]\ntext/x-removed=libreoffice-calc.desktop;\n");
    ASSERT_EQ(SetDefaultProgram("libreoffice-calc.desktop", {"text/csv", "application/vnd.ms-excel"}), noErr);
    EXPECT_EQ(ReadFile(list), "# the user's\n[Added Associations]\ntext/csv=org.gnumeric.gnumeric.desktop;\n\n"
                              "[Default Applications]\n"
                              "text/csv=libreoffice-calc.desktop;\n"
                              "text/plain=gedit.desktop\n"
                              "application/vnd.ms-excel=libreoffice-calc.desktop;\n"
                              "\n[Removed Associations]\ntext/x-removed=libreoffice-calc.desktop;\n");

    // Another group only: the defaults get their own group at the end.
    WriteFile(list, "[Added Associations]\ntext/csv=grix.desktop;\n");
    ASSERT_EQ(SetDefaultProgram("grix.desktop", {"text/csv"}), noErr);
    EXPECT_EQ(ReadFile(list), "[Added Associations]\ntext/csv=grix.desktop;\n\n[Default Applications]\n"
                              "text/csv=grix.desktop;\n");
    // What the desktop's own helper reads from it, where it is installed.
    if (grix::launch::ProgramExists("xdg-mime")) {
        Install(mData, "grix.desktop", "Name=Grix\nMimeType=text/csv;\n");
        const grixtest::ProgramResult query =
            grixtest::RunProgram({"/usr/bin/env", "xdg-mime", "query", "default", "text/csv"}, mScratch.Path());
        EXPECT_EQ(query.out, "grix.desktop\n") << query.err;
    }
}

// The list is rewritten only under its lock, which another program may hold: a live holder's lock
// is waited for (here not at all), a holder that is gone leaves a lock that is taken over. A list
// the user made read-only is left as it is.
TEST_F(DesktopDefaultsTest, TheListIsWrittenUnderItsLockAndNotWhenReadOnly)
{
    const fs::path list = mConfig / "mimeapps.list", lock = mConfig / "mimeapps.list.lock";
    const std::string before = "[Default Applications]\ntext/csv=libreoffice-calc.desktop;\n";
    WriteFile(list, before);
    const auto edit = [](std::vector<std::string>& ioLines) {
        ioLines.push_back("text/plain=grix.desktop;");
        return true;
    };
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);

    // A program of this host that runs (this one) holds it.
    WriteFile(lock, std::to_string(::getpid()) + "\nkwrite\n" + host + "\n");
    EXPECT_EQ(EditUserMimeApps(edit, 0), fBsyErr);
    EXPECT_EQ(ReadFile(list), before);
    EXPECT_TRUE(fs::exists(lock)) << "another's lock stays";

    // Its program is gone (a process that ended): the lock is stale.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    WriteFile(lock, std::to_string(ended) + "\nkwrite\n" + host + "\n");
    ASSERT_EQ(EditUserMimeApps(edit, 0), noErr);
    EXPECT_EQ(ReadFile(list), before + "text/plain=grix.desktop;\n");
    EXPECT_FALSE(fs::exists(lock)) << "released";
    EXPECT_EQ(grixtest::NamesIn(mConfig), std::vector<std::string> {"mimeapps.list"}) << "written apart, renamed";

    // Read-only: left as it is, even for root.
    ASSERT_EQ(::chmod(list.c_str(), 0444), 0);
    EXPECT_EQ(SetDefaultProgram("grix.desktop", {"text/csv"}), wrPermErr);
    EXPECT_EQ(ForgetDefaultProgram("libreoffice-calc.desktop", {"text/csv"}), wrPermErr);
    EXPECT_EQ(ReadFile(list), before + "text/plain=grix.desktop;\n");
    EXPECT_FALSE(fs::exists(lock));
}
