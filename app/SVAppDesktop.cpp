// Grix as the desktop's program for its file types, and back. Registering
// takes the types no other program opens; those another program opens are
// named to the user, who decides. The programs the types had before are kept
// in the preferences, so that turning the choice off gives them back: only the
// types Grix still opens, not those the user has given another program since.
#include "app/SVApp.h"

#include "app/CAlert.h"
#include "foundation/CMapExtension.h"
#include "toolbox/launch/DesktopDefaults.h"
#include "toolbox/launch/UserMimeApps.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <map>

namespace {

constexpr SInt16 kAppNameList = 1003, kDesktopList = 1022;
constexpr SInt16 kAskTakeFromOthers = 1, kStopNotGivenBack = 3, kStopListReadOnly = 4;
constexpr SInt16 kStopRegistrationFailed = 21;

// The application's name as the desktop knows it (item 1 of string list 1003).
std::string ApplicationName(Str255 outName)
{
    GetIndString(outName, kAppNameList, 1);
    return grix::text::MacRomanToUTF8(outName + 1, outName[0]);
}

std::string Text(const unsigned char* inCounted)
{
    return std::string(reinterpret_cast<const char*>(inCounted + 1), inCounted[0]);
}

// ".csv, .xlsx (LibreOffice Calc), .tsv (Gnumeric)": the rows' extensions by their programs.
std::string NameOthers(const std::vector<FileTypeInfo>& inRows, const std::vector<SVExtensionOwner>& inOwners,
    const std::vector<size_t>& inOthers)
{
    std::vector<std::pair<std::string, std::string>> byProgram; // program name, its extensions
    for (const size_t row : inOthers) {
        const std::string& program = inOwners[row].program.name;
        auto group =
            std::find_if(byProgram.begin(), byProgram.end(), [&](const auto& g) { return g.first == program; });
        if (group == byProgram.end())
            group = byProgram.insert(byProgram.end(), {program, std::string()});
        group->second += (group->second.empty() ? "" : ", ") + Text(inRows[row].extension);
    }
    std::string names;
    for (const auto& [program, extensions] : byProgram)
        names += (names.empty() ? "" : ", ") + extensions + " (" + program + ")";
    return names;
}

// The user's list of default programs, made read-only, was left as it is: the user is told so;
// else the stop alert of the failure, item inIndex of string list inListID.
void SayWhyNot(OSStatus inError, SInt16 inListID, SInt16 inIndex)
{
    if (inError == wrPermErr)
        CAlert::NamingAlert(kStopAlert, kDesktopList, kStopListReadOnly, grix::launch::UserMimeAppsPath());
    else
        CAlert::NamingAlert(kStopAlert, inListID, inIndex, {});
}

} // namespace

bool SVApp::RegisterFileTypes()
{
    Str255 name;
    const std::string appName = ApplicationName(name);
    const std::string ownId = grix::launch::DesktopEntryId(appName);
    std::vector<FileTypeInfo> rows;
    std::vector<SVExtensionOwner> owners;
    OSStatus err = CMapExtension::ReadFileTypeTable(rows);
    if (err == noErr)
        err = CMapExtension::FindOwners(rows.data(), long(rows.size()), kGrixCreator, ownId, owners);
    if (err != noErr) {
        CAlert::StopAlert(kStopRegistrationFailed);
        return false;
    }
    std::vector<size_t> taken, others;
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::string& program = owners[row].program.id;
        (program.empty() || program == ownId ? taken : others).push_back(row);
    }
    if (!others.empty()
        && CAlert::NamingAlert(kCautionAlert, kDesktopList, kAskTakeFromOthers, NameOthers(rows, owners, others))) {
        taken.insert(taken.end(), others.begin(), others.end());
        std::sort(taken.begin(), taken.end());
    }
    std::vector<FileTypeInfo> table;
    for (const size_t row : taken)
        table.push_back(rows[row]);
    if (!table.empty()) {
        if (const OSStatus mapped = CMapExtension::MapExtensions(table.data(), long(table.size()), kGrixCreator, name);
            mapped != noErr) {
            SayWhyNot(mapped, kStopAlert, kStopRegistrationFailed);
            return false;
        }
    }
    // A type taken before keeps the program it had then.
    CPreferences& prefs = GetPrefs();
    std::vector<SVPreviousProgram> previous = prefs.GetPreviousPrograms();
    for (const size_t row : taken) {
        const SVExtensionOwner& owner = owners[row];
        // An extension the desktop had no type for gets one of Grix's own, which nobody had.
        const std::string type =
            !owner.type.empty() ? owner.type : grix::launch::OwnMIMEType(appName, Text(rows[row].extension));
        const bool known = std::any_of(previous.begin(), previous.end(),
            [&](const SVPreviousProgram& p) { return p.type == type; });
        if (!known)
            previous.push_back({type, owner.program.id == ownId ? std::string() : owner.program.id});
    }
    prefs.SetRegisteredWithDesktop(!taken.empty() || prefs.IsRegisteredWithDesktop(), std::move(previous));
    return true;
}

bool SVApp::UnregisterFileTypes()
{
    Str255 name;
    const std::string ownId = grix::launch::DesktopEntryId(ApplicationName(name));
    CPreferences& prefs = GetPrefs();
    std::map<std::string, std::vector<std::string>> byProgram; // an empty program: none had the type
    for (const SVPreviousProgram& previous : prefs.GetPreviousPrograms()) {
        // A type the user has given another program since stays with it.
        if (grix::launch::DefaultProgram(previous.type).id == ownId)
            byProgram[previous.program].push_back(previous.type);
    }
    OSErr err = noErr;
    for (const auto& [program, types] : byProgram) {
        const OSErr result = program.empty() ? grix::launch::ForgetDefaultProgram(ownId, types)
                                             : grix::launch::SetDefaultProgram(program, types);
        if (err == noErr)
            err = result;
    }
    if (err != noErr) {
        // Still registered: the user can try again.
        SayWhyNot(err, kDesktopList, kStopNotGivenBack);
        return false;
    }
    prefs.SetRegisteredWithDesktop(false, {});
    return true;
}
