/*
 * Owns a document's pictures from the moment an importer hands them over until the list is
 * destroyed. AddPictureData turns a record into an entry whose ownership bits say which handles
 * the destructor must free, and sends text-box text to the sheet, keeping only its indexes.
 * GetPicture fills the entry's picture field on demand and keeps it there as a cache, so asking
 * for a picture can change the list. The validity tests look only at what is already stored and
 * load nothing.
 */
#include "model/SVPictureList.h"

#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

constexpr ResType kTypePICT = 'PICT';

SVPictureList::~SVPictureList()
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mPictures.GetCount()); ++i) {
        const SVPictureData& entry = mPictures[i];
        if ((entry.ownership & kSVOwnsPicture) && entry.picture)
            DisposePicture(entry.picture, entry.kind);
        if ((entry.ownership & kSVOwnsPreview) && entry.preview)
            DisposeHandle(reinterpret_cast<Handle>(entry.preview));
        // AddPictureData sets kSVOwnsSource for resource pictures too, but their source is a
        // resource number, so the kind has to be tested before anything is freed as a handle.
        if ((entry.ownership & kSVOwnsSource) && (entry.kind == kSVPictureDrawing || entry.kind == kSVPictureChart)
            && entry.source.data)
            DisposeHandle(entry.source.data);
    }
}

// A loaded resource belongs to the Resource Manager and has to go back through ReleaseResource;
// DisposeHandle would leave the resource map pointing at freed memory.
void SVPictureList::DisposePicture(PicHandle inPicture, UInt16 inKind)
{
    if (inKind == kSVPictureResource)
        ReleaseResource(reinterpret_cast<Handle>(inPicture));
    else
        DisposeHandle(reinterpret_cast<Handle>(inPicture));
}

void SVPictureList::DisposeRecordHandles(const SVFPictureData& inRecord)
{
    if (inRecord.kind == kSVPictureQuickDraw && inRecord.data.picture)
        DisposeHandle(reinterpret_cast<Handle>(inRecord.data.picture));
    else if ((inRecord.kind == kSVPictureDrawing || inRecord.kind == kSVPictureChart) && inRecord.data.data)
        DisposeHandle(inRecord.data.data);
    if (inRecord.preview && inRecord.preview->picture)
        DisposeHandle(reinterpret_cast<Handle>(inRecord.preview->picture));
}

SInt32 SVPictureList::AddPictureData(SVSheet* inSheet, const SVFPictureData& inRecord)
{
    // The handles are ours from the call on: whatever fails, they must not leak.
    try {
        // The throw lands in the catch below, which leaves the data of an unknown kind alone but
        // still disposes the preview.
        if (inRecord.kind < kSVPictureQuickDraw || inRecord.kind > kSVPictureResource)
            Throw_(paramErr); // nothing known to keep or to free
        SVPictureData entry{};
        if (const SVFTextBoxData* box = inRecord.textBox) {
            // Only a text box needs the sheet; other records may come with a null one.
            if (!inSheet)
                Throw_(err_NilPointer);
            SVFCellText text{};
            text.text = box->text;
            text.textLength = box->textLength;
            text.textEncoding = box->textEncoding;
            text.runs = box->runs;
            text.runCount = box->runCount;
            inSheet->AddTextAndRuns(text, entry.textIndex, entry.styleRunsIndex);
            entry.horizontalAlign = box->horizontalAlign;
            entry.verticalAlign = box->verticalAlign;
            entry.orientation = box->orientation;
            entry.textRect = box->textRect;
        }
        entry.kind = inRecord.kind;
        if (inRecord.anchor)
            entry.objectKind = inRecord.anchor->objectKind;
        if (inRecord.preview) {
            entry.preview = inRecord.preview->picture;
            entry.previewFrame = inRecord.preview->frame;
        }
        if (entry.kind == kSVPictureQuickDraw) {
            // The handle goes into picture alone and kSVOwnsSource stays unset, so it is freed
            // once.
            entry.picture = inRecord.data.picture;
        } else {
            entry.source = inRecord.data;
            entry.ownership |= kSVOwnsSource;
        }
        // Set for every kind, even while picture is null, so that whatever GetPicture caches there
        // later is freed as well.
        entry.ownership |= kSVOwnsPicture;
        if (entry.preview)
            entry.ownership |= kSVOwnsPreview;
        // Adding comes last: once the entry holds the handles, no later step can throw and have
        // them disposed a second time.
        return mPictures.AddItem(entry);
    } catch (...) {
        DisposeRecordHandles(inRecord);
        throw;
    }
}

PicHandle SVPictureList::GetPicture(SInt32 inIndex, UInt32 inZoom, SVPictureData& outEntry)
{
    if (!mPictures.ValidIndex(inIndex)) {
        outEntry = SVPictureData{};
        outEntry.objectKind = kSVObjectKindNone;
        return nullptr;
    }
    SVPictureData& entry = mPictures[inIndex];
    switch (entry.kind) {
    case kSVPictureResource:
        // A resource is loaded once and serves every zoom; a failed load leaves null and is tried
        // again on the next call.
        if (!entry.picture) {
            entry.picture = reinterpret_cast<PicHandle>(GetResource(kTypePICT, ResID(entry.source.resourceID)));
            entry.zoom = inZoom;
        }
        break;
    case kSVPictureDrawing:
    case kSVPictureChart:
        // One rendering is kept per entry. After a call at 10000, a call at 20000 disposes that
        // rendering and asks for another, so a handle from the earlier call must not be used any
        // more. A null result is not cached: the next call asks again, whatever the zoom.
        if (!entry.picture || entry.zoom != inZoom) {
            if (entry.picture && (entry.ownership & kSVOwnsPicture))
                DisposeHandle(reinterpret_cast<Handle>(entry.picture));
            entry.picture = entry.kind == kSVPictureDrawing ? GetEscher(entry.source.data, inZoom)
                                                           : GetChart(entry.source.data, inZoom);
            entry.zoom = inZoom;
        }
        break;
    default:
        break;
    }
    // Copied after the switch so that the answer carries the current picture and zoom. Its handles
    // remain the list's, whatever the copied ownership bits say.
    outEntry = entry;
    return entry.picture;
}

bool SVPictureList::IsPictureValid(SInt32 inIndex) const
{
    if (!mPictures.ValidIndex(inIndex))
        return false;
    const SVPictureData& entry = mPictures[inIndex];
    if (entry.kind == kSVPictureQuickDraw && entry.picture)
        return true;
    // A QuickDraw entry without its picture can still pass here, while charts and resource
    // pictures fail even with a preview.
    return (entry.kind == kSVPictureQuickDraw || entry.kind == kSVPictureDrawing)
        && (entry.textIndex != 0 || entry.preview);
}

bool SVPictureList::HasUnsupportedPicture() const
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mPictures.GetCount()); ++i) {
        if (!IsPictureValid(i))
            return true;
    }
    return false;
}

PicHandle SVPictureList::GetEscher(Handle, UInt32)
{
    return nullptr;
}

PicHandle SVPictureList::GetChart(Handle, UInt32)
{
    return nullptr;
}
