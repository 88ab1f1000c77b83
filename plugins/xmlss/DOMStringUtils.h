// Conversions between the texts of an XML spreadsheet and values: integers,
// doubles, enumeration names, colours, ISO 8601 dates and times, and UTF-16
// handles for the host. Texts arrive as UTF-8 from the XML parser; texts
// written go into UTF-8 strings. None of these throws but the handle maker.
#pragma once

#include "plugins/xmlss/XMLSSTables.h"
#include "toolbox/text/DateTime.h"

#include <string>
#include <string_view>

class DOMStringUtils {
public:
    // Text to values
    // The signed decimal integer at the start (after white space); 0 without
    // one; saturates at the 32-bit limits.
    static SInt32 GetIntegerFromDOMString(std::string_view text);
    // The decimal number at the start (after white space); 0 without one and
    // for values no double holds.
    static double GetDoubleFromDOMString(std::string_view text);
    // The value of the first name equal to the text; 0 and found false without one.
    static SInt32 GetEnumValueFromDOMString(const XMLSSEnumTable& table, std::string_view text, bool& found);
    // "#RRGGBB" or one of the 140 colour names; "Automatic" sets automatic and
    // gives false, as does a text that is no colour.
    static bool GetColorFromDOMString(std::string_view text, RGBColor& color, bool& automatic);
    // 0 to 15 for a hexadecimal digit, 0 for anything else.
    static UInt8 CFCharacterNumericOrHexValue(UniChar unit);
    // "yyyy-mm-ddThh:mm:ss.fff" and its shorter forms as seconds since 1904
    // (a field past its range carries into the next; LongSecondsToDate gives
    // the normalised date). The fraction of a second comes back in
    // milliseconds, with any further digits as its fraction. False for an
    // empty text only.
    static bool GetDateTimeFromDOMString(std::string_view text, LongDateTime& seconds, double& milliseconds);
    // A new handle of the UTF-16 units; null for no memory.
    static Handle CreateHandleFromDOMString(std::u16string_view text);

    // UTF-8 to native UTF-16, appended; a damaged sequence gives U+FFFD.
    static void AppendUTF16(std::u16string& out, std::string_view utf8);
    static std::u16string ToUTF16(std::string_view utf8);

    // Values to text: each first empties the string it fills.
    static void GetDOMStringFromInteger(SInt32 value, std::string& out);
    // Fixed notation with exactly that many decimals, rounded.
    static void GetDOMStringFromDouble(double value, int precision, std::string& out);
    // The shortest text that reads back as the same double.
    static void GetDOMStringFromNumber(double value, std::string& out);
    // The first name carrying the value; false (and empty) without one.
    static bool GetDOMStringFromEnumValue(const XMLSSEnumTable& table, SInt32 value, std::string& out);
    // "#RRGGBB" of the components' high bytes.
    static void GetDOMStringFromColor(const RGBColor& color, std::string& out);
    // "yyyy-mm-ddThh:mm:ss.fff", every field zero-padded.
    static void GetDOMStringFromDateTime(const LongDateRec& date, UInt16 milliseconds, std::string& out);
};
