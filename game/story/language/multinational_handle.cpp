/*
 * Answers interface words in the current language from the CSV table component on the same object.
 * `awake` has the table loaded and its dictionary built. A lookup then first lets `follow` turn
 * the language's short name into a column number and reads that column from the word's row. When
 * the table, the row, the column or the cell is missing, the caller gets its English key back
 * instead.
 */
#include "game/story/language/multinational_handle.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/story/language/language_system.h"

namespace game {

HM_REGISTER(MultinationalHandle, "MultinationalHandle")

void MultinationalHandle::reflect(hm::TypeBuilder<MultinationalHandle>& t) {
    t.field("aCSVParser_AutoSet", &MultinationalHandle::aCSVParser_AutoSet);
    t.field("TheLanguage", &MultinationalHandle::TheLanguage);
    t.field("followLanguage", &MultinationalHandle::followLanguage);
}

MultinationalHandle* MultinationalHandle::The() {
    if (MultinationalHandle* handle = the_.get()) return handle;
    hm::World* world = hm::World::currentOrNull();
    // Only a hit is remembered; while the world holds no handle, each call searches it again.
    MultinationalHandle* found = world ? world->findObjectOfType<MultinationalHandle>() : nullptr;
    if (found) the_ = hm::Handle<MultinationalHandle>(found);
    return found;
}

void MultinationalHandle::awake() {
    the_ = hm::Handle<MultinationalHandle>(this);
    if (!aCSVParser_AutoSet) aCSVParser_AutoSet = hm::Handle<CSVParser>(gameObject().getComponent<CSVParser>());
    if (CSVParser* table = parser()) {
        table->LoadByTextAsset();
        table->GetAndSetDictionary();
    } else {
        hm::log::error("<color=red>MultinationalHandle[" + name() + "]沒有表格</color>");
    }
}

void MultinationalHandle::onDestroy() {
    // A newer handle may have taken over `the_` in its own `awake`, so only the one still
    // registered clears it.
    if (the_.get() == this) the_ = {};
}

CSVParser* MultinationalHandle::parser() const {
    return aCSVParser_AutoSet.get();
}

// Names are compared exactly, case included. With a header of "EN", "ZH", the name "ZH" gives 1,
// while "zh" gives 0 and so reads as English.
int MultinationalHandle::columnOf(std::string_view shortName) const {
    CSVParser* table = parser();
    if (!table || table->Table.empty() || shortName.empty()) return 0;
    const auto& header = table->Table.front();
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == shortName) return static_cast<int>(i);
    }
    return 0;
}

void MultinationalHandle::follow() {
    // The column is worked out once per language revision, so the table must be loaded before the
    // first lookup. With `followLanguage` off, `TheLanguage` keeps whatever value it was given.
    if (!followLanguage || followed_ == LanguageSystem::revision()) return;
    followed_ = LanguageSystem::revision();
    TheLanguage = columnOf(LanguageSystem::shortLanguageString());
}

std::string MultinationalHandle::GetLanguage(std::string_view english) {
    follow();
    if (TheLanguage <= 0) return std::string(english);
    CSVParser* table = parser();
    const std::vector<std::string>* row = table ? table->row(english) : nullptr;
    // A row can be shorter than the header, and an empty cell counts as missing. With
    // `TheLanguage` at 1, a row holding just its key has size 1, so the test 1 >= 1 sends back the
    // English.
    if (!row || static_cast<size_t>(TheLanguage) >= row->size() || (*row)[TheLanguage].empty()) {
        hm::log::warning("<color=red>翻譯表沒有[" + std::string(english) + "]的第" + std::to_string(TheLanguage) +
                         "欄，顯示英文</color>");
        return std::string(english);
    }
    return (*row)[TheLanguage];
}

}  // namespace game
