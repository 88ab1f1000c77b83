// Reads and writes a whole AppleWorks document through a stream: the file
// header, DocInfo, the summary, the window record, the data sets, the tag
// information, the tagged chunks with the style sheet, and the magic ID.
// Reading trusts nothing: every length is checked against the bytes left,
// every count and index against the block that holds it; damage throws
// kErrNotReadable, a header of another program or version -19.
#pragma once

#include "plugins/appleworks/document/CWLayout.h"

#include <vector>

class CWDocument;
class LStream;

constexpr OSErr kCWErrNotAppleWorks = -19; // not an AppleWorks document of the expected version

class CWFileIO {
public:
    // Over a stream the caller keeps open while the object lives.
    CWFileIO(LStream& stream, CWVersion version);
    virtual ~CWFileIO() = default;
    CWFileIO(const CWFileIO&) = delete;
    CWFileIO& operator=(const CWFileIO&) = delete;

    // The whole document, into or from a document made for the same version.
    void ReadDoc(CWDocument& document);
    void WriteDoc(CWDocument& document);

    // Reads the header (with the version check when asked) and DocInfo, and
    // answers DocInfo's document kind.
    UInt8 CheckDocument(bool checkVersion);

    // 1 unless the header's sub-version byte says 2 or 4.
    UInt8 HeaderFlag() const { return mHeaderFlag; }

    // Pieces, in file order
    void ReadFileHeader(bool checkVersion);
    void WriteFileHeader();
    // With atEnd, looks at the last 16 bytes and comes back to where it was.
    bool ReadMagicID(bool atEnd);
    void WriteMagicID();

    static constexpr OSType kCreator = 'BOBO';

private:
    // Blocks: a 32-bit length, then the bytes; 0 stands for no block.
    // A new handle, or null for an empty block; a length past the end is damage.
    Handle ReadBlock();
    // Reads a block into a slot of a record (adopted by the document).
    void ReadSlot(CWDocument& document, Handle record, size_t offset);
    void SkipBlock();
    void Skip(UInt32 count);
    void WriteSlot(const CWDocument& document, Handle record, size_t offset);
    void WriteBlock(Handle block);
    void WriteBytes(Handle record, size_t offset, size_t count);
    void ReadBytes(Handle record, size_t offset, size_t count);

    // Document parts
    void ReadDocInfo(CWDocument& document);
    void WriteDocInfo(const CWDocument& document);
    void ReadDocumentPrefs(CWDocument& document);
    void ReadLOMData();
    // How many bytes of CWMoreDocInfo's tail the file stores here: AppleWorks' 28 or the 32 this
    // writer and libmwaw use. The one after which the blocks, the window records and the data-set
    // count lead to a data set; 28 when neither does (the reading then reports the damage).
    UInt16 StoredTailSize(const CWDocument& document);
    // Whether the file, read from offset at with a tail of that size, reaches a 'DSET' record.
    bool TailLeadsToDataSets(const CWDocument& document, SInt64 at, UInt16 tailSize);

    // Data sets
    void ReadOneDSet(CWDocument& document);
    void WriteOneDSet(const CWDocument& document, Handle dataSet);
    void ReadKindBlocks(CWDocument& document, Handle dataSet);
    void WriteKindBlocks(const CWDocument& document, Handle dataSet);
    Handle ConvertGRHandleAfterReading(CWDocument& document, Handle fileForm);
    Handle ConvertGRHandleForWriting(const CWDocument& document, Handle memoryForm);
    void ReadGRDSet(CWDocument& document, Handle record);
    void WriteGRDSet(const CWDocument& document, Handle record);
    void ReadVirtualObject(CWDocument& document, Handle record, size_t object);
    void ReadWPDSet(CWDocument& document, Handle record);
    void WriteWPDSet(const CWDocument& document, Handle record);
    void ReadPRDSet(CWDocument& document, Handle record);
    void WritePRDSet(const CWDocument& document, Handle record);
    void ReadTBDSet(CWDocument& document, Handle record);
    void WriteTBDSet(const CWDocument& document, Handle record);
    void ReadSSDSet(CWDocument& document, Handle record);
    void WriteSSDSet(const CWDocument& document, Handle record);
    void ReadColumnTable(CWDocument& document, Handle record);
    void WriteColumnTable(const CWDocument& document, Handle record);

    // Tag information and chunks
    void ReadTagInformation(CWDocument& document);
    void WriteTagInformation(const CWDocument& document);
    // One chunk; false at the extension table or the magic ID.
    bool ReadExtendedInfo(CWDocument& document);
    void ReadStyleSheet(CWDocument& document);
    void WriteStyleSheet(const CWDocument& document);
    void WriteChunks(const CWDocument& document);
    void WriteDocumentSummaryInfo(const CWDocument& document);
    // The font names by the number the formats give ('FNTM'), for readers that take that number for a
    // font number: nothing without a font map.
    void WriteFontNames(const CWDocument& document);
    // A chunk of fixed content: tag, length 8, then the four words.
    void WriteFixedChunk(OSType tag, OSType inner, UInt16 first, UInt16 second, UInt32 length = 8);

    LStream& mStream;
    const CWLayout& mLayout;
    UInt8 mHeaderFlag = 1;
    struct ExtensionEntry {
        OSType tag;
        UInt32 offset;
    };
    std::vector<ExtensionEntry> mExtensions;
};
