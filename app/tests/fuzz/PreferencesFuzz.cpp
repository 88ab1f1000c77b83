// Fuzz target for the values of the preferences file. Input: resources, each a
// kind (one byte, an index into the resource types the file holds), an id
// (big-endian 16 bits), a length (big-endian 16 bits) and that many bytes. They
// make a preferences file in a private configuration folder; the target reads
// it as the application does, uses what it got as the application would (the
// delimiters of a run, font matching, the helper commands), and checks what
// reading promises: each value within its range, and a save and a second read
// that give the same values.
#include "app/CPreferences.h"
#include "foundation/MatchFont.h"
#include "framework/core/LException.h"
#include "testing/Corpus.h"
#include "toolbox/BigEndian.h"
#include "toolbox/files/Files.h"
#include "toolbox/launch/Processes.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr ResType kKinds[] = {'Pref', 'cCDl', 'rCDl', 'alis', 'Date', 'stl1', 'FMt1', 'RegL', 'PrnD', 'Cmnd'};

// A private configuration folder and the application's resources (the file's name), once.
bool SetUp()
{
    static const bool ready = [] {
        static const grixtest::ScratchDir scratch; // removed when the process ends
        const std::string folder = scratch.Path().string();
        if (folder.empty())
            return false;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        FSRef ref;
        SInt16 resources = -1;
        return FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr) == noErr
            && FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &resources) == noErr;
    }();
    return ready;
}

// Writes the input's resources as the preferences file (a new one each time).
bool WriteFile(const FSSpec& inFile, const UInt8* data, size_t size)
{
    FSSpec file = inFile;
    FSpDelete(&file);
    FSpCreateResFile(&file, 'Grix', 'pref', 0);
    const SInt16 refNum = FSpOpenResFile(&file, fsRdWrPerm);
    if (refNum == -1)
        return false;
    const SInt16 saved = CurResFile();
    UseResFile(refNum);
    for (size_t at = 0; at + 5 <= size;) {
        const ResType type = kKinds[data[at] % std::size(kKinds)];
        const ResID id = ResID(GetBigU16(data + at + 1));
        const size_t length = std::min<size_t>(GetBigU16(data + at + 3), size - at - 5);
        at += 5;
        SetResLoad(false);
        Handle existing = Get1Resource(type, id);
        SetResLoad(true);
        if (!existing) {
            Handle bytes = NewHandle(Size(length));
            if (length)
                std::memcpy(*bytes, data + at, length);
            const UInt8 noName[] = {0};
            AddResource(bytes, type, id, noName);
            if (ResError() != noErr)
                DisposeHandle(bytes);
        }
        at += length;
    }
    CloseResFile(refNum);
    UseResFile(saved);
    return true;
}

void Check(bool inHolds)
{
    if (!inHolds)
        __builtin_trap();
}

std::string BytesOf(Handle inHandle)
{
    return inHandle ? std::string(*inHandle, size_t(GetHandleSize(inHandle))) : std::string("(none)");
}

// Every value that reading gives and saving keeps, as text; each checked against its range.
std::string Values(CPreferences& prefs)
{
    std::string values;
    const auto add = [&](const void* inBytes, size_t inSize) {
        values.append(static_cast<const char*>(inBytes), inSize);
        values += '|';
    };
    const MyPrefs& main = *prefs.GetMainPrefs();
    const UInt32 flags = main.flags & ~CPreferences::kFirstRun;
    add(&flags, sizeof flags);
    Check(main.graphicBehavior <= 2 && main.openRecentMax <= kMaxOpenRecent);
    add(&main.openRecentMax, 2);
    add(&main.graphicBehavior, 2);
    for (const SVDelimData* delim : {prefs.GetImportDelimData(), prefs.GetExportDelimData()}) {
        Check(delim->columnKind <= UInt16(kSVDelimiterSpace) && delim->askEachTime <= 1 && delim->sheetNames <= 1);
        Check(delim->rowKind == UInt16(kSVDelimiterCustom) || delim->rowKind == UInt16(kSVDelimiterReturn));
        Check(delim->columnKind != UInt16(kSVDelimiterCustom)
            || (delim->columnIndex >= 1 && delim->columnIndex <= prefs.GetColumnDelimList().GetCount()));
        Check(delim->rowKind != UInt16(kSVDelimiterCustom)
            || (delim->rowIndex >= 1 && delim->rowIndex <= prefs.GetRowDelimList().GetCount()));
        add(delim, sizeof *delim);
        // What a run of the text importer or exporter gets.
        SVDelimiters record{};
        prefs.FillSVDelimitersRecord(*delim, prefs.GetImportEncoding(), record);
        Check(record.columnKind != kSVDelimiterCustom || (record.customColumn && GetHandleSize(record.customColumn) > 0));
        Check(record.rowKind != kSVDelimiterCustom || (record.customRow && GetHandleSize(record.customRow) > 0));
    }
    for (TArray<Handle>* list : {&prefs.GetColumnDelimList(), &prefs.GetRowDelimList()}) {
        for (UInt32 i = 1; i <= list->GetCount(); ++i) {
            Check((*list)[ArrayIndexT(i)] && GetHandleSize((*list)[ArrayIndexT(i)]) > 0);
            values += BytesOf((*list)[ArrayIndexT(i)]) + '|';
        }
    }
    const UInt32 encoding = prefs.GetImportEncoding();
    add(&encoding, sizeof encoding);
    const SInt16 platform = prefs.GetImportPlatform();
    Check(platform >= 1 && platform <= 4 && encoding != kUTF8TextEncoding); // a code page: UTF-8 is read as such
    add(&platform, sizeof platform);
    const UInt32 exportEncoding = prefs.GetExportEncoding();
    const SInt16 exportPlatform = prefs.GetExportPlatform();
    Check(exportPlatform >= 1 && exportPlatform <= CPreferences::kUTF8Platform);
    add(&exportEncoding, sizeof exportEncoding);
    add(&exportPlatform, sizeof exportPlatform);
    const SVPrintData& print = *prefs.GetPrintPrefsPtr();
    Check(print.unit >= 1 && print.unit <= 3 && print.top >= 1 && print.left >= 1 && print.bottom >= 1 && print.right >= 1);
    add(&print, sizeof print);
    const SVFontPrefInfo& fonts = *prefs.GetFontPrefs();
    add(fonts.defaultStyles, sizeof fonts.defaultStyles);
    add(fonts.regions, sizeof fonts.regions);
    for (int slot = 0; slot < kSVScriptSlots; ++slot) {
        Check(fonts.matchLists[slot] != nullptr);
        for (UInt32 i = 1; i <= fonts.matchLists[slot]->GetCount(); ++i) {
            const MtchDefs entry = (*fonts.matchLists[slot])[ArrayIndexT(i)];
            Check(entry.fromName[0] <= 63 && entry.toName[0] <= 63);
            add(&entry, sizeof entry);
            // Font matching reads the list by the names it replaces.
            XFont request{};
            std::memcpy(request.name, entry.fromName + 1, entry.fromName[0]);
            UInt16 script = 0;
            MatchFont(&request, script, &fonts);
        }
    }
    values += prefs.GetWordProcessorCommand() + '|' + prefs.GetConverterCommand() + '|';
    grix::launch::SplitCommand(prefs.GetWordProcessorCommand());
    grix::launch::SplitCommand(prefs.GetConverterCommand());
    const UInt32 seconds = prefs.GetConverterTimeLimit();
    Check(seconds >= 1 && seconds <= 3600);
    add(&seconds, sizeof seconds);
    TArray<RecentItem>& recent = prefs.GetOpenRecentList();
    Check(recent.GetCount() <= main.openRecentMax);
    for (UInt32 i = 1; i <= recent.GetCount(); ++i) {
        const RecentItem item = recent[ArrayIndexT(i)];
        add(&item.date, sizeof item.date);
        values += BytesOf(item.alias) + '|';
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    if (!SetUp())
        return 0;
    CPreferences first;
    first.Initialize();
    FSSpec file{};
    first.GetSpecifier(file);
    if (!first.IsLocationValid() || !WriteFile(file, data, size))
        return 0;
    std::string read;
    try {
        first.ReadPrefs();
        read = Values(first);
        first.SavePrefs();
    } catch (const LException&) {
        return 0; // a file that cannot be written: nothing to read back
    }
    CPreferences second;
    second.Initialize();
    second.ReadPrefs();
    Check(Values(second) == read);
    return 0;
}
