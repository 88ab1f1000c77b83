/*
 * Ties a document to its one window and its file object, which it owns. Other methods reach the
 * window through GetWindow, so one that has gone counts as none.
 */
#include "framework/ui/LSingleDoc.h"

#include "framework/core/LFile.h"
#include "framework/ui/LWindow.h"

#include <algorithm>
#include <cstring>

LSingleDoc::LSingleDoc(LCommander* inSuper)
    : LDocument(inSuper)
{
}

LSingleDoc::~LSingleDoc()
{
    delete mFile;
}

LWindow* LSingleDoc::GetWindow() const
{
    // A window deleted on its own has left the sub-commanders.
    const auto& subs = GetSubCommanders();
    // Only the address is compared, so mWindow may be stale here.
    return std::find(subs.begin(), subs.end(), mWindow) == subs.end() ? nullptr : mWindow;
}

void LSingleDoc::SetFile(LFile* inFile)
{
    // Without this test, setting the same object again would delete it and keep the dangling
    // pointer.
    if (inFile == mFile)
        return;
    delete mFile;
    mFile = inFile;
}

Boolean LSingleDoc::UsesFileSpec(const FSSpec& inFileSpec) const
{
    return mFile && mFile->UsesSpecifier(inFileSpec);
}

void LSingleDoc::GetDescriptor(Str255 outDescriptor) const
{
    outDescriptor[0] = 0;
    if (LWindow* window = GetWindow()) {
        window->GetDescriptor(outDescriptor);
    } else if (mFile) {
        FSSpec file;
        mFile->GetSpecifier(file);
        // The extra byte is the length byte: a 5-character name copies 6 bytes. The cap of 63
        // keeps the copy within the name field.
        std::memcpy(outDescriptor, file.name, size_t(std::min<UInt8>(file.name[0], 63)) + 1);
        outDescriptor[0] = std::min<UInt8>(file.name[0], 63);
    }
}

void LSingleDoc::MakeCurrent()
{
    if (LWindow* window = GetWindow())
        window->Select();
}

Boolean LSingleDoc::AllowSubRemoval(LCommander* inSub)
{
    if (inSub != mWindow || !GetWindow())
        return LDocument::AllowSubRemoval(inSub);
    AttemptClose(true); // may delete this document and its window
    // No member may be touched after AttemptClose.
    return false;
}
