#include "model/SVTextList.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "framework/core/StHandleBlock.h"
#include "model/SVGlobal.h"
#include "foundation/CEncToUnicode.h"
#include "foundation/CUnicodeToEnc.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <new>

namespace {

void Append(std::vector<UInt8>& ioBytes, const void* inData, size_t inLength)
{
    const UInt8* data = static_cast<const UInt8*>(inData);
    ioBytes.insert(ioBytes.end(), data, data + inLength);
}

void AppendU32(std::vector<UInt8>& ioBytes, UInt32 inValue)
{
    Append(ioBytes, &inValue, sizeof inValue);
}

UInt32 LoadU32(const UInt8* inBytes)
{
    UInt32 value;
    std::memcpy(&value, inBytes, sizeof value);
    return value;
}

bool IsSymbolFont(const SVFCellText& inText)
{
    return inText.runs && inText.runCount > 0 && (inText.runs[0].style.flags & kSVTextSymbolFont);
}

// Appends the converted text of a handle and disposes of it; null adds nothing.
void TakeHandle(Handle inText, std::vector<UInt8>& ioBytes)
{
    StHandleBlock owner(inText);
    if (inText && *inText)
        Append(ioBytes, *inText, size_t(GetHandleSize(inText)));
}

// The units of a UTF-16 text, aligned for the helpers that read them.
std::vector<UniChar> UnitsOf(const void* inBytes, UInt32 inLength)
{
    std::vector<UniChar> units(inLength / 2);
    std::memcpy(units.data(), inBytes, units.size() * 2);
    return units;
}

// Copies two-byte Unicode as it is, else converts it.
void UnicodePart(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, std::vector<UInt8>& outBytes)
{
    outBytes.clear();
    if (!inBytes || inLength == 0)
        return;
    if (SVUtils::IsTwoByteUnicode(inEncoding)) {
        Append(outBytes, inBytes, inLength & ~UInt32(1));
        return;
    }
    CEncToUnicode converter(inEncoding);
    TakeHandle(converter.Convert(static_cast<const char*>(inBytes), inLength), outBytes);
}

// Mac-encoded bytes are copied; anything else goes through UTF-16 to the target.
// A conversion that gives nothing leaves the part empty.
void MacPart(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, TextEncoding inTarget, bool inSymbol,
    std::vector<UInt8>& outBytes)
{
    outBytes.clear();
    if (!inBytes || inLength == 0)
        return;
    const char* bytes = static_cast<const char*>(inBytes);
    if (SVUtils::IsMacintoshEncoding(inEncoding)) {
        Append(outBytes, inBytes, inLength);
    } else if (SVUtils::IsTwoByteUnicode(inEncoding)) {
        if (inSymbol) {
            // A symbol font's glyphs sit in the low byte of each unit.
            const std::vector<UniChar> units = UnitsOf(inBytes, inLength);
            TakeHandle(SVUtils::U16ToU8(units.data(), UInt32(units.size())), outBytes);
        } else {
            CUnicodeToEnc converter(inTarget);
            TakeHandle(converter.Convert(bytes, inLength & ~UInt32(1)), outBytes);
        }
    } else if (inSymbol) {
        Append(outBytes, inBytes, inLength);
    } else {
        CEncToUnicode toUnicode(inEncoding);
        StHandleBlock units(toUnicode.Convert(bytes, inLength));
        CUnicodeToEnc converter(inTarget);
        TakeHandle(converter.Convert(units.Get()), outBytes);
    }
}

} // namespace

SVTextList::SVTextList()
    : mUnicode(SVGlobal::sATSUIAvailable)
    , mUnitSize(mUnicode ? 2 : 1)
    , mHashList(this, mUnicode ? &SVHash::GetUniTextHashValue : &SVHash::GetTextHashValue)
{
}

ArrayIndexT SVTextList::AddText(const SVFCellText& inText)
{
    try {
        if (mUnicode)
            BuildUnicode(inText);
        else
            BuildMacEncoding(inText);
        if (!Assemble(inText))
            return 0;
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    return mHashList.HashAndAddString(mBuild.data(), UInt32(mBuild.size()));
}

void SVTextList::BuildUnicode(const SVFCellText& inText)
{
    mText.clear();
    if (inText.text && inText.textLength > 0) {
        if (!SVUtils::IsTwoByteUnicode(inText.textEncoding) && IsSymbolFont(inText)) {
            // Symbol fonts draw their bytes as they are: widen each to one unit.
            TakeHandle(SVUtils::U8ToU16(inText.text, inText.textLength), mText);
        } else {
            UnicodePart(inText.text, inText.textLength, inText.textEncoding, mText);
        }
    }
    UnicodePart(inText.formula, inText.formulaLength, inText.formulaEncoding, mFormula);
    mFormat.clear();
    if (inText.altData)
        UnicodePart(inText.altData->formatText, inText.altData->formatLength, inText.altData->formatEncoding, mFormat);
}

void SVTextList::BuildMacEncoding(const SVFCellText& inText)
{
    const SInt16 font = (inText.runs && inText.runCount > 0) ? inText.runs[0].style.font : 0;
    const TextEncoding target = SVUtils::FontToEncoding(font);
    MacPart(inText.text, inText.textLength, inText.textEncoding, target, IsSymbolFont(inText), mText);
    MacPart(inText.formula, inText.formulaLength, inText.formulaEncoding, target, false, mFormula);
    mFormat.clear();
    if (inText.altData) {
        MacPart(inText.altData->formatText, inText.altData->formatLength, inText.altData->formatEncoding, target,
            false, mFormat);
    }
}

bool SVTextList::Assemble(const SVFCellText& inText)
{
    // A value without text or formula is kept: exporters still need the number.
    if (mText.empty() && mFormula.empty() && !inText.altData)
        return false;
    const size_t total = 8 + mText.size() + mFormula.size()
        + (inText.altData ? kSVNumberBlockSize + mFormat.size() : 0);
    if (total > size_t(kMaxBlockSize))
        Throw_(memFullErr);
    mBuild.clear();
    AppendU32(mBuild, UInt32(mText.size() / mUnitSize));
    AppendU32(mBuild, UInt32(mFormula.size() / mUnitSize));
    Append(mBuild, mText.data(), mText.size());
    Append(mBuild, mFormula.data(), mFormula.size());
    if (inText.altData) {
        const SVFCellAltData& value = *inText.altData;
        AppendU32(mBuild, value.formatFlags);
        Append(mBuild, value.value.bytes, sizeof value.value.bytes);
        mBuild.push_back(value.kind);
        mBuild.push_back(value.decimals);
        Append(mBuild, mFormat.data(), mFormat.size());
    }
    return true;
}

const UInt8* SVTextList::FindPart(long inIndex, Part inPart, UInt32& outBytes) const
{
    outBytes = 0;
    if (inIndex < 1 || inIndex > long(GetCount()))
        return nullptr;
    UInt32 size = 0;
    const UInt8* block = reinterpret_cast<const UInt8*>(GetObjectAndSize(ArrayIndexT(inIndex), size));
    if (!block || size < 8)
        return nullptr;
    const UInt64 textBytes = UInt64(LoadU32(block)) * mUnitSize;
    const UInt64 formulaBytes = UInt64(LoadU32(block + 4)) * mUnitSize;
    if (8 + textBytes + formulaBytes > size)
        return nullptr;
    switch (inPart) {
    case Part::kText:
        outBytes = UInt32(textBytes);
        return block + 8;
    case Part::kFormula:
        outBytes = UInt32(formulaBytes);
        return block + 8 + textBytes;
    case Part::kNumber: {
        const UInt64 rest = size - 8 - textBytes - formulaBytes;
        if (rest < kSVNumberBlockSize)
            return nullptr;
        outBytes = UInt32(rest - kSVNumberBlockSize);
        return block + 8 + textBytes + formulaBytes;
    }
    }
    return nullptr;
}

const UniChar* SVTextList::GetUniTextPtr(long inIndex, unsigned long& outLength) const
{
    UInt32 bytes;
    const UInt8* part = mUnicode ? FindPart(inIndex, Part::kText, bytes) : nullptr;
    outLength = part ? bytes / 2 : 0;
    return reinterpret_cast<const UniChar*>(part);
}

const UniChar* SVTextList::GetUniFormulaPtr(long inIndex, unsigned long& outLength) const
{
    UInt32 bytes;
    const UInt8* part = mUnicode ? FindPart(inIndex, Part::kFormula, bytes) : nullptr;
    outLength = part ? bytes / 2 : 0;
    return reinterpret_cast<const UniChar*>(part);
}

const UInt8* SVTextList::GetNumberAndUniFormat(long inIndex, unsigned long& outLength) const
{
    UInt32 bytes;
    const UInt8* part = mUnicode ? FindPart(inIndex, Part::kNumber, bytes) : nullptr;
    outLength = part ? bytes / 2 : 0;
    return part;
}

const UInt8* SVTextList::GetTextPtr(long inIndex, unsigned long& outLength) const
{
    UInt32 bytes;
    const UInt8* part = mUnicode ? nullptr : FindPart(inIndex, Part::kText, bytes);
    outLength = part ? bytes : 0;
    return part;
}

const UInt8* SVTextList::GetFormulaPtr(long inIndex, unsigned long& outLength) const
{
    UInt32 bytes;
    const UInt8* part = mUnicode ? nullptr : FindPart(inIndex, Part::kFormula, bytes);
    outLength = part ? bytes : 0;
    return part;
}

const UInt8* SVTextList::GetNumberAndFormat(long inIndex, unsigned long& outLength) const
{
    UInt32 bytes;
    const UInt8* part = mUnicode ? nullptr : FindPart(inIndex, Part::kNumber, bytes);
    outLength = part ? bytes : 0;
    return part;
}
