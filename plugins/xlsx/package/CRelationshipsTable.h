// The relationships of one part of the package (its "_rels/NAME.rels"
// part): ids naming target parts. Targets are resolved as package paths
// from the source part's folder, so they never leave the package.
#pragma once

#include "foundation/TBase.h"
#include "toolbox/MacTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CUnzipper;
class XmlDocument;

struct CRelationship {
    std::string id;
    std::string target;
    bool internal; // false for TargetMode "External"
};

class CRelationshipsTable : public CBase {
public:
    // Reads the relationships of the part; a missing or unreadable
    // relationships part leaves the table empty. An empty source part name
    // stands for the package itself ("_rels/.rels").
    CRelationshipsTable(CUnzipper& package, std::string sourcePart);

    // Appends; false when a relationship with the same id is already there.
    bool AddRelationship(CRelationship relationship);
    const CRelationship* GetRelationship(std::string_view id) const;
    size_t GetCount() const { return mRelationships.size(); }

    // The member name of an internal relationship's target; nullopt when the
    // id is unknown, the target external or outside the package.
    std::optional<std::string> FindRelation(std::string_view id) const;
    // The target's bytes (at most limit) or parsed document; the resolved
    // name through outPart. Codes as CUnzipper::LoadFile and LoadPartAsXml,
    // with kErrPartMissing for an id that names no internal part.
    OSErr LoadAsBin(std::string_view id, size_t limit, std::vector<UInt8>& outBytes, std::string* outPart = nullptr) const;
    OSErr LoadAsXML(std::string_view id, XmlDocument& outDocument, std::string* outPart = nullptr) const;

    CUnzipper& Package() const { return mPackage; }
    const std::string& SourcePart() const { return mSourcePart; }

private:
    CUnzipper& mPackage;
    std::string mSourcePart;
    std::vector<CRelationship> mRelationships;
};
