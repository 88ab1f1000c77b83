#include "plugins/xlsx/cells/CStringsArray.h"

#include "framework/core/LException.h"
#include "plugins/xlsx/package/CMemberStream.h"

CStringsArray::CStringsArray(CUnzipper& package, const CTheme* theme)
{
    try {
        CMemberStream stream(package, kSharedStringsPart);
        XmlScanner scanner(stream);
        if (scanner.Next() != XmlScanner::Event::kStartElement || !scanner.IsElement(XmlNs::kSpreadsheet, "sst"))
            return;
        CRichString string;
        for (;;) {
            const XmlScanner::Event event = scanner.Next();
            if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
                break;
            if (event != XmlScanner::Event::kStartElement)
                continue;
            if (!scanner.IsElement(XmlNs::kSpreadsheet, "si")) {
                scanner.SkipElement();
                continue;
            }
            string.Read(scanner, theme, mProperties);
            AddString(string);
        }
    } catch (const LException&) {
        // Damage ends the table; the strings before it stay, later indexes read as empty.
    }
    mText.shrink_to_fit();
    mRuns.shrink_to_fit();
    mEntries.shrink_to_fit();
}

size_t CStringsArray::BytesHeld() const
{
    return mText.size() * sizeof(UniChar) + mRuns.size() * sizeof(RichRun) + mEntries.size() * sizeof(Entry)
        + mProperties.size() * sizeof(FontProperties);
}

void CStringsArray::AddString(const CRichString& string)
{
    mCut = mCut || string.cut;
    Entry entry {UInt32(mText.size()), 0, UInt32(mRuns.size()), 0};
    if (BytesHeld() + string.text.size() * sizeof(UniChar) + string.runs.size() * sizeof(RichRun) <= kMaxBytes) {
        mText.insert(mText.end(), string.text.begin(), string.text.end());
        mRuns.insert(mRuns.end(), string.runs.begin(), string.runs.end());
        entry.textLength = UInt32(string.text.size());
        entry.runCount = UInt32(string.runs.size());
    } else {
        mCut = true;
    }
    if (BytesHeld() + sizeof(Entry) <= kMaxBytes)
        mEntries.push_back(entry);
    else
        mCut = true;
}

bool CStringsArray::GetString(SInt64 index, const UniChar*& text, UInt32& length, const RichRun*& runs,
    UInt32& runCount) const
{
    if (index < 0 || UInt64(index) >= mEntries.size())
        return false;
    const Entry& entry = mEntries[size_t(index)];
    text = mText.data() + entry.textStart;
    length = entry.textLength;
    runs = mRuns.data() + entry.runStart;
    runCount = entry.runCount;
    return true;
}
