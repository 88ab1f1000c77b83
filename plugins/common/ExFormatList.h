// A workbook's number formats: the run of FORMAT records (0x041E) read into
// ExFormat objects sorted by ID, with the built-in codes behind them.
#pragma once

#include "framework/core/TArray.h"
#include "plugins/common/ExFormat.h"

constexpr UInt16 kFormatRecord = 0x041E;
// The code for a file this plug-in cannot read.
constexpr OSErr kFormatListNotReadable = 32002;

class ExFormatList {
public:
    ExFormatList();
    ~ExFormatList();

    // Reads the run of FORMAT records at the start of bytes (BIFF records,
    // little-endian: u16 id, u16 length, data) up to the first other record.
    // runLength gets the bytes the run takes, headers included. A record
    // whose code does not fit its length gives kFormatListNotReadable; the formats
    // read before it stay. Memory errors are thrown.
    OSErr ReadRecords(const UInt8* bytes, size_t size, size_t& runLength);
    // A format whose code is already UTF-16 (native order, not terminated);
    // takes the handle (null: the built-in code of the ID). Memory errors throw.
    void AddFormat(UInt16 formatID, Handle code);

    // Never null: a missing ID gets the shared default format, General for
    // IDs of 50 and above. Its code pointer stays valid until the next miss.
    ExFormat* FindFormatByID(UInt16 formatID);
    // The workbook's own format of the ID; null when the workbook has none.
    ExFormat* FindListedFormat(UInt16 formatID);

    // Renders through the format of the ID, moving 1900-system dates; the
    // code pointer and its length in bytes come back beside the new handle.
    Handle FormatNumber(double& value, UInt16 formatID, UInt8& color, SVFormatInfo& info, const UniChar*& code,
        UInt32& codeBytes);
    void FormatText(UniChar** text, UInt16 formatID, UInt8& color, UInt8& changed, SVFormatInfo& info,
        const UniChar*& code, UInt32& codeBytes);

    size_t GetCount() const { return mFormats.GetCount(); }

private:
    ExFormatList(const ExFormatList&) = delete;
    ExFormatList& operator=(const ExFormatList&) = delete;

    TArray<ExFormat*> mFormats; // owned, kept sorted by ID (ExFormIndxComp)
    static ExFormat& DefaultFormat();
};
