#include "plugins/rtf/tests/RTFTokenizer.h"
#include "toolbox/text/UTF8Text.h"

#include <cctype>
#include <cstdlib>

namespace rtftest {

namespace {

enum class Destination { kBody, kFontTable, kFontEntry, kColorTable, kInfo, kComment, kIgnored };

struct State {
    Destination destination = Destination::kBody;
    Format format;
    int unicodeSkip = 1;
};

class Reader {
public:
    explicit Reader(const std::string& rtf) : mText(rtf) {}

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
                stack.push_back(state);
                if (state.destination == Destination::kFontTable)
                    state.destination = Destination::kFontEntry;
                continue;
            }
            if (c == '}') {
                if (stack.empty())
                    return Fail("a closing brace without its group");
                if (state.destination == Destination::kFontEntry && fontIndex >= 0) {
                    if (!fontName.empty() && fontName.back() == ';')
                        fontName.pop_back();
                    mDoc.fonts[fontIndex] = fontName;
                    fontIndex = -1;
                    fontName.clear();
                }
                state = stack.back();
                stack.pop_back();
                if (stack.empty())
                    mClosed = true;
                continue;
            }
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
            if (mAt < mText.size() && mText[mAt] == ' ')
                ++mAt;
            if (word == "u") {
                Add(state, char16_t(UInt16(SInt16(value))));
                skip = state.unicodeSkip;
                continue;
            }
            skip = 0;
            Word(state, word, hasValue, value, fontIndex, color);
        }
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
            if (byte == ';') {
                mDoc.colors.push_back(color);
                color = Color {0, 0, 0};
            }
            break;
        case Destination::kComment:
            mDoc.comment += char(byte);
            break;
        case Destination::kBody:
            // Only spaces and tabs stand unescaped between words in our output.
            Add(state, char16_t(byte));
            break;
        default:
            break;
        }
    }

    void Word(State& state, const std::string& word, bool hasValue, long value, int& fontIndex, Color& color)
    {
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
        } else if (word == "tab") {
            Add(state, u'\t');
        } else if (word == "pard") {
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

    const std::string& mText;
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
