// Every column of an AppleWorks spreadsheet up to its number of columns in
// use, with its width and style.
#pragma once

#include "toolbox/MacTypes.h"

class CWDocument;

class SVAWColumnIterator {
public:
    static constexpr SInt32 kMaxColumns = 256; // the width bytes of the record

    SVAWColumnIterator(const CWDocument& document, Handle info);
    virtual ~SVAWColumnIterator() = default;

    // The next column (0-based) with its width in pixels and style number; false at the end.
    bool Next(UInt16& column, UInt16& width, UInt16& style);

private:
    Handle mInfo;
    Handle mStyles;
    UInt16 mWidths;
    SInt32 mColumnCount;
    SInt32 mStylePosition = -1;
    SInt32 mColumn = -1;
    UInt16 mDefaultStyle;
};
