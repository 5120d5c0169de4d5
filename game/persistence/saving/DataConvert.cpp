/*
 * Turns field lists into XML text and back, and bytes into Base64 and back. The header's templates
 * drive the XML half: a type's fields pass through fieldText into writeXml, and on the way back
 * readXml yields (element, text) pairs that parseField converts. Failures come back as an empty
 * optional or false rather than an exception, and readXml and StringToBytes also log a warning.
 * Nothing here keeps state between calls.
 */
#include "game/persistence/saving/DataConvert.h"

#include <pugixml.hpp>

#include <sstream>

#include "engine/core/log.h"
#include "game/persistence/saving/value_text.h"

namespace game {
namespace {

constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a Base64 character, the inverse of indexing kBase64. "=" also gives -1,
// so the decoder has to recognise fill itself.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string DataConvert::writeXml(std::string_view typeName, const Fields& fields) {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child(std::string(typeName).c_str());
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    for (const auto& [name, text] : fields) {
        // Setting the value through text() lets pugixml escape characters such as "<" and "&" on
        // saving, so field text needs no preparation.
        root.append_child(name.c_str()).text().set(text.c_str());
    }
    std::ostringstream out;
    // format_raw adds no indentation or line breaks.
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

std::optional<DataConvert::Fields> DataConvert::readXml(std::string_view typeName, std::string_view xml) {
    pugi::xml_document doc;
    // The doctype is parsed only to be refused: stored objects never carry one, and pugixml expands no
    // entities beyond the five predefined ones and character references.
    auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype,
                                  pugi::encoding_utf8);
    std::string name(typeName);
    if (!result) {
        hm::log::warning("<color=red>" + name + " 的 XML 無法讀取: " + result.description() + "</color>");
        return std::nullopt;
    }
    pugi::xml_node root;
    // The loop runs past the root on purpose: it takes the first element as root but still refuses
    // a doctype anywhere at the top level.
    for (auto node : doc.children()) {
        if (node.type() == pugi::node_doctype) {
            hm::log::warning("<color=red>" + name + " 的 XML 含有 DOCTYPE，不讀取</color>");
            return std::nullopt;
        }
        if (node.type() == pugi::node_element && !root) root = node;
    }
    if (!root || name != root.name()) {
        hm::log::warning("<color=red>XML 的根元素不是 " + name + "</color>");
        return std::nullopt;
    }
    Fields fields;
    for (auto child : root.children()) {
        // An element without text gives an empty string. Repeated names stay separate pairs in
        // document order, so StringToData parses each of them and the last one wins.
        if (child.type() == pugi::node_element) fields.emplace_back(child.name(), child.child_value());
    }
    return fields;
}

std::string DataConvert::fieldText(int32_t value) {
    return std::to_string(value);
}
std::string DataConvert::fieldText(float value) {
    return floatText(value);
}
std::string DataConvert::fieldText(double value) {
    return doubleText(value);
}
std::string DataConvert::fieldText(bool value) {
    return value ? "true" : "false";
}
std::string DataConvert::fieldText(const std::string& value) {
    return value;
}

// The number overloads leave `value` untouched when the text does not parse.
bool DataConvert::parseField(std::string_view text, int32_t& value) {
    auto parsed = parseInt(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}
bool DataConvert::parseField(std::string_view text, float& value) {
    auto parsed = parseFloat(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}
bool DataConvert::parseField(std::string_view text, double& value) {
    auto parsed = parseDouble(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}
// Only these four spellings count; "True" or an empty text fails and leaves `value` as it was.
bool DataConvert::parseField(std::string_view text, bool& value) {
    if (text == "true" || text == "1")
        value = true;
    else if (text == "false" || text == "0")
        value = false;
    else
        return false;
    return true;
}
bool DataConvert::parseField(std::string_view text, std::string& value) {
    value = std::string(text);
    return true;
}

// Packs three bytes into 24 bits and emits four 6-bit digits, with "=" for digits that have no
// byte behind them. The bytes 72, 105 ("Hi") make chunk 0x486900, digits 18, 6, 36 and one fill:
// "SGk=".
std::string DataConvert::BytesToString(const std::vector<uint8_t>& b) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((b.size() + 2) / 3 * 4);
    for (size_t i = 0; i < b.size(); i += 3) {
        uint32_t chunk = uint32_t{b[i]} << 16;
        if (i + 1 < b.size()) chunk |= uint32_t{b[i + 1]} << 8;
        if (i + 2 < b.size()) chunk |= b[i + 2];
        out += kBase64[(chunk >> 18) & 63];
        out += kBase64[(chunk >> 12) & 63];
        out += i + 1 < b.size() ? kBase64[(chunk >> 6) & 63] : '=';
        out += i + 2 < b.size() ? kBase64[chunk & 63] : '=';
    }
    return out;
}

// Rebuilds 24 bits from each group of four characters and drops the bytes that were only fill.
// "SGk=" gives 0x486900 with pad 1, so 72 and 105 come out. Empty text decodes to an empty vector,
// not to a refusal.
std::optional<std::vector<uint8_t>> DataConvert::StringToBytes(std::string_view r) {
    auto refuse = [] {
        hm::log::warning("<color=red>不是 Base64 文字</color>");
        return std::nullopt;
    };
    if (r.size() % 4 != 0) return refuse();
    std::vector<uint8_t> out;
    out.reserve(r.size() / 4 * 3);
    for (size_t i = 0; i < r.size(); i += 4) {
        bool last = i + 4 == r.size();
        int pad = 0;
        uint32_t chunk = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = r[i + j];
            int digit = base64Digit(c);
            // Fill counts only in the last two places of the final group. Once one "=" is seen,
            // pad > 0 refuses a digit after it, so "SG=k" fails.
            if (c == '=' && last && j >= 2) {
                ++pad;
                digit = 0;
            } else if (digit < 0 || pad > 0) {
                return refuse();
            }
            chunk = chunk << 6 | static_cast<uint32_t>(digit);
        }
        out.push_back(static_cast<uint8_t>(chunk >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(chunk >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(chunk));
    }
    return out;
}

}  // namespace game
