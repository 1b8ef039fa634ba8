#pragma once

namespace engine {
class UiPainter;
}

namespace fidgo {

// The painters of the icons and cheers of the UI atlas. Each paints a square picture of 100
// design units: icons white (tinted by the image), the coin and the cheers in their own colours.
class UiIcons {
public:
    static void Coin(engine::UiPainter& p);
    static void Gear(engine::UiPainter& p);
    static void Note(engine::UiPainter& p);
    static void Speaker(engine::UiPainter& p);
    static void Vibration(engine::UiPainter& p);
    // Four owner symbols in a square: the owners' patterns.
    static void Patterns(engine::UiPainter& p);
    static void Video(engine::UiPainter& p);
    static void Lock(engine::UiPainter& p);
    static void Trophy(engine::UiPainter& p);
    static void Close(engine::UiPainter& p);
    static void Play(engine::UiPainter& p);
    static void Shop(engine::UiPainter& p);
    static void Clock(engine::UiPainter& p);
    static void Heart(engine::UiPainter& p);
    static void Check(engine::UiPainter& p);
    static void Pencil(engine::UiPainter& p);
    static void Exit(engine::UiPainter& p);
    // A star burst, a thumbs-up and a crown.
    static void StarBurst(engine::UiPainter& p);
    static void ThumbsUp(engine::UiPainter& p);
    static void Crown(engine::UiPainter& p);
};

}  // namespace fidgo
