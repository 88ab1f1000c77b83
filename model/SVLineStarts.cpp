/*
 * Keeps running sums of line extents, so that a start is a lookup and an extent the difference of
 * two neighbouring sums. Measure extends the sums on demand. Forget cuts them back at the first
 * changed line and must be called before measuring again, or the old sums are returned.
 */
#include "model/SVLineStarts.h"

#include "model/SVColumnList.h"
#include "model/SVLineIterator.h"
#include "model/SVRowList.h"

template <class Traits>
void SVLineStarts<Traits>::SetList(const List* inList)
{
    if (inList != mList)
        Forget(1);
    mList = inList;
}

template <class Traits>
void SVLineStarts<Traits>::Forget(UInt16 inFirst)
{
    if (inFirst <= 1)
        std::vector<SInt64>().swap(mEnds);
    else if (mEnds.size() > inFirst)
        mEnds.resize(inFirst);
}

template <class Traits>
void SVLineStarts<Traits>::Measure(UInt16 inNumber, SInt64& outBefore, SInt32& outExtent)
{
    if (inNumber == 0 || !mList) {
        outBefore = 0;
        outExtent = 0;
        return;
    }
    if (mEnds.size() <= inNumber)
        SumUpTo(inNumber);
    outBefore = mEnds[inNumber - 1];
    outExtent = SInt32(mEnds[inNumber] - mEnds[inNumber - 1]);
}

template <class Traits>
void SVLineStarts<Traits>::SumUpTo(UInt16 inNumber)
{
    if (mEnds.empty())
        mEnds.push_back(0);
    // Records may have moved since the last sums: the walk goes on from a fresh search.
    SVLineIterator<Traits> lines(mList, 0xFFFF);
    lines.MoveTo(UInt16(mEnds.size() - 1));
    SInt32 extent = 0;
    while (mEnds.size() <= inNumber) {
        lines.Step();
        lines.CurrentExtent(extent);
        mEnds.push_back(mEnds.back() + extent);
    }
}

template class SVLineStarts<SVRowTraits>;
template class SVLineStarts<SVColumnTraits>;
