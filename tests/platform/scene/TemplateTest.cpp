// Templates: configured fields of every kind, references inside the copy, template references,
// action lists; and load errors that name the file, the object, the component and the field.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;

// The enumerators keep their default numbers: Idle 0, Walk 1, Run 2. kLinked configures one field
// with the number 1 and expects Walk, and a broken case uses 7 because no enumerator has it, so
// inserting an entry before Walk changes what these inputs mean.
enum class Mode { Idle, Walk, Run };

// A record held by value inside a component. Both members start at zero, which is what a record
// shows for a key it leaves out. The names given in Describe are also the last part of the field
// path in load errors, as in 'm_tuning.speed'.
struct Tuning {
    float speed = 0;
    int steps = 0;
    static void Describe(engine::FieldSet<Tuning>& f) { f.Field("speed", &Tuning::speed).Field("steps", &Tuning::steps); }
};

// A data asset held through a shared pointer. The component's JSON carries just the path
// "Data/Palette"; the name and colours come from the asset stored there.
struct Palette {
    std::string name;
    std::vector<engine::Color> colors;
    static void Describe(engine::FieldSet<Palette>& f) { f.Field("name", &Palette::name).Field("colors", &Palette::colors); }
};

// A second asset type, needed so that an already loaded Palette can be asked for under the wrong
// type.
struct Curve {
    std::vector<float> keys;
    static void Describe(engine::FieldSet<Curve>& f) { f.Field("keys", &Curve::keys); }
};

// Carries one configured field of every kind the template compiler knows.
class Holder : public engine::Component {
public:
    // The suffix tells which way the path runs from the holder. A reference left out of the JSON,
    // or given as null, has to stay empty, and the tests check both forms.
    Ref<SceneObject> m_self, m_parent, m_sub, m_root;
    Ref<Probe> m_probeSelf, m_probeParent, m_probeSub, m_probeRoot;
    engine::TemplateRef m_prefab;
    engine::ActionList m_actions;
    // The starting values from here to m_flag differ from those in kLinked, so a field that the
    // loader skipped would fail its check instead of passing by chance.
    Mode m_mode = Mode::Idle;
    Mode m_modeByNumber = Mode::Idle;
    engine::Color m_tint;
    engine::Color m_tintHex;
    int m_count = 0;
    float m_speed = 0;
    bool m_flag = false;
    std::string m_text;
    engine::Vector2 m_size;
    engine::Vector3 m_offset;
    engine::Quaternion m_turn;
    std::vector<int> m_counts;
    std::vector<engine::Vector3> m_points;
    Tuning m_tuning;
    std::vector<Tuning> m_tunings;
    std::shared_ptr<Palette> m_palette;
    std::shared_ptr<Curve> m_curve;
    // Describe does not list this member, so a document cannot set it; Adopt writes it. It starts
    // empty, which lets "(none)" prove that Adopt ran with an empty reference.
    std::string m_adopted;

    // Called through its registered name by an action list. It keeps the object's name instead of
    // the reference, so a test can tell an empty argument from a call that did not happen.
    void Adopt(Ref<SceneObject> o) { m_adopted = o ? o->Name() : "(none)"; }

    // These strings are the keys the JSON has to use and the names that load errors quote, so
    // renaming one means changing the documents and the expected messages with it. Adopt is
    // registered as an operation, not a field, which is what makes it reachable from m_actions.
    static void Describe(engine::ComponentType<Holder>& t) {
        t.Field("m_self", &Holder::m_self)
            .Field("m_parent", &Holder::m_parent)
            .Field("m_sub", &Holder::m_sub)
            .Field("m_root", &Holder::m_root)
            .Field("m_probeSelf", &Holder::m_probeSelf)
            .Field("m_probeParent", &Holder::m_probeParent)
            .Field("m_probeSub", &Holder::m_probeSub)
            .Field("m_probeRoot", &Holder::m_probeRoot)
            .Field("m_prefab", &Holder::m_prefab)
            .Field("m_actions", &Holder::m_actions)
            .Field("m_mode", &Holder::m_mode)
            .Field("m_modeByNumber", &Holder::m_modeByNumber)
            .Field("m_tint", &Holder::m_tint)
            .Field("m_tintHex", &Holder::m_tintHex)
            .Field("m_count", &Holder::m_count)
            .Field("m_speed", &Holder::m_speed)
            .Field("m_flag", &Holder::m_flag)
            .Field("m_text", &Holder::m_text)
            .Field("m_size", &Holder::m_size)
            .Field("m_offset", &Holder::m_offset)
            .Field("m_turn", &Holder::m_turn)
            .Field("m_counts", &Holder::m_counts)
            .Field("m_points", &Holder::m_points)
            .Field("m_tuning", &Holder::m_tuning)
            .Field("m_tunings", &Holder::m_tunings)
            .Field("m_palette", &Holder::m_palette)
            .Field("m_curve", &Holder::m_curve)
            .Operation("Adopt", &Holder::Adopt);
    }
};

// Both fixtures call this, so the valid and the broken documents are read against the same set of
// types.
void RegisterTemplateTypes(engine::TypeRegistry& registry) {
    registry.Register<Holder>("Holder");
    // The UnknownEnumName case expects the message to contain "Idle, Walk, Run", so a change to
    // these names or their order can break that case as well as the documents that use them.
    registry.RegisterEnum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Walk", Mode::Walk}, {"Run", Mode::Run}});
    // The registered asset names show up in the type mismatch message, "is a Palette, expected a
    // Curve".
    registry.RegisterAsset<Palette>("Palette");
    registry.RegisterAsset<Curve>("Curve");
}

// Root has a Holder reaching down ("Child/Sub"), Child/Sub has one reaching up (".." and "/Root").
const char* const kLinked = R"({
  "name": "Root", "tag": "Player", "layer": 9, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "scale": [2, 2, 2],
  "components": [
    {"type": "Probe"},
    {"type": "Holder",
     "m_self": ".", "m_sub": "Child/Sub", "m_root": "/Root",
     "m_probeSelf": ".", "m_probeSub": "Child/Sub", "m_probeRoot": "/Root",
     "m_prefab": "Prefabs/Crate",
     "m_mode": "Run", "m_modeByNumber": 1,
     "m_tint": [0.25, 0.5, 0.75], "m_tintHex": "#FF800040",
     "m_count": -12, "m_speed": 2.5, "m_flag": true, "m_text": "fuse",
     "m_size": [4, 5], "m_offset": [0.5, -1, 2], "m_turn": [0, 0, 90],
     "m_counts": [3, 1, 2], "m_points": [[1, 0, 0], [0, 1, 0]],
     "m_tuning": {"speed": 1.5, "steps": 4},
     "m_tunings": [{"speed": 1}, {"steps": 2}],
     "m_palette": "Data/Palette",
     "m_actions": [
       {"target": "Child/Sub", "operation": "Ping"},
       {"target": "Child/Sub", "component": "Probe", "operation": "Say", "argument": "hello"},
       {"operation": "Adopt", "argument": {"object": "Child/Sub"}},
       {"target": "Child", "component": "SceneObject", "operation": "SetActive", "argument": false}
     ]}
  ],
  "children": [
    {"name": "Child", "active": true, "components": [{"type": "Probe"}],
     "children": [
       // Sub points back up the tree.
       {"name": "Sub", "position": [0, 1, 0],
        "components": [{"type": "Probe", "label": "SubProbe"},
                       {"type": "Holder", "m_self": ".", "m_parent": "..", "m_root": "../..",
                        "m_probeParent": "..", "m_probeRoot": "/Root", "m_sub": null}]}
     ]}
  ]
})";

// Adds the types above to the world that WorldTest provides.
class TemplateTest : public WorldTest {
protected:
    void RegisterTypes(engine::TypeRegistry& registry) override { RegisterTemplateTypes(registry); }
    // The path starts below root and leaves out its name, so Sub is "Child/Sub". The result is
    // dereferenced at once, so the path has to exist.
    SceneObject& Find(SceneObject& root, const std::string& path) { return root.GetTransform().Find(path)->GetSceneObject(); }
};

// Two objects named Root are in the world at the same time here, so "/Root" has to be resolved
// within the copy and not by a search through the world.
TEST_F(TemplateTest, ReferencesInsideACopyPointAtThatCopysObjects) {
    // Both copies come from one compiled template. If the template itself held live object
    // pointers, the second copy would refer to objects of the first.
    auto linked = Compile(kLinked);
    SceneObject& first = World().Instantiate(*linked);
    SceneObject& second = World().Instantiate(*linked);
    for (SceneObject* root : {&first, &second}) {
        SCOPED_TRACE(root == &first ? "first copy" : "second copy");
        SceneObject& child = Find(*root, "Child");
        SceneObject& sub = Find(*root, "Child/Sub");
        Holder* top = root->GetComponent<Holder>();
        Holder* low = sub.GetComponent<Holder>();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(low, nullptr);
        EXPECT_EQ(top->m_self.Get(), root);
        EXPECT_EQ(top->m_sub.Get(), &sub);
        EXPECT_EQ(top->m_root.Get(), root);
        EXPECT_EQ(top->m_probeSelf.Get(), root->GetComponent<Probe>());
        EXPECT_EQ(top->m_probeSub.Get(), sub.GetComponent<Probe>());
        EXPECT_EQ(top->m_probeRoot.Get(), root->GetComponent<Probe>());
        // The root's holder does not mention m_parent at all, while the lower holder sets m_sub to
        // null. Both have to end as empty references.
        EXPECT_FALSE(top->m_parent);
        EXPECT_EQ(low->m_self.Get(), &sub);
        EXPECT_EQ(low->m_parent.Get(), &child);
        // The lower holder writes "../..": the first step goes from Sub to Child, the second from
        // Child to Root. The top holder reaches the same object with "/Root".
        EXPECT_EQ(low->m_root.Get(), root);
        // A component reference takes the same paths as an object reference and then picks the
        // component of the field's type. From Sub, ".." is Child, so this is Child's Probe.
        EXPECT_EQ(low->m_probeParent.Get(), child.GetComponent<Probe>());
        EXPECT_EQ(low->m_probeRoot.Get(), root->GetComponent<Probe>());
        EXPECT_FALSE(low->m_sub);
    }
}

TEST_F(TemplateTest, EveryKindOfFieldIsConfigured) {
    SceneObject& root = World().Instantiate(*Compile(kLinked));
    Holder& h = *root.GetComponent<Holder>();
    EXPECT_EQ(h.m_prefab.Path(), "Prefabs/Crate");
    EXPECT_EQ(h.m_mode, Mode::Run);
    // The JSON gives the number 1, which is Walk.
    EXPECT_EQ(h.m_modeByNumber, Mode::Walk);
    // The JSON lists three numbers, so alpha has to be filled in as 1.
    EXPECT_EQ(h.m_tint, (engine::Color{0.25f, 0.5f, 0.75f, 1.0f}));
    // "#FF800040" is read in pairs as red, green, blue and alpha: FF is 255 and gives 1, 80 is
    // 128, 00 is 0, and 40 is 64, giving an alpha of 64/255.
    EXPECT_EQ(h.m_tintHex, (engine::Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
    EXPECT_EQ(h.m_count, -12);
    EXPECT_FLOAT_EQ(h.m_speed, 2.5f);
    EXPECT_TRUE(h.m_flag);
    EXPECT_EQ(h.m_text, "fuse");
    EXPECT_EQ(h.m_size, (engine::Vector2{4, 5}));
    EXPECT_EQ(h.m_offset, (engine::Vector3{0.5f, -1, 2}));
    // The turn is compared by angle with a small allowance, since its components come from
    // trigonometry and need not match bit for bit.
    EXPECT_LT(engine::Quaternion::Angle(h.m_turn, engine::Quaternion::Euler(0, 0, 90)), 0.01f);
    EXPECT_EQ(h.m_counts, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(h.m_points, (std::vector<engine::Vector3>{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_FLOAT_EQ(h.m_tuning.speed, 1.5f);
    EXPECT_EQ(h.m_tuning.steps, 4);
    ASSERT_EQ(h.m_tunings.size(), 2u);
    EXPECT_FLOAT_EQ(h.m_tunings[0].speed, 1);
    // The first listed record is {"speed": 1}, so steps keeps its default of 0; the second gives
    // steps alone.
    EXPECT_EQ(h.m_tunings[0].steps, 0);
    EXPECT_EQ(h.m_tunings[1].steps, 2);
    ASSERT_NE(h.m_palette, nullptr);
    EXPECT_EQ(h.m_palette->name, "Dusk");
    EXPECT_EQ(h.m_palette->colors, (std::vector<engine::Color>{{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}, {1, 0.5f, 0.25f, 0.5f}}));
    // Copies share one data asset.
    EXPECT_EQ(World().Instantiate(*Compile(kLinked)).GetComponent<Holder>()->m_palette, h.m_palette);
}

TEST_F(TemplateTest, ObjectKeysSetNameTagLayerAndPlacement) {
    SceneObject& root = World().Instantiate(*Compile(kLinked));
    EXPECT_EQ(root.Name(), "Root");
    EXPECT_EQ(root.Tag(), "Player");
    EXPECT_TRUE(root.CompareTag("Player"));
    EXPECT_EQ(root.Layer(), 9);
    // Child's JSON has neither a tag nor a layer, so this checks the defaults.
    EXPECT_EQ(Find(root, "Child").Tag(), "Untagged");
    EXPECT_EQ(Find(root, "Child").Layer(), 0);
    EXPECT_TRUE(engine::Vector3::Approximately(root.GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(engine::Vector3::Approximately(root.GetTransform().LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(engine::Vector3::Approximately(root.GetTransform().EulerAngles(), {0, 90, 0}, 1e-3f));
    // Sub is at (0, 1, 0) under Child, which sits at the root's origin. The root's scale of 2
    // makes that (0, 2, 0), its turn about y leaves it alone, and its position (1, 2, 3) brings it
    // to (1, 4, 3).
    EXPECT_TRUE(engine::Vector3::Approximately(Find(root, "Child/Sub").GetTransform().Position(), {1, 4, 3}));
}

TEST_F(TemplateTest, ATemplateReferenceCopiesTheOtherTemplate) {
    SceneObject& root = World().Instantiate(*Compile(kLinked));
    // Drops the calls logged while the root and its children were created, so what follows belongs
    // to the crate.
    CallLog::Clear();
    SceneObject& crate = World().Instantiate(root.GetComponent<Holder>()->m_prefab, &root.GetTransform());
    EXPECT_EQ(crate.Name(), "Crate");
    EXPECT_EQ(crate.GetTransform().Parent(), &root.GetTransform());
    // The log is filtered by label, so this fixes the order of calls within Crate and within Lid
    // but not between the two.
    EXPECT_EQ(CallLog::Of("Crate"), (std::vector<std::string>{"Crate:OnCreate", "Crate:OnEnable"}));
    EXPECT_EQ(CallLog::Of("Lid"), (std::vector<std::string>{"Lid:OnCreate", "Lid:OnEnable"}));
    // The library compiles a template once and shares it.
    EXPECT_EQ(World().Templates().Get("Prefabs/Crate"), World().Templates().Get(engine::TemplateRef("Prefabs/Crate")));
}

TEST_F(TemplateTest, AnActionListCallsOperationsByNameInOrder) {
    SceneObject& root = World().Instantiate(*Compile(kLinked));
    Holder& h = *root.GetComponent<Holder>();
    ASSERT_EQ(h.m_actions.actions.size(), 4u);
    CallLog::Clear();
    h.m_actions.Invoke();
    // Ping and Say reach the Probe on Sub. The third action, Adopt, writes no log line. The last
    // one deactivates Child, which disables Child's own Probe first and then the one on Sub below
    // it.
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"SubProbe:Ping", "SubProbe:Say hello", "Child:OnDisable",
                                                         "SubProbe:OnDisable"}));
    // The third action names no target, so it runs on the holder itself, and its {"object":
    // "Child/Sub"} argument arrives as a reference to Sub.
    EXPECT_EQ(h.m_adopted, "Sub");
    EXPECT_FALSE(Find(root, "Child").ActiveSelf());
}

TEST_F(TemplateTest, AnActionWhoseTargetIsGoneIsSkipped) {
    SceneObject& root = World().Instantiate(*Compile(kLinked));
    Holder& h = *root.GetComponent<Holder>();
    // Sub goes together with Child, so three of the four actions lose their target, and Adopt
    // loses the object it takes as its argument.
    World().Destroy(Find(root, "Child"));
    // Destruction takes effect as the frame runs, so without this tick the targets would still be
    // there.
    World().Tick(FRAME);
    // Removes the calls made during the destruction; the empty log below then speaks for Invoke
    // alone.
    CallLog::Clear();
    h.m_actions.Invoke();
    EXPECT_TRUE(CallLog::Lines().empty());
    EXPECT_EQ(h.m_adopted, "(none)");  // the target is the holder itself; its argument is gone
}

TEST_F(TemplateTest, InvokeOnObjectCallsEveryComponentThatHasTheOperation) {
    SceneObject& o = World().Instantiate(*Compile(
        R"({"name": "Twin", "components": [{"type": "Probe", "label": "L"}, {"type": "Holder"}, {"type": "Probe", "label": "R"}]})"));
    CallLog::Clear();
    // The result counts the components that ran the operation. The Holder between the two Probes
    // has no Ping and is passed over, giving 2, and the calls follow component order.
    EXPECT_EQ(World().Types().InvokeOnObject(o, "Ping", {}), 2);
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"L:Ping", "R:Ping"}));
    EXPECT_EQ(World().Types().InvokeOnObject(o, "Say", std::string("hi")), 2);
    // An operation that no component has gives a count of 0, not an error. An argument of the
    // wrong type is treated differently: Say with the number 3 throws.
    EXPECT_EQ(World().Types().InvokeOnObject(o, "Nothing", {}), 0);
    EXPECT_THROW(World().Types().InvokeOnObject(o, "Say", 3), std::invalid_argument);
}

TEST_F(TemplateTest, ASceneFileMayHoldManyRootsAndReachThemFromTheTop) {
    // The document lists its roots under "objects", and the last argument of CompileText is true
    // for documents of that shape here. "/Left" is written on Right, so the path has to cross from
    // one root to another.
    auto scene = World().Templates().CompileText(R"({"objects": [
        {"name": "Left", "components": [{"type": "Probe"}]},
        {"name": "Right", "components": [{"type": "Holder", "m_sub": "/Left", "m_probeSub": "/Left"}]}]})",
                                                 "scene.json", true);
    // Roots holds object indices; neither object has a parent, so both are listed.
    ASSERT_EQ(scene->Roots(), (std::vector<int>{0, 1}));
    // The checks below rely on the roots coming back in file order: Left at 0, Right at 1.
    std::vector<SceneObject*> roots = World().InstantiateScene(*scene, World().Scenes().SceneForNewObjects());
    ASSERT_EQ(roots.size(), 2u);
    Holder* h = roots[1]->GetComponent<Holder>();
    EXPECT_EQ(h->m_sub.Get(), roots[0]);
    EXPECT_EQ(h->m_probeSub.Get(), roots[0]->GetComponent<Probe>());
}

TEST_F(TemplateTest, ADataAssetOfTheWrongTypeIsRefusedEvenOnceLoaded) {
    World().Instantiate(*Compile(kLinked));  // Data/Palette is loaded as a Palette
    // The exception is caught by hand because the test reads its text. FAIL does not throw a
    // ContentError, so the handler below cannot swallow it.
    try {
        Compile(R"({"name": "Graph", "components": [{"type": "Holder", "m_curve": "Data/Palette"}]})", "graph.json");
        FAIL() << "a Palette was taken for a Curve";
    } catch (const engine::ContentError& e) {
        // The name passed to Compile stands where a file path would, followed by the object, the
        // component and the field.
        EXPECT_NE(std::string(e.what()).find("graph.json: object 'Graph': component 'Holder': field 'm_curve'"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("is a Palette, expected a Curve"), std::string::npos) << e.what();
    }
    // The refused request must not disturb the Palette that was loaded before it.
    EXPECT_EQ(World().Templates().GetAsset<Palette>("Data/Palette")->name, "Dusk");
}

TEST_F(TemplateTest, OnlyATemplateWithOneRootCanBeCopied) {
    auto twoRoots = World().Templates().CompileText(
        R"({"objects": [{"name": "Left", "components": [{"type": "Probe"}]}, {"name": "Right"}]})", "two.json", true);
    auto empty = World().Templates().CompileText(R"({"objects": []})", "empty.json", true);
    // Two roots and no root at all are both refused, through the plain overload and through the
    // one that takes a placement.
    for (const auto& t : {twoRoots, empty}) {
        EXPECT_THROW(World().Instantiate(*t), std::invalid_argument) << t->file;
        EXPECT_THROW(World().Instantiate(*t, {1, 2, 3}, engine::Quaternion::Identity()), std::invalid_argument);
    }
    // Left carries a Probe, so a copy that was started and then dropped would leave a trace in the
    // log even if the object count returned to zero.
    EXPECT_EQ(World().ObjectCount(), 0u);
    EXPECT_TRUE(CallLog::Lines().empty());
}

// ---------------------------------------------------------------------------------------------
// Load errors

struct BrokenCase {
    // Becomes the last part of the test's name, so it has to be unique and may hold just letters,
    // digits and underscores.
    const char* name;
    // Not owned: it points into the strings of BrokenTexts, which have to outlive the row.
    const char* json;
    std::vector<std::string> fragments;  // besides the file name, all must be in the message
};
using testsupport::PrintTo;  // rows print their name in listings

// Each case is written to Prefabs/Broken.json of an asset folder of its own.
class TemplateErrorTest : public WorldTest, public ::testing::WithParamInterface<BrokenCase> {
protected:
    // The files are written in the constructor, which runs before SetUp and the test body.
    // GoogleTest already makes GetParam() available at this point.
    TemplateErrorTest() {
        // Data stays empty, so "Data/Nowhere" is a missing file in an existing folder.
        std::filesystem::create_directories(m_folder.Path("Data"));
        // AssetRoot points at the temporary folder instead of the shared fixtures, so Crate has to
        // be copied over to be available here.
        std::ifstream crate(FixtureAssets() + "/Prefabs/Crate.json");
        m_folder.Write("Prefabs/Crate.json", std::string(std::istreambuf_iterator<char>(crate), {}));
        m_folder.Write("Prefabs/Broken.json", GetParam().json);
    }
    void RegisterTypes(engine::TypeRegistry& registry) override { RegisterTemplateTypes(registry); }
    // Relies on m_folder, which is built after the WorldTest base, so the root can be asked for
    // once construction of the base is over.
    std::string AssetRoot() const override { return m_folder.Root(); }

    testsupport::TempFolder m_folder{"template-errors"};
};

TEST_P(TemplateErrorTest, TheErrorNamesTheFileAndThePlaceAndNothingIsAdded) {
    // With one object already present, the count shows both an object left behind by the failed
    // load and a load that cleared the world.
    World().CreateObject("Bystander");
    size_t before = World().ObjectCount();
    CallLog::Clear();
    std::string message;
    try {
        World().Instantiate(engine::TemplateRef("Prefabs/Broken"));
        // Unlike FAIL, this lets the test go on. The message then stays empty and the prefix check
        // below fails too.
        ADD_FAILURE() << "loaded without an error";
    } catch (const engine::ContentError& e) {
        message = e.what();
    }
    // rfind with position 0 can match just at the start, so this means "the message begins with
    // the file path and a colon".
    EXPECT_EQ(message.rfind(m_folder.Path("Prefabs/Broken.json") + ":", 0), 0u) << message;
    for (const std::string& fragment : GetParam().fragments)
        EXPECT_NE(message.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << message;
    EXPECT_EQ(World().ObjectCount(), before);
    EXPECT_TRUE(CallLog::Lines().empty());
    // An object queued for adding rather than added at once would turn up after this tick.
    World().Tick(FRAME);
    EXPECT_EQ(World().ObjectCount(), before);

    // Nothing of the failed load was kept: the mended file loads.
    m_folder.Write("Prefabs/Broken.json", R"({"name": "Mended", "components": [{"type": "Probe"}]})");
    // The same path is read again after the file was rewritten. A remembered failure or a
    // half-built template would surface here.
    EXPECT_EQ(World().Instantiate(engine::TemplateRef("Prefabs/Broken")).Name(), "Mended");
}

// The "%s" is a plain marker that OnKid replaces; no printf-style formatting takes place. The
// component sits on a child, so the errors have to give a nested path, 'Root/Kid'.
const char* const kHolderOnKid = R"({"name": "Root", "children": [{"name": "Kid", "components": [%s]}]})";

std::string OnKid(const std::string& component) {
    std::string text = kHolderOnKid;
    // Replaces the two characters of the marker. The find cannot miss, because the text above
    // contains it.
    return text.replace(text.find("%s"), 2, component);
}

// Held as strings for the table's lifetime.
const std::vector<std::string>& BrokenTexts() {
    // Built on the first call and kept until the program ends, which keeps the c_str() pointers in
    // the rows valid. BrokenCases picks the texts by index, t[0] to t[31], so a text inserted in
    // the middle shifts the later ones away from their expected messages; add new ones at the end.
    static const std::vector<std::string> s_texts = {
        OnKid(R"({"type": "Hoder"})"),
        OnKid(R"({"type": "Holder", "m_cont": 1})"),
        OnKid(R"({"type": "Holder", "m_count": "three"})"),
        OnKid(R"({"type": "Holder", "m_count": 2.5})"),
        OnKid(R"({"type": "Holder", "m_counts": [1, 2, "x"]})"),
        OnKid(R"({"type": "Holder", "m_tuning": {"speed": "fast"}})"),
        OnKid(R"({"type": "Holder", "m_tunings": [{"speed": 1}, {"sped": 2}]})"),
        OnKid(R"({"type": "Holder", "m_flag": 1})"),
        OnKid(R"({"type": "Holder", "m_offset": [1, 2]})"),
        OnKid(R"({"type": "Holder", "m_sub": "Nobody"})"),
        OnKid(R"({"type": "Holder", "m_sub": "../.."})"),
        OnKid(R"({"type": "Holder", "m_sub": 5})"),
        OnKid(R"({"type": "Holder", "m_probeSelf": "."})"),
        OnKid(R"({"type": "Holder", "m_prefab": "Prefabs/Nowhere"})"),
        OnKid(R"({"type": "Holder", "m_prefab": "../Prefabs/Crate"})"),
        OnKid(R"({"type": "Holder", "m_palette": "Data/Nowhere"})"),
        OnKid(R"({"type": "Holder", "m_mode": "Sprint"})"),
        OnKid(R"({"type": "Holder", "m_mode": 7})"),
        OnKid(R"({"type": "Holder", "m_tint": "#GG0000"})"),
        OnKid(R"({"type": "Holder", "m_actions": [{"target": ".", "operation": "Explode"}]})"),
        OnKid(R"({"type": "Holder", "m_actions": [{"target": "..", "component": "Holder", "operation": "Adopt"}]})"),
        OnKid(R"({"type": "Holder", "m_actions": [{"target": ".", "operation": "Adopt", "when": 1}]})"),
        OnKid(R"({"type": "Holder", "enabled": "yes"})"),
        OnKid(R"({"enabled": true})"),
        R"({"name": "Root", "children": [{"name": "Twin"}, {"name": "Twin"},
            {"name": "Kid", "components": [{"type": "Holder", "m_sub": "/Root/Twin"}]}]})",
        R"({"name": "Root", "children": [{"name": "Kid", "colour": "red"}]})",
        R"({"name": "Root", "children": [{"name": "Kid", "layer": 40}]})",
        R"({"name": "Root", "children": [{"name": "Kid", "position": "up"}]})",
        R"({"name": "Root", "children": [{"components": []}]})",
        R"({"name": "Root", "children": {"name": "Kid"}})",
        R"({"name": "Root", "components": [)",
        R"({"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Probe", "count": 1,}]}]})",
    };
    return s_texts;
}

std::vector<BrokenCase> BrokenCases() {
    const auto& t = BrokenTexts();
    const std::string kid = "object 'Root/Kid'";
    const std::string holder = "component 'Holder'";
    // List positions in the field paths count from zero: in [1, 2, "x"] the wrong item is
    // 'm_counts[2]', and the misspelt key in the second record is 'm_tunings[1].sped'. A child
    // without a name gives the path 'Root/', with nothing after the slash. Rows for text that does
    // not parse expect no object, since none has been read.
    return {
        {"UnknownType", t[0].c_str(), {kid, "component 'Hoder'", "unknown component type"}},
        {"UnknownField", t[1].c_str(), {kid, holder, "field 'm_cont'", "unknown field"}},
        {"TextForANumber", t[2].c_str(), {kid, holder, "field 'm_count'", "expected a whole number", "\"three\""}},
        {"FractionForAWholeNumber", t[3].c_str(), {kid, "field 'm_count'", "expected a whole number"}},
        {"WrongListItem", t[4].c_str(), {kid, holder, "field 'm_counts[2]'", "expected a whole number"}},
        {"WrongRecordField", t[5].c_str(), {kid, holder, "field 'm_tuning.speed'", "expected a number"}},
        {"UnknownFieldInListedRecord", t[6].c_str(), {kid, "field 'm_tunings[1].sped'", "unknown field"}},
        {"NumberForABool", t[7].c_str(), {kid, "field 'm_flag'", "expected true or false"}},
        {"ShortVector", t[8].c_str(), {kid, "field 'm_offset'", "3 numbers"}},
        {"BadPath", t[9].c_str(), {kid, holder, "field 'm_sub'", "no object 'Nobody'"}},
        {"PathLeavingTheFile", t[10].c_str(), {kid, "field 'm_sub'", "leaves the file"}},
        {"NumberForAPath", t[11].c_str(), {kid, "field 'm_sub'", "expected an object path"}},
        {"ReferenceToAMissingComponent", t[12].c_str(), {kid, "field 'm_probeSelf'", "has no Probe component"}},
        {"MissingTemplate", t[13].c_str(), {kid, "field 'm_prefab'", "no template 'Prefabs/Nowhere'"}},
        {"TemplatePathClimbingOut", t[14].c_str(), {kid, "field 'm_prefab'", "is not a resource path"}},
        {"MissingDataAsset", t[15].c_str(), {kid, "field 'm_palette'", "Data/Nowhere"}},
        {"UnknownEnumName", t[16].c_str(), {kid, "field 'm_mode'", "unknown Mode 'Sprint'", "Idle, Walk, Run"}},
        {"UnknownEnumNumber", t[17].c_str(), {kid, "field 'm_mode'", "7 is not a Mode"}},
        {"BadColour", t[18].c_str(), {kid, "field 'm_tint'", "bad colour '#GG0000'"}},
        {"UnknownOperation", t[19].c_str(), {kid, holder, "field 'm_actions[0]'", "operation 'Explode'"}},
        {"OperationOnATargetWithoutIt", t[20].c_str(), {kid, "field 'm_actions[0]'", "the target has no Holder"}},
        {"UnknownActionKey", t[21].c_str(), {kid, "field 'm_actions[0]'", "unknown action key 'when'"}},
        {"EnabledNotABool", t[22].c_str(), {kid, holder, "field 'enabled'", "expected true or false"}},
        {"ComponentWithoutType", t[23].c_str(), {kid, "needs a \"type\""}},
        {"AmbiguousPath", t[24].c_str(), {kid, "field 'm_sub'", "ambiguous", "'Twin'"}},
        {"UnknownObjectKey", t[25].c_str(), {kid, "unknown key 'colour'"}},
        {"LayerOutOfRange", t[26].c_str(), {kid, "field 'layer'", "outside 0..31"}},
        {"PositionNotAVector", t[27].c_str(), {kid, "field 'position'", "3 numbers"}},
        {"ObjectWithoutName", t[28].c_str(), {"object 'Root/'", "non-empty \"name\""}},
        {"ChildrenNotAList", t[29].c_str(), {"object 'Root'", "field 'children'", "list of objects"}},
        {"NotJson", t[30].c_str(), {"not valid JSON"}},
        {"TrailingComma", t[31].c_str(), {"not valid JSON"}},
    };
}

// ValuesIn copies the rows, pointers included, which works because the strings they point to are
// static. The lambda names each test after its row instead of a number.
INSTANTIATE_TEST_SUITE_P(Inputs, TemplateErrorTest, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TemplateTest, AMissingTemplateFileIsNamed) {
    try {
        World().Instantiate(engine::TemplateRef("Prefabs/Nowhere"));
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        // The reference carries no extension, yet the error has to give the full file path with
        // ".json", so that the reader knows which file was looked for.
        EXPECT_NE(std::string(e.what()).find(FixtureAssets() + "/Prefabs/Nowhere.json"), std::string::npos) << e.what();
    }
    EXPECT_EQ(World().ObjectCount(), 0u);
}

TEST_F(TemplateTest, ABrokenFixtureFileIsRefusedAndLeavesNothing) {
    try {
        World().Instantiate(engine::TemplateRef("Prefabs/BadCrate"));
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        // The whole message is compared here, not fragments, so this fixes its layout: file,
        // object path, component, field, reason. The bad field is on Lid, a child, and the empty
        // world below shows that BadCrate was not created before the error was found.
        EXPECT_EQ(std::string(e.what()),
                  FixtureAssets() + "/Prefabs/BadCrate.json: object 'BadCrate/Lid': component 'Probe': field 'colour': unknown field");
    }
    EXPECT_EQ(World().ObjectCount(), 0u);
    EXPECT_TRUE(CallLog::Lines().empty());
}

TEST_F(TemplateTest, ResourcePathsThatLeaveTheAssetFolderAreRefused) {
    // The list covers climbing out with "..", an absolute path, an empty segment, an empty path, a
    // trailing slash, a leading "." and a backslash. "Prefabs/../Secret" stays inside the asset
    // folder but is refused as well: the form of the path counts, not where it ends.
    for (const char* path : {"../Secret", "/etc/passwd", "Prefabs/../Secret", "Prefabs//Crate", "", "Prefabs/Crate/",
                             "./Prefabs/Crate", "Prefabs\\Crate"}) {
        // The predicate and Get are checked side by side, so that the lookup cannot accept a path
        // that the predicate refuses.
        EXPECT_FALSE(engine::TemplateLibrary::IsSafeResourcePath(path)) << path;
        EXPECT_THROW(World().Templates().Get(path), engine::ContentError) << path;
    }
    // Dots, spaces, hyphens and underscores within a name are allowed; a dot is refused above
    // where it makes up a whole segment.
    EXPECT_TRUE(engine::TemplateLibrary::IsSafeResourcePath("Prefabs/Screens/Game Screen_2-b.v1"));
}

}  // namespace
}  // namespace enginetest
