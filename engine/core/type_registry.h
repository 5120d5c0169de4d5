/*
 * Describes component types at run time, so that scene files can fill their fields and calls can
 * reach their methods by name. HM_REGISTER builds one TypeInfo per class through makeTypeInfo,
 * which hands a TypeBuilder to the class's reflect function and then puts the result in the
 * TypeRegistry. For each field the builder stores small functions to read, copy and remap it, and
 * FieldCodec supplies the reading and remapping for the field's C++ type. Loading goes through
 * read with a RefResolver; copying a subtree uses copy first and then remap with a RefRemap.
 */
#pragma once
#include <any>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace hm {

using Json = nlohmann::json;

// Resolves the ids that a scene or template file uses for references ({"ref": 12}).
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Returns null for an unknown id, which resolveRef turns into an error message.
    virtual Object* find(const Json& id) const = 0;
};

// Maps objects of a copied subtree to their copies, so references inside it point into the copy.
struct RefRemap {
    // Holds components as well as game objects, each original as the key of its copy.
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    void apply(Handle<T>& handle) const {
        T* target = handle.get();
        // An empty handle, or one whose target is gone, stays as it is.
        if (!target) return;
        auto it = map.find(target);
        // A target that is not in the map lies outside the copied subtree, so the handle keeps
        // pointing at the shared original. The cast holds because a copy has the same concrete
        // type as its original.
        if (it != map.end()) handle = Handle<T>(static_cast<T*>(it->second));
    }
};

// How a field type is read from a scene file and remapped in a copied subtree. Specialise it for more
// field types (the asset module adds resource references).
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static bool read(const Json& j, T& out, const RefResolver&, std::string& error) {
        // bool has to be tested first: it also counts as an integral type and would otherwise be
        // read as a number.
        if constexpr (std::is_same_v<T, bool>) {
            // The comma operator sets the message and then returns false; the codecs below use the
            // same form.
            if (!j.is_boolean()) return error = "expected true or false", false;
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            if (!j.is_number_integer()) return error = "expected an integer", false;
            out = static_cast<T>(j.get<int64_t>());
        } else if constexpr (std::is_integral_v<T>) {
            // A JSON 2.0 is stored as a floating-point number and is refused here, while the
            // branch below accepts both 2 and 2.0.
            if (!j.is_number_integer()) return error = "expected an integer", false;
            out = static_cast<T>(j.get<int64_t>());
        } else {
            if (!j.is_number()) return error = "expected a number", false;
            out = static_cast<T>(j.get<double>());
        }
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const Json& j, std::string& out, const RefResolver&, std::string& error) {
        if (!j.is_string()) return error = "expected a text", false;
        out = j.get<std::string>();
        return true;
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(const Json& j, V& out, const RefResolver&, std::string& error);
};

// A colour or vec4 may also be written "#RRGGBB" or "#RRGGBBAA".
bool readHexColor(std::string_view text, glm::vec4& out);

template <int N>
bool FieldCodec<glm::vec<N, float, glm::defaultp>>::read(const Json& j, V& out, const RefResolver&,
                                                          std::string& error) {
    if constexpr (N == 4) {
        if (j.is_string()) {
            // A string is settled here either way; a malformed colour does not fall through to the
            // array check and its less helpful message.
            if (readHexColor(j.get<std::string>(), out)) return true;
            return error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", false;
        }
    }
    if (!j.is_array() || static_cast<int>(j.size()) != N) {
        return error = "expected an array of " + std::to_string(N) + " numbers", false;
    }
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return error = "expected an array of numbers", false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Returns null both for a JSON null and for a failure; isNull tells the two apart, and error is
// set for a failure.
Object* resolveRef(const Json& j, const RefResolver& refs, std::string& error, bool& isNull);

template <class T>
struct FieldCodec<Handle<T>> {
    // Accepts a target of type T itself first. Failing that, it converts between an object and its
    // components: a component field given an object's id takes that object's component of type T,
    // and a GameObject field given a component's id takes the object that owns it. JSON null
    // clears the handle and counts as success.
    static bool read(const Json& j, Handle<T>& out, const RefResolver& refs, std::string& error) {
        bool isNull = false;
        Object* target = resolveRef(j, refs, error, isNull);
        if (isNull) return out = Handle<T>(), true;
        // resolveRef has already filled in the message.
        if (!target) return false;
        if (auto* exact = dynamic_cast<T*>(target)) return out = Handle<T>(exact), true;
        if constexpr (!std::is_same_v<T, GameObject>) {
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                if (T* c = object->getComponent<T>()) return out = Handle<T>(c), true;
                return error = "the referenced object has no component of the field's type", false;
            }
        } else {
            if (auto* component = dynamic_cast<Component*>(target)) {
                return out = Handle<GameObject>(&component->gameObject()), true;
            }
        }
        return error = "the reference points at something of another type", false;
    }
    // The presence of this function is what TypeBuilder::field and the vector codec test for, so a
    // codec without references simply leaves it out.
    static void remap(Handle<T>& value, const RefRemap& remap) { remap.apply(value); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const Json& j, std::vector<T>& out, const RefResolver& refs, std::string& error) {
        if (!j.is_array()) return error = "expected an array", false;
        // Elements are read into a separate vector, so a bad element leaves the field with its
        // former contents.
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::read(j[i], values[i], refs, error)) {
                // The index goes in front, so nested arrays list the outer index first: a bad
                // first element in the third inner array reads "[2]: [0]: expected a number".
                error.insert(0, "[" + std::to_string(i) + "]: ");
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
    static void remap(std::vector<T>& values, const RefRemap& remap) {
        // For elements without references this compiles to an empty function, so a vector of
        // floats still has a remap, one that does nothing.
        if constexpr (requires(T& v) { FieldCodec<T>::remap(v, remap); }) {
            for (T& v : values) FieldCodec<T>::remap(v, remap);
        }
    }
};

// An editor field: read from scene files, copied by instantiate, remapped when it holds references.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, const RefResolver&, std::string& error)> read;
    std::function<void(Component& to, const Component& from)> copy;
    std::function<void(Component&, const RefRemap&)> remap;  // empty when the field holds no references
};

// A method callable by name. invoke answers false when the argument does not fit the parameter.
struct MethodInfo {
    std::string name;
    std::function<bool(Component&, const std::any&)> invoke;
};

class TypeInfo {
public:
    std::string name;
    // Empty when the type is abstract or has no default constructor; test it before calling.
    std::function<Component*(GameObject&)> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    uint32_t callMask = 0;

    const FieldInfo* field(std::string_view fieldName) const;
    const MethodInfo* method(std::string_view methodName) const;
};

// Types by name, for scene files.
class TypeRegistry {
public:
    // Keeps the pointer, so the TypeInfo must outlive the registry's use of it. Returns false if
    // the name was already taken, even by the same type.
    static bool add(const TypeInfo* type);
    static const TypeInfo* find(std::string_view name);
    static std::vector<const TypeInfo*> all();
};

// Fills a TypeInfo from member pointers. The stored functions cast Component& to T& without a
// check, so they must be given a component of type T or of a type derived from it.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const Json& j, const RefResolver& refs, std::string& error) {
            return FieldCodec<F>::read(j, static_cast<T&>(c).*member, refs, error);
        };
        f.copy = [member](Component& to, const Component& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        // Set when the codec has a remap; callers must test f.remap before calling it.
        if constexpr (requires(F& v, const RefRemap& r) { FieldCodec<F>::remap(v, r); }) {
            f.remap = [member](Component& c, const RefRemap& r) { FieldCodec<F>::remap(static_cast<T&>(c).*member, r); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R>
    TypeBuilder& method(std::string name, R (T::*fn)()) {
        // The argument is ignored and the method's result dropped, so a call to a method without
        // parameters succeeds whatever is passed.
        info_.methods.push_back({std::move(name), [fn](Component& c, const std::any&) {
                                     (static_cast<T&>(c).*fn)();
                                     return true;
                                 }});
        return *this;
    }

    template <class R, class P>
    TypeBuilder& method(std::string name, R (T::*fn)(P)) {
        info_.methods.push_back({std::move(name), [fn](Component& c, const std::any& arg) {
                                     // The argument is converted into a local of the plain type,
                                     // so a parameter declared as const std::string& receives a
                                     // std::string. That type must be default-constructible.
                                     std::decay_t<P> value{};
                                     if (!argTo(arg, value)) return false;
                                     (static_cast<T&>(c).*fn)(value);
                                     return true;
                                 }});
        return *this;
    }

    // Takes over the fields and methods of a registered base type.
    template <class Base>
    TypeBuilder& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        // staticType() builds the base's info on first use, so the order in which types register
        // does not matter.
        const TypeInfo& base = Base::staticType();
        // The entries are copied as they stand. Call inherit before adding T's own methods: lookup
        // takes the last method of a name, so an inherited entry added later would hide T's own.
        info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
        info_.methods.insert(info_.methods.end(), base.methods.begin(), base.methods.end());
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
TypeInfo makeTypeInfo(std::string_view name) {
    TypeInfo info;
    info.name = std::string(name);
    info.callMask = callMaskOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [](GameObject& object) -> Component* { return object.addComponent<T>(); };
    }
    TypeBuilder<T> builder(info);
    // reflect is optional. One inherited from a base takes the base's builder and does not match
    // here, so a derived type needs its own reflect that calls inherit.
    if constexpr (requires { T::reflect(builder); }) T::reflect(builder);
    return info;
}

}  // namespace hm

// Put HM_TYPE(Class) first in the class body of every component type; members after it are public.
// Define the type once in a .cpp with HM_REGISTER(Class, "Name"). To expose editor fields and methods
// callable by name, give the class a public `static void reflect(hm::TypeBuilder<Class>& t)`.
#define HM_TYPE(Class)                                                            \
public:                                                                           \
    static const ::hm::TypeInfo& staticType();                                    \
    const ::hm::TypeInfo& type() const override { return Class::staticType(); }

#define HM_CONCAT_INNER(a, b) a##b
// The extra level lets __LINE__ expand before pasting, giving hmRegistered42 rather than
// hmRegistered__LINE__.
#define HM_CONCAT(a, b) HM_CONCAT_INNER(a, b)
// The info is a function-local static, so its address is stable and it can be asked for before
// this file's own initialisers run. The constant exists for its initialiser, which registers the
// type during static initialisation.
#define HM_REGISTER(Class, Name)                                                        \
    const ::hm::TypeInfo& Class::staticType() {                                         \
        static const ::hm::TypeInfo info = ::hm::makeTypeInfo<Class>(Name);             \
        return info;                                                                    \
    }                                                                                   \
    namespace {                                                                         \
    [[maybe_unused]] const bool HM_CONCAT(hmRegistered, __LINE__) =                     \
        ::hm::TypeRegistry::add(&Class::staticType());                                  \
    }
