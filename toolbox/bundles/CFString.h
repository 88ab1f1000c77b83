// Core Foundation strings, as far as Grix names things with them.
#pragma once

#include "toolbox/bundles/CFBase.h"

typedef const struct OpaqueCFString* CFStringRef;
typedef UInt32 CFStringEncoding;

constexpr CFStringEncoding kCFStringEncodingMacRoman = 0;
constexpr CFStringEncoding kCFStringEncodingASCII = 0x0600;
constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;

/// New string from a NUL-terminated C string in UTF-8 or ASCII (or Mac Roman
/// holding only ASCII); null for other encodings, invalid bytes or a null string.
CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* cString, CFStringEncoding encoding);
/// Constant string for a literal, never released; the same object for equal texts.
CFStringRef CFStringMakeConstantString(const char* cString);

#define CFSTR(literal) CFStringMakeConstantString("" literal "")

// The UTF-8 text of a string, for the toolbox's own use; empty for null.
const char* CFStringUTF8(CFStringRef string);
