#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputSystem.h"
#include "support/EngineFixture.h"

namespace ui_test {

// A headless engine with the UI input system and a root canvas at the reference resolution
// (canvas units equal pixels, y flipped).
class UIFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Canvas::SetScreenSize({engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT});
        input = std::make_unique<engine::UIInputSystem>();
        Engine().AddSystem(input.get());
        canvas = MakeCanvas("Canvas", 0);
        Frames(1);  // leave the zero-length first frame behind
    }
    void TearDown() override {
        input.reset();
        EngineFixture::TearDown();
        engine::InputAxes::Clear();
        engine::Canvas::SetScreenSize({engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT});
    }

    static engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder) {
        engine::RectTransform* root = engine::RectTransform::CreateNode(name);
        root->GetGameObject()->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return root;
    }

    // A node under `parent`, its centre at `center` of the parent's rect measured from the
    // parent's bottom-left corner.
    static engine::RectTransform* Node(const std::string& name, engine::Transform* parent, glm::vec2 center,
                                       glm::vec2 size) {
        engine::RectTransform* rect = engine::RectTransform::CreateNode(name, parent);
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return rect;
    }
    static engine::Image* Panel(const std::string& name, engine::Transform* parent, glm::vec2 center, glm::vec2 size) {
        return Node(name, parent, center, size)->GetGameObject()->AddComponent<engine::Image>();
    }

    // A text field on a panel, its text in a plain label that takes no touches.
    engine::InputField* MakeField(const std::string& name, engine::Transform* parent, glm::vec2 center,
                                  glm::vec2 size = {400, 80}) {
        engine::Image* box = Panel(name, parent, center, size);
        auto* label = Node("text", box->GetTransform(), size * 0.5f, size - glm::vec2(20, 20))
                          ->GetGameObject()
                          ->AddComponent<engine::Text>();
        label->raycastTarget = false;
        Engine().BeginConstruction();
        auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
        field->textComponent = label;
        Engine().EndConstruction();
        return field;
    }

    // Screen pixels of a canvas point (y down).
    static glm::vec2 Screen(glm::vec2 canvasPoint) {
        return {canvasPoint.x, engine::Canvas::REFERENCE_HEIGHT - canvasPoint.y};
    }
    // A whole tap at a canvas point, delivered in the next frame.
    void Tap(glm::vec2 canvasPoint, int pointer = 0) {
        input->PointerDown(pointer, Screen(canvasPoint));
        input->PointerUp(pointer, Screen(canvasPoint));
        Frames(1);
    }

    std::unique_ptr<engine::UIInputSystem> input;
    engine::RectTransform* canvas = nullptr;
};

}  // namespace ui_test
