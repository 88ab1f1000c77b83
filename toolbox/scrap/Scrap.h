// The Scrap Manager: the clipboard of flavors ('TEXT', 'styl', 'utxt', 'utf8', 'PICT', ...)
// kept in the process. Its text is also the desktop's clipboard text: a display
// back end installs a ScrapClipboardHook, through which the scrap offers its text
// (as UTF-8) whenever 'utf8', 'utxt' or 'TEXT' is put, and takes text that another
// program put on the desktop's clipboard as the current scrap's 'utxt' and 'TEXT'.
// 'TEXT' is Mac Roman with carriage returns, 'utxt' UTF-16 with carriage returns;
// 'utf8' is the desktop's own form, UTF-8 with line feeds, handed over as it is.
#pragma once

#include "toolbox/MacTypes.h"

#include <memory>
#include <string>

typedef struct OpaqueScrapRef* ScrapRef;
typedef FourCharCode ScrapFlavorType;
typedef UInt32 ScrapFlavorFlags;

constexpr ScrapFlavorType kScrapFlavorTypeText = 'TEXT';
constexpr ScrapFlavorType kScrapFlavorTypeTextStyle = 'styl';
constexpr ScrapFlavorType kScrapFlavorTypeUnicode = 'utxt';
constexpr ScrapFlavorType kScrapFlavorTypeUTF8 = 'utf8'; // the desktop's text: UTF-8, line feeds
constexpr ScrapFlavorType kScrapFlavorTypePicture = 'PICT';

constexpr ScrapFlavorFlags kScrapFlavorMaskNone = 0;
constexpr ScrapFlavorFlags kScrapFlavorMaskSenderOnly = 1;
constexpr ScrapFlavorFlags kScrapFlavorMaskTranslated = 2; // made from another flavor on request

constexpr OSStatus noTypeErr = -102;                      // no such flavor on the scrap
constexpr OSStatus duplicateScrapFlavorErr = -4989;       // the flavor was already put
constexpr OSStatus badScrapRefErr = -4990;                // a scrap that was cleared or replaced since
constexpr OSStatus noScrapPromiseKeeperErr = -4993;       // promises (null data) are not kept here
constexpr OSStatus illegalScrapFlavorFlagsErr = -4997;
constexpr OSStatus illegalScrapFlavorTypeErr = -4998;
constexpr OSStatus illegalScrapFlavorSizeErr = -4999;

/// The current scrap; first takes the desktop's clipboard text when the desktop says it changed
/// (the hook's change count moved) and another program's text is there.
OSStatus GetCurrentScrap(ScrapRef* scrap);
/// Empties the scrap (and the desktop's clipboard text, when it is ours); earlier refs go stale.
OSStatus ClearCurrentScrap();
/// Adds a flavor's bytes (copied). duplicateScrapFlavorErr when it is there already,
/// noScrapPromiseKeeperErr for null data, badScrapRefErr for a stale scrap.
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flavorFlags,
                        Size flavorSize, const void* flavorData);
/// Whether a flavor is there; 'utf8', 'utxt' and 'TEXT' are each made from another when not put.
OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags* flavorFlags);
/// The flavor's size in bytes; noTypeErr when it is not there.
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount);
/// Copies at most *byteCount bytes of the flavor and sets *byteCount to the number copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination);

/// The longest text (UTF-8 bytes) the desktop's clipboard takes from Grix or gives it.
constexpr size_t kLargestDesktopText = size_t(256) << 20;

/// What a display back end gives the scrap for the desktop's clipboard. Calls come
/// from the scrap calls above, on the thread that makes them.
class ScrapClipboardHook {
public:
    virtual ~ScrapClipboardHook() = default;
    /// Puts the text (UTF-8, line feeds; empty to clear) on the desktop's clipboard. The hook
    /// may keep it as long as it serves it: the text is shared, never copied or changed.
    virtual void OfferText(std::shared_ptr<const std::string> utf8) = 0;
    enum class Read { kText, kNoText, kOurs };
    /// The desktop clipboard's text now (UTF-8); kNoText when it holds no text, kOurs (nothing
    /// read) when it still holds the text last offered.
    virtual Read ReadText(std::string& utf8) = 0;
    /// A number that changes whenever the desktop's clipboard may have changed: the scrap reads
    /// the text again only then.
    virtual UInt32 ChangeCount() = 0;
};

/// Installs the hook (null: the scrap stays in the process). The scrap does not own it.
void SetScrapClipboardHook(ScrapClipboardHook* hook);
