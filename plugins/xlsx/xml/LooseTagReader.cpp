/*
 * Pulls start and end tags out of possibly malformed markup through a sliding window over a byte
 * source. Next finds a '<', skips what is no tag, lets FindTagEnd measure the tag and ReadTag
 * split it, binding its namespace declarations before its name is resolved. The shared state is
 * mPos and mEnd, the unread span of mBuffer. Refill may move or reallocate that span, so offsets
 * from mPos survive it while pointers and views do not. The tag's name and attributes are such
 * views, so a caller reads them before calling ReadText or Next again.
 */
#include "plugins/xlsx/xml/LooseTagReader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kNone = std::string_view::npos;
// The longest opening that tells a section from a tag: "<![CDATA[".
constexpr size_t kLongestOpening = 9;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What may start an element's name; anything else after '<' is text ("a < b").
bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || UInt8(c) >= 0x80;
}

// The prefix and the local name of a qualified name.
std::pair<std::string_view, std::string_view> Split(std::string_view qualified)
{
    const size_t colon = qualified.find(':');
    if (colon == kNone)
        return {{}, qualified};
    return {qualified.substr(0, colon), qualified.substr(colon + 1)};
}

} // namespace

// The buffer has its initial size at once, but mPos and mEnd are both 0, so the first Next finds
// nothing to scan and refills.
LooseTagReader::LooseTagReader(XmlByteSource& source) : mSource(source), mBuffer(kInitialWindow) {}

bool LooseTagReader::Refill()
{
    if (mSourceDone)
        return false;
    // The unread bytes move to the front; a window that grows is copied whole.
    const size_t moved = mPos > 0 ? mEnd - mPos : 0;
    const size_t size = mBuffer.size();
    const WindowFill fill = RefillWindow(mSource, mBuffer, mPos, mEnd, kMaxWindow);
    mExamined += moved + (mBuffer.size() != size ? size : 0);
    // A window full at its limit also makes this return false, but it does not mark the source
    // done: once mPos has moved on, a later call can read again.
    mSourceDone = fill == WindowFill::kEnd;
    return fill == WindowFill::kMore;
}

LooseTagReader::Tag LooseTagReader::Next()
{
    for (;;) {
        const void* found = std::memchr(mBuffer.data() + mPos, '<', mEnd - mPos);
        if (!found) {
            mExamined += mEnd - mPos;
            mPos = mEnd;
            if (!Refill())
                return Tag::kEndOfDocument;
            continue;
        }
        const size_t at = size_t(static_cast<const char*>(found) - mBuffer.data());
        mExamined += at + 1 - mPos;
        mPos = at;
        // An opening cut by the window's end would be taken for another kind, such as "<!-" for a
        // declaration, so enough bytes are gathered first. The view is made after the loop because
        // Refill moves the bytes.
        while (mEnd - mPos < kLongestOpening && Refill()) {
        }
        const std::string_view ahead(mBuffer.data() + mPos, mEnd - mPos);
        // The order of the tests matters: "<!" also begins comments and CDATA sections, so it is
        // tried after both. Passing over the opening first keeps "<!-->" from closing itself with
        // its own dashes.
        if (ahead.starts_with("<!--")) {
            PassOver(4, "-->");
        } else if (ahead.starts_with("<![CDATA[")) {
            PassOver(9, "]]>");
        } else if (ahead.starts_with("<?")) {
            PassOver(2, "?>");
        } else if (ahead.starts_with("<!")) {
            PassOver(2, ">");
        } else if (!StartsTag(ahead)) {
            ++mPos; // "a < b": text
        } else {
            size_t scanned = 0;
            const size_t end = FindTagEnd(scanned);
            if (end != kNone) {
                // For "<a b='1'>" end is 8: the tag's text is the 7 bytes from 'a' to the last
                // quote, and mPos moves by 9, past the '>'.
                ReadTag(std::string_view(mBuffer.data() + mPos + 1, end - 1));
                mPos += end + 1;
                return mKind;
            }
            // No tag ends before the next '<': what was scanned is text, and no
            // byte of it is looked at again.
            mPos += scanned;
        }
    }
}

bool LooseTagReader::StartsTag(std::string_view ahead)
{
    const size_t name = ahead.size() > 1 && ahead[1] == '/' ? 2 : 1;
    return ahead.size() > name && IsNameStart(ahead[name]);
}

size_t LooseTagReader::FindTagEnd(size_t& scanned)
{
    char quote = 0;
    size_t firstClose = kNone; // the first '>' inside quotes, for a quote that does not close
    size_t at = 1;
    for (;;) {
        // Taken anew each round, since Refill may reallocate the buffer; at and firstClose count
        // from the tag's '<' and stay good.
        const char* tag = mBuffer.data() + mPos;
        const size_t available = mEnd - mPos;
        const size_t from = at;
        for (; at < available; ++at) {
            const char c = tag[at];
            if (c == '<')
                break; // markup holds no '<', not even in quotes: no tag ends after it
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
                else if (c == '>' && firstClose == kNone)
                    firstClose = at;
            } else if (c == '>') {
                mExamined += at + 1 - from;
                return at;
            } else if (c == '"' || c == '\'') {
                quote = c;
            }
        }
        mExamined += at - from;
        // The scan stops at a '<', at the size limit or when no more bytes come. In <a b="x>y<c>
        // the quote is still open at the second '<', so firstClose, 7, is returned and the '>'
        // inside the quote ends the tag.
        if (at < available || at >= kMaxWindow || !Refill()) {
            scanned = at;
            return firstClose;
        }
    }
}

void LooseTagReader::PassOver(size_t opening, std::string_view terminator)
{
    mPos += std::min(opening, mEnd - mPos);
    for (;;) {
        const std::string_view window(mBuffer.data() + mPos, mEnd - mPos);
        const size_t hit = window.find(terminator);
        if (hit != kNone) {
            mExamined += hit + terminator.size();
            mPos += hit + terminator.size();
            return;
        }
        mExamined += window.size();
        // The terminator may be cut by the window's end: keep what could start it.
        mPos = mEnd - std::min(window.size(), terminator.size() - 1);
        if (!Refill()) {
            mPos = mEnd;
            return;
        }
    }
}

void LooseTagReader::ReadTag(std::string_view tag)
{
    mExamined += tag.size();
    const bool isEnd = !tag.empty() && tag.front() == '/';
    if (isEnd)
        tag.remove_prefix(1);
    size_t nameEnd = 0;
    while (nameEnd < tag.size() && !IsSpace(tag[nameEnd]) && tag[nameEnd] != '/')
        ++nameEnd;
    std::string_view rest = tag.substr(nameEnd);
    mEmpty = false;
    mAttributes = {};
    if (!isEnd) {
        // The last character that is no space decides: "br/" and "br / " are both empty elements,
        // while a slash ending a quoted value is followed by its quote and does not count.
        const size_t last = rest.find_last_not_of(" \t\r\n");
        if (last != kNone && rest[last] == '/') {
            mEmpty = true;
            rest = rest.substr(0, last);
        }
        mAttributes = rest;
        // The tag's own declarations name its element too.
        ForEachAttribute(rest, [this](std::string_view prefix, std::string_view name, std::string_view value) {
            // Split turns xmlns:v="..." into the prefix "xmlns" and the name "v", while a plain
            // xmlns="..." has no prefix and sets the default namespace.
            if (prefix.empty() && name == "xmlns")
                Bind({}, value);
            else if (prefix == "xmlns")
                Bind(name, value);
            return false;
        });
    }
    const auto [prefix, name] = Split(tag.substr(0, nameEnd));
    mName = name;
    mNamespace = Resolve(prefix);
    mKind = isEnd ? Tag::kEnd : Tag::kStart;
}

template <class Take>
void LooseTagReader::ForEachAttribute(std::string_view text, Take take)
{
    const size_t size = text.size();
    size_t i = 0;
    for (;;) {
        while (i < size && IsSpace(text[i]))
            ++i;
        if (i >= size)
            return;
        const size_t nameStart = i;
        while (i < size && !IsSpace(text[i]) && text[i] != '=')
            ++i;
        const std::string_view qualified = text.substr(nameStart, i - nameStart);
        while (i < size && IsSpace(text[i]))
            ++i;
        // An attribute without '=' (or a value without a name) is taken as the file has it.
        std::string_view value;
        if (i < size && text[i] == '=') {
            ++i;
            while (i < size && IsSpace(text[i]))
                ++i;
            if (i < size && (text[i] == '"' || text[i] == '\'')) {
                const size_t close = text.find(text[i], i + 1);
                const size_t valueEnd = close == kNone ? size : close;
                value = text.substr(i + 1, valueEnd - i - 1);
                i = close == kNone ? size : close + 1;
            } else {
                const size_t valueStart = i;
                while (i < size && !IsSpace(text[i]))
                    ++i;
                value = text.substr(valueStart, i - valueStart);
            }
        }
        // A stray '=' gives an empty name; at least that '=' was consumed, so the loop still moves
        // forward.
        if (qualified.empty())
            continue;
        const auto [prefix, name] = Split(qualified);
        if (take(prefix, name, value))
            return;
    }
}

std::optional<std::string_view> LooseTagReader::Attribute(std::string_view name, XmlNs ns) const
{
    mExamined += mAttributes.size();
    std::optional<std::string_view> found;
    ForEachAttribute(mAttributes, [&](std::string_view prefix, std::string_view local, std::string_view value) {
        // The default namespace does not apply to attributes, so one without a prefix counts as
        // kNone and is not resolved. Of duplicates the first match wins.
        if (local != name || prefix == "xmlns" || (prefix.empty() ? XmlNs::kNone : Resolve(prefix)) != ns)
            return false;
        found = value;
        return true;
    });
    return found;
}

std::string_view LooseTagReader::ReadText(size_t limit)
{
    mText.clear();
    for (;;) {
        const char* data = mBuffer.data() + mPos;
        const size_t available = mEnd - mPos;
        const void* found = std::memchr(data, '<', available);
        const size_t length = found ? size_t(static_cast<const char*>(found) - data) : available;
        mExamined += length;
        // The inner min keeps the room left from wrapping below zero: with a limit of 10 and 8
        // bytes kept, 2 more are taken and then none, while mPos still runs on to the '<' where
        // Next resumes.
        mText.append(data, std::min(length, limit - std::min(limit, mText.size())));
        mPos += length;
        if (found || !Refill())
            return mText;
    }
}

void LooseTagReader::Bind(std::string_view prefix, std::string_view uri)
{
    const XmlNs ns = NamespaceOfUri(uri);
    // A prefix declared again is rebound in place, even when the table is full, so each prefix has
    // one entry and its latest declaration holds.
    for (auto& [bound, boundNs] : mBindings) {
        if (bound == prefix) {
            boundNs = ns;
            return;
        }
    }
    if (mBindings.size() < kMaxBindings)
        mBindings.emplace_back(std::string(prefix), ns);
}

XmlNs LooseTagReader::Resolve(std::string_view prefix) const
{
    for (const auto& [bound, ns] : mBindings) {
        if (bound == prefix)
            return ns;
    }
    // An undeclared prefix gives kOther, so its element is not taken for one without a namespace.
    return prefix.empty() ? XmlNs::kNone : XmlNs::kOther;
}
