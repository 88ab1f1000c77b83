// Loading a member of the package as a parsed XML document.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>
#include <string_view>

class CUnzipper;
class XmlDocument;

// Parts read whole into a tree are small in real workbooks; anything larger
// is taken for damage rather than parsed into a tree many times its size.
constexpr size_t kMaxXmlPartBytes = size_t(64) << 20;

// noErr; kErrPartMissing; kErrPartUnreadable; kErrXmlMessage (the document
// holds the parser's message); memFullErr. On failure the document is empty.
OSErr LoadPartAsXml(CUnzipper& package, std::string_view name, XmlDocument& document);
