// A full disk, for the length of a scope: a file-size limit makes every write past it fail with
// EFBIG (SIGXFSZ ignored), as writes to a full disk fail, also for root and on any file system.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace grixtest {

class StFileSizeLimit {
public:
    explicit StFileSizeLimit(rlim_t inBytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &mSaved);
        mSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = mSaved;
        limit.rlim_cur = inBytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~StFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mSavedHandler);
    }
    StFileSizeLimit(const StFileSizeLimit&) = delete;
    StFileSizeLimit& operator=(const StFileSizeLimit&) = delete;

private:
    struct rlimit mSaved {};
    void (*mSavedHandler)(int) = nullptr;
};

} // namespace grixtest
