// Makes a resource file the current one for the scope, then restores the one that was current.
#pragma once

#include "toolbox/MacTypes.h"

class StCurrentResFile {
public:
    explicit StCurrentResFile(SInt16 refNum);
    ~StCurrentResFile();

    StCurrentResFile(const StCurrentResFile&) = delete;
    StCurrentResFile& operator=(const StCurrentResFile&) = delete;

private:
    SInt16 mSaved;
};
