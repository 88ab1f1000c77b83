// Whether a file offered to the text importer is text. The text importer is
// tried last and takes every file, so a binary file that no other importer
// took (a document of another kind, a picture, a damaged workbook) would
// otherwise be shown as lines of junk: its first block tells.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

namespace SVTextCheck {

// Bytes of the file's start that are looked at.
constexpr size_t kBlockSize = 4096;

// What needs neither the delimiters nor the encoding, so it is known before the user is asked
// for them: noErr unless the block is no text in any encoding, that is it starts with the
// signature of a picture, an archive, a workbook container, a program or a PDF document, or it
// holds NUL bytes that UTF-16 without a byte-order mark cannot explain (UTF-16 text has them at
// even or at odd offsets, not both). Otherwise what the file seems to be:
// kErrOtherAppleWorksDocument, kErrPictureFile, kErrDamagedWorkbook or kErrBinaryFile.
OSErr CheckContent(const UInt8* block, size_t length);

// For a block CheckContent took, once the delimiters are known: noErr when the block is text: it starts with a UTF-16 byte-order mark, or
// it holds no NUL and control characters (other than tab, line and form feeds, returns and the
// delimiters' own characters) are at most half of it; otherwise what the file seems to be. With
// twoByte the block is big-endian UTF-16 units, as the importer reads a file without a mark in a
// 16-bit Unicode encoding.
OSErr Check(const UInt8* block, size_t length, bool twoByte, ConstStr31Param column, ConstStr31Param row);

} // namespace SVTextCheck
