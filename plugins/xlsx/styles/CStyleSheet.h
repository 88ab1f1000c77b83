// The style sheet of a workbook (xl/styles.xml): number formats by id,
// fonts, fills and borders by position, and the cell formats built from
// them, each resolved once into what the host takes (cell style, text style,
// number format engine). A workbook without a usable style sheet gets the
// default formats.
#pragma once

#include "plugins/common/ExFormat.h"
#include "plugins/xlsx/styles/CStyle.h"
#include "plugins/xlsx/styles/CTableStyles.h"
#include "plugins/xlsx/xml/XmlDocument.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class CFontMatcher;
class CUnzipper;

class CStyleSheet {
public:
    static constexpr const char* kStylesPart = "xl/styles.xml";

    // A cell format as the host takes it.
    struct Format {
        CStyle style;
        SVFCellStyle cellStyle {};
        SVFTextStyle textStyle {};
        ExFormat* numberFormat = nullptr; // owned by the style sheet, shared by formats of the same code
    };

    // Reads the style sheet and matches its fonts (which may throw the font
    // service's cancel). A missing or damaged styles part leaves it empty.
    // The part's own palette goes to the theme first, so that every colour
    // read after it (the shared strings' too) is resolved through it.
    CStyleSheet(CUnzipper& package, CTheme* theme, CFontMatcher& matcher);
    ~CStyleSheet();
    CStyleSheet(const CStyleSheet&) = delete;
    CStyleSheet& operator=(const CStyleSheet&) = delete;

    // The cell format of an index of "cellXfs". An index the style sheet does
    // not hold is damage of the cell alone: it gets the default format.
    const Format& GetFormat(SInt64 index);
    bool HasFormat(SInt64 index) const { return index >= 0 && size_t(index) < mCellXfs.size(); }

    size_t GetFontsCount() const { return mFonts.size(); }
    const CFont& GetIndexedFont(size_t index) const { return mFonts[index]; }
    // The number format of an id; null when neither built in nor defined.
    const CNumFmt* GetNumFmt(SInt64 id) const;
    // The engine for a number format (one per distinct code).
    ExFormat& FormatEngine(const CNumFmt& format);
    // The colour a number format's section names ([Color n] from the workbook's palette);
    // false, colour unchanged, for none.
    bool FormatColor(UInt8 colorIndex, RGBColor& color) const;
    const CTableStyles& TableStyles() const { return mTableStyles; }

private:
    void BuildNumFmtTable(const xmlNode* root);
    void BuildFontTable(const xmlNode* root);
    void BuildFillTable(const xmlNode* root);
    void BuildBorderTable(const xmlNode* root);
    static void ListXfs(const xmlNode* root, const char* listName, std::vector<const xmlNode*>& out);
    // Resolves a cell format; false when the index names no "xf".
    bool LoadStyle(CStyle& style, SInt64 index) const;
    // Copies the table entries the style's ids name; an id the tables do not
    // hold leaves what the style had (its cell style's entry, or the reset one).
    void CopyEntries(CStyle& style) const;
    void Finish(Format& format);

    const CTheme* mTheme;
    CFontMatcher& mMatcher;
    XmlDocument mDocument;
    std::map<SInt64, CNumFmt> mNumFmts;
    std::vector<CFont> mFonts;
    std::vector<CFill> mFills;
    std::vector<CBorder> mBorders;
    std::vector<const xmlNode*> mCellXfs;
    std::vector<const xmlNode*> mCellStyleXfs;
    std::vector<std::unique_ptr<Format>> mFormats; // by cell format index, made on first use
    std::unique_ptr<Format> mDefault;
    std::map<std::vector<UniChar>, std::unique_ptr<ExFormat>> mEngines;
    CTableStyles mTableStyles;
};
