// Fuzz target for the document library's reading side: a whole file read as
// an AppleWorks 6 and as an AppleWorks 5 document, its styles resolved.
#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "plugins/appleworks/document/CWDocument.h"
#include "plugins/appleworks/document/CWStyles.h"
#include "toolbox/memory/MacMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    for (CWVersion version : {CWVersion::kAppleWorks6, CWVersion::kAppleWorks5}) {
        Handle bytes = nullptr;
        if (PtrToHand(data, &bytes, long(size)) != noErr)
            return 0;
        try {
            CWDocument document(version);
            LHandleStream stream(bytes);
            document.ReadDocument(stream);
            for (UInt16 style = 0; style < 8; ++style) {
                UInt8 run[CWStyles::kMaxRunSize] = {};
                UInt8 cell[20] = {};
                UInt8 graphic[28] = {};
                CWStyles::GetCharFormat(document, style, run);
                CWStyles::GetCellFormat(document, style, cell);
                CWStyles::GetGraphicFormat(document, style, graphic);
            }
        } catch (const LException&) {
        }
    }
    return 0;
}
