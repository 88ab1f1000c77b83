// The last few answers of a look-up by text, tried before the look-up
// itself: cell after cell names the same few styles and number formats, and
// comparing a short text with four kept ones costs less than hashing it.
#pragma once

#include <array>
#include <string>
#include <string_view>

template <class Char, class Value>
class SVXMLRecent {
public:
    // The value kept for the text, or null.
    const Value* Find(std::basic_string_view<Char> key) const
    {
        for (const Slot& slot : mSlots) {
            if (slot.value && slot.key == key)
                return slot.value;
        }
        return nullptr;
    }

    // Keeps the value, which must stay in place until Clear, in place of the oldest.
    void Remember(std::basic_string_view<Char> key, const Value& value)
    {
        Slot& slot = mSlots[mNext];
        mNext = (mNext + 1) % mSlots.size();
        slot.key.assign(key);
        slot.value = &value;
    }

    void Clear()
    {
        for (Slot& slot : mSlots)
            slot.value = nullptr;
    }

private:
    struct Slot {
        std::basic_string<Char> key;
        const Value* value = nullptr;
    };
    std::array<Slot, 4> mSlots;
    size_t mNext = 0;
};
