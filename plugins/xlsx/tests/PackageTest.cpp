// The zip package and its relationships: member look-up, bounded reads of
// damaged and lying members, and targets resolved as package paths.
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/package/CMemberStream.h"
#include "plugins/xlsx/package/CRelationshipsTable.h"
#include "plugins/xlsx/package/CUnzipper.h"
#include "plugins/xlsx/package/PackagePath.h"
#include "plugins/xlsx/package/PartLoading.h"
#include "testing/XlsxTestSupport.h"
#include "plugins/xlsx/xml/XmlDocument.h"
#include "protocol/XPluginProtocol.h"

#include <gtest/gtest.h>

using namespace xlsxtest;

namespace {

std::string Text(const std::vector<UInt8>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Runs the body and returns the code of the LException it throws, or noErr if it ends normally.
// Exceptions of other types pass through and fail the test.
SInt32 ErrorOf(auto&& body)
{
    try {
        body();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return noErr;
}

// The Relationships element is left open; whoever appends entries must also append the closing
// tag.
const char* kRelsHead = "<?xml version=\"1.0\"?><Relationships "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";

} // namespace

// The source is the part that holds the reference, and its folder is the base for relative
// targets. An empty source stands for the package itself, so its targets start at the root.
TEST(PackagePath, ResolvesTargetsAsPackagePaths)
{
    struct Case {
        const char* source;
        const char* target;
        const char* expected; // null: not resolvable
    };
    // From "xl/worksheets/", "../drawings/drawing1.xml" drops "worksheets" and gives
    // "xl/drawings/drawing1.xml". From "xl/", the second ".." of "../../outside.xml" would climb
    // above the root, so there is no result; "/../" does so at once. Empty segments and "."
    // vanish, a fragment is cut off, and a target ending in '/' names no part.
    const Case cases[] = {
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/worksheets/sheet1.xml", "../drawings/drawing1.xml", "xl/drawings/drawing1.xml"},
        {"xl/drawings/drawing1.xml", "../media/image1.png", "xl/media/image1.png"},
        {"xl/workbook.xml", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "./styles.xml", "xl/styles.xml"},
        {"xl/workbook.xml", "worksheets//sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "sheet.xml#A1", "xl/sheet.xml"},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "../../outside.xml", nullptr},
        {"xl/workbook.xml", "/../outside.xml", nullptr},
        {"xl/workbook.xml", "", nullptr},
        {"xl/workbook.xml", "worksheets/", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        const std::optional<std::string> name = ResolvePartName(c.source, c.target);
        if (c.expected) {
            // Stops here when there is no name, because dereferencing an empty optional is
            // undefined.
            ASSERT_TRUE(name.has_value());
            EXPECT_EQ(*name, c.expected);
        } else {
            EXPECT_FALSE(name.has_value());
        }
    }
    // The relationships of a part lie in a "_rels" folder beside it, under its file name plus
    // ".rels". The empty name gives those of the package.
    EXPECT_EQ(RelationshipsPartName("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(RelationshipsPartName("xl/worksheets/sheet1.xml"), "xl/worksheets/_rels/sheet1.xml.rels");
    EXPECT_EQ(RelationshipsPartName(""), "_rels/.rels");
}

TEST(Unzipper, ReadsMembersByNameAndRefusesDamage)
{
    const std::string big(200000, 'x');
    // After name and content come the flag for storing without compression, a declared size and a
    // checksum that replace the true ones.
    const std::string zip = BuildZip({
        {"xl/workbook.xml", "<workbook/>"},
        {"stored.txt", "plain", true},
        {"empty.xml", ""},
        {"XL/Other.xml", "other"},
        {"lies-small.xml", big, false, UInt64(1000)},         // inflates past what it declares
        {"lies-large.xml", "short", false, UInt64(1) << 20}, // declares more than it holds
        {"bad-crc.xml", "content", false, std::nullopt, 0x12345678u},
        {"big.xml", big},
    });
    CUnzipper package(StreamOf(zip));
    std::vector<UInt8> bytes;

    EXPECT_EQ(package.LoadFile("xl/workbook.xml", 1 << 20, bytes), noErr);
    EXPECT_EQ(Text(bytes), "<workbook/>");
    EXPECT_EQ(package.LoadFile("stored.txt", 1 << 20, bytes), noErr);
    EXPECT_EQ(Text(bytes), "plain");
    // Part names compare without regard to ASCII case.
    EXPECT_EQ(package.LoadFile("xl/other.xml", 1 << 20, bytes), noErr);
    EXPECT_EQ(Text(bytes), "other");
    // The pointer leads to the name as the package spells it, not as it was asked for. The
    // assertion guards the dereference that follows.
    ASSERT_NE(package.FindMember("XL/WORKBOOK.XML"), nullptr);
    EXPECT_EQ(*package.FindMember("XL/WORKBOOK.XML"), "xl/workbook.xml");

    struct Case {
        const char* member;
        size_t limit;
        OSErr expected;
    };
    // An empty member counts as unreadable, not as a success with no bytes. big.xml holds 200000
    // bytes against a limit of 1000 and is refused whole, where CMemberStream would deliver the
    // first 1000.
    const Case cases[] = {
        {"missing.xml", 1 << 20, kErrPartMissing},
        {"empty.xml", 1 << 20, kErrPartUnreadable},
        {"lies-small.xml", 1 << 20, kErrPartUnreadable},
        {"lies-large.xml", 1 << 20, kErrPartUnreadable},
        {"bad-crc.xml", 1 << 20, kErrPartUnreadable},
        {"big.xml", 1000, kErrPartUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Old bytes are put in first, so that finding the vector empty proves a failed load clears
        // it.
        bytes.assign(3, 'z');
        EXPECT_EQ(package.LoadFile(c.member, c.limit, bytes), c.expected);
        EXPECT_TRUE(bytes.empty());
    }
    // The package is still usable after every refusal.
    EXPECT_EQ(package.LoadFile("big.xml", 1 << 20, bytes), noErr);
    EXPECT_EQ(bytes.size(), big.size());
}

TEST(Unzipper, RefusesDataThatIsNoZip)
{
    const std::string zip = BuildZip({{"a.xml", "<a/>"}});
    // A zip is found through the directory records at its end. Half an archive has lost them, and
    // the last input has only the signature of a local header followed by zeros.
    const std::string inputs[] = {
        "",
        "Name,Value\r\n1,2\r\n",
        zip.substr(0, zip.size() / 2),
        std::string("PK\x03\x04", 4) + std::string(100, '\0'),
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        // The constructor itself must throw; no member is asked for.
        EXPECT_EQ(ErrorOf([&] { CUnzipper package(StreamOf(input)); }), kErrNotReadable);
    }
}

TEST(Unzipper, StreamsMembersInPiecesAndStopsAtTheLimit)
{
    // The rows come to 308890 bytes, far more than the 5000 that lies.xml declares.
    std::string content;
    for (int i = 0; i < 20000; ++i)
        content += "<row r=\"" + std::to_string(i) + "\"/>";
    const std::string zip = BuildZip({{"sheet.xml", content}, {"lies.xml", content, false, UInt64(5000)}});
    CUnzipper package(StreamOf(zip));
    {
        CMemberStream stream(package, "sheet.xml");
        std::string read;
        // 777 does not divide the content's length, so the last read is a short one of 421 bytes.
        // A read of 0 ends the loop.
        UInt8 piece[777];
        while (const size_t got = stream.Read(piece, sizeof piece))
            read.append(reinterpret_cast<const char*>(piece), got);
        EXPECT_EQ(read, content);
        EXPECT_FALSE(stream.Truncated());
    }
    {
        // The limit is smaller than the buffer, so Read has to cut the piece itself. Reaching the
        // limit is no error: the stream just ends, and Truncated() tells this from the member's
        // real end.
        CMemberStream stream(package, "sheet.xml", 1000);
        UInt8 piece[4096];
        size_t total = 0;
        while (const size_t got = stream.Read(piece, sizeof piece))
            total += got;
        EXPECT_EQ(total, 1000u);
        EXPECT_TRUE(stream.Truncated());
    }
    // The loop has to drain the stream, because the false size can show only once more data comes
    // out than was declared.
    EXPECT_EQ(ErrorOf([&] {
        CMemberStream stream(package, "lies.xml");
        UInt8 piece[4096];
        while (stream.Read(piece, sizeof piece) != 0) {
        }
    }),
        kErrPartUnreadable);
    EXPECT_EQ(ErrorOf([&] { CMemberStream stream(package, "none.xml"); }), kErrPartMissing);
}

TEST(Unzipper, InflatesMembersLongerThanOnePieceOfInputAndRefusesDamagedData)
{
    // Bytes that do not compress: the deflated member spans several pieces of input.
    std::string noise(700000, '\0');
    // A fixed seed makes the same bytes on each run. The top byte is taken because the low bits of
    // such a generator repeat after short periods; the multiplication wraps at 32 bits.
    UInt32 seed = 12345;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 24);
    }
    std::string repeated;
    for (int i = 0; repeated.size() < 3000000; ++i)
        repeated += "<c r=\"A" + std::to_string(i) + "\"><v>" + std::to_string(i * 7) + "</v></c>";
    const std::string zip = BuildZip({{"noise.bin", noise}, {"stored.bin", noise, true}, {"cells.xml", repeated}});
    CUnzipper package(StreamOf(zip));
    std::vector<UInt8> bytes;
    for (const char* member : {"noise.bin", "stored.bin"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(package.LoadFile(member, 1 << 20, bytes), noErr);
        // Comparing inside EXPECT_TRUE keeps a failure from printing 700000 bytes.
        EXPECT_TRUE(Text(bytes) == noise);
    }
    {
        CMemberStream stream(package, "cells.xml");
        std::string read;
        std::vector<UInt8> piece(100000);
        while (const size_t got = stream.Read(piece.data(), piece.size()))
            read.append(reinterpret_cast<const char*>(piece.data()), got);
        EXPECT_TRUE(read == repeated);
    }

    // The first member's data starts after its local header (30 bytes and its name).
    const size_t dataStart = 30 + std::string("noise.bin").size();
    struct Damage {
        const char* what;
        size_t offset;
        char byte;
    };
    // In deflate the three lowest bits of a block's first byte are the last-block flag and the
    // type. Flipping them turns a stored block's type 0 into 3, which is not defined. The second
    // change leaves the block structure intact, so only the checksum can reveal it.
    const Damage damages[] = {
        {"a changed block header", dataStart, char(0x07)},
        {"changed bytes inside a stored block", dataStart + 5000, char(0x5A)},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string damaged = zip;
        // XOR with a nonzero value is certain to change the byte, whatever it was. Each round
        // starts from a fresh copy, so the damages do not add up.
        damaged[damage.offset] = char(damaged[damage.offset] ^ damage.byte);
        CUnzipper damagedPackage(StreamOf(damaged));
        EXPECT_EQ(damagedPackage.LoadFile("noise.bin", 1 << 20, bytes), kErrPartUnreadable);
        EXPECT_TRUE(bytes.empty());
        // The stream hands out pieces before it can know the checksum, so the error may come only
        // at the end and the loop must read that far.
        EXPECT_EQ(ErrorOf([&] {
            CMemberStream stream(damagedPackage, "noise.bin");
            UInt8 piece[4096];
            while (stream.Read(piece, sizeof piece) != 0) {
            }
        }),
            kErrPartUnreadable);
        // The other members are still read.
        EXPECT_EQ(damagedPackage.LoadFile("stored.bin", 1 << 20, bytes), noErr);
    }
}

TEST(Unzipper, WindowServesReadsAnywhereInTheFile)
{
    std::string data(200 * 1024, '\0');
    // i * 7 alone would repeat every 256 bytes; i / 251 shifts the pattern, so bytes read from a
    // wrong offset are noticed. Offset 0 holds 0, offset 256 holds 1.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 251);
    const auto source = StreamOf(data);
    CUnzipper::Window window(*source);
    EXPECT_EQ(window.Length(), SInt64(data.size()));
    struct Case {
        SInt64 at;
        size_t size;
        size_t expected;
    };
    // The order matters, since one window serves all cases in turn: after the end of the file at
    // 204800 it must go back to 131077 and then to 7. The second case covers 65530 to 65541 and so
    // crosses 65536.
    const Case cases[] = {
        {0, 4, 4},                       // a field at the start
        {65530, 12, 12},                 // across the window's end
        {10, 70000, 70000},              // a large read straight through
        {SInt64(data.size()) - 3, 8, 3}, // cut at the end of the file
        {SInt64(data.size()), 4, 0},
        {65536 * 2 + 5, 4, 4},           // backwards after a read further on
        {7, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        ASSERT_TRUE(window.Seek(c.at));
        std::string read(c.size, '\0');
        EXPECT_EQ(window.Read(read.data(), c.size), c.expected);
        EXPECT_EQ(read.substr(0, c.expected), data.substr(size_t(c.at), c.expected));
        // The position moves by the bytes delivered, not by those asked for: from 204797, a read
        // of 8 gets 3 and stops at 204800.
        EXPECT_EQ(window.Position(), c.at + SInt64(c.expected));
    }
    // Seeking to the length itself is allowed, as a case above shows; one byte further is refused
    // and so is a negative position.
    EXPECT_FALSE(window.Seek(-1));
    EXPECT_FALSE(window.Seek(SInt64(data.size()) + 1));
}

TEST(RelationshipsTable, ResolvesRelativeAbsoluteAndParentTargets)
{
    // Targets are resolved against "xl/worksheets/". The second rId1 checks that the first entry
    // with an id wins, and rId5 climbs above the package root.
    const std::string rels = std::string(kRelsHead)
        + "<Relationship Id=\"rId1\" Type=\"t\" Target=\"../drawings/drawing1.xml\"/>"
          "<Relationship Id=\"rId2\" Type=\"t\" Target=\"/xl/media/image1.png\"/>"
          "<Relationship Id=\"rId3\" Type=\"t\" Target=\"comments1.xml\"/>"
          "<Relationship Id=\"rId1\" Type=\"t\" Target=\"duplicate.xml\"/>"
          "<Relationship Id=\"rId4\" Type=\"t\" Target=\"http://example.com/a.png\" TargetMode=\"External\"/>"
          "<Relationship Id=\"rId5\" Type=\"t\" Target=\"../../../../etc/passwd\"/>"
          "<Relationship Type=\"t\" Target=\"no-id.xml\"/>"
          "</Relationships>";
    // comments1.xml is left out on purpose: rId3 resolves to a name, but there is no member to
    // load.
    const std::string zip = BuildZip({
        {"xl/worksheets/_rels/sheet1.xml.rels", rels},
        {"xl/drawings/drawing1.xml", "<wsDr/>"},
        {"xl/media/image1.png", "PNG"},
    });
    CUnzipper package(StreamOf(zip));
    CRelationshipsTable table(package, "xl/worksheets/sheet1.xml");
    // The external target and the one outside the package still count, though FindRelation gives
    // no part for them.
    EXPECT_EQ(table.GetCount(), 5u); // the duplicate and the one without an id are dropped
    EXPECT_EQ(table.FindRelation("rId1").value_or(""), "xl/drawings/drawing1.xml");
    EXPECT_EQ(table.FindRelation("rId2").value_or(""), "xl/media/image1.png");
    EXPECT_EQ(table.FindRelation("rId3").value_or(""), "xl/worksheets/comments1.xml");
    EXPECT_FALSE(table.FindRelation("rId4").has_value());
    EXPECT_FALSE(table.FindRelation("rId5").has_value());
    EXPECT_FALSE(table.FindRelation("rId9").has_value());

    std::vector<UInt8> bytes;
    EXPECT_EQ(table.LoadAsBin("rId2", 1 << 20, bytes), noErr);
    EXPECT_EQ(Text(bytes), "PNG");
    XmlDocument document;
    std::string part;
    // The optional last argument receives the resolved part name, which is the base for that
    // part's own relationships.
    EXPECT_EQ(table.LoadAsXML("rId1", document, &part), noErr);
    EXPECT_EQ(part, "xl/drawings/drawing1.xml");
    // Two different causes share one code: rId3 names a member the package lacks, while rId4 is
    // external and has no part name at all.
    EXPECT_EQ(table.LoadAsXML("rId3", document), kErrPartMissing);
    EXPECT_EQ(table.LoadAsXML("rId4", document), kErrPartMissing);

    // A part without a relationships part has none.
    CRelationshipsTable empty(package, "xl/worksheets/sheet2.xml");
    EXPECT_EQ(empty.GetCount(), 0u);
}
