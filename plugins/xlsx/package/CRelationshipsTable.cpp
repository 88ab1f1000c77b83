/*
 * Reads the relationships of one package part into a list on construction and answers lookups by
 * id from that list. A load goes from the id to its target, then to a part name resolved against
 * the source part, then to the package. A relationships part that does not load or has another
 * root leaves the list empty.
 */
#include "plugins/xlsx/package/CRelationshipsTable.h"

#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/package/CUnzipper.h"
#include "plugins/xlsx/package/PackagePath.h"
#include "plugins/xlsx/package/PartLoading.h"
#include "plugins/xlsx/xml/XmlDocument.h"
#include "plugins/xlsx/xml/XmlNodes.h"

CRelationshipsTable::CRelationshipsTable(CUnzipper& package, std::string sourcePart)
    : mPackage(package), mSourcePart(std::move(sourcePart))
{
    XmlDocument document;
    if (LoadPartAsXml(mPackage, RelationshipsPartName(mSourcePart), document) != noErr)
        return;
    const xmlNode* root = document.Root();
    if (!VerifyNode(root, XmlNs::kPackageRelationships, "Relationships"))
        return;
    for (const xmlNode* child = FirstElement(root); child; child = NextElement(child)) {
        if (!VerifyNode(child, XmlNs::kPackageRelationships, "Relationship"))
            continue;
        std::optional<std::string> id = GetProp(child, "Id", XmlNs::kNone);
        std::optional<std::string> target = GetProp(child, "Target", XmlNs::kNone);
        if (!id || !target)
            continue;
        const std::optional<std::string> mode = GetProp(child, "TargetMode", XmlNs::kNone);
        // Without a TargetMode the target counts as internal. The result is ignored: when an id
        // occurs twice, the first entry stays.
        AddRelationship(CRelationship{std::move(*id), std::move(*target), !mode || Compare(*mode, "External") != 0});
    }
}

bool CRelationshipsTable::AddRelationship(CRelationship relationship)
{
    if (GetRelationship(relationship.id))
        return false;
    mRelationships.push_back(std::move(relationship));
    return true;
}

// The pointer leads into mRelationships, so it holds only until a later AddRelationship makes the
// vector grow.
const CRelationship* CRelationshipsTable::GetRelationship(std::string_view id) const
{
    for (const CRelationship& relationship : mRelationships) {
        if (relationship.id == id)
            return &relationship;
    }
    return nullptr;
}

std::optional<std::string> CRelationshipsTable::FindRelation(std::string_view id) const
{
    const CRelationship* relationship = GetRelationship(id);
    // An external target is no part of the package, so it gives the same answer as an unknown id,
    // and both loaders return kErrPartMissing.
    if (!relationship || !relationship->internal)
        return std::nullopt;
    return ResolvePartName(mSourcePart, relationship->target);
}

OSErr CRelationshipsTable::LoadAsBin(std::string_view id, size_t limit, std::vector<UInt8>& outBytes,
    std::string* outPart) const
{
    outBytes.clear();
    const std::optional<std::string> part = FindRelation(id);
    if (!part)
        return kErrPartMissing;
    // Set before loading, so the caller has the part's name even if the load fails.
    if (outPart)
        *outPart = *part;
    return mPackage.LoadFile(*part, limit, outBytes);
}

OSErr CRelationshipsTable::LoadAsXML(std::string_view id, XmlDocument& outDocument, std::string* outPart) const
{
    outDocument.Reset();
    const std::optional<std::string> part = FindRelation(id);
    if (!part)
        return kErrPartMissing;
    if (outPart)
        *outPart = *part;
    return LoadPartAsXml(mPackage, *part, outDocument);
}
