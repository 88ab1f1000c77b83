/*
 * Runs each row of a table through the exporter's and the importer's GetTextDelimiters with the
 * same callback data and expects the same two strings from both. The outputs start as the markers
 * D and E, so a result of D or E shows that the call left that delimiter alone. The exporter must
 * also hand back the column kind, and the importer must return true for kind 3, the space, and
 * false for the others.
 */
#include "plugins/common/SVExporter.h"
#include "plugins/common/SVImporter.h"

#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(ConstStr31Param s)
{
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

Handle HandleOf(const std::string& bytes)
{
    Handle h = nullptr;
    PtrToHand(bytes.data(), &h, long(bytes.size()));
    return h;
}

} // namespace

TEST(TextDelimiters, KindsBecomeDelimiterStrings)
{
    // A Str31 has room for 31 characters after its length byte, so 40 bytes show the cut.
    const std::string forty(40, 'x');
    struct Case {
        const char* what;
        SInt16 columnKind;
        SInt16 rowKind;
        const char* customColumn; // null: no handle
        const char* customRow;
        std::string column;
        std::string row;
    };
    const Case cases[] = {
        {"tab and return", 1, 4, nullptr, nullptr, "\t", "\r"},
        {"comma", 2, 4, nullptr, nullptr, ",", "\r"},
        {"space", 3, 4, nullptr, nullptr, " ", "\r"},
        {"custom", 0, 0, ";;", "\r\n", ";;", "\r\n"},
        {"custom cut to 31 bytes", 0, 4, forty.c_str(), nullptr, std::string(31, 'x'), "\r"},
        {"custom without a handle is a tab", 0, 4, nullptr, nullptr, "\t", "\r"},
        {"empty custom", 0, 4, "", nullptr, "", "\r"},
        {"unknown kinds keep the defaults", 7, 9, nullptr, nullptr, "D", "E"},
        {"custom row without a handle keeps the default", 1, 0, nullptr, nullptr, "\t", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFCallbackData data {};
        SVDelimiters& d = data.record.delimiters;
        d.columnKind = c.columnKind;
        d.rowKind = c.rowKind;
        // An empty string still gets a handle, here one of no bytes, and yields an empty
        // delimiter; null means no handle and yields a tab.
        d.customColumn = c.customColumn ? HandleOf(c.customColumn) : nullptr;
        d.customRow = c.customRow ? HandleOf(c.customRow) : nullptr;

        Str31 column = {1, 'D'};
        Str31 row = {1, 'E'};
        UInt16 kind = 0;
        SVExporter::GetTextDelimiters(data, column, row, kind);
        EXPECT_EQ(Text(column), c.column);
        EXPECT_EQ(Text(row), c.row);
        EXPECT_EQ(kind, UInt16(c.columnKind));

        Str31 importColumn = {1, 'D'};
        Str31 importRow = {1, 'E'};
        EXPECT_EQ(SVImporter::GetTextDelimiters(data, importColumn, importRow), c.columnKind == 3);
        EXPECT_EQ(Text(importColumn), c.column);
        EXPECT_EQ(Text(importRow), c.row);

        // The handles belong to the test and go only after both calls have read them.
        if (d.customColumn)
            DisposeHandle(d.customColumn);
        if (d.customRow)
            DisposeHandle(d.customRow);
    }
}
