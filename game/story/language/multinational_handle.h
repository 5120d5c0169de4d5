#pragma once
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/story/language/csv_parser.h"

namespace game {

// The interface words of every language in one table keyed by their English text: a row is the
// English word followed by its translations, and the first row names each column's language by its
// short name ("EN", "ZH"). `GetLanguage` answers the column of `TheLanguage`, which follows the current
// language unless `followLanguage` is off; a word or translation the table lacks shows the English.
class MultinationalHandle : public hm::Behaviour {
    HM_TYPE(MultinationalHandle)
    static void reflect(hm::TypeBuilder<MultinationalHandle>& t);

    // The handle in use: the one made last, else the first in the loaded scenes; none without one.
    static MultinationalHandle* The();

    hm::Handle<CSVParser> aCSVParser_AutoSet;
    // Column of the answers; 0 is the key column, the English itself.
    int TheLanguage = 0;
    bool followLanguage = true;

    void awake() override;
    void onDestroy() override;
    std::string GetLanguage(std::string_view english);
    // The column of a short language name in the header row, 0 when it has none.
    int columnOf(std::string_view shortName) const;

  private:
    CSVParser* parser() const;
    void follow();
    uint64_t followed_ = ~uint64_t(0);
    static inline hm::Handle<MultinationalHandle> the_;
};

}  // namespace game
