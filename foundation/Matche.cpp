#include "foundation/Matche.h"

namespace {

// Range tests compare signed bytes: 0x80 and above sort below ASCII.
bool InRange(signed char c, signed char first, signed char last)
{
    return first <= last ? (first <= c && c <= last) : (last <= c && c <= first);
}

// Matches one set at p (just past '[') against c. On success p is left past
// the closing ']' and the result is kMatchValid.
int MatchSet(const char*& p, signed char c)
{
    bool complement = false;
    if (*p == '!' || *p == '^') {
        complement = true;
        ++p;
    }
    if (*p == ']')
        return kMatchPattern; // an empty set
    bool member = false;
    while (*p != ']') {
        signed char first;
        if (*p == '\\')
            first = static_cast<signed char>(*++p);
        else
            first = static_cast<signed char>(*p);
        if (first == 0)
            return kMatchPattern; // no closing ']', or '\' at the end
        signed char last = first;
        if (*++p == '-') {
            last = static_cast<signed char>(*++p);
            if (last == 0 || last == ']')
                return kMatchPattern;
            if (last == '\\') {
                last = static_cast<signed char>(*++p);
                if (last == 0)
                    return kMatchPattern;
            }
            ++p;
        }
        if (InRange(c, first, last)) {
            member = true;
            break;
        }
    }
    if (member == complement)
        return kMatchRange;
    // Skip the members not yet read, still checking the set is well formed.
    while (*p != ']') {
        if (*p == 0)
            return kMatchPattern;
        if (*p == '\\' && *++p == 0)
            return kMatchPattern;
        ++p;
    }
    ++p;
    return kMatchValid;
}

} // namespace

int matche(const char* p, const char* t)
{
    while (*p) {
        if (!*t)
            return (p[0] == '*' && p[1] == 0) ? kMatchValid : kMatchAbort;
        switch (*p) {
        case '?':
            break;
        case '*':
            return matche_after_star(p, t);
        case '[': {
            ++p;
            const int result = MatchSet(p, static_cast<signed char>(*t));
            if (result != kMatchValid)
                return result;
            ++t;
            continue; // p already stands past the set
        }
        case '\\':
            if (!*++p)
                return kMatchPattern;
            [[fallthrough]];
        default:
            if (*p != *t)
                return kMatchLiteral;
            break;
        }
        ++p;
        ++t;
    }
    return *t ? kMatchEnd : kMatchValid;
}

int matche_after_star(const char* p, const char* t)
{
    while (*p == '?' || *p == '*') {
        if (*p == '?' && !*t++)
            return kMatchAbort;
        ++p;
    }
    if (!*p)
        return kMatchValid;
    char next = *p;
    if (next == '\\') {
        next = p[1];
        if (!next)
            return kMatchPattern;
    }
    int result = 0;
    do {
        if (next == *t || next == '[')
            result = matche(p, t);
        if (!*t++)
            result = kMatchAbort;
    } while (result != kMatchValid && result != kMatchAbort && result != kMatchPattern);
    return result;
}
