/*
 * Switches a light object and a shared screen effect together; the light belongs to the handle,
 * the effect to the GameManager. Either may be absent, in which case that half is skipped.
 */
#include "game/player/separation/night_vision_handle.h"

#include "game/foundation/util/member_codec.h"
#include "game/level/game_manager.h"
#include "game/persistence/settings/fix_setting.h"

namespace game {
namespace {

void setEffect(bool on) {
    GameManager* manager = GameManager::The();
    hm::Behaviour* effect = manager ? manager->nightVisionEffect.get() : nullptr;
    if (effect && effect->enabled() != on) effect->setEnabled(on);
}

}  // namespace

void NightVisionHandle::Open() {
    if (hm::GameObject* light = NightVisionLight.get()) light->setActive(true);
    if (FixSetting::openNightVision) setEffect(true);
}

void NightVisionHandle::Close() {
    if (hm::GameObject* light = NightVisionLight.get()) light->setActive(false);
    // Unlike Open, this ignores the setting, so an effect switched on earlier still goes off if
    // openNightVision has since become false.
    setEffect(false);
}

}  // namespace game

namespace hm {

bool FieldCodec<game::NightVisionHandle>::read(const Json& j, game::NightVisionHandle& out,
                                               const RefResolver& refs, std::string& error) {
    return game::readMembers(j, out, refs, error,
                             game::member("NightVisionLight", &game::NightVisionHandle::NightVisionLight));
}

}  // namespace hm
