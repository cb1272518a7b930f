/*
 * Turns JSON files from the asset folder into compiled templates, scenes and data assets, and
 * shares what it has loaded from caches. A request goes through cache lookup, path check, file
 * read and parser, and is cached last, so a failure leaves no entry. Compile makes three passes
 * over the same node indices: NodeBuilder flattens the object tree and expands nested templates,
 * then component types are looked up, then field values are compiled. One CompileContext carries
 * the current file, object, component and field for error messages, so it must be set before a
 * step that can fail.
 */
#include "platform/scene/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <sstream>

#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

// A key outside this list is refused, so a misspelt one is reported instead of being ignored. A
// new object key has to be added here as well as read in Add or ReadPlacement.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
// An object naming "template" is a copy of that template's root object (with its children); the
// other keys it may carry replace the root's own values, except "children", which come after the
// root's own children.
const char* const kInstanceKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "children", "template"};

// What the later passes of Compile need about a node, kept at the node's own index. The component
// JSON is only pointed at, so its document must stay in place until the field values are compiled;
// null means there is no "components" key.
struct PendingNode {
    const nlohmann::json* components = nullptr;
    std::string file;                     // the file the object comes from
    std::vector<std::string> copiedInto;  // where that file's copy sits, innermost first
};

// Flattens the object tree of a file into nodes in pre-order.
class NodeBuilder {
public:
    // Reads the JSON of a template file by resource path (for nested template instances) into
    // `root`; returns the file's name.
    using TemplateReader = std::function<std::string(const std::string& resourcePath, nlohmann::json& root)>;

    NodeBuilder(Template& out, CompileContext& ctx, TemplateReader reader)
        : m_out(out), m_ctx(ctx), m_reader(std::move(reader)) {}

    // `depth` counts the objects above this one, through nested templates too.
    void Add(const nlohmann::json& object, int parent, const std::string& parentPath, int depth) {
        if (!object.is_object()) {
            m_ctx.objectPath = parentPath;
            m_ctx.Fail("expected an object description, got " + object.dump().substr(0, 60));
        }
        // The topmost object has depth 0, so depths 0 to 63 pass and a 65th level is refused
        // before Add recurses any further.
        if (depth >= TemplateLibrary::MAX_OBJECT_DEPTH) {
            m_ctx.objectPath = parentPath;
            Fail("children", "objects nested deeper than " + std::to_string(TemplateLibrary::MAX_OBJECT_DEPTH));
        }
        // Tested before the node is added: with 19999 nodes one more still fits, with 20000 the
        // next object fails. Copies multiply quickly, so the flattened result is counted.
        if (m_out.nodes.size() >= TemplateLibrary::MAX_OBJECTS) {
            m_ctx.objectPath = parentPath;
            Fail("children", "more than " + std::to_string(TemplateLibrary::MAX_OBJECTS) +
                                 " objects in one template or scene, its nested templates counted");
        }
        // An instance adds no node of its own: AddInstance merges it with the template's root and
        // calls Add again at the same depth, so the copy counts as one object and one level.
        if (object.contains("template")) {
            AddInstance(object, parent, parentPath, depth);
            return;
        }
        TemplateNode node;
        node.parent = parent;
        node.name = NameOf(object);
        // The path is set before the name is checked, so that a nameless object can be located:
        // under "Level" it is reported as "Level/".
        std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        m_ctx.objectPath = path;
        m_ctx.component.clear();
        if (node.name.empty()) m_ctx.Fail("every object needs a non-empty \"name\"");
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : kObjectKeys) known = known || it.key() == k;
            if (!known) m_ctx.Fail("unknown key '" + it.key() + "'");
        }
        ReadPlacement(object, node);
        // The index is taken before the children are added, since they store it as their parent.
        // Nodes, m_paths and m_pending get one entry each here and stay parallel; a missing entry
        // would shift faults and components onto other objects.
        int index = static_cast<int>(m_out.nodes.size());
        m_out.nodes.push_back(node);
        m_paths.push_back(path);
        PendingNode pending;
        pending.file = m_ctx.File();
        pending.copiedInto = m_ctx.copiedInto;
        if (object.contains("components")) {
            if (!object["components"].is_array()) Fail("components", "expected a list of components");
            pending.components = &object["components"];
        }
        m_pending.push_back(pending);
        if (object.contains("children")) {
            if (!object["children"].is_array()) Fail("children", "expected a list of objects");
            for (const auto& child : object["children"]) Add(child, index, path, depth + 1);
        }
    }

    const std::vector<PendingNode>& Pending() const { return m_pending; }
    const std::vector<std::string>& Paths() const { return m_paths; }

private:
    // The nested template's root object with the instance's own keys laid over it. Object paths
    // inside the nested template resolve within the copy as long as they are relative. Faults in
    // its objects name its own file, and where the copy sits.
    void AddInstance(const nlohmann::json& object, int parent, const std::string& parentPath, int depth) {
        std::string name = NameOf(object);
        std::string instancePath = parentPath.empty() ? name : parentPath + "/" + name;
        m_ctx.objectPath = instancePath;
        m_ctx.component.clear();
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : kInstanceKeys) known = known || it.key() == k;
            if (!known) m_ctx.Fail("unknown key '" + it.key() + "' (a template instance may only replace name, tag, layer, active, position, rotation and scale, and add children)");
        }
        if (!object["template"].is_string()) Fail("template", "expected the resource path of a template");
        std::string path = object["template"].get<std::string>();
        // m_including holds only the templates being expanded right now, so one template may be
        // copied many times side by side but not inside itself. With A open, B inside it and A
        // again inside B, the second A fails here.
        if (std::find(m_including.begin(), m_including.end(), path) != m_including.end())
            Fail("template", "template '" + path + "' includes itself");
        // The instance's own values are checked here, where they are written.
        TemplateNode checked;
        // The result is thrown away, only the checks matter: after the merge below, a bad value
        // would be blamed on the nested template's file.
        ReadPlacement(object, checked);
        if (object.contains("children") && !object["children"].is_array()) Fail("children", "expected a list of objects");
        const Nested& nested = Load(path);
        // A copy, because the cached root serves later instances and must not keep this one's
        // values. The overlay goes key by key: an instance giving only "position" keeps the root's
        // name, tag and scale. A root that is itself an instance keeps its "template" key, so Add
        // expands it in turn.
        nlohmann::json root = nested.root;
        for (auto it = object.begin(); it != object.end(); ++it)
            if (it.key() != "template" && it.key() != "children") root[it.key()] = it.value();
        // The merged root has to outlive this call, and a list does not move its elements when it
        // grows, so component pointers into it stay valid.
        m_kept.push_back(std::move(root));
        int index = static_cast<int>(m_out.nodes.size());
        std::string outerFile = m_ctx.File();
        std::vector<std::string> outerCopies = m_ctx.copiedInto;
        m_including.push_back(path);
        // From here on faults belong to the nested file. File and copy trail are put back after
        // Add, so that the instance's own children are reported in the outer file.
        m_ctx.SetFile(nested.file);
        m_ctx.copiedInto.insert(m_ctx.copiedInto.begin(), "the copy '" + instancePath + "' in " + outerFile);
        Add(m_kept.back(), parent, parentPath, depth);
        m_ctx.SetFile(outerFile);
        m_ctx.copiedInto = outerCopies;
        m_including.pop_back();
        // The instance's own children are not part of the nested template.
        if (object.contains("children")) {
            // A string copy rather than a reference, since adding the children grows m_paths and
            // may move its elements.
            std::string rootPath = m_paths[static_cast<size_t>(index)];
            for (const auto& child : object["children"]) Add(child, index, rootPath, depth + 1);
        }
    }

    struct Nested {
        nlohmann::json root;
        std::string file;
    };

    // A nested template's root, read once per compile however often it is copied.
    const Nested& Load(const std::string& path) {
        // The reference returned stays valid while further templates are loaded, because std::map
        // does not move its entries.
        auto cached = m_nested.find(path);
        if (cached != m_nested.end()) return cached->second;
        Nested nested;
        // A fault in the nested file is raised again through Fail, so the message carries both the
        // instance that asked for it and the original problem.
        try {
            nested.file = m_reader(path, nested.root);
        } catch (const ContentError& e) {
            Fail("template", std::string("cannot load template: ") + e.what());
        }
        if (!nested.root.is_object() || nested.root.contains("objects"))
            Fail("template", "'" + path + "' is not a template with one root object");
        return m_nested.emplace(path, std::move(nested)).first->second;
    }

    // "name" as written; a name that is not text is a fault of the object.
    std::string NameOf(const nlohmann::json& object) {
        if (!object.contains("name")) return {};
        if (!object["name"].is_string()) Fail("name", "expected a string, got " + object["name"].dump().substr(0, 60));
        return object["name"].get<std::string>();
    }

    void ReadPlacement(const nlohmann::json& object, TemplateNode& node) {
        // A key that is absent leaves the node's member untouched, so the defaults of TemplateNode
        // apply. Real nodes and the check of an instance's values both use this.
        Read(object, "tag", node.tag);
        Read(object, "layer", node.layer);
        if (node.layer < 0 || node.layer > 31) Fail("layer", "layer " + std::to_string(node.layer) + " is outside 0..31");
        Read(object, "active", node.active);
        Read(object, "position", node.position);
        Read(object, "rotation", node.rotation);
        Read(object, "scale", node.scale);
    }

    template <class M>
    void Read(const nlohmann::json& object, const char* key, M& out) {
        if (!object.contains(key)) return;
        m_ctx.fieldPath = {key};
        InstanceContext none;
        // The codec yields a setter that could be applied later to instances; here it runs at once
        // on the node, with an empty instance context because no objects exist yet.
        FieldCodec<M>::Compile(object[key], m_ctx)(out, none);
        m_ctx.fieldPath.clear();
    }
    [[noreturn]] void Fail(const char* key, const std::string& problem) {
        m_ctx.fieldPath = {key};
        m_ctx.Fail(problem);
    }

    Template& m_out;
    CompileContext& m_ctx;
    TemplateReader m_reader;
    std::vector<PendingNode> m_pending;
    std::vector<std::string> m_paths;
    std::list<nlohmann::json> m_kept;       // nested template roots; PendingNode points into them
    std::vector<std::string> m_including;   // nested templates being expanded, outermost first
    std::map<std::string, Nested> m_nested;
};

// A leading or doubled slash gives an empty part ("/A" gives "" and "A"), but a trailing one does
// not ("A/" gives just "A"), and an empty path gives no parts at all.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/')) parts.push_back(part);
    return parts;
}

// Whether `file` is there. A path the system will not look up (a name too long for it, a loop of
// links) is a content error naming the file, never a filesystem exception out of a loader.
bool FileExists(const std::string& file) {
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    if (ec) throw ContentError(file + ": cannot be looked up (" + ec.message() + ")");
    return exists;
}

}  // namespace

// The registry is kept by reference and compiled templates point at its type infos, so it has to
// outlive the library and the templates handed out.
TemplateLibrary::TemplateLibrary(const TypeRegistry& registry, std::string assetRoot)
    : m_registry(registry), m_assetRoot(std::move(assetRoot)) {}

bool TemplateLibrary::IsSafeResourcePath(const std::string& resourcePath) {
    // The trailing slash needs its own test, because SplitPath gives no empty part for it that the
    // last loop could catch.
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.back() == '/') return false;
    for (char c : resourcePath) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.' || c == '/' || c == ' ';
        if (!ok) return false;
    }
    for (const std::string& part : SplitPath(resourcePath))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

std::string TemplateLibrary::FilePath(const std::string& resourcePath, const std::string& extension) const {
    if (!IsSafeResourcePath(resourcePath)) throw ContentError("'" + resourcePath + "' is not a resource path");
    return m_assetRoot + "/" + resourcePath + extension;
}

bool TemplateLibrary::Exists(const std::string& resourcePath) const {
    if (!IsSafeResourcePath(resourcePath)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(resourcePath), ec);
}

nlohmann::json TemplateLibrary::ReadJsonFile(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file);
}

nlohmann::json TemplateLibrary::ParseJson(const std::string& text, const std::string& label) {
    // The parser itself keeps no stack, but everything after it walks the tree recursively.
    auto depthLimit = [&label](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // Runs during parsing, so the parser stops at the first event past the limit. Returning
        // true keeps the value in the result.
        if (depth > MAX_JSON_DEPTH)
            throw ContentError(label + ": not valid content: nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, depthLimit, true, true);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, and also a number beyond the double range (1e999), which the library
        // reports as out of range.
        throw ContentError(label + ": not valid JSON: " + e.what());
    }
}

std::shared_ptr<const Template> TemplateLibrary::Get(const std::string& resourcePath) {
    auto it = m_templates.find(resourcePath);
    if (it != m_templates.end()) return it->second;
    std::string file = FilePath(resourcePath);
    if (!FileExists(file)) throw ContentError(file + ": no template '" + resourcePath + "'");
    // The parsed document is a temporary that lives until Compile returns, which is as long as the
    // pointers to its component entries are used.
    auto compiled = Compile(ReadJsonFile(file), resourcePath, file, false);
    m_templates[resourcePath] = compiled;
    return compiled;
}

std::shared_ptr<const Template> TemplateLibrary::GetScene(const std::string& resourcePath) {
    auto it = m_templates.find(resourcePath);
    if (it != m_templates.end()) return it->second;
    std::string file = FilePath(resourcePath);
    if (!FileExists(file)) throw ContentError(file + ": no scene '" + resourcePath + "'");
    auto compiled = Compile(ReadJsonFile(file), resourcePath, file, true);
    m_templates[resourcePath] = compiled;
    return compiled;
}

std::shared_ptr<const Template> TemplateLibrary::CompileText(const std::string& text, const std::string& label,
                                                             bool isScene) {
    return Compile(ParseJson(text, label), label, label, isScene);
}

std::shared_ptr<const Template> TemplateLibrary::Compile(const nlohmann::json& doc, const std::string& resourcePath,
                                                         const std::string& file, bool isScene) {
    auto out = std::make_shared<Template>();
    out->resourcePath = resourcePath;
    out->file = file;
    CompileContext ctx(m_registry, *this, file);
    // Nested templates arrive as raw JSON rather than through Get, since the instance's keys must
    // be laid over the root before it is compiled. Their nodes become part of this template.
    NodeBuilder builder(*out, ctx, [this](const std::string& nested, nlohmann::json& root) {
        std::string nestedFile = FilePath(nested);
        if (!FileExists(nestedFile)) throw ContentError(nestedFile + ": no template '" + nested + "'");
        root = ReadJsonFile(nestedFile);
        return nestedFile;
    });

    // 1. The object tree.
    if (isScene) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw ContentError(file + ": a scene is {\"objects\": [ ... ]}");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") throw ContentError(file + ": unknown key '" + it.key() + "'");
        for (const auto& root : doc["objects"]) builder.Add(root, -1, "", 0);
    } else {
        builder.Add(doc, -1, "", 0);
    }
    auto& nodes = out->nodes;
    const auto& paths = builder.Paths();

    // 2. Component types of every node, so that references can be checked against them.
    std::vector<std::vector<const nlohmann::json*>> componentJson(nodes.size());
    // Points the context at node i, so that a fault in a later pass names the file the object was
    // written in, which for a copied object is the nested template's.
    auto at = [&](size_t i) {
        ctx.objectPath = paths[i];
        ctx.SetFile(builder.Pending()[i].file);
        ctx.copiedInto = builder.Pending()[i].copiedInto;
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        at(i);
        const nlohmann::json* list = builder.Pending()[i].components;
        if (!list) continue;
        for (const auto& c : *list) {
            ctx.component.clear();
            ctx.fieldPath.clear();
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx.Fail("every component needs a \"type\"");
            std::string type = c["type"].get<std::string>();
            ctx.component = type;
            const ComponentTypeInfo* info = m_registry.FindComponent(type);
            if (!info) ctx.Fail("unknown component type");
            TemplateComponent tc;
            tc.type = info;
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) {
                    ctx.fieldPath = {"enabled"};
                    ctx.Fail("expected true or false");
                }
                tc.enabled = c["enabled"].get<bool>();
            }
            // Both lists grow together: componentJson[i][j] is the source of
            // nodes[i].components[j], and the third pass depends on that pairing.
            nodes[i].components.push_back(std::move(tc));
            componentJson[i].push_back(&c);
        }
    }

    // 3. Field values.
    ctx.prototypesOf = [&nodes](int node) {
        // Follows the component order of the node; the prototypes stay owned by their type infos.
        // The second pass has filled in all nodes by now, so a field may refer to an object
        // further down the file.
        std::vector<const Component*> list;
        for (const auto& tc : nodes[static_cast<size_t>(node)].components) list.push_back(tc.type->prototype.get());
        return list;
    };
    // Finds the node a path names, starting at ctx.nodeIndex, or above the roots for a leading
    // '/'. From "Level/Barrel", "../Crate" goes up to Level and down to its child Crate.
    // "/Level/Crate" splits into "", "Level" and "Crate"; the empty part is skipped and Level is
    // matched among the nodes whose parent is -1.
    ctx.resolveObject = [&](const std::string& path) -> int {
        int current = ctx.nodeIndex;
        auto parts = SplitPath(path);
        size_t start = 0;
        if (!path.empty() && path.front() == '/') {
            current = -1;  // above the roots
            start = 1;
        }
        if (path.empty()) ctx.Fail("empty object path");
        for (size_t p = start; p < parts.size(); ++p) {
            const std::string& part = parts[p];
            if (part == ".") continue;
            if (part == "..") {
                if (current < 0 || nodes[static_cast<size_t>(current)].parent < 0)
                    ctx.Fail("object path '" + path + "' leaves the file");
                current = nodes[static_cast<size_t>(current)].parent;
                continue;
            }
            int found = -1;
            // The scan goes on after a match so that a second sibling of the same name is noticed.
            // Duplicate names are no fault until a path has to pass through them.
            for (size_t n = 0; n < nodes.size(); ++n)
                if (nodes[n].parent == current && nodes[n].name == part) {
                    if (found >= 0) ctx.Fail("object path '" + path + "' is ambiguous: two objects named '" + part + "'");
                    found = static_cast<int>(n);
                }
            if (found < 0) ctx.Fail("no object '" + path + "'");
            current = found;
        }
        if (current < 0) ctx.Fail("object path '" + path + "' names no object");
        return current;
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        at(i);
        ctx.nodeIndex = static_cast<int>(i);
        for (size_t j = 0; j < nodes[i].components.size(); ++j) {
            TemplateComponent& tc = nodes[i].components[j];
            ctx.component = tc.type->name;
            ctx.fieldPath.clear();
            tc.setters = CompileFields(tc.type->fields, *componentJson[i][j], ctx, {"type", "enabled"});
        }
    }
    ctx.component.clear();
    ctx.fieldPath.clear();
    return out;
}

std::shared_ptr<void> TemplateLibrary::GetAsset(const std::string& resourcePath, std::type_index type) {
    // Kept per path and type: asking for the file as another type reads it again and fails below,
    // rather than handing out the loaded asset as the wrong type.
    std::string key = resourcePath + '\n' + type.name();
    auto it = m_assets.find(key);
    if (it != m_assets.end()) return it->second;
    std::string file = FilePath(resourcePath);
    if (!FileExists(file)) throw ContentError(file + ": no data asset '" + resourcePath + "'");
    nlohmann::json doc = ReadJsonFile(file);
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        throw ContentError(file + ": a data asset names its \"type\"");
    const TypeRegistry::AssetTypeInfo* info = m_registry.FindAsset(doc["type"].get<std::string>());
    if (!info) throw ContentError(file + ": unknown data asset type '" + doc["type"].get<std::string>() + "'");
    const TypeRegistry::AssetTypeInfo* wanted = m_registry.FindAsset(type);
    // The entries are compared by address, so the file's type name and the requested C++ type must
    // lead to the same registration. The typed GetAsset casts the void pointer unchecked and
    // depends on this. An unregistered type gives null and fails too.
    if (info != wanted)
        throw ContentError(file + ": is a " + info->name + ", expected a " + (wanted ? wanted->name : std::string("registered asset")));
    CompileContext ctx(m_registry, *this, file);
    ctx.resolveObject = [&ctx](const std::string&) -> int { ctx.Fail("a data asset holds no object references"); };
    ctx.prototypesOf = [](int) { return std::vector<const Component*>{}; };
    auto setters = CompileFields(info->fields, doc, ctx, {"type"});
    std::shared_ptr<void> asset = info->create();
    InstanceContext none;
    // The setters run once, straight on the new asset, which all later requests then share. A
    // throw leaves before the cache entry is made.
    for (const auto& s : setters) s(asset.get(), none);
    m_assets[key] = asset;
    return asset;
}

// Drops only the library's own references: templates and assets held elsewhere live on, and the
// next request reads the files again. m_caches is left as it is.
void TemplateLibrary::Clear() {
    m_templates.clear();
    m_assets.clear();
}

}  // namespace engine
