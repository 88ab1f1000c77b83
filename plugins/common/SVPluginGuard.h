// What the importer and exporter frames share: the parameter block of the
// current run call and the guard that keeps exceptions on the plug-in side.
#pragma once

#include "framework/core/LException.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/memory/MacMemory.h"

#include <new>

// The parameter block of the current run call; set by `main`, never cleared.
extern SVParamBlock* gParamBlock;

// The low 16 bits of the phase word, signed.
inline SInt16 CurrentPhase(const SVParamBlock& params)
{
    return SInt16(UInt16(UInt32(params.phase) & 0xFFFF));
}

// Nothing unwinds into the host: runs the body and turns whatever it throws
// into a result code (an LException's code, else memFullErr).
template <class Body>
SInt32 SVGuarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const LException& e) {
        return e.GetErrorCode();
    } catch (const std::bad_alloc&) {
        return memFullErr;
    } catch (...) {
        return memFullErr;
    }
}

// Calls a callback slot of gParamBlock with the record; a missing slot or a
// missing parameter block leaves the record alone.
void SVCallSlot(int slot, SVFCallbackData& ioData);

// Throws the record's error code as an LException when it is not 0.
void SVThrowIfCallbackError(const SVFCallbackData& data);
