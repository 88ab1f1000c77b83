// Bytes as the LStream a compound file is opened on.
#pragma once

#include "framework/core/LHandleStream.h"
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <memory>

namespace extest {

inline std::unique_ptr<LStream> StreamOf(const Bytes& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*h, bytes.data(), bytes.size());
    return std::make_unique<LHandleStream>(h);
}

} // namespace extest
