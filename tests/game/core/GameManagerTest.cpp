/*
 * Drives the game manager through the engine fixture: state changes and their listeners, the
 * choice between menu and game at start-up, music across world loads, and the runtime
 * configuration. A null sound player and two registered worlds give the manager something to act
 * on. A test calls the manager, steps frames, then reads counters on the fake menu and game or the
 * voices the player holds. Menus and games open at frame ends and after world loads, so the number
 * of frames stepped before an expectation is part of what is checked.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Time.h"
#include "game/core/ConfigAsset.h"
#include "game/core/GameManager.h"
#include "game/core/IGame.h"
#include "game/core/IMenu.h"
#include "support/EngineFixture.h"

namespace {

using fidgo::GameManager;
using fidgo::StateGameEnum;

// Keeps repeated states as separate entries, so a second notification of the same state can be
// told from none.
class StateRecorder : public fidgo::IChangeState {
public:
    std::vector<StateGameEnum> seen;
    void OnChangeState(StateGameEnum newState) override { seen.push_back(newState); }
};

// Counts launches and does nothing else, so the state read after a launch is the manager's own
// doing.
class FakeGame : public engine::Component, public fidgo::IGame {
public:
    int starts = 0;
    void StartGame() override { ++starts; }
};

class FakeMenu : public engine::Component, public fidgo::IMenu {
public:
    int starts = 0;
    // Frame of the latest StartMenu call, 0 until there is one; it lets a test check when the menu
    // opened, not only that it did.
    std::int64_t frame = 0;
    void StartMenu() override {
        ++starts;
        frame = engine::Time::FrameCount();
    }
};

class GameManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A new player for each test, so voices and pauses left by one test cannot reach the next.
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
        Engine().RegisterWorld(GameManager::LOADING_WORLD, [] {});
        // The builder runs on each load and makes new fakes with counters at 0, so a test must
        // look the menu or game up again after loading.
        Engine().RegisterWorld(GameManager::GAME_WORLD, [] {
            engine::GameObject::Create("menu")->AddComponent<FakeMenu>();
            engine::GameObject::Create("game")->AddComponent<FakeGame>();
        });
    }
    // The cast holds only while the player installed by SetUp is in place; a test that installs
    // another kind must not call this.
    engine::NullSoundPlayer& Sound() { return static_cast<engine::NullSoundPlayer&>(engine::SoundPlayer::Get()); }
};

TEST_F(GameManagerTest, EverySetNotifiesListenersOnceEachInOrder) {
    GameManager* manager = GameManager::Instance();
    StateRecorder first, second;
    manager->AddStateListener(&first);
    manager->AddStateListener(&second);
    // Registering the same listener again must not double its calls: the three sets below leave
    // three entries, not six.
    manager->AddStateListener(&first);
    manager->SetStateGame(StateGameEnum::Menu);
    // Setting the current state again still notifies, hence Menu twice in the expected list.
    manager->SetStateGame(StateGameEnum::Menu);
    manager->SetStateGame(StateGameEnum::Game);
    EXPECT_EQ(first.seen, (std::vector<StateGameEnum>{StateGameEnum::Menu, StateGameEnum::Menu, StateGameEnum::Game}));
    EXPECT_EQ(second.seen, first.seen);
    // Takes the recorder off the state notifications too: Pause reaches only the second one, and
    // the first stays at three entries.
    manager->RemoveProgressListener(&first);
    manager->SetStateGame(StateGameEnum::Pause);
    EXPECT_EQ(first.seen.size(), 3u);
    EXPECT_EQ(second.seen.back(), StateGameEnum::Pause);
}

TEST_F(GameManagerTest, OutsideDevelopmentTheDebugStartStateIsIgnored) {
    struct Case {
        bool development;
        StateGameEnum requested;
        StateGameEnum expected;
        bool debug;
    };
    // Both rows request Game with the debug flag on and differ only in the build kind: outside
    // development the result is Menu with debug off, in development the request is honoured.
    for (const Case& c : {Case{false, StateGameEnum::Game, StateGameEnum::Menu, false},
                          Case{true, StateGameEnum::Game, StateGameEnum::Game, true}}) {
        Engine().SetDevelopment(c.development);
        GameManager* manager = GameManager::Instance();
        manager->Init(true, c.requested, engine::AudioClip(), 1.0f, nullptr);
        EXPECT_EQ(manager->CurrentStateGame(), c.expected);
        EXPECT_EQ(manager->IsDebug(), c.debug);
        EXPECT_EQ(manager->IdMusic(), -1);  // no clip, no music
    }
}

TEST_F(GameManagerTest, GlobalMusicSurvivesWorldLoads) {
    GameManager* manager = GameManager::Instance();
    manager->Init(false, StateGameEnum::Menu, engine::AudioClip("music_menu"), 0.6f, nullptr);
    // Stops the test here on -1, the id for no music, because the voice lookup below needs a real
    // id.
    ASSERT_NE(manager->IdMusic(), -1);
    const auto& voice = Sound().Voices().at(manager->IdMusic());
    EXPECT_TRUE(voice.music && voice.loop && voice.keep);
    EXPECT_FLOAT_EQ(voice.volume, 0.6f);
}

TEST_F(GameManagerTest, TheGlobalMusicComesBackWithEachMenu) {
    // The world is loaded before the manager is first accessed, so the first-launch routine finds
    // a menu to open.
    Engine().LoadWorldNow(GameManager::GAME_WORLD);
    GameManager* manager = GameManager::Instance();
    manager->Init(false, StateGameEnum::Menu, engine::AudioClip("music_menu"), 0.6f, nullptr);
    const int first = manager->IdMusic();
    Frames(2);  // the first menu opens on the music that already plays
    ASSERT_EQ(engine::FindObjectOfType<FakeMenu>()->starts, 1);
    // The same id shows that opening the first menu did not start the track a second time.
    EXPECT_EQ(manager->IdMusic(), first);
    EXPECT_TRUE(Sound().IsPlaying(first));

    // A match replaces it with its own, which its end pauses; then the next menu.
    const int match = Sound().PlayMusic(engine::AudioClip("music_arena"), 1, true, false);
    Sound().PauseAllMusic();
    // Arms the manager for the next world load, so it has to be called before that load completes.
    // The manager outlives the load, which is why the pointer is still used below.
    manager->RestoreMenu();
    Engine().LoadWorld(GameManager::GAME_WORLD);
    // One frame completes the load at its end; the end of the second opens the new world's menu.
    Frames(2);
    ASSERT_EQ(engine::FindObjectOfType<FakeMenu>()->starts, 1);
    EXPECT_FALSE(Sound().IsPlaying(match));
    // The first voice was paused with the rest, and the manager starts a new one instead of
    // resuming it. Clip and volume must match what Init was given, so the manager has to remember
    // both.
    EXPECT_NE(manager->IdMusic(), first);
    ASSERT_TRUE(Sound().IsPlaying(manager->IdMusic()));
    const auto& voice = Sound().Voices().at(manager->IdMusic());
    EXPECT_EQ(voice.clip.name, "music_menu");
    EXPECT_FLOAT_EQ(voice.volume, 0.6f);
    EXPECT_TRUE(voice.keep);
}

TEST_F(GameManagerTest, FirstFrameOpensTheMenuOrTheGameAtItsEnd) {
    Engine().LoadWorldNow(GameManager::GAME_WORLD);
    // Called for its effect: the first access creates the manager, and its first-launch routine
    // opens the menu even without Init.
    GameManager::Instance();
    auto* menu = engine::FindObjectOfType<FakeMenu>();
    Frames(1);
    EXPECT_EQ(menu->starts, 1);
    Frames(3);
    EXPECT_EQ(menu->starts, 1);

    // A development build that starts in Game launches the match instead.
    Engine().SetDevelopment(true);
    // Only a new manager runs the first-launch routine again. The frame after this lets the
    // destruction take effect; otherwise the next access could return the old instance. The world
    // stays loaded, so the menu pointer remains usable.
    engine::GameObject::Destroy(GameManager::Instance()->GetGameObject());
    Frames(1);
    // Init comes before the next frame is stepped, because the routine picks menu or game at that
    // frame's end.
    GameManager::Instance()->Init(true, StateGameEnum::Game, engine::AudioClip(), 1, nullptr);
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<FakeGame>()->starts, 1);
    EXPECT_EQ(menu->starts, 1);
}

TEST_F(GameManagerTest, RestoreMenuReactsToExactlyTheNextWorldLoad) {
    GameManager* manager = GameManager::Instance();
    Frames(2);  // the first-launch routine has found no menu
    EXPECT_EQ(Logs().Count(GameManager::NO_MENU_MESSAGE), 1);

    manager->SetStateGame(StateGameEnum::Pause);
    manager->LoadSimpleGame();
    Frames(1);
    EXPECT_EQ(manager->CurrentStateGame(), StateGameEnum::Pause);  // loading does not change it

    manager->RestoreMenu();
    EXPECT_EQ(manager->CurrentStateGame(), StateGameEnum::Menu);
    Engine().LoadWorld(GameManager::GAME_WORLD);
    Frames(1);  // loaded at the end of this frame
    auto* menu = engine::FindObjectOfType<FakeMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->starts, 0);
    // Taken right after the load, before the menu opens: if this reads 5, the menu must record 6.
    const auto loadedFrame = engine::Time::FrameCount();
    Frames(1);
    EXPECT_EQ(menu->starts, 1);
    EXPECT_EQ(menu->frame, loadedFrame + 1);  // the end of the new world's first frame

    Engine().LoadWorld(GameManager::GAME_WORLD);
    Frames(3);
    // Looked up again because the load replaced the earlier menu. Its count of 0 shows that the
    // previous load used up the RestoreMenu request.
    EXPECT_EQ(engine::FindObjectOfType<FakeMenu>()->starts, 0);  // one shot
}

TEST_F(GameManagerTest, MissingGameIsLoggedAndTheStateStays) {
    GameManager* manager = GameManager::Instance();
    // No world with a game is loaded yet, so there is nothing to launch; the state becomes Game
    // all the same.
    manager->StartGame(StateGameEnum::Game);
    EXPECT_EQ(manager->CurrentStateGame(), StateGameEnum::Game);
    EXPECT_EQ(Logs().Count(GameManager::NO_GAME_MESSAGE), 1);

    // Arms the launch for the next world load, much as RestoreMenu does for the menu.
    manager->ActivateSimpleGameOnScene();
    Engine().LoadWorld(GameManager::GAME_WORLD);
    Frames(2);
    EXPECT_EQ(engine::FindObjectOfType<FakeGame>()->starts, 1);
    EXPECT_EQ(manager->CurrentStateGame(), StateGameEnum::Game);
}

// A data directory of its own, with no configuration in it until a test writes one.
class EmptyDataDirectory {
public:
    // The previous directory is saved before it is replaced, so the destructor can put it back.
    EmptyDataDirectory() : _previous(engine::Assets::DataDirectory()) {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "fidgo-config-XXXXXX").string();
        _root = ::mkdtemp(pattern.data());
        // An output file stream does not create directories, so WriteConfig depends on this one
        // existing.
        std::filesystem::create_directory(_root / "config");
        engine::Assets::SetDataDirectory(_root);
        Forget();
    }
    ~EmptyDataDirectory() {
        engine::Assets::SetDataDirectory(_previous);
        Forget();
        // The overload taking an error code does not report a failed removal by throwing, which
        // would end the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    void WriteConfig(const std::string& name, const std::string& json) const {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the method returns.
        std::ofstream(_root / "config" / (name + ".json"), std::ios::trunc) << json;
    }

private:
    // Runs after each switch of directory, so that nothing read from the earlier one is served for
    // the new one.
    static void Forget() {
        engine::Assets::ClearCache();
        fidgo::ConfigAsset<fidgo::RuntimeConsoleConfig>::Unload();
    }
    std::filesystem::path _previous;
    std::filesystem::path _root;
};

TEST_F(GameManagerTest, RuntimeConfigIsRetriedWhileTheAssetIsMissing) {
    EmptyDataDirectory data;
    GameManager* manager = GameManager::Instance();
    manager->Init(false, StateGameEnum::Menu, engine::AudioClip(), 1, nullptr);
    EXPECT_EQ(manager->RuntimeConfig(), nullptr);
    EXPECT_EQ(manager->RuntimeConfig(), nullptr) << "still missing";

    // No cache is cleared between the failed reads and the next one, so a miss must not be
    // remembered.
    data.WriteConfig(fidgo::RuntimeConsoleConfig::ASSET_NAME, R"({"DisableLogs": false, "FakeAds": true, "UnlockAll": true})");
    const auto loaded = manager->RuntimeConfig();
    ASSERT_NE(loaded, nullptr) << "read once the asset is there";
    EXPECT_TRUE(loaded->FakeAds);
    EXPECT_TRUE(loaded->UnlockAll);
    EXPECT_EQ(manager->RuntimeConfig(), loaded) << "and kept from then on";
}

TEST_F(GameManagerTest, RuntimeConfigGivenAtInitIsTheOneRead) {
    EmptyDataDirectory data;
    // The file says false and the object given to Init says true; comparing pointers shows that
    // the object wins.
    data.WriteConfig(fidgo::RuntimeConsoleConfig::ASSET_NAME, R"({"FakeAds": false})");
    auto config = std::make_shared<fidgo::RuntimeConsoleConfig>();
    config->FakeAds = true;
    GameManager* manager = GameManager::Instance();
    manager->Init(false, StateGameEnum::Menu, engine::AudioClip(), 1, config);
    EXPECT_EQ(manager->RuntimeConfig(), config);
}

}  // namespace
