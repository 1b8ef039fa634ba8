// The frame loop under load: 5,000 components with an Update, 1,000 running tweens and 500
// routines waiting for the next frame. The floor is a plain loop making the same calls
// (virtual Update, eased setter through std::function, coroutine resume) with no engine around.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace {

// The engine benchmark and its floor both size their loads from these three numbers, so changing
// one keeps the two comparable.
constexpr int COMPONENTS = 5000;
constexpr int TWEENS = 1000;
constexpr int ROUTINES = 500;

volatile float g_sink = 0;

class Spinner : public engine::Component {
public:
    float value = 0;
    void Update() override { value += 1.0f; }
};

class Waiter : public engine::Component {
public:
    int resumed = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame();
            ++resumed;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine engine;
    engine.RegisterWorld("bench", [] {});
    engine.LoadWorldNow("bench");
    for (int i = 0; i < COMPONENTS; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    std::vector<float> values(TWEENS);
    // Both lambdas keep a raw pointer into values, so the vector is sized up front and must not
    // grow. A duration of 1e9 seconds keeps the tweens from finishing while frames are timed.
    for (int i = 0; i < TWEENS; ++i) {
        float* v = &values[i];
        engine::Tweens::To([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1e9f);
    }
    for (int i = 0; i < ROUTINES; ++i) {
        auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
        waiter->StartRoutine(waiter->Loop());
    }
    // Two untimed frames let the first-frame work happen before the measured loop starts.
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame();
    state.counters["components"] = COMPONENTS;
    state.counters["tweens"] = static_cast<double>(engine.Tweens().Count());
    state.counters["routines"] = static_cast<double>(engine.Routines().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The floor.
struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainUpdatable {
    float value = 0;
    void Update() override { value += 1.0f; }
};

struct PlainTask {
    struct promise_type {
        PlainTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body does not run at creation, so the first resume only reaches the co_await and
        // counts nothing. Three resumes of one routine add 2 to the counter.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    // Nothing here destroys the coroutine with the task; whoever takes the handle must call
    // destroy on it.
    std::coroutine_handle<promise_type> handle;
};

PlainTask PlainLoop(int* counter) {
    for (;;) {
        co_await std::suspend_always{};
        ++*counter;
    }
}

void BM_PlainLoopFloor(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> components;
    for (int i = 0; i < COMPONENTS; ++i) components.push_back(std::make_unique<PlainSpinner>());
    std::vector<float> values(TWEENS);
    std::vector<std::function<void(const float&)>> setters;
    for (int i = 0; i < TWEENS; ++i) {
        float* v = &values[i];
        setters.emplace_back([v](const float& x) { *v = x; });
    }
    int resumed = 0;
    std::vector<std::coroutine_handle<PlainTask::promise_type>> routines;
    for (int i = 0; i < ROUTINES; ++i) routines.push_back(PlainLoop(&resumed).handle);
    float elapsed = 0;
    for (auto _ : state) {
        for (auto& c : components) c->Update();
        // Time advances as at 60 frames a second. After 600 iterations elapsed is about 10 and t
        // about 1e-8, so the easing is evaluated afresh each time yet stays far from its end.
        elapsed += 1.0f / 60.0f;
        const float t = elapsed / 1e9f;
        for (auto& set : setters) set(engine::Evaluate(engine::Ease::OutQuad, t));
        // Resuming is valid on every pass because PlainLoop never returns; a finished coroutine
        // must not be resumed.
        for (auto& r : routines) r.resume();
        // Makes the compiler treat the written floats and counters as observed, so it cannot drop
        // the stores.
        benchmark::ClobberMemory();
    }
    // The routines are still suspended in their endless loop, so their frames are released only by
    // this explicit destroy.
    for (auto& r : routines) r.destroy();
    g_sink = values[0];
}
BENCHMARK(BM_PlainLoopFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
