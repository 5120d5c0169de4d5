// The fuzzer's story dictionary must keep up with the runner: a keyword missing from it is one the
// fuzzer has to find byte by byte.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "game/story/script/keywords.h"

namespace {

// The entries of a libFuzzer dictionary: NAME="VALUE" or "VALUE" lines, with \xNN, \\ and \" escapes.
std::set<std::string> dictionaryEntries(const std::string& file) {
    std::set<std::string> entries;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        size_t open = line.find('"');
        if (line.starts_with("#") || open == std::string::npos) continue;
        std::string value;
        for (size_t i = open + 1; i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && line[i + 1] == 'x' && i + 3 < line.size()) {
                value += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else if (line[i] == '\\') {
                value += line[++i];
            } else {
                value += line[i];
            }
        }
        entries.insert(value);
    }
    return entries;
}

TEST(FuzzDictionary, HoldsEveryStoryKeyword) {
    auto entries = dictionaryEntries(std::string(HM_SOURCE_ASSETS) + "/../fuzz/story.dict");
    ASSERT_GT(entries.size(), 100u);
    for (const auto& keyword : game::story::keywordTable()) {
        if (keyword.kind != game::story::KeywordKind::Prefix) continue;
        EXPECT_TRUE(entries.contains(std::string(keyword.text))) << keyword.text;
    }
    EXPECT_TRUE(entries.contains("［面向左"));
    EXPECT_TRUE(entries.contains("\xEF\xBB\xBF"));
}

}  // namespace
