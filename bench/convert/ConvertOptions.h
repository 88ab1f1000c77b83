// The command line of the conversion driver.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

// One direction's delimiter choice: a kind the preferences name, or custom bytes.
struct DelimiterChoice {
    SInt16 kind = 0;    // kSVDelimiterTab, Comma, Space, Return, or kSVDelimiterCustom
    std::string custom; // 1 to 31 bytes when the kind is custom
};

struct ConvertOptions {
    std::vector<std::string> inputs; // imported in turn, each into a new document
    std::string appFolder;      // empty: the folder above the program's own
    std::string exportFormat;   // a format number or name; empty: no export
    std::string output;
    bool replace = false;
    bool currentSheetOnly = false;
    std::string dumpPath;       // empty: no cell dump; a folder with several inputs
    std::string copyPath;       // empty: no copy; else where the clipboard's text goes
    bool progress = false;
    bool listFormats = false;
    bool chooseOnly = false;    // name the importer without importing
    bool keepLoaded = false;    // the importers stay loaded from the first input to the last

    DelimiterChoice importColumn;
    bool importColumnGiven = false; // else a .csv or .tsv file's own delimiter, as Grix takes it
    DelimiterChoice exportColumn;
    DelimiterChoice row;
    UInt32 importEncoding = 0x500;      // Windows Latin 1, the preferences' default
    bool importEncodingGiven = false;   // named: every file is read in it, else the file's bytes may overrule it
    UInt32 exportEncoding = 0x08000100; // UTF-8, the same
    bool sheetNames = false;
};

enum class ParseOutcome { kRun, kHelp, kError };

/// Reads argv into the options; on kError the reason is in outError.
ParseOutcome ParseConvertOptions(int argc, char** argv, ConvertOptions& outOptions, std::string& outError);
/// The text --help prints.
const char* ConvertUsage();
