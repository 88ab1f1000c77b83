// Whether a file offered to the text importer is text. The text importer is
// tried last and takes every file, so a binary file that no other importer
// took (a document of another kind, a picture, a damaged workbook) would
// otherwise be shown as lines of junk: its first block tells.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

class LStream;

namespace SVTextCheck {

// Bytes of the file's start that are looked at.
constexpr size_t kBlockSize = 4096;

// What needs neither the delimiters nor the encoding, so it is known before the user is asked
// for them: noErr unless the file is no text in any encoding, that is it starts with the signature
// of a picture, an archive, a workbook container, a program or a PDF document and is not plain
// text throughout (it holds a NUL or a control character other than tab, line ends and the escape
// and shifts of ISO-2022 text; plain text is text whatever its first bytes), or its first block
// holds NUL bytes that neither UTF-16 without a byte-order mark (NUL bytes at even or at odd
// offsets, not both) nor UTF-8 text (more well-formed sequences beyond ASCII than stray bytes, NUL
// bytes among them) explains. Otherwise what the file seems to be: kErrOtherAppleWorksDocument,
// kErrPictureFile, kErrDamagedWorkbook or kErrBinaryFile.
// The block is the file's start; the file's rest is read, from the end of the block on, only when
// a signature begins plain text. A read error ends the file.
OSErr CheckContent(const UInt8* block, size_t length, LStream& file);
// The same for a whole file held in memory.
OSErr CheckContent(const UInt8* file, size_t length);

// How the text is read once the encoding is known.
enum class Reading { kCodePage, kUTF8, kUTF16 };

// For a file CheckContent took, once the delimiters and the encoding are known: noErr when the
// block is text: it starts with a UTF-16 byte-order mark, or it holds no NUL (read as UTF-8, a NUL
// is a stray byte, one U+FFFD, and counts as a control character) and control characters (other
// than tab, line and form feeds, returns and the delimiters' own characters) are at most half of
// it; otherwise what the file seems to be. Read as UTF-16, the block is big-endian UTF-16 units,
// as the importer reads a file without a mark in a 16-bit Unicode encoding.
OSErr Check(const UInt8* block, size_t length, Reading reading, ConstStr31Param column, ConstStr31Param row);

} // namespace SVTextCheck
