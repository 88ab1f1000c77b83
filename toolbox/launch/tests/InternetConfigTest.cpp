#include "toolbox/launch/InternetConfig.h"

#include "toolbox/memory/MacMemory.h"

#include "testing/Corpus.h"
#include "testing/RecordingLauncher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const unsigned char kMapping[] = {7, 'M', 'a', 'p', 'p', 'i', 'n', 'g'};

std::string Text(ConstStr255Param inCounted)
{
    return std::string(reinterpret_cast<const char*>(inCounted + 1), inCounted[0]);
}

void SetText(Str255 outCounted, const std::string& inText)
{
    outCounted[0] = UInt8(inText.size());
    std::memcpy(outCounted + 1, inText.data(), inText.size());
}

std::string ReadText(const fs::path& inPath)
{
    std::ifstream in(inPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A desktop of its own: the user's and the system's MIME globs, and the recording launcher.
class InternetConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mData = mScratch.Path() / "data";
        const fs::path system = mScratch.Path() / "system";
        fs::create_directories(mData / "mime");
        fs::create_directories(system / "mime");
        std::ofstream(system / "mime" / "globs2") << "# comment\n"
                                                     "50:application/vnd.ms-excel:*.xls\n"
                                                     "50:text/csv:*.csv\n"
                                                     "40:text/x-comma:*.csv\n"
                                                     "50:application/x-pattern:foo*.bar\n"
                                                     "50:application/x-class:*.[ab]\n"
                                                     "30:text/plain:*.txt:cs\n"
                                                     "broken line\n";
        std::ofstream(mData / "mime" / "globs2") << "60:text/x-users-csv:*.csv\n";
        ::setenv("XDG_DATA_HOME", mData.c_str(), 1);
        ::setenv("XDG_DATA_DIRS", system.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (mScratch.Path() / "config").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_DATA_DIRS");
        ::unsetenv("XDG_CONFIG_HOME");
    }

    grixtest::ScratchDir mScratch;
    fs::path mData;
};

} // namespace

TEST_F(InternetConfigTest, ReadsTheDesktopsExtensionsOnce)
{
    ICInstance ic = nullptr;
    ASSERT_EQ(ICStart(&ic, 'Grix'), noErr);
    ASSERT_EQ(ICBegin(ic, icReadOnlyPerm), noErr);
    Handle mapping = NewHandle(0);
    ICAttr attr = 1;
    ASSERT_EQ(ICFindPrefHandle(ic, kMapping, &attr, mapping), noErr);
    long count = 0;
    ASSERT_EQ(ICCountMapEntries(ic, mapping, &count), noErr);
    ASSERT_EQ(count, 3);
    // The user's folder comes first; patterns that are not plain extensions are left out.
    const std::pair<std::string, std::string> expected[] = {
        {".csv", "text/x-users-csv"}, {".xls", "application/vnd.ms-excel"}, {".txt", "text/plain"}};
    for (long i = 1; i <= count; ++i) {
        ICMapEntry entry{};
        long pos = 0;
        ASSERT_EQ(ICGetIndMapEntry(ic, mapping, i, &pos, &entry), noErr);
        EXPECT_EQ(pos, i);
        EXPECT_EQ(Text(entry.extension), expected[i - 1].first);
        EXPECT_EQ(Text(entry.MIMEType), expected[i - 1].second);
        EXPECT_EQ(entry.fileCreator, OSType('????'));
    }
    ICMapEntry entry{};
    EXPECT_EQ(ICGetIndMapEntry(ic, mapping, 4, nullptr, &entry), icPrefNotFoundErr);
    EXPECT_EQ(ICGetIndMapEntry(ic, mapping, 0, nullptr, &entry), icPrefNotFoundErr);
    EXPECT_EQ(ICBegin(ic, icReadWritePerm), icPermErr); // one access at a time
    // Writing needs a read-write access.
    EXPECT_EQ(ICSetPrefHandle(ic, kMapping, kICAttrNoChange, mapping), icPermErr);
    const unsigned char other[] = {5, 'O', 't', 'h', 'e', 'r'};
    EXPECT_EQ(ICFindPrefHandle(ic, other, &attr, mapping), icPrefNotFoundErr);
    EXPECT_EQ(ICEnd(ic), noErr);
    EXPECT_EQ(ICFindPrefHandle(ic, kMapping, &attr, mapping), icPermErr);
    DisposeHandle(mapping);
    ICStop(ic);
}

TEST_F(InternetConfigTest, RegistersTheEntriesTheApplicationOwns)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    ICInstance ic = nullptr;
    ASSERT_EQ(ICStart(&ic, 'Grix'), noErr);
    ASSERT_EQ(ICBegin(ic, icReadWritePerm), noErr);
    Handle mapping = NewHandle(0);
    ASSERT_EQ(ICFindPrefHandle(ic, kMapping, nullptr, mapping), noErr);
    // Re-point .xls; add .xl, which the desktop has no type for.
    ICMapEntry entry{};
    long pos = 0;
    ASSERT_EQ(ICGetIndMapEntry(ic, mapping, 2, &pos, &entry), noErr);
    entry.fileCreator = entry.postCreator = 'Grix';
    SetText(entry.creatorAppName, "Grix");
    ASSERT_EQ(ICSetMapEntry(ic, mapping, pos, &entry), noErr);
    ICMapEntry added{};
    added.fileType = 'XLS ';
    added.fileCreator = added.postCreator = 'Grix';
    added.flags = 13;
    SetText(added.extension, ".xl");
    SetText(added.entryName, "Excel <old> & worksheet");
    SetText(added.creatorAppName, "Grix");
    ASSERT_EQ(ICAddMapEntry(ic, mapping, &added), noErr);
    long count = 0;
    ASSERT_EQ(ICCountMapEntries(ic, mapping, &count), noErr);
    EXPECT_EQ(count, 4);
    ASSERT_EQ(ICSetPrefHandle(ic, kMapping, kICAttrNoChange, mapping), noErr);
    ASSERT_EQ(ICEnd(ic), noErr);
    DisposeHandle(mapping);
    ICStop(ic);

    const std::string desktop = ReadText(mData / "applications" / "grix.desktop");
    EXPECT_NE(desktop.find("[Desktop Entry]\nType=Application\nName=Grix\nExec=\""), std::string::npos);
    EXPECT_NE(desktop.find("\" %F\n"), std::string::npos);
    EXPECT_NE(desktop.find("MimeType=application/vnd.ms-excel;application/x-grix-xl;\n"), std::string::npos);
    const std::string package = ReadText(mData / "mime" / "packages" / "grix.xml");
    EXPECT_NE(package.find("<mime-type type=\"application/x-grix-xl\">"), std::string::npos);
    EXPECT_NE(package.find("<comment>Excel &lt;old&gt; &amp; worksheet</comment>"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.xl\" case-sensitive=\"true\"/>"), std::string::npos);
    EXPECT_EQ(package.find("vnd.ms-excel"), std::string::npos); // the desktop declares that one

    const auto calls = launcher.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"update-mime-database", (mData / "mime").string()}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"update-desktop-database", (mData / "applications").string()}));
    EXPECT_EQ(ReadText(mScratch.Path() / "config" / "mimeapps.list"),
        "[Default Applications]\napplication/vnd.ms-excel=grix.desktop;\napplication/x-grix-xl=grix.desktop;\n");
}

TEST_F(InternetConfigTest, OpensURLsWithTheDesktopsOpener)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    ICInstance ic = nullptr;
    ASSERT_EQ(ICStart(&ic, 'Grix'), noErr);
    const char text[] = " <https://example.org/grix?a=1&b=2> ";
    long start = 0, end = long(std::strlen(text));
    const unsigned char hint[] = {0};
    ASSERT_EQ(ICLaunchURL(ic, hint, text, end, &start, &end), noErr);
    const char option[] = "--help";
    start = 0, end = 6;
    EXPECT_EQ(ICLaunchURL(ic, hint, option, 6, &start, &end), icNoURLErr);
    start = end = 0;
    EXPECT_EQ(ICLaunchURL(ic, hint, text, 0, &start, &end), icNoURLErr);
    ICStop(ic);
    const auto calls = launcher.WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.org/grix?a=1&b=2"}));
}
