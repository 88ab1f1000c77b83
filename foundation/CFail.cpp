#include "foundation/CFail.h"

#include <cstring>

SInt16 CFail::FailOptions = 1;

CFail::CFail(SInt16 error, SInt16 line, const char* path)
    : mError(error)
    , mLine(line)
    , mHasFile(path != nullptr)
{
    if (path) {
        // Mac paths separate folders with ':'; keep only the file's own name.
        const char* colon = std::strrchr(path, ':');
        mFile = colon ? colon + 1 : path;
    }
}

void CFail::ReSignal() const
{
    throw *this;
}

void CFail::CallFailHandler(const CFail& failure)
{
    switch (FailOptions) {
    case 0:
        Ignore(failure);
        break;
    case 1:
        Report(failure);
        break;
    case 2:
        Break(failure);
        break;
    default:
        break;
    }
}

// The three hooks are places to set a breakpoint or add logging; they do nothing.
void CFail::Ignore(const CFail&) {}
void CFail::Report(const CFail&) {}
void CFail::Break(const CFail&) {}

void Failure(SInt16 error, SInt16 line, const char* file)
{
    throw CFail(error, line, file);
}

OSErr FailedErr(SInt32 error, SInt16 line, const char* file)
{
    const SInt16 code = SInt16(error & 0xFFFF);
    if (code != 0)
        Failure(code, line, file);
    return noErr;
}
