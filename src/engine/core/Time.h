#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The engine's clocks, as the game reads them. Scaled game time advances by the real frame time
// (capped at MAXIMUM_DELTA_TIME) times the time scale; real time ignores the time scale.
// Headless, the real clock advances a fixed 1/60 s per frame.
class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    // Scaled duration of this frame; inside FixedUpdate and the physics step, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled time at the start of this frame, in seconds since start-up.
    static float GameTime() { return static_cast<float>(TimeAsDouble()); }
    static double TimeAsDouble();
    static float UnscaledTime();
    // Real seconds since start-up.
    static float RealtimeSinceStartup() { return static_cast<float>(RealtimeAsDouble()); }
    static double RealtimeAsDouble();
    static std::int64_t FrameCount();
    // The scale the game runs at: the one it set, or 0 while the application is paused or an
    // overlay holds the game.
    static float TimeScale();
    // The game's own scale (0 stands it still, as a dialog does); negative values count as 0.
    // While the application is paused the new scale is kept and applies when the pause ends.
    static void SetTimeScale(float scale);
    // The application's pause: while its window is hidden, minimised or unfocused the game
    // stands still. Independent of the game's scale, so ending the pause never restarts a game
    // that a dialog holds still.
    static void SetApplicationPaused(bool paused);
    static bool IsApplicationPaused();
    // Overlays that stand the game still while they are up (a video break, the test video
    // panel), each under a name of its own. The game runs only while none holds it, whatever its
    // own scale, so such an overlay and a dialog that sets the scale may come and go in any
    // order. A second hold under the same name changes nothing.
    static void SetHeld(std::string_view holder, bool held);
    static bool IsHeld();
    static bool InFixedStep();
};

}  // namespace engine
