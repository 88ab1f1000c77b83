// The driver's command line: delimiters, encodings and the options that go together.
#include "bench/convert/ConvertOptions.h"

#include "protocol/SVCallbackData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds a command line as main would receive it and hands back the parser's outcome. The strings
// are taken by value because argv needs writable characters, and a caller's table row must stay
// unchanged.
ParseOutcome Parse(std::vector<std::string> inArgs, ConvertOptions& outOptions, std::string& outError)
{
    // The program's name fills argv[0]. It has to go in before any pointer is taken, since
    // inserting moves the strings and would leave earlier pointers dangling.
    inArgs.insert(inArgs.begin(), "grix-convert");
    std::vector<char*> argv;
    // By reference: a copy would die at the end of each pass and its pointer with it. The pointers
    // hold until Parse returns.
    for (std::string& arg : inArgs)
        argv.push_back(arg.data());
    return ParseConvertOptions(int(argv.size()), argv.data(), outOptions, outError);
}

} // namespace

TEST(ConvertOptions, ReadsDelimitersAndEncodings)
{
    // One command line and what it must leave in the options. The three delimiters are pairs of
    // kind and custom text, the text being empty unless the kind is kSVDelimiterCustom.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        DelimiterChoice importColumn;
        DelimiterChoice exportColumn;
        DelimiterChoice row;
        UInt32 encoding;
        // Rows that leave this out expect the same value that "utf8" gives for the import. Only
        // the last row sets it, to 0 for "macroman".
        UInt32 exportEncoding = 0x08000100;
    };
    // --delimiter sets both column delimiters unless --export-delimiter names the second,
    // whichever comes first. Escapes are doubled here for C++: "\\r\\n" reaches the parser as four
    // characters and must become two bytes, and "\\\\\\t" is also four, giving a backslash and a
    // tab. The row for "windows-latin1" expects the default 0x500, so there only
    // importEncodingGiven tells the two apart.
    const Case cases[] = {
        {"the preferences' defaults", {"in.csv"}, {kSVDelimiterTab, ""}, {kSVDelimiterTab, ""},
            {kSVDelimiterReturn, ""}, 0x500},
        {"named kinds", {"--delimiter", "comma", "--row-delimiter", "return", "in.csv"}, {kSVDelimiterComma, ""},
            {kSVDelimiterComma, ""}, {kSVDelimiterReturn, ""}, 0x500},
        {"export delimiter apart, in either order", {"--export-delimiter", "space", "--delimiter", "comma", "in.csv"},
            {kSVDelimiterComma, ""}, {kSVDelimiterSpace, ""}, {kSVDelimiterReturn, ""}, 0x500},
        {"custom texts with escapes", {"--delimiter", ";;", "--row-delimiter", "\\r\\n", "in.csv"},
            {kSVDelimiterCustom, ";;"}, {kSVDelimiterCustom, ";;"}, {kSVDelimiterCustom, "\r\n"}, 0x500},
        {"a backslash and a tab", {"--delimiter", "\\\\\\t", "in.csv"}, {kSVDelimiterCustom, "\\\t"},
            {kSVDelimiterCustom, "\\\t"}, {kSVDelimiterReturn, ""}, 0x500},
        {"encoding by name", {"--encoding", "windows-latin1", "in.csv"}, {kSVDelimiterTab, ""},
            {kSVDelimiterTab, ""}, {kSVDelimiterReturn, ""}, 0x500},
        {"encoding in hex", {"--encoding", "0x201", "in.csv"}, {kSVDelimiterTab, ""}, {kSVDelimiterTab, ""},
            {kSVDelimiterReturn, ""}, 0x201},
        {"encoding in decimal", {"--encoding", "256", "in.csv"}, {kSVDelimiterTab, ""}, {kSVDelimiterTab, ""},
            {kSVDelimiterReturn, ""}, 256},
        {"UTF-8 by name", {"--encoding", "utf8", "in.csv"}, {kSVDelimiterTab, ""}, {kSVDelimiterTab, ""},
            {kSVDelimiterReturn, ""}, 0x08000100},
        {"the export's encoding", {"--export-encoding", "macroman", "in.csv"}, {kSVDelimiterTab, ""},
            {kSVDelimiterTab, ""}, {kSVDelimiterReturn, ""}, 0x500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so that a value left by one row cannot satisfy the next.
        ConvertOptions options;
        std::string error;
        ASSERT_EQ(Parse(c.args, options, error), ParseOutcome::kRun) << error;
        // An option's value, such as "comma", must not end up among the inputs.
        EXPECT_EQ(options.inputs, std::vector<std::string> {"in.csv"});
        EXPECT_EQ(options.importColumn.kind, c.importColumn.kind);
        EXPECT_EQ(options.importColumn.custom, c.importColumn.custom);
        EXPECT_EQ(options.exportColumn.kind, c.exportColumn.kind);
        EXPECT_EQ(options.exportColumn.custom, c.exportColumn.custom);
        EXPECT_EQ(options.row.kind, c.row.kind);
        EXPECT_EQ(options.row.custom, c.row.custom);
        EXPECT_EQ(options.importEncoding, c.encoding);
        EXPECT_EQ(options.exportEncoding, c.exportEncoding);
        // Named, the import's encoding is a choice for every file, not a default.
        EXPECT_EQ(options.importEncodingGiven, std::find(c.args.begin(), c.args.end(), "--encoding") != c.args.end());
    }
}

TEST(ConvertOptions, ReadsTheRunOptions)
{
    ConvertOptions options;
    std::string error;
    // --export and -o appear together because either one alone is refused. A switch that wrongly
    // took the next word as its value would show up below as an unset option or a wrong input
    // list.
    ASSERT_EQ(Parse({"--app", "A", "--export", "Text", "-o", "out.txt", "--replace", "--current-sheet", "--dump",
                  "cells.tsv", "--sheet-names", "--progress", "--keep-loaded", "--", "-odd name"},
                  options, error),
        ParseOutcome::kRun)
        << error;
    EXPECT_EQ(options.appFolder, "A");
    EXPECT_EQ(options.exportFormat, "Text");
    EXPECT_EQ(options.output, "out.txt");
    EXPECT_TRUE(options.replace);
    EXPECT_TRUE(options.currentSheetOnly);
    EXPECT_EQ(options.dumpPath, "cells.tsv");
    EXPECT_TRUE(options.sheetNames);
    EXPECT_TRUE(options.progress);
    EXPECT_TRUE(options.keepLoaded);
    EXPECT_EQ(options.inputs, std::vector<std::string> {"-odd name"}); // after "--" a name may start with a dash

    // Parses into the options already filled above, so the inputs must be replaced, not added to:
    // "-odd name" has to be gone. Options may also stand between inputs, and "cells" belongs to
    // --dump.
    ASSERT_EQ(Parse({"a.csv", "--dump", "cells", "b.xls", "--", "-c"}, options, error), ParseOutcome::kRun);
    EXPECT_EQ(options.inputs, (std::vector<std::string> {"a.csv", "b.xls", "-c"}));

    // Only --delimiter names the import's column delimiter; without it the file's name may.
    for (auto [args, given] : {std::pair{std::vector<std::string> {"a.csv"}, false},
             {{"--export-delimiter", "comma", "a.csv"}, false}, {{"--delimiter", "tab", "a.csv"}, true}}) {
        ASSERT_EQ(Parse(args, options, error), ParseOutcome::kRun);
        // The first argument differs in each row, so it is enough to name the one that failed.
        EXPECT_EQ(options.importColumnGiven, given) << args.front();
    }
}

// Each refusal must give kError together with a message; the wording is left open.
TEST(ConvertOptions, RefusesWhatCannotRun)
{
    // Each row breaks one rule and is otherwise complete: the two inputs to export come with an
    // output, for instance. The 32 semicolons are one byte over the limit, 99999999999 is beyond
    // the 4294967295 that 32 bits hold, and "x\\" is an x and a backslash with nothing after it to
    // escape.
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"no input", {}},
        {"two inputs to export", {"--export", "4", "-o", "out.txt", "a.csv", "b.csv"}},
        {"two inputs to choose for", {"--which", "a.csv", "b.csv"}},
        {"two inputs to copy", {"--copy", "copy.txt", "a.csv", "b.csv"}},
        {"unknown option", {"--fast", "a.csv"}},
        {"missing value", {"a.csv", "--dump"}},
        {"export without output", {"--export", "4", "a.csv"}},
        {"output without export", {"-o", "out.txt", "a.csv"}},
        {"empty delimiter", {"--delimiter", "", "a.csv"}},
        {"delimiter longer than 31 bytes", {"--delimiter", std::string(32, ';'), "a.csv"}},
        {"unknown escape", {"--delimiter", "\\q", "a.csv"}},
        {"dangling backslash", {"--row-delimiter", "x\\", "a.csv"}},
        {"encoding no number", {"--encoding", "0xZZ", "a.csv"}},
        {"encoding out of range", {"--encoding", "99999999999", "a.csv"}},
        {"export encoding unknown", {"--export-encoding", "klingon", "a.csv"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConvertOptions options;
        // Declared inside the loop, so a message from an earlier row cannot pass for this one's.
        std::string error;
        EXPECT_EQ(Parse(c.args, options, error), ParseOutcome::kError);
        EXPECT_FALSE(error.empty());
    }
    ConvertOptions options;
    std::string error;
    // Help has an outcome of its own and, unlike the empty command line above, is no error without
    // an input.
    EXPECT_EQ(Parse({"--help"}, options, error), ParseOutcome::kHelp);
    EXPECT_EQ(Parse({"--formats"}, options, error), ParseOutcome::kRun); // needs no input
}
