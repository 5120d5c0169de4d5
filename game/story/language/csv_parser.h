#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/type_registry.h"

namespace game {

enum class SplitChar { Comma = 0, Tab = 1, Speace = 2 };

char separatorOf(SplitChar split);

// A table as text: carriage returns dropped, rows at line feeds, fields at the separator (empty fields
// kept, no quoting). Blank lines are no rows.
std::vector<std::vector<std::string>> splitTable(std::string_view text, char separator);

// A tab-separated (or comma- or space-separated) table read from a text resource, keyed by each row's
// first field. Rows with an empty key are skipped and a key that repeats keeps its first row (logged),
// so one bad line never costs the whole table.
class CSVParser : public hm::Behaviour {
    HM_TYPE(CSVParser)
    static void reflect(hm::TypeBuilder<CSVParser>& t);

    // Resource paths of the text (under the content folder).
    std::string aTextAsset;
    std::string TextAssetResourcePath;
    SplitChar TheSplitChar = SplitChar::Tab;
    std::vector<std::vector<std::string>> Table;
    // Key to row index in Table.
    std::unordered_map<std::string, size_t> aDictionary;

    // Loads the text at the path (none: the stored one) into Table; false when it cannot be read.
    bool LoadByTextAsset(std::optional<std::string> SetTextAsset = std::nullopt);
    bool LoadByResourcePath(std::optional<std::string> SetTextAssetResourcePath = std::nullopt);
    void LoadText(std::string_view text);
    void GetAndSetDictionary();
    // Fields 1..count of the key's row joined without separator: as many as the row has; empty for an
    // unknown key.
    std::string GetDataFromDictionary(std::string_view key, int count) const;
    const std::vector<std::string>* row(std::string_view key) const;
    char GetSplitChar() const { return separatorOf(TheSplitChar); }

  private:
    bool loadPath(const std::string& path);
};

}  // namespace game
