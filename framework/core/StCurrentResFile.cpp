/*
 * The old reference number is read before the switch, so nested scopes unwind correctly.
 */
#include "framework/core/StCurrentResFile.h"

#include "toolbox/resources/Resources.h"

StCurrentResFile::StCurrentResFile(SInt16 refNum)
    : mSaved(CurResFile())
{
    UseResFile(refNum);
}

StCurrentResFile::~StCurrentResFile()
{
    UseResFile(mSaved);
}
