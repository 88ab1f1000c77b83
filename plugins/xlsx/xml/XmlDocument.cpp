#include "plugins/xlsx/xml/XmlDocument.h"

#include "plugins/xlsx/XlsxErrors.h"
#include "toolbox/memory/MacMemory.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstdio>

namespace {

// No entity substitution, no DTD loading or defaulting, no network, no size
// lifting (the library's own limits on names and text nodes stay).
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
constexpr size_t kMessageLimit = 255;

struct ParseState {
    bool failed = false;
    std::string message;
};

void RecordMessage(ParseState& state, int level, const char* text)
{
    if (state.failed)
        return;
    state.failed = true;
    char buffer[kMessageLimit + 1];
    std::snprintf(buffer, sizeof buffer, "xmlLib error(%d): %s", level, text ? text : "");
    state.message = buffer;
    while (!state.message.empty() && (state.message.back() == '\n' || state.message.back() == '\r'))
        state.message.pop_back();
}

// Called by the library from C: records and returns, nothing thrown.
void StructuredError(void* context, xmlErrorPtr error) noexcept
{
    if (!context || !error)
        return;
    if (error->level == XML_ERR_WARNING || error->level == XML_ERR_ERROR || error->level == XML_ERR_FATAL)
        RecordMessage(*static_cast<ParseState*>(context), int(error->level), error->message);
}

// Replaces the SAX handler of <!DOCTYPE ...>: it runs before the internal
// subset is read, so stopping here keeps every entity declaration out.
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) noexcept
{
    xmlParserCtxtPtr parser = static_cast<xmlParserCtxtPtr>(context);
    if (!parser)
        return;
    if (ParseState* state = static_cast<ParseState*>(parser->_private))
        RecordMessage(*state, XML_ERR_FATAL, "document type declarations are not allowed");
    xmlStopParser(parser);
}

// Installs the handler for one parse and puts the previous one back.
class StStructuredErrorHandler {
public:
    explicit StStructuredErrorHandler(ParseState* state)
        : mPreviousHandler(xmlStructuredError), mPreviousContext(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(state, StructuredError);
    }
    ~StStructuredErrorHandler() { xmlSetStructuredErrorFunc(mPreviousContext, mPreviousHandler); }
    StStructuredErrorHandler(const StStructuredErrorHandler&) = delete;
    StStructuredErrorHandler& operator=(const StStructuredErrorHandler&) = delete;

private:
    xmlStructuredErrorFunc mPreviousHandler;
    void* mPreviousContext;
};

} // namespace

XmlDocument::~XmlDocument()
{
    Reset();
}

void XmlDocument::Reset()
{
    if (mDoc)
        xmlFreeDoc(mDoc);
    mDoc = nullptr;
    mMessage.clear();
}

xmlNode* XmlDocument::Root() const
{
    return mDoc ? xmlDocGetRootElement(mDoc) : nullptr;
}

OSErr XmlDocument::Parse(const UInt8* bytes, size_t size)
{
    Reset();
    if (!bytes || size == 0 || size > size_t(INT_MAX))
        return kErrPartUnreadable;
    xmlInitParser(); // idempotent; never undone, the host may use the library too
    ParseState state;
    xmlDocPtr document = nullptr;
    bool wellFormed = false;
    {
        StStructuredErrorHandler handler(&state);
        xmlParserCtxtPtr parser = xmlCreateMemoryParserCtxt(reinterpret_cast<const char*>(bytes), int(size));
        if (!parser)
            return memFullErr;
        parser->_private = &state;
        xmlCtxtUseOptions(parser, kParseOptions);
        parser->sax->internalSubset = RefuseDocumentType;
        xmlParseDocument(parser);
        wellFormed = parser->wellFormed != 0;
        document = parser->myDoc;
        parser->myDoc = nullptr;
        xmlFreeParserCtxt(parser);
    }
    if (!state.failed && (!wellFormed || !document || !xmlDocGetRootElement(document)))
        RecordMessage(state, XML_ERR_FATAL, "the document is not well-formed");
    if (state.failed) {
        if (document)
            xmlFreeDoc(document);
        mMessage = state.message;
        return kErrXmlMessage;
    }
    mDoc = document;
    return noErr;
}
