#include "plugins/common/SVReplacementFile.h"

#include "plugins/common/SVFileAccess.h"

SVReplacementFile::SVReplacementFile(const FSSpec& target, OSType fileType, OSType creator)
    : mTarget(target)
{
    mStream = SVGetFileAccess().CreateBeside(target, fileType, creator, mSpec);
}

SVReplacementFile::~SVReplacementFile()
{
    if (mCommitted)
        return;
    mStream.reset();
    SVGetFileAccess().Delete(mSpec);
}

void SVReplacementFile::Commit()
{
    mStream.reset();
    SVGetFileAccess().Replace(mSpec, mTarget);
    mCommitted = true;
}
