// The pictures of a document: every picture, drawing object, chart and text
// box an importer sent, in order of arrival, shared by all its sheets. The
// picture data stays opaque here; the views decode and draw it.
#pragma once

#include "framework/core/TArray.h"
#include "protocol/SVCallbackData.h"

class SVSheet;

// One stored picture.
struct SVPictureData {
    SVOrigPictData source;  // drawing or chart data (kinds 2, 3), 'PICT' number (kind 4)
    PicHandle picture;      // kind 1: the picture; else the cached rendering
    PicHandle preview;      // the ready-made picture that came with the object, or null
    Rect previewFrame;
    UInt32 zoom;            // of the cached rendering, 10000 = 100 %
    UInt16 kind;            // kSVPicture...
    UInt16 ownership;       // kSVOwns...
    SInt16 objectKind;      // from the anchor record; kSVObjectKindNone in an answer for no picture
    UInt8 horizontalAlign;  // text box
    UInt8 verticalAlign;
    SInt32 textIndex;       // in the sheet's text list; 0 none
    SInt32 styleRunsIndex;
    UInt16 orientation;
    Rect textRect;
};

constexpr UInt16 kSVOwnsSource = 1;
constexpr UInt16 kSVOwnsPicture = 2;
constexpr UInt16 kSVOwnsPreview = 4;
constexpr UInt32 kSVPictureZoom100 = 10000;

class SVPictureList {
public:
    SVPictureList() = default;
    /// Disposes what each entry owns, then the last export's runs and text.
    ~SVPictureList();
    SVPictureList(const SVPictureList&) = delete;
    SVPictureList& operator=(const SVPictureList&) = delete;

    /// Stores one picture and takes over its handles; its text box text goes to the
    /// sheet's lists. Throws on failure (paramErr for an unknown kind), having
    /// disposed the record's handles.
    SInt32 AddPictureData(SVSheet* inSheet, const SVFPictureData& inRecord);
    /// The picture to draw at a zoom and a copy of the entry; null with object kind
    /// kSVObjectKindNone for an index out of range.
    PicHandle GetPicture(SInt32 inIndex, UInt32 inZoom, SVPictureData& outEntry);
    /// Kind 1 with a picture; kinds 1 and 2 with a text-box text or a preview.
    bool IsPictureValid(SInt32 inIndex) const;
    bool HasUnsupportedPicture() const;
    /// Drawing data and charts have no rendering of the host's own: null.
    static PicHandle GetEscher(Handle inData, UInt32 inZoom);
    static PicHandle GetChart(Handle inData, UInt32 inZoom);

    UInt32 GetCount() const { return mPictures.GetCount(); }
    /// Disposes the picture, data and preview handles an importer handed over in a record.
    static void DisposeRecordHandles(const SVFPictureData& inRecord);

private:
    static void DisposePicture(PicHandle inPicture, UInt16 inKind);

    TArray<SVPictureData> mPictures;
};
