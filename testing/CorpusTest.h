// Tests over the corpus of real files: without the corpus they skip, except
// in CI (CI=true), where a missing corpus fails them, so that a CI run never
// passes having read nothing.
#pragma once

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace grixtest {

inline bool CorpusRequired()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace grixtest

// Ends the test when missing is true: a skip, or in CI a failure.
#define GRIX_SKIP_WITHOUT_CORPUS(missing)                                                              \
    do {                                                                                               \
        if (missing) {                                                                                 \
            if (grixtest::CorpusRequired())                                                            \
                FAIL() << "no corpus at " << grixtest::CorpusDir() << " (CI=true needs it)";           \
            GTEST_SKIP() << "no corpus at " << grixtest::CorpusDir();                                  \
        }                                                                                              \
    } while (0)
