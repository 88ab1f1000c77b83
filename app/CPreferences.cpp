/*
 * Keeps the program's settings in memory and moves them to and from a resource file in the
 * Preferences folder. Initialize finds the file's place and has to come first; without it reading
 * gives defaults and saving does nothing. ReadPrefs starts from defaults, lays the usable
 * resources over them, repairs what is out of range and loads the recent items last. SavePrefs
 * tries every resource and throws the first error at the end. The file is open only during a read
 * or write, so handles kept longer are detached from it and owned by the object.
 */
#include "app/CPreferences.h"

#include "framework/core/LException.h"
#include "toolbox/BigEndian.h"
#include "toolbox/files/Folders.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr OSType kCreator = 'Grix';
constexpr OSType kPrefsFileType = 'pref';
constexpr SInt16 kFolderNamesList = 1500;
constexpr SInt16 kPrefsFolderItem = 9;
constexpr SInt16 kPrefsFileItem = 10;
constexpr ResType kTypePref = 'Pref', kTypeColumnDelim = 'cCDl', kTypeRowDelim = 'rCDl', kTypeAlias = 'alis',
                  kTypeDate = 'Date', kTypeStyles = 'stl1', kTypeFontMatches = 'FMt1', kTypeRegions = 'RegL',
                  kTypePrint = 'PrnD', kTypeCommand = 'Cmnd', kTypeDesktop = 'DskR';
// IDs count per type, so 128 can serve the version, the print settings and the desktop record at
// once. kEncodingID and kPlatformID are only read, never written.
constexpr ResID kVersionID = 128, kMainID = 129, kImportDelimID = 130, kExportDelimID = 131, kEncodingID = 134,
                kPlatformID = 135, kConverterTimeID = 136, kImportCodePageID = 137, kExportEncodingID = 138, kPrintID = 128, kWordProcessorID = 1, kConverterID = 2,
                kDesktopID = 128;
// Commands are kept as UTF-8 text; longer ones are no command a person types.
constexpr Size kMaxCommand = 4096;
// The desktop registration: "registered", then a line "TYPE=PROGRAM" for each type taken.
constexpr Size kMaxDesktopRecord = 16384;
const char kRegistered[] = "registered";

// Builds a Pascal string in the caller's buffer and returns it, so that the call can stand as an
// argument. The text may have at most 255 characters, the most a length byte can count.
StringPtr Name(const char* text, Str255 out)
{
    out[0] = UInt8(std::strlen(text));
    std::memcpy(out + 1, text, out[0]);
    return out;
}

// The data of a resource of the current file when it exists with exactly the size; else null.
Handle Sized1Resource(ResType inType, ResID inID, Size inSize)
{
    Handle resource = Get1Resource(inType, inID);
    // The exact size lets callers read fixed offsets without checks of their own. To them a
    // missing resource and one of another length are the same: the default stays.
    return resource && GetHandleSize(resource) == inSize ? resource : nullptr;
}

const UInt8* Bytes(Handle h)
{
    return reinterpret_cast<const UInt8*>(*h);
}

// Integers are stored big-endian at fixed offsets, so the file depends neither on the struct's
// layout nor on the machine's byte order. GetDelim must use the same offsets.
void PutDelim(UInt8* p, const SVDelimData& d)
{
    PutBigU16(p, d.columnKind);
    PutBigU16(p + 2, d.rowKind);
    PutBigU32(p + 4, d.columnIndex);
    PutBigU32(p + 8, d.rowIndex);
    p[12] = d.askEachTime;
    p[13] = d.sheetNames;
    p[14] = p[15] = 0;
}

// Takes the values as the file has them; ReplaceValuesOutOfRange checks them once the delimiter
// lists are read.
SVDelimData GetDelim(const UInt8* p)
{
    return SVDelimData{GetBigU16(p), GetBigU16(p + 2), GetBigU32(p + 4), GetBigU32(p + 8), p[12], p[13], {0, 0}};
}

// A style takes 12 bytes: font 2, face 1, a zero byte, size 2 and three colour parts of 2 each.
// ReadFontInfo and SaveFontInfo step by this length.
void PutStyle(UInt8* p, const TextStyle& s)
{
    PutBigU16(p, UInt16(s.tsFont));
    p[2] = s.tsFace;
    p[3] = 0;
    PutBigU16(p + 4, UInt16(s.tsSize));
    PutBigU16(p + 6, s.tsColor.red);
    PutBigU16(p + 8, s.tsColor.green);
    PutBigU16(p + 10, s.tsColor.blue);
}

TextStyle GetStyle(const UInt8* p)
{
    return TextStyle{SInt16(GetBigU16(p)), p[2], 0, SInt16(GetBigU16(p + 4)),
                     RGBColor{GetBigU16(p + 6), GetBigU16(p + 8), GetBigU16(p + 10)}};
}

// Replaces a resource's data with these bytes.
OSErr Overwrite(Handle ioResource, const void* inData, Size inSize)
{
    // Growing can fail or move the block, so it comes first and *ioResource is read only
    // afterwards.
    SetHandleSize(ioResource, inSize);
    if (OSErr err = MemError(); err != noErr)
        return err;
    if (inSize > 0)
        std::memcpy(*ioResource, inData, size_t(inSize));
    // Marks the resource as changed; without this, closing the file would not write the new bytes.
    ChangedResource(ioResource);
    return ResError();
}

// Letters, digits and the marks MIME types and desktop ids use.
bool IsNameCharacter(char inCharacter)
{
    return std::isalnum(static_cast<unsigned char>(inCharacter)) || std::strchr(".+-_", inCharacter);
}

bool IsName(std::string_view inText)
{
    return !inText.empty() && std::isalnum(static_cast<unsigned char>(inText[0]))
        && std::all_of(inText.begin(), inText.end(), IsNameCharacter);
}

// A MIME type as the desktop names them ("text/csv"). The file's text goes to a program's
// arguments, so nothing else passes.
bool IsMIMEType(std::string_view inText)
{
    // Splits at the first slash. A second one lands in the right-hand part, where IsName refuses
    // it, so "a/b/c" fails.
    const size_t slash = inText.find('/');
    return slash != std::string_view::npos && IsName(inText.substr(0, slash)) && IsName(inText.substr(slash + 1));
}

// A desktop entry id ("libreoffice-calc.desktop"), or none.
bool IsDesktopId(std::string_view inText)
{
    // ".desktop" alone has 8 characters, so asking for more than 8 demands a name before it.
    return inText.empty() || (inText.size() > 8 && inText.ends_with(".desktop") && IsName(inText));
}

// Closes the preferences file however the reading or writing ends.
class StPrefsFile {
public:
    // Makes the opened file current, because the Get1 and Count1 calls look only there. The
    // owner's number is held by reference and must outlive this object.
    StPrefsFile(SInt16 inRefNum, SInt16& ioOwnerRefNum) : mRefNum(inRefNum), mOwner(ioOwnerRefNum)
    {
        mSaved = CurResFile();
        UseResFile(inRefNum);
    }
    ~StPrefsFile() { Close(); }
    /// Closes the file, which writes what changed; the error of that write.
    OSErr Close()
    {
        // A second call does nothing, so SavePrefs can close by hand to get the error and the
        // destructor can still run.
        if (mClosed)
            return noErr;
        mClosed = true;
        CloseResFile(mRefNum);
        // Read before UseResFile, which sets ResError anew.
        const OSErr err = ResError();
        mOwner = refNum_Undefined;
        // If the preferences file was itself current at the start, there is nothing to go back to:
        // it has just been closed.
        if (mSaved != mRefNum)
            UseResFile(mSaved);
        return err;
    }
    StPrefsFile(const StPrefsFile&) = delete;
    StPrefsFile& operator=(const StPrefsFile&) = delete;

private:
    SInt16 mRefNum;
    SInt16& mOwner;
    SInt16 mSaved;
    bool mClosed = false;
};

} // namespace

CPreferences::CPreferences()
{
    SetDefaults();
}

CPreferences::~CPreferences()
{
    // Releases what the object owns and saves nothing; changes since the last SavePrefs are lost.
    DeleteCustomDelims();
    DeleteRecentItems();
    DeleteFontMatches();
}

void CPreferences::Initialize()
{
    // Stays false on each early return, which makes OpenOrCreateResourceFork answer -1.
    mLocationValid = false;
    SInt16 volume = 0;
    long folder = 0;
    if (FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, &volume, &folder) != noErr)
        return;
    Str255 folderName;
    GetIndString(folderName, kFolderNamesList, kPrefsFolderItem);
    // CreateForder changes folder from the Preferences folder to the program's own folder inside
    // it.
    if (folderName[0] == 0 || !CreateForder(volume, folder, folderName))
        return;
    Str255 fileName;
    GetIndString(fileName, kFolderNamesList, kPrefsFileItem);
    if (fileName[0] == 0)
        return;
    FSSpec spec;
    const OSErr err = FSMakeFSSpec(volume, folder, fileName, &spec);
    // fnfErr is no failure: spec is filled in for a file that is still to be created.
    if (err != noErr && err != fnfErr)
        return;
    mVolume = volume;
    mDirID = folder;
    mFileSpec = spec;
    mLocationValid = true;
}

// Finds or creates the folder inside ioDirID and puts its ID there; on false ioDirID is unchanged.
// When files stand under both names, the answer is false.
bool CPreferences::CreateForder(SInt16 inVolume, long& ioDirID, ConstStr255Param inName)
{
    // A file of the user's that stands where the folder belongs is left alone: the folder
    // takes the name with " Folder" after it instead.
    const std::string name(reinterpret_cast<const char*>(inName + 1), inName[0]);
    for (const std::string& candidate : {name, name + " Folder"}) {
        Str255 pascal;
        // An FSSpec has room for 63 characters of name.
        Name(candidate.substr(0, 63).c_str(), pascal);
        CInfoPBRec pb{};
        pb.ioNamePtr = pascal;
        pb.ioVRefNum = inVolume;
        pb.ioDirID = ioDirID;
        // Index 0 asks for the item by name, not by its position in the folder.
        pb.ioFDirIndex = 0;
        const OSErr err = PBGetCatInfoSync(&pb);
        if (err == noErr) {
            if (!(pb.ioFlAttrib & kioFlAttribDirMask))
                continue;
            ioDirID = pb.ioDrDirID;
            return true;
        }
        // Only a missing item proves that the name is free; after another error nothing is
        // created.
        if (err != fnfErr)
            return false;
        FSSpec spec;
        const OSErr made = FSMakeFSSpec(inVolume, ioDirID, pascal, &spec);
        long created = 0;
        if ((made != noErr && made != fnfErr) || FSpDirCreate(&spec, smSystemScript, &created) != noErr)
            return false;
        ioDirID = created;
        return true;
    }
    return false;
}

// Leaves the recent items and the desktop registration alone, so going back to defaults does not
// forget them.
void CPreferences::SetDefaults()
{
    mVersion = kPrefsVersion;
    mMainPrefs = MyPrefs{0, kDefaultOpenRecent, 0};
    mLastExporter = 0;
    const SVDelimData delimiters{kSVDelimiterTab, kSVDelimiterReturn, 0, 0, 1, 0, {0, 0}};
    mImportDelim = delimiters;
    mExportDelim = delimiters;
    // The indexes set above are 0, so no choice refers to the delimiters released here.
    DeleteCustomDelims();
    mImportEncoding = kDefaultImportCodePage;
    mImportPlatform = kWindowsPlatform;
    mExportEncoding = kUTF8TextEncoding;
    mExportPlatform = kUTF8Platform;
    SetDefaultFontInfo();
    mPrintData = kDefaultPrintData;
    mWordProcessorCommand.clear();
    mConverterCommand.clear();
    mConverterTimeLimit = kDefaultConverterTimeLimit;
}

void CPreferences::SetDefaultFontInfo()
{
    for (int slot = 0; slot < kSVScriptSlots; ++slot)
        mFontPrefs.defaultStyles[slot] = TextStyle{SVDefaultSlotFont(slot), 0, 0, 9, RGBColor{0, 0, 0}};
    DeleteFontMatches();
    for (int slot = 0; slot < kSVScriptSlots; ++slot)
        mFontPrefs.matchLists[slot] = NewFontMatchList();
    mFontPrefs.regions[0] = mFontPrefs.regions[1] = 0;
}

// Each pointer must be null or own its list. Setting it to null afterwards keeps a later call from
// deleting the list twice.
void CPreferences::DeleteFontMatches()
{
    for (SVFontMatchList*& list : mFontPrefs.matchLists) {
        delete list;
        list = nullptr;
    }
}

void CPreferences::DeleteHandles(TArray<Handle>& ioList)
{
    // Runs from the last item down so that a removal moves none still to be visited. The handle
    // leaves the list before it is disposed of, so the list never holds a dead one.
    for (ArrayIndexT i = ArrayIndexT(ioList.GetCount()); i >= 1; --i) {
        Handle item = ioList[i];
        ioList.RemoveItemsAt(1, i);
        if (item)
            DisposeHandle(item);
    }
}

void CPreferences::DeleteCustomDelims()
{
    DeleteHandles(mColumnDelims);
    DeleteHandles(mRowDelims);
}

void CPreferences::DeleteRecentItems()
{
    for (ArrayIndexT i = ArrayIndexT(mRecentItems.GetCount()); i >= 1; --i) {
        const RecentItem item = mRecentItems[i];
        mRecentItems.RemoveItemsAt(1, i);
        if (item.alias)
            DisposeHandle(item.alias);
    }
}

// Answers -1 when Initialize found no place for the file; errors in opening or creating it are
// thrown. A missing file is created even when the caller only wants to read.
SInt16 CPreferences::OpenOrCreateResourceFork(SInt8 inPermission, OSType inCreator, OSType inType, ScriptCode inScript)
{
    if (!mLocationValid || mFileSpec.name[0] == 0)
        return -1;
    SInt16 refNum = FSpOpenResFile(&mFileSpec, inPermission);
    OSErr err = refNum == -1 ? ResError() : noErr;
    if (err == eofErr || err == mapReadErr) {
        // No resource fork, or one that cannot be read: keep it under another name, start anew.
        SetAsideDamagedFile();
        // The rename has freed the name, so the case goes on like a missing file.
        err = fnfErr;
    }
    if (err == fnfErr) {
        FSpCreateResFile(&mFileSpec, inCreator, inType, inScript);
        ThrowIfOSErr_(ResError());
        refNum = FSpOpenResFile(&mFileSpec, inPermission);
        err = refNum == -1 ? ResError() : noErr;
    }
    ThrowIfOSErr_(err);
    mResourceForkRefNum = refNum;
    return refNum;
}

// Throws dupFNErr when 99 names are taken or a lookup fails; the damaged file then keeps its name.
void CPreferences::SetAsideDamagedFile()
{
    // The first free name "<name> (damaged)", "<name> (damaged 2)", ...; never over another file.
    const std::string base(reinterpret_cast<const char*>(mFileSpec.name + 1), std::min<size_t>(mFileSpec.name[0], 40));
    // The base has at most 40 characters and the longest ending, " (damaged 99)", has 13, so a
    // name never exceeds 53.
    for (int attempt = 1; attempt < 100; ++attempt) {
        const std::string candidate = base + (attempt == 1 ? " (damaged)" : " (damaged " + std::to_string(attempt) + ")");
        Str255 name;
        Name(candidate.c_str(), name);
        FSSpec target;
        const OSErr exists = FSMakeFSSpec(mFileSpec.vRefNum, mFileSpec.parID, name, &target);
        if (exists == noErr)
            continue;
        if (exists != fnfErr)
            break;
        ThrowIfOSErr_(FSpRename(&mFileSpec, name));
        if (mDamageNotifier)
            mDamageNotifier->PreferencesSetAside(name);
        return;
    }
    Throw_(dupFNErr);
}

void CPreferences::ReadPrefs()
{
    // Comes first so that each early return leaves complete settings. It also empties the
    // delimiter lists, to which ReadListOfHandles only appends.
    SetDefaults();
    // Stands unless main settings are read, whose flags replace it. SavePrefs clears the bit
    // before writing, so its files read back without it.
    mMainPrefs.flags = kFirstRun;
    SetRegisteredWithDesktop(false, {});
    const SInt16 refNum = OpenOrCreateResourceFork(fsRdWrPerm, kCreator, kPrefsFileType, smSystemScript);
    if (refNum == -1)
        return;
    StPrefsFile file(refNum, mResourceForkRefNum);
    Handle version = Sized1Resource(kTypePref, kVersionID, 4);
    // A newly created file ends here, and so does one with another version number: nothing in it
    // is used and the first-run flag stays set.
    if (!version || GetBigU32(Bytes(version)) != kPrefsVersion)
        return;
    if (Handle main = Sized1Resource(kTypePref, kMainID, 8))
        mMainPrefs = MyPrefs{GetBigU32(Bytes(main)), GetBigU16(Bytes(main) + 4), GetBigU16(Bytes(main) + 6)};
    if (Handle data = Sized1Resource(kTypePref, kImportDelimID, 16))
        mImportDelim = GetDelim(Bytes(data));
    if (Handle data = Sized1Resource(kTypePref, kExportDelimID, 16))
        mExportDelim = GetDelim(Bytes(data));
    ReadListOfHandles(kTypeColumnDelim, mColumnDelims);
    ReadListOfHandles(kTypeRowDelim, mRowDelims);
    ReadTextEncodings();
    ReadFontInfo();
    ReadHelperPrograms();
    ReadDesktopRegistration();
    if (Handle data = Sized1Resource(kTypePrint, kPrintID, 12)) {
        const UInt8* p = Bytes(data);
        mPrintData = SVPrintData{SInt16(GetBigU16(p)), SInt16(GetBigU16(p + 2)), SInt16(GetBigU16(p + 4)),
                                 SInt16(GetBigU16(p + 6)), SInt16(GetBigU16(p + 8)), GetBigU16(p + 10)};
    }
    // Must follow the delimiter lists, whose counts it checks indexes against, and precede the
    // recent items, whose number openRecentMax limits.
    ReplaceValuesOutOfRange();
    ReadRecentItems(); // as many as the settings allow
}

void CPreferences::ReadTextEncodings()
{
    // Expects 6 bytes, encoding 4 and platform 2. Otherwise it leaves both outputs as they are and
    // returns false.
    auto read = [](ResID inID, UInt32& outEncoding, SInt16& outPlatform) {
        Handle data = Sized1Resource(kTypePref, inID, 6);
        if (data) {
            outEncoding = GetBigU32(Bytes(data));
            outPlatform = SInt16(GetBigU16(Bytes(data) + 4));
        }
        return data != nullptr;
    };
    read(kExportEncodingID, mExportEncoding, mExportPlatform);
    if (read(kImportCodePageID, mImportEncoding, mImportPlatform))
        return;
    // A file of an older Grix kept one import encoding, Mac Roman unless the user chose another, and
    // wrote it every time: its Mac Roman is the old default, not a choice, and UTF-8 is no code page.
    // Another code page was chosen, and stays.
    Handle encoding = Sized1Resource(kTypePref, kEncodingID, 4);
    Handle platform = Sized1Resource(kTypePref, kPlatformID, 2);
    if (!encoding || !platform)
        return;
    const UInt32 oldEncoding = GetBigU32(Bytes(encoding));
    const SInt16 oldPlatform = SInt16(GetBigU16(Bytes(platform)));
    // Mac Roman on kMacPlatform is skipped and the default stays; another encoding on kMacPlatform
    // is taken over.
    if (oldPlatform != kUTF8Platform && !(oldPlatform == kMacPlatform && oldEncoding == kTextEncodingMacRoman)) {
        mImportEncoding = oldEncoding;
        mImportPlatform = oldPlatform;
    }
}

void CPreferences::ReplaceValuesOutOfRange()
{
    // A file of another version, or a damaged one, must not keep the dialog from opening.
    DropEmptyDelims(mColumnDelims, {&mImportDelim.columnIndex, &mExportDelim.columnIndex});
    DropEmptyDelims(mRowDelims, {&mImportDelim.rowIndex, &mExportDelim.rowIndex});
    if (mMainPrefs.graphicBehavior > 2)
        mMainPrefs.graphicBehavior = 0;
    if (mMainPrefs.openRecentMax > kMaxOpenRecent)
        mMainPrefs.openRecentMax = kDefaultOpenRecent;
    for (SVDelimData* data : {&mImportDelim, &mExportDelim}) {
        // A kind added above kSVDelimiterSpace must be let through here too, or each reading would
        // turn it back into tab.
        if (data->columnKind > UInt16(kSVDelimiterSpace)) {
            data->columnKind = UInt16(kSVDelimiterTab);
            data->columnIndex = 0;
        }
        if (data->rowKind != UInt16(kSVDelimiterCustom) && data->rowKind != UInt16(kSVDelimiterReturn)) {
            data->rowKind = UInt16(kSVDelimiterReturn);
            data->rowIndex = 0;
        }
        // A custom delimiter the lists do not hold (below, an empty one is dropped) gives way to the default.
        if (data->columnKind == UInt16(kSVDelimiterCustom)
            && (data->columnIndex == 0 || data->columnIndex > mColumnDelims.GetCount())) {
            // List indexes start at 1. With two delimiters in the list, 1 and 2 pass, while 0 and
            // 3 fall back to tab.
            data->columnKind = UInt16(kSVDelimiterTab);
            data->columnIndex = 0;
        }
        if (data->rowKind == UInt16(kSVDelimiterCustom) && (data->rowIndex == 0 || data->rowIndex > mRowDelims.GetCount())) {
            data->rowKind = UInt16(kSVDelimiterReturn);
            data->rowIndex = 0;
        }
        // These two bytes mean yes or no. Values above 1 become what SetDefaults uses: 1 for the
        // first, 0 for the second.
        if (data->askEachTime > 1)
            data->askEachTime = 1;
        if (data->sheetNames > 1)
            data->sheetNames = 0;
    }
    // Text that is not UTF-8 is read in a code page; an export may be written in UTF-8.
    if (mImportPlatform < kMacPlatform || mImportPlatform >= kUTF8Platform || mImportEncoding == kUTF8TextEncoding) {
        mImportEncoding = kDefaultImportCodePage;
        mImportPlatform = kWindowsPlatform;
    }
    if (mExportPlatform < kMacPlatform || mExportPlatform > kUTF8Platform) {
        mExportEncoding = kUTF8TextEncoding;
        mExportPlatform = kUTF8Platform;
    }
    const SVPrintData& defaults = kDefaultPrintData;
    if (mPrintData.unit < 1 || mPrintData.unit > 3)
        mPrintData.unit = defaults.unit;
    // Each margin is mended by itself: with top 0 and left 50, top takes its default and left
    // stays 50.
    for (auto [margin, standard] : {std::pair{&mPrintData.top, defaults.top}, {&mPrintData.left, defaults.left},
             {&mPrintData.bottom, defaults.bottom}, {&mPrintData.right, defaults.right}})
        if (*margin < 1)
            *margin = standard;
}

// The choices are indexes from 1, with 0 for none, and keep naming the same delimiter. With three
// items and the second empty, a choice of 2 becomes 0, 3 becomes 2 and 1 stays.
// ReplaceValuesOutOfRange then turns a custom kind with index 0 into the default.
void CPreferences::DropEmptyDelims(TArray<Handle>& ioList, std::initializer_list<UInt32*> ioChoices)
{
    // An empty delimiter would split at nothing: a choice of it gives way to the default.
    for (ArrayIndexT i = ArrayIndexT(ioList.GetCount()); i >= 1; --i) {
        const Handle item = ioList[i];
        if (item && GetHandleSize(item) > 0)
            continue;
        ioList.RemoveItemsAt(1, i);
        if (item)
            DisposeHandle(item);
        for (UInt32* choice : ioChoices) {
            if (*choice == UInt32(i))
                *choice = 0;
            else if (*choice > UInt32(i))
                --*choice;
        }
    }
}

// Aliases and dates are paired by their index in the file, not by ID; SaveRecentItems writes them
// by index too.
void CPreferences::ReadRecentItems()
{
    DeleteRecentItems();
    std::vector<RecentItem> items;
    const ResourceCount count = Count1Resources(kTypeAlias);
    for (ResourceIndex index = 1; index <= count; ++index) {
        Handle alias = Get1IndResource(kTypeAlias, index);
        if (!alias)
            continue;
        // A detached alias belongs to this object and survives the closing of the file. Its entry
        // stays in the file's map, so count and the later indexes still hold.
        DetachResource(alias);
        Handle date = Get1IndResource(kTypeDate, index);
        UInt32 seconds = 0;
        // An alias without a usable date counts as used now, which ranks it among the newest.
        if (date && GetHandleSize(date) == 4)
            seconds = GetBigU32(Bytes(date));
        else
            GetDateTime(&seconds);
        items.push_back(RecentItem{seconds, alias});
    }
    // The newest, as many as the menu may show, in the file's order; a file may hold more (another
    // version's, or a damaged one).
    std::vector<size_t> byAge(items.size());
    for (size_t i = 0; i < byAge.size(); ++i)
        byAge[i] = i;
    // Sorts positions rather than items, so the file's order is still there for the list. With a
    // limit of 2 and dates 30, 10, 20, byAge becomes 0, 2, 1; positions 0 and 2 are kept and the
    // list holds 30, 20. Of equal dates the earlier in the file ranks first.
    std::stable_sort(byAge.begin(), byAge.end(), [&](size_t a, size_t b) { return items[a].date > items[b].date; });
    std::vector<bool> kept(items.size(), false);
    for (size_t i = 0; i < byAge.size() && i < mMainPrefs.openRecentMax; ++i)
        kept[byAge[i]] = true;
    for (size_t i = 0; i < items.size(); ++i) {
        // Kept aliases pass to mRecentItems; the rest are released here, since they no longer
        // belong to the file.
        if (kept[i])
            mRecentItems.AddItem(items[i]);
        else
            DisposeHandle(items[i].alias);
    }
}

void CPreferences::ReadListOfHandles(ResType inType, TArray<Handle>& outList)
{
    const ResourceCount count = Count1Resources(inType);
    for (ResourceIndex index = 1; index <= count; ++index) {
        Handle item = Get1IndResource(inType, index);
        if (!item)
            continue;
        // Without this the handle would go away with the file; now DeleteHandles or
        // DropEmptyDelims has to dispose of it.
        DetachResource(item);
        outList.AddItem(item);
    }
}

void CPreferences::ReadHelperPrograms()
{
    for (auto [id, command] : {std::pair{kWordProcessorID, &mWordProcessorCommand}, {kConverterID, &mConverterCommand}}) {
        Handle text = Get1Resource(kTypeCommand, id);
        // The handle's size is the text's length, as no terminator is stored. A missing or
        // overlong command leaves the empty default.
        if (text && GetHandleSize(text) <= kMaxCommand)
            command->assign(*text, size_t(GetHandleSize(text)));
    }
    if (Handle data = Sized1Resource(kTypePref, kConverterTimeID, 4))
        SetConverterTimeLimit(GetBigU32(Bytes(data)));
}

void CPreferences::SaveHelperPrograms()
{
    const UInt8 noName[] = {0};
    CreateOrUpdate1Res(kTypeCommand, kWordProcessorID, mWordProcessorCommand.data(), Size(mWordProcessorCommand.size()),
        noName);
    CreateOrUpdate1Res(kTypeCommand, kConverterID, mConverterCommand.data(), Size(mConverterCommand.size()), noName);
    UInt8 seconds[4];
    PutBigU32(seconds, mConverterTimeLimit);
    Str255 name;
    CreateOrUpdate1Res(kTypePref, kConverterTimeID, seconds, 4, Name("Converter Time Limit", name));
}

// The earlier programs are kept only while registered; passing false drops them whatever
// inPrevious holds.
void CPreferences::SetRegisteredWithDesktop(bool inRegistered, std::vector<SVPreviousProgram> inPrevious)
{
    mRegisteredWithDesktop = inRegistered;
    mPreviousPrograms = inRegistered ? std::move(inPrevious) : std::vector<SVPreviousProgram>();
}

void CPreferences::ReadDesktopRegistration()
{
    mRegisteredWithDesktop = false;
    mPreviousPrograms.clear();
    Handle record = Get1Resource(kTypeDesktop, kDesktopID);
    // The state was reset above, so a missing or overlong record reads as not registered.
    if (!record || GetHandleSize(record) > kMaxDesktopRecord)
        return;
    const std::string text(*record, size_t(GetHandleSize(record)));
    size_t start = 0;
    for (bool first = true; start < text.size(); first = false) {
        // With "registered" and then "text/csv=foo.desktop", each ended by a newline, the first
        // line ends at 10 and the next starts at 11; that one ends at 31 and start becomes 32, the
        // size, which stops the loop. If the last newline is missing, min turns npos into the
        // size.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            mRegisteredWithDesktop = line == kRegistered;
            if (!mRegisteredWithDesktop)
                return;
            continue;
        }
        // A damaged line is left out: that type is simply not given back.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // Cut at the first equals sign. "text/csv=" gives an empty program, which IsDesktopId
        // accepts.
        SVPreviousProgram previous{line.substr(0, equals), line.substr(equals + 1)};
        if (IsMIMEType(previous.type) && IsDesktopId(previous.program))
            mPreviousPrograms.push_back(std::move(previous));
    }
}

void CPreferences::SaveDesktopRegistration()
{
    // When not registered, the text stays empty and overwrites an earlier record; with no first
    // line it reads back as not registered.
    std::string text;
    if (mRegisteredWithDesktop) {
        text = std::string(kRegistered) + "\n";
        for (const SVPreviousProgram& previous : mPreviousPrograms)
            text += previous.type + "=" + previous.program + "\n";
    }
    Str255 name;
    CreateOrUpdate1Res(kTypeDesktop, kDesktopID, text.data(), Size(text.size()), Name("Desktop Registration", name));
}

void CPreferences::ReadFontInfo()
{
    if (Handle styles = Get1Resource(kTypeStyles, 1)) {
        // Counts whole records only: 30 bytes give 2, and the slots after them keep their
        // defaults.
        const Size records = std::min<Size>(kSVScriptSlots, GetHandleSize(styles) / 12);
        for (Size slot = 0; slot < records; ++slot) {
            const TextStyle stored = GetStyle(Bytes(styles) + slot * 12);
            TextStyle& current = mFontPrefs.defaultStyles[slot];
            // A slot whose script gained a font since the file was written keeps that font.
            if (stored.tsFont != 0 || current.tsFont == 0) {
                current = stored;
            } else {
                // Here the stored font is 0 and the default is not, so only face, size and colour
                // come from the file.
                current.tsFace = stored.tsFace;
                current.tsSize = stored.tsSize;
                current.tsColor = stored.tsColor;
            }
        }
    }
    for (int slot = 0; slot < kSVScriptSlots; ++slot) {
        // Made even when the slot has no resource, so that each slot ends up with a list.
        SVFontMatchList* list = NewFontMatchList();
        if (Handle matches = Get1Resource(kTypeFontMatches, ResID(slot + 1))) {
            const Size entries = GetHandleSize(matches) / Size(sizeof(MtchDefs));
            for (Size i = 0; i < entries; ++i) {
                MtchDefs entry;
                std::memcpy(&entry, *matches + i * Size(sizeof(MtchDefs)), sizeof entry);
                // A name holds at most the 63 characters its field has room for.
                entry.fromName[0] = std::min<UInt8>(entry.fromName[0], 63);
                entry.toName[0] = std::min<UInt8>(entry.toName[0], 63);
                list->AddItem(entry);
            }
        }
        // The list from SetDefaults is freed before its pointer is overwritten, or it would leak.
        delete mFontPrefs.matchLists[slot];
        mFontPrefs.matchLists[slot] = list;
    }
    if (Handle regions = Sized1Resource(kTypeRegions, 1, 8)) {
        mFontPrefs.regions[0] = SInt32(GetBigU32(Bytes(regions)));
        mFontPrefs.regions[1] = SInt32(GetBigU32(Bytes(regions) + 4));
    }
}

void CPreferences::SavePrefs()
{
    const SInt16 refNum = OpenOrCreateResourceFork(fsRdWrPerm, kCreator, kPrefsFileType, smSystemScript);
    if (refNum == -1)
        return;
    StPrefsFile file(refNum, mResourceForkRefNum);
    // Starts afresh, or an error from an earlier save would be thrown again.
    mWriteError = noErr;
    mMainPrefs.flags &= ~kFirstRun;
    // One buffer serves the records in turn, 16 bytes being the longest. Each block must fill as
    // many bytes as it passes on, or remains of the record before would be saved.
    UInt8 bytes[16];
    Str255 name;
    PutBigU32(bytes, kPrefsVersion);
    CreateOrUpdate1Res(kTypePref, kVersionID, bytes, 4, Name("Prefs Version Number", name));
    PutBigU32(bytes, mMainPrefs.flags);
    PutBigU16(bytes + 4, mMainPrefs.openRecentMax);
    PutBigU16(bytes + 6, mMainPrefs.graphicBehavior);
    CreateOrUpdate1Res(kTypePref, kMainID, bytes, 8, Name("Main Prefs", name));
    SaveRecentItems();
    PutDelim(bytes, mImportDelim);
    CreateOrUpdate1Res(kTypePref, kImportDelimID, bytes, 16, Name("Import Delim Data", name));
    PutDelim(bytes, mExportDelim);
    CreateOrUpdate1Res(kTypePref, kExportDelimID, bytes, 16, Name("Export Delim Data", name));
    SaveListOfHandles(kTypeColumnDelim, mColumnDelims);
    SaveListOfHandles(kTypeRowDelim, mRowDelims);
    PutBigU32(bytes, mImportEncoding);
    PutBigU16(bytes + 4, UInt16(mImportPlatform));
    CreateOrUpdate1Res(kTypePref, kImportCodePageID, bytes, 6, Name("Import Code Page", name));
    PutBigU32(bytes, mExportEncoding);
    PutBigU16(bytes + 4, UInt16(mExportPlatform));
    CreateOrUpdate1Res(kTypePref, kExportEncodingID, bytes, 6, Name("Export Text Encoding", name));
    SaveFontInfo();
    SaveHelperPrograms();
    SaveDesktopRegistration();
    PutBigU16(bytes, UInt16(mPrintData.top));
    PutBigU16(bytes + 2, UInt16(mPrintData.left));
    PutBigU16(bytes + 4, UInt16(mPrintData.bottom));
    PutBigU16(bytes + 6, UInt16(mPrintData.right));
    PutBigU16(bytes + 8, UInt16(mPrintData.unit));
    PutBigU16(bytes + 10, mPrintData.flags);
    CreateOrUpdate1Res(kTypePrint, kPrintID, bytes, 12, Name("Print prefs", name));
    // Every resource is tried; the first failure, or the failure to write the file, is reported.
    const OSErr closed = file.Close();
    // An error from a resource goes before one from closing. The file is closed by now, so the
    // throw leaves nothing open.
    ThrowIfOSErr_(mWriteError != noErr ? mWriteError : closed);
}

void CPreferences::SaveFontInfo()
{
    UInt8 styles[12 * kSVScriptSlots];
    for (int slot = 0; slot < kSVScriptSlots; ++slot)
        PutStyle(styles + slot * 12, mFontPrefs.defaultStyles[slot]);
    const UInt8 noName[] = {0};
    CreateOrUpdate1Res(kTypeStyles, 1, styles, sizeof styles, noName);
    for (int slot = 0; slot < kSVScriptSlots; ++slot) {
        const SVFontMatchList* list = mFontPrefs.matchLists[slot];
        const UInt32 count = list ? list->GetCount() : 0;
        const void* data = count ? static_cast<const void*>(*list->GetItemsHandle()) : nullptr;
        // An empty list is written with size 0, which clears matches left by an earlier save.
        CreateOrUpdate1Res(kTypeFontMatches, ResID(slot + 1), data, Size(count * sizeof(MtchDefs)), noName);
    }
    UInt8 regions[8];
    PutBigU32(regions, UInt32(mFontPrefs.regions[0]));
    PutBigU32(regions + 4, UInt32(mFontPrefs.regions[1]));
    CreateOrUpdate1Res(kTypeRegions, 1, regions, 8, noName);
}

void CPreferences::SaveRecentItems()
{
    const UInt32 count = mRecentItems.GetCount();
    // Goes down from the highest index, so a removal does not shift those still to be visited.
    // With 5 aliases in the file and 3 items, indexes 5 and 4 go, each with its date.
    for (ResourceIndex index = Count1Resources(kTypeAlias); index > ResourceIndex(count); --index) {
        for (ResType type : {kTypeAlias, kTypeDate}) {
            if (Handle surplus = Get1IndResource(type, index)) {
                // RemoveResource takes the entry out of the file but does not free its memory, so
                // the handle is disposed of here.
                RemoveResource(surplus);
                DisposeHandle(surplus);
            }
        }
    }
    for (UInt32 i = 1; i <= count; ++i) {
        const RecentItem item = mRecentItems[ArrayIndexT(i)];
        if (!item.alias)
            continue;
        CreateOrUpdate1IndRes(kTypeAlias, ResourceIndex(i), *item.alias, GetHandleSize(item.alias));
        UInt8 date[4];
        PutBigU32(date, item.date);
        CreateOrUpdate1IndRes(kTypeDate, ResourceIndex(i), date, 4);
    }
}

void CPreferences::SaveListOfHandles(ResType inType, TArray<Handle>& inList)
{
    const UInt32 count = inList.GetCount();
    for (ResourceIndex index = Count1Resources(inType); index > ResourceIndex(count); --index) {
        if (Handle surplus = Get1IndResource(inType, index)) {
            RemoveResource(surplus);
            DisposeHandle(surplus);
        }
    }
    // List position and file index go together because the saved columnIndex and rowIndex name a
    // delimiter by its position.
    for (UInt32 i = 1; i <= count; ++i) {
        Handle item = inList[ArrayIndexT(i)];
        if (item)
            CreateOrUpdate1IndRes(inType, ResourceIndex(i), *item, GetHandleSize(item));
    }
}

OSErr CPreferences::CreateOrUpdate1Res(ResType inType, ResID inID, const void* inData, Size inSize,
                                       ConstStr255Param inName)
{
    // The error is noted as well as returned, so callers may ignore the result and SavePrefs still
    // reports it.
    return NoteWriteError(WriteResource(inType, inID, inData, inSize, inName));
}

OSErr CPreferences::WriteResource(ResType inType, ResID inID, const void* inData, Size inSize, ConstStr255Param inName)
{
    // An existing resource keeps its ID and name; inName is used only for a new one.
    if (Handle existing = Get1Resource(inType, inID))
        return Overwrite(existing, inData, inSize);
    Handle fresh = NewHandle(inSize);
    if (!fresh)
        return MemError();
    if (inSize > 0)
        std::memcpy(*fresh, inData, size_t(inSize));
    AddResource(fresh, inType, inID, inName);
    const OSErr err = ResError();
    // Once added, the handle belongs to the file and must not be disposed of here; after a failure
    // it is still ours.
    if (err != noErr)
        DisposeHandle(fresh);
    return err;
}

OSErr CPreferences::CreateOrUpdate1IndRes(ResType inType, ResourceIndex inIndex, const void* inData, Size inSize)
{
    if (Handle existing = Get1IndResource(inType, inIndex))
        return NoteWriteError(Overwrite(existing, inData, inSize));
    const UInt8 noName[] = {0};
    // Unique1ID gives an ID not yet used for this type in the current file. CreateOrUpdate1Res
    // notes the error itself.
    return CreateOrUpdate1Res(inType, Unique1ID(inType), inData, inSize, noName);
}

OSErr CPreferences::NoteWriteError(OSErr inErr)
{
    if (inErr != noErr && mWriteError == noErr)
        mWriteError = inErr;
    return inErr;
}

// A custom kind whose delimiter is not found becomes tab for columns or return for rows, so the
// record never says custom with a null handle.
void CPreferences::FillSVDelimitersRecord(const SVDelimData& inData, UInt32 inEncoding, SVDelimiters& ioRecord) const
{
    ioRecord.encoding = inEncoding;
    ioRecord.columnKind = SInt16(inData.columnKind);
    ioRecord.rowKind = SInt16(inData.rowKind);
    Handle column = nullptr;
    if (inData.columnKind == UInt16(kSVDelimiterCustom) && inData.columnIndex != 0)
        mColumnDelims.FetchItemAt(ArrayIndexT(inData.columnIndex), column);
    if (ioRecord.columnKind == kSVDelimiterCustom && !column)
        ioRecord.columnKind = kSVDelimiterTab;
    Handle row = nullptr;
    if (inData.rowKind == UInt16(kSVDelimiterCustom) && inData.rowIndex != 0)
        mRowDelims.FetchItemAt(ArrayIndexT(inData.rowIndex), row);
    if (ioRecord.rowKind == kSVDelimiterCustom && !row)
        ioRecord.rowKind = kSVDelimiterReturn;
    // These are the lists' own handles, not copies, so they are good only while the lists keep
    // them.
    ioRecord.customColumn = column;
    ioRecord.customRow = row;
    ioRecord.flags = inData.sheetNames == 1 ? kSVDelimitersWriteSheetNames : 0;
}
