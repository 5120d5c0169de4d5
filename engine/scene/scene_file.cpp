/*
 * Turns JSON text into a scene file and a scene file into live objects. Building takes two passes:
 * the first walks the JSON, creates objects and components, records their ids and queues each
 * block of field values; the second applies the queue, when every id is known. A template is built
 * by the same walk in place of the node that names it, with an id table of its own. The queue
 * points into the JSON and the id tables, so both must stay in place until the second pass ends.
 */
#include "engine/scene/scene_file.h"

#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace hm {
namespace {

using Json = nlohmann::json;

// Templates may hold templates; a file that (indirectly) holds itself stops here.
constexpr int kMaxTemplateDepth = 16;

// The ids of one file or of one template instance. Keys are the id's JSON text, so the number 7
// and the text "7" are different ids.
class IdTable final : public RefResolver {
public:
    Object* find(const Json& id) const override {
        auto it = ids_.find(id.dump());
        return it == ids_.end() ? nullptr : it->second.get();
    }
    // Answers false for an id already present; the first object keeps it.
    bool add(const Json& id, Object* object) { return ids_.emplace(id.dump(), ObjectHandle(object)).second; }

private:
    // A handle keeps a reference from landing on an object destroyed during the build.
    struct ObjectHandle {
        explicit ObjectHandle(Object* o) : slot(o->slot()), generation(o->generation()) {}
        Object* get() const {
            Object* o = objectInSlot(slot, generation);
            return o && o->alive() ? o : nullptr;
        }
        uint32_t slot, generation;
    };
    std::unordered_map<std::string, ObjectHandle> ids_;
};

// One block of field values waiting for the second pass. It owns nothing it points to: the JSON
// belongs to the caller's file or to a template in `files_`, the ids to `tables_`.
struct PendingFields {
    Component* component;
    const Json* fields;
    std::string place;
    const IdTable* ids;
    const SceneFile* file;
};

class Builder {
public:
    Builder(World& world, Assets& assets) : world_(world), assets_(assets) {}

    // The caller's file must outlive the call, since the queue points into it. Roots that could
    // not be built are missing from the answer, so its indices need not match the file's.
    std::vector<GameObject*> build(const SceneFile& file, GameObject* parent) {
        std::vector<GameObject*> roots;
        {
            // Spans both passes, so it ends only after the fields are set.
            World::Construction construction(world_);
            const Json* objects = objectList(file);
            if (objects) {
                // Each table has its own allocation, so this reference stays good when nested
                // templates append to `tables_`.
                auto& ids = *tables_.emplace_back(std::make_unique<IdTable>());
                for (size_t i = 0; i < objects->size(); ++i) {
                    std::string place = "objects[" + std::to_string(i) + "]";
                    if (GameObject* o = buildObject(file, (*objects)[i], parent, ids, place, 0, 0)) {
                        roots.push_back(o);
                    }
                }
            }
            applyFields();
        }
        return roots;
    }

private:
    static const Json* objectList(const SceneFile& file) {
        const Json& root = file.root;
        if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
            log::error(file.path + ": expected an object with an \"objects\" array");
            return nullptr;
        }
        return &root["objects"];
    }

    void error(const SceneFile& file, const std::string& place, const std::string& message) {
        // Deep places run to kilobytes; the ends say where.
        constexpr size_t kShown = 60;
        // Up to 125 characters are shown whole; a place of 300 becomes its first 60, the 5 of "
        // ... " and its last 60, again 125.
        std::string shown = place.size() <= 2 * kShown + 5
                                ? place
                                : place.substr(0, kShown) + " ... " + place.substr(place.size() - kShown);
        log::error(file.path + ": " + shown + ": " + message);
    }

    // Answers false both for a missing key and for a malformed value, but logs only the latter;
    // either way the caller leaves the transform as it was. The id table is empty because a vector
    // refers to no object.
    template <class T>
    bool readVec(const SceneFile& file, const Json& j, const char* key, const std::string& place, T& out) {
        if (!j.contains(key)) return false;
        std::string why;
        IdTable none;
        if (!FieldCodec<T>::read(j[key], out, none, why)) {
            error(file, place + "." + key, why);
            return false;
        }
        return true;
    }

    // Touches only what the JSON names. A template instance passes through here twice, first with
    // the template's own header and then with the instance's, so a key the instance leaves out
    // keeps the template's value.
    void applyHeader(const SceneFile& file, const Json& j, GameObject& o, const std::string& place) {
        if (j.contains("name")) {
            if (j["name"].is_string()) o.setName(j["name"].get<std::string>());
            else error(file, place + ".name", "expected a text");
        }
        if (j.contains("tag")) {
            if (j["tag"].is_string()) o.setTag(j["tag"].get<std::string>());
            else error(file, place + ".tag", "expected a text");
        }
        if (j.contains("layer")) {
            // A number written as 2.0 is parsed as floating point and refused here.
            if (j["layer"].is_number_integer()) o.setLayer(j["layer"].get<int>());
            else error(file, place + ".layer", "expected an integer");
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean()) o.setActive(j["active"].get<bool>());
            else error(file, place + ".active", "expected true or false");
        }
        glm::vec3 v;
        if (readVec(file, j, "position", place, v)) o.transform().setLocalPosition(v);
        if (readVec(file, j, "rotation", place, v)) o.transform().setLocalEulerAngles(v);
        if (readVec(file, j, "scale", place, v)) o.transform().setLocalScale(v);
    }

    // Objects and components of a file share one table, so an id must be unique across both kinds.
    // An object whose id is refused is still built; it just cannot be found by that id.
    void registerId(const SceneFile& file, const Json& j, Object& object, IdTable& ids, const std::string& place) {
        if (!j.contains("id")) return;
        const Json& id = j["id"];
        if (!id.is_number_integer() && !id.is_string()) {
            error(file, place + ".id", "expected an integer or a text");
            return;
        }
        if (!ids.add(id, &object)) error(file, place + ".id", "id " + id.dump() + " is used twice");
    }

    // `depth` counts templates inside templates, `level` the objects above this one in the hierarchy.
    GameObject* buildObject(const SceneFile& file, const Json& j, GameObject* parent, IdTable& ids,
                            const std::string& place, int depth, int level) {
        if (!j.is_object()) {
            error(file, place, "expected an object");
            return nullptr;
        }
        // Roots are level 0, so levels 0 to 999 are built. The check comes before anything is
        // created, so nothing is left half made.
        if (level >= kMaxObjectDepth) {
            error(file, place,
                  "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                      " levels; this object and everything under it are left out");
            return nullptr;
        }
        // From here on only the header, the id and "overrides" of this node are read; "components"
        // and "children" beside a "template" key have no effect.
        if (j.contains("template")) return buildTemplateInstance(file, j, parent, ids, place, depth, level);

        GameObject& o = world_.createObject("GameObject", parent);
        applyHeader(file, j, o, place);
        registerId(file, j, o, ids, place);
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) {
                error(file, place + ".components", "expected an array");
            } else {
                for (size_t i = 0; i < list.size(); ++i) {
                    buildComponent(file, list[i], o, ids, place + ".components[" + std::to_string(i) + "]");
                }
            }
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) {
                error(file, place + ".children", "expected an array");
            } else {
                for (size_t i = 0; i < list.size(); ++i) {
                    // A child that fails answers null and is passed over; its siblings are still
                    // built.
                    buildObject(file, list[i], &o, ids, place + ".children[" + std::to_string(i) + "]", depth,
                                level + 1);
                }
            }
        }
        return &o;
    }

    void buildComponent(const SceneFile& file, const Json& j, GameObject& o, IdTable& ids, const std::string& place) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            error(file, place, "expected a component with a \"type\"");
            return;
        }
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::find(typeName);
        if (!type) {
            error(file, place, "unknown component type '" + typeName + "'");
            return;
        }
        // The component is created now but its fields wait, so that a reference to it from
        // anywhere in the file can be resolved.
        Component* c = o.addComponent(*type);
        if (!c) return;
        registerId(file, j, *c, ids, place);
        if (j.contains("enabled")) {
            // Only a Behaviour can be switched off; for other components a valid flag is ignored.
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!j["enabled"].is_boolean()) error(file, place + ".enabled", "expected true or false");
            else if (b) b->setEnabled(j["enabled"].get<bool>());
        }
        if (j.contains("fields")) pending_.push_back({c, &j["fields"], place + ".fields", &ids, &file});
    }

    // Builds the template's single root under `parent`, then lays the instance's header, id and
    // overrides over it. Answers null when the template cannot be used or its root cannot be
    // built.
    GameObject* buildTemplateInstance(const SceneFile& file, const Json& j, GameObject* parent, IdTable& ids,
                                      const std::string& place, int depth, int level) {
        if (!j["template"].is_string()) {
            error(file, place + ".template", "expected a resource path");
            return nullptr;
        }
        std::string path = j["template"].get<std::string>();
        // The outer file is depth 0, so a chain of 16 templates is built and the 17th refused.
        // This is what ends the recursion when a template holds itself.
        if (depth >= kMaxTemplateDepth) {
            error(file, place, "templates nest deeper than " + std::to_string(kMaxTemplateDepth) + " (a cycle?)");
            return nullptr;
        }
        auto templ = assets_.load<SceneFile>(path);
        if (!templ) {
            error(file, place, "cannot load template '" + path + "'");
            return nullptr;
        }
        const Json* objects = objectList(*templ);
        if (!objects || objects->size() != 1) {
            if (objects) log::error(templ->path + ": a template must hold exactly one root object");
            return nullptr;
        }
        // The local pointer goes at the end of this call, but the queued fields still point into
        // the template's JSON.
        files_.push_back(templ);
        // A fresh table per instance lets one template be placed many times without its ids
        // clashing, and keeps those ids out of reach of the outer file.
        auto& templIds = *tables_.emplace_back(std::make_unique<IdTable>());
        // `level` is passed on unchanged because the template's root takes the place of this node
        // rather than sitting below it.
        GameObject* root = buildObject(*templ, (*objects)[0], parent, templIds, "objects[0]", depth + 1, level);
        if (!root) return nullptr;
        applyHeader(file, j, *root, place);
        // Registers the root in the outer file's table, so it may have one id inside the template
        // and another out here.
        registerId(file, j, *root, ids, place);
        if (j.contains("overrides")) {
            const Json& list = j["overrides"];
            for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
                std::string at = place + ".overrides[" + std::to_string(i) + "]";
                const Json& o = list[i];
                if (!o.is_object() || !o.contains("component") || !o["component"].is_string() || !o.contains("fields")) {
                    error(file, at, "expected {\"component\": type, \"fields\": {...}}");
                    continue;
                }
                Component* target = nullptr;
                // Overrides reach only the root's own components, and the first one of the named
                // type when it has several.
                for (const auto& c : root->components()) {
                    if (c->type().name == o["component"].get<std::string>()) {
                        target = c.get();
                        break;
                    }
                }
                if (!target) {
                    error(file, at, "the template's root has no component '" + o["component"].get<std::string>() + "'");
                    continue;
                }
                // Queued with the outer file's ids, so a reference in an override names an object
                // of the file that wrote it. When a template's root is itself a template, the
                // inner overrides are queued first and the outermost win.
                pending_.push_back({target, &o["fields"], at + ".fields", &ids, &file});
            }
        }
        return root;
    }

    void applyFields() {
        // Fields are set once every object exists, so references may point forwards. Overrides come
        // after the template's own values because they were queued later.
        for (const PendingFields& p : pending_) {
            // A component may have been destroyed after it was queued.
            if (!p.component->alive()) continue;
            if (!p.fields->is_object()) {
                error(*p.file, p.place, "expected an object of field values");
                continue;
            }
            const TypeInfo& type = p.component->type();
            for (const auto& [name, value] : p.fields->items()) {
                const FieldInfo* field = type.field(name);
                if (!field) {
                    error(*p.file, p.place + "." + name, "'" + type.name + "' has no field '" + name + "'");
                    continue;
                }
                std::string why;
                // A value that cannot be read is logged with its place, and the remaining fields
                // are still applied.
                if (!field->read(*p.component, value, *p.ids, why)) error(*p.file, p.place + "." + name, why);
            }
        }
        pending_.clear();
    }

    World& world_;
    Assets& assets_;
    std::vector<PendingFields> pending_;
    std::vector<std::unique_ptr<IdTable>> tables_;
    std::vector<std::shared_ptr<const SceneFile>> files_;  // keeps template JSON alive while fields are read
};

}  // namespace

// Checks the JSON syntax only; a missing "objects" array is reported when the file is built.
std::shared_ptr<SceneFile> parseSceneFile(std::string path, std::string_view text) {
    auto file = std::make_shared<SceneFile>();
    file->path = std::move(path);
    try {
        file->root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        log::error(file->path + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
        return nullptr;
    } catch (const Json::exception& e) {
        // A number past the range of a double ("1e400") is refused as out of range, not as a syntax error.
        log::error(file->path + ": not valid JSON: " + e.what());
        return nullptr;
    }
    return file;
}

// The builder lives for this one call, and the id tables go with it, so ids cannot be looked up
// afterwards.
std::vector<GameObject*> buildSceneObjects(World& world, Assets& assets, const SceneFile& file, GameObject* parent) {
    Builder builder(world, assets);
    return builder.build(file, parent);
}

std::shared_ptr<SceneFile> AssetLoader<SceneFile>::load(Assets& assets, const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    return parseSceneFile(path, *text);
}

}  // namespace hm
