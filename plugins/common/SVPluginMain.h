// The one `main` of importer and exporter plug-ins, as a template over the
// plug-in's object class (SVImporter or SVExporter), and the phase dispatch
// both object classes share.
#pragma once

#include "plugins/common/SVPluginGuard.h"

#include <cstring>
#include <memory>

// Runs the handler of the phase (0 init, 1 import or export, 2 close). When a
// handler of phase 0 or 1 throws, the phase word becomes 5, the close handler
// runs as clean-up and the first exception goes on.
template <class Init, class Run, class Close>
void SVDispatchPhase(Init&& init, Run&& run, Close&& close)
{
    const SInt16 phase = CurrentPhase(*gParamBlock);
    try {
        switch (phase) {
        case kSVPhaseInit:
            init();
            break;
        case kSVPhaseRun:
            run();
            break;
        case kSVPhaseClose:
            close();
            break;
        default:
            break;
        }
    } catch (...) {
        if (phase != kSVPhaseClose) {
            gParamBlock->phase = kSVPhaseCloseAfterFailure;
            close();
        }
        throw;
    }
}

// The plug-in's object class T provides Task(), Pref() and CheckFile();
// ioLive is the plug-in's global object pointer (gImporter, gExporter).
template <class T>
void SVPluginMain(XBlock* ioBlock, const XDescribe& describe, T* (*factory)(), T*& ioLive) noexcept
{
    if (!ioBlock)
        return;
    if (ioBlock->selector < kXSelectorRun) {
        if (ioBlock->selector == kXSelectorDescribe) {
            if (ioBlock->version != kXInterfaceVersion) {
                ioBlock->result = kErrWrongInterface;
                return;
            }
            if (ioBlock->describe)
                std::memcpy(ioBlock->describe, &describe, sizeof(XDescribe));
            ioBlock->result = noErr;
        } else if (ioBlock->selector == kXSelectorGoodbye) {
            ioBlock->result = noErr;
        }
        return;
    }

    gParamBlock = ioBlock->paramBlock;
    if (!gParamBlock) {
        ioBlock->result = paramErr;
        return;
    }
    const SInt16 phase = CurrentPhase(*gParamBlock);
    bool taskFailed = false;
    const SInt32 result = SVGuarded([&]() -> SInt32 {
        SInt32 answer = noErr;
        if (phase == kSVPhaseInit) {
            // A second phase 0 replaces the object instead of leaking it.
            delete ioLive;
            ioLive = nullptr;
            ioLive = factory();
        } else if (phase == kSVPhasePreferences || phase == kSVPhaseCheckFile) {
            // A throw-away object; the live one of a run, if any, stays.
            std::unique_ptr<T> temporary(factory());
            if (phase == kSVPhasePreferences)
                temporary->Pref();
            else
                answer = SInt16(temporary->CheckFile());
            return answer;
        }
        if (ioLive) {
            taskFailed = true;
            ioLive->Task();
            taskFailed = false;
        }
        return answer;
    });
    if (taskFailed && ioLive) {
        // The close handler has already run as clean-up; the object goes.
        delete ioLive;
        ioLive = nullptr;
    }
    ioBlock->result = result;
    if (phase == kSVPhaseClose && ioLive) {
        delete ioLive;
        ioLive = nullptr;
    }
}
