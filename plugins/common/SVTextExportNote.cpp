/*
 * Gathers, sheet by sheet, what a text export could not write as shown, and joins it into one
 * message for the host. Each kind of loss has its own collector, and BeginSheet moves the four
 * that track sheets on together, so it has to come before the cells of a sheet are added. Message
 * asks each collector for its sentence, and Report passes the result on only when there is one.
 */
#include "plugins/common/SVTextExportNote.h"

#include "plugins/common/ExFormat.h"
#include "plugins/common/SVImporter.h"
#include "protocol/SVCellRecords.h"

#include <algorithm>

void SVTextExportNote::BeginSheet(const SVSheetName* name, GridCell origin)
{
    mLostCharacters.BeginSheet(name);
    mLeftOut.BeginSheet(name, origin);
    // LostName takes the sheet's name from this collector, so it too depends on this call coming
    // first.
    mFilledDates.BeginSheet(name);
    mUnkeptFonts.BeginSheet(name);
}

bool SVTextExportNote::IsFilledDate(const SVFCellText& text)
{
    const SVFCellAltData* value = text.altData;
    // textLength counts bytes, hence the factor. The exact length is also what makes it safe to
    // read kExFilledCellLength units below.
    if (!value || !text.text || text.textLength != kExFilledCellLength * sizeof(UniChar))
        return false;
    if (value->kind != kSVValueNumber && value->kind != kSVValueInteger && value->kind != kSVValueShortInteger)
        return false;
    const UniChar* units = static_cast<const UniChar*>(text.text);
    return SVFormatIsDate(value->formatFlags)
        && std::all_of(units, units + kExFilledCellLength, [](UniChar unit) { return unit == '#'; });
}

// "... in the names of 2 sheets: “日本” (ISO Latin 1), “Ω” (ISO Latin 1).", bounded as a listing is.
std::string SVTextExportNote::LostNamesSentence() const
{
    if (mLostNames.empty())
        return {};
    const size_t count = mLostNames.size();
    std::string sentence = "Characters their encoding cannot hold were replaced in the ";
    sentence += count == 1 ? "name of 1 sheet: " : "names of " + SVNamedCells::Grouped(UInt32(count)) + " sheets: ";
    for (size_t i = 0; i < count; ++i) {
        // The length is tested before a name is added, so the first sheet is named however long it
        // is, and the last one added may run past the limit. With 5 sheets and the limit passed
        // after 3, the sentence ends in "and 2 more".
        if (i > 0 && sentence.size() > SVNamedCells::kLongestListing) {
            sentence += " and " + SVNamedCells::Grouped(UInt32(count - i)) + " more";
            break;
        }
        sentence += i == 0 ? "" : ", ";
        sentence += "\xE2\x80\x9C" + mLostNames[i].first + "\xE2\x80\x9D (" + mLostNames[i].second + ")";
    }
    return sentence + ".";
}

std::string SVTextExportNote::Message() const
{
    std::string message;
    for (const std::string& sentence : {mLostCharacters.Listing(), LostNamesSentence(),
             mLeftOut.Sentence(mOutput == Output::kCopy ? "copied" : "written"),
             mFilledDates.Listing("Dates and times before 1900 or after the year 9999 show as \xE2\x80\x9C#\xE2\x80\x9D and "
                                  "were written so in"),
             mUnkeptFonts.Message()}) {
        if (sentence.empty())
            continue;
        message += message.empty() ? "" : " ";
        message += sentence;
    }
    return message;
}

void SVTextExportNote::Report(SVParamBlock* params) const
{
    const std::string message = Message();
    if (!message.empty())
        CallBackSetError(params, message.c_str());
}
