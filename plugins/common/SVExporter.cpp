/*
 * Gives exporters their default behaviour and their route to the host. SVExporterMain hands the
 * run to SVPluginMain, which drives the exporter through Task and Pref. ExporterTask then picks
 * the handler for the phase, and each default handler does nothing but mark the phase done. The
 * host wrappers all go through SVCallSlot and differ in the slot they name.
 */
#include "plugins/common/SVExporter.h"

#include "plugins/common/SVPluginMain.h"
#include "plugins/common/SVTextDelimiters.h"

SVExporter* gExporter = nullptr;

void SVExporterMain(XBlock* ioBlock) noexcept
{
    SVPluginMain<SVExporter>(ioBlock, gExpDescribe, &NewExporter, gExporter);
}

// Reading comes first, so that what is written back and then used starts from the stored settings.
void SVExporter::ExporterPref()
{
    ReadPreferencesFile();
    WritePreferencesFile();
    Preferences();
}

void SVExporter::ExporterTask()
{
    // The lambdas call virtual handlers, so a derived exporter's overrides run here.
    SVDispatchPhase([this] { HandleInitAll(); }, [this] { HandleExport(); }, [this] { HandleCloseAll(); });
}

void SVExporter::HandleInitAll()
{
    MarkPhaseDone();
}

void SVExporter::HandleExport()
{
    MarkPhaseDone();
}

void SVExporter::HandleCloseAll()
{
    MarkPhaseDone();
}

SInt16 SVExporter::CheckFile()
{
    return kErrNotReadable;
}

// The phase word is shared with the host through gParamBlock. An override that doesn't call the
// base handler has to call this itself.
void SVExporter::MarkPhaseDone()
{
    gParamBlock->phase = kSVPhaseDone;
}

namespace {

bool CallForItem(int slot, SVFCallbackData& ioData)
{
    SVCallSlot(slot, ioData);
    // Only the lowest bit tells whether an item came back: 3 means yes, 2 means no.
    return (ioData.more & 1) != 0;
}

} // namespace

// The host installs GetNextSheet or UseCurrentSheet in the same slot.
bool SVExporter::GetNextSheet(SVFCallbackData& ioData) { return CallForItem(kSVSlotSheet, ioData); }
bool SVExporter::UseCurrentSheet(SVFCallbackData& ioData) { return CallForItem(kSVSlotSheet, ioData); }
bool SVExporter::GetNextRow(SVFCallbackData& ioData) { return CallForItem(kSVSlotRow, ioData); }
bool SVExporter::GetNextColumn(SVFCallbackData& ioData) { return CallForItem(kSVSlotColumn, ioData); }
bool SVExporter::GetNextCell(SVFCallbackData& ioData) { return CallForItem(kSVSlotCell, ioData); }
bool SVExporter::GetNextMergedCellsArea(SVFCallbackData& ioData) { return CallForItem(kSVSlotMergedArea, ioData); }
bool SVExporter::GetNextNamedArea(SVFCallbackData& ioData) { return CallForItem(kSVSlotNamedArea, ioData); }
bool SVExporter::GetNextPictureData(SVFCallbackData& ioData) { return CallForItem(kSVSlotPictureData, ioData); }
void SVExporter::GetFileInfo(SVFCallbackData& ioData) { SVCallSlot(kSVSlotFileInfo, ioData); }
void SVExporter::GetDocumentInfo(SVFCallbackData& ioData) { SVCallSlot(kSVSlotDocumentInfo, ioData); }

void SVExporter::GetTextDelimiters(const SVFCallbackData& data, Str31 ioColumn, Str31 ioRow, UInt16& outColumnKind)
{
    SVReadTextDelimiters(data.record.delimiters, ioColumn, ioRow, outColumnKind);
}
