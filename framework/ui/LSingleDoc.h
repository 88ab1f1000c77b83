// A document shown in one window and kept in one file. The window is the
// document's sub-commander: closing the window closes the document (asking
// about unsaved changes first), and the document deletes its window and its
// file object with itself.
#pragma once

#include "framework/ui/LDocument.h"

class LFile;
class LWindow;

class LSingleDoc : public LDocument {
public:
    explicit LSingleDoc(LCommander* inSuper);
    /// Deletes the file object; the window goes with the sub-commanders.
    ~LSingleDoc() override;

    /// The window, while it exists.
    LWindow* GetWindow() const;
    void SetWindow(LWindow* inWindow) { mWindow = inWindow; }
    LFile* GetFile() const { return mFile; }
    /// Takes the file object (deleting the one it had).
    void SetFile(LFile* inFile);

    /// Whether the document's file is inFileSpec.
    Boolean UsesFileSpec(const FSSpec& inFileSpec) const override;
    /// The window's title, else the file's name.
    void GetDescriptor(Str255 outDescriptor) const override;
    /// Brings the window to the front.
    void MakeCurrent() override;
    /// The window may go only with the document: asking for it closes the document instead.
    Boolean AllowSubRemoval(LCommander* inSub) override;

protected:
    LWindow* mWindow = nullptr;
    LFile* mFile = nullptr;
};
