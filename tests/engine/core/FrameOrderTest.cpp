#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;
std::vector<std::string>* g_record = nullptr;
void Record(const std::string& entry) { g_record->push_back(entry); }

class Recorder : public engine::Component {
protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        Record("Update");
        if (!_scheduled) {
            _scheduled = true;
            StartRoutine(NextFrameRoutine());
            StartRoutine(EndOfFrameRoutine());
            engine::Tweens::To([] { return 0.0f; }, [](const float&) { Record("tween"); }, 1.0f, 10.0f);
        }
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    engine::Routine NextFrameRoutine() {
        for (;;) {
            co_await engine::NextFrame();
            Record("routine");
        }
    }
    engine::Routine EndOfFrameRoutine() {
        for (;;) {
            co_await engine::EndOfFrame();
            Record("endOfFrame");
        }
    }
    bool _scheduled = false;
};

class RecordingSystem : public engine::EngineSystem {
public:
    RecordingSystem() : EngineSystem(SlotType::Physics) {}
    void PollInput() override { Record("input"); }
    void FixedStep(float dt) override { Record(dt == engine::Time::FIXED_DELTA_TIME ? "physics" : "physics?"); }
    void Draw() override { Record("draw"); }
};

class FrameOrderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_record = &_record;
        Engine().AddSystem(&_system);
    }
    void TearDown() override {
        Engine().RemoveSystem(&_system);
        EngineFixture::TearDown();
        g_record = nullptr;
    }
    std::vector<std::string> _record;
    RecordingSystem _system;
};

TEST_F(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    engine::GameObject* object = engine::GameObject::Create("recorder");
    object->AddComponent<Recorder>();
    EXPECT_EQ(_record, (std::vector<std::string>{"Awake", "OnEnable"}));

    // The engine's first frame has zero length: no fixed step. Start runs before the first Update.
    _record.clear();
    Frames(1);
    EXPECT_EQ(_record, (std::vector<std::string>{"input", "Start", "Update", "tween", "LateUpdate", "draw",
                                                 "endOfFrame"}));

    // The second frame ends at 1/60 s, short of the first fixed step at 0.02 s; the third has one.
    _record.clear();
    Frames(1);
    EXPECT_EQ(_record, (std::vector<std::string>{"input", "Update", "routine", "tween", "LateUpdate", "draw",
                                                 "endOfFrame"}));
    _record.clear();
    Frames(1);
    EXPECT_EQ(_record, (std::vector<std::string>{"input", "FixedUpdate", "physics", "Update", "routine", "tween",
                                                 "LateUpdate", "draw", "endOfFrame"}));

    _record.clear();
    engine::GameObject::Destroy(object);
    Frames(1);
    // An object waiting for its destroy gets no more frame hooks; it goes at phase 9, so drawing
    // and the end of the frame no longer see it.
    EXPECT_EQ(_record, (std::vector<std::string>{"input", "physics", "routine", "tween", "OnDisable",
                                                 "OnDestroy", "draw"}));
}

TEST_F(FrameOrderTest, FixedStepsKeepPaceWithScaledTime) {
    engine::GameObject::Create("recorder")->AddComponent<Recorder>();
    Frames(61);  // one zero-length frame, then 60 frames of 1/60 s
    const auto fixedSteps = std::count(_record.begin(), _record.end(), "FixedUpdate");
    EXPECT_EQ(fixedSteps, 50);  // one second at 0.02 s

    _record.clear();
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(std::count(_record.begin(), _record.end(), "FixedUpdate"), 0);
    EXPECT_EQ(std::count(_record.begin(), _record.end(), "Update"), 10);
}

TEST_F(FrameOrderTest, ClocksAdvanceByTheFixedFrameAndTheTimeScale) {
    Frames(2);
    EXPECT_EQ(engine::Time::FrameCount(), 2);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 60.0f);
    engine::Time::SetTimeScale(0.5f);
    Frames(6);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.5f / 60.0f);
    EXPECT_NEAR(engine::Time::GameTime(), 1.0 / 60.0 + 0.05, 1e-6);
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 7.0 / 60.0, 1e-6);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60.0f);
}

// The game runs at its own scale only while nothing else stands it still: neither the
// application's pause nor an overlay's hold, each holder counted once.
TEST_F(FrameOrderTest, HoldsAndThePauseStandTheGameStillWhateverItsScale) {
    struct Step {
        const char* holder;  // null: the application's pause
        bool on;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float scale;
    };
    const Case cases[] = {
        {"held", {{"break", true}}, 0.0f},
        {"held twice, let go once", {{"break", true}, {"break", true}, {"break", false}}, 0.5f},
        {"two holders, one lets go", {{"break", true}, {"panel", true}, {"break", false}}, 0.0f},
        {"both let go", {{"break", true}, {"panel", true}, {"panel", false}, {"break", false}}, 0.5f},
        {"let go without a hold", {{"panel", false}}, 0.5f},
        {"held and paused, pause ends", {{"break", true}, {nullptr, true}, {nullptr, false}}, 0.0f},
        {"paused and held, hold ends", {{nullptr, true}, {"break", true}, {"break", false}}, 0.0f},
    };
    engine::Time::SetTimeScale(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.steps) {
            if (step.holder == nullptr) {
                engine::Time::SetApplicationPaused(step.on);
            } else {
                engine::Time::SetHeld(step.holder, step.on);
            }
        }
        EXPECT_EQ(engine::Time::TimeScale(), c.scale);
        const double before = engine::Time::TimeAsDouble();
        Frames(1);
        EXPECT_NEAR(engine::Time::TimeAsDouble() - before, c.scale / 60.0, 1e-9);
        engine::Time::SetApplicationPaused(false);
        engine::Time::SetHeld("break", false);
        engine::Time::SetHeld("panel", false);
        ASSERT_FALSE(engine::Time::IsHeld());
    }
}

// Records its calls as "<name>.<phase>".
class NamedSystem : public engine::EngineSystem {
public:
    NamedSystem(std::string name, SlotType slot, std::vector<std::string>& calls)
        : EngineSystem(slot), _name(std::move(name)), _calls(calls) {}
    void PollInput() override { _calls.push_back(_name + ".input"); }
    void FixedStep(float) override { _calls.push_back(_name + ".step"); }
    void Draw() override { _calls.push_back(_name + ".draw"); }
    void BeforeWorldUnload() override { _calls.push_back(_name + ".unload"); }

private:
    std::string _name;
    std::vector<std::string>& _calls;
};

class SystemOrderTest : public EngineFixture {
protected:
    // The systems called in one phase, in call order.
    std::vector<std::string> Called(const std::string& phase) const {
        std::vector<std::string> names;
        for (const std::string& call : calls) {
            const auto dot = call.find('.');
            if (call.substr(dot + 1) == phase) names.push_back(call.substr(0, dot));
        }
        return names;
    }
    // One frame with a fixed step in it (the engine's first frame has no length, its second ends
    // short of 0.02 s).
    void FrameWithAStep() {
        Frames(2);
        calls.clear();
        Frames(1);
    }
    std::vector<std::string> calls;
};

TEST_F(SystemOrderTest, EveryPhaseCallsTheSystemsInTheOrderOfTheirSlotsWhateverTheOrderTheyWereAddedIn) {
    using Slot = engine::EngineSystem::SlotType;
    const std::pair<const char*, Slot> created[] = {
        {"draw", Slot::Drawing},   {"physics", Slot::Physics},       {"sound", Slot::Sound},
        {"ui", Slot::UIInput},     {"probe", Slot::Physics},         {"pilot", Slot::Autopilot},
        {"device", Slot::DeviceInput}, {"navigation", Slot::Navigation},
    };
    std::vector<std::unique_ptr<NamedSystem>> systems;
    for (const auto& [name, slot] : created) {
        systems.push_back(std::make_unique<NamedSystem>(name, slot, calls));
        Engine().AddSystem(systems.back().get());
    }
    Engine().AddSystem(systems.front().get());  // a second add keeps its one place

    FrameWithAStep();
    // Systems of one slot keep the order they were added in: "physics" before "probe".
    const std::vector<std::string> declared{"device", "ui", "pilot", "navigation", "physics", "probe", "sound", "draw"};
    EXPECT_EQ(Called("input"), declared);
    EXPECT_EQ(Called("step"), declared);
    EXPECT_EQ(Called("draw"), declared);
    Engine().RegisterWorld("next", [] {});
    Engine().LoadWorldNow("next");
    EXPECT_EQ(Called("unload"), declared);

    // A destroyed system leaves the frame; one added again goes to the end of its slot.
    systems[3].reset();  // "ui"
    Engine().RemoveSystem(systems[1].get());
    Engine().AddSystem(systems[1].get());  // "physics"
    FrameWithAStep();
    EXPECT_EQ(Called("step"),
              (std::vector<std::string>{"device", "pilot", "navigation", "probe", "physics", "sound", "draw"}));
}

}  // namespace

// Components that stop running (disabled, or on an inactive object) and run again keep their
// place in creation order, also when an earlier component wakes them within the same pass.
class Caller : public engine::Component {
public:
    std::string name;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        Record(name);
        if (onUpdate) onUpdate();
    }
};

class HookOrderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_record = &record;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        g_record = nullptr;
    }
    std::vector<std::string> record;
};

TEST_F(HookOrderTest, ComponentsThatRunAgainKeepTheirPlaceInCreationOrder) {
    // Whether the first component wakes the others during its own Update, or they are woken
    // between frames.
    for (const bool wakeFromFirst : {false, true}) {
        auto* inactive = engine::GameObject::Create("inactive");
        inactive->SetActive(false);
        std::vector<Caller*> callers;
        for (const char* name : {"a", "b", "c", "d"}) {
            engine::GameObject* owner = std::string(name) == "c" ? inactive : engine::GameObject::Create(name);
            callers.push_back(owner->AddComponent<Caller>());
            callers.back()->name = name;
        }
        record.clear();
        Frames(1);
        callers[1]->SetEnabled(false);
        callers[3]->SetEnabled(false);
        Frames(1);
        EXPECT_EQ(record, (std::vector<std::string>{"a", "b", "d", "a"})) << wakeFromFirst;
        auto wake = [&] {
            callers[3]->SetEnabled(true);
            callers[1]->SetEnabled(true);
            inactive->SetActive(true);
        };
        record.clear();
        if (wakeFromFirst) {
            // Started ones run in this very pass; the one never started waits for its Start.
            callers[0]->onUpdate = [&] {
                wake();
                callers[0]->onUpdate = nullptr;
            };
            Frames(1);
            EXPECT_EQ(record, (std::vector<std::string>{"a", "b", "d"}));
        } else {
            wake();
        }
        record.clear();
        Frames(1);
        EXPECT_EQ(record, (std::vector<std::string>{"a", "b", "c", "d"})) << wakeFromFirst;
        for (Caller* caller : callers) caller->SetEnabled(false);
    }
}
