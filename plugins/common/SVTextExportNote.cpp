#include "plugins/common/SVTextExportNote.h"

#include "plugins/common/ExFormat.h"
#include "plugins/common/SVImporter.h"
#include "protocol/SVCellRecords.h"

#include <algorithm>

void SVTextExportNote::BeginSheet(const SVSheetName* name, GridCell origin)
{
    mLostCharacters.BeginSheet(name);
    mLeftOut.BeginSheet(name, origin);
    mFilledDates.BeginSheet(name);
}

bool SVTextExportNote::IsFilledDate(const SVFCellText& text)
{
    const SVFCellAltData* value = text.altData;
    if (!value || !text.text || text.textLength != kExFilledCellLength * sizeof(UniChar))
        return false;
    if (value->kind != kSVValueNumber && value->kind != kSVValueInteger && value->kind != kSVValueShortInteger)
        return false;
    const UniChar* units = static_cast<const UniChar*>(text.text);
    return SVFormatIsDate(value->formatFlags)
        && std::all_of(units, units + kExFilledCellLength, [](UniChar unit) { return unit == '#'; });
}

std::string SVTextExportNote::Message() const
{
    std::string message;
    for (const std::string& sentence : {mLostCharacters.Listing(),
             mLeftOut.Sentence(mOutput == Output::kCopy ? "copied" : "written"),
             mFilledDates.Listing("Dates and times before 1900 or after the year 9999 show as \xE2\x80\x9C#\xE2\x80\x9D and "
                                  "were written so in")}) {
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
