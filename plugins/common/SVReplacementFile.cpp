/*
 * Holds the replacement's stream from its creation until Commit hands it over.
 */
#include "plugins/common/SVReplacementFile.h"

#include "plugins/common/SVFileAccess.h"

SVReplacementFile::SVReplacementFile(const FSSpec& target)
    : mStream(SVGetFileAccess().CreateReplacement(target))
{
}

SVReplacementFile::~SVReplacementFile() = default;

void SVReplacementFile::Commit()
{
    // Taken out of the member first, so the stream is destroyed here even when the commit throws.
    const std::unique_ptr<LStream> stream = std::move(mStream);
    SVGetFileAccess().CommitReplacement(*stream);
}
