#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"

using namespace engine;

namespace {

// Records every hook it receives, tagged with its label.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* log, std::string label = "p") : log_(log), label_(std::move(label)) {}
    bool throwInUpdate = false;
    int updates = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update");
        if (throwInUpdate) throw std::runtime_error("Probe failed in " + label_);
    }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }

private:
    void Record(const std::string& hook) { log_->push_back(label_ + "." + hook); }
    std::vector<std::string>* log_;
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
    }
    Engine engine;
    Scene& scene = engine.GetScene();
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    SceneObject* o = scene.CreateObject("A");
    o->AddComponent<Probe>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    engine.RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update"}));
    log.clear();
    engine.RunFrame(0.01f);  // less than a fixed step: no physics tick this frame
    EXPECT_EQ(log, (std::vector<std::string>{"p.Update"}));
    log.clear();
    engine.SendApplicationPause(true);
    scene.Destroy(o);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Pause(true)"}));
    engine.RunFrame(0.01f);  // destroyed objects are skipped, then go at the end of the frame
    EXPECT_EQ(log, (std::vector<std::string>{"p.Pause(true)", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateInstanceWakesAfterWholeTreeAndIsNamedClone) {
    Template t("Bed", [&](SceneObject& root) {
        root.AddComponent<Probe>(&log, "root");
        SceneObject* child = root.CreateChild("Crop");
        child->AddComponent<Probe>(&log, "child");
        log.push_back("built");
    });
    SceneObject* parent = scene.CreateObject("Grid");
    SceneObject* bed = scene.Instantiate(t, {3, 0, 4}, Identity(), parent);
    EXPECT_EQ(bed->Name(), "Bed(Clone)");
    EXPECT_EQ(bed->Parent(), parent);
    EXPECT_EQ(bed->GetTransform().Position(), vec3(3, 0, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(scene.Find("Grid/Bed(Clone)/Crop"), bed->Find("Crop"));
}

TEST_F(LifecycleTest, ErrorInOneHookIsLoggedAndOthersRun) {
    SceneObject* o = scene.CreateObject("A");
    Probe* bad = o->AddComponent<Probe>(&log, "bad");
    Probe* good = o->AddComponent<Probe>(&log, "good");
    bad->throwInUpdate = true;
    engine.RunFrame(0.01f);
    engine.RunFrame(0.01f);
    EXPECT_EQ(bad->updates, 2);  // only the failing call stops; the component keeps ticking
    EXPECT_EQ(good->updates, 2);
    ASSERT_EQ(Log::Errors().size(), 2u);
    EXPECT_EQ(Log::Errors().front(), "Probe failed in bad");
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenSwitchedOn) {
    SceneObject* parent = scene.CreateObject("Panel");
    parent->SetActive(false);
    SceneObject* child = parent->CreateChild("Text");
    child->AddComponent<Probe>(&log);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "p.OnDisable");
    engine.RunFrame(0.01f);
    EXPECT_EQ(log.back(), "p.OnDisable");  // no Start or Update while switched off
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsTestAsNone) {
    SceneObject* o = scene.CreateObject("A");
    SceneObject* child = o->CreateChild("B");
    Probe* p = child->AddComponent<Probe>(&log);
    Ref<SceneObject> ref(o);
    Ref<Probe> childRef(p);
    scene.Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(scene.Find("A"), nullptr);
    engine.RunFrame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    SceneObject* o = scene.CreateObject("A");
    Probe* p = o->AddComponent<Probe>(&log);
    Ref<Probe> ref(p);
    scene.Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    engine.RunFrame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->Components().size(), 0u);
    EXPECT_NE(scene.Find("A"), nullptr);
}

TEST_F(LifecycleTest, FindComponentsOfTypeInHierarchyOrderSkipsDestroyed) {
    SceneObject* a = scene.CreateObject("A");
    SceneObject* b = scene.CreateObject("B");
    Probe* pb = b->AddComponent<Probe>(&log, "b");
    Probe* pa = a->CreateChild("A1")->AddComponent<Probe>(&log, "a1");
    Probe* pa0 = a->AddComponent<Probe>(&log, "a");
    EXPECT_EQ(scene.FindComponentsOfType<Probe>(), (std::vector<Probe*>{pa0, pa, pb}));
    scene.Destroy(a);
    EXPECT_EQ(scene.FindComponentsOfType<Probe>(), (std::vector<Probe*>{pb}));
}

class Manager : public Component {};
class SpecialManager : public Manager {};
class Unused : public Component {};

// Lookups are answered from the index of components by class where that is enough; these are the
// cases where the index and a walk of the scene could disagree.
TEST_F(LifecycleTest, FindingTheOneComponentOfATypeAgreesWithAWalkOfTheScene) {
    EXPECT_EQ(scene.FindComponentOfType<Unused>(), nullptr);  // asked before any exists
    SceneObject* a = scene.CreateObject("A");
    auto* unused = a->AddComponent<Unused>();
    EXPECT_EQ(scene.FindComponentOfType<Unused>(), unused);
    // A derived class is found as its base, also when it is the only one.
    SceneObject* b = scene.CreateObject("B");
    auto* special = b->CreateChild("B1")->AddComponent<SpecialManager>();
    EXPECT_EQ(scene.FindComponentOfType<Manager>(), special);
    EXPECT_EQ(scene.FindComponentsOfType<Manager>(), (std::vector<Manager*>{special}));
    // Switched off: found only when inactive ones are asked for.
    b->SetActive(false);
    EXPECT_EQ(scene.FindComponentOfType<Manager>(), nullptr);
    EXPECT_EQ(scene.FindComponentsOfType<Manager>(true), (std::vector<Manager*>{special}));
    b->SetActive(true);
    // A second one, earlier in the hierarchy: both, in hierarchy order, and the first of them.
    auto* plain = a->AddComponent<Manager>();
    EXPECT_EQ(scene.FindComponentsOfType<Manager>(), (std::vector<Manager*>{plain, special}));
    EXPECT_EQ(scene.FindComponentOfType<Manager>(), plain);
    // Destroyed: gone at once, the component or the object it sits on.
    scene.Destroy(plain);
    EXPECT_EQ(scene.FindComponentOfType<Manager>(), special);
    scene.Destroy(b);
    EXPECT_EQ(scene.FindComponentOfType<Manager>(), nullptr);
    engine.RunFrame(0.02);
    EXPECT_TRUE(scene.FindComponentsOfType<Manager>(true).empty());
    // A new one after the old ones went away.
    auto* again = scene.CreateObject("C")->AddComponent<Manager>();
    EXPECT_EQ(scene.FindComponentOfType<Manager>(), again);
}

// One frame's destruction takes several components of a class out of the index at once: whole
// objects, a child under one of them, and single components; what stays keeps its order.
TEST_F(LifecycleTest, ADestructionPassTakesManyOfAClassOutOfTheIndexAndKeepsTheRestInOrder) {
    std::vector<SceneObject*> objects;
    std::vector<Probe*> probes;
    std::vector<Manager*> managers;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(scene.CreateObject("O" + std::to_string(i)));
        probes.push_back(objects.back()->AddComponent<Probe>(&log, std::to_string(i)));
        managers.push_back(objects.back()->AddComponent<Manager>());
    }
    Probe* child = objects[1]->CreateChild("Child")->AddComponent<Probe>(&log, "child");
    scene.Destroy(objects[1]);
    scene.Destroy(objects[3]);
    scene.Destroy(probes[4]);
    scene.Destroy(managers[5]);
    scene.Destroy(child);  // also goes with its object
    engine.RunFrame(0.01f);
    EXPECT_EQ(scene.ComponentsOfTypeUnordered<Probe>(), (std::vector<Probe*>{probes[0], probes[2], probes[5]}));
    EXPECT_EQ(scene.ComponentsOfTypeUnordered<Manager>(),
              (std::vector<Manager*>{managers[0], managers[2], managers[4]}));
    // A single one of a class, the next frame.
    scene.Destroy(managers[2]);
    engine.RunFrame(0.01f);
    EXPECT_EQ(scene.FindComponentsOfType<Manager>(), (std::vector<Manager*>{managers[0], managers[4]}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "child.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ObjectsGoInTheOrderQueuedWithTheirChildrenAndTheRestKeepTheirPlaces) {
    // Records its freeing beside the hooks, so the order of both is seen.
    class Farewell : public Probe {
    public:
        Farewell(std::vector<std::string>* log, std::string label) : Probe(log, label), log_(log), label_(std::move(label)) {}
        ~Farewell() override { log_->push_back(label_ + ".freed"); }

    private:
        std::vector<std::string>* log_;
        std::string label_;
    };
    std::vector<SceneObject*> roots;
    for (const char* name : {"R0", "A", "R2", "B", "R4"}) {
        roots.push_back(scene.CreateObject(name));
        roots.back()->AddComponent<Farewell>(&log, name);
    }
    SceneObject* c = roots[1]->CreateChild("C");
    c->AddComponent<Farewell>(&log, "C");
    SceneObject* d = roots[2]->CreateChild("D");
    d->AddComponent<Farewell>(&log, "D");
    SceneObject* e = roots[2]->CreateChild("E");
    e->AddComponent<Farewell>(&log, "E");
    engine.RunFrame(0.01f);
    log.clear();
    scene.Destroy(c);  // queued before the object it sits under
    scene.Destroy(roots[3]);
    scene.Destroy(roots[1]);
    scene.Destroy(d);
    engine.RunFrame(0.01f);
    std::vector<std::string> gone;
    for (const std::string& line : log)
        if (line.find("Update") == std::string::npos) gone.push_back(line);
    EXPECT_EQ(gone, (std::vector<std::string>{"B.OnDisable", "B.OnDestroy", "A.OnDisable", "A.OnDestroy", "C.OnDisable",
                                              "C.OnDestroy", "D.OnDisable", "D.OnDestroy", "B.freed", "C.freed", "A.freed",
                                              "D.freed"}));
    std::vector<std::string> left;
    scene.ForEachObject([&](SceneObject& o) { left.push_back(o.Name()); });
    EXPECT_EQ(left, (std::vector<std::string>{"R0", "R2", "E", "R4"}));
    // What is made afterwards is untouched by the marks the pass left.
    scene.CreateObject("F")->AddComponent<Farewell>(&log, "F");
    scene.Destroy(roots[2]);
    log.clear();
    engine.RunFrame(0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "R2.freed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "E.freed"), 1);
    left.clear();
    scene.ForEachObject([&](SceneObject& o) { left.push_back(o.Name()); });
    EXPECT_EQ(left, (std::vector<std::string>{"R0", "R4", "F"}));
    // The rest go while the log they write to is still there: the fixture's engine outlives it.
    for (const auto& root : scene.Roots()) scene.Destroy(root.get());
    engine.RunFrame(0.01f);
}

// A reload asked for between frames (the app coming back) is the next frame's first work: the old
// scene ticks no more, and the new one has woken and started before that frame can be drawn.
TEST_F(LifecycleTest, ReloadDestroysEverythingAndBuildsSceneAgainAtTheStartOfTheNextFrame) {
    int builds = 0;
    scene.SetBuilder([&](Scene& s) {
        ++builds;
        s.CreateObject("Root")->AddComponent<Probe>(&log, "r" + std::to_string(builds));
    });
    scene.Build();
    // Frames shorter than a physics step keep FixedUpdate out of the log.
    engine.RunFrame(0.005f);
    Ref<SceneObject> first(scene.Find("Root"));
    log.clear();
    scene.RequestReload();
    engine.RunFrame(0.005f);
    EXPECT_FALSE(first);
    EXPECT_EQ(builds, 2);
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"r1.OnDisable", "r1.OnDestroy", "r2.Awake", "r2.OnEnable", "r2.Start",
                                             "r2.Update"}));
}

// Settings filled in after AddComponent while the scene is built are there when Awake runs.
class Configured : public Component {
public:
    int setting = 0;
    int seenInAwake = -1;

protected:
    void Awake() override { seenInAwake = setting; }
};

TEST_F(LifecycleTest, SceneBuildWakesComponentsAfterTheWholeSceneIsSet) {
    Configured* c = nullptr;
    scene.SetBuilder([&](Scene& s) {
        c = s.CreateObject("Manager")->AddComponent<Configured>();
        c->setting = 7;
    });
    scene.Build();
    EXPECT_EQ(c->seenInAwake, 7);
}

// Where its object stood when it woke.
class PoseProbe : public Component {
public:
    vec3 seenInAwake{-1};

protected:
    void Awake() override { seenInAwake = GetTransform().Position(); }
};

TEST_F(LifecycleTest, APreparedInstanceIsUnseenUntilInstantiatedAndThenWakesAsAFreshOne) {
    // The child's probe is attached before the root's, so the order hooks run in is that of the
    // build, not of the hierarchy.
    SceneObject* built = nullptr;
    Template t("Slime", [&](SceneObject& root) {
        root.CreateChild("Model")->AddComponent<Probe>(&log, "child");
        root.AddComponent<Probe>(&log, "root");
        root.AddComponent<PoseProbe>();
        built = &root;
        log.push_back("built");
    });
    const std::vector<std::string> woken{"built", "child.Awake", "child.OnEnable", "root.Awake", "root.OnEnable"};
    SceneObject* fresh = scene.Instantiate(t, {1, 0, 2}, Identity());
    EXPECT_EQ(log, woken);
    scene.Destroy(fresh);
    engine.RunFrame(0.01f);
    log.clear();

    const size_t roots = scene.Roots().size();
    scene.Prepare(t);
    SceneObject* prepared = built;
    EXPECT_EQ(log, std::vector<std::string>{"built"});
    EXPECT_EQ(scene.PreparedCount(t), 1u);
    EXPECT_EQ(scene.Roots().size(), roots);
    EXPECT_EQ(scene.Find("Slime(Clone)"), nullptr);
    EXPECT_TRUE(scene.FindComponentsOfType<Probe>(true).empty());
    EXPECT_TRUE(scene.FindComponentsOfType<PoseProbe>(true).empty());  // the one instance of its class
    EXPECT_EQ(scene.FindComponentOfType<PoseProbe>(), nullptr);
    int visited = 0;
    scene.ForEachObject([&](SceneObject& o) { visited += o.Name() == "Slime(Clone)"; });
    EXPECT_EQ(visited, 0);
    engine.RunFrame(0.01f);
    EXPECT_EQ(log, std::vector<std::string>{"built"});  // nothing runs while it waits

    // Under a parent it is built afresh; at the root the prepared one is taken, posed first.
    SceneObject* parent = scene.CreateObject("Holder");
    EXPECT_NE(scene.Instantiate(t, parent), prepared);
    EXPECT_EQ(scene.PreparedCount(t), 1u);
    log.clear();
    SceneObject* taken = scene.Instantiate(t, {3, 0, 4}, Identity());
    EXPECT_EQ(taken, prepared);
    EXPECT_EQ(std::vector<std::string>(woken.begin() + 1, woken.end()), log);
    EXPECT_EQ(taken->GetComponent<PoseProbe>()->seenInAwake, vec3(3, 0, 4));
    EXPECT_EQ(scene.Roots().back().get(), taken);
    EXPECT_EQ(scene.Find("Slime(Clone)/Model"), taken->Find("Model"));
    EXPECT_EQ(scene.FindComponentsOfType<PoseProbe>().back(), taken->GetComponent<PoseProbe>());
    EXPECT_EQ(scene.PreparedCount(t), 0u);
    engine.RunFrame(0.01f);
    EXPECT_NE(std::find(log.begin(), log.end(), "root.Start"), log.end());

    scene.Prepare(t);
    log.clear();
    EXPECT_EQ(scene.Instantiate(t), built);  // without a pose too
    EXPECT_EQ(std::vector<std::string>(woken.begin() + 1, woken.end()), log);

    // A reload takes what is still waiting with everything else.
    scene.Prepare(t);
    Ref<SceneObject> waiting(built);
    scene.SetBuilder([](Scene&) {});
    scene.RequestReload();
    engine.RunFrame(0.01f);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(scene.PreparedCount(t), 0u);
}

TEST_F(LifecycleTest, SetAsLastSiblingReordersChildren) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    SceneObject* a = canvas->CreateChild("A");
    canvas->CreateChild("B");
    a->SetAsLastSibling();
    EXPECT_EQ(canvas->Child(0)->Name(), "B");
    EXPECT_EQ(canvas->Child(1)->Name(), "A");
    EXPECT_EQ(a->SiblingIndex(), 1u);
}

}  // namespace
