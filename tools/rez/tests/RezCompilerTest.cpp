/*
 * Checks the resource compiler from source text to record bytes. Most tests compile a short text
 * in memory and compare the image's records with bytes written out by hand; the one for included
 * data works with real files in a scratch folder. The last runs a table of faulty sources and
 * checks the start of each message, file name and line included.
 */
#include "tools/rez/RezCompiler.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A record is a stretch of a shared byte vector, so its data is cut out by offset and length.
std::vector<UInt8> DataOf(const ResourceRecord& record)
{
    return std::vector<UInt8>(record.bytes->begin() + long(record.offset),
                              record.bytes->begin() + long(record.offset + record.length));
}

TEST(RezCompiler, FieldsAreWrittenBigEndianInOrder)
{
    RezCompiler compiler;
    // In a raw string the backslashes reach the compiler untouched, so \t and \x01 below are its
    // own escapes and not those of C++.
    ASSERT_TRUE(compiler.Compile(R"(
        # a typed record of every kind of field
        resource 'TEST' -5 "Café" purgeable protected {
            int8 -1 int16 0x1234 int32 'ab' type 'TEXT'
            pstring "Hi" cstring "x" chars "yz" hex "0a 0B"
            align 4 pad 2
            strings { "one" "•" }
            count16minus1 { item { int8 7 } item { int8 8 } }
        }
        resource 'STR ' 128 { pstring "tab\there\x01" }
    )", "test.r")) << compiler.Error();
    const auto& records = compiler.Image().records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, ResType('TEST'));
    EXPECT_EQ(records[0].id, -5);
    EXPECT_EQ(records[0].name, "Caf\x8E"); // Mac Roman
    EXPECT_EQ(records[0].attributes, resPurgeable | resProtected);
    // The integers take 11 bytes, the Pascal string 3, the C string 2, chars 2 and hex 2. That
    // makes 20, already a multiple of 4. The code 'ab' has two zero bytes in front because int32
    // writes four.
    const std::vector<UInt8> expected = {
        0xFF, 0x12, 0x34, 0, 0, 'a', 'b', 'T', 'E', 'X', 'T',
        2, 'H', 'i', 'x', 0, 'y', 'z', 0x0A, 0x0B,
        0, 0,                                  // align 4 adds nothing at 20; pad 2
        0, 2, 3, 'o', 'n', 'e', 1, 0xA5,       // the bullet in Mac Roman
        0, 1, 7, 8,                            // two items, count less one
    };
    EXPECT_EQ(DataOf(records[0]), expected);
    // The length 9 counts "tab", the tab character, "here" and the raw byte 1.
    EXPECT_EQ(DataOf(records[1]), (std::vector<UInt8>{9, 't', 'a', 'b', '\t', 'h', 'e', 'r', 'e', 1}));
}

TEST(RezCompiler, SizedBlocksStartWithTheirByteCount)
{
    RezCompiler compiler;
    ASSERT_TRUE(compiler.Compile(R"(
        resource 'PPob' 1 { int16 2 sized32 { type 'pane' sized32 { int16 7 } } sized32 { } }
    )", "test.r")) << compiler.Error();
    // The outer length 10 is 4 bytes of 'pane', 4 of the inner length and 2 of the int16. The
    // empty block still writes its length, 0.
    const std::vector<UInt8> expected = {
        0, 2,
        0, 0, 0, 10, 'p', 'a', 'n', 'e', 0, 0, 0, 2, 0, 7,
        0, 0, 0, 0,
    };
    EXPECT_EQ(DataOf(compiler.Image().records[0]), expected);
}

// The source names the picture without a folder, so it is found only if the compiler looks beside
// the source.
TEST(RezCompiler, FileFieldIncludesBytesAndRecordsTheDependency)
{
    grixtest::ScratchDir scratch;
    {
        // The block closes the stream, so the bytes are in the file before the compiler reads it.
        std::ofstream out(scratch.Path() / "pic.pict", std::ios::binary);
        out << "PICTDATA";
    }
    const std::string source = (scratch.Path() / "a.r").string();
    {
        std::ofstream out(source);
        out << "resource 'PICT' 128 { file \"pic.pict\" }\n";
    }
    RezCompiler compiler;
    ASSERT_TRUE(compiler.CompileFile(source)) << compiler.Error();
    EXPECT_EQ(DataOf(compiler.Image().records[0]), (std::vector<UInt8>{'P', 'I', 'C', 'T', 'D', 'A', 'T', 'A'}));
    // The source comes first, then the file it includes.
    ASSERT_EQ(compiler.Dependencies().size(), 2u);
    EXPECT_EQ(compiler.Dependencies()[1], (scratch.Path() / "pic.pict").string());
}

TEST(RezCompiler, FaultsAreReportedWithTheirLine)
{
    struct Case { const char* fault; const char* text; const char* message; };
    // The messages are beginnings only. In the Mac Roman case C++ turns the escapes into the UTF-8
    // bytes of one Chinese character, which Mac Roman lacks.
    const Case cases[] = {
        {"value out of range", "resource 'TEST' 1 {\n int8 300 }", "s.r:2: value 300 out of range"},
        {"unknown field", "resource 'TEST' 1 { float 1 }", "s.r:1: unknown field float"},
        {"short type", "resource 'TE' 1 { }", "s.r:1: expected a four-character type"},
        {"unclosed text", "resource 'TEST' 1 { pstring \"abc }", "s.r:1: text not closed"},
        {"duplicate", "resource 'TEST' 1 { }\nresource 'TEST' 1 { }", "s.r:2: resource defined twice"},
        {"missing brace", "resource 'TEST' 1 { int8 1", "s.r:1: expected } or a field"},
        {"odd hex", "resource 'TEST' 1 { hex \"ABC\" }", "s.r:1: hex data has an odd number of digits"},
        {"no Mac Roman form", "resource 'TEST' 1 { pstring \"\xE4\xB8\x80\" }", "s.r:1: text has a character without a Mac Roman form"},
        {"long Pascal string", nullptr, "s.r:1: a Pascal string holds at most 255 characters"},
        {"missing file", "resource 'TEST' 1 { file \"/no/such/file\" }", "s.r:1: cannot read /no/such/file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A null text stands for the source built here, whose 256 characters are one more than a
        // Pascal string can hold.
        const std::string text = c.text ? c.text : "resource 'TEST' 1 { pstring \"" + std::string(256, 'a') + "\" }";
        // A new compiler for each case, or the records left by one would count as duplicates in
        // the next.
        RezCompiler compiler;
        EXPECT_FALSE(compiler.Compile(text, "s.r"));
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(compiler.Error().rfind(c.message, 0), 0u) << compiler.Error();
    }
}

} // namespace
