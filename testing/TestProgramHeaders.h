// The test programs' precompiled header: GoogleTest and the standard headers
// most test files include. Parsing them costs about a second a source under
// the sanitizers; compiled once here, every test program reuses it
// (grix_add_test). Test files still include what they use.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
