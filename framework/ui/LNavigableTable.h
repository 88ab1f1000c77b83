// Keyboard navigation for a table: Home, End, Page Up and Page Down scroll it,
// and typed characters, collected until half a second passes without one,
// scroll to the first cell whose data is the typed text.
#pragma once

#include "framework/ui/LCommander.h"
#include "framework/ui/LPeriodical.h"

#include <memory>

class LTableView;
class LNavigableTable;

class LNavTableTypingTimeout : public LPeriodical {
public:
    /// Typed text is at most this long; characters typed beyond it are dropped.
    static constexpr UInt8 kMaxTyped = 255;

    LNavTableTypingTimeout(LNavigableTable* inTable, UInt32 inDelayTicks);

    /// Adds the character to the typed text and arms the time-out.
    void AddChar(UInt8 inChar);
    void Enable();
    /// Disarms and forgets the typed text.
    void Disable();
    void SpendTime(const EventRecord& inMacEvent) override;
    /// When the typed text goes to the table (none while nothing was typed).
    UInt32 Deadline() const override { return mDeadline ? mDeadline : kNoDeadline; }
    ConstStr255Param GetTypedText() const { return mTyped; }

private:
    LNavigableTable* mTable;
    UInt32 mDelay;
    UInt32 mDeadline = 0;
    Str255 mTyped = {0};
};

class LNavigableTable : public LCommander {
public:
    static constexpr UInt32 kTypingDelayTicks = 30;

    LNavigableTable(LTableView* inTable, LCommander* inSuper);
    ~LNavigableTable() override;

    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override;
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;

    virtual void DoNavigationKey(const EventRecord& inKeyEvent);
    virtual void DoTypeSelection(const EventRecord& inKeyEvent);
    /// Scrolls to the first cell whose data is the text, else to the last row; the selection stays.
    virtual void DoStringSelection(const UInt8* inText, UInt32 inLength);

    LNavTableTypingTimeout* GetTypingTimeout() const { return mTimeout.get(); }

protected:
    void BeTarget() override {}
    void DontBeTarget() override {}

private:
    LTableView* mTable;
    std::unique_ptr<LNavTableTypingTimeout> mTimeout;
};
