/*
 * Opens the main menu in two steps, StartAction to set the match up and EndAction to show the
 * screens and start the camera animation. StartMenu hands both to the loading screen, or runs them
 * itself in the same order when there is none.
 */
#include "game/core/MainMenuGame.h"

#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenFakeLoading.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenTop.h"

namespace fidgo {

void MainMenuGame::StartAction() { GameManager::Instance()->StartGame(StateGameEnum::Menu); }

void MainMenuGame::EndAction() {
    GUIController* screens = GUIController::Instance();
    if (ScreenMenu* menu = screens->FoundScreen<ScreenMenu>()) screens->ShowScreen(menu, false);
    if (ScreenTop* top = screens->FoundScreen<ScreenTop>()) screens->ShowScreen(top, false);
    FidgoGame* game = FidgoGame::Instance();
    // Each link from the match to the camera follower may be null; the animation is then skipped
    // and the menu still opens.
    if (CameraController* camera = game ? game->CameraController() : nullptr) {
        if (CameraFollow* follow = camera->CameraFallow()) follow->StartAnim();
    }
}

void MainMenuGame::StartMenu() {
    GUIController* screens = GUIController::Instance();
    ScreenFakeLoading* loading = screens->FoundScreen<ScreenFakeLoading>();
    if (loading == nullptr) {
        // No loading screen to wait behind: set the match up and open the menu at once.
        StartAction();
        EndAction();
        return;
    }
    // Both actions are static, so the loading screen keeps no pointer to this component.
    loading->Init(_fakeTimeValue, _startSliderValue, &MainMenuGame::StartAction, &MainMenuGame::EndAction);
    screens->ShowScreen(loading, false);
}

}  // namespace fidgo
