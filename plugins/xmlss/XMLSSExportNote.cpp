/*
 * Gathers what an export lost, sheet by sheet, and joins it into one note; BeginSheet must come
 * before the cells and name losses of its sheet.
 */
#include "plugins/xmlss/XMLSSExportNote.h"

void XMLSSExportNote::BeginSheet(const SVSheetName* name)
{
    // LostNameCharacters takes the sheet's name from this collector, so it must be told of each
    // sheet even when no covered value follows.
    mCovered.BeginSheet(name);
    mLostCharacters.BeginSheet(name);
    mFalseLeapDays.BeginSheet(name);
    mUnkeptFonts.BeginSheet(name);
}

std::string XMLSSExportNote::Message() const
{
    std::string names;
    if (!mLostSheetNames.empty()) {
        const UInt32 count = UInt32(mLostSheetNames.size());
        names = "Characters XML cannot hold were written as U+FFFD in "
            + (count == 1 ? std::string("the name of 1 sheet: ") : "the names of " + SVNamedCells::Grouped(count) + " sheets: ");
        // Compares addresses, not texts, so a later name equal to the first still gets its comma.
        for (const std::string& name : mLostSheetNames)
            names += (&name == &mLostSheetNames.front() ? "" : ", ") + SVNamedCells::QuotedSheet(name);
        names += ".";
    }
    std::string message;
    for (const std::string& sentence :
         {mCovered.Listing("Values under a merged area, which the format does not hold, were left out in"),
          mLostCharacters.Listing("Characters XML cannot hold (control characters, unpaired surrogates) were "
                                  "written as U+FFFD in"),
          names,
          mFalseLeapDays.Listing("Excel's 29 February 1900, a day no other calendar holds, was written as 28 "
                                 "February in"),
          mUnkeptFonts.Message()}) {
        // Kinds of loss with no sentence leave no stray space, and the note is empty when all are.
        if (sentence.empty())
            continue;
        message += message.empty() ? "" : " ";
        message += sentence;
    }
    return message;
}
