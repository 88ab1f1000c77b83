#include "toolbox/ui/NavFolderList.h"

#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Theme.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace grix::ui {

namespace {

constexpr SInt16 kRowHeight = 18, kScrollWidth = 16;
constexpr MenuID kFolderMenuID = 32700;

fs::path& LastFolder()
{
    static fs::path folder;
    return folder;
}

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(UInt8(x)) < std::tolower(UInt8(y));
    });
}

} // namespace

FolderList::FolderList(WindowRef window, const Rect& popupBounds, const Rect& listFrame, FileFilter shows,
                       bool filesSelectable)
    : mWindow(window), mFrame(listFrame), mShows(std::move(shows)), mFilesSelectable(filesSelectable)
{
    mMenu = NewMenu(kFolderMenuID, reinterpret_cast<const unsigned char*>(""));
    InsertMenu(mMenu, hierMenu);
    CreatePopupButtonControl(window, &popupBounds, nullptr, kFolderMenuID, false, 0, 0, 0, &mPopup);
    const Rect scroll{listFrame.top, SInt16(listFrame.right - 1), listFrame.bottom,
                      SInt16(listFrame.right - 1 + kScrollWidth)};
    CreateScrollBarControl(window, &scroll, 0, 0, 0, VisibleRows(), true, ScrollAction, &mScroll);
    SetControlReference(mScroll, this);
}

FolderList::~FolderList()
{
    DisposeControl(mPopup);
    DisposeControl(mScroll);
    DisposeMenu(mMenu);
}

fs::path FolderList::StartFolder()
{
    std::error_code ec;
    return HasStartFolder() ? LastFolder() : fs::current_path(ec);
}

bool FolderList::HasStartFolder()
{
    std::error_code ec;
    return !LastFolder().empty() && fs::is_directory(LastFolder(), ec);
}

void FolderList::SetStartFolder(const fs::path& folder)
{
    LastFolder() = folder;
}

SInt16 FolderList::VisibleRows() const
{
    return SInt16(std::max(1, (mFrame.bottom - mFrame.top - 2) / kRowHeight));
}

void FolderList::Read()
{
    mEntries.clear();
    mAnchor = -1;
    std::error_code ec;
    for (fs::directory_iterator it(mFolder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code typeError;
        const bool folder = it->is_directory(typeError);
        if (typeError || (!folder && !it->is_regular_file(typeError)))
            continue;
        if (!folder && mShows && !mShows(it->path()))
            continue;
        mEntries.push_back(Entry{name, folder, false});
    }
    // Folders first, each group by name without regard to case, as a file list reads.
    std::sort(mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) {
        return a.folder != b.folder ? a.folder : LessIgnoringCase(a.name, b.name);
    });
}

void FolderList::RebuildMenu()
{
    DeleteMenuItems(mMenu, 1, CountMenuItems(mMenu));
    for (fs::path p = mFolder;; p = p.parent_path()) {
        const std::string name = p == p.root_path() ? p.string() : p.filename().string();
        CFStringRef text = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
        AppendMenuItemTextWithCFString(mMenu, text, 0, 0, nullptr);
        if (text)
            CFRelease(text);
        if (p == p.root_path() || p.parent_path() == p)
            break;
    }
    SetControlData(mPopup, 0, kControlPopupButtonMenuRefTag, sizeof mMenu, &mMenu);
    SetControl32BitValue(mPopup, 1);
}

std::vector<size_t> FolderList::Selected() const
{
    std::vector<size_t> chosen;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].selected)
            chosen.push_back(i);
    }
    return chosen;
}

void FolderList::Draw()
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(mWindow);
    const RGBColor white = Colour(ThemeColour::kContent), frame = Colour(ThemeColour::kControlFrame);
    Rect inner = mFrame;
    InsetRect(&inner, 1, 1);
    RGBForeColor(&white);
    PaintRect(&inner);
    RGBForeColor(&frame);
    FrameRect(&mFrame);
    RgnHandle clip = NewRgn(), savedClip = NewRgn();
    GetClip(savedClip);
    RectRgn(clip, &inner);
    SetClip(clip);
    const long first = GetControl32BitValue(mScroll);
    for (long row = first; row < long(mEntries.size()) && row < first + VisibleRows() + 1; ++row) {
        const Entry& e = mEntries[size_t(row)];
        const Rect r{SInt16(inner.top + (row - first) * kRowHeight), inner.left,
                     SInt16(inner.top + (row - first + 1) * kRowHeight), inner.right};
        const RGBColor back = Colour(e.selected ? ThemeColour::kHighlight : ThemeColour::kContent);
        RGBForeColor(&back);
        PaintRect(&r);
        const RGBColor ink = Colour(e.selected ? ThemeColour::kHighlightText
                                    : Selectable(e) ? ThemeColour::kControlText : ThemeColour::kMenuTextDisabled);
        const SInt16 baseline = SInt16(r.bottom - 5);
        DrawUTF8(FitUTF8(e.name, SInt16(r.right - r.left - 30), kSystemFontSize, false), SInt16(r.left + 6), baseline,
                 kSystemFontSize, false, ink);
        if (e.folder)
            DrawUTF8("\xE2\x96\xB8", SInt16(r.right - 14), baseline, kSystemFontSize, false, ink);
    }
    SetClip(savedClip);
    DisposeRgn(clip);
    DisposeRgn(savedClip);
    SetPort(saved);
}

void FolderList::Refreshed()
{
    SetControl32BitMaximum(mScroll, std::max<long>(0, long(mEntries.size()) - VisibleRows()));
    SetControlViewSize(mScroll, VisibleRows());
    Draw();
}

void FolderList::Enter(const fs::path& folder)
{
    mFolder = folder;
    SetStartFolder(folder);
    Read();
    RebuildMenu();
    SetControl32BitValue(mScroll, 0);
    Refreshed();
}

void FolderList::ScrollTo(long row)
{
    const long first = GetControl32BitValue(mScroll);
    if (row < first)
        SetControl32BitValue(mScroll, row);
    else if (row >= first + VisibleRows())
        SetControl32BitValue(mScroll, row - VisibleRows() + 1);
}

void FolderList::SelectOnly(long row)
{
    for (Entry& e : mEntries)
        e.selected = false;
    if (row >= 0 && row < long(mEntries.size()) && Selectable(mEntries[size_t(row)])) {
        mEntries[size_t(row)].selected = true;
        mAnchor = row;
        ScrollTo(row);
    }
    Refreshed();
}

void FolderList::ScrollAction(ControlRef control, ControlPartCode part)
{
    auto* list = static_cast<FolderList*>(GetControlReference(control));
    if (!list)
        return;
    const SInt32 page = std::max<SInt32>(1, list->VisibleRows() - 1);
    const SInt32 step = part == kControlUpButtonPart ? -1 : part == kControlDownButtonPart ? 1
                      : part == kControlPageUpPart ? -page : part == kControlPageDownPart ? page : 0;
    if (step)
        SetControl32BitValue(control, GetControl32BitValue(control) + step);
    list->Draw();
}

bool FolderList::Contains(Point local) const
{
    return PtInRect(local, &mFrame);
}

bool FolderList::Click(Point local, const EventRecord& event, bool multiple)
{
    WaitMouseUp();
    const long row = GetControl32BitValue(mScroll) + (local.v - mFrame.top - 1) / kRowHeight;
    if (row < 0 || row >= long(mEntries.size()) || !Selectable(mEntries[size_t(row)])) {
        SelectOnly(-1);
        mLastClickRow = -1;
        return false;
    }
    const bool twice = row == mLastClickRow && event.when - mLastClickTime <= GetDblTime();
    mLastClickRow = twice ? -1 : row;
    mLastClickTime = event.when;
    if (multiple && (event.modifiers & cmdKey)) {
        mEntries[size_t(row)].selected = !mEntries[size_t(row)].selected;
        mAnchor = row;
        Refreshed();
        return false;
    }
    if (multiple && (event.modifiers & shiftKey) && mAnchor >= 0) {
        for (long i = 0; i < long(mEntries.size()); ++i)
            mEntries[size_t(i)].selected = i >= std::min(row, mAnchor) && i <= std::max(row, mAnchor)
                                           && Selectable(mEntries[size_t(i)]);
        Refreshed();
        return false;
    }
    SelectOnly(row);
    return twice;
}

bool FolderList::ControlHit(ControlRef control)
{
    if (control == mScroll)
        return true;
    if (control != mPopup)
        return false;
    fs::path target = mFolder;
    for (SInt32 i = GetControl32BitValue(mPopup); i > 1; --i)
        target = target.parent_path();
    if (target != mFolder)
        Enter(target);
    return true;
}

bool FolderList::Key(UInt8 ch, EventModifiers modifiers)
{
    long current = -1;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].selected) {
            current = long(i);
            break;
        }
    }
    // The next selectable row from a start in a direction; the start itself when none.
    auto step = [&](long from, long direction) {
        for (long row = from + direction; row >= 0 && row < long(mEntries.size()); row += direction) {
            if (Selectable(mEntries[size_t(row)]))
                return row;
        }
        return from;
    };
    switch (ch) {
    case kUpArrowCharCode:
        if (modifiers & cmdKey) {
            if (mFolder.has_parent_path() && mFolder.parent_path() != mFolder)
                Enter(mFolder.parent_path());
        } else {
            SelectOnly(current < 0 ? step(-1, 1) : step(current, -1));
        }
        return true;
    case kDownArrowCharCode:
        SelectOnly(step(current, 1));
        return true;
    default:
        break;
    }
    if (!std::isalnum(ch) || (modifiers & cmdKey))
        return false;
    // A typed letter goes to the first item that begins with it.
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (Selectable(mEntries[i]) && !mEntries[i].name.empty()
            && std::tolower(UInt8(mEntries[i].name[0])) == std::tolower(ch)) {
            SelectOnly(long(i));
            break;
        }
    }
    return true;
}

} // namespace grix::ui
