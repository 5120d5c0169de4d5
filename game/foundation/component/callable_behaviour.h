#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "game/foundation/containers/easy_dictionary.h"

namespace game {

// Something that answers calls by key, usually a value of an enumeration of the implementing class.
template <class T>
class ICallable {
  public:
    virtual ~ICallable() = default;
    virtual void call(T i, const std::vector<std::any>& objz) = 0;
    virtual void call(T i, const std::any& obj) = 0;
    virtual void call(T i) = 0;
};

// A behaviour whose keyed calls are filled in by the deriving class when it is created. A key without
// an entry is ignored.
template <class T>
class CallableBehaviour : public hm::Behaviour, public ICallable<T> {
  public:
    EasyDictionary<T, std::function<void(const std::any&)>> argMethodz;
    EasyDictionary<T, std::function<void()>> noArgMethodz;

    void call(T i, const std::vector<std::any>& objz) override { call(i, std::any(objz)); }
    void call(T i, const std::any& obj) override {
        if (argMethodz.ContainsKey(i)) argMethodz[i](obj);
    }
    void call(T i) override {
        if (noArgMethodz.ContainsKey(i)) noArgMethodz[i]();
    }
};

namespace basic {

// Calls every live callable behaviour of a scene object by key: with the arguments when there are
// any, without when there are none. A missing object is ignored.
template <class T>
void weakCall(hm::GameObject* sceneObject, T methodIndex, const std::vector<std::any>& objz = {}) {
    if (!sceneObject || !sceneObject->alive()) return;
    for (ICallable<T>* c : sceneObject->getComponents<ICallable<T>>()) {
        if (objz.empty()) {
            c->call(methodIndex);
        } else {
            c->call(methodIndex, objz);
        }
    }
}

template <class T>
void weakCall(hm::GameObject* sceneObject, T methodIndex, const std::any& obj) {
    if (!sceneObject || !sceneObject->alive()) return;
    for (ICallable<T>* c : sceneObject->getComponents<ICallable<T>>()) c->call(methodIndex, obj);
}

}  // namespace basic
}  // namespace game
