#include "plugins/common/SVLostCharacters.h"

#include "framework/core/StHandleLocker.h"
#include "plugins/common/SVImporter.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>

void SVLostCharacters::BeginSheet(const SVSheetName* name)
{
    mSheet.clear();
    if (!name || !name->name)
        return;
    StHandleLocker lock(name->name);
    mSheet = grix::text::ToUTF8(reinterpret_cast<const UniChar*>(*name->name),
                                size_t(GetHandleSize(name->name)) / sizeof(UniChar));
}

void SVLostCharacters::Add(GridCell cell, ScriptCode script)
{
    ++mCount;
    if (mNamed.size() < kNamedCells)
        mNamed.push_back({CellReference(mSheet, cell), script});
}

std::string SVLostCharacters::EncodingName(ScriptCode script)
{
    switch (script) {
    case smRoman: return "Mac Roman";
    case smJapanese: return "Mac Japanese";
    case smTradChinese: return "Mac Traditional Chinese";
    case smKorean: return "Mac Korean";
    case smArabic: return "Mac Arabic";
    case smHebrew: return "Mac Hebrew";
    case smGreek: return "Mac Greek";
    case smCyrillic: return "Mac Cyrillic";
    case smThai: return "Mac Thai";
    case smSimpChinese: return "Mac Simplified Chinese";
    case smCentralEuroRoman: return "Mac Central European";
    default: return "the Mac encoding of script " + std::to_string(script);
    }
}

std::string SVLostCharacters::CellReference(const std::string& sheet, GridCell cell)
{
    std::string column;
    for (UInt32 n = cell.column; n > 0; n = (n - 1) / 26)
        column.insert(column.begin(), char('A' + (n - 1) % 26));
    const std::string local = column + std::to_string(cell.row);
    if (sheet.empty())
        return local;
    // Letters of any script, digits, '_' and '.' stand as they are; anything else needs quotes.
    const bool plain = std::all_of(sheet.begin(), sheet.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_'
            || c == '.';
    });
    if (plain)
        return sheet + "!" + local;
    std::string quoted = "'";
    for (char c : sheet) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'!" + local;
}

std::string SVLostCharacters::Message() const
{
    if (mCount == 0)
        return {};
    std::string message = "Characters their encoding cannot hold were replaced in " + std::to_string(mCount)
        + (mCount == 1 ? " cell: " : " cells: ");
    const UInt32 more = mCount - UInt32(mNamed.size());
    for (size_t i = 0; i < mNamed.size(); ++i) {
        if (i > 0)
            message += i + 1 == mNamed.size() && more == 0 ? " and " : ", ";
        message += mNamed[i].reference + " (" + EncodingName(mNamed[i].script) + ")";
    }
    if (more > 0)
        message += " and " + std::to_string(more) + " more";
    return message + ".";
}

void SVLostCharacters::Report(SVParamBlock* params) const
{
    const std::string message = Message();
    if (!message.empty())
        CallBackSetError(params, message.c_str());
}
