// A part parsed into a libxml2 document tree. The parse never loads external
// entities or DTDs and never touches the network; a document type declaration
// is refused outright (package parts may not carry one), so no entity is ever
// declared, let alone expanded. Parser messages are caught by a handler that
// is installed for the one parse and removed before Parse returns, so no
// pointer into this bundle stays behind in the library.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>
#include <string>

struct _xmlDoc;
struct _xmlNode;

class XmlDocument {
public:
    XmlDocument() = default;
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the document by the one the bytes hold. noErr; kErrXmlMessage
    // with Message() set for any warning or error of the parser; memFullErr.
    OSErr Parse(const UInt8* bytes, size_t size);
    void Reset();

    // The root element; null without a document.
    _xmlNode* Root() const;
    // The first message of the last failed parse, as "xmlLib error(LEVEL): TEXT",
    // at most 255 characters; empty after a good parse.
    const std::string& Message() const { return mMessage; }

private:
    _xmlDoc* mDoc = nullptr;
    std::string mMessage;
};
