// Text Encoding Converter: a conversion object between any two supported
// encodings (through UTF-16), with fallbacks always on and state kept from
// call to call until TECFlushText.
#pragma once

#include "toolbox/text/TextEncoding.h"

typedef struct OpaqueTECObjectRef* TECObjectRef;

/// New converter; paramErr for a null out-parameter, kTECNoConversionPathErr when either encoding
/// is not supported, memFullErr when out of memory.
OSStatus TECCreateConverter(TECObjectRef* outConverter, TextEncoding inputEncoding, TextEncoding outputEncoding);
/// Frees the converter; paramErr for null.
OSStatus TECDisposeConverter(TECObjectRef converter);
/// Converts as much as fits (lengths in bytes). A character cut at the end of the input is kept for the
/// next call and counted as read. Returns noErr, kTECUsedFallbacksStatus, kTECOutputBufferFullStatus or
/// kTECBufferBelowMinimumSizeErr; paramErr for null arguments.
OSStatus TECConvertText(TECObjectRef converter, ConstTextPtr input, ByteCount inputLength, ByteCount* outInputRead,
                        TextPtr output, ByteCount outputLength, ByteCount* outOutputLength);
/// Writes what the converter still holds (a kept partial character as a fallback, the closing shift of a
/// stateful encoding) and starts afresh; kTECOutputBufferFullStatus when it does not fit (call again).
OSStatus TECFlushText(TECObjectRef converter, TextPtr output, ByteCount outputLength, ByteCount* outOutputLength);
