// Lists sized from a workbook's records (a sheet's cells and rows, the shared
// strings' index): from 512 KiB on they take huge pages, since a fault for
// every 4 KiB written costs far more than the writing.
#pragma once

#include "toolbox/memory/LargeBlock.h"

#include <vector>

template <class T>
using ExLargeList = std::vector<T, LargeBlock::FillAllocator<T, 512 * 1024>>;
