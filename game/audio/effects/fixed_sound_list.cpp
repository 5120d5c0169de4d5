/*
 * Loads one holder of sound templates on first use and turns its entries into playable copies. A
 * request by name goes from ASoundManager::create() or FixSoundPair::create() through
 * getASoundTemplate() to the loaded list, and copySoundTemplate() then clones the entry.
 * ASoundManager keeps one shared copy per name, while FixSoundPair makes a new copy on each call.
 */
#include "game/audio/effects/fixed_sound_list.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/effects/a_sound.h"
#include "game/foundation/util/member_codec.h"

namespace game {

HM_REGISTER(FixedSoundList, "FixedSoundList")

void FixedSoundList::reflect(hm::TypeBuilder<FixedSoundList>& t) {
    t.field("soundz", &FixedSoundList::soundz);
}

FixedSoundList* FixedSoundList::fixedSoundList() {
    if (FixedSoundList* list = loaded_.get()) return list;
    hm::SceneManager* scenes = hm::SceneManager::main();
    hm::GameObject* holder = scenes ? scenes->instantiateTemplate(kTemplate) : nullptr;
    auto* list = holder ? holder->getComponent<FixedSoundList>() : nullptr;
    // A failed load leaves loaded_ empty, so the next request tries again; a holder without the
    // component is destroyed here rather than left in the world.
    if (!list) {
        hm::log::error(std::string("sound-list: ") + kTemplate + " 沒有 FixedSoundList");
        if (holder) holder->world().destroy(holder);
        return nullptr;
    }
    // Templates only: nothing of the list runs or sounds.
    holder->setActive(false);
    holder->dontDestroyOnLoad();
    loaded_ = list;
    return list;
}

ASound* FixedSoundList::getASoundTemplate(SoundName soundName) {
    if (soundName == SoundName::none) return nullptr;
    FixedSoundList* list = fixedSoundList();
    size_t index = static_cast<size_t>(soundName);
    // The enum value is the index into soundz: with two entries, change_scene (2) is out of range
    // and gives null.
    if (!list || index >= list->soundz.size()) return nullptr;
    return list->soundz[index].get();
}

ASound* copySoundTemplate(const ASound& original, hm::GameObject* owner) {
    hm::World& world = original.world();
    hm::GameObject* copy = world.instantiate(original.gameObject());
    if (!copy) return nullptr;
    if (copy->parent()) copy->setParent(nullptr);
    // A copy that would outlive scene changes, as the list's holder does, is put into the active
    // scene instead.
    if (copy->survivesSceneChanges() && world.activeScene()) world.moveToScene(*copy, *world.activeScene());
    auto* aSound = copy->getComponent<ASound>();
    if (aSound) {
        // A copy is a sound of its own: it keeps the playing-state bookkeeping that templates leave off.
        aSound->templateUse = false;
        aSound->mainTransform = owner ? owner : copy;
    }
    // Activation comes last, so a copy of an inactive template has its templateUse and
    // mainTransform set before it becomes active.
    copy->setActive(true);
    return aSound;
}

std::unordered_map<int, hm::Handle<ASound>>& ASoundManager::cache() {
    static std::unordered_map<int, hm::Handle<ASound>> copies;
    return copies;
}

ASound* ASoundManager::create(FixedSoundList::SoundName soundName) {
    auto& copies = cache();
    int key = static_cast<int>(soundName);
    auto it = copies.find(key);
    if (it != copies.end()) return it->second.get();
    ASound* original = FixedSoundList::getASoundTemplate(soundName);
    ASound* copy = original ? copySoundTemplate(*original, nullptr) : nullptr;
    // The entry is stored even for a missing template, so that name gives null without another
    // lookup until clear().
    copies[key] = copy;
    return copy;
}

void ASoundManager::clear() {
    cache().clear();
}

ASound* FixSoundPair::create(hm::GameObject& owner) const {
    // A directly assigned template wins; soundName counts only when that handle is empty.
    const ASound* original = aSound.get();
    if (!original) original = FixedSoundList::getASoundTemplate(soundName);
    return original ? copySoundTemplate(*original, &owner) : nullptr;
}

}  // namespace game

namespace hm {

// Of the two members only aSound is a handle, so the header's remap() touches it alone.
bool FieldCodec<game::FixSoundPair>::read(const Json& j, game::FixSoundPair& out, const RefResolver& refs,
                                          std::string& error) {
    using game::FixSoundPair;
    return game::readMembers(j, out, refs, error, game::member("soundName", &FixSoundPair::soundName),
                             game::member("aSound", &FixSoundPair::aSound));
}

}  // namespace hm
