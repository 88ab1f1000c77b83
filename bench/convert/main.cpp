// grix-convert: imports files the way Grix does and reports each run as one
// line of JSON; optionally dumps the cells and exports the document.
#include "bench/convert/CellDump.h"
#include "bench/convert/ConvertOptions.h"
#include "bench/convert/ConvertSession.h"
#include "bench/convert/ExportTarget.h"
#include "bench/convert/JsonLine.h"

#include "foundation/StrUtils.h"
#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "pluginhost/SVPluginHost.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/scrap/Scrap.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

double MillisecondsSince(Clock::time_point inStart)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - inStart).count();
}

// The largest resident size since the start or the last ResetPeakResident. Read from
// the process's own memory map: getrusage would also count what the parent held when
// it started this program.
double PeakResidentMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0; // kB
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Starts the peak again from the present resident size, so each file of a run gets its own.
void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The application folder: the one above the folder this program lives in (Grix/bench/).
fs::path DefaultAppFolder()
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("..") : program.parent_path().parent_path();
}

// The Grix text for a code; a code without one still gets words, so no failure goes unsaid.
std::string ErrorMessage(SInt32 inCode)
{
    if (inCode == noErr)
        return {};
    unsigned char text[257];
    strErrCode(text, inCode);
    if (text[0] == 0)
        return "Error " + std::to_string(inCode) + ", for which Grix has no description.";
    std::string message(reinterpret_cast<const char*>(text + 1), text[0]);
    for (char& c : message) {
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?'; // Mac Roman; the texts are plain English
    }
    return message;
}

void ApplyColumnChoice(const DelimiterChoice& inChoice, SVDelimData& ioData, CPreferences& ioPrefs)
{
    ioData.columnKind = UInt16(inChoice.kind);
    ioData.columnIndex = 0;
    if (inChoice.kind != kSVDelimiterCustom)
        return;
    Handle text = nullptr;
    ThrowIfOSErr_(PtrToHand(inChoice.custom.data(), &text, long(inChoice.custom.size())));
    ioPrefs.GetColumnDelimList().AddItem(text);
    ioData.columnIndex = ioPrefs.GetColumnDelimList().GetCount();
}

// The delimiter settings the text bundles ask for, used without the dialog.
void ApplyTextSettings(const ConvertOptions& inOptions, CPreferences& ioPrefs)
{
    ioPrefs.DeleteCustomDelims();
    SVDelimData import = *ioPrefs.GetImportDelimData();
    SVDelimData exported = *ioPrefs.GetExportDelimData();
    ApplyColumnChoice(inOptions.importColumn, import, ioPrefs);
    ApplyColumnChoice(inOptions.exportColumn, exported, ioPrefs);
    import.rowKind = exported.rowKind = UInt16(inOptions.row.kind);
    import.rowIndex = exported.rowIndex = 0;
    if (inOptions.row.kind == kSVDelimiterCustom) {
        Handle text = nullptr;
        ThrowIfOSErr_(PtrToHand(inOptions.row.custom.data(), &text, long(inOptions.row.custom.size())));
        ioPrefs.GetRowDelimList().AddItem(text);
        import.rowIndex = exported.rowIndex = 1;
    }
    import.askEachTime = exported.askEachTime = 0;
    exported.sheetNames = inOptions.sheetNames ? 1 : 0;
    ioPrefs.SetImportDelimData(import);
    ioPrefs.SetExportDelimData(exported);
    ioPrefs.SetImportEncoding(inOptions.importEncoding);
    ioPrefs.SetExportEncoding(inOptions.exportEncoding);
}

void ListFormats(ConvertSession& ioSession)
{
    SVPluginList& importers = ioSession.GetHost().GetImporterList();
    std::printf("importers, in the order they are tried:\n");
    for (ArrayIndexT i = 1; i <= ArrayIndexT(importers.GetCount()); ++i) {
        const SVPluginData importer = importers[i];
        std::printf("  %-24s format %d\n", ConvertSession::BundleName(importer.fileSpec).c_str(), importer.formatId);
    }
    TArray<SVPluginNameAndFormat>& formats = ioSession.GetHost().GetExportTypesList();
    std::printf("export formats:\n");
    for (ArrayIndexT i = 1; i <= ArrayIndexT(formats.GetCount()); ++i) {
        const SVPluginNameAndFormat format = formats[i];
        std::printf("  %3d  %-26.*s %s\n", format.formatId, int(format.menuName[0]),
            reinterpret_cast<const char*>(format.menuName + 1), ioSession.ExporterName(format.formatId).c_str());
    }
}

bool WriteDump(SVDocument& ioDocument, const std::string& inPath)
{
    std::ofstream dump(inPath, std::ios::binary | std::ios::trunc);
    if (!dump)
        return false;
    try {
        WriteCellDump(ioDocument, dump);
    } catch (const LException&) {
        return false;
    }
    dump.close();
    return bool(dump);
}

// The export into the target's work folder, from which it then takes the target's place; outDetail
// what the report says beside the code.
SInt32 ExportDocument(
    ConvertSession& ioSession, SInt16 inFormat, bool inAllSheets, ExportTarget& ioTarget, std::string& outDetail)
{
    FSSpec file;
    if (const OSErr err = ioTarget.Begin(file); err != noErr) {
        outDetail = ioTarget.Detail({}, err);
        return err;
    }
    const SInt32 result = ioSession.Export(file, inFormat, inAllSheets);
    const bool failed = result != noErr && result != kErrExportShortened;
    if (failed)
        ioTarget.Discard();
    const OSErr committed = failed ? noErr : ioTarget.Commit();
    outDetail = ioTarget.Detail(SVPluginHost::RunMessage(), result);
    return committed != noErr ? committed : result;
}

// Writes the bytes as a new file in the target's work folder, flushed to disk and checked, and puts
// it in the target's place only then: a failed write or a kill on the way leaves the user's file as
// it was.
OSErr WriteThroughTarget(ExportTarget& ioTarget, const std::string& inBytes)
{
    FSSpec file;
    if (const OSErr err = ioTarget.Begin(file); err != noErr)
        return err;
    SInt16 refNum = 0;
    OSErr err = FSpOpenReplacement(&file, &refNum);
    if (err == noErr) {
        long count = long(inBytes.size());
        err = FSWrite(refNum, &count, inBytes.data());
        const OSErr committed = err == noErr ? FSCommitReplacement(refNum) : FSClose(refNum);
        if (err == noErr)
            err = committed;
    }
    if (err != noErr) {
        ioTarget.Discard();
        return err;
    }
    return ioTarget.Commit();
}

// The document's Copy as the menu commands run it, its note reported instead of shown; the
// clipboard's text then goes to the copy's target as an export's file does.
// The clipboard's byte count, or -1 when it holds no text or the file cannot be written; outCode
// the run's code (or the write's failure) and outDetail what it says it left out (or what became of
// the user's file).
int64_t CopyDocument(SVDocument& ioDocument, bool inAllSheets, ExportTarget& ioTarget, SInt32& outCode,
    std::string& outDetail)
{
    outCode = ioDocument.DoCopy(inAllSheets, false);
    outDetail = outCode == kErrExportShortened ? SVPluginHost::RunMessage() : std::string();
    // A failed Copy leaves the clipboard as it was, which is not this document's to write.
    if (outCode != noErr && outCode != kErrExportShortened)
        return -1;
    ScrapRef scrap = nullptr;
    Size size = 0;
    if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, kScrapFlavorTypeUTF8, &size) != noErr)
        return -1;
    std::string text(size_t(size), '\0');
    if (GetScrapFlavorData(scrap, kScrapFlavorTypeUTF8, &size, text.data()) != noErr)
        return -1;
    if (const OSErr err = WriteThroughTarget(ioTarget, text); err != noErr) {
        // Nothing was written: what the Copy left out of the clipboard is no account of the file.
        outCode = err;
        outDetail = ioTarget.Detail({}, err);
        return -1;
    }
    return int64_t(text.size());
}

class Progress {
public:
    explicit Progress(bool inOn) : mOn(inOn) {}
    void Say(const std::string& inStep) const
    {
        if (mOn)
            std::fprintf(stderr, "grix-convert: %s\n", inStep.c_str());
    }

private:
    bool mOn;
};

// One file: imported into a new document, dumped and exported when asked; its JSON line printed.
// False when the import or what followed failed.
bool ConvertFile(ConvertSession& ioSession, const ConvertOptions& inOptions, const std::string& inPath,
    const std::string& inDumpPath, SInt16 inExportFormat, ExportTarget& ioTarget, ExportTarget& ioCopyTarget)
{
    const Progress progress(inOptions.progress);
    JsonLine report;
    report.Add("file", inPath);
    FSSpec file {};
    SInt32 code = ConvertSession::SpecOfFile(inPath, file);
    std::string importer;
    if (code == noErr && inOptions.chooseOnly) {
        importer = ioSession.ChooseImporter(file);
        importer.empty() ? report.AddNull("importer") : report.Add("importer", importer);
        std::printf("%s\n", report.Text().c_str());
        return !importer.empty();
    }
    SVDocument& document = ioSession.NewDocument();
    double importMs = 0;
    if (code == noErr) {
        progress.Say("importing " + inPath);
        const Clock::time_point importStart = Clock::now();
        code = ioSession.Import(file);
        importMs = MillisecondsSince(importStart);
        importer = ioSession.LastImporter();
    }
    const bool imported = code == noErr || code == kErrSheetTruncated;
    importer.empty() ? report.AddNull("importer") : report.Add("importer", importer);
    report.Add("code", int64_t(code)).Add("message", ErrorMessage(code));

    int64_t rows = 0, cells = 0;
    const SInt32 sheets = imported ? document.GetSheetCount() : 0;
    for (SInt32 index = 1; index <= sheets; ++index) {
        rows += document.GetSheet(index)->GetRowList().GetCount();
        cells += document.GetSheet(index)->GetCellList().GetCount();
    }
    report.Add("sheets", int64_t(sheets)).Add("rows", rows).Add("cells", cells);
    // Pictures as the sheets hold them: all objects, those with an image,
    // those with a drawn shape, those with a text box.
    int64_t pictures = 0, images = 0, drawn = 0, textBoxes = 0;
    if (imported) {
        SVPictureList& list = document.GetPictureList();
        pictures = list.GetCount();
        for (SInt32 index = 1; index <= SInt32(list.GetCount()); ++index) {
            SVPictureData entry;
            if (list.GetPicture(index, kSVPictureZoom100, entry) && entry.kind == kSVPictureQuickDraw)
                ++images;
            drawn += entry.preview != nullptr;
            textBoxes += entry.textIndex != 0;
        }
    }
    report.Add("pictures", pictures).Add("images", images).Add("drawn", drawn).Add("text_boxes", textBoxes);
    report.Add("import_ms", importMs, 2);

    bool failed = !imported;
    if (!inDumpPath.empty() && imported) {
        progress.Say("dumping the cells");
        if (!WriteDump(document, inDumpPath)) {
            std::fprintf(stderr, "grix-convert: cannot write the dump %s\n", inDumpPath.c_str());
            failed = true;
        }
    }
    if (!inOptions.copyPath.empty() && imported) {
        progress.Say("copying to the clipboard");
        const Clock::time_point copyStart = Clock::now();
        SInt32 copyCode = noErr;
        std::string copyDetail;
        const int64_t bytes
            = CopyDocument(document, !inOptions.currentSheetOnly, ioCopyTarget, copyCode, copyDetail);
        report.Add("copy_bytes", bytes).Add("copy_code", int64_t(copyCode));
        report.Add("copy_message", ErrorMessage(copyCode)).Add("copy_detail", copyDetail);
        report.Add("copy_ms", MillisecondsSince(copyStart), 2);
        failed = failed || bytes < 0;
    }
    if (inExportFormat != 0 && imported) {
        const std::string exporter = ioSession.ExporterName(inExportFormat);
        progress.Say("exporting with " + exporter);
        const Clock::time_point exportStart = Clock::now();
        std::string detail;
        const SInt32 exportCode
            = ExportDocument(ioSession, inExportFormat, !inOptions.currentSheetOnly, ioTarget, detail);
        report.Add("exporter", exporter).Add("export_code", int64_t(exportCode));
        report.Add("export_message", ErrorMessage(exportCode)).Add("export_detail", detail);
        report.Add("export_ms", MillisecondsSince(exportStart), 2);
        report.Add("output", inOptions.output);
        failed = failed || (exportCode != noErr && exportCode != kErrExportShortened);
    }
    report.Add("peak_mb", PeakResidentMB(), 1);
    std::printf("%s\n", report.Text().c_str());
    std::fflush(stdout); // a later file may crash: this line must be out
    return !failed;
}

// An output file checked before any work: false, and said why, when it may not be written.
bool PrepareTarget(ExportTarget& ioTarget, const std::string& inPath, bool inReplace)
{
    const OSErr err = ioTarget.Prepare(inPath, inReplace);
    if (err != noErr)
        std::fprintf(stderr, "grix-convert: cannot write %s: %s\n", inPath.c_str(),
            err == dupFNErr ? "it exists (--replace replaces it)" : ErrorMessage(err).c_str());
    return err == noErr;
}

int Run(const ConvertOptions& inOptions)
{
    const fs::path appFolder = inOptions.appFolder.empty() ? DefaultAppFolder() : fs::path(inOptions.appFolder);
    ConvertSession session(appFolder);
    if (inOptions.listFormats) {
        ListFormats(session);
        return kExitDone;
    }
    ApplyTextSettings(inOptions, session.GetApp().GetPrefs());
    if (inOptions.keepLoaded)
        session.KeepImportersLoaded();
    session.GetApp().SetColumnDelimiterByName(!inOptions.importColumnGiven);
    session.GetApp().SetImportEncodingChosen(inOptions.importEncodingGiven);

    SInt16 exportFormat = 0;
    ExportTarget target;
    if (!inOptions.exportFormat.empty()) {
        exportFormat = session.FindExportFormat(inOptions.exportFormat);
        if (exportFormat == 0) {
            std::fprintf(stderr, "grix-convert: no exporter for format '%s' (see --formats)\n",
                inOptions.exportFormat.c_str());
            return kExitUsage;
        }
        if (!PrepareTarget(target, inOptions.output, inOptions.replace))
            return kExitUsage;
    }
    ExportTarget copyTarget;
    if (!inOptions.copyPath.empty() && !PrepareTarget(copyTarget, inOptions.copyPath, inOptions.replace))
        return kExitUsage;

    const bool several = inOptions.inputs.size() > 1;
    bool failed = false;
    for (size_t index = 0; index < inOptions.inputs.size(); ++index) {
        if (several)
            ResetPeakResident();
        std::string dumpPath = inOptions.dumpPath;
        if (several && !dumpPath.empty())
            dumpPath = (fs::path(dumpPath) / (std::to_string(index + 1) + ".tsv")).string();
        failed |= !ConvertFile(session, inOptions, inOptions.inputs[index], dumpPath, exportFormat, target, copyTarget);
    }
    return failed ? kExitFailed : kExitDone;
}

} // namespace

int main(int argc, char** argv)
{
    ConvertOptions options;
    std::string error;
    switch (ParseConvertOptions(argc, argv, options, error)) {
    case ParseOutcome::kHelp:
        std::fputs(ConvertUsage(), stdout);
        return kExitDone;
    case ParseOutcome::kError:
        std::fprintf(stderr, "grix-convert: %s (--help tells more)\n", error.c_str());
        return kExitUsage;
    case ParseOutcome::kRun:
        break;
    }
    // A write past the file-size limit (ulimit -f) then fails as on a full disk, the old file kept.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return Run(options);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "grix-convert: %s\n", e.what());
    } catch (const LException& e) {
        std::fprintf(stderr, "grix-convert: failed with code %ld\n", long(e.GetErrorCode()));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "grix-convert: out of memory\n");
    }
    return kExitUsage;
}
