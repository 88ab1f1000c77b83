// The host's generic service entry for plug-ins: pictures from image bytes
// through the graphics importer, font matching with the warning about
// scripts that are not installed, and the run's message to the user (what an
// export had to leave out). The other selectors do nothing.
#pragma once

#include "protocol/XFont.h"
#include "protocol/XPluginProtocol.h"

#include <cstddef>
#include <string>
#include <vector>

// What the font service asks of the application, which fills it in; without one the
// service only matches fonts.
class SVFontWarningHost {
public:
    virtual ~SVFontWarningHost() = default;
    /// True when fonts of the script are installed.
    virtual bool IsScriptInstalled(UInt16 inScript) = 0;
    /// True while the preferences still want the warning.
    virtual bool WantsFontWarning() = 0;
    /// Warns that the script's fonts are missing: 0 goes on, 1 cancels the import;
    /// outDontShowAgain is the alert's check box.
    virtual SInt16 AskFontWarning(UInt16 inScript, bool& outDontShowAgain) = 0;
    /// The user ticked the check box: the preferences stop wanting the warning.
    virtual void SetDontShowFontWarning() = 0;
};

class TCallBack {
public:
    /// The service entry every parameter block carries: dispatches on the selector; never throws.
    static SInt32 CallBack(XCallBackBlock* ioBlock);

    /// The application's side of the font warning (null: no application).
    static void SetFontWarningHost(SVFontWarningHost* inHost) { sFontWarningHost = inHost; }
    /// A new run may warn again.
    static void ResetFontWarning() { sFontWarningShown = false; }
    /// The matcher the font service uses (tests put their own); null restores MatchFont.
    using FontMatcher = SInt16 (*)(const XFont* inRequest, UInt16& outScript);
    static void SetFontMatcher(FontMatcher inMatcher);

    /// Selector 4: the picture of the bytes (kind 2 device-independent bitmap, 3 enhanced
    /// metafile, 6 JPEG, 7 PICT, 8 PNG, 10 Windows metafile, 11 GIF, 12 TIFF; an image is read as
    /// what its bytes are, whatever the kind says; zlib-compressed when compressed is not 0)
    /// drawn over the frame into a new 72-dpi picture stored through outPicture;
    /// outPicture is left as it was when there is none, or when the picture would take more than
    /// what is left of the run's picture budget (see SVCallbacks::SetCurrentDocument).
    static void CallBackPicture(const void* inData, SInt32 inLength, const Rect* inFrame, SInt16 inKind,
                                SInt16 inCompressed, PicHandle* outPicture);
    /// Selector 6: the font for the request, the matched installed one or, for a name no family
    /// has under that spelling, a family of that name drawn by it, held by the current document
    /// (FamilyForRequest, SVRunDocument::NamedFamilies); ioResult becomes userCanceledErr when the
    /// user cancels the import at the warning.
    static SInt16 CallBackFont(const XFont* inRequest, SInt32& ioResult);
    /// Selector 2: keeps the plug-in's message (UTF-8, NUL-terminated, at most kMaxRunMessage bytes
    /// read, cut at a whole character) as the current run's; null clears it.
    static void CallBackSetError(const char* inMessage);
    /// The message of the current run; empty when it gave none. A new run starts without one.
    static const std::string& RunMessage() { return sRunMessage; }
    static void ClearRunMessage() { sRunMessage.clear(); }

    // Room for an export's note that names every cell it changed (a few hundred thousand
    // characters at most), and still a bound on what a plug-in can make the host keep.
    static constexpr size_t kMaxRunMessage = 1024 * 1024;

    // Compressed pictures inflate to at most this many bytes.
    static constexpr size_t kMaxInflatedPicture = size_t(256) << 20;
    // The pictures of one import take at most this many bytes in all: a workbook of many large
    // images keeps the first ones, not the machine's memory.
    static constexpr size_t kMaxImportPictureBytes = size_t(512) << 20;

private:
    static bool sFontWarningShown;
    static std::string sRunMessage;
    static SVFontWarningHost* sFontWarningHost;
};

/// Inflates one complete zlib stream (header included) into out, at most inMaxSize bytes. False
/// when the stream is damaged, ends early or would pass inMaxSize; bytes after its end are left.
bool Inflate(const UInt8* inData, size_t inSize, std::vector<UInt8>& out, size_t inMaxSize);
