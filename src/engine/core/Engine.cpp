/*
 * Runs the program frame by frame: it advances the clocks, delivers the components' hooks, steps
 * and draws the systems, and replaces the active world when a load is due. Components sit in a
 * general list and in one list per frame hook, in creation order, and each knows its own
 * positions. A destroy leaves null gaps instead of shifting entries, so a pass in progress keeps
 * its place, and CompactLists closes the gaps later. Starts and deferred destroys wait in queues
 * whose entries carry a handle, so one whose object has been freed resolves to null.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/FreeMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Engine* Engine::s_current = nullptr;

namespace {
// Bounds the catch-up after a slow frame; RunFixedSteps drops whatever is still due beyond it.
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kAsyncLoadFrames = 3;
// Each waiting frame adds 0.9 / 3 = 0.3, and progress jumps from 0.9 to 1 only once the new world
// stands.
constexpr float kAsyncProgressBeforeActivation = 0.9f;
}  // namespace

Engine::Engine(Options options) : _options(options) {
    assert(s_current == nullptr && "one engine at a time");
    s_current = this;
    _persistentWorld = std::make_unique<World>("DontDestroyOnLoad");
    _activeWorld = std::make_unique<World>("");
    _lastFrame = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    // The systems hear of the unload while the objects still exist.
    for (auto* system : _systems) system->BeforeWorldUnload();
    _pendingWorld.clear();
    _pendingAsync.reset();
    auto destroyRoots = [this](World& world) {
        // A copy, because DestroyNow erases each root from the world's own list.
        const std::vector<Transform*> roots = world.Roots();
        for (Transform* root : roots) DestroyNow(root->GetGameObject());
    };
    destroyRoots(*_activeWorld);
    destroyRoots(*_persistentWorld);
    _routines.Clear();
    _tweens.KillAll();
    // Cleared last: the destroy hooks above may still call Engine::Current().
    s_current = nullptr;
}

Engine& Engine::Current() {
    assert(s_current != nullptr && "no engine exists");
    return *s_current;
}

bool Engine::Exists() { return s_current != nullptr; }

// ---------------------------------------------------------------------------------------------
// The frame.

void Engine::Frame() {
    // 1. Clocks: scaled and real frame time, frame count.
    AdvanceClocks();

    // 2. Device input (and pointer routing to the UI, done by the input system).
    for (auto* system : std::vector<EngineSystem*>(_systems)) system->PollInput();

    // 3. Start for components that have not started yet.
    RunStarts();

    // 4. Fixed steps while due: FixedUpdate, then the systems' step (physics and its contacts).
    RunFixedSteps();

    // 5. Update.
    RunHook(Component::FrameHookType::Update, [](Component& c) { c.Update(); });

    // 6. Routines waiting for the next frame, for seconds or for a condition.
    _routines.RunFrameStep();

    // 7. Tweens.
    _tweens.Update(_clock.deltaTime, _clock.unscaledDeltaTime);

    // 8. LateUpdate.
    RunHook(Component::FrameHookType::LateUpdate, [](Component& c) { c.LateUpdate(); });

    // 9. Deferred destroys.
    FlushDestroys();
    // Closing gaps moves entries, so it waits until the Update and LateUpdate passes are over.
    CompactLists();

    // 10. Drawing: the world through the camera, then the UI.
    for (auto* system : std::vector<EngineSystem*>(_systems)) system->Draw();

    // 11. End-of-frame routines.
    _routines.RunEndOfFrame();

    // 12. A pending world load: replace the world, then announce it.
    if (!_pendingWorld.empty()) {
        // Emptied before the replacement, so a LoadWorld called while the new world is being built
        // stays pending for the next frame. A background load still waiting is dropped in favour
        // of this one.
        const std::string name = std::exchange(_pendingWorld, std::string());
        _pendingAsync.reset();
        ReplaceWorld(name);
    } else if (_pendingAsync) {
        // Holds the load past the reset below, even if the caller has let go of it.
        auto load = _pendingAsync;
        if (load->_progress >= kAsyncProgressBeforeActivation) {
            _pendingAsync.reset();
            ReplaceWorld(load->_worldName);
            load->_progress = 1.0f;
            load->_done = true;
        } else {
            load->_progress = std::min(kAsyncProgressBeforeActivation,
                                       load->_progress + kAsyncProgressBeforeActivation / kAsyncLoadFrames);
        }
    } else {
        // Skipped while a load is pending; ReplaceWorld returns memory itself.
        FreeMemory::ReturnNowAndThen();
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// The unscaled clocks take the real time in full, while game time takes it capped and then scaled:
// at a scale of 0.5, a frame of 0.02 s below the cap moves time by 0.01 s.
void Engine::AdvanceClocks() {
    const auto now = std::chrono::steady_clock::now();
    double real;
    if (_firstFrame) {
        // The first frame has no predecessor, so it counts as zero, even with a fixed frame time;
        // otherwise the set-up before it would count as elapsed time.
        real = 0.0;
        _firstFrame = false;
    } else if (_options.fixedFrameTime) {
        real = _options.fixedFrameSeconds;
    } else {
        real = std::chrono::duration<double>(now - _lastFrame).count();
    }
    _lastFrame = now;
    _clock.unscaledDeltaTime = static_cast<float>(real);
    const double capped = std::min(real, static_cast<double>(Time::MAXIMUM_DELTA_TIME));
    const double scale = _clock.EffectiveTimeScale();
    _clock.deltaTime = static_cast<float>(capped * scale);
    _clock.time += capped * scale;
    _clock.unscaledTime += real;
    _clock.realtime += real;
    ++_clock.frameCount;
}

void Engine::RunStarts() {
    std::vector<Queued<Component>> queue;
    // Taken out first, so components queued by a Start below wait for the next frame.
    queue.swap(_startQueue);
    for (const auto& entry : queue) {
        Component* component = entry.Get();
        if (component == nullptr || component->_destroyed) continue;
        // Cleared before the activity test, so a component disabled since it was queued can queue
        // itself again when it is next enabled.
        component->_startQueued = false;
        if (component->_started) continue;
        if (!component->IsActiveAndEnabled() || component->_destroyPending) continue;
        component->_started = true;
        // A hook pass drops components that have not started, so this one may have lost its
        // places.
        Relist(component);
        component->Start();
    }
}

void Engine::RunFixedSteps() {
    const double step = Time::FIXED_DELTA_TIME;
    int steps = 0;
    // The tolerance keeps a step that is due but for rounding from slipping a frame. With a step
    // of 0.02 s and 0.05 s of game time to catch up, two steps run and 0.01 s carries over.
    while (_clock.fixedTime + step <= _clock.time + 1e-9 && steps < kMaxFixedStepsPerFrame) {
        _clock.fixedTime += step;
        _clock.inFixedStep = true;
        RunHook(Component::FrameHookType::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
        // The copy keeps the loop valid when a step adds or removes a system; one removed midway
        // is still called in this round.
        for (auto* system : std::vector<EngineSystem*>(_systems)) system->FixedStep(Time::FIXED_DELTA_TIME);
        _clock.inFixedStep = false;
        ++steps;
    }
    // Too far behind (a long stall): drop the backlog rather than spiral.
    if (_clock.fixedTime + step <= _clock.time) _clock.fixedTime = _clock.time;
}

// Walks the general list rather than a hook list, so it has to test every condition itself.
template <class F>
void Engine::ForEachLiveComponent(F&& call) {
    // Components added during the pass wait for their Start in the next frame.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component == nullptr || !component->_started || component->_destroyPending || component->_destroyed) continue;
        GameObject* object = component->_gameObject;
        if (!component->_enabled || !object->_activeInHierarchy || object->_destroyPending) continue;
        call(*component);
    }
}

// Visits one hook's list in creation order and cleans it on the way. A component that is not
// started or not enabled loses its place here, and Relist brings it back later. One whose base
// hook has just cleared its bit loses its place too, and MergeRelisted then leaves it out of this
// list.
template <class F>
void Engine::RunHook(Component::FrameHookType hookType, F&& call) {
    const auto hook = static_cast<std::size_t>(hookType);
    const unsigned bit = Component::FRAME_HOOK_BITS[hook];
    std::vector<Component*>& list = _hookLists[hook];
    MergeRelisted();
    // Components added during the pass are not started: they wait for their Start in the next
    // frame. Everything the test needs is in the component itself: `_enableDelivered` means
    // awake, enabled and active in the hierarchy.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (component == nullptr || component->_destroyPending) continue;
        const bool drop = !component->_started || !component->_enableDelivered;
        if (!drop) call(*component);
        // The call may have changed the list, so the slot is cleared only if it still holds this
        // component.
        if ((drop || (component->_hooks & bit) == 0) && i < list.size() && list[i] == component) {
            list[i] = nullptr;
            component->_hookIndex[hook] = static_cast<std::size_t>(-1);
            _listsDirty = true;
            ++_gaps;
        }
        if (!_relisted.empty()) {
            // Components enabled by this call that come later still run in this pass.
            const std::uint64_t order = component->_order;
            MergeRelisted();
            // The merge may have moved everything, so the position is found again by order. If 5
            // in the list 2, 5, 9 enables 3 and 7, the list becomes 2, 3, 5, 7, 9; the search
            // finds 7 at index 3, i becomes 2 and the loop's step goes on to 7. Component 3 waits
            // for the next pass.
            const auto next = std::upper_bound(list.begin(), list.end(), order,
                                               [](std::uint64_t o, const Component* c) { return o < c->_order; });
            i = static_cast<std::size_t>(next - list.begin()) - 1;  // wraps to the front at 0
        }
    }
}

// Only notes the wish, because inserting at once would shift the list under a running pass. The
// flag prevents double entries, and a component without an engine index, such as a transform or
// one already unlisted, is ignored.
void Engine::Relist(Component* component) {
    if (component->_relistQueued || component->_engineIndex == static_cast<std::size_t>(-1)) return;
    component->_relistQueued = true;
    _relisted.push_back(component);
}

void Engine::MergeRelisted() {
    if (_relisted.empty()) return;
    std::vector<Component*> relisted;
    relisted.swap(_relisted);
    for (Component* component : relisted) component->_relistQueued = false;
    std::sort(relisted.begin(), relisted.end(), [](const Component* a, const Component* b) { return a->_order < b->_order; });
    for (std::size_t hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        auto& list = _hookLists[hook];
        // The gaps must go before the merge, which reads an order through every pointer.
        std::erase(list, nullptr);
        const std::size_t kept = list.size();
        for (Component* component : relisted) {
            // A component disabled and enabled again between two passes still has its place and
            // must not be listed twice.
            if ((component->_hooks & Component::FRAME_HOOK_BITS[hook]) != 0 && component->_hookIndex[hook] == static_cast<std::size_t>(-1)) {
                list.push_back(component);
            }
        }
        // The kept part and the added part are each sorted by order, so merging them restores
        // creation order without a full sort.
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kept), list.end(),
                           [](const Component* a, const Component* b) { return a->_order < b->_order; });
        // UnlistComponent finds entries by these indexes, so they are renewed whenever entries
        // move.
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->_hookIndex[hook] = i;
    }
}

// ---------------------------------------------------------------------------------------------
// Objects.

void Engine::RegisterObject(GameObject* object) { object->_engineIndex = _objects.size(); }

// Each component enters every hook list, whether or not its class has the hook: all bits start
// set, and the first call of a base version clears its bit, after which RunHook drops the entry.
void Engine::RegisterComponent(Component* component) {
    if (component == component->_gameObject->_transform) return;  // transforms have no hooks
    component->_engineIndex = _components.size();
    component->_order = ++_registered;
    _components.push_back(component);
    for (std::size_t hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        component->_hookIndex[hook] = _hookLists[hook].size();
        _hookLists[hook].push_back(component);
    }
}

// Nulls the entries instead of erasing them, so the positions of all others stay valid until the
// next compaction.
void Engine::UnlistComponent(Component* component) {
    if (component->_engineIndex < _components.size() && _components[component->_engineIndex] == component) {
        _components[component->_engineIndex] = nullptr;
    }
    for (std::size_t hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        const std::size_t index = component->_hookIndex[hook];
        if (index < _hookLists[hook].size() && _hookLists[hook][index] == component) _hookLists[hook][index] = nullptr;
        component->_hookIndex[hook] = static_cast<std::size_t>(-1);
    }
    // The relist queue holds plain pointers, which the next merge would follow after the component
    // is freed.
    if (component->_relistQueued) {
        std::erase(_relisted, component);
        component->_relistQueued = false;
    }
    component->_engineIndex = static_cast<std::size_t>(-1);
    _listsDirty = true;
    ++_gaps;
}

void Engine::QueueStart(Component* component) { _startQueue.push_back({component, component->GetHandle()}); }

// Marks the whole subtree at once, so its components get no more frame hooks and searches skip its
// objects, although the freeing waits for FlushDestroys. Only the top object is queued, since
// DestroyNow collects the subtree again.
void Engine::QueueDestroy(GameObject* object) {
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_destroyPending = true;
        for (auto& component : o->_components) component->_destroyPending = true;
        for (Transform* child : o->_transform->Children()) stack.push_back(child->GetGameObject());
    }
    _destroyQueue.push_back({object, object->GetHandle()});
}

void Engine::QueueDestroy(Component* component) {
    component->_destroyPending = true;
    _componentDestroyQueue.push_back({component, component->GetHandle()});
}

void Engine::FlushDestroys() {
    // Destroy hooks may queue further destroys: loop until the queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Queued<Component>> components;
        // Swapped out, so hooks can queue further destroys without disturbing this loop; the outer
        // loop picks those up.
        components.swap(_componentDestroyQueue);
        for (const auto& entry : components) {
            // The component's object may have gone first.
            if (Component* component = entry.Get()) DestroyComponentNow(component);
        }
        std::vector<Queued<GameObject>> objects;
        objects.swap(_destroyQueue);
        for (const auto& entry : objects) {
            if (GameObject* object = entry.Get()) DestroyNow(object);
        }
    }
}

void Engine::DestroyComponentNow(Component* component) {
    if (component->_destroyed) return;
    if (component->_enableDelivered) {
        // Cleared before the call, so a component that disables itself in OnDisable does not get
        // the hook twice.
        component->_enableDelivered = false;
        component->OnDisable();
    }
    component->_destroyed = true;
    component->_gameObject->ForgetLookups();
    _routines.StopAll(*component);
    if (component->_awakened) component->OnDestroy();
    UnlistComponent(component);
    auto& list = component->_gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    // Erasing the owning pointer frees the component, so this comes after everything that uses it.
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* root) {
    if (root == nullptr || root->_engineIndex >= _objects.size() || _objects[root->_engineIndex].get() != root) return;

    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        o->_destroyPending = true;
        const auto& children = o->_transform->Children();
        // Pushed in reverse so that they come off the stack in their own order: with children A
        // and B the walk is the root, A, all below A, then B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
    // Disable, then destroy hooks, parents before children.
    for (GameObject* o : subtree) {
        // Goes by index and reads the size each time, because a hook may add components to the
        // object.
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c->_enableDelivered && !c->_destroyed) {
                c->_enableDelivered = false;
                c->OnDisable();
            }
        }
    }
    // A second round, so every OnDisable in the subtree comes before the first OnDestroy. This
    // call frees nothing until both rounds are over, so hooks can still reach the subtree's other
    // objects.
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c->_destroyed) continue;
            c->_destroyed = true;
            o->ForgetLookups();
            _routines.StopAll(*c);
            if (c->_awakened && c != o->_transform) c->OnDestroy();
        }
    }
    // Detach the subtree from its parent or world, then free it, children first.
    Transform* rootTransform = root->_transform;
    // A child is listed by its parent and a root by its world; either list would otherwise keep a
    // pointer to a freed transform.
    if (Transform* parent = rootTransform->GetParent()) {
        std::erase(parent->_children, rootTransform);
    } else {
        std::erase(root->_world->_roots, rootTransform);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        // Unlisting reads the components' indexes, so it must come before the reset that frees
        // them. The reset leaves an empty slot, which keeps the other objects' indexes valid.
        for (auto& c : o->_components) UnlistComponent(c.get());
        _objects[o->_engineIndex].reset();
        ++_gaps;
    }
    _listsDirty = true;
}

void Engine::CompactLists(bool always) {
    if (!_listsDirty) return;
    // Every pass over the lists skips their gaps: closing them (a walk over every component)
    // waits until they are a fair share of the lists.
    if (!always && _gaps * GAP_SHARE < _components.size()) return;
    _listsDirty = false;
    _gaps = 0;
    std::erase(_components, nullptr);
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_engineIndex = i;
    for (std::size_t hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        auto& list = _hookLists[hook];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->_hookIndex[hook] = i;
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_engineIndex = i;
    // RunStarts would skip these entries anyway; dropping them keeps the queue from holding dead
    // ones.
    std::erase_if(_startQueue, [](const Queued<Component>& q) { return q.Get() == nullptr; });
}

void Engine::BeginConstruction() { ++_constructionDepth; }

void Engine::EndConstruction() {
    assert(_constructionDepth > 0);
    // Constructions may nest, and only the end of the outermost one delivers hooks, so objects
    // built together all exist before the first Awake.
    if (--_constructionDepth > 0) return;
    std::vector<GameObject*> constructed;
    constructed.swap(_constructed);
    std::vector<Handle> handles;
    handles.reserve(constructed.size());
    for (GameObject* o : constructed) {
        // Every flag is cleared before the first refresh, since IsFindable hides objects under
        // construction and an Awake may look for one built beside it.
        o->_underConstruction = false;
        handles.push_back(o->GetHandle());
    }
    for (std::size_t i = 0; i < constructed.size(); ++i) {
        // The Awake of an earlier object may have destroyed this one; the handle tells without
        // following the pointer.
        if (!ObjectRegistry::IsLive(handles[i])) continue;
        constructed[i]->RefreshComponents();
    }
}

// The enabled flag is not tested: a disabled component on an active object can be found.
bool Engine::IsFindable(const Component* component) const {
    if (component == nullptr || component->_destroyed || component->_destroyPending) return false;
    const GameObject* object = component->_gameObject;
    return object->_activeInHierarchy && !object->_destroyPending && !object->_underConstruction;
}

// Returns the first match in list order and walks every object when there is none, so callers that
// need the result often should keep it.
GameObject* Engine::FindObjectByName(const std::string& name) const {
    for (const auto& object : _objects) {
        if (object && object->_activeInHierarchy && !object->_destroyPending && object->_name == name) return object.get();
    }
    return nullptr;
}

GameObject* Engine::FindObjectWithTag(const std::string& tag) const {
    for (const auto& object : _objects) {
        if (object && object->_activeInHierarchy && !object->_destroyPending && object->_tag == tag) return object.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Worlds.

void Engine::RegisterWorld(const std::string& name, WorldBuilder builder) { _worldBuilders[name] = std::move(builder); }

bool Engine::HasWorld(const std::string& name) const { return _worldBuilders.count(name) > 0; }

// Only notes the name. Frame replaces the world at its end, so the caller's objects outlive this
// call, and a later request in the same frame takes the place of an earlier one.
void Engine::LoadWorld(const std::string& name) {
    if (!HasWorld(name)) {
        Log::Errorf("World '{}' is not registered", name);
        return;
    }
    _pendingWorld = name;
}

std::shared_ptr<AsyncWorldLoad> Engine::LoadWorldAsync(const std::string& name) {
    if (!HasWorld(name)) {
        Log::Errorf("World '{}' is not registered", name);
        return nullptr;
    }
    // A new request takes the place of a background load still waiting, which then makes no
    // further progress.
    _pendingAsync = std::make_shared<AsyncWorldLoad>(name);
    return _pendingAsync;
}

// Replaces the world within the call: the active world's objects are gone when it returns, so
// hooks of those objects should use LoadWorld instead.
void Engine::LoadWorldNow(const std::string& name) {
    if (!HasWorld(name)) {
        Log::Errorf("World '{}' is not registered", name);
        return;
    }
    ReplaceWorld(name);
}

void Engine::ReplaceWorld(const std::string& name) {
    for (auto* system : std::vector<EngineSystem*>(_systems)) system->BeforeWorldUnload();
    // Destroys already queued are carried out first, including those of persistent objects, which
    // the loop below does not reach.
    FlushDestroys();
    const std::vector<Transform*> roots = _activeWorld->Roots();
    for (Transform* root : roots) DestroyNow(root->GetGameObject());
    // Forced, because the old world's gaps would otherwise stay in the lists while the new world
    // registers behind them.
    CompactLists(true);
    FreeMemory::ReturnToSystem();  // the old world's pages, before the new one settles among them
    _activeWorld = std::make_unique<World>(name);
    // Holds back Awake and OnEnable until the builder has finished, so no object wakes in a
    // half-built world.
    BeginConstruction();
    _worldBuilders[name]();
    EndConstruction();
    // Listeners find the new objects awake but not yet started: Start waits for the next frame's
    // RunStarts.
    _worldLoaded.Invoke(*_activeWorld);
    FreeMemory::ReturnToSystem();  // what building the world needed only while it was built
}

// Moves the whole tree that contains the object, since a child cannot outlive its root. A tree
// that is already persistent is left as it is.
void Engine::MarkPersistent(GameObject& object) {
    Transform* root = object.GetTransform()->Root();
    GameObject* rootObject = root->GetGameObject();
    if (rootObject->_world == _persistentWorld.get()) return;
    std::erase(rootObject->_world->_roots, root);
    _persistentWorld->_roots.push_back(root);
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Every object in the tree records its world, so all must change along with the root;
        // DestroyNow uses the record to find the list a root is in.
        t->GetGameObject()->_world = _persistentWorld.get();
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

// ---------------------------------------------------------------------------------------------
// Systems and application.

void Engine::AddSystem(EngineSystem* system) {
    assert(system != nullptr);
    // Adding a system twice has no effect, so it is not called twice a frame.
    if (std::find(_systems.begin(), _systems.end(), system) != _systems.end()) return;
    // Goes in before the first system with a higher slot, so equal slots keep the order of adding:
    // a second system of slot 1 added to slots 1 and 3 lands between them.
    const auto after = std::find_if(_systems.begin(), _systems.end(),
                                    [system](const EngineSystem* other) { return other->Slot() > system->Slot(); });
    _systems.insert(after, system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(_systems, system); }

// The live components hear of the quit before the application-wide listeners do.
void Engine::NotifyApplicationQuit() {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
    _applicationQuitting.Invoke();
}

}  // namespace engine
