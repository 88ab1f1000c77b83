// The output loop both converters share: a buffer that grows by at least the
// input's length whenever the converter reports it full, trimmed to what was
// written; and the tables that let short texts of common code pages skip the
// converter.
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/text/UnicodeConverter.h"

#include <array>
#include <cstddef>
#include <vector>

// One converter call: (flags, input, input length, output, room, bytes read, bytes written) -> status.
// The flags keep the converter's state from the call before (continuation) or not (a new text).
using ConverterCall = OSStatus (*)(void* converter, OptionBits flags, const char* input, ByteCount inputLength,
                                   char* output, ByteCount room, ByteCount& read, ByteCount& written);

// Runs the converter over the whole input as one text, from its initial state, appending to ioOutput.
// Success (noErr or used fallbacks) keeps what was written; any other status leaves ioOutput as it
// was. Throws memFullErr when the buffer cannot grow.
OSStatus ConvertAppend(void* converter, ConverterCall call, const char* data, size_t length,
                       std::vector<UInt8>& ioOutput);

// The same into a new handle sized to its content, owned by the caller. Any status other than
// success returns null with the status in outStatus. Throws 'nilP' when the input is longer than a
// handle may be or the first handle cannot be made, and memFullErr when the output cannot grow.
Handle ConvertIntoHandle(void* converter, ConverterCall call, const char* data, unsigned long length,
                         OSStatus& outStatus);

// The mapping between native UTF-16 and the other encoding that both handle converters open.
UnicodeMapping NativeUTF16Mapping(TextEncoding other);

// Units 0 to 255 (or bytes) whose conversion alone gives exactly one byte (or unit), without a
// fallback and without anything the code page composes with its neighbours. A text made only of
// such units converts one by one as the converter would convert it whole.
constexpr UInt16 kNoTableEntry = 0xFFFF;
using ConversionTable = std::array<UInt16, 256>;
