#include "plugins/common/SVNamedCells.h"

#include "framework/core/StHandleLocker.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>

void SVNamedCells::BeginSheet(const SVSheetName* name)
{
    mSheet.clear();
    if (!name || !name->name)
        return;
    StHandleLocker lock(name->name);
    mSheet = grix::text::ToUTF8(reinterpret_cast<const UniChar*>(*name->name),
                                size_t(GetHandleSize(name->name)) / sizeof(UniChar));
}

void SVNamedCells::Add(GridCell cell, const std::string& detail)
{
    ++mCount;
    if (mNamed.size() < kNamedCells)
        mNamed.push_back({CellReference(mSheet, cell), detail});
}

std::string SVNamedCells::ColumnName(UInt32 column)
{
    std::string name;
    for (UInt32 n = column; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

std::string SVNamedCells::Grouped(UInt32 number)
{
    std::string digits = std::to_string(number);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

std::string SVNamedCells::QuotedSheet(const std::string& sheet)
{
    // Letters of any script, digits, '_' and '.' stand as they are; anything else needs quotes.
    const bool plain = std::all_of(sheet.begin(), sheet.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_'
            || c == '.';
    });
    if (plain)
        return sheet;
    std::string quoted = "'";
    for (char c : sheet) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

std::string SVNamedCells::CellReference(const std::string& sheet, GridCell cell)
{
    const std::string local = ColumnName(cell.column) + std::to_string(cell.row);
    return sheet.empty() ? local : QuotedSheet(sheet) + "!" + local;
}

std::string SVNamedCells::Sentence(std::string_view lead) const
{
    if (mCount == 0)
        return {};
    std::string sentence = std::string(lead) + " " + Grouped(mCount) + (mCount == 1 ? " cell: " : " cells: ");
    const UInt32 more = mCount - UInt32(mNamed.size());
    for (size_t i = 0; i < mNamed.size(); ++i) {
        if (i > 0)
            sentence += i + 1 == mNamed.size() && more == 0 ? " and " : ", ";
        sentence += mNamed[i].reference;
        if (!mNamed[i].detail.empty())
            sentence += " (" + mNamed[i].detail + ")";
    }
    if (more > 0)
        sentence += " and " + Grouped(more) + " more";
    return sentence + ".";
}
