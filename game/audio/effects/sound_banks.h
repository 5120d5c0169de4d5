#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/audio/effects/a_sound.h"

namespace game {

// One sound of a bank, switched by name.
class ASoundTrigger : public hm::Behaviour {
    HM_TYPE(ASoundTrigger)
    static void reflect(hm::TypeBuilder<ASoundTrigger>& t);

    hm::Handle<ASound> aSound;

    void setEnable();         // play
    void setDisable();        // stop
    void setVolume(float v);  // the sound's volume2
};

struct NameWithASoundTrigger {
    std::string name;
    hm::Handle<ASoundTrigger> aSoundTrigger;
};

struct ASoundAndName {
    hm::Handle<ASound> aSound;
    std::string name;
};

using StringASoundTriggerDictionary = std::unordered_map<std::string, hm::Handle<ASoundTrigger>>;

// A bank of named triggers, for animation events of its object ("playSound" with the name as text).
// An unknown name writes "發聲物件:<object>,找不到音訊:<name>" to the error log and does nothing.
class ASoundTriggerManager : public hm::Behaviour {
    HM_TYPE(ASoundTriggerManager)
    static void reflect(hm::TypeBuilder<ASoundTriggerManager>& t);

    std::vector<NameWithASoundTrigger> nameWithASoundTriggerz;
    StringASoundTriggerDictionary dictionary;

    bool playSound(std::string name);
    bool stopSound(std::string name);
    bool playSmallerSound(std::string name);
    bool startLoopSound(std::string name);

    void awake() override;

  private:
    std::string missingLine(const std::string& soundName) const;
};

// A bank of sounds named by their clips (ASoundList) or by given names (aSoundAndNameList); each gets a
// trigger on the bank's own object when the bank is created. An unknown name writes
// "target:<object>,no:<name>" to the error log and does nothing.
class ASoundTriggerManager2 : public hm::Behaviour {
    HM_TYPE(ASoundTriggerManager2)
    static void reflect(hm::TypeBuilder<ASoundTriggerManager2>& t);

    std::vector<hm::Handle<ASound>> ASoundList;
    std::vector<ASoundAndName> aSoundAndNameList;
    StringASoundTriggerDictionary dictionary;

    bool playSound(std::string name);
    bool stopSound(std::string name);
    bool playSmallerSound(std::string name);
    bool startLoopSound(std::string name);
    bool has(const std::string& name) const { return dictionary.contains(name); }

    void awake() override;

  private:
    void add(ASound* aSound, const std::string& name);
    std::string missingLine(const std::string& soundName) const;
};

}  // namespace game

namespace hm {

template <>
struct FieldCodec<game::NameWithASoundTrigger> {
    static bool read(const Json& j, game::NameWithASoundTrigger& out, const RefResolver& refs,
                     std::string& error);
    static void remap(game::NameWithASoundTrigger& value, const RefRemap& remap) {
        remap.apply(value.aSoundTrigger);
    }
};

template <>
struct FieldCodec<game::ASoundAndName> {
    static bool read(const Json& j, game::ASoundAndName& out, const RefResolver& refs, std::string& error);
    static void remap(game::ASoundAndName& value, const RefRemap& remap) { remap.apply(value.aSound); }
};

}  // namespace hm
