// Walking libxml2 trees: finding elements by namespace and local name,
// reading attributes and element text as strings, numbers and booleans.
// None of these fails: what is missing reads as absent.
#pragma once

#include "plugins/xlsx/xml/XmlNamespaces.h"

#include <optional>
#include <string>
#include <string_view>

struct _xmlNode;
typedef _xmlNode xmlNode;

// 0 when equal, else the difference of the first characters that differ,
// compared lower-cased and stepping over '-' in either text ("en-US" equals
// "enus"). Used for attribute values the format spells loosely.
int Compare(std::string_view a, std::string_view b);

// The namespace of an element or attribute node.
XmlNs NamespaceOf(const xmlNode* node);

// True for an element of that namespace (any with kAny) and local name.
bool VerifyNode(const xmlNode* node, XmlNs ns, std::string_view name);

// The node and its following siblings in turn: the first element that
// matches; with recurse, each node's subtree is searched before its next
// sibling (depth first). Null when none matches.
xmlNode* FindChildren(const xmlNode* node, XmlNs ns, std::string_view name, bool recurse);
// The first direct child element that matches.
xmlNode* FirstChild(const xmlNode* element, XmlNs ns, std::string_view name);
// The next element sibling after node, whatever its name; null at the end.
xmlNode* NextElement(const xmlNode* node);
// The first child element, whatever its name.
xmlNode* FirstElement(const xmlNode* element);
std::string_view LocalName(const xmlNode* node);

// Attributes by local name (of any namespace unless one is named).
std::optional<std::string> GetProp(const xmlNode* element, std::string_view name, XmlNs ns = XmlNs::kAny);
// Integers: optional '-', then decimal digits up to the first other
// character (so "10.5" reads 10, a word reads 0); absent: nullopt.
std::optional<SInt64> GetPropAsLong(const xmlNode* element, std::string_view name);
std::optional<double> GetPropAsDouble(const xmlNode* element, std::string_view name);
// "true", "t", "on", "1", "yes" (compared with Compare) are true; any other value is false.
std::optional<bool> GetPropAsBool(const xmlNode* element, std::string_view name);
bool IsTrueText(std::string_view value);

// The element's text (its descendants' text joined), UTF-8.
std::string GetContent(const xmlNode* element);
std::optional<SInt64> GetContentAsLong(const xmlNode* element);

// Reads at most length characters as a number in base 10 or 16 (digits and
// letters of either case), after an optional '-'; stops at the first
// character that is no digit of the base.
SInt64 GetCharAsLong(std::string_view text, bool hex);
