// The common part of every CF object of the toolbox. Not for callers: they
// hold the opaque references of CFBase.h and its neighbours.
#pragma once

#include "toolbox/bundles/CFBase.h"

#include <atomic>

class CFObject {
public:
    CFObject() = default;
    virtual ~CFObject() = default;
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;

    void Retain() const { mRetainCount.fetch_add(1, std::memory_order_relaxed); }
    // True when this was the last reference.
    bool Release() const { return mRetainCount.fetch_sub(1, std::memory_order_acq_rel) == 1; }
    CFIndex RetainCount() const { return mRetainCount.load(std::memory_order_relaxed); }
    // Constant objects (CFSTR) live for the whole process.
    void MakeImmortal() { mImmortal = true; }
    bool IsImmortal() const { return mImmortal; }

private:
    mutable std::atomic<CFIndex> mRetainCount {1};
    bool mImmortal = false;
};
