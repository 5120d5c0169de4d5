/*
 * Copies a text, split at line feeds, into the command list of the flow on the same object, at
 * start and on request.
 */
#include "game/story/flow/flow_importer.h"

#include "engine/core/log.h"
#include "game/story/flow/flow.h"
#include "game/story/script/story_text.h"

namespace game {

HM_REGISTER(FlowImporter, "FlowImporter")

void FlowImporter::reflect(hm::TypeBuilder<FlowImporter>& t) {
    t.field("data", &FlowImporter::data).field("Refresh", &FlowImporter::Refresh);
    t.method("SetDataToFlow", &FlowImporter::SetDataToFlow);
}

void FlowImporter::SetDataToFlow() {
    flow* target = gameObject().getComponent<flow>();
    if (!target) {
        hm::log::error("FlowImporter的物件上沒有flow:" + gameObject().path());
        return;
    }
    target->WaitToDo = story::splitAt(data, "\n");
}

void FlowImporter::start() {
    SetDataToFlow();
}

void FlowImporter::update() {
    if (!Refresh) return;
    // Cleared before the copy, so a missing flow is logged once per request and not every frame.
    Refresh = false;
    SetDataToFlow();
}

}  // namespace game
