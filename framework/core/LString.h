// Pascal strings of fixed capacity: LString works on storage that its
// subclasses own (LStr255, TString<Str63> and the like). Text longer than
// the capacity is cut. Character positions are 1-based, 0 means "not found".
// Numbers are decimal; text that is no number reads as 0.
#pragma once

#include "toolbox/MacTypes.h"

class LString {
public:
    // Orders two runs of bytes: negative, 0 or positive.
    typedef SInt16 (*CompareFunc)(const void* left, const void* right, UInt8 leftLength, UInt8 rightLength);

    LString(const LString&) = delete;
    LString& operator=(const LString& source) { return Assign(source); }

    // Access
    UInt8 Length() const { return mStringPtr[0]; }
    UInt8 GetMaxLength() const { return mMaxLength; }
    StringPtr TextPtr() { return mStringPtr + 1; }
    ConstStringPtr ConstTextPtr() const { return mStringPtr + 1; }
    operator StringPtr() { return mStringPtr; }
    operator ConstStringPtr() const { return mStringPtr; }
    // Index 0 is the length byte; 1 to Length() the characters.
    unsigned char& operator[](UInt8 index) { return mStringPtr[index]; }
    unsigned char operator[](UInt8 index) const { return mStringPtr[index]; }

    // Assigning
    LString& Assign(const LString& source) { return Assign(source.ConstTextPtr(), source.Length()); }
    LString& Assign(ConstStringPtr pascal) { return Assign(pascal + 1, pascal[0]); }
    LString& Assign(const char* cString);
    LString& Assign(const void* text, UInt8 length);
    LString& Assign(char c) { return Assign(&c, 1); }
    LString& Assign(SInt32 number);
    // Fixed notation with the given number of digits after the point.
    LString& Assign(double number, SInt16 fractionDigits = 6);

    LString& operator=(ConstStringPtr pascal) { return Assign(pascal); }
    LString& operator=(const char* cString) { return Assign(cString); }
    LString& operator=(char c) { return Assign(c); }
    LString& operator=(SInt32 number) { return Assign(number); }
    LString& operator=(double number) { return Assign(number); }

    // Appending
    LString& Append(const LString& source) { return Append(source.ConstTextPtr(), source.Length()); }
    LString& Append(ConstStringPtr pascal) { return Append(pascal + 1, pascal[0]); }
    LString& Append(const char* cString);
    LString& Append(const void* text, UInt8 length);
    LString& Append(char c) { return Append(&c, 1); }
    LString& Append(SInt32 number);
    LString& Append(double number, SInt16 fractionDigits = 6);

    LString& operator+=(const LString& source) { return Append(source); }
    LString& operator+=(ConstStringPtr pascal) { return Append(pascal); }
    LString& operator+=(const char* cString) { return Append(cString); }
    LString& operator+=(char c) { return Append(c); }
    LString& operator+=(SInt32 number) { return Append(number); }
    LString& operator+=(double number) { return Append(number); }

    // Editing; positions beyond the text are clamped to it.
    LString& Insert(const void* text, UInt8 length, UInt8 atIndex);
    LString& Insert(ConstStringPtr pascal, UInt8 atIndex) { return Insert(pascal + 1, pascal[0], atIndex); }
    LString& Remove(UInt8 startIndex, UInt8 count);
    LString& Replace(UInt8 startIndex, UInt8 count, const void* text, UInt8 length);
    LString& Replace(UInt8 startIndex, UInt8 count, ConstStringPtr pascal) { return Replace(startIndex, count, pascal + 1, pascal[0]); }

    // Searching: the 1-based position of the first match at or after startIndex, or 0.
    UInt8 Find(const void* text, UInt8 length, UInt8 startIndex = 1) const;
    UInt8 Find(ConstStringPtr pascal, UInt8 startIndex = 1) const { return Find(pascal + 1, pascal[0], startIndex); }
    UInt8 Find(const char* cString, UInt8 startIndex = 1) const;
    UInt8 Find(char c, UInt8 startIndex = 1) const { return Find(&c, 1, startIndex); }
    // The last match that starts at or before startIndex, or 0.
    UInt8 ReverseFind(const void* text, UInt8 length, UInt8 startIndex = 255) const;
    UInt8 ReverseFind(ConstStringPtr pascal, UInt8 startIndex = 255) const { return ReverseFind(pascal + 1, pascal[0], startIndex); }
    UInt8 ReverseFind(char c, UInt8 startIndex = 255) const { return ReverseFind(&c, 1, startIndex); }

    // Prefix and suffix tests go through the compare function.
    bool BeginsWith(const void* text, UInt8 length) const;
    bool BeginsWith(ConstStringPtr pascal) const { return BeginsWith(pascal + 1, pascal[0]); }
    bool BeginsWith(const char* cString) const;
    bool EndsWith(const void* text, UInt8 length) const;
    bool EndsWith(ConstStringPtr pascal) const { return EndsWith(pascal + 1, pascal[0]); }
    bool EndsWith(const char* cString) const;
    bool Contains(ConstStringPtr pascal) const { return Find(pascal) != 0; }
    bool Contains(const char* cString) const { return Find(cString) != 0; }

    // Comparing
    SInt16 CompareTo(const void* text, UInt8 length) const;
    SInt16 CompareTo(ConstStringPtr pascal) const { return CompareTo(pascal + 1, pascal[0]); }
    SInt16 CompareTo(const char* cString) const;
    SInt16 CompareIgnoringCase(ConstStringPtr pascal) const;
    static SInt16 CompareBytes(const void* left, const void* right, UInt8 leftLength, UInt8 rightLength);
    // Compares with letters folded to lower case.
    static SInt16 CompareIgnoringCase(const void* left, const void* right, UInt8 leftLength, UInt8 rightLength);
    static SInt16 CompareIgnoringCase(ConstStringPtr left, ConstStringPtr right);
    // The comparison of CompareTo, BeginsWith, EndsWith and the operators; CompareBytes by default.
    static void SetCompareFunc(CompareFunc compare);
    static CompareFunc GetCompareFunc();

    // Numbers: an optional sign, then decimal digits; whatever follows is ignored.
    explicit operator SInt32() const { return StringToLong(mStringPtr); }
    explicit operator double() const { return StringToDouble(mStringPtr); }
    // Out-of-range values saturate.
    static SInt32 StringToLong(ConstStringPtr pascal);
    static double StringToDouble(ConstStringPtr pascal);

    // Pascal and C string helpers; destination sizes count the length byte or terminator.
    static StringPtr CopyPStr(ConstStringPtr source, StringPtr destination, SInt16 destinationSize = sizeof(Str255));
    static StringPtr CToPStr(const char* source, StringPtr destination, SInt16 destinationSize = sizeof(Str255));
    static char* PToCStr(ConstStringPtr source, char* destination, SInt16 destinationSize = 256);
    // The text as a C string in a buffer of the given size.
    char* ToCString(char* buffer, SInt16 bufferSize) const { return PToCStr(mStringPtr, buffer, bufferSize); }

protected:
    // storage holds the length byte and maxLength characters.
    LString(StringPtr storage, UInt8 maxLength);
    ~LString() = default;

private:
    // Replaces count characters from startIndex (both clamped to the text) with length bytes.
    LString& Splice(size_t startIndex, size_t count, const void* text, size_t length);

    StringPtr mStringPtr;
    UInt8 mMaxLength;
};

bool operator==(const LString& left, const LString& right);
bool operator==(const LString& left, ConstStringPtr right);
bool operator==(const LString& left, const char* right);
bool operator<(const LString& left, const LString& right);
inline bool operator!=(const LString& left, const LString& right) { return !(left == right); }
inline bool operator!=(const LString& left, ConstStringPtr right) { return !(left == right); }
inline bool operator!=(const LString& left, const char* right) { return !(left == right); }
inline bool operator>(const LString& left, const LString& right) { return right < left; }
inline bool operator<=(const LString& left, const LString& right) { return !(right < left); }
inline bool operator>=(const LString& left, const LString& right) { return !(left < right); }

// A string with its own storage of type T (Str255, Str63, Str31, Str15, ...).
template <class T>
class TString : public LString {
public:
    TString() : LString(mString, UInt8(sizeof(T) - 1)) { mString[0] = 0; }
    TString(const TString& source) : TString() { Assign(source); }
    TString(const LString& source) : TString() { Assign(source); }
    TString(ConstStringPtr pascal) : TString() { Assign(pascal); }
    TString(const char* cString) : TString() { Assign(cString); }
    TString(const void* text, UInt8 length) : TString() { Assign(text, length); }
    TString(char c) : TString() { Assign(c); }
    TString(SInt32 number) : TString() { Assign(number); }
    TString(double number, SInt16 fractionDigits = 6) : TString() { Assign(number, fractionDigits); }

    TString& operator=(const TString& source)
    {
        Assign(source);
        return *this;
    }
    using LString::operator=;

private:
    static_assert(sizeof(T) >= 2 && sizeof(T) <= 256, "a Pascal string holds 0 to 255 characters");
    T mString;
};

class LStr255 : public TString<Str255> {
public:
    using TString<Str255>::TString;
    LStr255(const LStr255& source) : TString<Str255>(source) {}
    LStr255& operator=(const LStr255& source)
    {
        Assign(source);
        return *this;
    }
    using TString<Str255>::operator=;
};
