// Writes Rich Text Format: the document frame, the font and colour tables,
// the information group, document and section settings, paragraph headers,
// run groups, control words for special characters, and every character as
// a Unicode escape with its code-page bytes.
#pragma once

#include "plugins/common/SVTextSink.h"
#include "plugins/rtf/RTFCodePage.h"
#include "plugins/rtf/RTFRecords.h"
#include "plugins/rtf/RTFTables.h"

#include <map>
#include <memory>

class TRTFWriter {
public:
    // Output goes to the sink set here (the body file, then the document).
    void SetOutput(SVTextSink* sink) { mOut = sink; }

    // The document's default font index and language ("\deff", "\deflang").
    void SetDefaults(SInt16 defaultFont, SInt16 defaultLanguage);

    // The document frame, in the order they are written.
    void RTF_Begin();
    void RTF_WriteFontTable();
    void RTF_WriteColorTable();
    void RTF_WriteInfo(const XHead& header);
    void RTF_WriteDocument(const XPage& page, const XHead& header);
    void RTF_WriteNumbering();
    // Copies the body from its start; its read error is thrown.
    void RTF_WriteBody(LStream& body);
    void RTF_End();

    void RTF_BeginSection(const XPage& page);
    void RTF_BeginParagraph(const XRule& rule);
    void RTF_BeginRun(const XForm& form);
    void RTF_EndRun();
    // A control word for a special character; 1 when code is none (the
    // caller writes it as text), 0 when handled without a control word,
    // otherwise the length of the control word.
    int RTF_SpecialChar(UniChar code);
    // The units of one run in the code page of the form's font; a symbol font's as the bytes they
    // stand for.
    void WriteUnits(const XForm& form, const UniChar* units, UInt32 count);

    // One unit as a Unicode escape followed by its code-page bytes as
    // hexadecimal escapes (or a character escape); out holds at least 256
    // bytes and gets a NUL-terminated string; the result is its length.
    int RTF_CodeTranslate(RTFCodePage& codePage, UniChar unit, char* out);

    SInt32 RTF_FindFont(SInt16 fontNumber) { return mFonts.GetFont(fontNumber).index; }
    SInt32 RTF_FindColor(const RGBColor& color) { return mColors.GetColor(color).index; }
    // The first font index with that character set; 1 when none has it.
    SInt16 RTF_FindDefFont(SInt16 charSet) const;
    // The Mac font of a font index; 0 when there is none.
    SInt16 RTF_FindMacFont(SInt32 index) const;

    const TFontArray& Fonts() const { return mFonts; }
    const TColorArray& Colors() const { return mColors; }
    // A font's name (UTF-8) inside the font table, with what would end the entry escaped.
    void PutFontName(SInt16 fontNumber, const std::string& name);

private:
    void Put(const char* text);
    // Bytes with what would end a group or a table entry, and any byte beyond ASCII, escaped.
    void PutEscaped(const UInt8* bytes, size_t count);
    void PutNumber(long value);
    // A control word and its number, e.g. "\fs" 24.
    void PutWord(const char* word, long value);
    RTFCodePage& CodePageOf(SInt16 fontNumber);
    void WriteCodePageUnits(SInt16 fontNumber, const UniChar* units, UInt32 count);
    void WriteSymbolUnits(const UniChar* units, UInt32 count);

    SVTextSink* mOut = nullptr;
    TFontArray mFonts;
    TColorArray mColors;
    SInt16 mDefaultFont = 1;
    SInt16 mDefaultLanguage = 1033;
    std::map<TextEncoding, std::unique_ptr<RTFCodePage>> mCodePages;
};
