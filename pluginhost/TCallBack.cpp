/*
 * Answers the requests a plug-in sends in a parameter block: CallBack switches on the selector,
 * casts the argument words and hands them to the picture, font or message service. Picture bytes
 * pass through Inflate when compressed, then to the graphics importer. A font request goes through
 * the replaceable matcher and FamilyForRequest, and may end in a question to the application about
 * the font's script. The message, the warning flag and the warning host are static, so they carry
 * over between runs until they are cleared or set again.
 */
#include "pluginhost/TCallBack.h"

#include "foundation/MatchFont.h"
#include "pluginhost/SVCallbacks.h"
#include "toolbox/imaging/GraphicsImporter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

bool TCallBack::sFontWarningShown = false;
std::string TCallBack::sRunMessage;
SVFontWarningHost* TCallBack::sFontWarningHost = nullptr;

namespace {

constexpr OSErr kUserCanceled = -128;

// 1: a font of that script deserves the warning when the script is not installed.
constexpr UInt8 kScriptsToCheck[33] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0};

SInt16 MatchWithPreferences(const XFont* inRequest, UInt16& outScript)
{
    return MatchFont(inRequest, outScript);
}

// Never null, since SetFontMatcher turns null into the default; CallBackFont calls it unchecked.
TCallBack::FontMatcher sMatcher = &MatchWithPreferences;

// The importer's type code for a plug-in's picture kind; 0 makes CallBackPicture refuse the
// request.
OSType FileTypeOfKind(SInt16 inKind)
{
    switch (inKind) {
    case 2: return 'DIB ';
    case 3: return 'EMF ';
    case 6: return 'JPEG';
    case 7: return 'PICT';
    case 8: return 'PNGf';
    case 10: return 'WMF ';
    case 11: return 'GIFf';
    case 12: return 'TIFF';
    default: return 0;
    }
}

} // namespace

bool Inflate(const UInt8* inData, size_t inSize, std::vector<UInt8>& out, size_t inMaxSize)
{
    out.clear();
    // Both sizes are narrowed to zlib's 32-bit counters below, so larger ones are refused first.
    if (!inData || inSize == 0 || inSize > UINT32_MAX || inMaxSize > UINT32_MAX)
        return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(inData);
    stream.avail_in = uInt(inSize);
    // Metafiles compress far better than ten to one: the room grows as the stream needs, up to
    // the bound.
    size_t capacity = std::min(inMaxSize, std::max<size_t>(inSize * 4, 64 * 1024));
    int status = Z_OK;
    try {
        out.resize(capacity);
        while (true) {
            // total_out counts the bytes written so far. For 10,000 input bytes the room starts at
            // 65,536, as four times the input is less, then doubles to 131,072 when full. With a
            // bound of 0 the first pass already stops here.
            if (stream.total_out == capacity) {
                if (capacity >= inMaxSize) {
                    status = Z_BUF_ERROR; // would pass the bound
                    break;
                }
                capacity = std::min(inMaxSize, capacity * 2);
                out.resize(capacity);
            }
            // Set again on each pass because resize may have moved the buffer.
            stream.next_out = out.data() + stream.total_out;
            stream.avail_out = uInt(capacity - stream.total_out);
            status = inflate(&stream, Z_NO_FLUSH);
            // A truncated stream ends the loop too: with no input left, inflate reports
            // Z_BUF_ERROR while there is still room.
            if (status == Z_OK || (status == Z_BUF_ERROR && stream.avail_out == 0))
                continue; // progress, or only the room was full
            break; // the end, damaged data, or data that ends before the stream does
        }
    } catch (const std::bad_alloc&) {
        // Caught here so that inflateEnd still releases zlib's state when the buffer cannot grow.
        status = Z_MEM_ERROR;
    }
    const size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}

void TCallBack::SetFontMatcher(FontMatcher inMatcher)
{
    sMatcher = inMatcher ? inMatcher : &MatchWithPreferences;
}

void TCallBack::CallBackPicture(const void* inData, SInt32 inLength, const Rect* inFrame, SInt16 inKind,
                                SInt16 inCompressed, PicHandle* outPicture)
{
    const OSType fileType = FileTypeOfKind(inKind);
    // A negative length must be refused before the cast to size_t, which would make it huge.
    if (!inData || inLength <= 0 || !inFrame || !outPicture || fileType == 0)
        return;
    const UInt8* data = static_cast<const UInt8*>(inData);
    size_t size = size_t(inLength);
    // Declared outside the branch because data points into it until ImportPicture returns.
    std::vector<UInt8> inflated;
    if (inCompressed != 0) {
        if (!Inflate(data, size, inflated, kMaxInflatedPicture) || inflated.empty())
            return;
        data = inflated.data();
        size = inflated.size();
    }
    PicHandle picture = nullptr;
    if (ImportPicture(data, size, fileType, nullptr, inFrame, &picture, nullptr) == noErr)
        *outPicture = picture;
}

SInt16 TCallBack::CallBackFont(const XFont* inRequest, SInt32& ioResult)
{
    ioResult = noErr;
    if (!inRequest)
        return 0;
    UInt16 script = 0;
    SVRunDocument* document = SVCallbacks::GetCurrentDocument();
    const SInt16 number
        = FamilyForRequest(inRequest, sMatcher(inRequest, script), document ? &document->NamedFamilies() : nullptr);
    SVFontWarningHost* host = sFontWarningHost;
    if (!host)
        return number;
    // The range test comes before the table lookup, which has entries for 0 to 32 only.
    if (script > 32 || sFontWarningShown || kScriptsToCheck[script] == 0 || host->IsScriptInstalled(script))
        return number;
    if (host->WantsFontWarning()) {
        bool dontShowAgain = false;
        const SInt16 answer = host->AskFontWarning(script, dontShowAgain);
        // The check box counts only when the import goes on; a tick together with cancel is not
        // stored.
        if (answer == 0 && dontShowAgain)
            host->SetDontShowFontWarning();
        else if (answer == 1)
            ioResult = kUserCanceled;
    }
    // Set even when the preferences declined the warning, so the host is not asked again until
    // ResetFontWarning. After a cancel the number is still returned, and only ioResult tells the
    // caller.
    sFontWarningShown = true;
    return number;
}

void TCallBack::CallBackSetError(const char* inMessage)
{
    sRunMessage.clear();
    if (!inMessage)
        return;
    size_t length = strnlen(inMessage, kMaxRunMessage);
    // A message cut at the bound ends before the character the bound splits.
    if (length == kMaxRunMessage) {
        // If a two-byte character starts on the last byte within the bound, the byte at the bound
        // is its continuation (10xxxxxx); length steps back one and the whole character is
        // dropped. A message of exactly kMaxRunMessage bytes has its terminator there and stays
        // whole.
        while (length > 0 && (static_cast<unsigned char>(inMessage[length]) & 0xC0) == 0x80)
            --length;
    }
    sRunMessage.assign(inMessage, length);
}

SInt32 TCallBack::CallBack(XCallBackBlock* ioBlock)
{
    if (!ioBlock)
        return 0;
    try {
        switch (ioBlock->selector) {
        case kXServicePicture:
            CallBackPicture(reinterpret_cast<const void*>(ioBlock->args[0]), SInt32(ioBlock->args[1]),
                            reinterpret_cast<const Rect*>(ioBlock->args[2]), SInt16(ioBlock->args[3]),
                            SInt16(ioBlock->args[5]), reinterpret_cast<PicHandle*>(ioBlock->args[6]));
            return 0;
        case kXServiceFont:
            // Returns the font number, while the block's result field receives noErr or the cancel
            // code.
            return CallBackFont(reinterpret_cast<const XFont*>(ioBlock->args[0]), ioBlock->result);
        case kXServiceSetError:
            CallBackSetError(reinterpret_cast<const char*>(ioBlock->args[0]));
            return 0;
        default:
            return 0;
        }
    } catch (...) {
        return 0; // nothing unwinds into the plug-in
    }
}
