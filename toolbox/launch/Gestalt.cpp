/*
 * Answers system queries from fixed constants, leaving the response unwritten for an unknown
 * selector.
 */
#include "toolbox/launch/Gestalt.h"

OSErr Gestalt(OSType selector, SInt32* response)
{
    if (!response)
        return paramErr;
    switch (selector) {
    // Binary-coded decimal: 0x1049 reads as 10.4.9.
    case gestaltSystemVersion: *response = 0x1049; return noErr;
    case gestaltMenuMgrAttr: *response = 0; return noErr;
    default: return gestaltUndefSelectorErr;
    }
}
