// A streaming XML reader for the large parts (worksheets, shared strings):
// it pulls start tags, end tags and text from a source of bytes in pieces,
// so memory stays at one window whatever the size of the part, and it
// matches names by namespace URI. Parsing a worksheet of millions of cells
// into a tree (or through the XML library's push interfaces) costs several
// times the budget of a whole import; this reader does the little such parts
// need. It reads UTF-8, and UTF-16 of either byte order (known by its
// byte-order mark, or without one by the XML declaration's first bytes) by
// way of a UTF-8 conversion; a document type declaration, an undefined
// entity, markup that does not nest, a prefix without a namespace, or markup
// longer than the largest window is an error (kErrXmlMessage).
#pragma once

#include "plugins/xlsx/xml/XmlByteSource.h"
#include "plugins/xlsx/xml/XmlNamespaces.h"
#include "toolbox/memory/LargeBlock.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlScanner {
public:
    enum class Event : UInt8 {
        kStartElement,
        kEndElement, // also right after the start of an empty element
        kText,       // a piece of character data, references decoded; long text comes in several
        kEndOfDocument
    };

    struct Attribute {
        XmlNs ns;                 // kNone for attributes without a prefix
        std::string_view prefix;  // as written
        std::string_view name;    // local name
        std::string_view raw;     // the value as written
        bool plain;               // raw holds no reference and no white space to normalise
    };

    static constexpr size_t kInitialWindow = 256 * 1024;
    // The longest tag, and the most the window grows to.
    static constexpr size_t kMaxWindow = 16 * 1024 * 1024;
    static constexpr size_t kMaxDepth = 256;

    explicit XmlScanner(XmlByteSource& source);
    ~XmlScanner();
    XmlScanner(const XmlScanner&) = delete;
    XmlScanner& operator=(const XmlScanner&) = delete;

    // The next event. Views handed out stay valid until the next call.
    // Throws kErrXmlMessage (with Message() set) on malformed input, and
    // whatever the source throws.
    Event Next();

    // The element of the last start or end event.
    XmlNs ElementNamespace() const { return mElementNs; }
    std::string_view ElementName() const { return mElementName; }
    bool IsElement(XmlNs ns, std::string_view name) const
    {
        return mElementNs == ns && mElementName.size() == name.size()
            && std::char_traits<char>::compare(mElementName.data(), name.data(), name.size()) == 0;
    }
    // Elements open around the current position (1 inside the root's start).
    size_t Depth() const { return mFrames.size() - (mPendingPop ? 1 : 0); }

    // The attributes of the last start event (namespace declarations left out).
    const std::vector<Attribute>& Attributes() const { return mAttributes; }
    const Attribute* FindAttribute(std::string_view name, XmlNs ns = XmlNs::kNone) const;
    // The value with references decoded and white space normalised; a view
    // of the raw text when there is nothing to change, else of scratch.
    std::string_view Value(const Attribute& attribute, std::string& scratch) const
    {
        return attribute.plain ? attribute.raw : DecodedValue(attribute, scratch);
    }

    // The text of the last text event.
    std::string_view Text() const { return mText; }

    // After a start event: when the element holds character data alone and
    // its end tag is already in the window, passes over both (no end event
    // follows) and sets text to that data, references decoded, valid until
    // the next call. Otherwise reads nothing and answers false: the caller
    // goes on with Next(). The short values of a worksheet take this path.
    bool TryReadSimpleText(std::string_view& text);
    // After a start event: when what follows at once is a child written
    // "<name>" (no prefix, no attributes) in the default namespace ns,
    // holding character data alone, with its end tag in the window, passes
    // over it (no events) and sets text as TryReadSimpleText does. Otherwise
    // reads nothing and answers false. A cell's "v" takes this path.
    bool TryReadTextChild(XmlNs ns, std::string_view name, std::string_view& text);
    // Within an element whose start was reported: when its end tag follows at
    // once and is in the window, passes over it (no end event) and answers
    // true; otherwise reads nothing and answers false.
    bool TryReadEndTag();
    // After a start event: passes over the element's content and its end tag
    // without reporting them (no end event follows).
    void SkipElement();
    // Passes over the rest of the element whose content is being read, and
    // its end tag, without reporting them: it looks for the end tag alone,
    // so what lies before it is not checked, and the element must not hold
    // one of its own name (sheetData after a sheet's last row). Not right
    // after a start event (that element's content would be taken for the rest).
    void SkipToEnd();

    const std::string& Message() const { return mMessage; }

private:
    struct Binding {
        std::string prefix;
        XmlNs ns;
        size_t depth;
    };
    // An open element: its qualified name in mNameStack, where its local
    // name starts, and its namespace.
    struct Frame {
        UInt32 start;
        UInt32 length;
        UInt32 localOffset;
        XmlNs ns;
    };

    [[noreturn]] void Fail(const char* what) const;
    // Moves the unread bytes to the front and reads more; false at the end of
    // the source. Grows the window (up to its limit) when it is full.
    bool Refill();
    // At least count unread bytes, or false at the end of the source.
    bool Ensure(size_t count) { return mEnd - mPos >= count || EnsureSlowly(count); }
    bool EnsureSlowly(size_t count);
    // The offset of the '>' ending the tag that starts at mPos, quotes
    // respected; refills as needed.
    size_t FindTagEnd();
    // Passes over a comment, processing instruction or CDATA section that
    // starts at mPos (its opening already checked) and its terminator,
    // discarding what lies between when it is long.
    void SkipPast(size_t openingLength, std::string_view terminator);

    Event ReadText();
    Event ReadCData();
    void ReadProlog();
    // Reads from here on through a UTF-8 conversion of the source in that
    // byte order; the window's bytes from mPos + skip on come first.
    void DecodeUtf16(bool bigEndian, size_t skip);
    void ReadStartTag();
    // Reads the start tag at tag if it ends before limit; false when it does not.
    bool TryStartTag(const char* tag, const char* limit);
    // The character data from offset from up to the end tag "</qualified>",
    // when that end tag is in the window and nothing else lies between:
    // sets text (decoded) and after (the offset past the end tag).
    bool TakeTextUpTo(std::string_view qualified, size_t from, std::string_view& text, size_t& after);
    // Reads the end tag at mPos, which must close the innermost open element.
    void ReadEndTag();
    XmlNs Resolve(std::string_view prefix) const;
    void PushBinding(std::string prefix, XmlNs ns, size_t depth);
    // Closes the innermost element (done at the call after its end event, so
    // that the event's name stays readable until then).
    void PopElement();
    // Passes over content up to the end tag of the element open now.
    void SkipContent();
    void DecodeText(std::string_view raw, bool attribute, std::string& out) const;
    std::string_view DecodedValue(const Attribute& attribute, std::string& scratch) const;

    XmlByteSource* mSource;
    std::unique_ptr<XmlByteSource> mUtf16; // the conversion a UTF-16 document is read through
    std::vector<char, LargeBlock::FillAllocator<char>> mBuffer; // filled by the source, never zeroed
    size_t mPos = 0;
    size_t mEnd = 0;
    bool mSourceDone = false;
    bool mPrologDone = false;
    bool mRootClosed = false;
    bool mPendingEnd = false; // an empty element's end event is due
    bool mPendingPop = false; // the element of the last end event is still open
    bool mInCData = false;

    XmlNs mElementNs = XmlNs::kNone;
    std::string_view mElementName;
    std::vector<Attribute> mAttributes;
    std::vector<Attribute> mDeclarations; // the tag's namespace declarations
    std::string mNameStack;               // qualified names of the open elements
    std::vector<Frame> mFrames;
    std::vector<Binding> mBindings;
    mutable XmlNs mDefaultNs = XmlNs::kNone; // the default namespace, when known
    mutable bool mDefaultKnown = false;
    std::string_view mText;
    std::string mTextScratch;
    mutable std::string mMessage;
};
