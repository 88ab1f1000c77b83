/*
 * Turns resource source text into records of a resource fork image with a recursive-descent parser
 * that looks one token ahead. Advance reads the next token into mToken; the Parse methods test it,
 * consume it and append big-endian bytes to a buffer, and a finished resource joins the image. A
 * fault is thrown by Fail as a string and caught in Run, which turns it into a false result and a
 * message. The image and the dependency list belong to RezCompiler and outlive each parser, so
 * several sources add to one image, and resources finished before a fault stay in it.
 */
#include "tools/rez/RezCompiler.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iconv.h>
#include <sstream>

namespace {

// Included data files are refused past the resource format's data-area limit.
constexpr size_t kMaxIncludedFile = ResourceFork::kMaxDataArea;

// A character code fills both text and value: the text shows how many characters it had, the value
// lets it stand wherever a number may. The line is the one the token starts on.
struct Token {
    enum Kind { End, Word, Number, CharCode, String, Open, Close } kind = End;
    std::string text;   // word, or string bytes (Mac Roman), or char-code bytes
    int64_t value = 0;  // number or char code
    int line = 0;
};

// Parses one source. The text is held by reference and must outlive the parser.
class Parser {
public:
    Parser(const std::string& text, const std::string& fileName, ResourceForkImage& image,
           std::vector<std::string>& dependencies)
        : mText(text), mFileName(fileName), mImage(image), mDependencies(dependencies)
    {
    }

    bool Run(std::string& error)
    {
        try {
            // Loads the first token. From here on each Parse method starts with mToken on its
            // first token and leaves it on the first one it doesn't own.
            Advance();
            while (mToken.kind != Token::End)
                ParseResource();
            return true;
        } catch (const std::string& message) {
            error = message;
            return false;
        }
    }

private:
    // Gives messages such as "s.r:2: value 300 out of range", with the line of the current token.
    // Throwing a std::string matters, since Run catches nothing else.
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw mFileName + ":" + std::to_string(mToken.line) + ": " + message;
    }

    // Lexer
    void SkipSpaceAndComments()
    {
        while (mPos < mText.size()) {
            const char c = mText[mPos];
            if (c == '\n') {
                ++mLine;
                ++mPos;
            } else if (std::isspace(UInt8(c))) {
                ++mPos;
            } else if (c == '#' || (c == '/' && mPos + 1 < mText.size() && mText[mPos + 1] == '/')) {
                // Stops on the newline and leaves it for the next round, which counts the line.
                while (mPos < mText.size() && mText[mPos] != '\n')
                    ++mPos;
            } else {
                return;
            }
        }
    }

    // Mac Roman has one byte for a character and UTF-8 at least one, so the output never outgrows
    // the input: "é" goes from two bytes to the single byte 0x8E.
    std::string ToMacRoman(const std::string& utf8)
    {
        iconv_t cd = iconv_open("MACINTOSH", "UTF-8");
        if (cd == iconv_t(-1))
            Fail("no Mac Roman converter");
        std::string out(utf8.size() + 4, '\0');
        char* in = const_cast<char*>(utf8.data());
        size_t inLeft = utf8.size();
        char* outPtr = out.data();
        size_t outLeft = out.size();
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Closed before the result is tested, because Fail throws and would leave the converter
        // open.
        iconv_close(cd);
        if (result == size_t(-1))
            Fail("text has a character without a Mac Roman form");
        // iconv lowers outLeft by what it wrote, so this cuts the buffer to the converted bytes.
        out.resize(out.size() - outLeft);
        return out;
    }

    // Quoted text: UTF-8 converted to Mac Roman; \xHH gives a raw byte.
    std::string ReadQuoted(char quote)
    {
        // pending collects UTF-8 still to be converted, result the bytes that are final. They are
        // kept apart so that a \x byte never passes through the converter.
        std::string result, pending;
        ++mPos;
        for (;;) {
            // Text can't run over a line end; a newline inside it is written as \n.
            if (mPos >= mText.size() || mText[mPos] == '\n')
                Fail("text not closed");
            char c = mText[mPos++];
            if (c == quote)
                break;
            if (c != '\\') {
                pending += c;
                continue;
            }
            if (mPos >= mText.size())
                Fail("text not closed");
            c = mText[mPos++];
            switch (c) {
            case 'n': pending += '\n'; break;
            case 'r': pending += '\r'; break;
            case 't': pending += '\t'; break;
            case '0': pending += '\0'; break;
            case '\\': case '"': case '\'': pending += c; break;
            case 'x': {
                if (mPos + 2 > mText.size() || !std::isxdigit(UInt8(mText[mPos])) || !std::isxdigit(UInt8(mText[mPos + 1])))
                    Fail("\\x needs two hex digits");
                // The text before the raw byte is converted and appended first, to keep the order.
                // In "é\x01" result becomes 8E and then 01.
                result += ToMacRoman(pending);
                pending.clear();
                result += char(std::stoi(mText.substr(mPos, 2), nullptr, 16));
                mPos += 2;
                break;
            }
            default:
                Fail(std::string("unknown escape \\") + c);
            }
        }
        return result + ToMacRoman(pending);
    }

    // Replaces mToken with the next token. At the end of the text the fresh token keeps its kind
    // End, so calling again there does no harm.
    void Advance()
    {
        SkipSpaceAndComments();
        mToken = Token();
        // Set before the token is read, so that a fault inside it is reported on its own line.
        mToken.line = mLine;
        if (mPos >= mText.size())
            return;
        const char c = mText[mPos];
        if (c == '{' || c == '}') {
            mToken.kind = c == '{' ? Token::Open : Token::Close;
            ++mPos;
        } else if (c == '"') {
            mToken.kind = Token::String;
            mToken.text = ReadQuoted('"');
        } else if (c == '\'') {
            mToken.kind = Token::CharCode;
            mToken.text = ReadQuoted('\'');
            // The text is in Mac Roman by now, so its size in bytes is its number of characters.
            if (mToken.text.empty() || mToken.text.size() > 4)
                Fail("a character code has one to four characters");
            // The first character ends up highest: 'ab' becomes 0x6162. The cast keeps bytes above
            // 0x7F from being sign-extended over the ones before them.
            for (char ch : mToken.text)
                mToken.value = (mToken.value << 8) | UInt8(ch);
        } else if (std::isdigit(UInt8(c)) || c == '-') {
            // Takes in letters as well as digits, for hex numbers and so that something like 12ab
            // is refused as a whole and not split in two tokens.
            size_t end = mPos + 1;
            while (end < mText.size() && std::isalnum(UInt8(mText[end])))
                ++end;
            const std::string number = mText.substr(mPos, end - mPos);
            mPos = end;
            try {
                size_t used = 0;
                // Base 0 reads the prefix: 0x10 is 16, and a leading zero means octal, so 010 is
                // 8.
                mToken.value = std::stoll(number, &used, 0);
                // Joins leftover characters with the exceptions of stoll, for no digits or a value
                // too large, in the one message below.
                if (used != number.size())
                    throw 0;
            } catch (...) {
                Fail("bad number " + number);
            }
            mToken.kind = Token::Number;
        } else if (std::isalpha(UInt8(c))) {
            size_t end = mPos;
            while (end < mText.size() && (std::isalnum(UInt8(mText[end])) || mText[end] == '_'))
                ++end;
            mToken.kind = Token::Word;
            mToken.text = mText.substr(mPos, end - mPos);
            mPos = end;
        } else {
            Fail(std::string("unexpected character '") + c + "'");
        }
    }

    // Parser
    void Expect(Token::Kind kind, const char* what)
    {
        if (mToken.kind != kind)
            Fail(std::string("expected ") + what);
        Advance();
    }

    // Both bounds are allowed values. The range is tested before Advance, so the message names the
    // number's own line.
    int64_t Integer(int64_t low, int64_t high)
    {
        if (mToken.kind != Token::Number && mToken.kind != Token::CharCode)
            Fail("expected a number");
        const int64_t value = mToken.value;
        if (value < low || value > high)
            Fail("value " + std::to_string(value) + " out of range");
        Advance();
        return value;
    }

    std::string Text()
    {
        if (mToken.kind != Token::String)
            Fail("expected text in double quotes");
        // Copied before Advance overwrites the token.
        std::string text = mToken.text;
        Advance();
        return text;
    }

    // Writes the low bytes of value, highest first: 0x1234 in 2 bytes gives 12 34, and -1 in 1
    // byte gives FF. Callers check the range, as higher bits are dropped here.
    static void PutInt(std::vector<UInt8>& out, int64_t value, int bytes)
    {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out.push_back(UInt8(uint64_t(value) >> shift));
    }

    void PutPascal(std::vector<UInt8>& out, const std::string& text)
    {
        // The length goes into a single byte. The limit counts Mac Roman bytes, not those of the
        // UTF-8 source.
        if (text.size() > 255)
            Fail("a Pascal string holds at most 255 characters");
        out.push_back(UInt8(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }

    // Keeps the slash, so a name can be appended directly: "res/a.r" gives "res/". Without a slash
    // the result is empty and names are relative to the working directory.
    std::string FolderOfSource() const
    {
        const size_t slash = mFileName.rfind('/');
        return slash == std::string::npos ? std::string() : mFileName.substr(0, slash + 1);
    }

    void PutFile(std::vector<UInt8>& out, const std::string& name)
    {
        const std::string path = !name.empty() && name[0] == '/' ? name : FolderOfSource() + name;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            Fail("cannot read " + path);
        std::vector<UInt8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() > kMaxIncludedFile)
            Fail(path + " is too large for a resource");
        out.insert(out.end(), bytes.begin(), bytes.end());
        // Noted only once the file has been read and accepted.
        mDependencies.push_back(path);
    }

    // Spaces may stand anywhere, even inside a pair, since digits are paired only after the spaces
    // are gone: "0a 0B" and "0 a0B" both give 0A 0B. The digit check comes first, so stoi below
    // gets nothing but hex pairs.
    void PutHex(std::vector<UInt8>& out, const std::string& digits)
    {
        std::string clean;
        for (char c : digits) {
            if (std::isspace(UInt8(c)))
                continue;
            if (!std::isxdigit(UInt8(c)))
                Fail("hex data has a non-hex character");
            clean += c;
        }
        if (clean.size() % 2 != 0)
            Fail("hex data has an odd number of digits");
        for (size_t i = 0; i < clean.size(); i += 2)
            out.push_back(UInt8(std::stoi(clean.substr(i, 2), nullptr, 16)));
    }

    // A block of items, each "item { fields }", preceded by its count.
    void ParseCounted(std::vector<UInt8>& out, int64_t bias)
    {
        Expect(Token::Open, "{");
        // Items are gathered apart because the count stands before them but is known only after
        // the last. An align inside an item therefore pads relative to the first item, not to the
        // start of the resource.
        std::vector<UInt8> items;
        int64_t count = 0;
        while (mToken.kind != Token::Close) {
            if (mToken.kind != Token::Word || mToken.text != "item")
                Fail("expected item");
            Advance();
            Expect(Token::Open, "{");
            ParseFields(items);
            Expect(Token::Close, "}");
            ++count;
        }
        Advance();
        // The count has to fit 16 bits. With a bias of -1, two items are written as 1 and an empty
        // block as -1, which is FF FF.
        if (count + bias < -1 || count > 0xFFFF)
            Fail("too many items");
        PutInt(out, count + bias, 2);
        out.insert(out.end(), items.begin(), items.end());
    }

    // Reads fields up to the first token that isn't a word and leaves it to the caller to check
    // that it is the closing brace. Counted and sized blocks call back into this method, so they
    // nest.
    void ParseFields(std::vector<UInt8>& out)
    {
        while (mToken.kind == Token::Word) {
            const std::string field = mToken.text;
            Advance();
            // Each width takes the signed and the unsigned range together, so int8 -1 and int8 255
            // both write FF.
            if (field == "int8" || field == "byte")
                PutInt(out, Integer(-128, 255), 1);
            else if (field == "int16" || field == "word")
                PutInt(out, Integer(-32768, 65535), 2);
            else if (field == "int32" || field == "long" || field == "type")
                PutInt(out, Integer(INT32_MIN, UINT32_MAX), 4);
            else if (field == "pstring")
                PutPascal(out, Text());
            else if (field == "cstring") {
                const std::string text = Text();
                out.insert(out.end(), text.begin(), text.end());
                out.push_back(0);
            } else if (field == "chars") {
                const std::string text = Text();
                out.insert(out.end(), text.begin(), text.end());
            } else if (field == "hex")
                PutHex(out, Text());
            else if (field == "file")
                PutFile(out, Text());
            else if (field == "pad")
                out.insert(out.end(), size_t(Integer(0, 65536)), 0);
            else if (field == "align") {
                // Pads to a multiple of unit, counted from the start of the buffer being filled:
                // 21 bytes with align 4 get three zeros, 20 get none. Inside sized32 that buffer
                // starts after the length.
                const int64_t unit = Integer(1, 256);
                while (out.size() % size_t(unit) != 0)
                    out.push_back(0);
            } else if (field == "strings") {
                Expect(Token::Open, "{");
                std::vector<std::string> list;
                while (mToken.kind == Token::String)
                    list.push_back(Text());
                Expect(Token::Close, "}");
                if (list.size() > 0x7FFF)
                    Fail("too many strings");
                PutInt(out, int64_t(list.size()), 2);
                for (const std::string& text : list)
                    PutPascal(out, text);
            } else if (field == "sized32") {
                Expect(Token::Open, "{");
                // A buffer of its own, since the length precedes the content. The length leaves
                // out its own four bytes.
                std::vector<UInt8> block;
                ParseFields(block);
                Expect(Token::Close, "}");
                PutInt(out, int64_t(block.size()), 4);
                out.insert(out.end(), block.begin(), block.end());
            } else if (field == "count16")
                ParseCounted(out, 0);
            else if (field == "count16minus1")
                ParseCounted(out, -1);
            else
                Fail("unknown field " + field);
            // Tested after each field and at each nesting level, so a growing inner block is
            // stopped before it is copied to the outer one.
            if (out.size() > ResourceFork::kMaxDataArea)
                Fail("resource too large");
        }
    }

    // Reads the type, id, optional name, attributes and then the fields in braces. The record
    // joins the image only when all of it has been accepted.
    void ParseResource()
    {
        if (mToken.kind != Token::Word || mToken.text != "resource")
            Fail("expected resource");
        Advance();
        // Shorter codes are fine as numbers, but a type needs all four characters; a shorter name
        // is filled with spaces, as in 'STR '.
        if (mToken.kind != Token::CharCode || mToken.text.size() != 4)
            Fail("expected a four-character type such as 'STR#'");
        ResourceRecord record;
        record.type = ResType(mToken.value);
        Advance();
        record.id = ResID(Integer(-32768, 32767));
        if (mToken.kind == Token::String) {
            record.name = Text();
            if (record.name.size() > 255)
                Fail("a resource name holds at most 255 characters");
            // Kept apart from the text, so a resource named "" still counts as named.
            record.hasName = true;
        }
        // Attributes may come in any order, and repeating one changes nothing.
        while (mToken.kind == Token::Word) {
            const std::string attribute = mToken.text;
            if (attribute == "purgeable")
                record.attributes |= resPurgeable;
            else if (attribute == "locked")
                record.attributes |= resLocked;
            else if (attribute == "protected")
                record.attributes |= resProtected;
            else if (attribute == "preload")
                record.attributes |= resPreload;
            else if (attribute == "sysheap")
                record.attributes |= resSysHeap;
            else
                Fail("unknown attribute " + attribute);
            Advance();
        }
        Expect(Token::Open, "{");
        auto data = std::make_shared<std::vector<UInt8>>();
        ParseFields(*data);
        Expect(Token::Close, "} or a field");
        // The image also holds the records of sources compiled earlier, so a type and id must be
        // unique across all of them.
        for (const ResourceRecord& other : mImage.records) {
            if (other.type == record.type && other.id == record.id)
                Fail("resource defined twice");
        }
        record.length = data->size();
        record.bytes = data;
        mImage.records.push_back(std::move(record));
    }

    const std::string& mText;
    std::string mFileName;
    ResourceForkImage& mImage;
    std::vector<std::string>& mDependencies;
    // The first character not yet read; once a token is loaded, this is already behind it.
    size_t mPos = 0;
    int mLine = 1;
    Token mToken;
};

} // namespace

bool RezCompiler::Compile(const std::string& text, const std::string& fileName)
{
    Parser parser(text, fileName, mImage, mDependencies);
    return parser.Run(mError);
}

bool RezCompiler::CompileFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        mError = path + ": cannot read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Noted before compiling, so a source comes ahead of the files it includes and is listed even
    // when it has a fault.
    mDependencies.push_back(path);
    return Compile(text.str(), path);
}
