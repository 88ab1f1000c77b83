// The document's reading and writing entry points: the template of an
// export, the whole file of an import, and the finished document.
#include "plugins/appleworks/document/CWDocument.h"

#include "framework/core/LHandleStream.h"
#include "framework/core/LException.h"
#include "plugins/appleworks/document/CWFileIO.h"
#include "plugins/appleworks/document/CWStyles.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

void CWDocument::InitWriter()
{
    Handle resource = GetResource(kTemplateType, TemplateID(Version()));
    if (!resource)
        Throw_(err_NilPointer);
    // A copy of our own: the resource's data stays the Resource Manager's.
    Handle copy = resource;
    const OSErr err = HandToHand(&copy);
    ReleaseResource(resource);
    if (err != noErr)
        Throw_(err_NilPointer);
    LHandleStream stream(copy);
    CWFileIO(stream, Version()).ReadDoc(*this);
}

void CWDocument::WriteDocument(LStream& stream)
{
    CutUnusedSpace();
    for (SInt32 i = 1; i <= SInt32(DataSetCount()); ++i) {
        Handle dataSet = GetDSetByIndex(i);
        if (dataSet && KindOf(dataSet) == kCWWordProcessingKind)
            CWStyles::UpdateStyleInfo(*this, SlotBlock(dataSet, 40));
    }
    CWFileIO(stream, Version()).WriteDoc(*this);
}

UInt8 CWDocument::ReadDocument(LStream& stream)
{
    CWFileIO reader(stream, Version());
    reader.ReadDoc(*this);
    for (SInt32 i = 1; i <= SInt32(DataSetCount()); ++i) {
        Handle dataSet = GetDSetByIndex(i);
        if (dataSet && KindOf(dataSet) == kCWWordProcessingKind)
            CWStyles::UpdateStyleInfo(*this, SlotBlock(dataSet, 40));
    }
    return reader.HeaderFlag();
}
