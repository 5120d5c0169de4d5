#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/pref_store.h"
#include "game/persistence/saving/DataConvert.h"

namespace hm {
class GameObject;
}

namespace game {

// The one gateway to the preference store. Adds booleans (stored as 1 or 0), objects (stored as their
// XML form), an optional flush after every write and debug logging with counters.
struct f {
    f() = delete;

    // Indexers by key: no log line, no count; a write flushes when InTimeSave.
    template <class T>
    class ForeverBook {
      public:
        class Entry {
          public:
            operator T() const { return ForeverBook::read(key_); }
            Entry& operator=(T value) {
                ForeverBook::write(key_, value);
                return *this;
            }

          private:
            friend class ForeverBook;
            explicit Entry(std::string key) : key_(std::move(key)) {}
            std::string key_;
        };
        Entry operator[](std::string_view key) const { return Entry(std::string(key)); }
        static T read(std::string_view key);
        static void write(std::string_view key, T value);
    };
    using ForeverBoolBook = ForeverBook<bool>;
    using ForeverIntBook = ForeverBook<int32_t>;
    using ForeverFloatBook = ForeverBook<float>;
    using ForeverStringBook = ForeverBook<std::string>;

    static inline ForeverBoolBook boolBook;
    static inline ForeverIntBook intBook;
    static inline ForeverFloatBook floatBook;
    static inline ForeverStringBook stringBook;

    static inline bool InTimeSave = true;
    static inline bool DebugMode = false;
    static inline int32_t LoadCount = 0;
    static inline int32_t SaveCount = 0;

    // The store every operation uses: the game's own unless a test or tool put another in place. The
    // first use of a store tells the player when it cannot be written (storeOpened).
    static hm::platform::PrefStore& store();
    static void useStore(hm::platform::PrefStore* store);

    static bool LoadBool(std::string_view Name);
    static int32_t LoadInt(std::string_view Name);
    static float LoadFloat(std::string_view Name);
    static std::string LoadString(std::string_view Name);
    // The raw stored value (none when missing), logged and counted like the typed loads.
    static std::optional<hm::platform::PrefStore::Value> LoadValue(std::string_view Name);

    static void SaveBool(std::string_view Name, bool Value);
    static void SaveInt(std::string_view Name, int32_t Value);
    static void SaveFloat(std::string_view Name, float Value);
    static void SaveString(std::string_view Name, std::string_view Value);

    // None (with a log line) when the key is missing or does not hold the type's XML form.
    template <class T>
    static std::optional<T> LoadData(std::string_view Name) {
        return DataConvert::StringToData<T>(LoadString(Name));
    }
    template <class T>
    static void SaveData(std::string_view Name, const T& Data) {
        SaveString(Name, DataConvert::DataToString<T>(Data));
    }

    static bool isExist(std::string_view Name);
    static void DeleteByName(std::string_view Name);
    static void DeleteAll();
    // Flushes now; false when the store could not write (the changes stay pending).
    static bool HandSave();

    // A position, rotation and name taken from a scene object and put back on it.
    struct StorageData {
        virtual ~StorageData() = default;
        virtual void From(const hm::GameObject& /*obj*/) {}
        virtual void To(hm::GameObject& /*obj*/) const {}
    };
    struct TransformAndRotation : StorageData {
        static constexpr const char* xmlName = "TransformAndRotation";
        float x = 0, y = 0, z = 0;
        float rx = 0, ry = 0, rz = 0, rw = 1;
        std::string SceneObjectName;

        void From(const hm::GameObject& obj) override;
        void To(hm::GameObject& obj) const override;
        template <class V>
        void visitFields(V&& v) {
            v("x", x);
            v("y", y);
            v("z", z);
            v("rx", rx);
            v("ry", ry);
            v("rz", rz);
            v("rw", rw);
            v("SceneObjectName", SceneObjectName);
        }
    };

  private:
    static void write(std::string_view Name, hm::platform::PrefStore::Value value);
};

// Defined in f.cpp for the four kinds the store keeps.
template <>
bool f::ForeverBook<bool>::read(std::string_view key);
template <>
int32_t f::ForeverBook<int32_t>::read(std::string_view key);
template <>
float f::ForeverBook<float>::read(std::string_view key);
template <>
std::string f::ForeverBook<std::string>::read(std::string_view key);
template <>
void f::ForeverBook<bool>::write(std::string_view key, bool value);
template <>
void f::ForeverBook<int32_t>::write(std::string_view key, int32_t value);
template <>
void f::ForeverBook<float>::write(std::string_view key, float value);
template <>
void f::ForeverBook<std::string>::write(std::string_view key, std::string value);

}  // namespace game
