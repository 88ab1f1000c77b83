// A list of pointers that may change while it is being walked: what is
// removed during a walk is skipped (and compacted when the last walk ends),
// what is added is seen by the next walk, and if the list itself is
// destroyed by a callback, the walk stops without touching it again.
#pragma once

#include <algorithm>
#include <vector>

template <class T>
class TIterationSafeList {
public:
    TIterationSafeList() = default;
    TIterationSafeList(const TIterationSafeList&) = delete;
    TIterationSafeList& operator=(const TIterationSafeList&) = delete;
    ~TIterationSafeList()
    {
        for (Walk* walk = mWalks; walk; walk = walk->outer)
            walk->listDied = true;
    }

    bool IsEmpty() const
    {
        return std::none_of(mItems.begin(), mItems.end(), [](T item) { return item != nullptr; });
    }
    bool Contains(T inItem) const { return inItem && std::find(mItems.begin(), mItems.end(), inItem) != mItems.end(); }
    /// The items now, in order.
    std::vector<T> Items() const
    {
        std::vector<T> items;
        std::copy_if(mItems.begin(), mItems.end(), std::back_inserter(items), [](T item) { return item != nullptr; });
        return items;
    }

    void Append(T inItem) { mItems.push_back(inItem); }
    /// Before inBefore (at the end when it is absent, or while the list is being walked).
    void InsertBefore(T inItem, T inBefore)
    {
        const auto at = std::find(mItems.begin(), mItems.end(), inBefore);
        if (mWalks || !inBefore || at == mItems.end())
            mItems.push_back(inItem);
        else
            mItems.insert(at, inItem);
    }
    /// False when the item was not in the list.
    bool Remove(T inItem)
    {
        const auto at = std::find(mItems.begin(), mItems.end(), inItem);
        if (!inItem || at == mItems.end())
            return false;
        if (mWalks)
            *at = nullptr;
        else
            mItems.erase(at);
        return true;
    }

    /// Calls inVisit(item) for each item, in order, while it answers true. False when a visit
    /// stopped the walk or destroyed the list.
    template <class Visit>
    bool ForEach(Visit&& inVisit)
    {
        WalkScope scope(*this);
        const size_t count = mItems.size();
        for (size_t i = 0; i < count; ++i) {
            const T item = mItems[i];
            if (!item)
                continue;
            const bool goOn = inVisit(item);
            if (scope.walk.listDied || !goOn)
                return false;
        }
        return true;
    }

private:
    struct Walk {
        bool listDied = false;
        Walk* outer = nullptr;
    };
    // Links a walk in; unlinks it however the walk ends, unless the list is gone.
    struct WalkScope {
        TIterationSafeList& list;
        Walk walk;
        explicit WalkScope(TIterationSafeList& inList)
            : list(inList)
        {
            walk.outer = list.mWalks;
            list.mWalks = &walk;
        }
        ~WalkScope()
        {
            if (walk.listDied)
                return;
            list.mWalks = walk.outer;
            if (!list.mWalks)
                std::erase(list.mItems, nullptr);
        }
    };

    std::vector<T> mItems; // null where an item left during a walk
    Walk* mWalks = nullptr;
};
