// The drawing group's blip store: each kind of picture copied out of its
// entry, and entries whose sizes do not agree with their bytes kept empty.
#include "plugins/excel/drawing/EsPicture.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"

#include <gtest/gtest.h>

using namespace estest;

namespace {

// Longer than the smallest blip the store takes.
const Bytes kPicture = [] {
    // The running letters make a copy that starts a few bytes off, or ends early, compare unequal,
    // which a constant fill would not show.
    Bytes bytes(64);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = UInt8('a' + i % 26);
    return bytes;
}();

// The buffer lives only as long as the constructor, and the group is often a temporary. What the
// tests later ask of root must therefore have been kept by the scan.
struct Store {
    explicit Store(const Bytes& group)
    {
        StEsBuffer buffer(group.data(), group.size());
        root = std::make_unique<EsPicture>(0);
        root->ScanSelf();
    }
    std::unique_ptr<EsPicture> root;
};

// The store container is given the number of its entries along with them, and follows a record of
// 16 zero bytes inside the group.
Bytes Group(std::initializer_list<Bytes> entries)
{
    Bytes store = Container(0xF001, entries, UInt16(entries.size()));
    return Container(0xF000, {Record(0xF006, 0, Bytes(16, 0)), store});
}

} // namespace

TEST(EsBlipStore, CopiesEachKindOfPicture)
{
    // The kind is what GetPictureKind answers and differs from the type passed to BSE: the JPEG
    // entry is built with 5 and answers 6.
    struct Case {
        const char* what;
        Bytes entry;
        UInt16 kind;
        bool compressed;
    };
    // The rows with a second unique id have a longer header before the picture, yet the same 64
    // bytes must come out. The two WMF rows differ in the last argument alone: 0 reads as
    // compressed, 0xFE as stored.
    const Case cases[] = {
        {"JPEG", BSE(5, EmbeddedBlip(0xF01D, 0x46A, kPicture, false)), 6, false},
        {"JPEG with two unique ids", BSE(5, EmbeddedBlip(0xF01D, 0x46B, kPicture, false)), 6, false},
        {"PNG", BSE(6, EmbeddedBlip(0xF01E, 0x6E0, kPicture, false)), 8, false},
        {"DIB", BSE(7, EmbeddedBlip(0xF01F, 0x7A8, kPicture, false)), 2, false},
        {"TIFF", BSE(0x11, EmbeddedBlip(0xF029, 0x6E4, kPicture, false)), 12, false},
        {"EMF", BSE(2, EmbeddedBlip(0xF01A, 0x3D4, kPicture, true, 0xFE)), 3, false},
        {"WMF compressed", BSE(3, EmbeddedBlip(0xF01B, 0x216, kPicture, true, 0)), 10, true},
        {"WMF stored", BSE(3, EmbeddedBlip(0xF01B, 0x216, kPicture, true, 0xFE)), 10, false},
        {"PICT with two unique ids", BSE(4, EmbeddedBlip(0xF01C, 0x543, kPicture, true, 0xFE)), 7, false},
        {"a named entry", BSE(6, EmbeddedBlip(0xF01E, 0x6E0, kPicture, false), -1, 6), 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store(Group({c.entry}));
        // Ids count from 1 in store order, so the single entry is id 1.
        const EsBSE* blip = store.root->GetBlipByID(1);
        ASSERT_NE(blip, nullptr);
        EXPECT_EQ(blip->GetPictureKind(), c.kind);
        EXPECT_EQ(blip->IsCompressed(), c.compressed);
        EXPECT_EQ(blip->GetPictureData(), kPicture);
    }
}

TEST(EsBlipStore, EntriesThatDoNotAddUpKeepNoPicture)
{
    const Bytes jpeg = EmbeddedBlip(0xF01D, 0x46A, kPicture, false);
    Bytes tooLong = BSE(5, jpeg);
    // Offset 4 holds the record's length, which does not count the 8-byte record header. Writing
    // the full entry size there claims 8 bytes too many.
    extest::PutLE32(tooLong, 4, UInt32(tooLong.size())); // the record claims more than it holds
    // A metafile with two unique ids whose size reaches only into its own header.
    Bytes twoIds(60, 0);
    twoIds[0] = 0x10;
    const Bytes shortMetafile = BSE(3, twoIds, 60);
    struct Case {
        const char* what;
        Bytes entry;
    };
    // The type and size rows reuse a good JPEG blip, or plain zeros, so that the entry's own
    // fields are what is wrong.
    const Case cases[] = {
        {"blip type 1", BSE(1, jpeg)},
        {"blip type 8", BSE(8, jpeg)},
        {"size 57", BSE(5, Bytes(57, 0))},
        {"size larger than the record", BSE(5, jpeg, long(jpeg.size()) + 1)},
        {"size smaller than the record", BSE(5, jpeg, long(jpeg.size()) - 1)},
        {"record longer than the buffer", tooLong},
        {"a metafile header past the size", shortMetafile},
        {"only the entry's header", Record(0xF007, 5, Bytes(36, 0), 2)},
        {"cut inside the entry's header", Record(0xF007, 5, Bytes(20, 0), 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The entry keeps its place: the next one is still id 2.
        Store store(Group({c.entry, BSE(6, EmbeddedBlip(0xF01E, 0x6E0, kPicture, false))}));
        const EsBSE* empty = store.root->GetBlipByID(1);
        // A refused entry is still an object, with kind 0 and no data. Callers have to look at the
        // kind, as a pointer that is not null does not promise a picture.
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->GetPictureKind(), 0);
        EXPECT_TRUE(empty->GetPictureData().empty());
        // Picks out the one case whose false length runs into the following entry, so nothing can
        // be expected of id 2 there.
        if (c.entry.size() == tooLong.size() && c.entry == tooLong)
            continue; // it swallowed the next entry
        ASSERT_NE(store.root->GetBlipByID(2), nullptr);
        EXPECT_EQ(store.root->GetBlipByID(2)->GetPictureData(), kPicture);
    }
}

TEST(EsBlipStore, AnswersIdsItHolds)
{
    Store store(Group({BSE(6, EmbeddedBlip(0xF01E, 0x6E0, kPicture, false))}));
    // Id 0 and the id after the last entry both give null, as does id 1 in a group that has no
    // store.
    EXPECT_EQ(store.root->GetBlipByID(0), nullptr);
    EXPECT_NE(store.root->GetBlipByID(1), nullptr);
    EXPECT_EQ(store.root->GetBlipByID(2), nullptr);
    Store none(Container(0xF000, {Record(0xF006, 0, Bytes(16, 0))}));
    EXPECT_EQ(none.root->GetBlipByID(1), nullptr);
}

// Any cut of a drawing group reads as far as it holds, never beyond.
TEST(EsBlipStore, EveryCutOfTheGroupIsRead)
{
    // One entry of each header layout, a bitmap and a compressed metafile, so that the cuts fall
    // inside both.
    const Bytes group = Group({BSE(5, EmbeddedBlip(0xF01D, 0x46A, kPicture, false)),
        BSE(3, EmbeddedBlip(0xF01B, 0x216, kPicture, true, 0))});
    // Runs from an empty buffer up to and including the intact group.
    for (size_t cut = 0; cut <= group.size(); ++cut) {
        SCOPED_TRACE(cut);
        // The kept bytes get a vector of their own instead of a shorter length over the full
        // group, so a read past the cut leaves the allocation and a memory checker can report it.
        const Bytes bytes(group.begin(), group.begin() + long(cut));
        Store store(bytes);
        for (UInt16 id = 1; id <= 2; ++id) {
            const EsBSE* blip = store.root->GetBlipByID(id);
            // A cut may leave no entry, or an empty one with kind 0. What it may not leave is a
            // kind together with part of a picture.
            if (blip && blip->GetPictureKind() != 0) {
                EXPECT_EQ(blip->GetPictureData(), kPicture);
            }
        }
    }
}
