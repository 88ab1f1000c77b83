/*
 * Edits the print settings in a working copy, mData, whose margins stay in points whatever unit is
 * shown. RefreshControls loads the copy from the preferences and fills the controls. Edits to the
 * margin fields and the unit pop-up reach it through ListenToMessage, which also notes in mValid
 * whether an edited margin is usable; CheckStatus reports those flags. The check boxes are read
 * only in SetPrefs, which writes the whole copy back.
 */
#include "app/SVPrefPanelPrint.h"

#include "framework/ui/LCheckBox.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LPopupButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr PaneIDT kUnitPopup = 'meas', kQuickDrawBox = 'qd  ', kGridBox = 'grid', kNameBox = 'name', kNumberBox = 'numb';
constexpr PaneIDT kMarginFields[4] = {'topM', 'lftM', 'botM', 'rigM'};
constexpr SInt16 kPoints = 1, kInches = 2, kCentimetres = 3;
// 72 points to the inch divided by 2.54 centimetres, the inverse of the factor MarginValueToText
// uses.
constexpr double kPointsPerCentimetre = 28.346456692913385;

struct FlagBox {
    PaneIDT box;
    UInt16 flag;
};
constexpr FlagBox kFlagBoxes[] = {{kGridBox, kSVPrintGrid}, {kNameBox, kSVPrintSheetName}, {kNumberBox, kSVPrintPageNumber}};

// The index order top, left, bottom, right is shared with kMarginFields and mValid; changing one
// means changing all three.
SInt16& Margin(SVPrintData& ioData, int inIndex)
{
    SInt16* margins[4] = {&ioData.top, &ioData.left, &ioData.bottom, &ioData.right};
    return *margins[inIndex];
}

std::string FieldText(LEditText& inField)
{
    Str255 text;
    inField.GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetFieldText(LEditText& inField, const std::string& inText)
{
    Str255 text;
    text[0] = UInt8(std::min<size_t>(inText.size(), 255));
    std::copy_n(inText.begin(), text[0], text + 1);
    inField.SetDescriptor(text);
}

} // namespace

std::string SVPrefPanelPrint::MarginValueToText(SInt16 inPoints, SInt16 inUnit)
{
    char text[32];
    switch (inUnit) {
    case kPoints: std::snprintf(text, sizeof text, "%d", int(inPoints)); break;
    case kInches: std::snprintf(text, sizeof text, "%.2f", inPoints / 72.0); break;
    case kCentimetres: std::snprintf(text, sizeof text, "%.2f", inPoints * 2.54 / 72.0); break;
    default: return {};
    }
    return text;
}

// Points drop their fraction, so 1.9 gives 1, while inches and centimetres round: 2,54 centimetres
// becomes 2.54 * 28.346 = 72 points. strtod stops at the first character that does not fit, so
// 12abc counts as 12.
SInt16 SVPrefPanelPrint::TextToMarginValue(const std::string& inText, SInt16 inUnit)
{
    // Either decimal mark is taken.
    std::string text = inText;
    std::replace(text.begin(), text.end(), ',', '.');
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value))
        return 0;
    double points = 0;
    switch (inUnit) {
    case kPoints: points = std::trunc(value); break;
    case kInches: points = std::round(value * 72); break;
    case kCentimetres: points = std::round(value * kPointsPerCentimetre); break;
    default: return 0;
    }
    // Clamped while still a double, because converting a value outside the 16-bit range is
    // undefined.
    return SInt16(std::clamp(points, -32768.0, 32767.0));
}

bool SVPrefPanelPrint::Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID)
{
    SVPrefPanel::Init(inCommander, inPrefs, inPanelID);
    RequirePane<LPopupButton>(kUnitPopup).AddListener(this);
    for (PaneIDT id : kMarginFields)
        RequirePane<LEditText>(id).AddListener(this);
    StopListening();
    RefreshControls();
    StartListening();
    return true;
}

void SVPrefPanelPrint::RefreshControls()
{
    mData = *mPrefs->GetPrintPrefsPtr();
    // Stored margins count as valid until their field is edited.
    for (bool& valid : mValid)
        valid = true;
    WriteMargins();
    auto& unit = RequirePane<LPopupButton>(kUnitPopup);
    unit.StopBroadcasting();
    unit.SetValue(mData.unit);
    unit.StartBroadcasting();
    for (const FlagBox& flag : kFlagBoxes) {
        auto& box = RequirePane<LCheckBox>(flag.box);
        box.StopBroadcasting();
        box.SetValue((mData.flags & flag.flag) ? 1 : 0);
        box.StartBroadcasting();
    }
    if (auto* quickDraw = FindPane<LCheckBox>(kQuickDrawBox))
        quickDraw->SetValue(mPrefs->GetUseQDInsteadOfATSUI() ? 1 : 0);
    Refresh();
}

void SVPrefPanelPrint::WriteMargins()
{
    for (int i = 0; i < 4; ++i) {
        auto& field = RequirePane<LEditText>(kMarginFields[i]);
        const std::string text = MarginValueToText(Margin(mData, i), mData.unit);
        if (text.empty())
            continue;
        // Silenced so that filling the field is not taken for an edit, which would mark a stored
        // margin below 1 as invalid.
        field.StopBroadcasting();
        SetFieldText(field, text);
        field.StartBroadcasting();
    }
}

void SVPrefPanelPrint::ListenToMessage(MessageT inMessage, void* ioParam)
{
    for (int i = 0; i < 4; ++i)
        if (inMessage == kMarginFields[i]) {
            const SInt16 points = TextToMarginValue(FieldText(*static_cast<LEditText*>(ioParam)), mData.unit);
            Margin(mData, i) = points;
            // Less than one point is refused: 0.01 inches rounds from 0.72 to 1 and passes, while
            // an empty field or plain words give 0 and make CheckStatus false.
            mValid[i] = points >= 1;
            return;
        }
    if (inMessage == kUnitPopup) {
        const SInt16 unit = SInt16(*static_cast<SInt32*>(ioParam));
        if (unit != mData.unit) {
            mData.unit = unit;
            // From the points kept, so switching back and forth rounds nothing away.
            WriteMargins();
        }
    }
}

void SVPrefPanelPrint::SetPrefs()
{
    // Only the bits in kFlagBoxes change; any others in the flags are carried through.
    for (const FlagBox& flag : kFlagBoxes) {
        if (RequirePane<LCheckBox>(flag.box).GetValue())
            mData.flags |= flag.flag;
        else
            mData.flags &= UInt16(~flag.flag);
    }
    *mPrefs->GetPrintPrefsPtr() = mData;
    if (auto* quickDraw = FindPane<LCheckBox>(kQuickDrawBox)) {
        if (quickDraw->GetValue())
            mPrefs->SetUseQDInsteadOfATSUI();
        else
            mPrefs->SetUseATSUIWhenAvailable();
    }
}

bool SVPrefPanelPrint::CheckStatus()
{
    return mValid[0] && mValid[1] && mValid[2] && mValid[3];
}

// The defaults go straight into the preferences, not just the working copy, so Cancel does not
// bring the old values back; RefreshControls then reloads from them.
void SVPrefPanelPrint::ResetPanel()
{
    *mPrefs->GetPrintPrefsPtr() = kDefaultPrintData;
    mPrefs->SetUseATSUIWhenAvailable();
    RefreshControls();
}
