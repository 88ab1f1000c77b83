// Workbooks saved through the real AppleWorks exporters and opened again
// through the real importers: values, texts and styles come back; sheet names
// become safe file names; the chosen file is replaced only by a complete
// one and no other file is replaced; what does not fit is reported.
#include "plugins/appleworks/tests/AWHostTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace awtest;

namespace {

namespace fs = std::filesystem;

// A cell's value and its number format as the host keeps them.
struct Value {
    UInt8 kind = kSVValueText;
    double number = 0;
    SInt32 integer = 0;
    UInt32 flags = kSVFormatGeneral;
    UInt8 decimals = 0;
};

class AWExport : public HostFixture {
protected:
    void TearDown() override
    {
        SVCallbacks::SetCurrentDocument(nullptr);
        HostFixture::TearDown();
    }

    SInt32 Call(SVCallbackProc proc, const std::function<void(SVFCallbackRecord&)>& fill)
    {
        SVFCallbackData data {};
        fill(data.record);
        proc(&data);
        return data.error;
    }

    void AddSheet(const std::u16string& name)
    {
        Handle handle = nullptr;
        PtrToHand(name.data(), &handle, long(name.size() * 2));
        SVSheetName sheetName{handle, 0};
        ASSERT_EQ(Call(SVCallbacks::AddSheet, [&](SVFCallbackRecord& r) { r.sheet.name = &sheetName; }), noErr);
        DisposeHandle(handle);
    }

    void AddCell(UInt16 row, UInt16 column, const std::u16string& text, const Value& value = {},
        const SVFCellStyle* style = nullptr, const SVFTextStyle* textStyle = nullptr)
    {
        SVFCellAltData number {};
        number.kind = value.kind;
        number.formatFlags = value.flags;
        number.decimals = value.decimals;
        if (value.kind == kSVValueNumber)
            number.value.number = value.number;
        else if (value.kind == kSVValueInteger)
            number.value.integer = value.integer;
        else if (value.kind == kSVValueBoolean || value.kind == kSVValueError)
            number.value.bytes[0] = UInt8(value.integer);
        SVFFormatRun run {};
        if (textStyle)
            run.style = *textStyle;
        else
            run.style.size = 90;
        SVFCellText cellText {};
        cellText.text = const_cast<char16_t*>(text.data());
        cellText.textLength = UInt32(text.size() * 2);
        cellText.textEncoding = kSVFirstUnicodeEncoding;
        cellText.runs = &run;
        cellText.runCount = 1;
        cellText.altData = &number;
        ASSERT_EQ(Call(SVCallbacks::AddCell, [&](SVFCallbackRecord& r) {
            r.cell.content = {const_cast<SVFCellStyle*>(style), &cellText};
            r.cell.location = {row, column};
        }), noErr);
    }

    void Finish()
    {
        SVCallbacks::FinalizeImport();
        mSource->SelectSheet(1);
    }

    SInt32 Export(const std::string& name, UInt16 format, bool allSheets = true)
    {
        for (SInt32 i = 1; i <= mSource->GetSheetCount(); ++i)
            mSource->GetSheet(i)->SetExportArea(kSVWholeSheet);
        mSource->ResetExportCursors();
        SVCallbacks::SetCurrentDocument(mSource.get());
        const SInt32 result = mHost.ExportToFileByType(SpecIn(mScratch.Path(), name), format, allSheets);
        SVCallbacks::FinalizeExport();
        SVCallbacks::SetCurrentDocument(nullptr);
        return result;
    }

    std::unique_ptr<SVDocument> Reopen(const fs::path& folder, const std::string& name, SInt32 expected = noErr)
    {
        auto document = std::make_unique<SVDocument>(&mHost);
        const FSSpec file = SpecIn(folder, name);
        SInt32 result;
        try {
            result = document->ImportDocument(&file);
        } catch (const LException& e) {
            result = e.GetErrorCode();
        }
        EXPECT_EQ(result, expected) << name;
        return document;
    }

    std::vector<std::string> Files(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("._", 0) != 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    void Begin()
    {
        SVCallbacks::SetCurrentDocument(mSource.get());
    }

    std::unique_ptr<SVDocument> mSource = std::make_unique<SVDocument>(nullptr);
};

} // namespace

TEST_F(AWExport, ValuesTextsAndStylesComeBack)
{
    for (UInt16 format : {UInt16(6), UInt16(5)}) {
        SCOPED_TRACE(format == 6 ? "AppleWorks 6" : "AppleWorks 5");
        mSource = std::make_unique<SVDocument>(nullptr);
        Begin();
        AddSheet(u"Data");
        SVFCellStyle right {};
        right.alignment = UInt8(kSVAlignRight << kSVHorizontalShift);
        right.leftRightLines = UInt8(kSVLineThin << 4);
        right.fillFlags = kSVStyleHasPattern;
        right.patternFore = {0xFFFF, 0, 0};
        SVFTextStyle bold {20, 140, kSVFaceBold | kSVFaceItalic, {0, 0, 0xFFFF}, 0};
        AddCell(1, 1, u"Hello", {}, &right, &bold);
        AddCell(2, 1, u"3.14", {kSVValueNumber, 3.14159, 0, kSVFormatFixed, 2});
        AddCell(3, 1, u"42", {kSVValueInteger, 0, 42, kSVFormatGeneral, 0});
        AddCell(4, 1, u"TRUE", {kSVValueBoolean, 0, 1, kSVFormatGeneral, 0});
        AddCell(5, 1, u"#DIV/0!", {kSVValueError, 0, 2, kSVFormatGeneral, 0});
        AddCell(6, 1, u"25.60%", {kSVValueNumber, 0.256, 0, kSVFormatPercent | kSVFormatFixed, 2});
        AddCell(7, 1, u"1 1/2", {kSVValueNumber, 1.5, 0, kSVFormatFraction, 0}); // no such format: as text
        AddCell(1, 3, u"right column");
        const char areaName[] = "Totals";
        ASSERT_EQ(Call(SVCallbacks::AddNamedArea,
            [&](SVFCallbackRecord& r) { r.namedArea = {1, {2, 1}, {4, 1}, 6, areaName}; }), noErr);
        Finish();

        ASSERT_EQ(Export("Book", format), noErr);
        auto document = Reopen(mScratch.Path(), "Book");
        ASSERT_EQ(document->GetFileInfo().formatId, SInt16(format));
        auto cells = Cells(*document->GetSheet(1));
        EXPECT_EQ(cells[std::make_pair(UInt16(1), UInt16(1))].text, "Hello");
        EXPECT_EQ(cells[std::make_pair(UInt16(2), UInt16(1))].text, "3.14");
        EXPECT_DOUBLE_EQ(cells[std::make_pair(UInt16(2), UInt16(1))].value.number, 3.14159);
        EXPECT_EQ(cells[std::make_pair(UInt16(3), UInt16(1))].value.integer, 42);
        EXPECT_EQ(cells[std::make_pair(UInt16(4), UInt16(1))].text, "TRUE");
        EXPECT_EQ(cells[std::make_pair(UInt16(5), UInt16(1))].text, "#DIV/0!");
        EXPECT_EQ(cells[std::make_pair(UInt16(6), UInt16(1))].text, "25.60%");
        EXPECT_EQ(cells[std::make_pair(UInt16(7), UInt16(1))].text, "1 1/2");
        EXPECT_EQ(cells[std::make_pair(UInt16(1), UInt16(3))].text, "right column");

        const HostCell& hello = cells[std::make_pair(UInt16(1), UInt16(1))];
        EXPECT_EQ(hello.textStyle.face & (kSVFaceBold | kSVFaceItalic), kSVFaceBold | kSVFaceItalic);
        EXPECT_EQ(hello.textStyle.size, 140);
        EXPECT_EQ(hello.textStyle.font, 20);
        EXPECT_EQ(hello.textStyle.color.blue, 0xFFFF);
        EXPECT_EQ(hello.textStyle.color.red, 0);
        EXPECT_EQ((hello.style.alignment & kSVHorizontalMask) >> kSVHorizontalShift, kSVAlignRight);
        EXPECT_EQ(hello.style.leftRightLines >> 4, kSVLineThin);
        EXPECT_EQ(hello.style.patternFore.red, 0xFFFF);
        EXPECT_EQ(hello.style.patternFore.green, 0);

        SVNamedArea area {};
        ASSERT_TRUE(document->GetNamedAreaList().GetNamedArea(1, area));
        EXPECT_EQ(std::string(*area.name, size_t(GetHandleSize(area.name))), "Totals");
        EXPECT_EQ(area.area.bottomRight.row, 4);
        fs::remove(mScratch.Path() / "Book");
        fs::remove(mScratch.Path() / "._Book");
    }
}

TEST_F(AWExport, SheetsWithContentGoIntoAFolderUnderSafeNames)
{
    Begin();
    const std::u16string names[] = {u"Data", u"Data", u"../evil", u"a:b/c", u"\x01hidden", u".profile",
        u"A name much longer than any file name holds"};
    for (const std::u16string& name : names) {
        AddSheet(name);
        AddCell(1, 1, u"x");
    }
    AddSheet(u"Empty");
    Finish();
    ASSERT_EQ(Export("Budget", 6), noErr);
    const fs::path folder = mScratch.Path() / "Budget[from Excel]";
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Files(mScratch.Path()), (std::vector<std::string>{"Budget[from Excel]"}));
    EXPECT_EQ(Files(folder), (std::vector<std::string>{"-hidden", "A name much longer than any fil", "Data", "Data1",
                                 "__-evil", "_profile", "a-b-c"}));
    Reopen(folder, "Data1");
}

TEST_F(AWExport, OnlyTheChosenFileIsReplaced)
{
    Begin();
    AddSheet(u"One");
    AddCell(1, 1, u"a");
    AddSheet(u"Two");
    AddCell(1, 1, u"b");
    Finish();
    WriteFile(mScratch.Path() / "Book", "replace me");
    WriteFile(mScratch.Path() / "Book[from Excel]", "keep me");
    ASSERT_EQ(Export("Book", 6), noErr);
    std::ifstream kept(mScratch.Path() / "Book[from Excel]");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_TRUE(fs::is_directory(mScratch.Path() / "Book[from Excel]1"));

    // Again into the same folder: its documents are kept, the new ones take free names.
    ASSERT_EQ(Export("Book", 6), noErr);
    EXPECT_EQ(Files(mScratch.Path() / "Book[from Excel]1"), (std::vector<std::string>{"One", "One1", "Two", "Two1"}));

    // The current sheet alone replaces the chosen file, and nothing is left beside it.
    ASSERT_EQ(Export("Book", 6, false), noErr);
    EXPECT_EQ(Reopen(mScratch.Path(), "Book")->GetSheetCount(), 1);
    EXPECT_EQ(Files(mScratch.Path()), (std::vector<std::string>{"Book", "Book[from Excel]", "Book[from Excel]1"}));
}

TEST_F(AWExport, AFailedExportLeavesTheChosenFileAsItWas)
{
    Begin();
    AddSheet(u"One");
    AddCell(1, 1, u"a");
    Finish();
    SVCallbacks::SetCurrentDocument(nullptr); // every callback answers 'nilP'
    EXPECT_NE(mHost.ExportToFileByType(SpecIn(mScratch.Path(), "Book"), 6, true), noErr);
    EXPECT_TRUE(Files(mScratch.Path()).empty());

    WriteFile(mScratch.Path() / "Book", "keep me");
    EXPECT_NE(mHost.ExportToFileByType(SpecIn(mScratch.Path(), "Book"), 6, true), noErr);
    std::ifstream book(mScratch.Path() / "Book");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(book), {}), "keep me");
    EXPECT_EQ(Files(mScratch.Path()), std::vector<std::string>{"Book"});
}

TEST_F(AWExport, WhatDoesNotFitIsReported)
{
    Begin();
    AddSheet(u"Big");
    SVFTextStyle huge {20, 3000, 0, {0, 0, 0}, 0};
    AddCell(1, 1, std::u16string(300, u'x'), {}, nullptr, &huge);
    AddCell(16385, 1, u"beyond the last row");
    ASSERT_EQ(Call(SVCallbacks::AddColumn, [](SVFCallbackRecord& r) {
        r.column.column = 2;
        r.column.width = 700;
    }), noErr);
    const char areaName[] = "Far";
    ASSERT_EQ(Call(SVCallbacks::AddNamedArea,
        [&](SVFCallbackRecord& r) { r.namedArea = {1, {20000, 1}, {20001, 1}, 3, areaName}; }), noErr);
    Finish();
    EXPECT_EQ(Export("Big", 6), kErrExportShortened);
    auto document = Reopen(mScratch.Path(), "Big");
    auto cells = Cells(*document->GetSheet(1));
    const HostCell& cut = cells[std::make_pair(UInt16(1), UInt16(1))];
    EXPECT_EQ(cut.text.size(), 255u);
    EXPECT_EQ(cut.textStyle.size, 2550);
    EXPECT_EQ(cells.count(std::make_pair(UInt16(16385), UInt16(1))), 0u);
    EXPECT_EQ(document->GetNamedAreaList().GetCount(), 0u);
}
