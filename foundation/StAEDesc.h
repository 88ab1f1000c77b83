// Owners of one Apple event descriptor and of one Core Foundation object,
// released when the scope ends.
#pragma once

#include "toolbox/bundles/CFBase.h"
#include "toolbox/events/AppleEvents.h"

class StAEDesc {
public:
    StAEDesc() { AEInitializeDesc(&mDesc); }
    ~StAEDesc() { AEDisposeDesc(&mDesc); }
    StAEDesc(const StAEDesc&) = delete;
    StAEDesc& operator=(const StAEDesc&) = delete;

    /// Disposes of what it holds; empty again.
    void Init()
    {
        AEDisposeDesc(&mDesc);
        AEInitializeDesc(&mDesc);
    }
    operator AEDesc*() { return &mDesc; }
    operator AEDesc&() { return mDesc; }
    operator const AEDesc&() const { return mDesc; }

private:
    AEDesc mDesc;
};

class CFObjDel {
public:
    explicit CFObjDel(CFTypeRef inObject)
        : mObject(inObject)
    {
    }
    ~CFObjDel() { Dispose(); }
    CFObjDel(const CFObjDel&) = delete;
    CFObjDel& operator=(const CFObjDel&) = delete;

    void Dispose()
    {
        if (mObject)
            CFRelease(mObject);
        mObject = nullptr;
    }

private:
    CFTypeRef mObject;
};
