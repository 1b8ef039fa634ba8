/*
 * Drives the GUI controller with small test screens that count their show, hide and back calls. A
 * test first registers templates or current screens with their layer and offset, and Start then
 * lets the controller build its list from them. After that, showing, hiding and pushing go through
 * the controller, which sorts the list, sets the sibling order from it and keeps a stack of pushed
 * screens. Screen(i) and Order() follow the list as it currently stands, so an index taken before
 * a sort may mean another screen afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/ui/Image.h"
#include "game/ui/screens/ScreenMessageExit.h"

namespace game_ui_test {
namespace {

using fidgo::GUIScreen;
using fidgo::ScreenLayer;
using Strings = std::vector<std::string>;

class GUIControllerTest : public ScreenFixture {};

TEST_F(GUIControllerTest, FirstFrameCopiesTemplatesInactiveThenShowsTheCurrentScreensUnsorted) {
    AddTemplate<ScreenA>("A", ScreenLayer::Popup, 0);
    AddTemplate<ScreenB>("B", ScreenLayer::Main, 0);
    // A template whose object carries no screen: it is logged once and gets no place in the list.
    engine::Templates::Register("NoScreen", [](engine::Transform* parent) {
        return engine::RectTransform::CreateNode("NoScreen", parent)->GetGameObject();
    });
    templates.emplace_back("NoScreen");
    ScreenC* existing = AddCurrent<ScreenC>("C", ScreenLayer::Bottom, 0);
    engine::RectTransform* root = engine::RectTransform::CreateNode("Screens", canvas);
    Start(root);

    EXPECT_EQ(fidgo::GUIController::Instance(), controller);
    EXPECT_EQ(Logs().CountContaining("NoScreen"), 1);
    // Copies come first in template order, then the screens that already existed. Sorted by layer
    // the order would be the reverse, which the check after the first show relies on.
    EXPECT_EQ(Order(), (Strings{"A(Clone)", "B(Clone)", "C"}));
    EXPECT_EQ(Screen(0)->GetTransform()->GetParent(), root);
    EXPECT_FALSE(Screen(0)->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(Screen(1)->IsShowed());
    EXPECT_TRUE(existing->IsShowed());
    EXPECT_TRUE(existing->GetGameObject()->IsActiveSelf());
    Frames(1);
    EXPECT_EQ(existing->calls.show, 1);

    // The first show through the manager sorts.
    controller->ShowScreen<ScreenB>(false);
    EXPECT_EQ(Order(), (Strings{"C", "B(Clone)", "A(Clone)"}));
}

TEST_F(GUIControllerTest, SortingByLayerAndOffsetSetsTheDrawOrder) {
    AddTemplate<ScreenA>("TopScreen", ScreenLayer::Top, 0);
    AddTemplate<ScreenB>("MainScreen", ScreenLayer::Main, 5);
    AddTemplate<ScreenC>("MainBase", ScreenLayer::Main, 0);
    // Layer and offset add up to one sort key, so an offset of 150 carries this Main screen past
    // the Top layer.
    AddTemplate<ScreenADerived>("MainOverflow", ScreenLayer::Main, 150);
    // Has the same layer and offset as MainScreen; equal keys keep their order in the list, so it
    // has to stay behind it.
    AddTemplate<ScreenMissing>("MainTwin", ScreenLayer::Main, 5);
    Start();
    controller->ShowScreen(Screen(1), false);
    EXPECT_EQ(Order(), (Strings{"MainBase(Clone)", "MainScreen(Clone)", "MainTwin(Clone)", "TopScreen(Clone)",
                                "MainOverflow(Clone)"}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Screen(i)->GetTransform()->GetSiblingIndex(), i);
}

TEST_F(GUIControllerTest, TheBackKeyGoesToTheTopmostShownScreenThatDoesNotIgnoreIt) {
    struct Case {
        const char* name;
        bool showMain, showTop, topIgnores, mainIgnores;
        int mainBacks, topBacks;
        bool exitOpens;
    };
    // Top is asked first and, if it ignores the key, the next shown screen gets it. When no shown
    // screen takes it, the exit confirmation opens.
    const Case cases[] = {
        {"both shown", true, true, false, false, 0, 1, false},
        {"top ignores", true, true, true, false, 1, 0, false},
        {"all ignore", true, true, true, true, 0, 0, true},
        {"none shown", false, false, false, false, 0, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case needs a new controller with counters at zero. Tearing down first pairs with
        // the SetUp that gtest ran before the body, and the last SetUp is paired with gtest's own
        // TearDown.
        TearDown();
        SetUp();
        // The fixture object is the same for all cases, so its template list is emptied by hand.
        templates.clear();
        AddTemplate<ScreenA>("Top", ScreenLayer::Top, 0);
        AddTemplate<ScreenB>("Main", ScreenLayer::Main, 5);
        AddTemplate<fidgo::ScreenMessageExit>("Exit", ScreenLayer::Message, 0);
        Start();
        // Fetched anew in each case, since the rebuild replaces the screens.
        auto* top = controller->FoundScreen<ScreenA>();
        auto* main = controller->FoundScreen<ScreenB>();
        top->ignoreLastScreen = test.topIgnores;
        main->ignoreLastScreen = test.mainIgnores;
        if (test.showMain) controller->ShowScreen(main, false);
        if (test.showTop) controller->ShowScreen(top, false);
        PressBack();
        EXPECT_EQ(main->calls.back, test.mainBacks);
        EXPECT_EQ(top->calls.back, test.topBacks);
        EXPECT_EQ(controller->FoundScreen<fidgo::ScreenMessageExit>()->IsShowed(), test.exitOpens);
    }

    // The default answer opens the exit confirmation.
    controller->FoundScreen<fidgo::ScreenMessageExit>()->Hide();
    // Continues with the screens of the last case, in which neither Main nor Top was shown. The
    // confirmation that case opened had to be hidden first, or the final check would prove
    // nothing.
    ScreenB* main = controller->FoundScreen<ScreenB>();
    main->ignoreLastScreen = false;
    main->defaultBack = true;
    controller->ShowScreen(main, false);
    PressBack();
    EXPECT_TRUE(controller->FoundScreen<fidgo::ScreenMessageExit>()->IsShowed());
}

TEST_F(GUIControllerTest, ShowWithHideAllKeepsScreensOfTheSameClass) {
    AddTemplate<ScreenA>("A1", ScreenLayer::Main, 0);
    AddTemplate<ScreenA>("A2", ScreenLayer::Main, 1);
    AddTemplate<ScreenB>("B", ScreenLayer::Top, 0);
    AddTemplate<ScreenC>("C", ScreenLayer::Popup, 0);
    Start();
    controller->ShowScreen(Screen(0), false);
    controller->PushScreen<ScreenB>(false);
    ScreenC* hidden = controller->FoundScreen<ScreenC>();

    // Screens of the class being shown are spared, so A1 stays. Indexes 0 and 1 still mean A1 and
    // A2 after sorting, because the Main layer comes before Top and Popup.
    controller->ShowScreen(As<ScreenA>(1), true);
    EXPECT_TRUE(As<ScreenA>(0)->IsShowed());
    EXPECT_TRUE(As<ScreenA>(1)->IsShowed());
    EXPECT_FALSE(controller->FoundScreen<ScreenB>()->IsShowed());
    EXPECT_EQ(controller->FoundScreen<ScreenB>()->calls.hide, 1);
    EXPECT_EQ(hidden->calls.hide, 0) << "only shown screens are hidden";
    // B was pushed, so hiding all has to empty the stack as well.
    EXPECT_EQ(controller->CountScreenInStack(), 0);
}

TEST_F(GUIControllerTest, TheStackRenumbersItsScreensAndPopShowsTheNewTop) {
    AddTemplate<ScreenA>("a", ScreenLayer::Popup, 40);
    AddTemplate<ScreenB>("b", ScreenLayer::Popup, 40);
    AddTemplate<ScreenC>("c", ScreenLayer::Popup, 40);
    Start();
    auto* a = controller->FoundScreen<ScreenA>();
    auto* b = controller->FoundScreen<ScreenB>();
    auto* c = controller->FoundScreen<ScreenC>();

    controller->PushScreen(a, false);
    // The flag true leaves the screens below visible; the later push of c with false hides both a
    // and b.
    controller->PushScreen(b, true);
    EXPECT_TRUE(a->IsShowed());
    EXPECT_TRUE(b->IsShowed());
    EXPECT_EQ(b->OffsetZ(), 0);
    EXPECT_EQ(a->OffsetZ(), 1);
    EXPECT_EQ(controller->GetTopPopupScreen(), b);

    controller->PushScreen<ScreenC>(false);
    EXPECT_FALSE(a->IsShowed());
    EXPECT_FALSE(b->IsShowed());
    EXPECT_EQ(controller->CountScreenInStack(), 3);
    // The top of the stack gets offset 0 and each screen below it one more, which replaces the 40
    // given at registration.
    EXPECT_EQ((std::vector<int>{c->OffsetZ(), b->OffsetZ(), a->OffsetZ()}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Order(), (Strings{"c(Clone)", "b(Clone)", "a(Clone)"}));

    controller->PopScreen();
    EXPECT_FALSE(c->IsShowed());
    EXPECT_TRUE(b->IsShowed());
    // Pop shows only the new top: a stays hidden, although it was visible under b before c was
    // pushed.
    EXPECT_FALSE(a->IsShowed());
    EXPECT_EQ(b->calls.hide, 1);
    EXPECT_EQ(controller->GetTopPopupScreen(), b);

    controller->PopScreen();
    EXPECT_TRUE(a->IsShowed());
    controller->PopScreen();
    controller->PopScreen();  // empty: nothing happens
    EXPECT_EQ(controller->GetTopPopupScreen(), nullptr);
    // One hide came from the push of c and one from a's own pop.
    EXPECT_EQ(a->calls.hide, 2);
}

TEST_F(GUIControllerTest, HideAllReachesHiddenScreensAndHideScreenEventsOnlyShownOnes) {
    AddTemplate<ScreenA>("A", ScreenLayer::Main, 0);
    AddTemplate<ScreenB>("B", ScreenLayer::Main, 1);
    Start();
    auto* a = controller->FoundScreen<ScreenA>();
    auto* b = controller->FoundScreen<ScreenB>();
    controller->PushScreen(a, false);
    controller->HideAll();
    EXPECT_EQ(a->calls.hide, 1);
    // b was never shown, yet HideAll hides it too, unlike a show that hides the others.
    EXPECT_EQ(b->calls.hide, 1);
    EXPECT_EQ(controller->CountScreenInStack(), 0);

    controller->ShowScreen(b, false);
    controller->PushScreen(a, true);
    a->SetOffsetZ(60);  // a sort would now put a last
    controller->HideScreenEvents();
    EXPECT_FALSE(a->IsShowed());
    EXPECT_FALSE(b->IsShowed());
    // Two hides came from HideAll and two from this call, one for each shown screen.
    EXPECT_EQ(a->calls.hide + b->calls.hide, 4);
    // HideScreenEvents leaves the stack alone and does not sort, so the new offset of a has no
    // effect until HideScreen below.
    EXPECT_EQ(controller->CountScreenInStack(), 1);
    EXPECT_EQ(Order(), (Strings{"A(Clone)", "B(Clone)"}));
    controller->HideScreen<ScreenB>();
    EXPECT_EQ(b->calls.hide, 3) << "hiding a hidden screen hides it again";
    EXPECT_EQ(Order(), (Strings{"B(Clone)", "A(Clone)"}));
}

TEST_F(GUIControllerTest, OnShowComesOneFrameAfterEveryShow) {
    AddTemplate<ScreenA>("A", ScreenLayer::Main, 0);
    Start();
    auto* a = controller->FoundScreen<ScreenA>();
    controller->ShowScreen<ScreenA>(false);
    controller->ShowScreen<ScreenA>(false);
    // Two shows in one frame are not merged: each brings its own OnShow, and both arrive in the
    // next frame.
    EXPECT_EQ(a->calls.show, 0);
    Frames(1);
    EXPECT_EQ(a->calls.show, 2);
    Frames(3);
    EXPECT_EQ(a->calls.show, 2);

    // Hidden (and so deactivated) before its next frame, a screen never gets its OnShow.
    controller->ShowScreen(a, false);
    controller->HideScreen(a);
    Frames(2);
    EXPECT_EQ(a->calls.show, 2);
}

TEST_F(GUIControllerTest, LookupIsByExactTypeAndMissingScreensAreReported) {
    AddTemplate<ScreenADerived>("Derived", ScreenLayer::Main, 0);
    AddTemplate<ScreenA>("A", ScreenLayer::Main, 0);
    Start();
    // ScreenADerived stands first in the list, so a lookup that also accepted derived classes
    // would return Screen(0).
    EXPECT_EQ(controller->FoundScreen<ScreenA>(), Screen(1));
    EXPECT_EQ(controller->FoundScreen(typeid(ScreenADerived)), Screen(0));
    EXPECT_EQ(controller->FoundScreen<ScreenMissing>(), nullptr);
    // A failed lookup alone is silent; the show, hide and push below each log one warning, three
    // in all.
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Warning), 0);

    controller->ShowScreen<ScreenMissing>(false);
    controller->HideScreen<ScreenMissing>();
    controller->PushScreen<ScreenMissing>(true);
    EXPECT_EQ(Logs().Count("Screen game_ui_test.ScreenMissing not found!"), 3);
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Warning), 3);
    // A push that finds no screen leaves the stack unchanged.
    EXPECT_EQ(controller->CountScreenInStack(), 0);
}

}  // namespace
}  // namespace game_ui_test
