#include "plugins/excel/globals/ExFont.h"

#include "foundation/SVUtils.h"
#include "foundation/CUnicodeToEnc.h"
#include "plugins/common/SVImporter.h"
#include "protocol/SVCellRecords.h"
#include "protocol/XFont.h"
#include "plugins/excel/records/ExRecordHeader.h"
#include "framework/core/LException.h"
#include "toolbox/fonts/SymbolFontCharacters.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr UInt16 kItalic = 0x02;
constexpr UInt16 kStrikeout = 0x08;
constexpr UInt16 kOutline = 0x10;
constexpr UInt16 kShadow = 0x20;
constexpr UInt32 kNoEncoding = 0xFFFF;

} // namespace

ExFont::ExFont(const UInt8* data, size_t length)
{
    UInt8 fixed[14] = {};
    std::memcpy(fixed, data, std::min(length, sizeof fixed));
    const UInt16 height = GetLE16(fixed);
    const UInt16 options = GetLE16(fixed + 2);
    mColorIndex = GetLE16(fixed + 4);
    const UInt16 weight = GetLE16(fixed + 6);
    const UInt16 escapement = GetLE16(fixed + 8);
    const UInt8 underline = fixed[10];
    mFamily = fixed[11];
    mCharset = fixed[12];

    mSize = SInt16(height / 2);
    if (weight > 550)
        mFace |= kSVFaceBold;
    if (options & kItalic)
        mFace |= kSVFaceItalic;
    if (underline == 1 || underline == 0x21)
        mFace |= kSVFaceUnderline;
    else if (underline == 2 || underline == 0x22)
        mFace |= kSVFaceDoubleUnderline;
    if (options & kOutline)
        mFace |= kSVFaceOutline;
    if (options & kShadow)
        mFace |= kSVFaceShadow;
    if (escapement & 1)
        mFace |= kSVFaceSuperscript;
    else if (escapement & 2)
        mFace |= kSVFaceSubscript;
    if (options & kStrikeout)
        mFace |= kSVFaceStrikeout;
}

UInt32 ExFont::CharsetToMacEncoding(SInt16 charset)
{
    UInt16 value = UInt16(charset);
    if (value >= 1024)
        value &= 0x3F;
    switch (value) {
    case 0: case 2: case 3: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 15: case 16: case 19:
    case 20: case 22: case 23: case 24: case 26: case 28: case 29: case 33: case 254:
        return 0;
    case 17: case 78: case 128: return 1;
    case 4: case 136: return 2;
    case 18: case 129: case 130: return 3;
    case 1: case 32: case 178: case 179: case 180: return 4;
    case 13: case 177: case 181: return 5;
    case 161: return 6;
    case 25: case 204: return 7;
    case 30: case 222: return 21;
    case 134: return 25;
    case 5: case 14: case 21: case 27: case 186: case 238: return 29;
    case 163: return 30;
    case 31: case 162: return 35;
    default: return kNoEncoding;
    }
}

SInt16 ExFont::MacEncodingToCharset(UInt32 encoding)
{
    static const SInt16 kCharsets[42] = {0, 128, 136, 130, 179, 177, 161, 204, 2, 32, 32, 32, 32, 32, 32, 32, 0, 32,
        32, 32, 0, 222, 136, 0, 161, 134, 32, 204, 179, 238, 163, 180, 0, 2, 2, 162, 1050, 15, 24, 0, 0, 2};
    const UInt8 low = UInt8(encoding & 0xFF);
    if (low < 42)
        return kCharsets[low];
    if (low == 140)
        return 178;
    if (low == 152)
        return 204;
    return 0;
}

bool ExFont::IsSymbolName(const UInt8* name, size_t length)
{
    return grix::fonts::IsSymbolFontName(std::string_view(reinterpret_cast<const char*>(name), length));
}

void ExFont::ResloveFont(SInt16 position, const ExFontName& name)
{
    std::vector<UInt8> bytes = name.bytes;
    SInt16 charset = mCharset;
    if (name.wide) {
        UInt32 encoding = charset != 0 ? CharsetToMacEncoding(charset) : kNoEncoding;
        if (encoding == kNoEncoding) // what the characters suggest, Roman when nothing
            encoding = SVUtils::GetUniTextMacEncoding(name.units.data(), UInt32(name.units.size()));
        if (charset == 0 && encoding != 0)
            charset = MacEncodingToCharset(encoding);
        bytes.clear();
        if (!name.units.empty()) {
            Handle converted = nullptr;
            try {
                converted = CUnicodeToEnc(encoding).Convert(reinterpret_cast<const char*>(name.units.data()),
                    name.units.size() * 2);
            } catch (const LException& e) {
                if (e.GetErrorCode() == memFullErr || e.GetErrorCode() == err_NilPointer)
                    throw;
            }
            if (!converted)
                return; // font number 0, encoding Windows Latin 1
            bytes.assign(reinterpret_cast<UInt8*>(*converted), reinterpret_cast<UInt8*>(*converted) + GetHandleSize(converted));
            DisposeHandle(converted);
        }
    }
    mSymbol = IsSymbolName(bytes.data(), bytes.size());

    XFont request {};
    const size_t length = std::min<size_t>(bytes.size(), sizeof request.name - 1);
    if (length)
        std::memcpy(request.name, bytes.data(), length);
    request.fontIndex = position;
    request.family = mFamily;
    request.charSet = charset;
    mFontNumber = SInt16(CallBackFont(gParamBlock, &request));
    if (gParamBlock && gParamBlock->serviceResult != noErr)
        Throw_(gParamBlock->serviceResult);
    mWantedEncoding = SVUtils::FontToEncoding(mFontNumber);
}
