// The in-memory image of one AppleWorks document. Records keep the bytes the
// file has (big-endian fields at their file offsets); where a record holds a
// part of variable length, its 32-bit slot holds the number of a block in the
// document's block table (0: no part). The table owns every block of the
// document, so a part is released with the document whatever state a failed
// read left it in, and a slot value that came from a file is never taken for
// an address.
#pragma once

#include "plugins/appleworks/document/CWLayout.h"

#include <vector>

class LStream;

class CWDocument {
public:
    // Allocates the empty records (AllocateStructures); 'nilP' when memory is short.
    explicit CWDocument(CWVersion version);
    // Releases every block of the table (DestroyStructures).
    virtual ~CWDocument();
    CWDocument(const CWDocument&) = delete;
    CWDocument& operator=(const CWDocument&) = delete;

    const CWLayout& Layout() const { return mLayout; }
    CWVersion Version() const { return mLayout.version; }

    // Records
    Handle DocInfo() const { return mDocInfo; }
    Handle MoreDocInfo() const { return mMoreDocInfo; }
    Handle DocumentPrefs() const { return mDocumentPrefs; } // null in AppleWorks 5
    Handle Window() const { return mWindow; }              // the window record with its 8 bytes

    // The block table
    // Takes ownership of a block and answers its number (0 for null).
    UInt32 Adopt(Handle block);
    // The block of a number, null for 0 or a number the table does not hold.
    Handle Block(UInt32 number) const;
    // The block whose number the slot at offset of record holds (null when none).
    Handle SlotBlock(Handle record, size_t offset) const;
    // Stores the block (adopted) in the slot; the slot's previous value is not looked at.
    void SetSlot(Handle record, size_t offset, Handle block);
    // Releases the slot's block, if any, and clears the slot.
    void DisposeSlot(Handle record, size_t offset);
    // Takes the slot's block out of the document (the caller owns it) and clears the slot.
    Handle TakeSlot(Handle record, size_t offset);
    // Releases a block of the table by its number.
    void Dispose(UInt32 number);

    // Data sets, 1-based as in the file
    UInt32 DataSetCount() const { return UInt32(mDataSets.size()); }
    // The data set at a 1-based index, null outside the list or for an empty entry.
    Handle GetDSetByIndex(SInt32 index) const;
    void AppendDataSet(Handle dataSet); // adopted; null allowed
    // The data set's kind byte.
    static SInt8 KindOf(Handle dataSet);

    // The spreadsheet the document is about: DocInfo's main data set when it is one.
    Handle MainSpreadsheet() const;
    Handle StyleSheet() const;

    // Reading and writing (CWDocumentIO.cpp)
    // The template resource of each version.
    static constexpr ResType kTemplateType = 'CWED';
    static SInt16 TemplateID(CWVersion version) { return version == CWVersion::kAppleWorks5 ? 256 : 128; }
    // Fills the document from the version's template in the current resource chain; 'nilP' without one.
    void InitWriter();
    // Compacts the document, brings the word-processing runs up to date and writes it.
    void WriteDocument(LStream& stream);
    // Reads a whole file into the document; answers the reader's header flag.
    UInt8 ReadDocument(LStream& stream);

    // Trims every tab the writer stores to its count.
    void CutUnusedSpace();
    static void CutUnusedSpaceInStylesheet(CWDocument& document, Handle styleSheet);

    // The font list the importer builds from the font map: one item per
    // font-map element.
    struct FontItem {
        SInt16 font;      // host font number
        UInt16 second;    // the element's second number
        UInt32 encoding;
    };
    std::vector<FontItem>& FontList() { return mFontList; }
    const std::vector<FontItem>& FontList() const { return mFontList; }

private:
    const CWLayout& mLayout;
    std::vector<Handle> mBlocks; // number - 1
    std::vector<UInt32> mDataSets;
    std::vector<FontItem> mFontList;
    Handle mDocInfo = nullptr;
    Handle mMoreDocInfo = nullptr;
    Handle mDocumentPrefs = nullptr;
    Handle mWindow = nullptr;
};
