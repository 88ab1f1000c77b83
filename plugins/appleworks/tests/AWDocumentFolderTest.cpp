// The exporter's folder of documents: a document the disk could not write whole fails the folder,
// which then leaves the folder it was to replace as it was and nothing of its own. A network disk
// reports such a loss only when the file is closed: close() fails as it does (CloseStandIn.h).
#include "plugins/appleworks/AWDocumentFolder.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include "testing/CloseStandIn.h"
#include "testing/Corpus.h"
#include "testing/FolderListing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

using grixtest::List;
using grixtest::Listing;

// The document whose close() fails.
int LoseTwo(const grixtest::Closed& inClosed)
{
    return inClosed.path.ends_with("/Two") ? EIO : 0;
}

Handle Bytes(const std::string& inBytes)
{
    Handle bytes = NewHandle(Size(inBytes.size()));
    std::memcpy(*bytes, inBytes.data(), inBytes.size());
    return bytes;
}

} // namespace

TEST(AWDocumentFolder, ADocumentTheDiskCouldNotWriteWholeFailsTheFolder)
{
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "replacing a folder" : "a new folder");
        grixtest::ScratchDir scratch;
        if (existing)
            grixtest::Lay(scratch.Path() / "Book[from Excel]", {{"Old", "the last save's"}});
        const Listing before = List(scratch.Path());
        FSRef parent;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(scratch.Path().c_str()), &parent, nullptr), noErr);
        Handle one = Bytes("1"), two = Bytes("2");
        OSErr err = noErr;
        {
            AWDocumentFolder folder(parent, u"Book[from Excel]");
            EXPECT_EQ(folder.Exists(), existing);
            try {
                folder.Open();
                folder.Add(u"One", one);
                grixtest::gAfterClose = LoseTwo;
                folder.Add(u"Two", two);
                grixtest::gAfterClose = nullptr;
                folder.Commit(true);
            } catch (const LException& e) {
                err = OSErr(e.GetErrorCode());
            }
            grixtest::gAfterClose = nullptr;
        }
        DisposeHandle(one);
        DisposeHandle(two);
        EXPECT_EQ(err, ioErr);
        EXPECT_EQ(List(scratch.Path()), before);
    }
}
