/*
 * Loads the styles part once, builds lookup tables from it and resolves cell formats on demand.
 * The constructor fills the number formats by id and the fonts, fills and borders by position,
 * while the xf lists hold pointers into mDocument, which must therefore live as long as they do.
 * On the first request for an index, GetFormat has LoadStyle lay the cell format over its cell
 * style and Finish translate the result for the host, then stores it for later calls. Number
 * format engines belong to mEngines, and the formats only point to them.
 */
#include "plugins/xlsx/styles/CStyleSheet.h"

#include "foundation/CFile.h"
#include "framework/core/LException.h"
#include "plugins/common/ExFormatColor.h"
#include "plugins/xlsx/package/PartLoading.h"
#include "plugins/xlsx/styles/CFontMatcher.h"
#include "plugins/xlsx/theme/CTheme.h"
#include "plugins/xlsx/xml/Utf8.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <algorithm>

CStyleSheet::CStyleSheet(CUnzipper& package, CTheme* theme, CFontMatcher& matcher)
    : mTheme(theme), mMatcher(matcher)
{
    // Stays null when the part fails to load or has another root element. The steps below still
    // run: the built-in number formats are entered, while the fonts, fills, borders and xf lists
    // stay empty.
    const xmlNode* root = nullptr;
    if (LoadPartAsXml(package, kStylesPart, mDocument) == noErr && VerifyNode(mDocument.Root(), XmlNs::kSpreadsheet, "styleSheet"))
        root = mDocument.Root();
    if (theme)
        theme->LoadIndexedColors(root);
    BuildNumFmtTable(root);
    BuildFontTable(root);
    BuildFillTable(root);
    BuildBorderTable(root);
    ListXfs(root, "cellXfs", mCellXfs);
    ListXfs(root, "cellStyleXfs", mCellStyleXfs);
    // One empty slot for each cell xf, so the test in HasFormat against mCellXfs bounds mFormats
    // too.
    mFormats.resize(mCellXfs.size());
    mTableStyles.Build(GetResourceFolder(), root);
}

CStyleSheet::~CStyleSheet() = default;

void CStyleSheet::BuildNumFmtTable(const xmlNode* root)
{
    // Every id in this range gets an entry, even one without a built-in code; its code stays
    // empty, which means General.
    for (UInt16 id = 0; id < ExFormat::kInternalFormatCount; ++id) {
        CNumFmt format;
        format.id = SInt32(id);
        const unsigned char* builtIn = ExFormat::GetInternalFormat(id);
        // A built-in code is a counted string: byte 0 holds the length and the text starts at byte
        // 1, so 0.00 is stored as a 4 followed by its four characters.
        if (builtIn)
            AppendUtf8AsUtf16(std::string_view(reinterpret_cast<const char*>(builtIn + 1), builtIn[0]), format.code);
        mNumFmts[SInt64(id)] = std::move(format);
    }
    const xmlNode* list = root ? FindChildren(root, XmlNs::kSpreadsheet, "numFmts", true) : nullptr;
    for (const xmlNode* child = FirstElement(list); child; child = NextElement(child)) {
        if (!VerifyNode(child, XmlNs::kSpreadsheet, "numFmt"))
            continue;
        const std::optional<SInt64> id = GetPropAsLong(child, "numFmtId");
        if (!id)
            continue;
        CNumFmt format;
        // The clamp touches only the stored id; the map key below keeps the full 64-bit value,
        // which is what an xf's numFmtId is looked up by.
        format.id = SInt32(std::clamp<SInt64>(*id, INT32_MIN, INT32_MAX));
        AppendUtf8AsUtf16(GetProp(child, "formatCode").value_or(""), format.code);
        mNumFmts[*id] = std::move(format); // a workbook code replaces a built-in one of the same id
    }
}

void CStyleSheet::BuildFontTable(const xmlNode* root)
{
    const xmlNode* list = root ? FindChildren(root, XmlNs::kSpreadsheet, "fonts", true) : nullptr;
    for (const xmlNode* child = FirstElement(list); child; child = NextElement(child)) {
        if (!VerifyNode(child, XmlNs::kSpreadsheet, "font"))
            continue;
        CFont font;
        font.Apply(ReadFontProperties(child, mTheme));
        // Matched before it is stored, so the copies CopyEntries makes already carry their font
        // number.
        mMatcher.Match(font);
        // A font that sets no property still takes its place, because fontId counts positions;
        // dropping one would shift all later ids. The same holds for fills and borders.
        mFonts.push_back(std::move(font));
    }
}

void CStyleSheet::BuildFillTable(const xmlNode* root)
{
    const xmlNode* list = root ? FindChildren(root, XmlNs::kSpreadsheet, "fills", true) : nullptr;
    for (const xmlNode* child = FirstElement(list); child; child = NextElement(child)) {
        if (!VerifyNode(child, XmlNs::kSpreadsheet, "fill"))
            continue;
        CFill fill;
        fill.UpdateFill(child, mTheme);
        mFills.push_back(fill);
    }
}

void CStyleSheet::BuildBorderTable(const xmlNode* root)
{
    const xmlNode* list = root ? FindChildren(root, XmlNs::kSpreadsheet, "borders", true) : nullptr;
    for (const xmlNode* child = FirstElement(list); child; child = NextElement(child)) {
        if (!VerifyNode(child, XmlNs::kSpreadsheet, "border"))
            continue;
        CBorder border;
        border.UpdateBorder(child, mTheme);
        mBorders.push_back(border);
    }
}

void CStyleSheet::ListXfs(const xmlNode* root, const char* listName, std::vector<const xmlNode*>& out)
{
    const xmlNode* list = root ? FindChildren(root, XmlNs::kSpreadsheet, listName, true) : nullptr;
    for (const xmlNode* child = FirstElement(list); child; child = NextElement(child)) {
        // Other elements take no position: in a list of xf, something else, xf, the second xf has
        // index 1.
        if (VerifyNode(child, XmlNs::kSpreadsheet, "xf"))
            out.push_back(child);
    }
}

const CNumFmt* CStyleSheet::GetNumFmt(SInt64 id) const
{
    const auto found = mNumFmts.find(id);
    return found == mNumFmts.end() ? nullptr : &found->second;
}

void CStyleSheet::CopyEntries(CStyle& style) const
{
    if (const CNumFmt* format = GetNumFmt(style.numFmtId))
        style.numFmt = *format;
    if (style.fontId >= 0 && size_t(style.fontId) < mFonts.size())
        style.font = mFonts[size_t(style.fontId)];
    if (style.fillId >= 0 && size_t(style.fillId) < mFills.size())
        style.fill = mFills[size_t(style.fillId)];
    if (style.borderId >= 0 && size_t(style.borderId) < mBorders.size())
        style.border = mBorders[size_t(style.borderId)];
}

bool CStyleSheet::LoadStyle(CStyle& style, SInt64 index) const
{
    // Done before the index test, so a false return leaves the default format and nothing from an
    // earlier use.
    style.Reset();
    if (!HasFormat(index))
        return false;
    const xmlNode* xf = mCellXfs[size_t(index)];
    // A cell style the list does not hold is left out; the cell format still counts.
    if (const std::optional<SInt64> styleIndex = GetPropAsLong(xf, "xfId");
        styleIndex && *styleIndex >= 0 && size_t(*styleIndex) < mCellStyleXfs.size()) {
        style.LoadXf(mCellStyleXfs[size_t(*styleIndex)]);
        // Copied now and again after the cell format, so that a bad id falls back. With five
        // fonts, a cell style naming font 3 and a cell format naming font 9, the second copy finds
        // no entry and font 3 stays.
        CopyEntries(style);
    }
    style.LoadXf(xf);
    CopyEntries(style);
    return true;
}

ExFormat& CStyleSheet::FormatEngine(const CNumFmt& format)
{
    // Keyed by the code and not the id, so two ids with the same code share an engine.
    auto found = mEngines.find(format.code);
    if (found != mEngines.end())
        return *found->second;
    // The code itself is the format, built in or not.
    auto engine = std::make_unique<ExFormat>(
        std::u16string_view(reinterpret_cast<const char16_t*>(format.code.data()), format.code.size()));
    // The engine lives on the heap and stays put when the map grows, so this reference and the
    // pointers kept in formats remain valid.
    ExFormat& made = *engine;
    mEngines.emplace(format.code, std::move(engine));
    return made;
}

bool CStyleSheet::FormatColor(UInt8 colorIndex, RGBColor& color) const
{
    // Without a theme there is no workbook palette to ask, and IndexedColor supplies the entry.
    return ExFormatColor(colorIndex, color, [this](UInt16 index, RGBColor& entry) {
        return mTheme ? mTheme->GetIndexedColor(index, entry) : IndexedColor(index, entry);
    });
}

void CStyleSheet::Finish(Format& format)
{
    CStyle& style = format.style;
    mMatcher.Match(style.font); // a reset font has not been matched yet; the others answer from the cache
    // Expects the zeroed record Format starts with, since the pattern flag is only ever added and
    // bits outside the masks are kept.
    style.ApplyCellStyle(format.cellStyle);
    format.textStyle.font = style.font.fontNumber;
    format.textStyle.size = style.font.size;
    format.textStyle.face = style.font.NormalizedStyle();
    format.textStyle.color = style.font.color;
    format.textStyle.flags = style.font.IsSymbol() ? kSVTextSymbolFont : 0;
    format.numberFormat = &FormatEngine(style.numFmt);
}

const CStyleSheet::Format& CStyleSheet::GetFormat(SInt64 index)
{
    if (HasFormat(index)) {
        std::unique_ptr<Format>& slot = mFormats[size_t(index)];
        if (!slot) {
            // Built aside and stored only when complete: if Finish throws the user's cancel, the
            // slot stays empty rather than holding a half-made format.
            auto format = std::make_unique<Format>();
            LoadStyle(format->style, index);
            Finish(*format);
            slot = std::move(format);
        }
        return *slot;
    }
    // One default format serves every index outside the list, such as -1. It is made from a reset
    // style on the first such request.
    if (!mDefault) {
        auto format = std::make_unique<Format>();
        format->style.Reset();
        Finish(*format);
        mDefault = std::move(format);
    }
    return *mDefault;
}
