/*
 * Reads libxml2 trees without changing them. Searches by name match through VerifyNode, and values
 * come out of GetProp and GetContent as copied strings that the typed readers then convert,
 * integers in GetCharAsLong and booleans in IsTrueText. Absence travels as null or nullopt, which
 * lets calls be chained without a check between them. Returned nodes and name views still belong
 * to the tree and last no longer than it does.
 */
#include "plugins/xlsx/xml/XmlNodes.h"

#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>

namespace {

std::string_view View(const xmlChar* text)
{
    // Building a string_view from a null pointer is undefined, so null becomes an empty view here.
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

int Compare(std::string_view a, std::string_view b)
{
    if (a.data() == b.data() && a.size() == b.size())
        return 0;
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        // With "en-US" against "enus", i steps over the '-' at 2 and compares 'U', lowered, with
        // the 'u' at j = 2.
        if (i < a.size() && a[i] == '-')
            ++i;
        if (j < b.size() && b[j] == '-')
            ++j;
        // The end of a text counts as 0, so a text that is the beginning of the other compares as
        // less. The cast keeps bytes from 0x80 up positive.
        const int ca = i < a.size() ? UInt8(Lower(a[i])) : 0;
        const int cb = j < b.size() ? UInt8(Lower(b[j])) : 0;
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
        ++i;
        ++j;
    }
}

XmlNs NamespaceOf(const xmlNode* node)
{
    if (!node || !node->ns)
        return XmlNs::kNone;
    return NamespaceOfUri(View(node->ns->href));
}

std::string_view LocalName(const xmlNode* node)
{
    return node ? View(node->name) : std::string_view();
}

bool VerifyNode(const xmlNode* node, XmlNs ns, std::string_view name)
{
    // The type comes first because text and comment nodes carry names of their own in libxml2.
    if (!node || node->type != XML_ELEMENT_NODE || View(node->name) != name)
        return false;
    return ns == XmlNs::kAny || NamespaceOf(node) == ns;
}

xmlNode* FindChildren(const xmlNode* node, XmlNs ns, std::string_view name, bool recurse)
{
    // Iterative, so a deep hostile tree cannot exhaust the stack. Only
    // elements are descended into.
    const xmlNode* const top = node ? node->parent : nullptr;
    const xmlNode* current = node;
    while (current) {
        if (VerifyNode(current, ns, name))
            return const_cast<xmlNode*>(current);
        // The node itself was tested before its children, so an outer match wins over one nested
        // in it.
        if (recurse && current->type == XML_ELEMENT_NODE && current->children) {
            current = current->children;
            continue;
        }
        // Climbs until an ancestor has a following sibling. Reaching the parent of the starting
        // node means that its whole sibling list is done, and the search must not go on into the
        // rest of the tree.
        while (!current->next) {
            current = current->parent;
            if (!current || current == top)
                return nullptr;
        }
        current = current->next;
    }
    return nullptr;
}

xmlNode* FirstChild(const xmlNode* element, XmlNs ns, std::string_view name)
{
    return element ? FindChildren(element->children, ns, name, false) : nullptr;
}

xmlNode* NextElement(const xmlNode* node)
{
    for (const xmlNode* next = node ? node->next : nullptr; next; next = next->next) {
        if (next->type == XML_ELEMENT_NODE)
            return const_cast<xmlNode*>(next);
    }
    return nullptr;
}

xmlNode* FirstElement(const xmlNode* element)
{
    for (const xmlNode* child = element ? element->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            return const_cast<xmlNode*>(child);
    }
    return nullptr;
}

std::optional<std::string> GetProp(const xmlNode* element, std::string_view name, XmlNs ns)
{
    if (!element || element->type != XML_ELEMENT_NODE)
        return std::nullopt;
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (View(attribute->name) != name)
            continue;
        // An attribute without a prefix has no namespace and counts as kNone, which tells "id"
        // from "r:id".
        if (ns != XmlNs::kAny
            && (attribute->ns ? NamespaceOfUri(View(attribute->ns->href)) : XmlNs::kNone) != ns)
            continue;
        // The library allocates this string, so it is copied and then released with xmlFree. An
        // attribute with an empty value yields an empty string, not nullopt.
        xmlChar* value = xmlNodeListGetString(element->doc, attribute->children, 1);
        std::string text(View(value));
        xmlFree(value);
        return text;
    }
    return std::nullopt;
}

std::optional<SInt64> GetPropAsLong(const xmlNode* element, std::string_view name)
{
    const std::optional<std::string> value = GetProp(element, name);
    if (!value)
        return std::nullopt;
    return GetCharAsLong(*value, false);
}

std::optional<double> GetPropAsDouble(const xmlNode* element, std::string_view name)
{
    const std::optional<std::string> value = GetProp(element, name);
    if (!value)
        return std::nullopt;
    // Text that does not start with a number gives 0, as with the integers.
    return std::strtod(value->c_str(), nullptr);
}

bool IsTrueText(std::string_view value)
{
    for (const char* word : {"true", "t", "on", "1", "yes"}) {
        if (Compare(value, word) == 0)
            return true;
    }
    return false;
}

std::optional<bool> GetPropAsBool(const xmlNode* element, std::string_view name)
{
    const std::optional<std::string> value = GetProp(element, name);
    if (!value)
        return std::nullopt;
    return IsTrueText(*value);
}

std::string GetContent(const xmlNode* element)
{
    if (!element)
        return {};
    xmlChar* content = xmlNodeGetContent(element);
    std::string text(View(content));
    xmlFree(content);
    return text;
}

std::optional<SInt64> GetContentAsLong(const xmlNode* element)
{
    const std::string text = GetContent(element);
    // An empty element counts as absent, while text without digits still reads as 0.
    if (text.empty())
        return std::nullopt;
    return GetCharAsLong(text, false);
}

SInt64 GetCharAsLong(std::string_view text, bool hex)
{
    const UInt64 base = hex ? 16 : 10;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    UInt64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        UInt64 digit;
        if (c >= '0' && c <= '9')
            digit = UInt64(c - '0');
        else if (hex && c >= 'A' && c <= 'F')
            digit = UInt64(c - 'A' + 10);
        else if (hex && c >= 'a' && c <= 'f')
            digit = UInt64(c - 'a' + 10);
        else
            break;
        // Tests value * base + digit against the maximum without computing it. In base 10, with
        // value 922337203685477580, a digit 7 still fits and gives exactly INT64_MAX, while an 8
        // saturates.
        if (value > (UInt64(INT64_MAX) - digit) / base) {
            value = UInt64(INT64_MAX); // saturates instead of wrapping
            break;
        }
        value = value * base + digit;
    }
    // The magnitude is at most INT64_MAX, so the negation cannot overflow; the lowest result is
    // -INT64_MAX.
    return negative ? -SInt64(value) : SInt64(value);
}
