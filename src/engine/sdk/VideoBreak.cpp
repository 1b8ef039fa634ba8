/*
 * Runs a timed full-screen card that can be left early or after its countdown. Open puts a Canvas
 * and a VideoBreak on one new node and stores the look, callback and time before it calls Build,
 * which reads them while making the backdrop, header, scene and footer. From then on Update lays
 * the card out again when the canvas size or insets change, takes real time off _secondsLeft and
 * lets ShowProgress bring text, bar and buttons into line. Both buttons lead to Close, whose
 * _closed flag stops Update.
 */
#include "engine/sdk/VideoBreak.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/SafeArea.h"
#include "engine/sdk/VideoBreakParts.h"
#include "engine/sdk/VideoBreakScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Parts = VideoBreakParts;

constexpr float HEADER_HEIGHT = 140.0f;
constexpr float FOOTER_HEIGHT = 230.0f;
constexpr float MARGIN = 30.0f;
constexpr float MAX_SCENE_SCALE = 1.15f;
constexpr glm::vec2 MAX_SCENE_STRETCH{1.6f, 1.7f};
constexpr float CLOSE_SIZE = 96.0f;
constexpr glm::vec2 BAR_SIZE{520.0f, 34.0f};
constexpr glm::vec2 CONTINUE_SIZE{420.0f, 120.0f};
constexpr float LIP = 8.0f;

const std::map<std::string, std::string>& EnglishWords() {
    static const std::map<std::string, std::string> words = {
        {"video_break_title", "Video break"},
        {"video_break_reward_in", "Reward in {0} s"},
        {"video_break_reward_earned", "Reward earned!"},
        {"video_break_continue", "Continue"},
    };
    return words;
}

// Replaces the first {0} alone: "Reward in {0} s" with 3 becomes "Reward in 3 s". Words without
// the mark come back unchanged.
std::string Format(std::string words, int seconds) {
    const auto at = words.find("{0}");
    if (at != std::string::npos) words.replace(at, 3, std::to_string(seconds));
    return words;
}

}  // namespace

VideoBreak* VideoBreak::Open(Transform& parent, const VideoBreakLook& look, ClosedCallback onClosed) {
    RectTransform* root = RectTransform::CreateNode("VideoBreak", &parent);
    root->GetGameObject()->AddComponent<Canvas>()->sortingOrder = look.sortingOrder;
    auto* shown = root->GetGameObject()->AddComponent<VideoBreak>();
    shown->_look = look;
    shown->_onClosed = std::move(onClosed);
    // A negative countdown counts as zero. IsCountdownOver is then true at once, and the
    // ShowProgress call in Build already shows the continue button.
    shown->_secondsLeft = std::max(look.countdownSeconds, 0.0f);
    shown->_root = root;
    shown->Build();
    return shown;
}

std::string VideoBreak::DefaultText(const std::string& key) {
    const auto it = EnglishWords().find(key);
    return it != EnglishWords().end() ? it->second : key;
}

// Falls back twice: an unset or empty answer gives the English words, and a key without English
// words is shown as it is.
std::string VideoBreak::Words(const std::string& key) const {
    std::string words = _look.text ? _look.text(key) : std::string();
    return words.empty() ? DefaultText(key) : words;
}

// Later siblings draw over earlier ones, so the backdrop comes first. ShowProgress must come last,
// since it writes to the nodes BuildFooter makes.
void VideoBreak::Build() {
    RectTransform& root = *_root;
    // The backdrop takes every touch the break's own buttons do not.
    Parts::Panel(*Parts::Fill(root, "Backdrop"), _look.backdrop, 0.0f)->raycastTarget = true;
    BuildHeader(root);
    _scene = VideoBreakScene::Create(root, _look);
    BuildFooter(root);
    _closeButton->onClick.Add(this, [this] { Close(); });
    _continueButton->onClick.Add(this, [this] { Close(); });
    ShowProgress();
}

// The title at the top left, the close button at the top right.
void VideoBreak::BuildHeader(RectTransform& root) {
    RectTransform* header = RectTransform::CreateNode("Header", &root);
    header->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header->pivot = {0.5f, 1.0f};
    header->sizeDelta = {0.0f, HEADER_HEIGHT};
    _header = header;
    RectTransform* title = Parts::Fill(*header, "Title");
    // The title keeps 46 units free on its left and 96 + 60 = 156 on its right for the close
    // button. It is therefore 202 narrower than the header, and its middle moves by (46 - 156) / 2
    // = -55.
    const float left = MARGIN + 16.0f;
    const float right = CLOSE_SIZE + 2.0f * MARGIN;
    title->sizeDelta = {-(left + right), -40.0f};
    title->anchoredPosition = {(left - right) * 0.5f, 0.0f};
    _titleText = Parts::Label(*title, 48.0f, _look.textLight, _look.ink, TextAlignment::Left);
    _titleText->SetText(Words("video_break_title"));

    RectTransform* closeNode = Parts::Node(*header, "Close", {1.0f, 0.5f}, {-MARGIN, 0.0f}, {CLOSE_SIZE, CLOSE_SIZE});
    Button* close = MakeButton(*closeNode, "Close", {CLOSE_SIZE, CLOSE_SIZE}, _look.textLight, _look.ink, std::string());
    RectTransform* cross = Parts::Node(*closeNode, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(CLOSE_SIZE * 0.55f));
    if (_look.closeIcon.empty()) {
        Parts::Label(*cross, 64.0f, _look.ink, _look.textLight, TextAlignment::Center)->SetText("\u00D7");
    } else {
        Image* icon = Parts::Panel(*cross, _look.ink, 0.0f);
        icon->sprite = _look.closeIcon;
        icon->preserveAspect = true;
    }
    _closeButton = close;
}

// The countdown over its bar; the continue button takes the bar's place once it has run out.
void VideoBreak::BuildFooter(RectTransform& root) {
    RectTransform* footer = RectTransform::CreateNode("Footer", &root);
    footer->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    footer->pivot = {0.5f, 0.0f};
    footer->sizeDelta = {0.0f, FOOTER_HEIGHT};
    _footer = footer;
    RectTransform* countdown = Parts::Node(*footer, "Countdown", {0.5f, 1.0f}, {0.0f, -10.0f}, {BAR_SIZE.x + 80.0f, 70.0f});
    _countdownText = Parts::Label(*countdown, 50.0f, _look.textLight, _look.ink, TextAlignment::Center);

    RectTransform* track = Parts::Node(*footer, "Bar", {0.5f, 1.0f}, {0.0f, -100.0f}, BAR_SIZE);
    Parts::Panel(*track, Color{1.0f, 1.0f, 1.0f, 0.18f}, BAR_SIZE.y * 0.5f, 3.0f, _look.textLight);
    _barTrack = track;
    RectTransform* fill = RectTransform::CreateNode("Fill", track);
    // Pinned to the track's left edge and stretched over its height, so the bar grows to the right
    // when ShowProgress sets its width.
    fill->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fill->pivot = {0.0f, 0.5f};
    fill->sizeDelta = {0.0f, -10.0f};
    fill->anchoredPosition = {5.0f, 0.0f};
    _barFill = Parts::Panel(*fill, _look.accent, (BAR_SIZE.y - 10.0f) * 0.5f);

    // Takes up 92 to 212 units below the footer's top and so overlaps the bar at 100 to 134.
    // ShowProgress therefore keeps just one of the two active.
    RectTransform* continueNode = Parts::Node(*footer, "Continue", {0.5f, 1.0f}, {0.0f, -92.0f}, CONTINUE_SIZE);
    Button* next = MakeButton(*continueNode, "Continue", CONTINUE_SIZE, _look.button, _look.buttonEdge, _look.buttonSprite);
    const float iconSize = CONTINUE_SIZE.y * 0.55f;
    float left = CONTINUE_SIZE.y * 0.3f;
    if (!_look.playIcon.empty()) {
        RectTransform* iconNode = Parts::Node(*continueNode, "Icon", {0.0f, 0.5f}, {left, 2.0f}, glm::vec2(iconSize));
        Image* icon = Parts::Panel(*iconNode, Color::White(), 0.0f);
        icon->sprite = _look.playIcon;
        icon->preserveAspect = true;
        left += iconSize + 8.0f;
    }
    // The label gets what the icon and the 36-unit side margins leave: 420 - 110 - 36 = 274 units
    // with an icon, 348 without.
    RectTransform* words = Parts::Node(*continueNode, "Label", {0.0f, 0.5f}, {left, 4.0f},
                                    {CONTINUE_SIZE.x - left - CONTINUE_SIZE.y * 0.3f, CONTINUE_SIZE.y * 0.7f});
    Text* label = Parts::Label(*words, 52.0f, _look.textLight, _look.buttonEdge, TextAlignment::Center);
    label->SetText(Words("video_break_continue"));
    // The keys' focus moves to it as it shows, off the close button it stood on.
    next->defaultFocus = true;
    continueNode->GetGameObject()->SetActive(false);
    _continueButton = next;
}

// The lip is made first and set lower, so it shows as an edge beneath the face. Panel turns
// touches off, so the face has to turn them on again for the button to be hit.
Button* VideoBreak::MakeButton(RectTransform& node, const std::string& name, glm::vec2 size, Color face, Color edge,
                               const std::string& sprite) {
    RectTransform* lip = Parts::Fill(node, name + "Lip");
    lip->anchoredPosition = {0.0f, -LIP};
    Parts::Panel(*lip, edge, size.y * 0.5f);
    Image* faceImage = Parts::Panel(*Parts::Fill(node, name + "Face"), face, size.y * 0.5f, 4.0f, edge);
    faceImage->sprite = sprite;
    faceImage->raycastTarget = true;
    auto* button = node.GetGameObject()->AddComponent<Button>();
    button->targetGraphic = faceImage;
    return button;
}

void VideoBreak::Update() {
    // Time stops at closing, so IsCountdownOver keeps the answer that Close reported.
    if (_closed) return;
    if (const Canvas* canvas = GetComponent<Canvas>()) LayOut(canvas->Size());
    // The frame it opened in had passed before anyone saw it.
    if (std::exchange(_firstFrame, false)) return;
    if (IsCountdownOver() || !Device::IsShown()) return;
    // Unscaled time keeps the countdown going while game time is slowed or paused. The cap stops
    // one long frame from using up more than its share.
    _secondsLeft -= std::min(Time::UnscaledDeltaTime(), Time::MAXIMUM_DELTA_TIME);
    if (_secondsLeft > 0.0f) {
        ShowProgress();
        return;
    }
    _secondsLeft = 0.0f;
    ShowProgress();
}

void VideoBreak::Close() {
    // The flag is set before the callback runs, so a second press, or a Close from inside the
    // callback, reports nothing more.
    if (std::exchange(_closed, true)) return;
    if (_onClosed) _onClosed(IsCountdownOver());
}

// The header and footer keep clear of the safe area's insets; the scene takes the room between
// them, as large as fits.
void VideoBreak::LayOut(glm::vec2 canvasSize) {
    const Canvas* canvas = GetComponent<Canvas>();
    const SafeArea::Insets insets = SafeArea::Get();
    // Turns inset pixels into canvas units: at a scale factor of 2, an inset of 90 pixels takes 45
    // units.
    const float perPixel = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? 1.0f / canvas->ScaleFactor() : 1.0f;
    // Folds the canvas size and both insets into one value to compare, so frames with nothing
    // changed stop at the next line. A width of 1080 with a top inset of 90 gives about 1080.09.
    const glm::vec2 key = canvasSize + glm::vec2(insets.top, insets.bottom) * 1e-3f;
    if (key == _laidOutFor) return;
    _laidOutFor = key;
    const float top = insets.top * perPixel;
    const float bottom = insets.bottom * perPixel;
    if (RectTransform* header = _header.Get()) header->anchoredPosition = {0.0f, -top};
    if (RectTransform* footer = _footer.Get()) footer->anchoredPosition = {0.0f, bottom};
    VideoBreakScene* scene = _scene.Get();
    if (scene == nullptr) return;
    // Both edges are measured up from the canvas bottom. On a 1080 by 1920 canvas without insets
    // they are 1780 and 230, which leaves a room of 1020 by 1550.
    const float roomTop = canvasSize.y - top - HEADER_HEIGHT;
    const float roomBottom = bottom + FOOTER_HEIGHT;
    const glm::vec2 room{canvasSize.x - 2.0f * MARGIN, roomTop - roomBottom};
    const glm::vec2 size = VideoBreakScene::SIZE;
    // The tighter direction decides. The lower limit keeps the scale positive, and the division
    // below valid, even when the header and footer leave no room.
    const float scale = std::clamp(std::min(room.x / size.x, room.y / size.y), 0.1f, MAX_SCENE_SCALE);
    // Room to spare goes to the sky, up to a tall portrait or a wide landscape scene.
    const glm::vec2 stretched = glm::clamp(room / scale, size, size * MAX_SCENE_STRETCH);
    auto* node = static_cast<RectTransform*>(scene->GetTransform());
    // The size is in the scene's units, before scaling. VideoBreakScene::Update reads it back to
    // set how far clouds drift and bubbles climb.
    node->sizeDelta = stretched;
    node->SetLocalScale({scale, scale, 1.0f});
    node->anchoredPosition = {0.0f, (roomTop + roomBottom - canvasSize.y) * 0.5f};
}

void VideoBreak::ShowProgress() {
    const bool over = IsCountdownOver();
    // Whole seconds left, rounded up: 5 until 4 s are left.
    const int seconds = static_cast<int>(std::ceil(_secondsLeft));
    // Sets the text once per whole second; the starting -1 makes the first call write it. Any time
    // above zero rounds up to at least 1, so the change to 0 is also the change to the earned
    // words.
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        if (Text* countdown = _countdownText.Get()) {
            countdown->SetText(over ? Words("video_break_reward_earned") : Format(Words("video_break_reward_in"), seconds));
        }
    }
    const float total = _look.countdownSeconds > 0.0f ? _look.countdownSeconds : 1.0f;
    if (Image* fill = _barFill.Get()) {
        auto* node = static_cast<RectTransform*>(fill->GetTransform());
        // With 2 of 5 seconds left, done is 0.6 and the bar is 510 * 0.6 = 306 units wide.
        const float done = std::clamp(1.0f - _secondsLeft / total, 0.0f, 1.0f);
        const float inner = BAR_SIZE.x - 10.0f;
        // Never thinner than it is tall, so it stays round from the start.
        node->sizeDelta.x = std::max(BAR_SIZE.y - 10.0f, inner * done);
    }
    if (RectTransform* track = _barTrack.Get()) track->GetGameObject()->SetActive(!over);
    if (Button* next = _continueButton.Get()) next->GetGameObject()->SetActive(over);
}

}  // namespace engine
