// The tags of markup that need not be well-formed, as the legacy (VML)
// drawing parts are not: "<br>" left open, a bare '&', end tags that match
// no start. It reads its source in a window, tag after tag, without checking
// how they nest; comments, CDATA sections, instructions and declarations are
// passed over, and so is text unless asked for. Prefixes resolve through
// every namespace declaration met so far, whichever element made it: where
// elements need not nest, scopes mean nothing. Values are handed on as
// written (references are not decoded: the ids and numbers read this way
// hold none). Memory stays at one window, time linear in the source's size:
// a tag ends at its first '>' outside quotes, and where none comes before
// the next '<' (markup holds no '<', not even in quotes) at its first '>'
// inside them, else it is text, so no byte is scanned for more than one tag;
// a tag longer than the largest window is passed over as text.
#pragma once

#include "plugins/xlsx/xml/XmlByteSource.h"
#include "plugins/xlsx/xml/XmlNamespaces.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LooseTagReader {
public:
    enum class Tag : UInt8 {
        kStart, // also an empty-element tag ("<a/>"), see IsEmpty
        kEnd,
        kEndOfDocument
    };

    static constexpr size_t kInitialWindow = 64 * 1024;
    // The longest tag, and the most the window grows to.
    static constexpr size_t kMaxWindow = 1024 * 1024;
    // Prefixes bound at most; a document declaring more has the later ones unknown.
    static constexpr size_t kMaxBindings = 64;

    explicit LooseTagReader(XmlByteSource& source);

    // The next tag. Views handed out stay valid until the next call of Next
    // or ReadText. Throws what the source throws.
    Tag Next();

    // The tag's element, by namespace and local name.
    bool Is(XmlNs ns, std::string_view name) const { return mNamespace == ns && mName == name; }
    XmlNs Namespace() const { return mNamespace; }
    std::string_view Name() const { return mName; }
    bool IsEmpty() const { return mEmpty; }
    // A start tag's attribute of that local name and namespace (kNone: without
    // a prefix), as written; nullopt when the tag has none.
    std::optional<std::string_view> Attribute(std::string_view name, XmlNs ns = XmlNs::kNone) const;

    // After a start tag: the character data up to the next '<', at most limit
    // bytes of it; the rest of it is passed over.
    std::string_view ReadText(size_t limit);

    // The bytes looked at so far (scanned, compared or moved in the window):
    // the reader's work, which grows with the source's size and no faster.
    size_t BytesExamined() const { return mExamined; }

private:
    // Moves the unread bytes to the front and reads more, growing the window
    // when it is full (up to its limit); false when no byte came.
    bool Refill();
    // Whether the '<' that ahead starts opens a start or an end tag.
    static bool StartsTag(std::string_view ahead);
    // The offset from mPos of the '>' ending the tag that starts there
    // (quotes respected; one that does not close, the first '>' then), or
    // npos: none before the next '<', the end of the source or the largest
    // window. scanned: the offset where the scan stopped.
    size_t FindTagEnd(size_t& scanned);
    // Passes over a comment, section, instruction or declaration that starts
    // at mPos (the opening's length given), up to its terminator included.
    void PassOver(size_t opening, std::string_view terminator);
    // Reads the tag between '<' and '>', whose name StartsTag found.
    void ReadTag(std::string_view tag);
    // Calls take(prefix, local name, value) for each attribute of the tag's text after its name.
    template <class Take>
    static void ForEachAttribute(std::string_view attributes, Take take);
    void Bind(std::string_view prefix, std::string_view uri);
    XmlNs Resolve(std::string_view prefix) const;

    XmlByteSource& mSource;
    std::vector<char> mBuffer;
    size_t mPos = 0;
    size_t mEnd = 0;
    bool mSourceDone = false;

    Tag mKind = Tag::kEndOfDocument;
    XmlNs mNamespace = XmlNs::kNone;
    std::string_view mName;
    std::string_view mAttributes; // the start tag's text after its name
    bool mEmpty = false;
    std::vector<std::pair<std::string, XmlNs>> mBindings; // by prefix, "" the default namespace
    std::string mText;
    mutable size_t mExamined = 0;
};
