/*
 * Splits a text resource into rows of fields and finds rows by their first field. Loading fills
 * Table only; GetAndSetDictionary must follow, because lookups go through an index of row numbers
 * that loading does not touch. After every new load the index has to be rebuilt before the next
 * lookup, or its numbers still refer to the old rows.
 */
#include "game/story/language/csv_parser.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace game {

HM_REGISTER(CSVParser, "CSVParser")

void CSVParser::reflect(hm::TypeBuilder<CSVParser>& t) {
    t.field("aTextAsset", &CSVParser::aTextAsset);
    t.field("TextAssetResourcePath", &CSVParser::TextAssetResourcePath);
    t.field("TheSplitChar", &CSVParser::TheSplitChar);
}

char separatorOf(SplitChar split) {
    switch (split) {
        case SplitChar::Comma:
            return ',';
        case SplitChar::Speace:
            return ' ';
        case SplitChar::Tab:
        // A value outside the enumerators is also treated as a tab.
        default:
            return '\t';
    }
}

std::vector<std::vector<std::string>> splitTable(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> rows;
    std::string line;
    auto endRow = [&] {
        if (line.empty()) return;
        // Starting with one field means every row has a first field, which the index relies on.
        // With a comma, "a,,b" gives "a", "" and "b", and a line of just "," gives two empty
        // fields.
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == separator) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        rows.push_back(std::move(fields));
        line.clear();
    };
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            endRow();
        } else {
            line += c;
        }
    }
    // Stores a last line that has no line feed after it.
    endRow();
    return rows;
}

bool CSVParser::loadPath(const std::string& path) {
    hm::SceneManager* scenes = hm::SceneManager::main();
    hm::Assets& assets = scenes ? scenes->assets() : hm::Assets::main();
    auto text = assets.readText(path);
    if (!text) {
        // Table keeps its earlier rows when the read fails.
        hm::log::error("該資源[" + path + "]並不存在，傳回null。");
        return false;
    }
    LoadText(*text);
    return true;
}

bool CSVParser::LoadByTextAsset(std::optional<std::string> SetTextAsset) {
    if (SetTextAsset) aTextAsset = std::move(*SetTextAsset);
    return loadPath(aTextAsset);
}

bool CSVParser::LoadByResourcePath(std::optional<std::string> SetTextAssetResourcePath) {
    if (SetTextAssetResourcePath) TextAssetResourcePath = std::move(*SetTextAssetResourcePath);
    return loadPath(TextAssetResourcePath);
}

void CSVParser::LoadText(std::string_view text) {
    Table = splitTable(text, GetSplitChar());
}

void CSVParser::GetAndSetDictionary() {
    aDictionary.clear();
    for (size_t i = 0; i < Table.size(); ++i) {
        const std::string& key = Table[i].front();
        if (key.empty()) continue;
        // try_emplace leaves an existing entry as it is, so the first row wins.
        if (!aDictionary.try_emplace(key, i).second) {
            hm::log::warning("<color=red>表格重複的KEY值:" + key + "，保留第一列</color>");
        }
    }
}

// The pointer leads into Table, so it is good only until the table is next loaded.
const std::vector<std::string>* CSVParser::row(std::string_view key) const {
    auto it = aDictionary.find(std::string(key));
    return it == aDictionary.end() ? nullptr : &Table[it->second];
}

std::string CSVParser::GetDataFromDictionary(std::string_view key, int count) const {
    const std::vector<std::string>* fields = row(key);
    if (!fields) return {};
    std::string joined;
    // Field 0 is the key and is left out: count 2 on the row k, a, b, c gives "ab". The max keeps
    // a negative count from turning into a huge unsigned number.
    for (size_t i = 1; i < fields->size() && i <= static_cast<size_t>(std::max(count, 0)); ++i) joined += (*fields)[i];
    return joined;
}

}  // namespace game
