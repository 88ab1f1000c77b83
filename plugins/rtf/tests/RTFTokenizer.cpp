/*
 * A small RTF reader for tests: it parses a string into a Document with text, formats, fonts,
 * colours and tab stops to check against. Reader::Run splits the input into braces, escapes,
 * control words and plain bytes, and keeps a stack of states so that formatting and destination
 * end with their group. Control words change the state in Word, while bytes go through Character,
 * which sends them to the font name, colour, comment or body text. Body bytes are decoded by the
 * character set of the current font, so the font table must come before the text.
 */
#include "plugins/rtf/tests/RTFTokenizer.h"
#include "toolbox/text/UTF8Text.h"

#include <cctype>
#include <cstdlib>
#include <iconv.h>

namespace rtftest {

namespace {

// Where the bytes of the current group go. Text in kFontTable, kInfo and kIgnored is dropped.
enum class Destination { kBody, kFontTable, kFontEntry, kColorTable, kInfo, kComment, kIgnored };

// The Windows code page of an RTF character set, as iconv names it.
const char* CodePageOf(int charSet)
{
    switch (charSet) {
    case 128: return "CP932";
    case 129: return "CP949";
    case 134: return "CP936";
    case 136: return "CP950";
    case 161: return "CP1253";
    case 177: return "CP1255";
    case 178: return "CP1256";
    case 204: return "CP1251";
    case 222: return "CP874";
    case 238: return "CP1250";
    default: return "CP1252";
    }
}

bool IsDoubleByte(int charSet)
{
    // Japanese, Korean, simplified and traditional Chinese: the sets whose characters can take two
    // bytes.
    return charSet == 128 || charSet == 129 || charSet == 134 || charSet == 136;
}

// One character of a code page (one byte, or a lead and a trail byte) as UTF-16; U+FFFD when it has none.
char16_t Decode(const char* codePage, const std::string& bytes)
{
    iconv_t converter = iconv_open("UTF-16LE", codePage);
    if (converter == iconv_t(-1))
        return u'\uFFFD';
    char in[2] = {bytes[0], bytes.size() > 1 ? bytes[1] : '\0'};
    char* inAt = in;
    size_t inLeft = bytes.size();
    unsigned char out[4] = {};
    char* outAt = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    const size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    // Two of the four output bytes must be left, which means exactly one UTF-16 unit was produced.
    // A character that needs two units counts as undecodable, like an error.
    if (done == size_t(-1) || outLeft != 2)
        return u'\uFFFD';
    return char16_t(out[0] | out[1] << 8);
}

// What a group inherits from the one around it and gives back at its closing brace.
struct State {
    Destination destination = Destination::kBody;
    Format format;
    int unicodeSkip = 1;
};

class Reader {
public:
    explicit Reader(const std::string& rtf) : mText(rtf) {}

    // Works once per Reader, since the position and the document are not reset.
    Document Run()
    {
        std::vector<State> stack;
        State state;
        int fontIndex = -1;
        std::string fontName;
        Color color {0, 0, 0};
        int skip = 0; // characters still to skip after "\u"
        while (mAt < mText.size()) {
            const char c = mText[mAt++];
            if (c == '{') {
                // Saved before the destination changes, so the closing brace brings back the outer
                // one.
                stack.push_back(state);
                if (state.destination == Destination::kFontTable)
                    state.destination = Destination::kFontEntry;
                continue;
            }
            if (c == '}') {
                if (stack.empty())
                    return Fail("a closing brace without its group");
                // An entry is stored when its group closes, because the name comes after \f and
                // \fcharset. The semicolon that ends it is not part of the name.
                if (state.destination == Destination::kFontEntry && fontIndex >= 0) {
                    if (!fontName.empty() && fontName.back() == ';')
                        fontName.pop_back();
                    mDoc.fonts[fontIndex] = fontName;
                    fontIndex = -1;
                    fontName.clear();
                }
                state = stack.back();
                stack.pop_back();
                // Set when the outermost group closes. Input without a group leaves it false and
                // fails the check at the end.
                if (stack.empty())
                    mClosed = true;
                continue;
            }
            // Line breaks in the file are not text; a paragraph break comes from \par.
            if (c == '\r' || c == '\n')
                continue;
            if (c != '\\') {
                if (skip > 0) {
                    --skip;
                    continue;
                }
                Character(state, fontName, color, UInt8(c));
                continue;
            }
            if (mAt >= mText.size())
                return Fail("a backslash at the end");
            const char next = mText[mAt];
            if (!std::isalpha(UInt8(next))) {
                ++mAt;
                if (next == '\'') {
                    // Two digits must remain after the apostrophe.
                    if (mAt + 2 > mText.size())
                        return Fail("a cut hexadecimal escape");
                    const int byte = std::stoi(mText.substr(mAt, 2), nullptr, 16);
                    mAt += 2;
                    if (skip > 0) {
                        --skip;
                        continue;
                    }
                    Character(state, fontName, color, UInt8(byte));
                } else if (next == '*') {
                    // Marks a group that readers may skip. Nested groups inherit the state, so
                    // their text is dropped too.
                    state.destination = Destination::kIgnored;
                } else if (next == '~') {
                    Add(state, u'\u00A0');
                } else if (next == '-') {
                    // optional hyphen
                } else {
                    if (skip > 0) {
                        --skip;
                        continue;
                    }
                    // An escaped brace or backslash is text.
                    Character(state, fontName, color, UInt8(next));
                }
                continue;
            }
            std::string word;
            while (mAt < mText.size() && std::isalpha(UInt8(mText[mAt])))
                word += mText[mAt++];
            bool hasValue = false;
            long value = 0;
            const size_t numberStart = mAt;
            if (mAt < mText.size() && (mText[mAt] == '-' || std::isdigit(UInt8(mText[mAt])))) {
                ++mAt;
                while (mAt < mText.size() && std::isdigit(UInt8(mText[mAt])))
                    ++mAt;
                value = std::strtol(mText.c_str() + numberStart, nullptr, 10);
                hasValue = true;
            }
            // One space ends a control word and is not text; a second one would be.
            if (mAt < mText.size() && mText[mAt] == ' ')
                ++mAt;
            if (word == "u") {
                // The signed value is turned back into the unit: -3913 becomes 0xF0B7.
                Add(state, char16_t(UInt16(SInt16(value))));
                skip = state.unicodeSkip;
                continue;
            }
            skip = 0;
            Word(state, word, hasValue, value, fontIndex, color);
        }
        // Catches groups left open and input that had none.
        if (!stack.empty() || !mClosed)
            return Fail("groups do not balance");
        mDoc.balanced = true;
        return mDoc;
    }

private:
    using UInt8 = unsigned char;
    using UInt16 = unsigned short;
    using SInt16 = short;

    Document Fail(const std::string& why)
    {
        mDoc.balanced = false;
        // The position is just behind the last byte read. What was parsed so far stays in the
        // document.
        mDoc.error = why + " at byte " + std::to_string(mAt);
        return mDoc;
    }

    void Add(const State& state, char16_t unit)
    {
        if (state.destination == Destination::kBody)
            mDoc.text.push_back(Char {unit, state.format});
    }

    void Character(const State& state, std::string& fontName, Color& color, UInt8 byte)
    {
        switch (state.destination) {
        case Destination::kFontEntry:
            fontName += char(byte);
            break;
        case Destination::kColorTable:
            // Each semicolon completes a colour. The one directly after \colortbl stores black as
            // entry 0, so the number in \cf is an index into colors.
            if (byte == ';') {
                mDoc.colors.push_back(color);
                color = Color {0, 0, 0};
            }
            break;
        case Destination::kComment:
            mDoc.comment += char(byte);
            break;
        case Destination::kBody: {
            // A negative font means that none is set, and the document's default applies. A font
            // without a known character set is read as set 0, code page 1252.
            const auto found = mDoc.charSets.find(state.format.font >= 0 ? state.format.font : mDoc.defaultFont);
            const int charSet = found == mDoc.charSets.end() ? 0 : found->second;
            // ASCII needs no decoding, unless a lead byte is waiting: in Japanese, 0x83 0x41 is
            // one character although 0x41 alone is 'A'. Bytes 0xA1 to 0xDF of set 128 are
            // single-byte katakana and so do not start a pair.
            if (byte < 0x80 && mLead.empty()) {
                Add(state, char16_t(byte));
            } else if (IsDoubleByte(charSet) && mLead.empty() && !(byte >= 0xA1 && byte <= 0xDF && charSet == 128)) {
                mLead = std::string(1, char(byte)); // a lead byte: its trail byte comes next
            } else {
                Add(state, Decode(CodePageOf(charSet), mLead + char(byte)));
                mLead.clear();
            }
            break;
        }
        default:
            break;
        }
    }

    void Word(State& state, const std::string& word, bool hasValue, long value, int& fontIndex, Color& color)
    {
        // A word without a branch below changes nothing. A word without a number passes the value
        // 0.
        Format& f = state.format;
        if (word == "fonttbl") {
            state.destination = Destination::kFontTable;
        } else if (word == "colortbl") {
            state.destination = Destination::kColorTable;
        } else if (word == "info") {
            state.destination = Destination::kInfo;
        } else if (word == "doccomm") {
            state.destination = Destination::kComment;
        } else if (word == "deff") {
            mDoc.defaultFont = int(value);
        } else if (word == "f") {
            if (state.destination == Destination::kFontEntry)
                fontIndex = int(value);
            else
                f.font = int(value);
        } else if (word == "fcharset") {
            // Uses the index from the \f before it, so \f must come first in an entry.
            mDoc.charSets[fontIndex] = int(value);
        } else if (word == "red") {
            color.red = int(value);
        } else if (word == "green") {
            color.green = int(value);
        } else if (word == "blue") {
            color.blue = int(value);
        } else if (word == "uc") {
            state.unicodeSkip = int(value);
        } else if (word == "plain") {
            f = Format {};
        } else if (word == "b") {
            // \b without a number or with a nonzero one turns bold on, \b0 turns it off; the next
            // two work alike.
            f.bold = !hasValue || value != 0;
        } else if (word == "i") {
            f.italic = !hasValue || value != 0;
        } else if (word == "ul") {
            f.underline = !hasValue || value != 0;
        } else if (word == "fs") {
            f.halfPoints = int(value);
        } else if (word == "cf") {
            f.color = int(value);
        } else if (word == "par") {
            Add(state, u'\n');
        } else if (word == "line") {
            // Differs from the '\n' of \par, so tests can tell a break inside a paragraph from its
            // end.
            Add(state, u'\u2028');
        } else if (word == "tab") {
            Add(state, u'\t');
        } else if (word == "pard") {
            // Starts a new list for the paragraph, which stays empty if no \tx follows.
            if (state.destination == Destination::kBody)
                mDoc.tabStops.emplace_back();
        } else if (word == "tx") {
            if (!mDoc.tabStops.empty())
                mDoc.tabStops.back().push_back(int(value));
        } else if (word == "lquote") {
            Add(state, u'\u2018');
        } else if (word == "rquote") {
            Add(state, u'\u2019');
        } else if (word == "ldblquote") {
            Add(state, u'\u201C');
        } else if (word == "rdblquote") {
            Add(state, u'\u201D');
        } else if (word == "bullet") {
            Add(state, u'\u2022');
        } else if (word == "endash") {
            Add(state, u'\u2013');
        } else if (word == "emdash") {
            Add(state, u'\u2014');
        }
    }

    // A reference: the string must outlive the Reader, as it does in Parse.
    const std::string& mText;
    std::string mLead; // a double-byte character's lead byte
    size_t mAt = 0;
    Document mDoc;
    bool mClosed = false;
};

} // namespace

Document Parse(const std::string& rtf)
{
    return Reader(rtf).Run();
}

std::string Document::Utf8() const
{
    std::vector<UniChar> units;
    units.reserve(text.size());
    for (const auto& character : text)
        units.push_back(UniChar(character.unit));
    return grix::text::ToUTF8(units);
}

} // namespace rtftest
