/*
 * Forwards save and load to one process-wide set of callbacks; an empty callback is skipped.
 */
#include "game/persistence/saving/SaveHub.h"

namespace game {

SaveHub::Service& SaveHub::service() {
    static Service s;
    return s;
}

void SaveHub::save() {
    if (service().save) service().save();
}

void SaveHub::load() {
    if (service().load) service().load();
}

}  // namespace game
