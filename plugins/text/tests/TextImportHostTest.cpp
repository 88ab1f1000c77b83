// Text files opened through the real text importer, as Grix runs it: each is
// read in its encoding, the code page the preferences keep or the one the user
// chose, or UTF-8 where it is UTF-8. The bytes are Python's codecs' for the
// texts beside them (text.encode('mac_roman'), 'cp1252', 'utf-16-le', ...).
#include "plugins/text/tests/TextAppHost.h"
#include "plugins/text/tests/TextRepeat.h"

using grixtest::Repeat;

namespace {

using namespace texthosttest;

class TextImportHost : public TextAppHost {
protected:
    // The file's cells read with the encoding stored in the preferences.
    CellTexts Read(const std::string& bytes, UInt32 encoding)
    {
        WriteFile(mScratch.Path() / "in.csv", bytes);
        std::unique_ptr<SVDocument> document;
        EXPECT_EQ(Import("in.csv", encoding, kSVDelimiterComma, document), noErr);
        return CellsOf(*document);
    }
};

// The cells of UTF-8 text whose fields are separated by commas and rows by LF, none empty.
CellTexts CellsMadeOf(const std::string& text)
{
    CellTexts cells;
    UInt16 row = 1;
    UInt16 column = 1;
    std::string field;
    for (const char c : text) {
        if (c != ',' && c != '\n') {
            field += c;
            continue;
        }
        cells[{row, column}] = field;
        field.clear();
        ++column;
        if (c == '\n') {
            ++row;
            column = 1;
        }
    }
    return cells;
}

template <size_t N>
std::string Literal(const char (&text)[N])
{
    return std::string(text, N - 1);
}

struct Sample {
    const char* language;
    std::string text; // UTF-8
    std::string macRoman;
    std::string windowsLatin1;
};

const Sample kSamples[] = {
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
};

// Small files, and files of more than one read of the encoding check (64 KiB).
constexpr size_t kCopies[] = {1, 1000};

} // namespace

// French, German and Spanish in Mac Roman or Windows Latin 1 are read in the code page the
// preferences keep, whatever pairs of their bytes are well-formed UTF-8 by chance (Mac Roman's
// apostrophe before an accented letter is an Armenian letter); UTF-8 is read as UTF-8 whatever the
// code page, with or without a stray byte, which shows as U+FFFD.
TEST_F(TextImportHost, ReadsEachFileInItsCodePageOrUtf8)
{
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.language);
        for (const size_t copies : kCopies) {
            SCOPED_TRACE(copies);
            const CellTexts expected = CellsMadeOf(Repeat(sample.text, copies));
            EXPECT_EQ(Read(Repeat(sample.macRoman, copies), kTextEncodingMacRoman), expected) << "Mac Roman";
            EXPECT_EQ(Read(Repeat(sample.windowsLatin1, copies), kTextEncodingWindowsLatin1), expected)
                << "Windows Latin 1";
            EXPECT_EQ(Read(Repeat(sample.text, copies), kTextEncodingMacRoman), expected) << "UTF-8";
            // München with the Latin-1 ü: UTF-8 but for one byte.
            CellTexts stray = expected;
            stray[{UInt16(expected.rbegin()->first.first + 1), 1}] = "M\uFFFDnchen";
            EXPECT_EQ(Read(Repeat(sample.text, copies) + "M\xFCnchen\n", kTextEncodingWindowsLatin1), stray)
                << "UTF-8 with a stray byte";
        }
    }
    // UTF-16 after its mark in either order, without one when the preferences say 16-bit Unicode,
    // and ASCII alone.
    const CellTexts utf16 = CellsMadeOf("Zoë,Ж\n€,東京\n");
    EXPECT_EQ(Read(Literal("\xFF\xFEZ\x00o\x00\xEB\x00,\x00\x16\x04\n\x00\xAC ,\x00qg\xACN\n\x00"),
                   kTextEncodingWindowsLatin1), utf16);
    EXPECT_EQ(Read(Literal("\xFE\xFF\x00Z\x00o\x00\xEB\x00,\x04\x16\x00\n \xAC\x00,gqN\xAC\x00\n"),
                   kTextEncodingMacRoman), utf16);
    EXPECT_EQ(Read(Literal("\x00Z\x00o\x00\xEB\x00,\x04\x16\x00\n \xAC\x00,gqN\xAC\x00\n"),
                   kTextEncodingUnicodeDefault), utf16);
    EXPECT_EQ(Read("Name,City\nAnna,Paris\n", kTextEncodingMacRoman), CellsMadeOf("Name,City\nAnna,Paris\n"));
}

// Small files whose only characters beyond ASCII are pairs that are well-formed UTF-8: in Mac
// Roman a quote, apostrophe or dash before an accented letter, in Windows Latin 1 an accented
// capital or ß before punctuation, each a letter of another script glued to a Latin one, are read
// in the code page the preferences keep; UTF-8 whose letters of other scripts stand apart from
// Latin ones, or that uses Greek letters as symbols beside Latin ones, is read as UTF-8. Small
// and past the encoding check's first read alike.
TEST_F(TextImportHost, JudgesPairsOfBytesByTheirNeighbours)
{
    struct Case {
        const char* what;
        std::string bytes;
        UInt32 encoding;
        std::string text;
    };
    const Case cases[] = {
        {"qu’à la in Mac Roman", "Oui,qu\xD5\x88 la fin\n", kTextEncodingMacRoman, "Oui,qu’à la fin\n"},
        {"jusqu’à", "Date,jusqu\xD5\x88\n", kTextEncodingMacRoman, "Date,jusqu’à\n"},
        {"“à demain”", "Note,\xD2\x88 demain\xD3\n", kTextEncodingMacRoman, "Note,“à demain”\n"},
        {"“Étoile”", "Nom,\xD2\x83toile\xD3\n", kTextEncodingMacRoman, "Nom,“Étoile”\n"},
        {"‘à’", "Mot,\xD4\x88\xD5\n", kTextEncodingMacRoman, "Mot,‘à’\n"},
        {"Lyon—Évry", "Trajet,Lyon\xD1\x83vry\n", kTextEncodingMacRoman, "Trajet,Lyon—Évry\n"},
        {"C’è", "Frase,C\xD5\x8F un problema\n", kTextEncodingMacRoman, "Frase,C’è un problema\n"},
        {"[OPCIÓ…] in Windows Latin 1", "Ajuda,[OPCI\xD3\x85]\n", kTextEncodingWindowsLatin1, "Ajuda,[OPCIÓ…]\n"},
        {"„Fuß“", "Wort,\x84" "Fu\xDF\x93\n", kTextEncodingWindowsLatin1, "Wort,„Fuß“\n"},
        {"5 μm in UTF-8", "Taille,5 μm\n", kTextEncodingMacRoman, "Taille,5 μm\n"},
        {"10 kΩ", "R,10 kΩ\n", kTextEncodingMacRoman, "R,10 kΩ\n"},
        {"Δx", "Δx,0.5\n", kTextEncodingWindowsLatin1, "Δx,0.5\n"},
        {"Москва beside Latin words", "Moscou,Москва,Paris\n", kTextEncodingMacRoman, "Moscou,Москва,Paris\n"},
        {"Երևան", "Yerevan,Երևան\n", kTextEncodingMacRoman, "Yerevan,Երևան\n"},
        {"שלום between spaces", "Salut,hello שלום world\n", kTextEncodingWindowsLatin1, "Salut,hello שלום world\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const size_t copies : {size_t(1), size_t(5000)}) {
            SCOPED_TRACE(copies);
            EXPECT_EQ(Read(Repeat(c.bytes, copies), c.encoding), CellsMadeOf(Repeat(c.text, copies)));
        }
    }
}

// The encoding the user names for the file (grix-convert's --encoding chooses it for every file)
// is the one used, even for a file that is well-formed UTF-8 throughout; without the choice the
// stored code page is a default that such a file overrules. A byte-order mark still decides.
TEST_F(TextImportHost, TheEncodingTheUserChoseIsTheOneUsed)
{
    const std::string utf8 = "Zürich,Zoë\n";
    const std::string utf16 = Literal("\xFF\xFEZ\x00o\x00\xEB\x00,\x00\x16\x04\n\x00");
    struct Case {
        const char* what;
        std::string bytes;
        UInt32 encoding;
        bool chosen;
        std::string text;
    };
    const Case cases[] = {
        {"French in Mac Roman, chosen", "l\xD5\x8E" "cole,l\xD5\x8Equipe\nd\xD5\x83vreux,Zo\x8E\n", kTextEncodingMacRoman,
         true, "l’école,l’équipe\nd’Évreux,Zoé\n"},
        {"and as a default", "l\xD5\x8E" "cole,l\xD5\x8Equipe\nd\xD5\x83vreux,Zo\x8E\n", kTextEncodingMacRoman, false,
         "l’école,l’équipe\nd’Évreux,Zoé\n"},
        {"Mac Roman that is UTF-8 by chance, chosen", "qu\xD5\x88 la,Oui\n", kTextEncodingMacRoman, true,
         "qu’à la,Oui\n"},
        {"the same as a default", "qu\xD5\x88 la,Oui\n", kTextEncodingMacRoman, false, "qu’à la,Oui\n"},
        {"UTF-8, Windows Latin 1 chosen", utf8, kTextEncodingWindowsLatin1, true, "ZÃ¼rich,ZoÃ«\n"},
        {"UTF-8 as a default", utf8, kTextEncodingWindowsLatin1, false, utf8},
        {"a UTF-8 mark decides", "\xEF\xBB\xBF" + utf8, kTextEncodingWindowsLatin1, true, utf8},
        {"a UTF-16 mark decides", utf16, kTextEncodingMacRoman, true, "Zoë,Ж\n"},
        {"ASCII", "Name,City\nAnna,Paris\n", kTextEncodingMacRoman, true, "Name,City\nAnna,Paris\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mApp.SetImportEncodingChosen(c.chosen);
        EXPECT_EQ(Read(c.bytes, c.encoding), CellsMadeOf(c.text));
    }
}
