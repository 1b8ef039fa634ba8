// The window's devices through SdlInput, with SDL events pushed into an offscreen window and game
// pads made by SDL's virtual joysticks.
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "app/MatchFlow.h"
#include "app/SdlInput.h"
#include "engine/device/Device.h"
#include "engine/device/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"
#include "game/core/GameManager.h"
#include "game/ui/screens/ScreenMessageExit.h"

namespace {

using engine::InputAxes;

// Adds a hidden window and an SdlInput to the UI fixture. The Push helpers only queue events;
// nothing reaches the widgets, the axes or the device state until the next Frames call lets
// SdlInput read the queue. A test can therefore queue several events and have them arrive in one
// frame.
class SdlInputTest : public ui_test::UIFixture {
protected:
    void SetUp() override {
        // No display needed; a driver chosen by the caller is kept.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The hidden window never has the keyboard focus, without which SDL ignores the pads.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The base comes first, because the engine and the input system handed to SdlInput below
        // are inherited from it.
        UIFixture::SetUp();
        engine::Window::Options options;
        options.hidden = true;
        options.msaaSamples = 0;
        window = engine::Window::Create(options);
        // After a skip GoogleTest still calls TearDown, which then resets two empty pointers and
        // does no harm.
        if (!window) GTEST_SKIP() << "no window here";
        sdl = std::make_unique<fidgo_app::SdlInput>(Engine(), *window, *input);
        Engine().AddSystem(sdl.get());
        // Making a window queues events of its own, such as focus and size changes. They are
        // collected and thrown away here so that a test sees only the events it pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // SdlInput was given references to the window, the engine and the input system, so it has
        // to go before any of them.
        sdl.reset();
        window.reset();
        // Whether the game is shown is global state, and a test may leave it hidden; the next test
        // must not inherit that.
        engine::Device::SetShown(true);
        UIFixture::TearDown();
    }

    engine::Button* MakeButton(const std::string& name, glm::vec2 center) {
        auto* button = Panel(name, canvas, center, {200, 100})->GetGameObject()->AddComponent<engine::Button>();
        // The name is captured by value, since the parameter is gone by the time of the click. The
        // clicks list keeps the order of the presses across all buttons.
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    Uint32 WindowId() const { return SDL_GetWindowID(window->Native()); }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error, so comparing with 1 catches both failures. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void PushKey(SDL_Keycode key, SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = WindowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        Push(e);
    }
    // Press and release are handled in the same frame, so a key tapped faster than a frame must
    // still count as a press.
    void PressKey(SDL_Keycode key, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        PushKey(key, code, true, mod);
        PushKey(key, code, false, mod);
        Frames(1);
    }
    // A touch at a canvas point (the window is the reference size, so canvas units are pixels).
    void PushFinger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        // SDL gives touch positions as fractions of the window from 0 to 1, while mouse positions
        // are in pixels; hence the division here and none in PushMouse.
        e.tfinger.x = at.x / engine::Canvas::REFERENCE_WIDTH;
        e.tfinger.y = Screen(at).y / engine::Canvas::REFERENCE_HEIGHT;
        e.tfinger.windowID = WindowId();
        Push(e);
    }
    void PushMouse(Uint32 type, glm::vec2 at, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        const glm::vec2 p = Screen(at);
        // SDL_Event is a union, and motion and button events lay out their fields differently, so
        // each kind has to be filled in through its own member.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = static_cast<Sint32>(p.x);
            e.motion.y = static_cast<Sint32>(p.y);
            e.motion.windowID = WindowId();
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(p.x);
            e.button.y = static_cast<Sint32>(p.y);
            e.button.windowID = WindowId();
        }
        Push(e);
    }
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = WindowId();
        Push(e);
    }
    static float H() { return InputAxes::GetAxis(InputAxes::HORIZONTAL); }
    static float V() { return InputAxes::GetAxis(InputAxes::VERTICAL); }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<fidgo_app::SdlInput> sdl;
    std::vector<std::string> clicks;
};

TEST_F(SdlInputTest, EachFingerAndTheMouseIsAPointerOfItsOwnAndMadeUpEventsAreDropped) {
    engine::Image* pad = Panel("pad", canvas, {360, 300}, {400, 400});
    auto* joystick = pad->GetGameObject()->AddComponent<engine::Joystick>();
    // The range is the drag that counts as full deflection; the finger below moves by exactly this
    // much.
    joystick->movementRange = 100;
    MakeButton("play", {360, 1000});

    // A finger whose id happens to be the mouse's pointer id holds the joystick to the right.
    PushFinger(SDL_FINGERDOWN, 3, -1, {360, 300});
    // The drag is 460 - 360 = 100 units to the right, the whole movement range, so the horizontal
    // axis reaches 1.
    PushFinger(SDL_FINGERMOTION, 3, -1, {460, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(H(), 1.0f);

    // Meanwhile the mouse, a second finger and the same finger id on another touch device each
    // tap the button.
    PushMouse(SDL_MOUSEBUTTONDOWN, {360, 1000});
    PushMouse(SDL_MOUSEBUTTONUP, {360, 1000});
    PushFinger(SDL_FINGERDOWN, 3, 8, {360, 1000});
    PushFinger(SDL_FINGERUP, 3, 8, {360, 1000});
    PushFinger(SDL_FINGERDOWN, 4, -1, {360, 1000});
    PushFinger(SDL_FINGERUP, 4, -1, {360, 1000});
    Frames(1);
    // One click each from the mouse, from finger 8 on device 3 and from finger -1 on device 4. The
    // last shares its finger id with the finger on the joystick, so a pointer has to be told apart
    // by device and finger together.
    EXPECT_EQ(clicks, (std::vector<std::string>{"play", "play", "play"}));
    EXPECT_FLOAT_EQ(H(), 1.0f) << "the joystick's finger is still down";

    // What SDL makes up (mouse events from touches, touches from the mouse) never arrives.
    PushMouse(SDL_MOUSEBUTTONDOWN, {360, 1000}, SDL_TOUCH_MOUSEID);
    PushMouse(SDL_MOUSEBUTTONUP, {360, 1000}, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, {360, 1000});
    PushFinger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, {360, 1000});
    PushMouse(SDL_MOUSEMOTION, {360, 200}, SDL_TOUCH_MOUSEID);
    Frames(1);
    EXPECT_EQ(clicks.size(), 3u);
    // The made-up motion went to a point straight below the joystick's centre. Had it been taken
    // for the finger holding the stick, the horizontal axis would have dropped from 1 to 0.
    EXPECT_FLOAT_EQ(H(), 1.0f);

    // The release names the same device and finger as the press, which is what lets go of the
    // stick and centres it.
    PushFinger(SDL_FINGERUP, 3, -1, {460, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(H(), 0.0f);
}

TEST_F(SdlInputTest, HeldKeysSteerTogetherAndArrowsMoveTheFocusWhenAWidgetCanTakeIt) {
    struct Case {
        std::vector<std::pair<SDL_Keycode, SDL_Scancode>> held;
        float horizontal, vertical;
    };
    const std::pair<SDL_Keycode, SDL_Scancode> W{SDLK_w, SDL_SCANCODE_W}, A{SDLK_a, SDL_SCANCODE_A},
        D{SDLK_d, SDL_SCANCODE_D}, S{SDLK_s, SDL_SCANCODE_S}, UP{SDLK_UP, SDL_SCANCODE_UP},
        LEFT{SDLK_LEFT, SDL_SCANCODE_LEFT}, DOWN{SDLK_DOWN, SDL_SCANCODE_DOWN};
    // Each held key adds 1 or -1 to its axis. A and D cancel out to 0, while W with D gives a full
    // 1 on both axes: a diagonal is not shortened to unit length.
    const Case cases[] = {
        {{W}, 0, 1},     {{S}, 0, -1},        {{UP}, 0, 1},     {{A, LEFT}, -1, 0},  // the same way twice: clamped
        {{A, D}, 0, 0},  {{W, D}, 1, 1},      {{DOWN, A}, -1, -1}, {{}, 0, 0},
    };
    for (const Case& test : cases) {
        for (const auto& [key, code] : test.held) PushKey(key, code, true);
        Frames(1);
        EXPECT_FLOAT_EQ(H(), test.horizontal) << test.held.size() << " keys";
        EXPECT_FLOAT_EQ(V(), test.vertical) << test.held.size() << " keys";
        // Every key is released before the next case, as a key still held would add to that case's
        // axes.
        for (const auto& [key, code] : test.held) PushKey(key, code, false);
        Frames(1);
        EXPECT_FLOAT_EQ(H(), 0.0f) << "released keys stop";
        EXPECT_FLOAT_EQ(V(), 0.0f);
    }

    // With a widget on screen the arrows move the focus and no longer steer; W still does.
    MakeButton("top", {360, 1000});
    MakeButton("bottom", {360, 400});
    Frames(1);
    PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, true);
    PushKey(SDLK_w, SDL_SCANCODE_W, true);
    Frames(1);
    // If the down arrow still steered, it would cancel W and the axis would read 1 - 1 = 0.
    EXPECT_FLOAT_EQ(V(), 1.0f);
    // The first arrow press only makes the focus appear, on the upper button, although the key was
    // down. The next press is the one that moves it.
    ASSERT_NE(input->Focus().Focused(), nullptr);
    EXPECT_EQ(input->Focus().Focused()->GetGameObject()->GetName(), "top");
    PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, false);
    PushKey(SDLK_w, SDL_SCANCODE_W, false);
    PressKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
    EXPECT_EQ(input->Focus().Focused()->GetGameObject()->GetName(), "bottom");
    // Tab with Shift walks the focus backwards, from the lower button to the upper.
    PressKey(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT);
    EXPECT_EQ(input->Focus().Focused()->GetGameObject()->GetName(), "top");
    PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    PressKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
    // Enter and Space each press the focused button once.
    EXPECT_EQ(clicks, (std::vector<std::string>{"top", "top"}));

    // A held Enter repeats, but presses once.
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
    // PushKey cannot set the repeat flag, so this event is built by hand. Two clicks came before
    // and the held Enter adds one, which makes 3; a repeat that counted would make 4.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_RETURN;
    repeat.key.keysym.scancode = SDL_SCANCODE_RETURN;
    Push(repeat);
    Frames(1);
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndBelongsToTheFieldBeingEdited) {
    PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(engine::Device::BackKeyDown());
    // The back key reads as down for a single frame, so one more frame without an event clears it.
    Frames(1);
    EXPECT_FALSE(engine::Device::BackKeyDown());
    // This is the key code SDL gives the system back button on Android; it must act just like
    // Escape.
    PressKey(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
    EXPECT_TRUE(engine::Device::BackKeyDown());

    engine::InputField* field = MakeField("field", canvas, {360, 640});
    field->SetText("Ann");
    Tap({360, 640});
    PushKey(SDLK_w, SDL_SCANCODE_W, true);
    Frames(1);
    EXPECT_FLOAT_EQ(V(), 0.0f) << "keys type while a field is edited, they do not steer";
    PushKey(SDLK_w, SDL_SCANCODE_W, false);
    // W sent key events only, and characters arrive through SDL_TEXTINPUT, so the text is still
    // "Ann". Backspace at its end leaves "An".
    PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field->GetText(), "An");
    // While a field is edited, Escape cancels the edit: the text from before it, "Ann", returns
    // and the focus is dropped. The key must not also count as back, or one press would do two
    // things.
    PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(engine::Device::BackKeyDown());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "Ann");
}

TEST_F(SdlInputTest, TheEditingKeysReachTheFieldBeingEdited) {
    using Key = std::pair<SDL_Keycode, SDL_Scancode>;
    const Key LEFT{SDLK_LEFT, SDL_SCANCODE_LEFT}, RIGHT{SDLK_RIGHT, SDL_SCANCODE_RIGHT}, HOME{SDLK_HOME, SDL_SCANCODE_HOME},
        END{SDLK_END, SDL_SCANCODE_END}, BACKSPACE{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
        DEL{SDLK_DELETE, SDL_SCANCODE_DELETE}, ENTER{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
        UP{SDLK_UP, SDL_SCANCODE_UP}, TAB{SDLK_TAB, SDL_SCANCODE_TAB};
    struct Case {
        std::vector<Key> keys;
        const char* text;
        std::size_t caret;
        bool editing;
    };
    // Each case starts from "abc" with the caret at 3, after the last letter. In the first, Left
    // moves the caret to 2 and Backspace removes the b before it, leaving "ac" with the caret at
    // 1. Delete removes the letter after the caret instead, so after Home the caret stays at 0.
    // Enter and Tab end the edit and keep the text.
    const Case cases[] = {
        {{LEFT, BACKSPACE}, "ac", 1, true},
        {{HOME, DEL}, "bc", 0, true},
        {{HOME, RIGHT, BACKSPACE}, "bc", 0, true},
        {{LEFT, LEFT, END, BACKSPACE}, "ab", 2, true},
        {{UP, LEFT}, "abc", 2, true},  // up has nothing to do in a single line
        {{ENTER}, "abc", 3, false},
        {{TAB}, "abc", 3, false},
    };
    engine::InputField* field = MakeField("field", canvas, {360, 640});
    for (const Case& test : cases) {
        // One field serves all the cases, so the text is put back before each edit begins.
        field->SetText("abc");
        field->ActivateInputField();
        for (const auto& [key, code] : test.keys) PressKey(key, code);
        EXPECT_EQ(field->GetText(), test.text) << test.keys.size() << " keys, the first " << test.keys[0].first;
        EXPECT_EQ(field->CaretPosition(), test.caret) << test.text;
        EXPECT_EQ(field->IsFocused(), test.editing) << test.text;
        // Ends the edit in the cases that leave it open, so that the next one begins with a fresh
        // activation.
        field->DeactivateInputField();
    }
}

TEST_F(SdlInputTest, TextInputRunsWhileAFieldIsEditedAndComposesAtTheCaret) {
    engine::InputField* field = MakeField("field", canvas, {360, 640});
    // The label is what the player sees and the field's own text is what has been committed; the
    // two differ while a composition is open.
    auto* label = field->textComponent.Get();
    Frames(1);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "off until a field is edited";

    Tap({360, 640});
    Frames(1);
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    editing.edit.windowID = WindowId();
    SDL_strlcpy(editing.edit.text, "にほ", sizeof(editing.edit.text));
    Push(editing);
    Frames(1);
    // The unfinished composition shows in the label only. The field's text stays empty until
    // SDL_TEXTINPUT commits something.
    EXPECT_EQ(label->GetText(), "にほ");
    EXPECT_EQ(field->GetText(), "");

    // A composition too long for the short event comes whole in the long one, which owns its text.
    const std::string longer = "にほんごのなまえをにゅうりょくします";
    // Makes sure the sample really needs the long event: its 18 characters take 3 bytes each in
    // UTF-8, 54 bytes in all, more than the short event's array holds.
    ASSERT_GT(longer.size(), sizeof(editing.edit.text));
    SDL_Event extended{};
    extended.type = SDL_TEXTEDITING_EXT;
    extended.editExt.windowID = WindowId();
    // By SDL's rule whoever receives this event frees the text with SDL_free, so it has to come
    // from SDL's allocator, and the test must not free it as well.
    extended.editExt.text = SDL_strdup(longer.c_str());
    extended.editExt.length = 0;
    Push(extended);
    Frames(1);
    EXPECT_EQ(label->GetText(), longer);

    SDL_Event committed{};
    committed.type = SDL_TEXTINPUT;
    committed.text.windowID = WindowId();
    SDL_strlcpy(committed.text.text, "日本", sizeof(committed.text.text));
    Push(committed);
    Frames(1);
    EXPECT_EQ(field->GetText(), "日本");
    // The commit takes the place of the open composition; were the composition kept, the label
    // would still show the longer text.
    EXPECT_EQ(label->GetText(), "日本");

    // Ctrl+V inserts the clipboard's first line.
    ASSERT_EQ(SDL_SetClipboardText("太郎\nsecond line"), 0) << SDL_GetError();
    PressKey(SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL);
    EXPECT_EQ(field->GetText(), "日本太郎");
    PressKey(SDLK_v, SDL_SCANCODE_V);
    EXPECT_EQ(field->GetText(), "日本太郎") << "a plain v is typed text, not a paste";

    PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlInputTest, TheWindowReportsItsSizeAndWhetherTheGameIsShown) {
    std::vector<std::string> reports;
    const auto shown = engine::Device::Shown().Add([&] { reports.push_back("shown"); });
    const auto hidden = engine::Device::Hidden().Add([&] { reports.push_back("hidden"); });
    struct Step {
        Uint8 event;
        bool shown;
    };
    // The game counts as shown only while its window is both visible and focused. Being restored
    // is therefore not enough after the focus was lost, whereas SHOWN after HIDDEN is, because the
    // focus was not lost in between.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_MINIMIZED, false},
        {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_RESTORED, false},   // restored, not yet focused
        {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_HIDDEN, false},    {SDL_WINDOWEVENT_SHOWN, true},
    };
    for (const Step& step : steps) {
        PushWindowEvent(step.event);
        Frames(1);
        EXPECT_EQ(engine::Device::IsShown(), step.shown) << "after window event " << static_cast<int>(step.event);
    }
    // Eight steps give six reports, since only a change is reported: losing the focus while
    // minimized and being restored without it both leave the game hidden.
    EXPECT_EQ(reports, (std::vector<std::string>{"hidden", "shown", "hidden", "shown", "hidden", "shown"}));
    // Both handlers write to a local vector, so they must be removed before the test returns or a
    // later report would write to a dead object.
    engine::Device::Shown().Remove(shown);
    engine::Device::Hidden().Remove(hidden);

    SDL_SetWindowSize(window->Native(), 360, 640);
    Frames(1);
    const glm::ivec2 pixels = window->DrawableSize();
    EXPECT_EQ(pixels, glm::ivec2(360, 640));
    // The canvas takes its size from the window's drawable pixels and follows a resize within a
    // frame.
    EXPECT_EQ(engine::Canvas::ScreenSize(), glm::vec2(pixels));
}

// A virtual pad, with its rumbles recorded.
class VirtualPad {
public:
    explicit VirtualPad(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // The masks say which controls the pad's automatic mapping names.
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        // One bit for each control from 0 up to the maximum. For the axes, of which SDL has 6, the
        // same formula gives (1 << 6) - 1 = 63, six bits set.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = name;
        // SDL hands this pointer back on every rumble, so a pad must stay at its address while
        // attached. The tests hold pads through unique_ptr for that reason.
        desc.userdata = this;
        // A lambda without captures converts to the C callback SDL wants. It records the stronger
        // of the two motors and returns 0, which tells SDL that the rumble worked.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.push_back(std::max(low, high));
            return 0;
        };
        _index = SDL_JoystickAttachVirtualEx(&desc);
        // Attaching returns a negative index on failure; the pad then stays closed, and IsAttached
        // lets the test report it.
        _joystick = _index >= 0 ? SDL_JoystickOpen(_index) : nullptr;
    }
    ~VirtualPad() { Detach(); }
    bool IsAttached() const { return _joystick != nullptr; }
    // May be called more than once: a test can unplug the pad early, and the destructor then finds
    // nothing left to do.
    void Detach() {
        if (_joystick == nullptr) return;
        // The instance id has to be read before the joystick is closed. It stays the same for as
        // long as the pad is attached, while device indices shift when other pads come and go, so
        // the current index is looked up by id below.
        const SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    // Maps -1..1 to SDL's 16-bit range, so 0.6 becomes 19660. SDL applies the value at its next
    // joystick update, so it is seen only after a frame.
    void Axis(SDL_GameControllerAxis axis, float value) {
        SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(value * 32767.0f));
    }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(_joystick, button, down); }

    std::vector<Uint16> rumbles;

private:
    // The index at the time of attaching, used only to open the pad; it may be out of date by the
    // time of Detach.
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
};

TEST_F(SdlInputTest, PadsComeAndGoAndEachSteersPressesAndGoesBack) {
    // The machine may have pads of its own, so the counts below are compared with this number and
    // not with zero.
    const std::size_t before = sdl->Gamepads().Count();
    auto first = std::make_unique<VirtualPad>("first");
    ASSERT_TRUE(first->IsAttached()) << SDL_GetError();
    Frames(1);
    EXPECT_EQ(sdl->Gamepads().Count(), before + 1);

    // The left stick steers past a radial dead zone; SDL's y axis points down.
    struct Case {
        float x, y;
        float horizontal, vertical;
    };
    // The dead zone is a circle of radius 0.2. The diagonal (0.13, -0.13) has length 0.184 and
    // lies inside. In the last case the length is 0.618, which scales to (0.618 - 0.2) / 0.8 =
    // 0.523; shared out along the direction, that gives 0.5075 and 0.1269. A dead zone for each
    // axis alone would have swallowed the 0.15.
    const Case sticks[] = {
        {0.1f, 0.1f, 0, 0},          // within the dead zone
        {0.6f, 0.0f, 0.5f, 0},       // (0.6 - 0.2) / 0.8 of the way
        {0.0f, -1.0f, 0, 1},         // pushed up: forward
        {0.13f, -0.13f, 0, 0},       // a diagonal within the circle
        {0.6f, 0.15f, 0.5075f, -0.1269f},  // beyond it the direction is kept, small part and all
    };
    for (const Case& stick : sticks) {
        first->Axis(SDL_CONTROLLER_AXIS_LEFTX, stick.x);
        first->Axis(SDL_CONTROLLER_AXIS_LEFTY, stick.y);
        Frames(1);
        EXPECT_NEAR(H(), stick.horizontal, 1e-3f) << stick.x << ", " << stick.y;
        EXPECT_NEAR(V(), stick.vertical, 1e-3f) << stick.x << ", " << stick.y;
    }
    first->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);

    // A second pad steers as well; unplugging the first forgets its stick.
    auto second = std::make_unique<VirtualPad>("second");
    Frames(1);
    EXPECT_EQ(sdl->Gamepads().Count(), before + 2);
    first->Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    second->Axis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    Frames(1);
    // The two pads are combined: the second one's stick gives the horizontal axis and the first
    // one's the vertical.
    EXPECT_NEAR(H(), -1.0f, 1e-3f);
    EXPECT_NEAR(V(), 1.0f, 1e-3f);
    // The pad is unplugged with its stick still pushed up. No event will ever centre that stick,
    // so unless the pad's state is dropped with it the vertical axis would stay at 1.
    first->Detach();
    Frames(1);
    EXPECT_EQ(sdl->Gamepads().Count(), before + 1);
    EXPECT_NEAR(V(), 0.0f, 1e-3f);
    // Centres the stick so that the -1 read below can come only from the d-pad.
    second->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);

    // The d-pad steers while no widget can take the focus, and moves the focus when one can; A
    // presses and B goes back.
    second->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frames(1);
    EXPECT_FLOAT_EQ(H(), -1.0f);
    second->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    MakeButton("top", {360, 1000});
    MakeButton("bottom", {360, 400});
    Frames(1);
    // Press and release each need a frame of their own. SDL reads a virtual pad's current state at
    // each update and does not queue the changes, so a button pressed and released between two
    // frames would go unseen.
    auto tap = [&](SDL_GameControllerButton button) {
        second->Button(button, true);
        Frames(1);
        second->Button(button, false);
        Frames(1);
    };
    // As with the arrow keys, the first press makes the focus appear on the upper button and the
    // second moves it to the lower one.
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_FLOAT_EQ(V(), 0.0f);
    ASSERT_NE(input->Focus().Focused(), nullptr);
    EXPECT_EQ(input->Focus().Focused()->GetGameObject()->GetName(), "bottom");
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"bottom"}));
    // The other buttons have nothing to do.
    for (auto button : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_BACK}) {
        second->Button(button, true);
        Frames(1);
        // This holds for the pad's own Back button too: only B stands for the back key.
        EXPECT_FALSE(engine::Device::BackKeyDown());
        second->Button(button, false);
    }
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(input->Focus().Focused()->GetGameObject()->GetName(), "bottom");
    second->Button(SDL_CONTROLLER_BUTTON_B, true);
    Frames(1);
    EXPECT_TRUE(engine::Device::BackKeyDown());
    second->Button(SDL_CONTROLLER_BUTTON_B, false);

    // The game's vibrations rumble the pad used last.
    auto third = std::make_unique<VirtualPad>("third");
    Frames(1);
    // B on the second pad was the last button used. The third pad has only been plugged in, which
    // does not make it the current one.
    engine::Device::HapticMedium();
    EXPECT_EQ(second->rumbles.size(), 1u);
    EXPECT_TRUE(third->rumbles.empty());
    // X does nothing in the game, yet pressing it counts as using the pad, so the next vibration
    // goes to the third one.
    third->Button(SDL_CONTROLLER_BUTTON_X, true);
    Frames(1);
    engine::Device::HapticMedium();
    EXPECT_EQ(second->rumbles.size(), 1u);
    ASSERT_EQ(third->rumbles.size(), 1u);
    EXPECT_EQ(third->rumbles[0], fidgo_app::GamepadInput::RUMBLE_STRENGTH);
    third.reset();
    second.reset();
    Frames(1);
    EXPECT_EQ(sdl->Gamepads().Count(), before);
    engine::Device::HapticMedium();  // with no pad: nothing, and no harm
}

// The whole game in the window, with the keyboard alone: the focus starts on each screen's main
// action, so Enter twice plays, and Enter twice on the exit question stays in the game.
class WindowedGameTest : public app_test::HostFixture {
protected:
    void SetUp() override {
        // This has to come before the base SetUp, which makes the host and its window; SDL reads
        // the variable when its video system starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        HostFixture::SetUp();
        if (!Host().HasWindow()) GTEST_SKIP() << "no window here";
    }
    fidgo_app::GameHost::Options HostOptions() const override {
        fidgo_app::GameHost::Options options;
        options.headless = false;
        return options;
    }
    // Queues the press and the release together and runs one frame, so each call is one complete
    // tap of the key.
    void Key(SDL_Keycode key, SDL_Scancode scancode) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        down.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&down), 1);
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        ASSERT_EQ(SDL_PushEvent(&up), 1);
        Frames(1);
    }
    engine::Selectable* Focused() { return Host().UIInput().Focus().Focused(); }
};

TEST_F(WindowedGameTest, EnterShowsTheFocusOnPlayAndThenPlays) {
    using Step = fidgo_app::MatchFlow::StepType;
    ASSERT_TRUE(RunUntil([] { return fidgo_app::MatchFlow::Next().type == Step::Play; }, 600));
    engine::Button* play = fidgo_app::MatchFlow::Next().button;
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(Focused(), play) << "the first Enter only shows where the focus is";
    // Still in the menu: the first Enter made the focus visible without pressing the button under
    // it.
    EXPECT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), fidgo::StateGameEnum::Menu);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(fidgo::GameManager::Instance()->CurrentStateGame(), fidgo::StateGameEnum::Game);
}

TEST_F(WindowedGameTest, EnterTwiceOnTheExitQuestionStaysInTheGame) {
    using Step = fidgo_app::MatchFlow::StepType;
    ASSERT_TRUE(RunUntil([] { return fidgo_app::MatchFlow::Next().type == Step::Play; }, 600));
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(30);  // the dialog appears
    auto* dialog = engine::FindObjectOfType<fidgo::ScreenMessageExit>();
    ASSERT_NE(dialog, nullptr);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    // The safe answer has the focus first, so a player who hits Enter without reading does not
    // leave the game.
    EXPECT_EQ(Focused(), dialog->noButton.Get()) << "the focus starts on staying";
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frames(30);
    EXPECT_FALSE(Host().Engine().IsQuitRequested());
    // Both checks are needed: a dialog left open would not have asked to quit either, so Play
    // being the next step again is what proves that the second Enter answered it.
    EXPECT_TRUE(RunUntil([] { return fidgo_app::MatchFlow::Next().type == Step::Play; }, 60)) << "the dialog closed";
}

}  // namespace
