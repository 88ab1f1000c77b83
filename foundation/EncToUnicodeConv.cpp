/*
 * Holds one converter open and feeds it single bytes, so the order of Translate calls matters for
 * encodings with shift states.
 */
#include "foundation/EncToUnicodeConv.h"

#include "framework/core/LException.h"

EncToUnicodeConv::EncToUnicodeConv(TextEncoding encoding)
{
    // The Unicode side stays the unresolved default value 256.
    const UnicodeMapping mapping = {kTextEncodingUnicodeDefault, encoding, kUnicodeUseLatestMapping};
    ThrowIfOSStatus_(CreateTextToUnicodeInfo(&mapping, &mConverter));
}

EncToUnicodeConv::~EncToUnicodeConv()
{
    DisposeTextToUnicodeInfo(&mConverter);
}

UInt16 EncToUnicodeConv::Translate(UInt8 byte)
{
    ByteCount read = 0;
    ByteCount written = 0;
    // kUnicodeKeepInfoMask carries a shift byte's effect over to the next call. Such a byte writes
    // nothing, so mOutput must not be read for it.
    ThrowIfOSStatus_(ConvertFromTextToUnicode(mConverter, 1, &byte, kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask,
                                              0, nullptr, nullptr, nullptr, sizeof mOutput, &read, &written,
                                              &mOutput));
    return written ? mOutput : UInt16('?');
}
