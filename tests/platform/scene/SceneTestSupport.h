#pragma once

// Test doubles for the engine core: a component that logs every handler call, an engine system
// that logs its stage calls, and a fixture with a test world on the test fixtures' asset folder.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace enginetest {

// Every handler call of every Probe and SystemProbe in a test, in call order, as "label:Handler".
class CallLog {
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> s_lines;
        return s_lines;
    }
    static void Add(std::string line) { Lines().push_back(std::move(line)); }
    static void Clear() { Lines().clear(); }
    static std::vector<std::string> Take() { return std::exchange(Lines(), {}); }
    // The lines that start with "label:".
    static std::vector<std::string> Of(const std::string& label) {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.rfind(label + ":", 0) == 0) out.push_back(l);
        return out;
    }
    static int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : Lines()) n += l == line;
        return n;
    }
};

// Logs each handler as "label:Handler" (label: the configured "label", else the object's name)
// and runs the hook registered for that label and handler, if any. Hooks are how a test makes a
// probe act from inside a handler (destroy something, deactivate its object, ...).
class Probe : public engine::Component {
public:
    using Hook = std::function<void(Probe&)>;

    std::string m_label;
    int m_count = 0;

    static void Describe(engine::ComponentType<Probe>& t) {
        t.Field("label", &Probe::m_label).Field("count", &Probe::m_count).Operation("Ping", &Probe::Ping).Operation(
            "Say", &Probe::Say);
    }

    std::string Label() const { return m_label.empty() ? Name() : m_label; }
    void Ping() { Record("Ping"); }
    void Say(const std::string& word) { Record("Say " + word); }

    static void SetHook(const std::string& label, const std::string& handler, Hook hook) {
        Hooks()[{label, handler}] = std::move(hook);
    }
    static void ClearHooks() { Hooks().clear(); }

    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnFirstFrame() override { Record("OnFirstFrame"); }
    void OnUpdate() override { Record("OnUpdate"); }
    void OnLateUpdate() override { Record("OnLateUpdate"); }
    void OnPhysicsStep() override { Record("OnPhysicsStep"); }
    void OnDestroyed() override { Record("OnDestroyed"); }
    void OnTransformChildrenChanged() override { Record("OnTransformChildrenChanged"); }

private:
    static std::map<std::pair<std::string, std::string>, Hook>& Hooks() {
        static std::map<std::pair<std::string, std::string>, Hook> s_hooks;
        return s_hooks;
    }
    void Record(const std::string& handler) {
        std::string label = Label();
        CallLog::Add(label + ":" + handler);
        auto it = Hooks().find({label, handler});
        if (it != Hooks().end()) {
            Hook hook = it->second;  // the hook may replace itself
            hook(*this);
        }
    }
};

// Logs the stage calls of an engine system as "system:OnInput" and so on.
class SystemProbe : public engine::EngineSystem {
public:
    void OnInput(engine::World&) override { CallLog::Add("system:OnInput"); }
    void OnFixedStep(engine::World&, float) override { CallLog::Add("system:OnFixedStep"); }
    void OnAnimate(engine::World&, float) override { CallLog::Add("system:OnAnimate"); }
    void OnRender(engine::World&) override { CallLog::Add("system:OnRender"); }
    void OnEndOfFrame(engine::World&) override { CallLog::Add("system:OnEndOfFrame"); }
};

using testsupport::FRAME;

inline std::string FixtureAssets() { return testsupport::Fixtures("assets"); }

// A test world with the engine's types and the Probe on the fixtures' asset folder. Handler
// errors are logged and counted, as in the game, not rethrown. Subclasses register more types in
// RegisterTypes.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallLog::Clear();
        Probe::ClearHooks();
        m_test = std::make_unique<testsupport::TestWorld>(testsupport::TestWorldOptions{
            .assetRoot = AssetRoot(),
            .types =
                [this](engine::TypeRegistry& registry) {
                    registry.Register<Probe>("Probe");
                    RegisterTypes(registry);
                },
            .rethrowHandlerErrors = false});
    }
    void TearDown() override {
        Probe::ClearHooks();  // hooks may capture the test body's locals
        m_test.reset();
        CallLog::Clear();
    }
    virtual void RegisterTypes(engine::TypeRegistry&) {}
    virtual std::string AssetRoot() const { return FixtureAssets(); }

    engine::World& World() { return m_test->World(); }
    testsupport::LogCapture& Log() { return m_test->Log(); }
    // Destroys the World now (the test goes on without one).
    void EndWorld() { m_test.reset(); }

    // A new object with a Probe; its label is the object's name.
    Probe& MakeProbe(const std::string& name, engine::Transform* parent = nullptr) {
        return *World().CreateObject(name, parent).AddComponent<Probe>();
    }
    std::shared_ptr<const engine::Template> Compile(const std::string& json, const std::string& label = "test.json") {
        return m_test->Compile(json, label);
    }
    bool LogHas(engine::LogLevel level, const std::string& fragment) const { return m_test->Log().Has(level, fragment); }

    std::unique_ptr<testsupport::TestWorld> m_test;
};

}  // namespace enginetest
