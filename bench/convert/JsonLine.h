// One JSON object on one line, built field by field in order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class JsonLine {
public:
    JsonLine& Add(std::string_view inKey, std::string_view inText);
    JsonLine& Add(std::string_view inKey, const char* inText) { return Add(inKey, std::string_view(inText)); }
    JsonLine& Add(std::string_view inKey, int64_t inNumber);
    /// A number with the given decimals.
    JsonLine& Add(std::string_view inKey, double inNumber, int inDecimals);
    JsonLine& AddNull(std::string_view inKey);
    /// A value that is JSON already (an array or an object).
    JsonLine& AddRaw(std::string_view inKey, std::string_view inJson);
    /// The object, without a line end.
    std::string Text() const { return "{" + mFields + "}"; }

    /// The text as a JSON string: quoted, escaped; bytes that are no UTF-8 become U+FFFD.
    static std::string Quote(std::string_view inText);

private:
    void Key(std::string_view inKey);

    std::string mFields;
};
