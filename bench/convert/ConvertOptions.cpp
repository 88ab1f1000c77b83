/*
 * Turns the program's arguments into a ConvertOptions, a help request or an error message. One
 * pass over argv tries each argument as a file name, then as a flag without a value, then as an
 * option whose value is the next argument. Flags and plain text options are looked up in tables of
 * member pointers, while delimiters and encodings have parsers of their own. Rules that involve
 * several options are checked after the pass, so the order of the arguments does not matter to
 * them. The caller's options are written only when everything was accepted.
 */
#include "bench/convert/ConvertOptions.h"

#include "protocol/SVCallbackData.h"
#include "toolbox/text/TextEncoding.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Counted in bytes after the escapes are resolved: \t\t is 2, while 16 letters of two UTF-8 bytes
// each are 32 and too many.
constexpr size_t kMaxDelimiterBytes = 31;

// Nothing ties this text to the tables and comparisons in ParseConvertOptions, so an option added
// there needs its lines here as well.
const char kUsage[] = R"(usage: grix-convert [OPTIONS] FILE...
       grix-convert [--app DIR] --formats

Starts Grix's data side with the bundles of the application folder, imports
each FILE through the importer Grix chooses for it into a new document,
optionally exports the document, and prints one line of JSON per file on
stdout: the file, the importer, the result code, sheets, rows and cells, the
times and the peak resident memory (each file's own when there are several).
Exit status: 0 done (a cut import counts as done), 1 an import or export
answered an error code, 2 bad arguments or no application folder.

  --app DIR               application folder holding Resources/, Importers/ and
                          Exporters/ (default: the folder above this program's)
  --export FORMAT         export with the exporter of FORMAT, its number or
                          its name (see --formats); needs --output and one FILE
  -o, --output FILE       the exported file; an existing file is kept unless
                          --replace is given
  --replace               replace an existing output or copy file, once the
                          export or copy has succeeded (a failed one leaves
                          it untouched)
  --current-sheet         export only the sheet shown first, not all sheets
  --dump PATH             write every sheet's cells as TSV: a "# sheets:" line,
                          then SHEET ROW COL KIND VALUE TEXT per cell (SHEET
                          0-based; KIND n, s, b or e; TEXT the displayed text);
                          with several FILEs PATH is a folder and file N's
                          cells go to N.tsv
  --copy PATH             copy the cells to the clipboard as the Copy Workbook
                          command does (Copy Sheet with --current-sheet) and
                          write the clipboard's text (UTF-8) to PATH, which is
                          kept, as the output is, unless --replace is given;
                          needs one FILE
  --delimiter D           column delimiter of text import and export: tab,
                          comma, space or 1 to 31 characters (default tab;
                          without it a .csv file is imported at its commas
                          and a .tsv or .tab file at its tabs, as Grix does)
  --export-delimiter D    column delimiter of the export only
  --row-delimiter R       row delimiter: return or 1 to 31 characters
                          (default return, which also takes LF and CR LF)
  --encoding E            encoding of a text import: a Text Encoding Converter
                          number (0x500) or macroman, latin1, windows-latin1,
                          utf16, or utf8 (each byte that is not UTF-8 a
                          U+FFFD); every file without a byte-order mark is
                          read in it. Without it a file that is UTF-8, or
                          UTF-8 but for a few stray bytes, is read as UTF-8,
                          any other in macroman or windows-latin1, whichever
                          reads its letters as letters (windows-latin1 where
                          its bytes do not tell)
  --export-encoding E     encoding of a text export to a file, named as for
                          --encoding, or utf8 (the default)
  --sheet-names           the text export writes each sheet's name
  --progress              report each step on stderr as it starts
  --which                 only name the importer Grix chooses for one FILE
  --keep-loaded           keep every importer loaded from the first FILE to
                          the last (Grix loads each it asks for every file
                          and unloads it after; for runs over many files,
                          where the loads would cost more than the imports)
  --formats               list the importers and export formats, then stop
  -h, --help              this text
In custom delimiters \t, \n, \r and \\ stand for tab, LF, CR and backslash.
)";

// Custom delimiter text with its escapes resolved; false when empty, too long or badly escaped.
bool UnescapeDelimiter(std::string_view inText, std::string& outBytes)
{
    outBytes.clear();
    for (size_t i = 0; i < inText.size(); ++i) {
        char c = inText[i];
        if (c == '\\') {
            // Steps onto the character after the backslash; a backslash that ends the text has
            // none and is refused. The four characters a\tb come out as three bytes.
            if (++i == inText.size())
                return false;
            switch (inText[i]) {
            case 't': c = '\t'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case '\\': c = '\\'; break;
            default: return false;
            }
        }
        outBytes += c;
    }
    return !outBytes.empty() && outBytes.size() <= kMaxDelimiterBytes;
}

bool ParseColumnDelimiter(std::string_view inText, DelimiterChoice& outChoice)
{
    // Names match exactly, in lower case: Comma is not the keyword but a custom delimiter of five
    // bytes.
    static const struct {
        const char* name;
        SInt16 kind;
    } kNamed[] = {{"tab", kSVDelimiterTab}, {"comma", kSVDelimiterComma}, {"space", kSVDelimiterSpace}};
    for (const auto& named : kNamed) {
        if (inText == named.name) {
            // Assigning the whole structure also drops custom bytes left by an earlier use of the
            // same option.
            outChoice = {named.kind, {}};
            return true;
        }
    }
    // The kind is set before the text has been checked, so the choice must not be used after
    // false; the caller then gives up its whole working copy.
    outChoice.kind = kSVDelimiterCustom;
    return UnescapeDelimiter(inText, outChoice.custom);
}

bool ParseRowDelimiter(std::string_view inText, DelimiterChoice& outChoice)
{
    if (inText == "return") {
        outChoice = {kSVDelimiterReturn, {}};
        return true;
    }
    outChoice.kind = kSVDelimiterCustom;
    return UnescapeDelimiter(inText, outChoice.custom);
}

bool ParseEncoding(std::string_view inText, UInt32& outEncoding)
{
    // Names are tried before numbers. The utf8 entry is put together by a call, so the table is
    // filled in when this function first runs.
    static const struct {
        const char* name;
        UInt32 encoding;
    } kNamed[] = {
        {"macroman", kTextEncodingMacRoman},
        {"latin1", kTextEncodingISOLatin1},
        {"windows-latin1", kTextEncodingWindowsLatin1},
        {"utf8", CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant, kUnicodeUTF8Format)},
        {"utf16", kTextEncodingUnicodeDefault},
    };
    for (const auto& named : kNamed) {
        if (inText == named.name) {
            outEncoding = named.encoding;
            return true;
        }
    }
    int base = 10;
    // from_chars takes no 0x prefix, so it is cut off here: 0x500 is read as 500 in base 16, which
    // is 1280. A bare 0x is too short for this branch, and the decimal reading then stops at the x
    // and is refused.
    if (inText.size() > 2 && inText[0] == '0' && (inText[1] == 'x' || inText[1] == 'X')) {
        inText.remove_prefix(2);
        base = 16;
    }
    const auto [end, error] = std::from_chars(inText.data(), inText.data() + inText.size(), outEncoding, base);
    // The number has to fill the whole text and fit the type: 12a, -1 and an empty value are
    // refused.
    return error == std::errc() && end == inText.data() + inText.size() && !inText.empty();
}

} // namespace

const char* ConvertUsage()
{
    return kUsage;
}

ParseOutcome ParseConvertOptions(int argc, char** argv, ConvertOptions& outOptions, std::string& outError)
{
    ConvertOptions options;
    // These are the delimiters in force when no option names one; the export column is left for
    // the end, where it may be copied from the import.
    options.importColumn = {kSVDelimiterTab, {}};
    options.row = {kSVDelimiterReturn, {}};
    bool exportColumnGiven = false;

    // A flag listed here needs no code of its own: the loop sets the member its pointer names.
    const struct {
        const char* name;
        bool ConvertOptions::*member;
    } kFlags[] = {
        {"--replace", &ConvertOptions::replace},
        {"--current-sheet", &ConvertOptions::currentSheetOnly},
        {"--sheet-names", &ConvertOptions::sheetNames},
        {"--progress", &ConvertOptions::progress},
        {"--which", &ConvertOptions::chooseOnly},
        {"--keep-loaded", &ConvertOptions::keepLoaded},
        {"--formats", &ConvertOptions::listFormats},
    };
    // Repeating one of these keeps the last value, and -o and --output fill the same member.
    const struct {
        const char* name;
        std::string ConvertOptions::*member;
    } kTexts[] = {
        {"--app", &ConvertOptions::appFolder},
        {"--export", &ConvertOptions::exportFormat},
        {"-o", &ConvertOptions::output},
        {"--output", &ConvertOptions::output},
        {"--dump", &ConvertOptions::dumpPath},
        {"--copy", &ConvertOptions::copyPath},
    };

    bool filesOnly = false; // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone dash and an empty argument count as file names, as does everything after --.
        if (filesOnly || arg.empty() || arg[0] != '-' || arg == "-") {
            options.inputs.emplace_back(argv[i]);
            continue;
        }
        // Answered at once, so mistakes further along the line go unreported, while one before it
        // is reported instead.
        if (arg == "-h" || arg == "--help")
            return ParseOutcome::kHelp;
        if (arg == "--") {
            filesOnly = true;
            continue;
        }
        bool known = false;
        for (const auto& flag : kFlags) {
            if (arg == flag.name)
                options.*flag.member = known = true;
        }
        if (known)
            continue;
        // What gets here is no known flag, so it ought to have a value. On the last argument a
        // misspelt flag and a missing value look the same, and the message names both.
        if (i + 1 == argc) {
            outError = "unknown option " + std::string(arg) + " or one without its value";
            return ParseOutcome::kError;
        }
        // The next argument is taken whatever it looks like: in --dump --progress the path becomes
        // --progress and the flag is not set.
        const char* text = argv[++i];
        for (const auto& option : kTexts) {
            if (arg == option.name) {
                options.*option.member = text;
                known = true;
            }
        }
        if (known)
            continue;
        if (arg == "--delimiter" || arg == "--export-delimiter") {
            DelimiterChoice& choice = arg == "--delimiter" ? options.importColumn : options.exportColumn;
            exportColumnGiven = exportColumnGiven || arg == "--export-delimiter";
            options.importColumnGiven = options.importColumnGiven || arg == "--delimiter";
            if (!ParseColumnDelimiter(text, choice)) {
                outError = "bad column delimiter '" + std::string(text) + "' (tab, comma, space or 1 to 31 characters)";
                return ParseOutcome::kError;
            }
        } else if (arg == "--row-delimiter") {
            if (!ParseRowDelimiter(text, options.row)) {
                outError = "bad row delimiter '" + std::string(text) + "' (return or 1 to 31 characters)";
                return ParseOutcome::kError;
            }
        } else if (arg == "--encoding" || arg == "--export-encoding") {
            // Only the import side is marked; naming an export encoding still lets the file's own
            // bytes decide how it is read.
            options.importEncodingGiven = options.importEncodingGiven || arg == "--encoding";
            if (!ParseEncoding(text, arg == "--encoding" ? options.importEncoding : options.exportEncoding)) {
                outError = "bad encoding '" + std::string(text) + "'";
                return ParseOutcome::kError;
            }
        } else {
            outError = "unknown option " + std::string(arg);
            return ParseOutcome::kError;
        }
    }
    // Done after the loop so that it holds whichever option came first: --delimiter comma alone
    // also exports at commas, and custom bytes are copied along.
    if (!exportColumnGiven)
        options.exportColumn = options.importColumn;

    // Listing the formats is the one run that needs no file.
    if (!options.listFormats && options.inputs.empty()) {
        outError = "no input file";
        return ParseOutcome::kError;
    }
    if (options.inputs.size() > 1 && (!options.exportFormat.empty() || !options.copyPath.empty() || options.chooseOnly)) {
        outError = "--export, --copy and --which take one input file";
        return ParseOutcome::kError;
    }
    // The two tests differ when exactly one of the options has a value, so an option given an
    // empty value counts as not given.
    if (options.exportFormat.empty() != options.output.empty()) {
        outError = "--export and --output go together";
        return ParseOutcome::kError;
    }
    outOptions = std::move(options);
    return ParseOutcome::kRun;
}
