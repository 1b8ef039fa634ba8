#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncWorldLoad.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Component;

// The engine: owns the worlds and their objects, the clocks, the routines and the tweens, and
// runs the frame. One engine exists at a time; game code reaches it through static facades
// (Time, GameObject::Create, FindObjectOfType, ...).
class Engine {
public:
    struct Options {
        // Headless: every frame lasts exactly `fixedFrameSeconds` of real time.
        bool fixedFrameTime = true;
        double fixedFrameSeconds = 1.0 / 60.0;
        bool development = false;
    };
    using WorldBuilder = std::function<void()>;

    explicit Engine(Options options);
    Engine() : Engine(Options{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // One frame, in this order:
    //  1. clocks; 2. device input; 3. Start; 4. fixed steps (FixedUpdate, systems, contacts);
    //  5. Update; 6. routines; 7. tweens; 8. LateUpdate; 9. deferred destroys; 10. drawing;
    //  11. end-of-frame routines; 12. a pending world load, then the world-loaded event.
    void Frame();
    // Tests and tools: run frames until `count` more have finished.
    void RunFrames(int count);

    // Worlds.
    void RegisterWorld(const std::string& name, WorldBuilder builder);
    bool HasWorld(const std::string& name) const;
    // Replaces the current world by `name` at the end of this frame.
    void LoadWorld(const std::string& name);
    std::shared_ptr<AsyncWorldLoad> LoadWorldAsync(const std::string& name);
    // Builds `name` now, replacing the current world (start-up and tests).
    void LoadWorldNow(const std::string& name);
    World& ActiveWorld() { return *_activeWorld; }
    World& PersistentWorld() { return *_persistentWorld; }
    Event<const World&>& WorldLoaded() { return _worldLoaded; }
    // Marks a root object (or the root of the given object) to survive world loads.
    void MarkPersistent(GameObject& object);

    // Objects under construction: components added to objects created between Begin and End get
    // their Awake and OnEnable only at End, after all fields are set (templates, world builders).
    void BeginConstruction();
    void EndConstruction();
    bool IsConstructing() const { return _constructionDepth > 0; }

    // Search of the loaded worlds, in creation order. Only objects active in the hierarchy and
    // not pending destruction count.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* component : _components) {
            if (!IsFindable(component)) continue;
            if (T* typed = dynamic_cast<T*>(component)) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> result;
        for (Component* component : _components) {
            if (!IsFindable(component)) continue;
            if (T* typed = dynamic_cast<T*>(component)) result.push_back(typed);
        }
        return result;
    }
    // First active object with this name.
    GameObject* FindObjectByName(const std::string& name) const;
    GameObject* FindObjectWithTag(const std::string& tag) const;
    // The objects that exist (destroyed ones are gone).
    std::size_t ObjectCount() const {
        return static_cast<std::size_t>(std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o != nullptr; }));
    }

    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }

    // The systems the frame drives, in the order of their slots (see EngineSystem). Adding a
    // system twice changes nothing.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Application services.
    bool IsDevelopment() const { return _options.development; }
    void SetDevelopment(bool development) { _options.development = development; }
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    // Calls OnApplicationQuit on every active component (the last thing before teardown).
    void NotifyApplicationQuit();
    int TargetFrameRate() const { return _targetFrameRate; }
    // When the current frame began (the wall clock, read as its clocks advance).
    std::chrono::steady_clock::time_point FrameStart() const { return _lastFrame; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    Event<>& ApplicationQuitting() { return _applicationQuitting; }

    // Clocks (read through Time).
    struct Clock {
        double time = 0;
        double unscaledTime = 0;
        double realtime = 0;
        double fixedTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        // The game's time scale, the application's pause (its window hidden, minimised or
        // unfocused) and the overlays holding the game: either of the last two stands the game
        // still whatever that scale is.
        float timeScale = 1;
        bool applicationPaused = false;
        std::vector<std::string> holders;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;

        float EffectiveTimeScale() const { return applicationPaused || !holders.empty() ? 0.0f : timeScale; }
    };
    Clock& GetClock() { return _clock; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    bool IsFindable(const Component* component) const;
    void RegisterObject(GameObject* object);
    void RegisterComponent(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void FlushDestroys();
    // Closes the gaps that destroyed components and objects left in the lists: always, or once
    // they are one in GAP_SHARE entries.
    void CompactLists(bool always = false);
    void ReplaceWorld(const std::string& name);
    void AdvanceClocks();
    void RunStarts();
    void RunFixedSteps();
    template <class F>
    void ForEachLiveComponent(F&& call);
    template <class F>
    void RunHook(Component::FrameHookType hook, F&& call);
    void UnlistComponent(Component* component);
    // A started component whose hooks run again (started, or enabled once more): back into the
    // hook lists it left, in creation order, before the next pass reads them.
    void Relist(Component* component);
    void MergeRelisted();

    Options _options;
    Clock _clock;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _firstFrame = true;

    std::unique_ptr<World> _persistentWorld;
    std::unique_ptr<World> _activeWorld;
    std::map<std::string, WorldBuilder> _worldBuilders;
    std::string _pendingWorld;
    std::shared_ptr<AsyncWorldLoad> _pendingAsync;
    Event<const World&> _worldLoaded;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order; null entries are compacted away
    // Per frame hook (Update, FixedUpdate, LateUpdate): the components that may have it, in
    // creation order. A component drops out the first time its class turns out not to have it,
    // and while a pass finds it not started or not enabled (until `Relist`).
    std::vector<Component*> _hookLists[Component::FRAME_HOOK_COUNT];
    std::vector<Component*> _relisted;
    std::uint64_t _registered = 0;  // components registered so far: each one's `_order`
    // Queues hold handles next to the pointers: an entry may outlive its object.
    template <class T>
    struct Queued {
        T* pointer;
        Handle handle;
        T* Get() const { return ObjectRegistry::IsLive(handle) ? pointer : nullptr; }
    };
    std::vector<Queued<Component>> _startQueue;
    std::vector<Queued<GameObject>> _destroyQueue;
    std::vector<Queued<Component>> _componentDestroyQueue;
    std::vector<GameObject*> _constructed;
    int _constructionDepth = 0;
    bool _listsDirty = false;
    static constexpr std::size_t GAP_SHARE = 8;
    std::size_t _gaps = 0;  // entries cleared since the last compaction

    RoutineScheduler _routines;
    TweenManager _tweens;
    std::vector<EngineSystem*> _systems;  // by slot, then in the order they were added

    bool _quitRequested = false;
    int _targetFrameRate = 60;
    Event<> _applicationQuitting;

    static Engine* s_current;
};

// Shorthands for the search of the loaded worlds.
template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}

}  // namespace engine
