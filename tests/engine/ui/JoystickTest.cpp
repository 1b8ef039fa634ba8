/*
 * Drags a finger over an on-screen stick and checks the axis values it feeds and where its handle
 * is drawn. An axis value is the finger's offset from the stick's centre divided by the movement
 * range of 100, and the same offset places the handle. The axes are read through static functions
 * that combine several sources, so one test adds a second source beside the joystick.
 */
#include <vector>

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/Joystick.h"

namespace ui_test {
namespace {

using engine::InputAxes;
using engine::Joystick;

class JoystickTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::Image* area = Panel("area", canvas, {360, 400}, {400, 400});
        joystick = area->GetGameObject()->AddComponent<Joystick>();
        joystick->movementRange = 100;
        engine::Image* stick = Panel("stick", area->GetTransform(), {200, 200}, {60, 60});
        // The touch must reach the area, which holds the joystick, even when it starts on the
        // handle.
        stick->raycastTarget = false;
        // With centred anchors, the handle's anchored position is its offset from the middle of
        // the area.
        stick->Rect()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        stick->Rect()->anchoredPosition = {0, 0};
        joystick->handle = stick->Rect();
    }
    // Presses at the first point and moves through the rest. The finger stays down, so a test can
    // go on moving or releasing pointer 0.
    void Drag(std::initializer_list<glm::vec2> points) {
        bool first = true;
        for (glm::vec2 p : points) {
            if (first) {
                input->PointerDown(0, Screen(p));
            } else {
                input->PointerMove(0, Screen(p));
            }
            first = false;
        }
        Frames(1);
    }
    static float H() { return InputAxes::GetAxis("Horizontal"); }
    static float V() { return InputAxes::GetAxis("Vertical"); }

    Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, DragsFeedTheAxesWithinTheRangeAndReleaseRecentres) {
    // The press alone moves the stick: 410 - 360 = 50, half of the range.
    Drag({{410, 400}});
    EXPECT_FLOAT_EQ(H(), 0.5f);
    EXPECT_FLOAT_EQ(V(), 0.0f);
    EXPECT_EQ(joystick->handle->anchoredPosition, glm::vec2(50, 0));

    // The offset (300, 400) has length 500. It is shortened to 100 in the same direction, giving
    // (60, 80) and the axes 0.6 and 0.8.
    input->PointerMove(0, Screen({360 + 300, 400 + 400}));
    Frames(1);
    EXPECT_NEAR(H(), 0.6f, 1e-5f);
    EXPECT_NEAR(V(), 0.8f, 1e-5f);
    EXPECT_NEAR(joystick->handle->anchoredPosition.y, 80.0f, 1e-3f);

    // The pointer-up action sees the stick before it is re-centred.
    std::vector<glm::vec2> seen;
    joystick->SetPointerUpAction([&] { seen.push_back({H(), V()}); });
    input->PointerUp(0, Screen({900, 900}));
    Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].y, 0.8f, 1e-5f);
    EXPECT_EQ(H(), 0.0f);
    EXPECT_EQ(joystick->handle->anchoredPosition, glm::vec2(0, 0));

    // A reset without pointer data releases too; a joystick that does not report releases skips the action.
    Drag({{360, 450}});
    joystick->OnPointerUp();
    EXPECT_EQ(V(), 0.0f);
    joystick->reportPointerUp = false;
    // The action ran for the two earlier releases but not for this one.
    joystick->OnPointerUp();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(JoystickTest, StickPositionIsOnlyThePictureAndIsClamped) {
    joystick->SetStickPosition(0.3f, -0.4f);
    EXPECT_NEAR(joystick->handle->anchoredPosition.x, 30.0f, 1e-4f);
    EXPECT_NEAR(joystick->handle->anchoredPosition.y, -40.0f, 1e-4f);
    // (3, 4) has length 5, so it is scaled to (0.6, 0.8) rather than clamped on each axis.
    joystick->SetStickPosition(3.0f, 4.0f);
    EXPECT_NEAR(joystick->handle->anchoredPosition.x, 60.0f, 1e-4f);
    EXPECT_NEAR(joystick->handle->anchoredPosition.y, 80.0f, 1e-4f);
    EXPECT_EQ(H(), 0.0f);
}

TEST_F(JoystickTest, AFloatingJoystickStartsUnderTheFinger) {
    joystick->floating = true;
    // The press moves the joystick's centre to (250, 300), so the 50 units upwards count from
    // there and not from (360, 400).
    Drag({{250, 300}, {250, 350}});
    const auto* node = static_cast<engine::RectTransform*>(joystick->GetTransform());
    EXPECT_NEAR(node->GetCanvasPosition().x, 250.0f, 1e-3f);
    EXPECT_NEAR(node->GetCanvasPosition().y, 300.0f, 1e-3f);
    EXPECT_FLOAT_EQ(H(), 0.0f);
    EXPECT_FLOAT_EQ(V(), 0.5f);
}

TEST_F(JoystickTest, AxesTakeTheStrongestSourceAndForgetADisabledJoystick) {
    int keyboard = 0;
    // The address serves as the key of the source; the integer's value is not used.
    InputAxes::SetAxis("Horizontal", &keyboard, -0.3f);
    Drag({{380, 400}});
    // The stick gives 0.2, which is smaller in size than -0.3, so the keyboard wins and keeps its
    // sign.
    EXPECT_FLOAT_EQ(H(), -0.3f);
    input->PointerMove(0, Screen({460, 400}));
    Frames(1);
    EXPECT_FLOAT_EQ(H(), 1.0f);
    // Disabling withdraws the stick's full 1.0 although the finger is still down, and the
    // keyboard's value shows again.
    joystick->SetEnabled(false);
    EXPECT_FLOAT_EQ(H(), -0.3f);
    EXPECT_EQ(joystick->Value(), glm::vec2(0, 0));
    // A source's value is limited to 1, whatever it passes in.
    InputAxes::SetAxis("Horizontal", &keyboard, 7.0f);
    EXPECT_FLOAT_EQ(H(), 1.0f);
    InputAxes::RemoveSource(&keyboard);
    EXPECT_FLOAT_EQ(H(), 0.0f);
}

}  // namespace
}  // namespace ui_test
