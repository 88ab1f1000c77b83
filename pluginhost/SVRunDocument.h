// What the host callbacks need of the document a plug-in run fills or reads.
// The host owns this interface and the application's document implements it,
// so the plug-in host never depends on the application.
#pragma once

#include "protocol/SVCallbackData.h"
#include "toolbox/fonts/NamedFamilyLease.h"

class SVSheet;

// SetProgress values besides 0 to 100 percent.
constexpr SInt32 kSVProgressUnknown = -1;
constexpr SInt32 kSVProgressAlive = -12345;

class SVRunDocument {
public:
    virtual ~SVRunDocument() = default;

    // Import
    /// A new sheet from the importer's record, appended and owned by the document.
    virtual SVSheet* AddSheet(const SVFSheetData& inData) = 0;
    /// Keeps a copy of the name and the area.
    virtual void AddNamedArea(const SVFNamedArea& inArea) = 0;
    /// Keeps copies of the record's handles, replacing earlier ones.
    virtual void AddFileInfo(const SVFileInfo& inInfo) = 0;
    /// The named families of the workbook's fonts (the font service's), held while the document lasts.
    virtual grix::fonts::NamedFamilyLease& NamedFamilies() = 0;

    // Export
    /// The next sheet in order (null past the end), its defaults and name in the record.
    virtual SVSheet* GetNextSheet(SVFSheetData& ioData) = 0;
    /// The shown sheet, the record filled as GetNextSheet fills it.
    virtual SVSheet* GetCurrentSheetForExport(SVFSheetData& ioData) const = 0;
    /// The next named area; false past the end.
    virtual bool GetNextNamedArea(SVNamedArea& outArea) = 0;
    /// The stored file information; its handles stay the document's.
    virtual const SVFileInfo& GetFileInfo() const = 0;
    /// An array of {cells, pictures} per sheet, kept by the document until the next call.
    virtual void GetDocumentInfo(SVFDocumentInfo& outInfo) = 0;
    virtual SInt32 GetSheetCount() const = 0;

    // Both directions
    /// Fills the record from the settings, asking the user when they say so; false when
    /// the user cancels. Throws 'nilP' when there is nobody to ask.
    virtual bool GetTextDelimiters(SVDelimiters& ioRecord) = 0;
    /// 0 to 100 percent, kSVProgressUnknown, or kSVProgressAlive.
    virtual void SetProgress(SInt32 inValue) = 0;
    virtual void ShowProgress() = 0;
    virtual void ResetProgressStartTime() = 0;
};
