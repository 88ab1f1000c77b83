// A streaming XML parser over libxml2's SAX interface, set up for files from
// outside: no external entities, no external DTD, no network, the library's
// limits on entity expansion, names, nesting and text sizes in force. The
// parser pulls bytes from a source as it needs them, so a large file is
// never held whole.
#pragma once

#include "toolbox/MacTypes.h"

#include <exception>
#include <string_view>

struct _xmlParserCtxt;
struct _xmlEntity;

// A start tag as the parser hands it over, valid during the call. Names and
// namespace names come from the parser's dictionary, so a name interned with
// SVXMLParser::Intern compares equal by address: the namespace counts, never
// the prefix a file wrote for it.
class SVXMLElement {
public:
    SVXMLElement(const char* localName, const char* uri, const char** attributes, int count)
        : mLocalName(localName), mURI(uri), mAttributes(attributes), mCount(count)
    {
    }

    const char* LocalName() const { return mLocalName; }
    // Null outside every namespace.
    const char* NamespaceURI() const { return mURI; }
    // Whether the element has that (interned) local name in the (interned) namespace.
    bool Is(const char* localName, const char* namespaceURI) const
    {
        return mLocalName == localName && mURI == namespaceURI;
    }

    // The attributes one by one, for an element that reads several in one
    // pass: local name (interned), whether in the (interned) namespace, value.
    int AttributeCount() const { return mCount; }
    const char* AttributeName(int i) const { return mAttributes[5 * i]; }
    bool AttributeIn(int i, const char* namespaceURI) const { return mAttributes[5 * i + 2] == namespaceURI; }
    std::string_view AttributeValue(int i) const
    {
        const char* const* attribute = mAttributes + 5 * i;
        return std::string_view(attribute[3], size_t(attribute[4] - attribute[3]));
    }

    // The value of the attribute of that local name in the namespace, both
    // interned. Called for every cell, so it stays inline.
    bool Find(const char* localName, const char* namespaceURI, std::string_view& value) const
    {
        for (int i = 0; i < mCount; ++i) {
            if (AttributeName(i) == localName && AttributeIn(i, namespaceURI)) {
                value = AttributeValue(i);
                return true;
            }
        }
        return false;
    }

private:
    const char* mLocalName;
    const char* mURI;
    const char** mAttributes; // five pointers each: local name, prefix, URI, value start, value end
    int mCount;
};

class SVXMLContentHandler {
public:
    virtual ~SVXMLContentHandler() = default;
    virtual void StartElement(const SVXMLElement& element) = 0;
    virtual void EndElement() = 0;
    // Text and CDATA sections in UTF-8, in pieces; entity references come expanded.
    virtual void Characters(std::string_view text) = 0;
};

// Where the parser's bytes come from.
class SVXMLSource {
public:
    virtual ~SVXMLSource() = default;
    // Up to size bytes into buffer; 0 at the end. What it throws comes out of
    // SVXMLParser::Parse.
    virtual size_t Read(char* buffer, size_t size) = 0;
};

class SVXMLParser {
public:
    SVXMLParser();
    ~SVXMLParser();
    SVXMLParser(const SVXMLParser&) = delete;
    SVXMLParser& operator=(const SVXMLParser&) = delete;

    // Where the parser's events go; set before the first Parse.
    void SetHandler(SVXMLContentHandler& handler) { mHandler = &handler; }

    // The dictionary's copy of a name; element and attribute names and
    // namespace names equal to it carry this address.
    const char* Intern(const char* name);

    // Parses the document, reading the source to its end or until stopped.
    // What a handler or the source throws comes out of here; so does
    // kErrNotReadable at the first error of the file. A parser reads one
    // document: it does nothing when called again.
    void Parse(SVXMLSource& source);
    // Called by the handler when it has seen enough; Parse then returns.
    void Stop();
    bool Stopped() const { return mStopped; }

private:
    static void OnStartElement(void* context, const unsigned char* localName, const unsigned char* prefix,
                               const unsigned char* uri, int namespaceCount, const unsigned char** namespaces,
                               int attributeCount, int defaultedCount, const unsigned char** attributes);
    static void OnEndElement(void* context, const unsigned char* localName, const unsigned char* prefix,
                             const unsigned char* uri);
    static void OnCharacters(void* context, const unsigned char* chars, int length);
    static int OnRead(void* context, char* buffer, int length);
    static void OnStartDocument(void* context);
    static void OnInternalSubset(void* context, const unsigned char* name, const unsigned char* externalId,
                                 const unsigned char* systemId);
    static _xmlEntity* OnGetEntity(void* context, const unsigned char* name);
    static void OnEntityDecl(void* context, const unsigned char* name, int type, const unsigned char* publicId,
                             const unsigned char* systemId, unsigned char* content);
    static void OnError(void* context, void* error);

    // Runs a callback body; an exception is kept for Parse and stops the parser.
    template <class Body>
    void Guard(Body&& body) noexcept;

    SVXMLContentHandler* mHandler = nullptr;
    SVXMLSource* mSource = nullptr;
    _xmlParserCtxt* mContext = nullptr;
    std::exception_ptr mFailure;
    bool mError = false;
    bool mStopped = false;
};
