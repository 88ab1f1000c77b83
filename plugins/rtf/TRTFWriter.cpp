/*
 * Turns fonts, colours, paragraph settings and runs into Rich Text Format on the sink in mOut. The
 * output is made in two steps: paragraphs and runs go to a body stream, and their font and colour
 * lookups fill mFonts and mColors; then the frame, the tables and a copy of the body go to a
 * second sink. The tables must therefore follow the last run, and the defaults must stay the same
 * in between, because runs leave out what equals them. Run text takes one of two paths, symbol
 * font bytes or code page characters, and both escape braces and backslashes.
 */
#include "plugins/rtf/TRTFWriter.h"

#include "plugins/rtf/RTFScripts.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Text in this colour and a highlight in kWhite get no control word in RTF_BeginRun.
constexpr RGBColor kBlack {0, 0, 0};
constexpr RGBColor kWhite {0xFFFF, 0xFFFF, 0xFFFF};
constexpr char kHexDigits[] = "0123456789abcdef";

// A byte as a hexadecimal escape: backslash, apostrophe, two lower-case digits.
char* HexEscape(UInt8 byte, char* at)
{
    *at++ = '\\';
    *at++ = '\'';
    *at++ = kHexDigits[byte >> 4];
    *at++ = kHexDigits[byte & 0xF];
    // Exactly four characters and no NUL are written; the result points behind them, so calls can
    // be chained. Byte 0xE9 gives \'e9.
    return at;
}

// Twips from points.
long Twips(long points)
{
    // An inch has 72 points and 1440 twips, so 12 points become 240.
    return points * 20;
}

} // namespace

void TRTFWriter::SetDefaults(SInt16 defaultFont, SInt16 defaultLanguage)
{
    // Set this before the first run: RTF_BeginRun omits \f and \lang where they match these
    // values, and RTF_Begin later declares the same values for the whole document. A change in
    // between would alter the meaning of runs already written.
    mDefaultFont = defaultFont;
    mDefaultLanguage = defaultLanguage;
}

void TRTFWriter::Put(const char* text)
{
    // mOut is used unchecked here and below, so SetOutput must come first.
    mOut->Write(text, UInt32(std::strlen(text)));
}

void TRTFWriter::PutNumber(long value)
{
    // A 64-bit number needs at most 20 characters with its sign. to_chars adds no NUL, so the
    // length comes from its end pointer.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    mOut->Write(digits, UInt32(result.ptr - digits));
}

void TRTFWriter::PutWord(const char* word, long value)
{
    Put(word);
    PutNumber(value);
}

void TRTFWriter::PutEscaped(const UInt8* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const UInt8 byte = bytes[i];
        // The semicolon is included because it ends an entry of the font table; braces and
        // backslashes would be read as markup.
        if (byte == '\\' || byte == '{' || byte == '}' || byte == ';' || byte >= 0x80 || byte < 0x20) {
            char escape[4];
            HexEscape(byte, escape);
            mOut->Write(escape, sizeof escape);
        } else {
            mOut->WriteByte(byte);
        }
    }
}

void TRTFWriter::PutFontName(SInt16 fontNumber, const std::string& name)
{
    // In the code page of the font's character set, as readers take it; what the code page
    // lacks as its Unicode escape.
    RTFCodePage& codePage = CodePageOf(fontNumber);
    for (const UniChar unit : grix::text::ToUTF16(name)) {
        UInt8 bytes[RTFCodePage::kMaxBytes];
        if (const UInt32 count = codePage.Encode(unit, bytes); count > 0) {
            PutEscaped(bytes, count);
        } else {
            char escape[16];
            const int length = std::snprintf(escape, sizeof escape, "\\u%d?", int(SInt16(unit)));
            mOut->Write(escape, UInt32(length));
        }
    }
}

// Document frame

void TRTFWriter::RTF_Begin()
{
    // Character set 177 is Hebrew. The font table must be filled by now: without such a font the
    // lookup falls back to index 1, and with no font of that index to font number 0.
    const SInt16 hebrewFont = RTF_FindMacFont(RTF_FindDefFont(177));
    PutWord("{\\rtf1\\ansi\\uc", 1);
    PutWord("\\deff", mDefaultFont);
    PutWord("\\deflang", mDefaultLanguage);
    PutWord("\\deflangfe", RTF_FindLanguage(hebrewFont));
    Put("\r\n");
}

void TRTFWriter::RTF_End()
{
    Put("}\r\n");
}

void TRTFWriter::RTF_WriteFontTable()
{
    if (mFonts.IsEmpty())
        return;
    Put("{\\fonttbl");
    // The order of the entries does not matter, since runs refer to a font by the number after \f.
    // The character set written here tells readers how to decode the \' bytes in that font's runs.
    for (const TFont& font : mFonts.Entries()) {
        PutWord("{\\f", font.index);
        PutWord("\\fnil\\fcharset", font.charSet);
        Put(" ");
        PutFontName(font.key, font.name);
        Put(";}");
    }
    Put("}\r\n");
}

void TRTFWriter::RTF_WriteColorTable()
{
    if (mColors.IsEmpty())
        return;
    // Written by number: the entries hold 1 to n without gaps.
    std::vector<const TColor*> byIndex(mColors.Size());
    // Indices start at 1 and the vector at 0, hence the subtraction. A gap in the indices would
    // leave a null pointer for the loop below.
    for (const TColor& color : mColors.Entries())
        byIndex[size_t(color.index - 1)] = &color;
    // The semicolon directly after \colortbl is entry 0, the automatic colour. It makes the first
    // stored colour number 1, as the runs refer to it.
    Put("{\\colortbl;");
    for (const TColor* color : byIndex) {
        PutWord("\\red", color->key.red);
        PutWord("\\green", color->key.green);
        PutWord("\\blue", color->key.blue);
        Put(";");
    }
    Put("}\r\n");
}

void TRTFWriter::RTF_WriteInfo(const XHead&)
{
    LongDateTime now = 0;
    GetLongDateTime(&now);
    LongDateRec date {};
    LongSecondsToDate(&now, &date);
    Put("{\\info");
    // Both groups get the one time read above, so creation and revision time are equal.
    for (const char* group : {"{\\creatim", "{\\revtim"}) {
        Put(group);
        PutWord("\\yr", date.ld.year);
        PutWord("\\mo", date.ld.month);
        PutWord("\\dy", date.ld.day);
        PutWord("\\hr", date.ld.hour);
        PutWord("\\min", date.ld.minute);
        Put("}");
    }
    Put("{\\doccomm This document was created by Grix");
    // The short version string follows the four version bytes and the region code.
    if (Handle version = GetResource('vers', 1)) {
        const Size size = GetHandleSize(version);
        // Byte 6 is the length of the version string that starts at byte 7. The first test makes
        // sure the length byte exists, the second that the string ends inside the resource: a
        // length of 5 needs at least 12 bytes.
        if (size > 6 && 7 + Size(UInt8((*version)[6])) <= size) {
            Put(" ");
            PutEscaped(reinterpret_cast<const UInt8*>(*version + 7), UInt8((*version)[6]));
        }
        ReleaseResource(version);
    }
    // Closes the comment group and then the information group.
    Put("}\r\n}\r\n");
}

void TRTFWriter::RTF_WriteDocument(const XPage& page, const XHead& header)
{
    // Without the word readers use their own default tab width, so zero means no setting.
    if (header.defaultTab != 0)
        PutWord("\\deftab", Twips(header.defaultTab));
    PutWord("\\pgnstart", header.firstPage);
    PutWord("\\gutter", Twips(page.gutter));
    Put("\\viewkind1\\viewscale100");
    PutWord("\\ltrdoc\\paperw", Twips(page.paperWidth));
    PutWord("\\paperh", Twips(page.paperHeight));
    PutWord("\\margl", Twips(page.leftMargin));
    PutWord("\\margr", Twips(page.rightMargin));
    PutWord("\\margt", Twips(page.topMargin));
    PutWord("\\margb", Twips(page.bottomMargin));
    Put("\\widowctrl\\ftnbj\\aenddoc");
    // The section's settings repeat the page size and margins, as section values take precedence
    // over the document's.
    RTF_BeginSection(page);
    Put("\r\n");
}

void TRTFWriter::RTF_WriteNumbering()
{
    // One group for each of the nine outline levels. The \* lets readers that do not know the word
    // skip the group; 720 twips are half an inch.
    static const char* const kLevels[] = {
        "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}",
        "{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}",
        "{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}",
        "{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta )}}",
        "{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
        "{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
        "{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
        "{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
        "{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
    };
    for (const char* level : kLevels)
        Put(level);
    Put("\r\n");
}

void TRTFWriter::RTF_WriteBody(LStream& body)
{
    constexpr SInt32 kChunk = 16384;
    std::vector<char> chunk(kChunk);
    // The length is that of the stream, so what a sink still buffers must be flushed to it
    // beforehand. It is read once, before the copying starts.
    const SInt32 length = body.GetLength();
    body.SetMarker(0, streamFrom_Start);
    for (SInt32 done = 0; done < length;) {
        // The last piece is shorter: 40000 bytes are copied as 16384, 16384 and 7232. An empty
        // body skips the loop.
        const SInt32 count = std::min(kChunk, length - done);
        body.ReadBlock(chunk.data(), count);
        mOut->Write(chunk.data(), UInt32(count));
        done += count;
    }
}

void TRTFWriter::RTF_BeginSection(const XPage& page)
{
    PutWord("\\sectd\\endnhere\\sectdefaultcl\\headery", Twips(page.headerDistance));
    PutWord("\\footery", Twips(page.footerDistance));
    PutWord("\\guttersxn", Twips(page.gutter));
    PutWord("\\cols", page.columns);
    if (page.textFlow == 1)
        PutWord("\\stextflow", 4);
    else if (page.textFlow == 2)
        PutWord("\\stextflow", 2);
    PutWord("\\ltrsec\\pgwsxn", Twips(page.paperWidth));
    PutWord("\\pghsxn", Twips(page.paperHeight));
    PutWord("\\marglsxn", Twips(page.leftMargin));
    PutWord("\\margrsxn", Twips(page.rightMargin));
    PutWord("\\margtsxn", Twips(page.topMargin));
    PutWord("\\margbsxn", Twips(page.bottomMargin));
    // Ends the last control word; otherwise a digit at the start of the following text would join
    // its number.
    Put(" ");
}

// Paragraphs and runs

void TRTFWriter::RTF_BeginParagraph(const XRule& rule)
{
    // \pard resets the paragraph settings, so the indents, spacings and tab stops left out below
    // are back at their defaults and nothing carries over from the paragraph before.
    Put("\\pard");
    if (rule.paragraphStyle != -1)
        PutWord("\\s", rule.paragraphStyle);
    Put(rule.direction != 0 ? "\\rtlpar" : "\\ltrpar");
    static const char* const kAlignments[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    // An alignment outside 0 to 3 is written as left.
    Put(rule.alignment >= 0 && rule.alignment <= 3 ? kAlignments[rule.alignment] : "\\ql");
    if (rule.leftIndent != 0)
        PutWord("\\li", Twips(rule.leftIndent));
    if (rule.rightIndent != 0)
        PutWord("\\ri", Twips(rule.rightIndent));
    if (rule.firstIndent != 0)
        PutWord("\\fi", Twips(rule.firstIndent));

    // Plain values are tenths of a point: 10 gives 20 twips, one point. With unit -1 the factor is
    // 28.8 and the fraction is dropped, so 3 gives 86.
    const auto spacing = [](SInt16 value, SInt16 unit) -> long {
        return unit == -1 ? long(value * 28.8) : long(value) * 2;
    };
    if (const long before = spacing(rule.spaceBefore, rule.spaceBeforeUnit); before != 0)
        PutWord("\\sb", before);
    if (const long after = spacing(rule.spaceAfter, rule.spaceAfterUnit); after != 0)
        PutWord("\\sa", after);
    // The sign carries the meaning in \sl: positive is a minimum height, negative an exact one. In
    // mode -1 the value counts tenths of a line, and \slmult1 makes 240 a single line: 10 gives
    // 240 and 15 gives 360.
    long line = 0;
    if (rule.lineSpacingMode == 0)
        line = long(rule.lineSpacing) * 2;
    else if (rule.lineSpacingMode == 1)
        line = -(long(rule.lineSpacing) * 2);
    else
        line = long(rule.lineSpacing) * 24;
    if (line != 0) {
        PutWord("\\sl", line);
        PutWord("\\slmult", rule.lineSpacingMode == -1 ? 1 : 0);
    }

    // Limits the count to the size of the array, whatever tabCount says.
    const int tabs = std::min<int>(rule.tabCount, XRule::kMaxTabs);
    for (int i = 0; i < tabs; ++i) {
        const XTabStop& tab = rule.tabs[i];
        // Kind and leader words must precede \tx, which completes the tab stop they describe.
        // Other kinds get no word and are left-aligned.
        if (tab.kind == 1)
            Put("\\tqc");
        else if (tab.kind == 2)
            Put("\\tqr");
        else if (tab.kind == 4)
            Put("\\tqdec");
        switch (tab.leader) {
        case '-': Put("\\tlhyph"); break;
        case '.': Put("\\tldot"); break;
        case '_': Put("\\tlul"); break;
        case '=': Put("\\tleq"); break;
        default: break;
        }
        PutWord("\\tx", SInt16(Twips(tab.position)));
    }
    // The paragraph's background is white: looking it up puts white in the colour table.
    RTF_FindColor(kWhite);
    Put(" ");
}

void TRTFWriter::RTF_BeginRun(const XForm& form)
{
    // Opens a group that RTF_EndRun must close. \plain resets the character formatting, so the
    // words below are needed just where the form differs from the defaults.
    Put(RTF_IsRightToLeft(form.font) ? "{\\plain\\rtlch" : "{\\plain\\ltrch");
    if (form.characterStyle != -1)
        PutWord("\\cs", form.characterStyle);
    // The language follows from the font, not from a field of the form.
    if (const SInt16 language = RTF_FindLanguage(form.font); language != mDefaultLanguage)
        PutWord("\\lang", language);
    const TFont& font = mFonts.GetFont(form.font);
    if (font.index != mDefaultFont)
        PutWord("\\f", font.index);
    // The size is in tenths of a point and \fs counts half points: 120 gives 24, the size \plain
    // already sets, and so no word; 90 gives 18.
    if (const long halfPoints = form.size / 5; halfPoints != 24)
        PutWord("\\fs", halfPoints);
    if (font.charSet != 0)
        PutWord("\\cchs", font.charSet);
    if (form.kerning != 0)
        PutWord("\\kerning", form.kerning);

    static const std::pair<UInt32, const char*> kFaces[] = {
        {0x1, "\\b"}, {0x2, "\\i"}, {0x4, "\\ul"}, {0x8, "\\outl"}, {0x10, "\\shad"}, {0x80, "\\super"},
        {0x100, "\\sub"}, {0x800, "\\strike"}, {0x10000, "\\caps"}, {0x4000, "\\embo"}, {0x8000, "\\impr"},
        {0x20000, "\\scaps"}, {0x1000, "\\striked1"}, {0x2000, "\\v"}, {0x40, "\\expnd1"}, {0x20, "\\expnd-1"},
        {0x200, "\\ulw"}, {0x400, "\\uldb"},
    };
    // Faces combine: 0x3 writes \b\i. A bit without an entry in the table is ignored.
    for (const auto& [bit, word] : kFaces) {
        if (form.face & bit)
            Put(word);
    }
    // The lookup of black for the comparison enters it in the colour table too, and comparing
    // indices makes equal table entries count as the same colour.
    const SInt32 color = RTF_FindColor(form.color);
    if (color != RTF_FindColor(kBlack))
        PutWord("\\cf", color);
    const SInt32 highlight = RTF_FindColor(form.highlight);
    if (highlight != RTF_FindColor(kWhite))
        PutWord("\\highlight", highlight);
    Put(" ");
}

void TRTFWriter::RTF_EndRun()
{
    Put("}");
}

int TRTFWriter::RTF_SpecialChar(UniChar code)
{
    const char* word = nullptr;
    // The result counts the word without the space that ends it: code 9 gives 4 for \tab, code 13
    // gives 6, as its CR LF is included. Readers ignore that line break; it just splits the file
    // into lines.
    switch (code) {
    case 1:  // a picture: this export attaches none
    case 17: // a frame: none either
        return 0;
    case 2: word = "\\chftn"; break;
    case 5: word = "\\line"; break;
    case 6: word = "\\column"; break;
    case 7: word = "\\page"; break;
    case 8: word = "\\sect"; break;
    case 9: word = "\\tab"; break;
    case 13: word = "\r\n\\par"; break;
    case 26: word = "\\-"; break;
    // Writes the same word as code 2 but reports 0, where code 2 reports the length 6.
    case 27:
        Put("\\chftn ");
        return 0;
    default:
        // 16 ends a table cell or row (this export writes no tables); 29 is a
        // field whose kind this export never sets.
        return 1;
    }
    Put(word);
    Put(" ");
    return int(std::strlen(word));
}

// Characters

RTFCodePage& TRTFWriter::CodePageOf(SInt16 fontNumber)
{
    // Code pages are created on first use and kept by encoding, so fonts with the same encoding
    // share one. The reference stays valid when others are added, because the map owns them by
    // pointer.
    const TextEncoding encoding = FindWinEncoding(fontNumber);
    std::unique_ptr<RTFCodePage>& codePage = mCodePages[encoding];
    if (!codePage)
        codePage = std::make_unique<RTFCodePage>(encoding);
    return *codePage;
}

void TRTFWriter::WriteUnits(const XForm& form, const UniChar* units, UInt32 count)
{
    // Symbol fonts are told by the character set in the font table, since their bytes do not
    // belong to a code page.
    if (mFonts.GetFont(form.font).charSet == kRTFSymbolCharSet) {
        WriteSymbolUnits(units, count);
        return;
    }
    WriteCodePageUnits(form.font, units, count);
}

void TRTFWriter::WriteCodePageUnits(SInt16 fontNumber, const UniChar* units, UInt32 count)
{
    RTFCodePage& codePage = CodePageOf(fontNumber);
    char escaped[256];
    for (UInt32 i = 0; i < count; ++i) {
        if (const int length = RTF_CodeTranslate(codePage, units[i], escaped); length > 0)
            mOut->Write(escaped, UInt32(length));
    }
}

void TRTFWriter::WriteSymbolUnits(const UniChar* units, UInt32 count)
{
    // A symbol font's text is the bytes its characters stand for, never a word such as \rquote,
    // which readers take for a character of a code page.
    for (UInt32 i = 0; i < count;) {
        UInt8 byte;
        if (grix::fonts::SymbolFontByteOf(units[i], byte)) {
            if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '{' && byte != '}') {
                mOut->WriteByte(byte);
            } else {
                char escape[4];
                HexEscape(byte, escape);
                mOut->Write(escape, sizeof escape);
            }
            ++i;
            continue;
        }
        // Characters that stand for none (an arrow beside its bullets) are themselves, in a group of
        // the application font: a reader draws them from a face that has them.
        UInt32 end = i + 1;
        // Takes in neighbouring units that have no symbol byte, so that one group serves them
        // together. The scan starts at i + 1, which also guarantees progress.
        while (end < count && !grix::fonts::SymbolFontByteOf(units[end], byte))
            ++end;
        // The lookup enters the application font in the table that is written later. The group
        // limits the font change: after its brace the symbol font is in force again.
        PutWord("{\\f", RTF_FindFont(applFont));
        Put(" ");
        WriteCodePageUnits(applFont, units + i, end - i);
        Put("}");
        i = end;
    }
}

int TRTFWriter::RTF_CodeTranslate(RTFCodePage& codePage, UniChar unit, char* out)
{
    UInt8 bytes[RTFCodePage::kMaxBytes];
    UInt32 count = codePage.Encode(unit, bytes);
    char* at = out;
    if (count == 1) {
        const UInt8 byte = bytes[0];
        if (byte == '{' || byte == '\\' || byte == '}') {
            *at++ = '\\';
            *at++ = char(byte);
            *at = 0;
            return int(at - out);
        }
        static const char* const kWords[] = {"\\lquote ", "\\rquote ", "\\ldblquote ", "\\rdblquote ",
                                             "\\bullet ", "\\endash ", "\\emdash "};
        // Bytes 0x91 to 0x97 are the typographic quotes, bullet and dashes, in the order of
        // kWords: 0x93 picks entry 2, \ldblquote. The words end with a space so that a following
        // letter does not join them; \~ is a control symbol and needs none.
        const char* word = byte >= 0x91 && byte <= 0x97 ? kWords[byte - 0x91] : byte == 0xA0 ? "\\~" : nullptr;
        if (word) {
            std::strcpy(out, word);
            return int(std::strlen(word));
        }
        // What the code page holds is written as itself: printable ASCII as it stands, other bytes as
        // hexadecimal escapes, read in the font's character set.
        if (byte >= 0x20 && byte < 0x7F) {
            *at++ = char(byte);
            *at = 0;
            return 1;
        }
    }
    // Both bytes of a double-byte character are escaped, even when the second is printable ASCII,
    // since it could be a brace or a backslash.
    if (count > 0 && (count == 2 || bytes[0] >= 0x80)) {
        for (UInt32 i = 0; i < count; ++i)
            at = HexEscape(bytes[i], at);
        *at = 0;
        return int(at - out);
    }
    // What the code page lacks keeps its Unicode escape, followed by the one byte ("\\uc1") that
    // readers without Unicode show: a symbol font's private-use unit its low byte, a control
    // character itself, anything else '?'; so no text is lost.
    at += std::snprintf(at, 16, "\\u%d", int(SInt16(unit)));
    if (count == 1)
        at = HexEscape(bytes[0], at);
    else if (unit >= 0xF000 && unit <= 0xF0FF)
        at = HexEscape(UInt8(unit), at);
    else
        *at++ = '?';
    *at = 0;
    return int(at - out);
}

// Tables

SInt16 TRTFWriter::RTF_FindDefFont(SInt16 charSet) const
{
    // Zero stands for nothing found yet, which works because indices start at 1. The whole table
    // is searched for the lowest index.
    SInt32 best = 0;
    for (const TFont& font : mFonts.Entries()) {
        if (font.charSet == charSet && (best == 0 || font.index < best))
            best = font.index;
    }
    return best == 0 ? 1 : SInt16(best);
}

SInt16 TRTFWriter::RTF_FindMacFont(SInt32 index) const
{
    for (const TFont& font : mFonts.Entries()) {
        if (font.index == index)
            return font.key;
    }
    return 0;
}
