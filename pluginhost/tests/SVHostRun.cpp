#include "pluginhost/tests/SVHostRun.h"

#include "framework/core/LException.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVRunDocument.h"
#include "pluginhost/TCallBack.h"

namespace {

// The fake host serves the records itself: the document only marks the run.
class UnusedDocument : public SVRunDocument {
public:
    // Throws because there is no sheet to hand back; the export calls below can simply report that
    // nothing is left.
    SVSheet* AddSheet(const SVFSheetData&) override { Throw_(paramErr); }
    void AddNamedArea(const SVFNamedArea&) override {}
    void AddFileInfo(const SVFileInfo&) override {}
    // A real lease, because CallBackFont takes one from whichever document is current.
    grix::fonts::NamedFamilyLease& NamedFamilies() override { return mNames; }
    SVSheet* GetNextSheet(SVFSheetData&) override { return nullptr; }
    SVSheet* GetCurrentSheetForExport(SVFSheetData&) const override { return nullptr; }
    bool GetNextNamedArea(SVNamedArea&) override { return false; }
    const SVFileInfo& GetFileInfo() const override { return mInfo; }
    void GetDocumentInfo(SVFDocumentInfo& outInfo) override { outInfo = {}; }
    SInt32 GetSheetCount() const override { return 0; }
    bool GetTextDelimiters(SVDelimiters&) override { return false; }
    void SetProgress(SInt32) override {}
    void ShowProgress() override {}
    void ResetProgressStartTime() override {}

private:
    SVFileInfo mInfo {};
    grix::fonts::NamedFamilyLease mNames;
};

} // namespace

SVHostRun::SVHostRun(size_t inPictureBudget)
    : mDocument(std::make_unique<UnusedDocument>())
{
    SVCallbacks::SetRunPictureBudget(inPictureBudget);
    SVCallbacks::SetCurrentDocument(mDocument.get());
}

SVHostRun::~SVHostRun()
{
    // Withdrawn before mDocument is destroyed, which happens after this body, so no pointer to a
    // dead document stays registered.
    SVCallbacks::SetCurrentDocument(nullptr);
    // Restores the standard import budget, not the value from before the run, so runs should not
    // be nested.
    SVCallbacks::SetRunPictureBudget(TCallBack::kMaxImportPictureBytes);
}
