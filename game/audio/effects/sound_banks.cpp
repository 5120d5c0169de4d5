/*
 * Lets animation events and other code control sounds by name. Each bank fills its dictionary of
 * triggers in awake(), and its four calls pass through callBank(), which finds the trigger and
 * forwards the request to its ASound. The first bank type refers to triggers that already exist,
 * while the second creates them from lists of sounds. Until awake() has run, the dictionary lacks
 * the listed entries and their names count as unknown.
 */
#include "game/audio/effects/sound_banks.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/audio/effects/a_sound.h"
#include "game/foundation/util/member_codec.h"

namespace game {

HM_REGISTER(ASoundTrigger, "ASoundTrigger")
HM_REGISTER(ASoundTriggerManager, "ASoundTriggerManager")
HM_REGISTER(ASoundTriggerManager2, "ASoundTriggerManager2")

namespace {

// Selects the ASound method that callBank() runs: smaller maps to playToSmall() and loop to
// playLoop().
enum class BankCall { play, stop, smaller, loop };

// Looks the name up; a miss writes the bank's own error line.
template <class MissingLine>
bool callBank(const StringASoundTriggerDictionary& dictionary, const std::string& name,
              MissingLine missingLine, BankCall what) {
    auto it = dictionary.find(name);
    if (it == dictionary.end()) {
        // The message comes from a callable so that its text is built only on a miss.
        hm::log::error(missingLine());
        return false;
    }
    ASoundTrigger* trigger = it->second.get();
    ASound* aSound = trigger ? trigger->aSound.get() : nullptr;
    // A known name whose trigger or sound is gone still counts as found: nothing plays, nothing is
    // logged and the result is true. False therefore means only that the name is not in the
    // dictionary.
    if (!aSound) return true;
    switch (what) {
        case BankCall::play:
            aSound->play();
            break;
        case BankCall::stop:
            aSound->stop();
            break;
        case BankCall::smaller:
            aSound->playToSmall();
            break;
        case BankCall::loop:
            aSound->playLoop();
            break;
    }
    return true;
}

// Both bank types offer the same four methods without a common bank base class, so a template
// registers them under the same names.
template <class Bank>
void registerBankMethods(hm::TypeBuilder<Bank>& t) {
    t.method("playSound", &Bank::playSound)
        .method("stopSound", &Bank::stopSound)
        .method("playSmallerSound", &Bank::playSmallerSound)
        .method("startLoopSound", &Bank::startLoopSound);
}

}  // namespace

void ASoundTrigger::reflect(hm::TypeBuilder<ASoundTrigger>& t) {
    t.field("aSound", &ASoundTrigger::aSound);
    t.method("setEnable", &ASoundTrigger::setEnable)
        .method("setDisable", &ASoundTrigger::setDisable)
        .method("setVolume", &ASoundTrigger::setVolume);
}

// With an empty aSound handle this does nothing, and the same holds for setDisable() and
// setVolume().
void ASoundTrigger::setEnable() {
    if (ASound* s = aSound.get()) s->play();
}

void ASoundTrigger::setDisable() {
    if (ASound* s = aSound.get()) s->stop();
}

void ASoundTrigger::setVolume(float v) {
    // Only volume2 is written, so the sound's own volume setting stays as it was.
    if (ASound* s = aSound.get()) s->volume2 = v;
}

void ASoundTriggerManager::reflect(hm::TypeBuilder<ASoundTriggerManager>& t) {
    t.field("nameWithASoundTriggerz", &ASoundTriggerManager::nameWithASoundTriggerz);
    registerBankMethods(t);
}

void ASoundTriggerManager::awake() {
    // Assignment through the index operator means that the last entry wins when a name occurs
    // twice.
    for (const NameWithASoundTrigger& entry : nameWithASoundTriggerz)
        dictionary[entry.name] = entry.aSoundTrigger;
}

std::string ASoundTriggerManager::missingLine(const std::string& soundName) const {
    return "發聲物件:" + name() + ",找不到音訊:" + soundName;
}

bool ASoundTriggerManager::playSound(std::string soundName) {
    // Capturing soundName by reference is sound because callBank() uses the lambda before it
    // returns; the other bank calls rely on this too.
    return callBank(
        dictionary, soundName, [&] { return missingLine(soundName); }, BankCall::play);
}
bool ASoundTriggerManager::stopSound(std::string soundName) {
    return callBank(
        dictionary, soundName, [&] { return missingLine(soundName); }, BankCall::stop);
}
bool ASoundTriggerManager::playSmallerSound(std::string soundName) {
    return callBank(
        dictionary, soundName, [&] { return missingLine(soundName); }, BankCall::smaller);
}
bool ASoundTriggerManager::startLoopSound(std::string soundName) {
    return callBank(
        dictionary, soundName, [&] { return missingLine(soundName); }, BankCall::loop);
}

void ASoundTriggerManager2::reflect(hm::TypeBuilder<ASoundTriggerManager2>& t) {
    t.field("ASoundList", &ASoundTriggerManager2::ASoundList)
        .field("aSoundAndNameList", &ASoundTriggerManager2::aSoundAndNameList);
    registerBankMethods(t);
}

// Puts one sound into the bank: sets it up, creates a trigger for it on the bank's object and
// files that under the name. A null sound is skipped, which covers empty handles in
// aSoundAndNameList.
void ASoundTriggerManager2::add(ASound* aSound, const std::string& soundName) {
    if (!aSound) return;
    aSound->setUp();
    auto* trigger = gameObject().addComponent<ASoundTrigger>();
    trigger->aSound = aSound;
    // A repeated name points to the newest trigger; the earlier trigger component stays on the
    // object but is no longer reached by that name.
    dictionary[soundName] = trigger;
}

void ASoundTriggerManager2::awake() {
    for (const hm::Handle<ASound>& handle : ASoundList) {
        ASound* aSound = handle.get();
        hm::audio::AudioSource* source = aSound ? aSound->getComponent<hm::audio::AudioSource>() : nullptr;
        // The clip supplies the name here, so a sound without a source or clip cannot be filed; it
        // is logged and the loop goes on with the rest.
        if (!source || !source->clip()) {
            hm::log::warning("target:" + name() + ": 一個音效沒有音訊");
            continue;
        }
        add(aSound, source->clip()->name);
    }
    // Given names are added after clip names, so on a clash the given name's sound replaces the
    // clip's. These entries need no clip for their name, hence no clip check.
    for (const ASoundAndName& entry : aSoundAndNameList) add(entry.aSound.get(), entry.name);
}

std::string ASoundTriggerManager2::missingLine(const std::string& soundName) const {
    return "target:" + name() + ",no:" + soundName;
}

bool ASoundTriggerManager2::playSound(std::string soundName) {
    return callBank(
        dictionary, soundName, [&] { return missingLine(soundName); }, BankCall::play);
}
bool ASoundTriggerManager2::stopSound(std::string soundName) {
    return callBank(
        dictionary, soundName, [&] { return missingLine(soundName); }, BankCall::stop);
}
bool ASoundTriggerManager2::playSmallerSound(std::string soundName) {
    return callBank(
        dictionary, soundName, [&] { return missingLine(soundName); }, BankCall::smaller);
}
bool ASoundTriggerManager2::startLoopSound(std::string soundName) {
    return callBank(
        dictionary, soundName, [&] { return missingLine(soundName); }, BankCall::loop);
}

}  // namespace game

namespace hm {

// The name is plain text and the trigger a handle, which is why the header's remap() applies to
// the trigger alone.
bool FieldCodec<game::NameWithASoundTrigger>::read(const Json& j, game::NameWithASoundTrigger& out,
                                                   const RefResolver& refs, std::string& error) {
    using game::NameWithASoundTrigger;
    return game::readMembers(j, out, refs, error, game::member("name", &NameWithASoundTrigger::name),
                             game::member("aSoundTrigger", &NameWithASoundTrigger::aSoundTrigger));
}

bool FieldCodec<game::ASoundAndName>::read(const Json& j, game::ASoundAndName& out, const RefResolver& refs,
                                           std::string& error) {
    using game::ASoundAndName;
    return game::readMembers(j, out, refs, error, game::member("aSound", &ASoundAndName::aSound),
                             game::member("name", &ASoundAndName::name));
}

}  // namespace hm
