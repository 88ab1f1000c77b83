/*
 * Chains the whole-member read to the XML parser, emptying the document first so that a failed
 * load leaves no earlier content behind.
 */
#include "plugins/xlsx/package/PartLoading.h"

#include "plugins/xlsx/package/CUnzipper.h"
#include "plugins/xlsx/xml/XmlDocument.h"

#include <vector>

OSErr LoadPartAsXml(CUnzipper& package, std::string_view name, XmlDocument& document)
{
    document.Reset();
    std::vector<UInt8> bytes;
    if (const OSErr err = package.LoadFile(name, kMaxXmlPartBytes, bytes); err != noErr)
        return err;
    return document.Parse(bytes.data(), bytes.size());
}
