#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/VideoBreakLook.h"

namespace engine {

class Button;
class Image;
class RectTransform;
class Text;
class VideoBreakScene;

// The video break that the rewarded-video service shows: a full-screen card on a canvas of its
// own over everything, with a small animated scene, a countdown and a close button. The close
// button ends the break at any time; once the countdown has run out the break says so, and a
// continue button ends it too. The countdown runs on real time, and only while the game's
// window is shown: a break nobody can see earns nothing.
//
// It reports its closing through the callback given to Open, once, whichever way it was closed,
// with whether the countdown had run out by then. It does not destroy itself; its owner does.
class VideoBreak : public Component {
public:
    // Opens a break on a new root canvas under `parent` (a plain object, not a UI rect).
    using ClosedCallback = std::function<void(bool countdownOver)>;
    static VideoBreak* Open(Transform& parent, const VideoBreakLook& look, ClosedCallback onClosed);

    float SecondsLeft() const { return _secondsLeft; }
    bool IsCountdownOver() const { return _secondsLeft <= 0.0f; }
    bool IsClosed() const { return _closed; }
    Button* CloseButton() const { return _closeButton.Get(); }
    // Shown once the countdown has run out.
    Button* ContinueButton() const { return _continueButton.Get(); }
    Text* CountdownText() const { return _countdownText.Get(); }
    Text* TitleText() const { return _titleText.Get(); }
    // What its close and continue buttons do.
    void Close();

    // The English words of the break's keys (see VideoBreakLook::text).
    static std::string DefaultText(const std::string& key);

protected:
    void Update() override;

private:
    void Build();
    void BuildHeader(RectTransform& root);
    void BuildFooter(RectTransform& root);
    void LayOut(glm::vec2 canvasSize);
    void ShowProgress();
    std::string Words(const std::string& key) const;
    Button* MakeButton(RectTransform& parent, const std::string& name, glm::vec2 size, Color face, Color edge,
                       const std::string& sprite);

    VideoBreakLook _look;
    ClosedCallback _onClosed;
    float _secondsLeft = 0.0f;
    int _shownSeconds = -1;
    bool _closed = false;
    bool _firstFrame = true;
    glm::vec2 _laidOutFor{0.0f};

    Ref<RectTransform> _root;
    Ref<RectTransform> _header;
    Ref<RectTransform> _footer;
    Ref<VideoBreakScene> _scene;
    Ref<Text> _titleText;
    Ref<Text> _countdownText;
    Ref<Image> _barFill;
    Ref<RectTransform> _barTrack;
    Ref<Button> _closeButton;
    Ref<Button> _continueButton;
};

}  // namespace engine
