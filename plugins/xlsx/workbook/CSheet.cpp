/*
 * Builds a worksheet's record from its workbook entry and maps the state text to the enum.
 */
#include "plugins/xlsx/workbook/CSheet.h"

#include "plugins/xlsx/xml/XmlNodes.h"

// Members are initialised in declaration order: mPart copies the path before mRelationships takes
// it by move, so the two must not trade places.
CSheet::CSheet(CUnzipper& package, std::string id, std::string name, std::string sheetId, State state, std::string part)
    : mId(std::move(id)),
      mName(std::move(name)),
      mSheetId(std::move(sheetId)),
      mState(state),
      mPart(part),
      mRelationships(package, std::move(part))
{
}

CSheet::State SheetStateOf(std::string_view text)
{
    if (Compare(text, "hidden") == 0)
        return CSheet::State::kHidden;
    if (Compare(text, "veryHidden") == 0)
        return CSheet::State::kVeryHidden;
    return CSheet::State::kVisible;
}
