// The largest single allocation made while a piece of code runs: tests that a decoder does not
// allocate what the bytes it holds cannot fill. Its operator new replaces the test program's.
#pragma once

#include <cstddef>
#include <functional>

namespace imagetest {

/// Runs body and answers the largest block operator new handed out meanwhile.
size_t LargestAllocationDuring(const std::function<void()>& body);

} // namespace imagetest
