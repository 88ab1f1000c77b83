// The user's settings as values in memory. So far the delimiter settings of
// text import and export and the default text style of each script slot; the
// preferences file and its dialogs come later.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVGlobal.h"
#include "pluginhost/protocol/SVCallbackData.h"

#pragma pack(push, 2)

// One direction's delimiter settings, as the preferences file stores them.
struct SVDelimData {
    UInt16 columnKind;   // kSVDelimiterCustom, Tab, Comma, Space
    UInt16 rowKind;      // kSVDelimiterCustom, Return
    UInt32 columnIndex;  // 1-based in the custom column delimiters; 0 none
    UInt32 rowIndex;     // 1-based in the custom row delimiters; 0 none
    UInt8 askEachTime;   // 1: show the delimiter dialog before each run
    UInt8 sheetNames;    // 1: the exporter writes sheet names
    UInt8 reserved[2];
};

#pragma pack(pop)

static_assert(sizeof(SVDelimData) == 16 && offsetof(SVDelimData, askEachTime) == 12);


class CPreferences {
public:
    /// The defaults.
    CPreferences() { SetDefaults(); }
    /// Disposes the custom delimiters.
    ~CPreferences() { DeleteCustomDelims(); }
    CPreferences(const CPreferences&) = delete;
    CPreferences& operator=(const CPreferences&) = delete;

    /// Tab and carriage return both ways, ask each time, no sheet names, Mac Roman,
    /// no custom delimiters; the default text styles (SetDefaultFontInfo).
    void SetDefaults();
    /// Each slot's script's application font at 9 points, plain, black (the system slot
    /// Roman's); the symbol slot font 0 until the Font Manager names symbol fonts.
    void SetDefaultFontInfo();
    /// The default text styles, kSVFontSlotCount of them, slot 0 first.
    TextStyle* GetFontPrefs() { return mFontStyles; }

    SVDelimData* GetImportDelimData() { return &mImportDelim; }
    SVDelimData* GetExportDelimData() { return &mExportDelim; }
    void SetImportDelimData(const SVDelimData& inData) { mImportDelim = inData; }
    void SetExportDelimData(const SVDelimData& inData) { mExportDelim = inData; }
    UInt32 GetImportEncoding() const { return mImportEncoding; }
    void SetImportEncoding(UInt32 inEncoding) { mImportEncoding = inEncoding; }
    SInt16 GetImportPlatform() const { return mImportPlatform; }
    void SetImportPlatform(SInt16 inPlatform) { mImportPlatform = inPlatform; }
    /// The custom delimiters; the preferences own the handles.
    TArray<Handle>& GetColumnDelimList() { return mColumnDelims; }
    TArray<Handle>& GetRowDelimList() { return mRowDelims; }
    /// Removes and disposes every custom delimiter, last first.
    void DeleteCustomDelims();

    /// Fills a plug-in's record from the settings and the encoding; a custom kind
    /// without its delimiter falls back to tab or carriage return. The direction
    /// byte stays as the plug-in set it.
    void FillSVDelimitersRecord(const SVDelimData& inData, UInt32 inEncoding, SVDelimiters& ioRecord) const;

private:
    static void DeleteHandles(TArray<Handle>& ioList);

    TextStyle mFontStyles[kSVFontSlotCount];
    SVDelimData mImportDelim;
    SVDelimData mExportDelim;
    UInt32 mImportEncoding;
    SInt16 mImportPlatform;
    TArray<Handle> mColumnDelims;
    TArray<Handle> mRowDelims;
};
