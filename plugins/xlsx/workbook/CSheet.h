// One importable worksheet of the workbook: its entry in the workbook part,
// its part in the package with that part's relationships, and what the
// import collects while reading it (its merged areas).
#pragma once

#include "plugins/xlsx/package/CRelationshipsTable.h"
#include "plugins/xlsx/workbook/CMergedCellsArray.h"
#include "plugins/xlsx/workbook/CTablesArray.h"

#include <memory>
#include <string>

class CSheet : public CBase {
public:
    enum class State : UInt8 { kVisible, kHidden, kVeryHidden };

    // The relationships of the part are read here (none when it has no relationships part).
    CSheet(CUnzipper& package, std::string id, std::string name, std::string sheetId, State state, std::string part);

    const std::string& Id() const { return mId; }
    const std::string& Name() const { return mName; } // UTF-8 as written
    const std::string& SheetId() const { return mSheetId; }
    State GetState() const { return mState; }
    const std::string& Part() const { return mPart; }
    const CRelationshipsTable& Relationships() const { return mRelationships; }
    CMergedCellsArray& MergedCells() { return mMergedCells; }
    CTablesArray& Tables() { return mTables; }

private:
    std::string mId;
    std::string mName;
    std::string mSheetId;
    State mState;
    std::string mPart;
    CRelationshipsTable mRelationships;
    CMergedCellsArray mMergedCells;
    CTablesArray mTables;
};

// "visible" (and anything unknown), "hidden", "veryHidden".
CSheet::State SheetStateOf(std::string_view text);
