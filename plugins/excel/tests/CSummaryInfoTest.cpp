// The summary-information property set: texts in the set's code page, counts,
// and properties that lie outside the stream.
#include "plugins/excel/compound/CSummaryInfo.h"
#include "plugins/excel/compound/TPPSFile.h"
#include "plugins/excel/tests/support/ExTestStreams.h"
#include "protocol/XPluginProtocol.h"

#include <gtest/gtest.h>

using namespace extest;

namespace {

// The value carries its own type word, so a test can store any type, or a count that disagrees
// with its data.
struct Property {
    UInt32 id;
    Bytes value; // type word and what follows
};

// A VT_LPSTR: the text and its terminator; the count says so unless given.
Bytes StringValue(const std::string& text, UInt32 count = 0)
{
    // A count of 0 stands for the real length with its terminator, so "Ann" is stored with count
    // 4. An explicit 0 therefore cannot be written.
    return LE().U32(30).U32(count ? count : UInt32(text.size() + 1)).Raw(text).U8(0);
}

// A property set with one section holding the properties.
Bytes PropertySet(const std::vector<Property>& properties)
{
    LE values;
    std::vector<UInt32> offsets;
    // Offsets count from the start of the section: its size and property count take 8 bytes, each
    // id and offset pair 8 more. With two properties the first value lies at 24; if that is
    // "Budget", its 15 bytes are padded to 16 and the second lies at 40.
    const UInt32 tableSize = 8 + 8 * UInt32(properties.size());
    for (const Property& p : properties) {
        offsets.push_back(tableSize + UInt32(values.Get().size()));
        values.Raw(p.value);
        while (values.Get().size() % 4)
            values.U8(0);
    }
    LE set;
    // These fields fill 48 bytes, the last being the section's offset at byte 44. The damaged sets
    // below patch fields by these positions, so a change of layout must change them too.
    set.U16(0xFFFE).U16(0).U32(0x00020005).Raw(Bytes(16, 0)).U32(1).Raw(Bytes(16, 0x11)).U32(48);
    set.U32(tableSize + UInt32(values.Get().size())).U32(UInt32(properties.size()));
    for (size_t i = 0; i < properties.size(); ++i)
        set.U32(properties[i].id).U32(offsets[i]);
    set.Raw(values.Get());
    return set;
}

// Takes the length from the handle, as its text has no terminator; a null handle stays distinct
// from an empty one.
std::string Text(Handle h)
{
    return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string("<null>");
}

} // namespace

TEST(CSummaryInfo, ReadsTextsAndCountsInTheSetsCodePage)
{
    struct Case {
        const char* what;
        std::vector<Property> properties;
        std::string title, subject, author;
        SInt32 words;
    };
    // Narrow strings count bytes even in the UTF-16 code page (four characters and a terminator
    // give 10), while wide strings count characters ("Bob" gives 4). Expected texts are in Mac
    // Roman, where é is 8E.
    const Case cases[] = {
        {"plain, any order, other ids between",
            {{4, StringValue("Ann")}, {17, LE().U32(71).U32(1000)}, {2, StringValue("Budget")},
                {15, LE().U32(3).U32(1234)}},
            "Budget", "<null>", "Ann", 1234},
        {"an empty title is none", {{2, StringValue("")}}, "<null>", "<null>", "<null>", 0},
        {"Windows Latin 1 becomes Mac Roman",
            {{1, LE().U32(2).U16(1252)}, {3, StringValue("Caf\xE9")}}, "<null>", "Caf\x8E", "<null>", 0},
        {"Mac Roman stays", {{1, LE().U32(2).U16(10000)}, {3, StringValue("Caf\x8E")}}, "<null>", "Caf\x8E",
            "<null>", 0},
        {"UTF-16 code page",
            {{1, LE().U32(2).U16(1200)}, {2, LE().U32(30).U32(10).Utf16(u"Caf\u00E9").U16(0)}}, "Caf\x8E", "<null>",
            "<null>", 0},
        {"wide strings", {{4, LE().U32(31).U32(4).Utf16(u"Bob").U16(0)}}, "<null>", "<null>", "Bob", 0},
        {"a count past the stream leaves the property out",
            {{2, StringValue("Budget", 7000)}, {4, StringValue("Ann")}}, "<null>", "<null>", "Ann", 0},
        {"a later property replaces an earlier", {{2, StringValue("One")}, {2, StringValue("Two")}},
            "Two", "<null>", "<null>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryInfo info;
        CSummaryInfo::SummaryInfo_Load(PropertySet(c.properties), info);
        EXPECT_EQ(Text(info.title), c.title);
        EXPECT_EQ(Text(info.subject), c.subject);
        EXPECT_EQ(Text(info.author), c.author);
        EXPECT_EQ(info.wordCount, c.words);
        info.Dispose();
        EXPECT_EQ(info.title, nullptr);
    }
}

TEST(CSummaryInfo, DamagedSetsFailOrKeepWhatHolds)
{
    Bytes set = PropertySet({{2, StringValue("Budget")}});
    // A property offset far past the stream, and a property count far above what the table holds.
    Bytes offsetPast = set;
    // Byte 60 is the first property's offset; added to the section's start it exceeds a signed
    // 32-bit value.
    PutLE32(offsetPast, 48 + 12, 0x7FFFFFF0);
    Bytes countPast = set;
    PutLE32(countPast, 48 + 4, 0x10000000);
    Bytes sectionPast = set;
    PutLE32(sectionPast, 44, 0xFFFFFFF0);
    // These two must load without an exception; what they yield is not checked.
    for (const Bytes* bytes : {&offsetPast, &countPast}) {
        SummaryInfo info;
        CSummaryInfo::SummaryInfo_Load(*bytes, info);
        info.Dispose();
    }
    // An unreachable section, or a stream shorter than the 48-byte header, fails the whole load.
    for (const Bytes& bytes : {sectionPast, Bytes(20, 0)}) {
        SummaryInfo info;
        EXPECT_THROW(CSummaryInfo::SummaryInfo_Load(bytes, info), LException);
    }
}

TEST(CSummaryInfo, FindsTheStreamInTheMiniStreamOrInSectors)
{
    // Compound files keep streams under 4096 bytes in the mini stream: the set takes 80 bytes
    // without padding and over 5000 with it.
    for (const size_t padding : {size_t(0), size_t(5000)}) {
        std::vector<Property> properties = {{2, StringValue("Title")}};
        if (padding)
            properties.push_back({6, StringValue(std::string(padding, 'x'))});
        const Bytes file = CompoundFile({{"\5SummaryInformation", PropertySet(properties)}, {"Workbook", Bytes(10, 0)}});
        TPPSFile compound(StreamOf(file));
        SummaryInfo info;
        CSummaryInfo::Get_SummaryInfo(&compound, info);
        EXPECT_EQ(Text(info.title), "Title");
        // Without padding there is no comments property, so a null handle counts as 0.
        EXPECT_EQ(info.comments ? size_t(GetHandleSize(info.comments)) : 0, padding);
        info.Dispose();
    }
    const Bytes withoutSummary = CompoundFile({{"Workbook", Bytes(10, 0)}});
    TPPSFile compound(StreamOf(withoutSummary));
    SummaryInfo info;
    EXPECT_THROW(CSummaryInfo::Get_SummaryInfo(&compound, info), LException);
}
