/*
 * Keeps a print record's page format and settings as Printing Manager objects made on demand, and
 * holds a session open around the work that needs one. StPrintSession stores its session in the
 * LPrintSpec, so a nested one on the same record finds it there and shares it; only the one that
 * created it releases it. The dialogs open a session first and then take it back from the record.
 */
#include "framework/ui/UPrinting.h"

#include "framework/core/LException.h"

#include <algorithm>
#include <cmath>

LPrintSpec::~LPrintSpec()
{
    if (mPageFormat)
        PMRelease(mPageFormat);
    if (mPrintSettings)
        PMRelease(mPrintSettings);
}

LPrintSpec::LPrintSpec(const LPrintSpec& inOriginal)
{
    *this = inOriginal;
}

LPrintSpec& LPrintSpec::operator=(const LPrintSpec& inOriginal)
{
    if (this == &inOriginal)
        return *this;
    // The getters create what is missing and so are not const; copying from an unused record
    // therefore creates its format and settings as well.
    LPrintSpec& original = const_cast<LPrintSpec&>(inOriginal);
    ThrowIfOSStatus_(PMCopyPageFormat(original.GetPageFormat(), GetPageFormat()));
    ThrowIfOSStatus_(PMCopyPrintSettings(original.GetPrintSettings(), GetPrintSettings()));
    // mSession is left out: an open session belongs to the StPrintSession that made it, and a copy
    // must not appear to have one.
    mDefaulted = inOriginal.mDefaulted;
    return *this;
}

PMPageFormat LPrintSpec::GetPageFormat()
{
    if (!mPageFormat)
        ThrowIfOSStatus_(PMCreatePageFormat(&mPageFormat));
    return mPageFormat;
}

PMPrintSettings LPrintSpec::GetPrintSettings()
{
    if (!mPrintSettings)
        ThrowIfOSStatus_(PMCreatePrintSettings(&mPrintSettings));
    return mPrintSettings;
}

void LPrintSpec::GetPageRect(Rect& outRect)
{
    PMRect page{};
    ThrowIfOSStatus_(PMGetAdjustedPageRect(GetPageFormat(), &page));
    // Rounds down and keeps the value within SInt16: 611.9 gives 611, and 40000 gives 32000.
    const auto whole = [](double v) { return SInt16(std::clamp(std::floor(v), -32000.0, 32000.0)); };
    outRect = Rect{whole(page.top), whole(page.left), whole(page.bottom), whole(page.right)};
}

void LPrintSpec::GetPrintRange(UInt32& outFirst, UInt32& outLast)
{
    PMGetFirstPage(GetPrintSettings(), &outFirst);
    PMGetLastPage(GetPrintSettings(), &outLast);
}

StPrintSession::StPrintSession(LPrintSpec& ioSpec)
    : mSpec(ioSpec)
{
    if (mSpec.mSession)
        return;
    PMPageFormat format = mSpec.GetPageFormat();
    PMPrintSettings settings = mSpec.GetPrintSettings();
    PMPrintSession session = nullptr;
    ThrowIfOSStatus_(PMCreateSession(&session));
    OSStatus err = noErr;
    if (!mSpec.mDefaulted) {
        err = PMSessionDefaultPageFormat(session, format);
        if (err == noErr)
            err = PMSessionDefaultPrintSettings(session, settings);
    } else {
        // The record already holds chosen values, so they are validated against this session
        // rather than replaced by defaults.
        err = PMSessionValidatePageFormat(session, format, nullptr);
        if (err == noErr)
            err = PMSessionValidatePrintSettings(session, settings, nullptr);
    }
    // A constructor that throws gets no destructor call, so the session is released here. The
    // record's mSession and mDefaulted are written only after success, so a failed first session
    // leaves the defaults still to be given.
    if (err != noErr) {
        PMRelease(session);
        Throw_(err);
    }
    mSpec.mDefaulted = true;
    mSpec.mSession = session;
    mOwned = true;
}

StPrintSession::~StPrintSession()
{
    if (!mOwned)
        return;
    PMRelease(mSpec.mSession);
    mSpec.mSession = nullptr;
}

namespace UPrinting {

LPrintSpec& GetAppPrintSpec()
{
    static LPrintSpec spec;
    return spec;
}

bool AskPageSetup(LPrintSpec& ioSpec)
{
    StPrintSession session(ioSpec);
    Boolean accepted = false;
    ThrowIfOSStatus_(PMSessionPageSetupDialog(ioSpec.GetPrintSession(), ioSpec.GetPageFormat(), &accepted));
    return accepted;
}

bool AskPrintJob(LPrintSpec& ioSpec)
{
    StPrintSession session(ioSpec);
    Boolean accepted = false;
    ThrowIfOSStatus_(
        PMSessionPrintDialog(ioSpec.GetPrintSession(), ioSpec.GetPrintSettings(), ioSpec.GetPageFormat(), &accepted));
    return accepted;
}

} // namespace UPrinting
