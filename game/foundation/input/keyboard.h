#pragma once
#include <functional>
#include <map>
#include <string>

namespace game {

// Keys by edge and level, asked by key name. A proxy table lets code ask for an action name
// ("attack") and have it answered by the real key mapped to it.
struct keyboard {
    struct Proxy {
        static std::map<std::string, std::string> Converter;

        // Resolved once: a proxy mapped to another proxy name is not followed further. The answer is
        // `name` itself or the table's entry (no copy: keys are asked many times a frame).
        static const std::string& GetRealKey(const std::string& name);
        static void AddConvertKey(const std::string& proxy, const std::string& real);
        static void ResetAll();
    };

    class KeySensor {
      public:
        explicit KeySensor(std::function<bool(const std::string&)> baseSensor)
            : baseSensor(std::move(baseSensor)) {}

        bool Yes(const std::string& key) const { return baseSensor(Proxy::GetRealKey(key)); }
        bool operator[](const std::string& key) const { return Yes(key); }
        bool Enter() const { return Yes("return"); }
        bool Esc() const { return Yes("escape"); }
        bool Space() const { return Yes("space"); }
        bool Shift() const { return Yes("left shift") || Yes("right shift"); }
        bool Ctrl() const { return Yes("left ctrl") || Yes("right ctrl"); }
        bool Alt() const { return Yes("left alt") || Yes("right alt"); }

        // The platform's input query of this sensor's kind.
        std::function<bool(const std::string&)> baseSensor;
    };

    static KeySensor DownMoment;
    static KeySensor Pressing;
    static KeySensor UpMoment;
};

}  // namespace game
