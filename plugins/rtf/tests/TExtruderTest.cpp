/*
 * Feeds UTF-16 text to a TExtruder and checks the run groups it produces, either by searching the
 * raw RTF or by parsing it back into characters and formats. A test edits CurrentForm() first,
 * then inserts with newForm set, and flushes before it reads the output. Reading with Text() also
 * empties the capture, so one test can make several inserts and compare each result alone.
 */
#include "plugins/rtf/TExtruder.h"
#include "plugins/rtf/tests/RTFTestSupport.h"
#include "plugins/rtf/tests/RTFTokenizer.h"

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

class ExtruderTest : public ::testing::Test {
protected:
    ExtruderTest() : mBuilder(mWriter, XPage {})
    {
        mWriter.SetOutput(&mOutput.Sink());
        TExtruder::SVStyleToXForm(nullptr, mBuilder.CurrentForm());
    }

    void Insert(const std::u16string& units, bool newForm = false)
    {
        mBuilder.ChkData(reinterpret_cast<const UniChar*>(units.data()), UInt32(units.size()), newForm);
    }

    // The flushed body inside a group, as the tokenizer reads it.
    Document Flushed()
    {
        // Units may still be waiting in the extruder, and the body has no document frame; the
        // flush and the added braces give Parse one complete group.
        mBuilder.PutData();
        return Parse("{" + mOutput.Text() + "}");
    }

    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // Advancing by one character counts overlapping matches too.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    // mBuilder is constructed from mWriter, so mWriter has to be declared before it.
    TRTFWriter mWriter;
    CapturedOutput mOutput;
    TExtruder mBuilder;
};

} // namespace

TEST_F(ExtruderTest, ManyUnitsOfOneFormAreOneRun)
{
    Insert(std::u16string(300, u'x'), true);
    mBuilder.PutData();
    const std::string text = mOutput.Text();
    EXPECT_EQ(Count(text, "{\\plain"), 1u);
    EXPECT_NE(text.find(std::string(300, 'x')), std::string::npos) << "written as themselves, in one run";
}

TEST_F(ExtruderTest, AFormChangeClosesTheRunAndAnUnchangedFormContinuesIt)
{
    Insert(u"ab", true);
    Insert(u"c");
    mBuilder.CurrentForm().face = 0x1;
    Insert(u"d", true);
    const Document doc = Flushed();
    ASSERT_TRUE(doc.balanced) << doc.error;
    ASSERT_EQ(doc.Utf8(), "abcd");
    EXPECT_FALSE(doc.text[2].format.bold);
    EXPECT_TRUE(doc.text[3].format.bold);
}

TEST_F(ExtruderTest, BreaksAreControlWordsAndTabsDependOnTheirBuffer)
{
    struct Case {
        const char* what;
        std::u16string inserted;
        std::string expected;
    };
    const Case cases[] = {
        {"a return alone", u"\r", "\n"},
        {"a return inside a text stays a paragraph break", u"a\rb", "a\nb"},
        {"a tab alone in its buffer", u"\t", "\t"},
        {"a tab among other units", u"a\tb", "a\tb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Insert(c.inserted, true);
        const Document doc = Flushed();
        ASSERT_TRUE(doc.balanced) << doc.error;
        EXPECT_EQ(doc.Utf8(), c.expected);
    }
    Insert(u"a\rb", true);
    mBuilder.PutData();
    EXPECT_NE(mOutput.Text().find("\\par"), std::string::npos);
    Insert(u"a\tb", true);
    mBuilder.PutData();
    EXPECT_NE(mOutput.Text().find("\\u9\\'09"), std::string::npos);
}

TEST_F(ExtruderTest, RightToLeftRunsMirrorBracketsAndReverseDigits)
{
    mBuilder.CurrentForm().font = kHebrewFont;
    // Without an embedding mark the brackets swap but 12 keeps its digit order.
    Insert(u"(12)", true);
    Document doc = Flushed();
    EXPECT_EQ(doc.Utf8(), ")12(");

    // After a right-to-left embedding the digits go into a buffer of their
    // own, written last digit first; the marks themselves are dropped.
    Insert(u"\u202B(12)\u202C", true);
    doc = Flushed();
    EXPECT_EQ(doc.Utf8(), ")21(");
}

TEST_F(ExtruderTest, EmbeddingsDeeperThanTheStackAreFlattened)
{
    mBuilder.CurrentForm().font = kHebrewFont;
    // All 1000 embeddings are open around the 1 and closed again before the 2; both digits must
    // survive in order.
    std::u16string deep(1000, u'\u202B');
    deep += u"1";
    deep += std::u16string(1000, u'\u202C');
    deep += u"2";
    Insert(deep, true);
    const Document doc = Flushed();
    ASSERT_TRUE(doc.balanced) << doc.error;
    EXPECT_EQ(doc.Utf8(), "12");
}
