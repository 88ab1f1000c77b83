// What a written AppleWorks cell shows beside what the workbook showed: a
// number rendered under its AppleWorks cell format as Grix's AppleWorks
// importer renders it (AWNumberFormat, days from 1904), and the rule that
// tells a change worth naming from padding: texts that differ in spaces alone
// ('_)' and fills) show the same.
#pragma once

#include "plugins/appleworks/AWNumberFormat.h"
#include "plugins/appleworks/AWStyleTables.h"

#include <map>
#include <memory>
#include <string_view>

class AWShownText {
public:
    AWShownText();
    ~AWShownText();
    AWShownText(const AWShownText&) = delete;
    AWShownText& operator=(const AWShownText&) = delete;

    // The text the number shows under its AppleWorks format; valid until the next call.
    std::u16string_view Render(const AWNumber& number);
    // Whether the number shows the workbook's text in AppleWorks. Where it does not, and the dollar
    // format or the parentheses of negatives AppleWorks has show it (what the flags do not tell:
    // "[$$-409]", "\"$\"0.00", "\(0\)"), the number takes that format.
    bool Shows(AWNumber& number, std::u16string_view workbook);

    // Whether two texts are the same but for spaces.
    static bool SameButSpaces(std::u16string_view a, std::u16string_view b);
    // Whether a text cell's own text is what the workbook showed of it but for the room the skips
    // ('_)') and fills of its format code (UTF-16, may be empty) made: a literal space the format
    // added ('@\ ') is a change of the text.
    static bool ShowsTextAsItIs(std::u16string_view own, std::u16string_view workbook, std::u16string_view code);

private:
    std::map<UInt32, std::unique_ptr<AWNumberFormat>> mFormats; // by format, decimals and flags
    ExFormatText mText;
};
