// The font panel's list of font substitutions: one row per entry, the name
// to replace on the left and its replacement on the right, in the order of
// the names. The list edits a copy of a slot's substitutions that the panel
// writes back on OK.
#pragma once

#include "app/CTextTableView.h"

#include "foundation/SVFontPrefInfo.h"

class CFontMatchListView : public CTextTableView {
public:
    static constexpr ClassIDT class_ID = 'FMtV';
    /// The rows' height, or more where the font's line needs it.
    static constexpr UInt16 kRowHeight = 18;

    /// The text table's layout data.
    explicit CFontMatchListView(LStream* inStream);
    ~CFontMatchListView() override;

    /// The list shows a copy of the entries (null: an empty list); one row per entry.
    void SetStorage(const SVFontMatchList* inList);
    /// Adds an entry in its place by name; answers its row.
    TableIndexT AddMatch(const MtchDefs& inEntry);
    /// The entry of a row; false outside the rows.
    bool GetMatch(TableIndexT inRow, MtchDefs& outEntry) const;
    /// Replaces a row's entry, which moves to its place by name; answers its new row (0: none).
    TableIndexT ReplaceMatch(TableIndexT inRow, const MtchDefs& inEntry);
    /// Removes a row's entry.
    void RemoveMatch(TableIndexT inRow);
    /// The row of the entry whose name is the key (a counted string, case ignored); 0: none.
    TableIndexT FindMatch(ConstStr255Param inName) const;
    /// The entries; with inRelease the caller owns them and the list starts afresh empty.
    SVFontMatchList* GetArray(bool inRelease);
    /// The selected row; 0 when there is none.
    TableIndexT GetSelectedRow() const;
    void SelectRow(TableIndexT inRow);

    /// Scrolls to the first entry whose name begins with the typed text (case ignored),
    /// else to the last row.
    void DoStringSelection(const UInt8* inText, UInt32 inLength) override;
    /// The rows grow to the font's line where it needs more than they have.
    void SetTextTraits(const TextTraitsRecord* inTraits) override;

protected:
    void FinishCreateSelf() override;
    bool ClickSelect(const STableCell& inCell, const SMouseDownEvent& inMouseDown) override;
    /// A white box with a border and a line between the two columns, the rows inside.
    void DrawSelf() override;
    void DrawCell(const STableCell& inCell, const Rect& inLocalRect) override;

private:
    /// As many rows as entries.
    void SyncRows();

    SVFontMatchList* mMatches = nullptr;
};
