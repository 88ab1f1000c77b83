// The document properties of a compound file's summary-information stream
// ("\5SummaryInformation"): its texts and two counts. See MS-OLEPS.
#pragma once

#include "toolbox/MacTypes.h"

#include <span>
#include <vector>

class TPPSFile;

// Texts hold the property's characters in the system's Mac encoding, without
// a terminator; null when the property is missing or empty. The caller owns them.
struct SummaryInfo {
    Handle title = nullptr;
    Handle subject = nullptr;
    Handle author = nullptr;
    Handle keywords = nullptr;
    Handle comments = nullptr;
    Handle revisionNumber = nullptr;
    Handle applicationName = nullptr;
    SInt32 wordCount = 0;
    SInt32 characterCount = 0;

    // Disposes of every text and clears the record.
    void Dispose();
};

class CSummaryInfo {
public:
    // Loads the summary stream of the file's root storage; nothing for a null
    // file. Throws 'nilP' when there is no such stream and the file's errors.
    static void Get_SummaryInfo(const TPPSFile* file, SummaryInfo& info);
    // Reads the first section of a property set. Texts are converted from the
    // set's code page (its property 1; Windows Latin 1 without one). A
    // property that lies outside the stream is left out; a stream too short
    // for its header or section throws kErrNotReadable. Memory errors throw.
    static void SummaryInfo_Load(std::span<const UInt8> stream, SummaryInfo& info);
};
