#include "plugins/common/SVImporter.h"

#include "plugins/common/SVPluginMain.h"
#include "plugins/common/SVTextDelimiters.h"

void SVImporter::ImporterPref()
{
    ReadPreferencesFile();
    WritePreferencesFile();
    Preferences();
}

void SVImporter::ImporterTask()
{
    SVDispatchPhase([this] { HandleInitAll(); }, [this] { HandleImport(); }, [this] { HandleCloseAll(); });
}

void SVImporter::HandleInitAll()
{
    MarkPhaseDone();
}

void SVImporter::HandleImport()
{
    MarkPhaseDone();
}

void SVImporter::HandleCloseAll()
{
    MarkPhaseDone();
}

SInt16 SVImporter::CheckFile()
{
    return kErrNotReadable;
}

void SVImporter::MarkPhaseDone()
{
    gParamBlock->phase = kSVPhaseDone;
}

void SVImporter::AddSheet(SVFCallbackData& ioData) { SVCallSlot(kSVSlotSheet, ioData); }
void SVImporter::AddRow(SVFCallbackData& ioData) { SVCallSlot(kSVSlotRow, ioData); }
void SVImporter::AddColumn(SVFCallbackData& ioData) { SVCallSlot(kSVSlotColumn, ioData); }
void SVImporter::AddCell(SVFCallbackData& ioData) { SVCallSlot(kSVSlotCell, ioData); }
void SVImporter::AddMergedCellsArea(SVFCallbackData& ioData) { SVCallSlot(kSVSlotMergedArea, ioData); }
void SVImporter::AddNamedArea(SVFCallbackData& ioData) { SVCallSlot(kSVSlotNamedArea, ioData); }
void SVImporter::AddFileInfo(SVFCallbackData& ioData) { SVCallSlot(kSVSlotFileInfo, ioData); }
void SVImporter::AddPictureData(SVFCallbackData& ioData) { SVCallSlot(kSVSlotPictureData, ioData); }
void SVImporter::IAmAlive(SVFCallbackData& ioData) { SVCallSlot(kSVSlotAlive, ioData); }
void SVImporter::ConvertObjectAnchor(SVFCallbackData& ioData) { SVCallSlot(kSVSlotConvertAnchor, ioData); }

bool SVImporter::GetTextDelimiters(const SVFCallbackData& data, Str31 ioColumn, Str31 ioRow)
{
    UInt16 columnKind = 0;
    SVReadTextDelimiters(data.record.delimiters, ioColumn, ioRow, columnKind);
    return columnKind == UInt16(kSVDelimiterSpace);
}

namespace {

SInt32 CallService(SVParamBlock* params, XCallBackBlock& request)
{
    if (!params)
        return 0;
    params->serviceResult = 0;
    request.result = 0;
    const SInt32 answer = params->callBack ? params->callBack(&request) : 0;
    params->serviceResult = request.result;
    return answer;
}

} // namespace

SInt32 CallBackPicture(SVParamBlock* params, const void* bytes, SInt32 length, Rect* frame, SInt16 kind,
                       SInt16 ignored, SInt16 compressed, PicHandle* outPicture)
{
    XCallBackBlock request {};
    request.selector = kXServicePicture;
    request.args[0] = reinterpret_cast<XCallBackArg>(bytes);
    request.args[1] = length;
    request.args[2] = reinterpret_cast<XCallBackArg>(frame);
    request.args[3] = kind; // 16-bit values sign-extended
    request.args[4] = ignored;
    request.args[5] = compressed;
    request.args[6] = reinterpret_cast<XCallBackArg>(outPicture);
    return CallService(params, request);
}

SInt32 CallBackFont(SVParamBlock* params, XFont* font)
{
    XCallBackBlock request {};
    request.selector = kXServiceFont;
    request.args[0] = reinterpret_cast<XCallBackArg>(font);
    return CallService(params, request);
}

SInt32 CallBackSetError(SVParamBlock* params, const char* message)
{
    XCallBackBlock request {};
    request.selector = kXServiceSetError;
    request.args[0] = reinterpret_cast<XCallBackArg>(message);
    return CallService(params, request);
}
