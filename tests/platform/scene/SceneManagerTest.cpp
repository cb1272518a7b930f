// Scenes by name from the build's scene list: additive loads a frame later in request order,
// asynchronous unloads, single loads that keep the persistent objects, and names outside the
// list that are refused without ever becoming a file path.
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;
using engine::Ref;
using engine::SceneObject;

// Drives a test world's scene manager and checks its loads, unloads and refusals through the live
// objects, the returned operations and the handler calls in CallLog. Tests queue a request, then
// call Tick or RunFrames to let it take effect; LoadNow is the path that needs no frame. Probe
// hooks issue requests from inside a handler, so the frame in which a request is made can be
// chosen exactly. CallLog is static, so the tests share it; WorldTest empties it before and after
// each one.
class SceneManagerTest : public WorldTest {
protected:
    void SetUp() override {
        // The base SetUp creates the world that Scenes() reaches through, so it has to run before
        // the build list is read.
        WorldTest::SetUp();
        Scenes().LoadBuildList(FixtureAssets());
    }
    engine::SceneManager& Scenes() { return World().Scenes(); }
    // Names come in the order LoadedScenes() gives them, so comparisons against this list check
    // load order as well as membership.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (engine::Scene* s : Scenes().LoadedScenes()) names.push_back(s->Name());
        return names;
    }
};

TEST_F(SceneManagerTest, TheBuildListIsReadInOrder) {
    EXPECT_EQ(Scenes().BuildList(), (Lines{"Boot", "Alpha", "Beta", "Broken", "Missing"}));
    EXPECT_EQ(Scenes().BuildIndex("Boot"), 0);
    EXPECT_EQ(Scenes().BuildIndex("Beta"), 2);
    EXPECT_EQ(Scenes().BuildIndex("Unlisted"), -1);
    EXPECT_TRUE(Scenes().IsInBuild("Alpha"));
    EXPECT_FALSE(Scenes().IsInBuild("Unlisted"));
    // Names match by exact case: "Alpha" is in the list, "alpha" is not.
    EXPECT_FALSE(Scenes().IsInBuild("alpha"));
}

TEST_F(SceneManagerTest, AdditiveLoadsArriveInTheNextFrameInRequestOrder) {
    Lines completed;
    // Beta is requested before Alpha, the reverse of their order in the build list, so the checks
    // below can tell request order from list order.
    auto beta = Scenes().LoadAdditive("Beta");
    auto alpha = Scenes().LoadAdditive("Alpha");
    beta->OnCompleted([&] { completed.push_back("Beta"); });
    alpha->OnCompleted([&] { completed.push_back("Alpha"); });
    EXPECT_FALSE(beta->IsDone());
    EXPECT_FALSE(Scenes().IsLoaded("Beta"));
    EXPECT_EQ(Scenes().PendingCount(), 2u);
    EXPECT_EQ(World().ObjectCount(), 0u);

    World().Tick(FRAME);
    Lines creation;
    // The same tick also logs other handlers such as OnEnable, so only the OnCreate lines are kept
    // to compare creation order across both scenes.
    for (const auto& l : CallLog::Lines())
        if (l.find("OnCreate") != std::string::npos) creation.push_back(l);
    EXPECT_EQ(creation, (Lines{"BetaRoot:OnCreate", "AlphaRoot:OnCreate", "AlphaChild:OnCreate", "AlphaSecond:OnCreate"}));
    EXPECT_EQ(CallLog::Lines().front(), "BetaRoot:OnCreate");
    EXPECT_TRUE(beta->IsDone() && alpha->IsDone());
    EXPECT_FALSE(beta->Failed() || alpha->Failed());
    EXPECT_EQ(completed, (Lines{"Beta", "Alpha"}));
    EXPECT_TRUE(Scenes().IsLoaded("Alpha"));
    EXPECT_TRUE(Scenes().IsLoaded("Beta"));
    EXPECT_EQ(LoadedNames(), (Lines{"Beta", "Alpha"}));
    // One object from Beta (BetaRoot) plus three from Alpha (AlphaRoot, AlphaChild, AlphaSecond).
    EXPECT_EQ(World().ObjectCount(), 4u);

    SceneObject* root = World().FindObject("AlphaRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetScene(), Scenes().GetScene("Alpha"));
    EXPECT_EQ(World().FindObject("AlphaChild")->GetScene(), Scenes().GetScene("Alpha"));
    EXPECT_TRUE(engine::Vector3::Approximately(root->GetTransform().Position(), {1, 2, 3}));
    // AlphaChild belongs to the scene but is not a root, so the roots are AlphaRoot and
    // AlphaSecond, and index 1 is AlphaSecond.
    ASSERT_EQ(Scenes().GetScene("Alpha")->RootObjects().size(), 2u);
    EXPECT_EQ(Scenes().GetScene("Alpha")->RootObjects()[1]->Name(), "AlphaSecond");
    bool late = false;
    alpha->OnCompleted([&] { late = true; });  // already done: runs at once
    EXPECT_TRUE(late);
}

TEST_F(SceneManagerTest, ALoadRequestedDuringAFrameArrivesAtTheStartOfTheNext) {
    MakeProbe("Requester");
    // Stays at -1 if BetaRoot is never created, which no real frame number can match.
    long createdInFrame = -1;
    Probe::SetHook("Requester", "OnUpdate", [&](Probe& p) {
        // The hook runs on every update, so the frame check limits it to one request, made in
        // frame 2. RunFrames(2) ends with that frame, and the following Tick is frame 3.
        if (p.GetWorld().GetTime().FrameCount() == 2) Scenes().LoadAdditive("Beta");
    });
    Probe::SetHook("BetaRoot", "OnCreate", [&](Probe& p) { createdInFrame = p.GetWorld().GetTime().FrameCount(); });
    World().RunFrames(2);
    EXPECT_FALSE(Scenes().IsLoaded("Beta"));
    World().Tick(FRAME);
    EXPECT_EQ(createdInFrame, 3);
    EXPECT_TRUE(Scenes().IsLoaded("Beta"));
}

TEST_F(SceneManagerTest, ALoadRequestedWhileScenesLoadWaitsForTheNextFrame) {
    // The request for Beta is made while Alpha is still being built. If the manager kept taking
    // new requests until none were left, Beta would arrive in the same tick and the first check on
    // it would fail.
    Probe::SetHook("AlphaRoot", "OnCreate", [&](Probe&) { Scenes().LoadAdditive("Beta"); });
    Scenes().LoadAdditive("Alpha");
    World().Tick(FRAME);
    EXPECT_TRUE(Scenes().IsLoaded("Alpha"));
    EXPECT_FALSE(Scenes().IsLoaded("Beta"));
    World().Tick(FRAME);
    EXPECT_TRUE(Scenes().IsLoaded("Beta"));
}

TEST_F(SceneManagerTest, AnUnloadDestroysTheScenesObjectsAtTheEndOfTheFrameAfterTheRequest) {
    Scenes().LoadAdditive("Alpha");
    Scenes().LoadAdditive("Beta");
    World().Tick(FRAME);
    // These references turn false once their object is destroyed, so the test can watch for the
    // destruction without touching a dead object.
    Ref<SceneObject> root(World().FindObject("AlphaRoot"));
    Ref<SceneObject> child(World().FindObject("AlphaChild"));
    Ref<SceneObject> beta(World().FindObject("BetaRoot"));
    std::shared_ptr<engine::SceneOperation> unload;
    // The request comes from BetaRoot, whose scene is not the one being unloaded. The first Tick
    // loaded both scenes in frame 1, so frame 3 is the second Tick after that.
    Probe::SetHook("BetaRoot", "OnUpdate", [&](Probe& p) {
        if (p.GetWorld().GetTime().FrameCount() == 3) unload = Scenes().Unload("Alpha");
    });
    World().Tick(FRAME);  // frame 2
    CallLog::Clear();
    World().Tick(FRAME);  // frame 3: the request
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(Scenes().IsLoaded("Alpha"));  // reads as unloaded at once
    EXPECT_TRUE(root && child);
    EXPECT_FALSE(unload->IsDone());
    EXPECT_EQ(CallLog::Count("AlphaRoot:OnDestroyed"), 0);

    World().Tick(FRAME);  // frame 4: gone at its end
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_TRUE(beta);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Failed());
    EXPECT_EQ(CallLog::Count("AlphaChild:OnDestroyed"), 1);
    EXPECT_EQ(LoadedNames(), (Lines{"Beta"}));
    // Further frames must not change the outcome: BetaRoot alone remains.
    World().RunFrames(2);
    EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(SceneManagerTest, ObjectsCreatedAtRunTimeJoinTheActiveSceneAndLeaveWithIt) {
    engine::Scene& alpha = Scenes().LoadNow("Alpha");
    Scenes().SetActiveScene(alpha);
    Ref<SceneObject> made(&World().CreateObject("MadeAtRunTime"));
    // An object created without naming a scene takes the active one, so unloading Alpha must
    // remove it along with Alpha's own objects.
    EXPECT_EQ(made->GetScene(), &alpha);
    Scenes().Unload("Alpha");
    World().RunFrames(2);
    EXPECT_FALSE(made);
    EXPECT_EQ(World().ObjectCount(), 0u);
}

TEST_F(SceneManagerTest, UnloadingASceneThatIsNotLoadedFails) {
    auto op = Scenes().Unload("Alpha");
    // No frame runs here: a refused unload returns an operation that is already done and failed,
    // not a null pointer.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "Alpha"));
}

TEST_F(SceneManagerTest, ASingleLoadReplacesEverySceneButKeepsPersistentObjects) {
    Scenes().LoadAdditive("Boot");
    Scenes().LoadAdditive("Alpha");
    World().Tick(FRAME);
    Ref<SceneObject> kept(World().FindObject("AlphaSecond"));
    Ref<SceneObject> keptChild(World().FindObject("AlphaChild"));  // its root is kept with it
    Ref<SceneObject> gone(World().FindObject("BootObject"));
    World().KeepAcrossSceneLoads(*kept);
    World().KeepAcrossSceneLoads(*keptChild);
    EXPECT_EQ(kept->GetScene(), &Scenes().PersistentScene());
    EXPECT_EQ(keptChild->GetScene(), &Scenes().PersistentScene());
    // Cleared so that the counts below cover the single load alone.
    CallLog::Clear();

    auto op = Scenes().LoadSingle("Beta");
    World().Tick(FRAME);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    // A kept object must not be switched off and on again during the change of scene, which
    // destruction checks alone would miss.
    EXPECT_EQ(CallLog::Count("AlphaSecond:OnDisable"), 0);
    EXPECT_EQ(CallLog::Count("BootObject:OnDestroyed"), 1);
    // Objects from Alpha live on in the persistent scene, yet neither Alpha nor the persistent
    // scene is listed as loaded.
    EXPECT_EQ(LoadedNames(), (Lines{"Beta"}));
    EXPECT_FALSE(Scenes().IsLoaded("Alpha"));
    EXPECT_EQ(Scenes().ActiveScene(), Scenes().GetScene("Beta"));
    World().RunFrames(2);
    EXPECT_EQ(World().ObjectCount(), 4u);  // AlphaRoot, AlphaChild, AlphaSecond, BetaRoot
    EXPECT_TRUE(kept);
}

TEST_F(SceneManagerTest, LoadNowBuildsTheSceneAtOnce) {
    engine::Scene& boot = Scenes().LoadNow("Boot");
    // Only creation and enabling are logged, since no frame has run to bring OnFirstFrame or
    // OnUpdate.
    EXPECT_EQ(CallLog::Take(), (Lines{"BootObject:OnCreate", "BootObject:OnEnable"}));
    EXPECT_TRUE(boot.IsLoaded());
    EXPECT_TRUE(Scenes().IsLoaded("Boot"));
    EXPECT_EQ(Scenes().ActiveScene(), &boot);
}

struct BrokenScene {
    const char* name;
    std::string expectedError;
};
using testsupport::PrintTo;  // rows print their name in listings

class BrokenSceneTest : public SceneManagerTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(BrokenSceneTest, FailsByNameBuildsNothingAndLeavesOtherLoadsAlone) {
    auto broken = Scenes().LoadAdditive(GetParam().name);
    // Requested after the broken scene and handled in the same tick, so a failure that stopped the
    // queue would show up here.
    auto beta = Scenes().LoadAdditive("Beta");
    World().Tick(FRAME);
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(broken->Failed());
    EXPECT_FALSE(beta->Failed());
    EXPECT_FALSE(Scenes().IsLoaded(GetParam().name));
    EXPECT_EQ(LoadedNames(), (Lines{"Beta"}));
    // No probe labelled Fine may have run a handler, and the single object counted next is
    // BetaRoot, so a failed scene leaves nothing half built.
    EXPECT_TRUE(CallLog::Of("Fine").empty());
    EXPECT_EQ(World().ObjectCount(), 1u);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, GetParam().expectedError)) << GetParam().expectedError;
}

// Both names are in the build list, so they get past the name check and fail later: Broken on an
// unknown component type, Missing because its scene cannot be found.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenSceneTest,
    ::testing::Values(BrokenScene{"Broken", FixtureAssets() + "/Scenes/Broken.json: object 'Bad': component "
                                                              "'NoSuchComponent': unknown component type"},
                      BrokenScene{"Missing", FixtureAssets() + "/Scenes/Missing.json: no scene 'Scenes/Missing'"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(SceneManagerTest, ABuildListEntryThatIsNoSceneNameIsRefusedByName) {
    testsupport::TempFolder root("build-list");
    root.Write("Scenes/BuildScenes.json", R"({"scenes": ["Boot", "../Secret"]})");
    try {
        Scenes().LoadBuildList(root.Root());
        // ADD_FAILURE records the failure and carries on, so the size check after the catch still
        // runs.
        ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("BuildScenes.json: field 'scenes': \"../Secret\" is not a scene name"),
                  std::string::npos)
            << e.what();
    }
    // The list is replaced as a whole or not at all: the valid "Boot" entry ahead of the bad one
    // is not taken over, and the five names read in SetUp remain.
    EXPECT_EQ(Scenes().BuildList().size(), 5u);
}

TEST_F(SceneManagerTest, ASingleLoadOfTheLoadedSceneBuildsItAfresh) {
    Scenes().LoadAdditive("Alpha");
    World().Tick(FRAME);
    Ref<SceneObject> old(World().FindObject("AlphaRoot"));
    Scenes().LoadSingle("Alpha");
    World().Tick(FRAME);
    EXPECT_FALSE(old);
    EXPECT_EQ(LoadedNames(), (Lines{"Alpha"}));
    EXPECT_NE(World().FindObject("AlphaRoot"), nullptr);
    // The log is not cleared between the loads, so it holds one creation from each.
    EXPECT_EQ(CallLog::Count("AlphaRoot:OnCreate"), 2);
    World().RunFrames(2);
    // Three objects are one copy of Alpha; six would mean that the old copy had survived.
    EXPECT_EQ(World().ObjectCount(), 3u);
}

TEST_F(SceneManagerTest, AMissingBuildListIsAnErrorNamingTheFile) {
    try {
        // The loader adds Scenes/BuildScenes.json to the folder it is given, so this root makes it
        // look below Prefabs, where there is no list.
        Scenes().LoadBuildList(FixtureAssets() + "/Prefabs");
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Prefabs/Scenes/BuildScenes.json"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Scenes().BuildList().size(), 5u);  // the list read before stays
}

class SceneNameOutsideTheBuildTest : public SceneManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneNameOutsideTheBuildTest, IsRefusedWithAFailedOperationAndAnErrorLine) {
    const std::string name = GetParam();
    EXPECT_FALSE(Scenes().IsInBuild(name));
    auto additive = Scenes().LoadAdditive(name);
    auto single = Scenes().LoadSingle(name);
    for (const auto& op : {additive, single}) {
        EXPECT_TRUE(op->IsDone());
        EXPECT_TRUE(op->Failed());
        EXPECT_EQ(op->SceneName(), name);
    }
    // Each matching line adds 1, giving one error for the additive request and one for the single.
    // The quotes around the name make the match exact, so "Alpha " is not confused with "Alpha".
    // LoadNow is called only after the count.
    int errors = 0;
    for (const auto& l : Log().Lines())
        errors += l.level == engine::LogLevel::Error && l.message.find("'" + name + "'") != std::string::npos &&
                  l.message.find("not in the build") != std::string::npos;
    EXPECT_EQ(errors, 2);
    // LoadNow returns a scene reference and has no operation to mark as failed, so it refuses by
    // throwing.
    EXPECT_THROW(Scenes().LoadNow(name), std::invalid_argument);
    EXPECT_EQ(Scenes().PendingCount(), 0u);
    World().RunFrames(2);
    // Files such as Scenes/Unlisted.json and Secret.json exist; none was read.
    EXPECT_EQ(World().ObjectCount(), 0u);
    EXPECT_TRUE(CallLog::Lines().empty());
    EXPECT_FALSE(Scenes().IsLoaded(name));
    EXPECT_TRUE(LoadedNames().empty());
}

// Several values are near misses of the listed name Alpha, differing in case, extension, folder,
// slash or trailing space. They fail if names are ever trimmed, normalised or joined into a path
// before the lookup.
INSTANTIATE_TEST_SUITE_P(Names, SceneNameOutsideTheBuildTest,
                         ::testing::Values("Unlisted", "../Secret", "../../etc/passwd", "", "alpha", "Alpha.json",
                                           "Scenes/Alpha", "/Alpha", "Alpha/", "Alpha ", "BuildScenes"),
                         [](const auto& paramInfo) {
                             std::string id;
                             // Test names may not contain characters such as '/' or '.', so these
                             // become '_'. The index keeps the results distinct: "Alpha/" gives
                             // n8_Alpha_ and "Alpha " gives n9_Alpha_. The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char c : std::string(paramInfo.param))
                                 id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return "n" + std::to_string(paramInfo.index) + "_" + id;
                         });

}  // namespace
}  // namespace enginetest
