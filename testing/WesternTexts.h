// Delimited text in French, German, Spanish and Portuguese as a Mac, Windows or
// a program writing UTF-8 saves it: the files of the tests that a text file is
// read in its own page whatever the preferences keep. The code-page bytes are
// Python's codecs' for the texts beside them (text.encode('mac_roman'),
// 'cp1252'); each file comes small, large (the text past the encoding check's
// first read of 64 KiB) and with its letters only past that first read, with
// and without a stray byte of another encoding at its end.
#pragma once

#include "testing/Repeat.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace grixtest {

enum class WesternPage { kMacRoman, kWindowsLatin1, kUTF8 };

struct WesternSample {
    const char* language;
    std::string text; // UTF-8: fields separated by commas, rows ended by LF, none empty
    std::string macRoman;
    std::string windowsLatin1;
};

inline const std::vector<WesternSample>& WesternSamples()
{
    static const std::vector<WesternSample> samples = {
        {"French",
         "Nom,Ville,Remarque\nl’école,d’Évreux,Zoé\nl’équipe,Besançon,« Très bien »\nJérôme,Orléans,qu’à l’été\n"
         "Cécile,Nîmes,L’Haÿ-les-Roses\n",
         "Nom,Ville,Remarque\nl\xD5\x8E" "cole,d\xD5\x83vreux,Zo\x8E\nl\xD5\x8Equipe,Besan\x8Don,\xC7 Tr\x8Fs bien \xC8\n"
         "J\x8Er\x99me,Orl\x8E" "ans,qu\xD5\x88 l\xD5\x8Et\x8E\nC\x8E" "cile,N\x94mes,L\xD5Ha\xD8-les-Roses\n",
         "Nom,Ville,Remarque\nl\x92\xE9" "cole,d\x92\xC9vreux,Zo\xE9\nl\x92\xE9quipe,Besan\xE7on,\xAB Tr\xE8s bien \xBB\n"
         "J\xE9r\xF4me,Orl\xE9" "ans,qu\x92\xE0 l\x92\xE9t\xE9\nC\xE9" "cile,N\xEEmes,L\x92Ha\xFF-les-Roses\n"},
        {"German",
         "Name,Ort,Bemerkung\nJürgen Müller,Köln,„Grüße“\nÄrzte,Düsseldorf,Öl & Übermaß\nStraße,Würzburg,‚Spaß‘\n",
         "Name,Ort,Bemerkung\nJ\x9Frgen M\x9Fller,K\x9Aln,\xE3Gr\x9F\xA7" "e\xD2\n\x80rzte,D\x9Fsseldorf,\x85l & \x86"
         "berma\xA7\nStra\xA7" "e,W\x9Frzburg,\xE2Spa\xA7\xD4\n",
         "Name,Ort,Bemerkung\nJ\xFCrgen M\xFCller,K\xF6ln,\x84Gr\xFC\xDF" "e\x93\n\xC4rzte,D\xFCsseldorf,\xD6l & \xDC"
         "berma\xDF\nStra\xDF" "e,W\xFCrzburg,\x82Spa\xDF\x91\n"},
        {"Spanish",
         "Nombre,Ciudad,Nota\nJosé Núñez,Cádiz,¿Qué tal?\nMaría,Córdoba,¡Olé!\nAraña,León,“Año nuevo”\n",
         "Nombre,Ciudad,Nota\nJos\x8E N\x9C\x96" "ez,C\x87" "diz,\xC0Qu\x8E tal?\nMar\x92" "a,C\x97rdoba,\xC1Ol\x8E!\n"
         "Ara\x96" "a,Le\x97n,\xD2" "A\x96o nuevo\xD3\n",
         "Nombre,Ciudad,Nota\nJos\xE9 N\xFA\xF1" "ez,C\xE1" "diz,\xBFQu\xE9 tal?\nMar\xED" "a,C\xF3rdoba,\xA1Ol\xE9!\n"
         "Ara\xF1" "a,Le\xF3n,\x93" "A\xF1o nuevo\x94\n"},
        {"Portuguese",
         "Nome,Cidade,Nota\nJoão Conceição,São Paulo,“Ótimo!”\nAntônio,Brasília,põe à mesa\nMaçã,Coimbra,É o fim\n",
         "Nome,Cidade,Nota\nJo\x8Bo Concei\x8D\x8Bo,S\x8Bo Paulo,\xD2\xEEtimo!\xD3\nAnt\x99nio,Bras\x92lia,p\x9B"
         "e \x88 mesa\nMa\x8D\x8B,Coimbra,\x83 o fim\n",
         "Nome,Cidade,Nota\nJo\xE3o Concei\xE7\xE3o,S\xE3o Paulo,\x93\xD3timo!\x94\nAnt\xF4nio,Bras\xEDlia,p\xF5"
         "e \xE0 mesa\nMa\xE7\xE3,Coimbra,\xC9 o fim\n"},
    };
    return samples;
}

struct WesternTextFile {
    std::string what;  // language, page, size, stray byte
    std::string bytes; // the file
    std::string text;  // the file read in its page, in UTF-8
    WesternPage page;
    bool stray;
};

/// Every sample in each page, small, large and late, with and without a stray byte: after Mac
/// Roman a Windows Latin 1 ü (read as ¸), after Windows Latin 1 a Mac Roman ë (read as ‘), after
/// UTF-8 a Windows Latin 1 ü (read as U+FFFD).
inline std::vector<WesternTextFile> WesternTextFiles()
{
    struct Page {
        WesternPage page;
        const char* name;
        std::string WesternSample::*bytes;
        std::string stray;
        std::string strayText;
    };
    const Page pages[] = {
        {WesternPage::kMacRoman, "Mac Roman", &WesternSample::macRoman, "M\xFCnchen\n", "M¸nchen\n"},
        {WesternPage::kWindowsLatin1, "Windows Latin 1", &WesternSample::windowsLatin1, "Zo\x91\n", "Zo‘\n"},
        {WesternPage::kUTF8, "UTF-8", &WesternSample::text, "M\xFCnchen\n", "M\uFFFDnchen\n"},
    };
    // Just past the check's first read: rows of ASCII, or the sample repeated.
    constexpr size_t kFirstRead = 64 * 1024;
    const std::string row = "Name,City,Note: a row of plain ASCII text before the first letters\n";
    const std::string ascii = Repeat(row, kFirstRead / row.size() + 1);
    struct Size {
        const char* name;
        bool large; // the sample repeated
        bool late;  // the ASCII rows first
    };
    const Size sizes[] = {{"small", false, false}, {"large", true, false}, {"late", false, true}};
    std::vector<WesternTextFile> files;
    for (const WesternSample& sample : WesternSamples()) {
        for (const Page& page : pages) {
            for (const Size& size : sizes) {
                for (const bool stray : {false, true}) {
                    WesternTextFile file;
                    file.what = std::string(sample.language) + ", " + page.name + ", " + size.name
                        + (stray ? ", a stray byte" : "");
                    const std::string& bytes = sample.*page.bytes;
                    const size_t copies = size.large ? kFirstRead / bytes.size() + 1 : 1;
                    file.bytes = (size.late ? ascii : "") + Repeat(bytes, copies) + (stray ? page.stray : "");
                    file.text = (size.late ? ascii : "") + Repeat(sample.text, copies) + (stray ? page.strayText : "");
                    file.page = page.page;
                    file.stray = stray;
                    files.push_back(std::move(file));
                }
            }
        }
    }
    return files;
}

/// The cells of UTF-8 text whose fields are separated by commas and rows by LF, none empty: row,
/// then column, 1-based.
template <class Place>
std::map<Place, std::string> CellsMadeOf(const std::string& inText)
{
    std::map<Place, std::string> cells;
    size_t row = 1;
    size_t column = 1;
    std::string field;
    for (const char c : inText) {
        if (c != ',' && c != '\n') {
            field += c;
            continue;
        }
        cells[Place {typename Place::first_type(row), typename Place::second_type(column)}] = field;
        field.clear();
        ++column;
        if (c == '\n') {
            ++row;
            column = 1;
        }
    }
    return cells;
}

} // namespace grixtest
