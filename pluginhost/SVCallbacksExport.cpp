// The export set. The sheet export walk is not there yet: every callback
// answers unimpErr, and FinalizeExport only clears the run state.
#include "pluginhost/SVCallbacks.h"

namespace {

void NotYet(SVFCallbackData* ioData)
{
    SVCallbacks::Guarded(ioData, [](SVFCallbackData& data) {
        data.more = 0;
        Throw_(unimpErr);
    });
}

} // namespace

void SVCallbacks::GetNextSheet(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::UseCurrentSheet(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::GetNextRow(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::GetNextColumn(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::GetNextCell(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::GetNextMergedCellsArea(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::GetNextNamedArea(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::GetFileInfo(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::GetNextPictureData(SVFCallbackData* ioData) { NotYet(ioData); }
void SVCallbacks::GetDocumentInfo(SVFCallbackData* ioData) { NotYet(ioData); }

void SVCallbacks::FinalizeExport()
{
    SetCurrentDocument(nullptr);
}
