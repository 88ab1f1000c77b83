// The failure record the portable units throw (by value), and the helpers
// that turn an error code or a null result into one. A CFail is not an
// LException: a plug-in's main reports any CFail that reaches it as -108.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>

class CFail {
public:
    // Keeps the part of the path after its last ':' (all of it without one); null keeps no name.
    CFail(SInt16 error, SInt16 line, const char* path);

    SInt16 GetError() const { return mError; }
    SInt16 GetLine() const { return mLine; }
    // The source file name, or null when none was given.
    const char* GetFile() const { return mHasFile ? mFile.c_str() : nullptr; }

    // Passes the failure being handled on.
    [[noreturn]] void ReSignal() const;

    // What catch sites do with a caught failure: 0 Ignore, 1 Report, 2 Break, else nothing.
    static SInt16 FailOptions;
    // Calls the handler FailOptions selects; catch sites call this first.
    static void CallFailHandler(const CFail& failure);
    static void Ignore(const CFail& failure);
    static void Report(const CFail& failure);
    static void Break(const CFail& failure);

private:
    SInt16 mError;
    SInt16 mLine;
    bool mHasFile;
    std::string mFile;
};

/// Throws a CFail with the error and the call site.
[[noreturn]] void Failure(SInt16 error, SInt16 line, const char* file);

/// Throws a CFail when the error's low 16 bits are not 0; otherwise returns 0.
OSErr FailedErr(SInt32 error, SInt16 line, const char* file);

/// Returns the pointer; throws a CFail with -108 (memFullErr) and the call site when it is null.
template <class T>
T* FailedNIL(T* pointer, SInt16 line, const char* file)
{
    if (!pointer)
        Failure(-108, line, file);
    return pointer;
}

/// Throws a CFail with -4 (unimpErr) and the call site when the object pointer is null.
template <class T>
void FailedObj(const T* object, SInt16 line, const char* file)
{
    if (!object)
        Failure(unimpErr, line, file);
}
