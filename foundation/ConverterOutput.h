// The output loop both handle converters share: a handle that starts at the
// input's length (at least 32 bytes), grows by that step whenever the
// converter reports a full buffer, and is trimmed to what was written.
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/text/UnicodeConverter.h"

#include <cstddef>

/// Grows the locked output handle by step bytes and moves the write pointer to the same
/// offset in the (possibly moved) block; throws the Memory Manager's error, leaving the handle unlocked.
void ResizeOutputHandle(Handle output, char*& write, Size step);

// One converter call: (input, input length, output, room, bytes read, bytes written) -> status.
using ConverterCall = OSStatus (*)(void* converter, const char* input, ByteCount inputLength, char* output,
                                   ByteCount room, ByteCount& read, ByteCount& written);

// Runs the converter over the input into a new handle. Success (noErr or used fallbacks) returns the
// handle, owned by the caller; any other status returns null with the status in outStatus, the handle
// released. Throws 'nilP' when the first handle cannot be made and the Memory Manager's error when it
// cannot grow.
Handle ConvertIntoHandle(void* converter, ConverterCall call, const char* data, unsigned long length,
                         OSStatus& outStatus);

// The mapping between native UTF-16 and the other encoding that both handle converters open.
UnicodeMapping NativeUTF16Mapping(TextEncoding other);
