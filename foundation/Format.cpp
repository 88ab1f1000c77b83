/*
 * Walks a format string once, copying plain characters and turning each '%' conversion into text.
 * Format does the parsing and takes the arguments from the va_list in the order in which the
 * conversions name them; the Put helpers turn numbers, Pascal strings, dates and codes into bytes.
 * All text goes out through one Output object, so cutting off and terminating are settled there
 * and the conversions need not check for room. Print only wraps its variable arguments for Format.
 */
#include "foundation/Format.h"

#include "foundation/StrUtils.h"
#include "toolbox/text/DateTime.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Appends to a bounded output; what does not fit is dropped.
class Output {
public:
    // With size 4, mEnd is out + 3: three characters fit and the fourth byte stays free for the
    // terminator. With size 0, mEnd equals out, so nothing fits, and mHasRoom keeps Finish from
    // writing a terminator.
    Output(char* out, size_t size) : mHasRoom(size > 0), mEnd(out + (size > 0 ? size - 1 : 0)), mCursor(out) {}
    void Put(char c)
    {
        if (mCursor < mEnd)
            *mCursor++ = c;
    }
    void Put(const char* text, size_t length)
    {
        // Both Put forms stop at mEnd, so mCursor cannot pass it and this difference cannot be
        // negative, which the cast to size_t relies on.
        const size_t room = size_t(mEnd - mCursor);
        const size_t count = length < room ? length : room;
        std::memcpy(mCursor, text, count);
        mCursor += count;
    }
    void Put(const char* text) { Put(text, std::strlen(text)); }
    // The cursor does not move past the terminator, so the returned pointer minus the start of the
    // buffer is the length of the text.
    char* Finish()
    {
        if (mHasRoom)
            *mCursor = 0;
        return mCursor;
    }

private:
    bool mHasRoom;
    char* mEnd; // the last byte, kept for the terminator
    char* mCursor;
};

void PutNumber(Output& out, UInt32 value, SInt16 radix, bool isUnsigned)
{
    StrBuf text;
    numStr(value, text, radix, '0', isUnsigned ? 1 : 0);
    // The digits are read as a Pascal string: the length is in text[0] and the characters start at
    // text + 1.
    out.Put(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A zero byte inside the counted length ends the text early: a length of 5 over "ab", 0, "cd" puts
// only "ab". A null string puts nothing.
void PutPascal(Output& out, const unsigned char* text)
{
    if (!text)
        return;
    const void* zero = std::memchr(text + 1, 0, text[0]);
    out.Put(reinterpret_cast<const char*>(text + 1),
            zero ? size_t(static_cast<const unsigned char*>(zero) - (text + 1)) : text[0]);
}

// Dates and times are the toolbox's texts after the system's international resources.
void PutDate(Output& out, UInt32 seconds, DateForm form)
{
    Str255 text;
    DateString(seconds, form, text, nullptr);
    out.Put(reinterpret_cast<const char*>(text + 1), text[0]);
}

void PutTime(Output& out, UInt32 seconds, bool withSeconds)
{
    Str255 text;
    TimeString(seconds, withSeconds, text, nullptr);
    out.Put(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Puts the most significant byte first: four bytes use the shifts 24, 16, 8 and 0, so 0x54455854
// gives "TEXT". With two bytes only the low 16 bits of the code are used.
void PutCode(Output& out, UInt32 code, int bytes, bool upper)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        const char c = char(code >> shift);
        out.Put(upper ? char(std::toupper(UInt8(c))) : c);
    }
}

} // namespace

char* Format(char* outBuffer, size_t outSize, const char* format, va_list args)
{
    Output out(outBuffer, outSize);
    char text[96];
    for (const char* f = format; *f;) {
        if (*f != '%') {
            out.Put(*f++);
            continue;
        }
        ++f;
        size_t width = 0;
        // Digits between '%' and the conversion add up to the width, so "%12s" gives 1 * 10 + 2 =
        // 12. The loop ends once the width reaches 100000, which keeps it from overflowing. Only
        // 's' uses the value; the other conversions ignore it.
        while (std::isdigit(UInt8(*f)) && width < 100000)
            width = width * 10 + size_t(*f++ - '0');
        const char conversion = *f;
        if (!conversion)
            break; // a '%' at the very end ends the output
        // Stepping past the conversion before the switch lets 't', 'v', 'D', 'l' and 'T' look at
        // *f for a suffix. At the end of the format *f is the terminating zero, which matches none
        // of them.
        ++f;
        switch (conversion) {
        case 'd':
        case 'e':
            PutNumber(out, UInt32(va_arg(args, int)), 10, false);
            break;
        case 'h':
            out.Put("0x");
            PutNumber(out, va_arg(args, unsigned), 16, true);
            break;
        case 'o':
            out.Put('\\');
            PutNumber(out, va_arg(args, unsigned), 8, true);
            break;
        case 'b':
            out.Put("0b");
            PutNumber(out, UInt32(va_arg(args, int)), 2, false);
            break;
        case 'c':
            out.Put(char(va_arg(args, int)));
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            // Here the width is a maximum, not a padding: "%3s" of "abcdef" gives "abc". strnlen
            // reads no further than that, so such a text needs no terminating zero. A width of 0
            // means no limit.
            if (s)
                out.Put(s, width ? strnlen(s, width) : std::strlen(s));
            break;
        }
        case 'p':
            PutPascal(out, va_arg(args, const unsigned char*));
            break;
        case 'f':
            // The argument is the raw 16.16 value passed as an int: 98304 / 65536 gives "1.50".
            std::snprintf(text, sizeof(text), "%.2f", double(va_arg(args, int)) / 65536.0);
            out.Put(text);
            break;
        case 'm': {
            StrBuf message;
            strErr(message, SInt16(va_arg(args, int)));
            PutPascal(out, message);
            break;
        }
        case 'r': {
            // A SInt16 passed through "..." is promoted to int and must be fetched as one. Both
            // arguments are taken before the index is tested, so an index of -1 puts nothing but
            // leaves the next conversion at its own argument.
            const SInt16 listID = SInt16(va_arg(args, int));
            const SInt16 index = SInt16(va_arg(args, int));
            if (index != -1) {
                StrBuf item;
                PutPascal(out, strGet(item, listID, index));
            }
            break;
        }
        case 't':
        case 'v': {
            const UInt32 code = va_arg(args, unsigned);
            // A '+' right after the conversion belongs to it and is not put out: "%t+" turns the
            // code 'text' into "TEXT".
            const bool upper = *f == '+';
            if (upper)
                ++f;
            PutCode(out, code, conversion == 't' ? 4 : 2, upper);
            break;
        }
        case 'C':
            // The pointer is taken from the arguments even when it is null; the conversion then
            // puts nothing and later ones stay in step. 'P' and 'R' work the same way.
            if (const RGBColor* color = va_arg(args, const RGBColor*)) {
                std::snprintf(text, sizeof(text), "R:%u G:%u B:%u", color->red, color->green, color->blue);
                out.Put(text);
            }
            break;
        case 'P':
            if (const Point* point = va_arg(args, const Point*)) {
                std::snprintf(text, sizeof(text), "V:%d H:%d", point->v, point->h);
                out.Put(text);
            }
            break;
        case 'R':
            if (const Rect* rect = va_arg(args, const Rect*)) {
                std::snprintf(text, sizeof(text), "T:%d L:%d R:%d B:%d", rect->top, rect->left, rect->right, rect->bottom);
                out.Put(text);
            }
            break;
        case 'D':
        case 'l': {
            UInt32 seconds = 0;
            // 'D' takes its seconds from the arguments, while 'l' reads the clock and takes no
            // argument.
            if (conversion == 'D')
                seconds = va_arg(args, unsigned);
            else
                GetDateTime(&seconds);
            DateForm form = shortDate;
            // A digit from 0 to 2 right after the conversion picks the form and is swallowed, so
            // plain text that follows directly cannot begin with one of these digits.
            if (*f >= '0' && *f <= '2')
                form = DateForm(*f++ - '0');
            PutDate(out, seconds, form);
            break;
        }
        case 'T': {
            const UInt32 seconds = va_arg(args, unsigned);
            bool withSeconds = false;
            // As with the date form, a '0' or '1' right after 'T' is swallowed; only '1' asks for
            // seconds.
            if (*f == '0' || *f == '1')
                withSeconds = *f++ == '1';
            PutTime(out, seconds, withSeconds);
            break;
        }
        case 'y':
        case 'z': {
            UInt32 now = 0;
            GetDateTime(&now);
            DateTimeRec date;
            SecondsToDate(now, &date);
            // The table starts with Sunday because dayOfWeek counts from 1 for Sunday: 1 gives
            // index 0, and 7 gives index 6, "Sat".
            static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
            if (conversion == 'y')
                std::snprintf(text, sizeof(text), "%02d-%02d-%02d", date.hour, date.minute, date.second);
            else
                std::snprintf(text, sizeof(text), "%s %02d/%02d/%04d @ %02d:%02d:%02d", kDays[(date.dayOfWeek - 1) % 7],
                              date.day, date.month, date.year, date.hour, date.minute, date.second);
            out.Put(text);
            break;
        }
        default:
            // An unknown conversion puts its own character and takes no argument, which is also
            // how "%%" yields a single percent sign.
            out.Put(conversion);
            break;
        }
    }
    return out.Finish();
}

char* Print(char* out, size_t outSize, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Format(out, outSize, format, args);
    va_end(args);
    return out;
}

void CreateMessage() {}

void DisplayMessage(const char*, SInt16, ...) {}

void DestroyMessage() {}
