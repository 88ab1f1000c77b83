// Text files opened through the real text importer, as Grix runs it: each is
// read in its encoding: UTF-8 where it is UTF-8, else Mac Roman or Windows
// Latin 1, whichever reads its letters as letters, the code page the
// preferences keep where its bytes do not tell, or the one the user chose. The
// bytes are Python's codecs' for the texts beside them (text.encode('mac_roman'),
// 'cp1252', 'utf-16-le', ...).
#include "plugins/text/tests/TextAppHost.h"
#include "testing/Repeat.h"
#include "testing/WesternTexts.h"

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

template <size_t N>
std::string Literal(const char (&text)[N])
{
    return std::string(text, N - 1);
}

CellTexts CellsMadeOf(const std::string& text)
{
    return grixtest::CellsMadeOf<CellTexts::key_type>(text);
}

} // namespace

// French, German, Spanish and Portuguese in Mac Roman or Windows Latin 1 are read in their own
// page when the preferences keep Mac Roman (the application's tests read them as the preferences
// come, with Windows Latin 1), whatever pairs of their bytes are well-formed UTF-8 by chance (Mac
// Roman's apostrophe before an accented letter is an Armenian letter), small, past the encoding
// check's first read and with their letters only there, a stray byte of the other page read in
// theirs; UTF-8 is read as UTF-8 whatever the code page, with or without a stray byte, which shows
// as U+FFFD.
TEST_F(TextImportHost, ReadsEachFileInItsOwnPage)
{
    for (const grixtest::WesternTextFile& file : grixtest::WesternTextFiles()) {
        SCOPED_TRACE(file.what);
        EXPECT_EQ(Read(file.bytes, kTextEncodingMacRoman), CellsMadeOf(file.text));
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

// Mac Roman puts a no-break space before °, µ and ±, as French typography wants: the pair is
// well-formed UTF-8 (an IPA or modifier letter, 20ʡC), but one glued to digits tells nothing of
// UTF-8, and the letters of Windows Latin 1 (20Ê¡C) fit there worse than Mac Roman's signs.
TEST_F(TextImportHost, ANoBreakSpaceBeforeASignIsMacRoman)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Temp,20\xCA\xA1" "C\n", "Temp,20\u00A0°C\n"},
        {"Taille,5\xCA\xB5m\n", "Taille,5\u00A0µm\n"},
        {"Marge,3\xCA\xB1" "1\n", "Marge,3\u00A0±1\n"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        for (const size_t copies : {size_t(1), size_t(5000)})
            EXPECT_EQ(Read(Repeat(bytes, copies), kTextEncodingWindowsLatin1), CellsMadeOf(Repeat(text, copies)));
    }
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
