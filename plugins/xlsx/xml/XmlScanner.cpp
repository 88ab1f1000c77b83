/*
 * Pulls events out of an XML part through a sliding window of bytes instead of building a tree.
 * Next hands out start, text and end events; the names, values and text behind them are views into
 * the window or into reused strings, so they hold until the next read. Open elements are frames
 * over one string of names, with namespace bindings tagged by depth, and an end event leaves its
 * frame in place until the following call pops it. The TryRead calls are shortcuts that consume
 * nothing when they return false; faults leave through Fail.
 */
#include "plugins/xlsx/xml/XmlScanner.h"

#include "framework/core/LException.h"
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/xml/Utf16Source.h"
#include "plugins/xlsx/xml/Utf8.h"
#include "plugins/xlsx/xml/XmlNodes.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// What a byte means inside markup, looked up once per byte on the hot paths.
enum : UInt8 {
    kSpace = 1,        // white space
    kNameEnd = 2,      // ends a name in a tag: white space, '>', '/'
    kAttributeEnd = 4, // ends an attribute's name: those and '='
    kTextDecode = 8,   // text holding it needs decoding: '&', CR
    kValueDecode = 16, // an attribute value holding it does: '&', TAB, LF, CR
};

// Built from bits because one byte can play several roles: CR collects 1 + 2 + 4 + 8 + 16 = 31,
// TAB 1 + 2 + 4 + 16 = 23, '=' has 4 alone and a letter stays 0. A loop can therefore OR the
// classes of a whole run of bytes and test the result once.
constexpr std::array<UInt8, 256> MakeClasses()
{
    std::array<UInt8, 256> classes {};
    for (const char c : {' ', '\t', '\n', '\r'})
        classes[UInt8(c)] |= kSpace | kNameEnd | kAttributeEnd;
    for (const char c : {'>', '/'})
        classes[UInt8(c)] |= kNameEnd | kAttributeEnd;
    classes[UInt8('=')] |= kAttributeEnd;
    for (const char c : {'&', '\r'})
        classes[UInt8(c)] |= kTextDecode | kValueDecode;
    for (const char c : {'\t', '\n'})
        classes[UInt8(c)] |= kValueDecode;
    return classes;
}

constexpr std::array<UInt8, 256> kClasses = MakeClasses();

inline bool Is(char c, UInt8 what)
{
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    return (kClasses[UInt8(c)] & what) != 0;
}

inline bool IsSpace(char c)
{
    return Is(c, kSpace);
}

// The first ':' of a name, or npos: names are short, a loop beats a call.
inline size_t FindColon(std::string_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':')
            return i;
    }
    return std::string_view::npos;
}

// Equal bytes; names are short, a loop beats a call.
inline bool SameBytes(const char* a, const char* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// True when text holds a reference or a CR.
inline bool NeedsDecoding(std::string_view text)
{
    UInt8 found = 0;
    for (const char c : text)
        found |= kClasses[UInt8(c)];
    return (found & kTextDecode) != 0;
}

// The first c in [p, end), or null: short distances without a call.
inline const char* FindByte(const char* p, const char* end, char c)
{
    // Sixteen bytes are tried here, then memchr goes on from where the loop stopped.
    const char* stop = end - p > 16 ? p + 16 : end;
    for (; p < stop; ++p) {
        if (*p == c)
            return p;
    }
    return p == end ? nullptr : static_cast<const char*>(std::memchr(p, c, size_t(end - p)));
}

// A character reference's value, or -1 for none that XML allows.
long CharacterValue(std::string_view digits, int base)
{
    // Eight digits at most keep the value below 2^32, even in base 16.
    if (digits.empty() || digits.size() > 8)
        return -1;
    long value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return -1;
        value = value * base + digit;
    }
    // "1F600" in base 16 gives 128512 and passes, while 0, the surrogate D800 and FFFE give -1.
    const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF)
        || (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
    return allowed ? value : -1;
}

constexpr size_t kLongestReference = 12; // "&#x0010FFFF;"

// The length of the text without a UTF-8 sequence that its end cuts.
size_t Utf8Boundary(std::string_view text)
{
    // Walks back over continuation bytes to the last lead byte and compares the length it
    // announces with the bytes present. A text ending in E2 82 stops at back = 2, needs 3 and
    // loses both bytes; with E2 82 AC it stays whole.
    for (size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const UInt8 byte = UInt8(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

} // namespace

XmlScanner::XmlScanner(XmlByteSource& source) : mSource(&source), mBuffer(kInitialWindow) {}

XmlScanner::~XmlScanner() = default;

void XmlScanner::Fail(const char* what) const
{
    // Stored before the throw, since the error code alone does not carry the text.
    mMessage = std::string("XML error: ") + what;
    Throw_(kErrXmlMessage);
}

bool XmlScanner::Refill()
{
    // Once the source has reported its end it is not asked again.
    if (mSourceDone)
        return false;
    switch (RefillWindow(*mSource, mBuffer, mPos, mEnd, kMaxWindow)) {
    case WindowFill::kMore:
        return true;
    case WindowFill::kFull:
        // Fail throws, so this case does not run on into kEnd.
        Fail("markup longer than the reader's window");
    case WindowFill::kEnd:
        break;
    }
    mSourceDone = true;
    return false;
}

bool XmlScanner::EnsureSlowly(size_t count)
{
    // One refill need not bring enough, hence the loop. False means that the document ended first;
    // ReadProlog still looks at the bytes that are left.
    while (mEnd - mPos < count) {
        if (!Refill())
            return false;
    }
    return true;
}

// Returns the offset from mPos of the '>' that closes the tag, and leaves mPos alone. Quotes are
// tracked so that a '>' inside a value does not count: for <a b="x>y"> the result is 10, not 7.
// The offset and the open quote are kept across refills, so no byte is scanned twice.
size_t XmlScanner::FindTagEnd()
{
    size_t i = 1;
    char quote = 0;
    for (;;) {
        // Taken anew on each pass, since a refill may move the bytes or the buffer.
        const char* data = mBuffer.data() + mPos;
        const size_t available = mEnd - mPos;
        while (i < available) {
            if (quote) {
                const void* closing = std::memchr(data + i, quote, available - i);
                if (!closing) {
                    i = available;
                    break;
                }
                i = size_t(static_cast<const char*>(closing) - data) + 1;
                quote = 0;
                continue;
            }
            const char c = data[i];
            if (c == '>')
                return i;
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '<')
                Fail("'<' inside a tag");
            ++i;
        }
        if (!Refill())
            Fail("the document ends inside a tag");
    }
}

void XmlScanner::SkipPast(size_t openingLength, std::string_view terminator)
{
    // Starting behind the opening keeps its own characters from serving the terminator: in "<!-->"
    // the "--" belongs to the opening.
    size_t from = openingLength;
    for (;;) {
        const std::string_view window(mBuffer.data() + mPos, mEnd - mPos);
        const size_t hit = window.find(terminator, std::min(from, window.size()));
        if (hit != std::string_view::npos) {
            mPos += hit + terminator.size();
            return;
        }
        // Long comments pass through the window: keep only what could start the terminator.
        const size_t keep = terminator.size() - 1;
        // For "-->" the last two bytes stay. The test makes sure that they lie behind the opening,
        // so the next search can start at 0.
        if (window.size() > from + keep) {
            mPos = mEnd - keep;
            from = 0;
        }
        if (!Refill())
            Fail("the document ends inside a comment, section or instruction");
    }
}

void XmlScanner::DecodeUtf16(bool bigEndian, size_t skip)
{
    // The bytes already read, less the byte-order mark, are handed to the decoder along with the
    // source, so the view must be made before mPos and mEnd are reset.
    const std::string_view head(mBuffer.data() + mPos + skip, mEnd - mPos - skip);
    mUtf16 = std::make_unique<Utf16Source>(*mSource, bigEndian, head);
    mSource = mUtf16.get();
    mPos = 0;
    mEnd = 0;
    // On a short part the raw source may already have ended while its decoded text is still to be
    // read.
    mSourceDone = false;
}

void XmlScanner::ReadProlog()
{
    mPrologDone = true;
    // The result is ignored: a shorter document goes through the same tests, and substr copes with
    // fewer bytes.
    Ensure(6);
    const std::string_view start(mBuffer.data() + mPos, mEnd - mPos);
    // UTF-16 has a byte-order mark, or else starts with its XML declaration's
    // "<?"; its bytes settle the encoding whatever the declaration names, as
    // for the parts read into trees.
    bool utf16 = true;
    if (start.substr(0, 3) == "\xEF\xBB\xBF") {
        mPos += 3;
        utf16 = false;
    } else if (start.substr(0, 2) == "\xFE\xFF") {
        DecodeUtf16(true, 2);
    } else if (start.substr(0, 2) == "\xFF\xFE") {
        DecodeUtf16(false, 2);
    } else if (start.substr(0, 4) == std::string_view("\0<\0?", 4)) {
        // The pattern is given its length of 4, as a literal with NUL bytes would otherwise end at
        // the first one. Nothing is skipped, because these bytes belong to the declaration itself.
        DecodeUtf16(true, 0);
    } else if (start.substr(0, 4) == std::string_view("<\0?\0", 4)) {
        DecodeUtf16(false, 0);
    } else {
        utf16 = false;
    }
    // Asked again because DecodeUtf16 empties the window. Six bytes are "<?xml" and the white
    // space that tells a declaration from an instruction such as "<?xml-stylesheet".
    if (!Ensure(6))
        return;
    std::string_view head(mBuffer.data() + mPos, mEnd - mPos);
    if (head.substr(0, 5) != "<?xml" || !IsSpace(head[5]))
        return;
    // The declaration is short: it must end within the first kilobyte,
    // however much of the part the window already holds.
    constexpr size_t kLongestDeclaration = 1024;
    size_t close;
    while ((close = head.substr(0, kLongestDeclaration).find("?>")) == std::string_view::npos) {
        if (head.size() >= kLongestDeclaration || !Ensure(head.size() + 1))
            Fail("the XML declaration does not end");
        // Ensure may have moved the window, so the view is made again.
        head = std::string_view(mBuffer.data() + mPos, mEnd - mPos);
    }
    const std::string_view declaration = head.substr(0, close);
    const size_t at = declaration.find("encoding");
    if (at != std::string_view::npos && !utf16) {
        size_t p = declaration.find_first_of("\"'", at);
        if (p == std::string_view::npos)
            Fail("the XML declaration's encoding has no value");
        const size_t end = declaration.find(declaration[p], p + 1);
        if (end == std::string_view::npos)
            Fail("the XML declaration's encoding has no value");
        const std::string_view encoding = declaration.substr(p + 1, end - p - 1);
        // Compare passes over case and hyphens, so "UTF8" is accepted like "utf-8".
        if (Compare(encoding, "utf-8") != 0 && Compare(encoding, "us-ascii") != 0 && Compare(encoding, "ascii") != 0)
            Fail("only UTF-8 and UTF-16 documents are read here");
    }
    mPos += close + 2;
}

// First settles what the previous event left over: an empty tag still owes its end event, and an
// element whose end was reported is popped only now, so that its name stayed readable. Then it
// loops past comments, instructions and white space outside the root until there is an event to
// report.
XmlScanner::Event XmlScanner::Next()
{
    if (mPendingEnd) {
        mPendingEnd = false;
        mPendingPop = true;
        return Event::kEndElement; // the start event's name and namespace stand
    }
    if (mPendingPop)
        PopElement();
    if (!mPrologDone)
        ReadProlog();
    for (;;) {
        // PopElement sets this when the last frame goes; from then on calls end here without
        // touching the input.
        if (mRootClosed)
            return Event::kEndOfDocument;
        if (mInCData)
            return ReadCData();
        if (mPos == mEnd && !Refill()) {
            // A closed root has returned above, so no frames here means that no start tag was
            // seen.
            if (mFrames.empty())
                Fail("the document has no root element");
            Fail("the document ends inside an element");
        }
        if (mBuffer[mPos] != '<') {
            const Event event = ReadText();
            if (event == Event::kText)
                return event;
            continue;
        }
        if (!Ensure(2))
            Fail("the document ends inside a tag");
        const char kind = mBuffer[mPos + 1];
        if (kind == '/') {
            ReadEndTag();
            return Event::kEndElement;
        }
        if (kind == '?') {
            SkipPast(2, "?>");
            continue;
        }
        if (kind == '!') {
            // A failed Ensure needs no answer: fewer than nine bytes can still open a comment, and
            // otherwise they match nothing and fail below.
            Ensure(9);
            const std::string_view head(mBuffer.data() + mPos, std::min<size_t>(9, mEnd - mPos));
            if (head.substr(0, 4) == "<!--") {
                SkipPast(4, "-->");
                continue;
            }
            if (head == "<![CDATA[") {
                if (mFrames.empty())
                    Fail("character data outside the root element");
                mPos += 9;
                mInCData = true;
                continue;
            }
            if (head.substr(0, 9) == "<!DOCTYPE")
                Fail("document type declarations are not allowed");
            Fail("unknown markup after '<!'");
        }
        ReadStartTag();
        return Event::kStartElement;
    }
}

// Reports the text up to the next '<'. While less than half the window is unread it refills, to
// get the text whole; beyond that it returns a piece. One run of text can therefore arrive as
// several kText events, which the caller has to join.
XmlScanner::Event XmlScanner::ReadText()
{
    size_t cut;
    for (;;) {
        const char* data = mBuffer.data();
        if (const char* lt = FindByte(data + mPos, data + mEnd, '<')) {
            cut = size_t(lt - data);
            break;
        }
        if (mSourceDone) {
            cut = mEnd;
            break;
        }
        if (mEnd - mPos < mBuffer.size() / 2) {
            Refill();
            continue;
        }
        // A text longer than half the window comes in pieces: end this one
        // before a reference, a CR or a UTF-8 sequence that the window cuts.
        cut = mEnd;
        // Looks back over the last twelve bytes, the length of the longest reference. A ';' met
        // first means that the latest reference is complete; a '&' met first may start one that
        // goes on beyond the window.
        for (size_t i = mEnd; i > mPos && mEnd - i < kLongestReference; --i) {
            if (data[i - 1] == ';')
                break;
            if (data[i - 1] == '&') {
                cut = i - 1;
                break;
            }
        }
        // The CR waits for the next piece, which shows whether a LF follows. Split apart, CR LF
        // would turn into two line ends.
        if (cut > mPos && data[cut - 1] == '\r')
            --cut;
        cut = mPos + Utf8Boundary(std::string_view(data + mPos, cut - mPos));
        break;
    }
    const std::string_view raw(mBuffer.data() + mPos, cut - mPos);
    mPos = cut;
    if (mFrames.empty()) {
        for (const char c : raw) {
            if (!IsSpace(c))
                Fail("text outside the root element");
        }
        return Event::kEndOfDocument; // nothing to report; the caller goes on
    }
    // Text without '&' or CR is handed out where it lies, without a copy.
    if (!NeedsDecoding(raw)) {
        mText = raw;
    } else {
        DecodeText(raw, false, mTextScratch);
        mText = mTextScratch;
    }
    return Event::kText;
}

// In a CDATA section '&' is ordinary text, so DecodeText is not used and just the line ends are
// changed. A long section comes in pieces, and mInCData stays true between them to bring Next back
// here.
XmlScanner::Event XmlScanner::ReadCData()
{
    for (;;) {
        const std::string_view window(mBuffer.data() + mPos, mEnd - mPos);
        const size_t hit = window.find("]]>");
        std::string_view raw;
        if (hit != std::string_view::npos) {
            raw = window.substr(0, hit);
            mPos += hit + 3;
            mInCData = false;
        } else if (mSourceDone) {
            Fail("the document ends inside a CDATA section");
        } else if (window.size() >= mBuffer.size() / 2) {
            // The terminator may be cut by the window: keep its first two bytes.
            size_t cut = window.size() - 2;
            if (window[cut - 1] == '\r')
                --cut;
            raw = window.substr(0, Utf8Boundary(window.substr(0, cut)));
            mPos += raw.size();
        } else {
            Refill();
            continue;
        }
        if (raw.empty()) {
            if (!mInCData)
                return Next();
            continue;
        }
        if (raw.find('\r') == std::string_view::npos) {
            mText = raw;
        } else {
            mTextScratch.clear();
            for (size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '\r') {
                    mTextScratch += '\n';
                    if (i + 1 < raw.size() && raw[i + 1] == '\n')
                        ++i;
                } else {
                    mTextScratch += raw[i];
                }
            }
            mText = mTextScratch;
        }
        return Event::kText;
    }
}

// Decodes in one pass whose output is not looked at again: "&amp;lt;" gives "&lt;", not "<". In an
// attribute a raw LF or TAB becomes a space, while "&#10;" still yields a line feed because
// references are appended directly. out is cleared first, so raw must not point into it.
void XmlScanner::DecodeText(std::string_view raw, bool attribute, std::string& out) const
{
    out.clear();
    // References shrink when decoded ("&#x20AC;" is eight bytes, its character three), so the raw
    // size is room enough.
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            // CR LF is one line end and leaves a single space or LF.
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            out += attribute ? ' ' : '\n';
        } else if (attribute && (c == '\n' || c == '\t')) {
            out += ' ';
        } else if (c != '&') {
            out += c;
        } else {
            const size_t semicolon = raw.find(';', i + 1);
            if (semicolon == std::string_view::npos || semicolon - i > kLongestReference)
                Fail("an entity reference does not end");
            const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
            if (name == "lt")
                out += '<';
            else if (name == "gt")
                out += '>';
            else if (name == "amp")
                out += '&';
            else if (name == "quot")
                out += '"';
            else if (name == "apos")
                out += '\'';
            else if (name.size() > 1 && name[0] == '#') {
                // A capital X is not taken as the hexadecimal mark; it reaches CharacterValue as a
                // digit and is refused there, as is a reference without digits.
                const bool hex = name[1] == 'x';
                const long value = CharacterValue(name.substr(hex ? 2 : 1), hex ? 16 : 10);
                if (value < 0)
                    Fail("a character reference names no XML character");
                grix::text::AppendUTF8(UInt32(value), out);
            } else {
                Fail("an entity is not defined");
            }
            // The loop's own step then passes the ';'.
            i = semicolon;
        }
    }
}

// Searches from the innermost binding outwards, so a redeclared prefix hides the outer one. The
// answer for the empty prefix is cached, since unprefixed start tags keep asking for it;
// PushBinding and PopElement drop the cache when the bindings change.
XmlNs XmlScanner::Resolve(std::string_view prefix) const
{
    if (prefix.empty() && mDefaultKnown)
        return mDefaultNs;
    // XML predefines this prefix, so it must be answered before the search can fail on it.
    if (prefix == "xml")
        return XmlNs::kOther;
    for (auto binding = mBindings.rbegin(); binding != mBindings.rend(); ++binding) {
        if (binding->prefix == prefix) {
            if (prefix.empty()) {
                mDefaultNs = binding->ns;
                mDefaultKnown = true;
            }
            return binding->ns;
        }
    }
    // Having no default declaration in scope is normal and means no namespace; for a named prefix
    // the same miss is an error.
    if (prefix.empty()) {
        mDefaultNs = XmlNs::kNone;
        mDefaultKnown = true;
        return XmlNs::kNone;
    }
    Fail("a namespace prefix is not declared");
}

// depth is that of the declaring element, which lets PopElement remove its bindings together with
// it.
void XmlScanner::PushBinding(std::string prefix, XmlNs ns, size_t depth)
{
    mBindings.push_back(Binding {std::move(prefix), ns, depth});
    mDefaultKnown = false;
}

void XmlScanner::ReadStartTag()
{
    // One pass over the tag where it lies; a tag the window cuts is read again whole.
    while (!TryStartTag(mBuffer.data() + mPos, mBuffer.data() + mEnd)) {
        if (!Refill())
            Fail("the document ends inside a tag");
    }
}

// Reads the tag between tag and limit and returns false as soon as it needs a byte from limit on.
// Until the closing '>' is found it changes nothing but the two attribute lists, which are cleared
// at the start, so ReadStartTag can refill and call it again. Bindings, frames and mPos change
// after that point; moving any of this up would apply it twice to a tag that is read again.
bool XmlScanner::TryStartTag(const char* tag, const char* limit)
{
    const char* p = tag + 1;
    while (p < limit && !Is(*p, kNameEnd))
        ++p;
    if (p == limit)
        return false;
    const std::string_view qualified(tag + 1, size_t(p - tag - 1));
    if (qualified.empty())
        Fail("a tag without a name");
    const size_t colon = FindColon(qualified);
    mAttributes.clear();
    mDeclarations.clear();
    bool empty = false;
    for (;;) {
        while (p < limit && IsSpace(*p))
            ++p;
        if (p == limit)
            return false;
        if (*p == '>')
            break;
        if (*p == '/') {
            // A '/' at the limit cannot be judged yet: its '>' may come with the next refill.
            if (p + 1 == limit)
                return false;
            if (p[1] != '>')
                Fail("'/' inside a tag");
            empty = true;
            ++p;
            break;
        }
        if (*p == '<')
            Fail("'<' inside a tag");
        const char* attributeStart = p;
        while (p < limit && !Is(*p, kAttributeEnd))
            ++p;
        const char* attributeEnd = p;
        while (p < limit && IsSpace(*p))
            ++p;
        if (p == limit)
            return false;
        if (*p != '=' || attributeEnd == attributeStart)
            Fail("an attribute without a value");
        ++p;
        while (p < limit && IsSpace(*p))
            ++p;
        if (p == limit)
            return false;
        if (*p != '"' && *p != '\'')
            Fail("an attribute value without quotes");
        const char quote = *p++;
        // One pass finds the value's end and whether it needs decoding.
        const char* valueEnd = p;
        UInt8 found = 0;
        for (; valueEnd < limit && *valueEnd != quote; ++valueEnd)
            found |= kClasses[UInt8(*valueEnd)];
        if (valueEnd == limit)
            return false;
        const std::string_view raw(p, size_t(valueEnd - p));
        p = valueEnd + 1;
        // The byte after the closing quote is tested next, so it has to be in view too.
        if (p == limit)
            return false;
        if (!Is(*p, kNameEnd))
            Fail("attributes must be separated by white space");
        const std::string_view attributeName(attributeStart, size_t(attributeEnd - attributeStart));
        // raw stays undecoded; the last value says whether it can be used as it is, without a pass
        // through DecodeText.
        Attribute attribute {XmlNs::kNone, {}, attributeName, raw, (found & kValueDecode) == 0};
        if (const size_t attributeColon = FindColon(attributeName); attributeColon != std::string_view::npos) {
            attribute.prefix = attributeName.substr(0, attributeColon);
            attribute.name = attributeName.substr(attributeColon + 1);
        }
        // Declarations are kept out of mAttributes, so FindAttribute does not see them. For
        // xmlns:a the prefix is "xmlns" and the name "a", the prefix being declared.
        if ((attribute.prefix.empty() && attribute.name == "xmlns") || attribute.prefix == "xmlns")
            mDeclarations.push_back(attribute);
        else
            mAttributes.push_back(attribute);
    }

    // Counts the element about to be pushed, so the root's declarations get depth 1. PopElement
    // compares this with its frame count, and the two must agree.
    const size_t depth = mFrames.size() + 1;
    if (depth > kMaxDepth)
        Fail("elements nest too deep");
    // Bindings come before any name is resolved, because a declaration applies to the very tag
    // that carries it, wherever it stands among the attributes.
    if (!mDeclarations.empty()) {
        std::string scratch;
        for (const Attribute& declaration : mDeclarations) {
            const std::string_view uri = Value(declaration, scratch);
            // xmlns="" is allowed and takes the default namespace away; xmlns:a="" is refused.
            if (!declaration.prefix.empty() && uri.empty())
                Fail("a namespace prefix is bound to no namespace");
            PushBinding(std::string(declaration.prefix.empty() ? std::string_view() : declaration.name),
                NamespaceOfUri(uri), depth);
        }
    }
    const size_t localOffset = colon == std::string_view::npos ? 0 : colon + 1;
    const std::string_view prefix = localOffset ? qualified.substr(0, colon) : std::string_view();
    mElementName = qualified.substr(localOffset);
    mElementNs = (prefix.empty() && mDefaultKnown) ? mDefaultNs : Resolve(prefix);
    // Offsets instead of pointers, because mNameStack can reallocate as it grows. With "worksheet"
    // on the stack, "x:row" gets start 9, length 5 and local offset 2. The frame is made before
    // the append, as start is the size before it.
    mFrames.push_back(Frame {UInt32(mNameStack.size()), UInt32(qualified.size()), UInt32(localOffset), mElementNs});
    mNameStack.append(qualified);
    // Attributes without a prefix keep kNone, since a default namespace does not apply to them.
    for (Attribute& attribute : mAttributes) {
        if (!attribute.prefix.empty())
            attribute.ns = Resolve(attribute.prefix);
    }
    // An empty tag has pushed a frame like any other; with this flag Next delivers its end event
    // without reading on.
    mPendingEnd = empty;
    // p stands on the '>': for <c r="A1"/> that is offset 10, and mPos moves by 11.
    mPos += size_t(p - tag) + 1;
    return true;
}

// Compares the end tag with the name in the top frame, prefix included, and moves past it. The
// frame stays, because mElementName now points into mNameStack; the pop is left to the next call
// of Next or to the skipping caller.
void XmlScanner::ReadEndTag()
{
    if (mFrames.empty())
        Fail("an end tag without a start tag");
    const Frame& top = mFrames.back();
    const std::string_view qualified(mNameStack.data() + top.start, top.length);
    // The end tag must name the innermost element: compare it where it lies.
    if (!Ensure(2 + qualified.size() + 1))
        Fail("the document ends inside a tag");
    const char* tag = mBuffer.data() + mPos;
    if (!SameBytes(tag + 2, qualified.data(), qualified.size()))
        Fail("an end tag does not match its start tag");
    const char after = tag[2 + qualified.size()];
    if (after == '>') {
        mPos += 2 + qualified.size() + 1;
    } else if (IsSpace(after)) {
        // White space may stand before the '>', as in "</row >". FindTagEnd can refill, so tag is
        // taken again after it.
        const size_t end = FindTagEnd();
        tag = mBuffer.data() + mPos;
        for (size_t i = 2 + qualified.size(); i < end; ++i) {
            if (!IsSpace(tag[i]))
                Fail("an end tag does not match its start tag");
        }
        mPos += end + 1;
    } else {
        Fail("an end tag does not match its start tag");
    }
    mElementName = qualified.substr(top.localOffset);
    mElementNs = top.ns;
    mPendingPop = true;
}

// Undoes what TryStartTag pushed, and needs an open element. Until it has run, the element's own
// bindings and name are still in force.
void XmlScanner::PopElement()
{
    mPendingPop = false;
    const size_t depth = mFrames.size();
    while (!mBindings.empty() && mBindings.back().depth >= depth) {
        mBindings.pop_back();
        // The cache goes together with a binding, not with each element, so where the root holds
        // the declarations it lasts through the elements below.
        mDefaultKnown = false;
    }
    // The name is cut before the frame goes, as the frame holds its start.
    mNameStack.resize(mFrames.back().start);
    mFrames.pop_back();
    if (mFrames.empty())
        mRootClosed = true;
}

// Searches in written order. With kAny the first attribute of that local name wins, so a caller
// that must tell "id" from "r:id" has to name the namespace.
const XmlScanner::Attribute* XmlScanner::FindAttribute(std::string_view name, XmlNs ns) const
{
    for (const Attribute& attribute : mAttributes) {
        if (attribute.name == name && (ns == XmlNs::kAny || attribute.ns == ns))
            return &attribute;
    }
    return nullptr;
}

// The view points into scratch and lasts until the caller uses that string again.
std::string_view XmlScanner::DecodedValue(const Attribute& attribute, std::string& scratch) const
{
    DecodeText(attribute.raw, true, scratch);
    return scratch;
}

// The common part of the two text shortcuts: takes the text from offset from to the first '<',
// provided that the exact end tag of qualified follows within the window. A child element, a
// comment, white space in the end tag or a cut by the window gives false, with mPos untouched, so
// the caller can still go through Next.
bool XmlScanner::TakeTextUpTo(std::string_view qualified, size_t from, std::string_view& text, size_t& after)
{
    const char* data = mBuffer.data();
    const char* p = data + from;
    const char* end = data + mEnd;
    // Short texts in one pass that also notes what needs decoding; long ones by memchr.
    const char* stop = end - p > 32 ? p + 32 : end;
    UInt8 found = 0;
    while (p < stop && *p != '<')
        found |= kClasses[UInt8(*p++)];
    if (p == stop && p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
        if (!p)
            return false;
        found = kTextDecode; // let the decoder look
    }
    // The end tag takes the name and three bytes more; the length is tested before anything behind
    // p is read.
    if (p == end || size_t(end - p) < qualified.size() + 3 || p[1] != '/' || p[2 + qualified.size()] != '>'
        || !SameBytes(p + 2, qualified.data(), qualified.size()))
        return false;
    const std::string_view raw(data + from, size_t(p - data) - from);
    if ((found & kTextDecode) != 0 && NeedsDecoding(raw)) {
        DecodeText(raw, false, mTextScratch);
        text = mTextScratch;
    } else {
        text = raw;
    }
    after = size_t(p - data) + qualified.size() + 3;
    return true;
}

// Meant for the moment after a start event. It takes text and end tag together and pops the frame
// at once, so neither a text nor an end event follows for this element. Empty tags have
// mPendingEnd set and are left to Next.
bool XmlScanner::TryReadSimpleText(std::string_view& text)
{
    if (mPendingEnd || mPendingPop || mFrames.empty())
        return false;
    const Frame& top = mFrames.back();
    size_t after;
    if (!TakeTextUpTo(std::string_view(mNameStack.data() + top.start, top.length), mPos, text, after))
        return false;
    mPos = after;
    PopElement();
    return true;
}

// Takes a whole child at mPos, if its tags carry no prefix, attributes or white space. For
// "<v>42</v>" tagLength is 3, the text starts at offset 3 and mPos moves by 9. The parent stays
// the open element, and no event is delivered for the child.
bool XmlScanner::TryReadTextChild(XmlNs ns, std::string_view name, std::string_view& text)
{
    if (mPendingEnd || mPendingPop || mFrames.empty() || mFrames.size() + 1 > kMaxDepth)
        return false;
    // "<name>" and at least the "</" of its end tag.
    const size_t tagLength = name.size() + 2;
    if (mEnd - mPos < tagLength + 2)
        return false;
    const char* tag = mBuffer.data() + mPos;
    if (tag[0] != '<' || tag[tagLength - 1] != '>' || !SameBytes(tag + 1, name.data(), name.size()))
        return false;
    // A tag without attributes declares nothing, so the default namespace in force is also the
    // child's.
    if ((mDefaultKnown ? mDefaultNs : Resolve({})) != ns)
        return false;
    // Opened and closed here: the child never becomes an open element.
    size_t after;
    if (!TakeTextUpTo(name, mPos + tagLength, text, after))
        return false;
    mPos = after;
    return true;
}

// Takes the innermost element's end tag if it comes next, without white space: "</row>" needs 3 +
// 3 = 6 bytes in the window. The frame is popped at once and no end event follows.
bool XmlScanner::TryReadEndTag()
{
    if (mPendingEnd || mPendingPop || mFrames.empty())
        return false;
    const Frame& top = mFrames.back();
    if (mEnd - mPos < top.length + 3)
        return false;
    const char* tag = mBuffer.data() + mPos;
    if (tag[0] != '<' || tag[1] != '/' || tag[2 + top.length] != '>'
        || !SameBytes(tag + 2, mNameStack.data() + top.start, top.length))
        return false;
    mPos += top.length + 3;
    PopElement();
    return true;
}

// Called after a start event, it leaves the scanner behind the element without an end event. An
// empty tag has nothing to skip, so the end event it owes is cancelled and its frame popped.
void XmlScanner::SkipElement()
{
    if (mPendingEnd) {
        mPendingEnd = false;
        PopElement();
        return;
    }
    SkipContent();
}

// Leaves the innermost open element by searching for the bytes of its end tag, not by reading the
// markup between. The first end tag of that name ends the skip, nested or not, so it suits
// elements that do not contain their own kind; SkipContent counts levels instead.
void XmlScanner::SkipToEnd()
{
    // After an end event the finished child still has its frame; popping it makes the parent the
    // element to leave.
    if (mPendingPop)
        PopElement();
    if (mFrames.empty())
        return;
    const Frame& top = mFrames.back();
    const std::string closing = "</" + mNameStack.substr(top.start, top.length);
    for (;;) {
        const char* data = mBuffer.data();
        const void* found = memmem(data + mPos, mEnd - mPos, closing.data(), closing.size());
        if (!found) {
            // Keep what could be the start of the end tag cut by the window.
            mPos = std::max(mPos, mEnd - std::min(mEnd, closing.size() - 1));
            if (!Refill())
                Fail("the document ends inside an element");
            continue;
        }
        mPos = size_t(static_cast<const char*>(found) - data);
        if (!Ensure(closing.size() + 1))
            Fail("the document ends inside a tag");
        const char after = mBuffer[mPos + closing.size()];
        // "</c" is also found at the start of "</cols>"; the byte behind it tells the two apart.
        if (after == '>' || IsSpace(after)) {
            ReadEndTag();
            // Popping here clears the mPendingPop that ReadEndTag has set, so the next call does
            // not pop a second frame.
            PopElement();
            return;
        }
        ++mPos; // the end tag of a longer name
    }
}

// Counts levels without comparing the names inside: depth is 1 for the open element, and for
// "<v>1</v></c>" it goes 1, 2, 1, 0. At 0 ReadEndTag checks the last tag against the frame.
// Nothing is pushed on the way, so prefixes are not resolved and kMaxDepth does not apply to the
// skipped levels.
void XmlScanner::SkipContent()
{
    size_t depth = 1;
    for (;;) {
        const char* data = mBuffer.data();
        const char* lt = FindByte(data + mPos, data + mEnd, '<');
        if (!lt) {
            // Without a '<' the rest of the window is plain text and can be dropped whole.
            mPos = mEnd;
            if (!Refill())
                Fail("the document ends inside an element");
            continue;
        }
        mPos = size_t(lt - data);
        if (!Ensure(2))
            Fail("the document ends inside a tag");
        const char kind = mBuffer[mPos + 1];
        if (kind == '/') {
            if (--depth == 0) {
                ReadEndTag();
                PopElement();
                return;
            }
            mPos += FindTagEnd() + 1;
        } else if (kind == '?') {
            SkipPast(2, "?>");
        } else if (kind == '!') {
            // Comments and CDATA sections may hold text that looks like tags, so they are passed
            // whole and do not touch depth.
            Ensure(9);
            const std::string_view head(mBuffer.data() + mPos, std::min<size_t>(9, mEnd - mPos));
            if (head.substr(0, 4) == "<!--")
                SkipPast(4, "-->");
            else if (head == "<![CDATA[")
                SkipPast(9, "]]>");
            else
                Fail("unknown markup after '<!'");
        } else {
            const size_t end = FindTagEnd();
            // A '/' right before the '>' marks an empty tag, which opens no level; a '/' ending a
            // value is followed by its quote.
            if (mBuffer[mPos + end - 1] != '/')
                ++depth;
            mPos += end + 1;
        }
    }
}
