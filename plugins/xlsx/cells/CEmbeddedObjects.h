// The files a worksheet embeds ("oleObjects"), as its cell stream meets
// them: each with its anchor and the relationship id of its preview picture
// (usually an icon with the file's name), or, without an anchor of its own
// ("objectPr"), with the number of the legacy drawing's shape that places it.
#pragma once

#include "plugins/xlsx/cells/AnchorPoint.h"

#include <string>
#include <vector>

class XmlScanner;

struct EmbeddedObject {
    bool placed = false; // from and to hold its anchor; else its shape places it
    AnchorPoint from;
    AnchorPoint to;
    std::string previewId; // in the sheet's relationships; empty when none
    UInt32 shapeId = 0; // its shape in the sheet's legacy drawing; 0 when none
};

class CEmbeddedObjects {
public:
    // The most objects a sheet keeps, and the longest preview id taken.
    static constexpr size_t kMaxObjects = 65536;
    static constexpr size_t kMaxIdBytes = 1024;

    // Reads the "oleObjects" element whose start the scanner reported, up to
    // and including its end. Of alternatives ("mc:AlternateContent") the
    // first that names an object counts. An object with neither an anchor
    // nor a shape number has no place and is left out.
    void Read(XmlScanner& scanner);

    const std::vector<EmbeddedObject>& Objects() const { return mObjects; }

private:
    void ReadAlternatives(XmlScanner& scanner);
    void ReadObject(XmlScanner& scanner);
    // Whether the anchor gave both corners.
    bool ReadAnchor(XmlScanner& scanner, EmbeddedObject& object);

    std::vector<EmbeddedObject> mObjects;
    std::string mScratch;
};
