// Small AppleWorks documents built in memory for the tests: every kind of
// data set, a style sheet with parents, a draw layer, tag list and summary.
#pragma once

#include "plugins/appleworks/document/CWDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace cwtest {

// A new tab with its elements' bytes (count = elements.size() / elementSize).
Handle MakeTab(UInt16 elementSize, UInt16 extra, const std::vector<UInt8>& elements,
    const std::vector<UInt8>& extraBytes = {});
// A block holding the bytes.
Handle MakeBlock(const std::vector<UInt8>& bytes);
std::vector<UInt8> Bytes(Handle h);
std::vector<UInt8> PString(const std::string& text, size_t fieldSize = 0);

// Big-endian pieces for element bytes.
void Put16(std::vector<UInt8>& bytes, size_t offset, UInt16 value);
void Put32(std::vector<UInt8>& bytes, size_t offset, UInt32 value);

// A cell record of the chunk format: length, type, flags 0, style, data.
std::vector<UInt8> CellRecord(UInt8 type, UInt16 style, const std::vector<UInt8>& data);

// Cells to put into a spreadsheet: (row, column) 0-based with their records.
struct TestCell {
    UInt32 row;
    UInt32 column;
    std::vector<UInt8> record;
};

// The document every test starts from: a spreadsheet (data set 1) with the
// given cells, its draw layer (2), a word-processing data set (3), a plain
// record (4), the version's kind-6 record (5), a database (6), paint (7)
// and, in AppleWorks 6, a presentation (8); a style sheet of two styles
// (style 1 based on style 0) with two fonts; a tag list, summary and palette.
std::unique_ptr<CWDocument> MakeDocument(CWVersion version, const std::vector<TestCell>& cells);
std::vector<TestCell> SampleCells();

// The whole file of a document.
std::vector<UInt8> Write(CWDocument& document);
// Reads a file; the error code of a failure (0 on success).
SInt32 Read(const std::vector<UInt8>& file, CWDocument& document);

// Position of a four-byte tag in a file (the n-th, from 0), or npos.
size_t Find(const std::vector<UInt8>& file, const char* tag, size_t nth = 0);

} // namespace cwtest
