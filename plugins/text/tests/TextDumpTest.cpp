// Text files read by grix-convert through the built importer bundle, as the
// preferences leave it (Windows Latin 1 for text that is not UTF-8): the texts
// its --dump shows.
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/WesternTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// French, German, Spanish and Portuguese in Mac Roman are read in Mac Roman, in Windows Latin 1 in
// Windows Latin 1, in UTF-8 as UTF-8: small, large and with their letters past the first 64 KiB,
// a stray byte of another encoding read in the file's own. All in one run, as a folder is.
TEST(TextDump, EachFileIsReadInItsOwnPage)
{
    const grixtest::ScratchDir scratch;
    const std::vector<grixtest::WesternTextFile> files = grixtest::WesternTextFiles();
    std::vector<std::string> run = {GRIX_CONVERT, "--keep-loaded", "--dump", scratch.Path().string()};
    for (size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path path = scratch.Path() / (std::to_string(i + 1) + ".csv");
        grixtest::WriteFile(path, files[i].bytes);
        run.push_back(path.string());
    }
    const grixtest::ProgramResult result = grixtest::RunProgram(run, scratch.Path());
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].what);
        const std::string dump = grixtest::ReadFile(scratch.Path() / (std::to_string(i + 1) + ".tsv"));
        EXPECT_EQ(grixtest::DumpedTexts(dump), grixtest::CellsMadeOf<grixtest::DumpPlace>(files[i].text));
    }
}
