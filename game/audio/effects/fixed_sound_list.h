#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/audio/effects/a_sound.h"

namespace game {

// The shared sound templates of the template file "templates/sound-list.json": one inactive object
// whose FixedSoundList holds ASound templates, indexed by SoundName. Loaded on first use and kept
// across scene changes.
class FixedSoundList : public hm::Behaviour {
    HM_TYPE(FixedSoundList)
    static void reflect(hm::TypeBuilder<FixedSoundList>& t);

    static constexpr const char* kTemplate = "templates/sound-list.json";
    enum class SoundName { none = 0, C1_door = 1, change_scene = 2 };

    std::vector<hm::Handle<ASound>> soundz;

    // The loaded list, or none (with a log line) when the template cannot be loaded.
    static FixedSoundList* fixedSoundList();
    // None for `none` and for names the list does not hold.
    static ASound* getASoundTemplate(SoundName soundName);

  private:
    static inline hm::Handle<FixedSoundList> loaded_;
};

// A copy of a shared template per name, made on the first request and handed out after that.
struct ASoundManager {
    static ASound* create(FixedSoundList::SoundName soundName);
    // Forgets the copies (the game system does it when it goes away).
    static void clear();

  private:
    static std::unordered_map<int, hm::Handle<ASound>>& cache();
};

// An editor record: a sound template to copy for an owner.
struct FixSoundPair {
    FixedSoundList::SoundName soundName = FixedSoundList::SoundName::none;
    hm::Handle<ASound> aSound;

    // A copy of the template, heard from `owner`; none without a template.
    ASound* create(hm::GameObject& owner) const;
};

// A copy of a template ASound, active and heard from `owner` (its own object when none).
ASound* copySoundTemplate(const ASound& original, hm::GameObject* owner);

}  // namespace game

namespace hm {

template <>
struct FieldCodec<game::FixSoundPair> {
    static bool read(const Json& j, game::FixSoundPair& out, const RefResolver& refs, std::string& error);
    static void remap(game::FixSoundPair& value, const RefRemap& remap) { remap.apply(value.aSound); }
};

}  // namespace hm
