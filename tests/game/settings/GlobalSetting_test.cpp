/*
 * Builds global settings three ways, from the constructor, from JSON text and from the shipped
 * asset, and checks what each yields. The JSON tests rely on fromJson handing back a usable object
 * even for bad input, with defaults in place of what it could not read and a log line naming the
 * trouble. The last test follows one shared object through the asset cache.
 */
#include "game/persistence/settings/GlobalSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {
namespace {

using L = SystemLanguage;

TEST(GlobalSetting, ANewAssetHasTheFourLanguagesAndNothingElseSet) {
    // Both ways to get an untouched setting must agree, so a default changed in one of them fails
    // here.
    for (const auto& setting : {GlobalSetting(), *GlobalSetting::fromJson("empty.json", "{}")}) {
        EXPECT_EQ(setting.SystemLanguageToStringDictionary,
                  (std::map<L, std::string>{{L::ChineseTraditional, "ChineseTraditional"},
                                            {L::English, "English"},
                                            {L::ChineseSimplified, "ChineseSimplified"},
                                            {L::Japanese, "Japanese"}}));
        EXPECT_EQ(setting.SystemLanguageToShortDictionary,
                  (std::map<L, std::string>{{L::ChineseTraditional, "ZH"},
                                            {L::English, "EN"},
                                            {L::ChineseSimplified, "CN"},
                                            {L::Japanese, "JP"}}));
        EXPECT_TRUE(setting.knowLangugeList.empty());
        EXPECT_TRUE(setting.allowLanguageHashSet.empty());
        EXPECT_TRUE(setting.isDebug);
        EXPECT_EQ(setting.minEp, 1.0f);
        EXPECT_EQ(setting.maxEp, 1.0f);
    }
}

TEST(GlobalSetting, PlatformTypeDecidesPhoneOrPC) {
    // Type 7 is neither phone nor PC, so isPC cannot be written as the opposite of isPhone.
    const std::tuple<int, bool, bool> cases[] = {
        {0, false, true}, {2, false, true}, {3, true, false}, {4, true, false}, {7, false, false}};
    for (auto [type, phone, pc] : cases) {
        GlobalSetting setting;
        setting.type = type;
        EXPECT_EQ(setting.isPhone(), phone) << type;
        EXPECT_EQ(setting.isPC(), pc) << type;
    }
}

TEST(GlobalSetting, BadFieldsAreLoggedAndKeepTheirDefaults) {
    std::vector<std::string> lines;
    // The sink captures a local by reference, so it must be removed before this test ends. The
    // text arrives as a view and is copied into a string to keep it.
    int sink = hm::log::addSink([&](hm::log::Level, std::string_view text) { lines.emplace_back(text); });
    auto setting = GlobalSetting::fromJson("bad.json", R"({
        "knowLangugeList": [{"index": 1, "language": 10}, {"index": "x", "language": 41}, 5],
        "allowLanguageHashSet": [41, "ja"],
        "type": "android", "isDebug": 0, "maxEp": 3, "minEp": null,
        "SystemLanguageToShortDictionary": {"10": "EN", "ko": "KR"}})");
    auto broken = GlobalSetting::fromJson("broken.json", "{not json");
    hm::log::removeSink(sink);

    ASSERT_EQ(setting->knowLangugeList.size(), 1u);
    // Bad entries are dropped one by one: the string index and the bare 5 go, the first entry
    // stays.
    EXPECT_EQ(setting->knowLangugeList[0].index, 1);
    EXPECT_EQ(setting->knowLangugeList[0].language, L::English);
    EXPECT_EQ(setting->allowLanguageHashSet, std::set<L>{L::ChineseTraditional});
    EXPECT_EQ(setting->type, 0);
    // The number 0 is not taken for false, so the default true survives.
    EXPECT_TRUE(setting->isDebug);
    EXPECT_EQ(setting->maxEp, 3.0f);
    EXPECT_EQ(setting->minEp, 1.0f);
    // Keys are merged over the defaults: 10 is English, which is already among the four, and "ko"
    // is no number.
    EXPECT_EQ(setting->SystemLanguageToShortDictionary.size(), 4u);
    EXPECT_TRUE(broken->isDebug);
    for (const char* field : {"knowLangugeList[1]", "knowLangugeList[2]", "allowLanguageHashSet[1]", "type",
                              "isDebug", "minEp", "SystemLanguageToShortDictionary.ko", "broken.json"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(field) != std::string::npos;
        })) << field;
    }
}

TEST(GlobalSetting, TheShippedAssetIsLoadedOnceAndAgainAfterTheCacheDropsIt) {
    hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
    auto first = GlobalSetting::main();
    EXPECT_EQ(GlobalSetting::main(), first);
    EXPECT_FALSE(first->isDebug);
    EXPECT_TRUE(first->isPC());
    EXPECT_EQ(first->minEp, 1.0f);
    EXPECT_GE(first->maxEp, first->minEp);
    ASSERT_FALSE(first->knowLangugeList.empty());
    EXPECT_EQ(first->knowLangugeList[0].language, L::ChineseTraditional);
    EXPECT_TRUE(first->allowLanguageHashSet.count(L::ChineseTraditional));

    // A weak pointer does not keep the setting alive. Once the test lets go of its own pointer,
    // expiry proves that the cache held the last one.
    std::weak_ptr<const GlobalSetting> old = first;
    first.reset();
    hm::Assets::main().clearCache();
    EXPECT_TRUE(old.expired());
    auto reloaded = GlobalSetting::main();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->isDebug);
}

}  // namespace
}  // namespace game
