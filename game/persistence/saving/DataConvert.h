#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Objects as stored text: an XML declaration, a root element named after the type carrying the xsi and
// xsd namespace declarations, then one element per field in declaration order, unindented. A type takes
// part by naming itself (`static constexpr const char* xmlName`) and listing its fields in order:
//     template <class V> void visitFields(V&& v) { v("test1", test1); v("test2", test2); }
// Field kinds: int32_t, float, double, bool, std::string.
struct DataConvert {
    DataConvert() = delete;

    using Fields = std::vector<std::pair<std::string, std::string>>;

    template <class T>
    static std::string DataToString(const T& d) {
        T copy = d;
        Fields fields;
        copy.visitFields([&](const char* name, auto& value) { fields.emplace_back(name, fieldText(value)); });
        return writeXml(T::xmlName, fields);
    }

    // None (with a log line) when the text is not the type's XML form or a field does not parse.
    // Unknown elements are ignored; fields without an element keep their defaults.
    template <class T>
    static std::optional<T> StringToData(std::string_view d) {
        auto fields = readXml(T::xmlName, d);
        if (!fields) return std::nullopt;
        T result{};
        bool ok = true;
        result.visitFields([&](const char* name, auto& value) {
            for (const auto& [element, text] : *fields) {
                if (element == name) ok = parseField(text, value) && ok;
            }
        });
        if (!ok) return std::nullopt;
        return result;
    }

    template <class T>
    static std::vector<uint8_t> DataToBytes(const T& d) {
        return StringToUtf8Bytes(DataToString(d));
    }
    template <class T>
    static std::optional<T> BytesToData(const std::vector<uint8_t>& b) {
        return StringToData<T>(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    }

    // Standard Base64 with "=" fill; decoding refuses anything else (none, with a log line).
    static std::string BytesToString(const std::vector<uint8_t>& b);
    static std::optional<std::vector<uint8_t>> StringToBytes(std::string_view r);

    // The XML form from and to (element, text) pairs; readXml refuses a DOCTYPE and another root name.
    static std::string writeXml(std::string_view typeName, const Fields& fields);
    static std::optional<Fields> readXml(std::string_view typeName, std::string_view xml);

  private:
    static std::vector<uint8_t> StringToUtf8Bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }
    static std::string fieldText(int32_t value);
    static std::string fieldText(float value);
    static std::string fieldText(double value);
    static std::string fieldText(bool value);
    static std::string fieldText(const std::string& value);
    static bool parseField(std::string_view text, int32_t& value);
    static bool parseField(std::string_view text, float& value);
    static bool parseField(std::string_view text, double& value);
    static bool parseField(std::string_view text, bool& value);
    static bool parseField(std::string_view text, std::string& value);
};

}  // namespace game
