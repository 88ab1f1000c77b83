#include "plugins/xmlss/SVXMLParser.h"

#include "framework/core/LException.h"
#include "protocol/XPluginProtocol.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

const char* Chars(const xmlChar* text)
{
    return reinterpret_cast<const char*>(text);
}

} // namespace

SVXMLParser::SVXMLParser()
{
    xmlInitParser();
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &OnStartElement;
    sax.endElementNs = &OnEndElement;
    sax.characters = &OnCharacters;
    sax.ignorableWhitespace = &OnCharacters;
    sax.cdataBlock = &OnCharacters;
    sax.serror = reinterpret_cast<xmlStructuredErrorFunc>(&OnError);
    // Internal entities are kept (in a document without content) so that
    // references to them expand; nothing else of a DTD is read or loaded.
    sax.startDocument = &OnStartDocument;
    sax.internalSubset = &OnInternalSubset;
    sax.entityDecl = &OnEntityDecl;
    sax.getEntity = &OnGetEntity;
    // Nothing is read before Parse: the names the handler compares are
    // interned in the context's dictionary first.
    mContext = xmlCreateIOParserCtxt(&sax, this, &OnRead, nullptr, this, XML_CHAR_ENCODING_NONE);
    if (!mContext)
        throw std::bad_alloc();
    // No XML_PARSE_HUGE: the library's limits on sizes and nesting stay.
    xmlCtxtUseOptions(mContext, XML_PARSE_NONET | XML_PARSE_NOENT);
}

SVXMLParser::~SVXMLParser()
{
    if (mContext->myDoc)
        xmlFreeDoc(mContext->myDoc);
    mContext->myDoc = nullptr;
    xmlFreeParserCtxt(mContext);
}

const char* SVXMLParser::Intern(const char* name)
{
    const xmlChar* interned = xmlDictLookup(mContext->dict, reinterpret_cast<const xmlChar*>(name), -1);
    if (!interned)
        throw std::bad_alloc();
    return Chars(interned);
}

void SVXMLParser::Parse(SVXMLSource& source)
{
    if (mStopped || mSource)
        return;
    mSource = &source;
    xmlParseDocument(mContext);
    if (mFailure) {
        std::exception_ptr failure = mFailure;
        mFailure = nullptr;
        std::rethrow_exception(failure);
    }
    if (mError || (!mStopped && !mContext->wellFormed))
        Throw_(kErrNotReadable);
}

void SVXMLParser::Stop()
{
    mStopped = true;
    xmlStopParser(mContext);
}

template <class Body>
void SVXMLParser::Guard(Body&& body) noexcept
{
    if (mStopped || mError || !mHandler)
        return;
    try {
        body();
    } catch (...) {
        mFailure = std::current_exception();
        Stop();
    }
}

void SVXMLParser::OnStartElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri,
                                 int, const xmlChar**, int attributeCount, int, const xmlChar** attributes)
{
    SVXMLParser& parser = *static_cast<SVXMLParser*>(context);
    parser.Guard([&] {
        const SVXMLElement element(Chars(localName), Chars(uri), reinterpret_cast<const char**>(attributes),
            attributeCount);
        parser.mHandler->StartElement(element);
    });
}

void SVXMLParser::OnEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    SVXMLParser& parser = *static_cast<SVXMLParser*>(context);
    parser.Guard([&] { parser.mHandler->EndElement(); });
}

void SVXMLParser::OnCharacters(void* context, const xmlChar* chars, int length)
{
    SVXMLParser& parser = *static_cast<SVXMLParser*>(context);
    if (length <= 0)
        return;
    parser.Guard([&] { parser.mHandler->Characters(std::string_view(Chars(chars), size_t(length))); });
}

int SVXMLParser::OnRead(void* context, char* buffer, int length)
{
    SVXMLParser& parser = *static_cast<SVXMLParser*>(context);
    if (parser.mFailure)
        return -1;
    if (length <= 0)
        return 0;
    try {
        return int(std::min(parser.mSource->Read(buffer, size_t(length)), size_t(length)));
    } catch (...) {
        // The library ends the document at the failed read; Parse throws this.
        parser.mFailure = std::current_exception();
        return -1;
    }
}

// The library's own handlers for the document and its internal subset take the
// parser context, where the callbacks get this object.
void SVXMLParser::OnStartDocument(void* context)
{
    xmlSAX2StartDocument(static_cast<SVXMLParser*>(context)->mContext);
}

void SVXMLParser::OnInternalSubset(void* context, const xmlChar* name, const xmlChar* externalId,
                                   const xmlChar* systemId)
{
    xmlSAX2InternalSubset(static_cast<SVXMLParser*>(context)->mContext, name, externalId, systemId);
}

xmlEntity* SVXMLParser::OnGetEntity(void* context, const xmlChar* name)
{
    return xmlSAX2GetEntity(static_cast<SVXMLParser*>(context)->mContext, name);
}

void SVXMLParser::OnEntityDecl(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                               const xmlChar* systemId, xmlChar* content)
{
    // External and parameter entities stay undeclared: nothing is loaded.
    if (type != XML_INTERNAL_GENERAL_ENTITY)
        return;
    SVXMLParser& parser = *static_cast<SVXMLParser*>(context);
    xmlSAX2EntityDecl(parser.mContext, name, type, publicId, systemId, content);
}

void SVXMLParser::OnError(void* context, void* error)
{
    SVXMLParser& parser = *static_cast<SVXMLParser*>(context);
    const xmlError* details = static_cast<const xmlError*>(error);
    if (details && details->level >= XML_ERR_ERROR && !parser.mError) {
        // Nothing after the first error reaches the handler.
        parser.mError = true;
        xmlStopParser(parser.mContext);
    }
}
