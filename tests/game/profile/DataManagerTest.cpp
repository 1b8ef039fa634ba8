/*
 * Tests the profile store: how it loads and repairs the save file, when it writes it, and when it
 * refuses to. A typical test puts a file in storage, calls StartStore, changes something, steps
 * frames and compares the file with the store's data. Ordinary changes are written about a second
 * after the first of them, so frame counts such as 59, 61 and 70 decide whether a write is due.
 * Hooks on storage and on atomic writes stand in for disk failures. The store is a single
 * instance, so loops that start it repeatedly destroy it and step a frame at the end of each pass.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Base64.h"
#include "engine/core/GameObject.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "game/localization/DLocalizationManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/DefaultProfile.h"
#include "game/profile/SaveFile.h"
#include "support/EngineFixture.h"

namespace {

using engine::Preferences;
using engine::Storage;
using fidgo::DataManager;
using fidgo::DefaultProfile;
using fidgo::GameData;
using fidgo::TypeLanguageEnum;
using fidgo::TypeSkinEnum;

constexpr const char* SAVE = "MainProfile.json";

// Several recorders can share one log, which makes the order of calls between listeners visible.
// The log is not owned and must outlive the recorder.
class MoneyRecorder : public fidgo::IMoneyListener {
public:
    explicit MoneyRecorder(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnMoneyChange(std::int64_t newMoney, std::int64_t oldMoney) override {
        _log->push_back(_name + ":" + std::to_string(oldMoney) + "->" + std::to_string(newMoney));
    }

private:
    std::vector<std::string>* _log;
    std::string _name;
};

class LanguageRecorder : public fidgo::ILanguageListener {
public:
    std::vector<TypeLanguageEnum> seen;
    void OnLanguageChange(TypeLanguageEnum newLanguage) override { seen.push_back(newLanguage); }
};

// Makes a new object on each call, so tests do not share changes. The 50 coins are the base of
// many expected sums below, such as 50 + 10 = 60.
std::shared_ptr<DefaultProfile> StartingProfile() {
    auto profile = std::make_shared<DefaultProfile>();
    profile->profileData.SoundValue = 0;
    profile->profileData.PlayerData.Money = 50;
    profile->profileData.PlayerData.UnlockSkins = {TypeSkinEnum::Skin_1, TypeSkinEnum::Skin_2};
    return profile;
}

class DataManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The null player makes no sound but still reports the global volumes, which the tests
        // read back.
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    }
    void TearDown() override {
        // Both hooks are static, so they would carry over into the next test if one stopped at a
        // failed ASSERT before clearing its own.
        engine::AtomicFile::SetStepHook({});
        Storage::SetFaultHook({});
        EngineFixture::TearDown();
    }

    // The store as start-up leaves it, after its first frame has read the profile.
    DataManager* StartStore(std::shared_ptr<DefaultProfile> profile = StartingProfile(), const std::string& language = "EN",
                            bool clear = false) {
        DataManager* store = DataManager::Instance();
        store->Init("MainProfile", clear, std::move(profile), language);
        Frames(1);
        return store;
    }

    // Encodes the text as the store does, so tests can write plain JSON.
    static void WriteSave(const std::string& json) { ASSERT_TRUE(Storage::Write(SAVE, engine::Base64::Encode(json))); }
    static GameData Saved() {
        // Reads the file itself rather than the store's memory. A missing or unreadable file fails
        // the expectation and gives a default record, so the caller's comparisons still have
        // something to work on.
        const auto data = fidgo::SaveFile::Decode(Storage::Read(SAVE).value_or(""), {});
        EXPECT_TRUE(data.has_value()) << "no readable save file";
        return data.value_or(GameData());
    }
    static float SoundVolume() { return engine::SoundPlayer::Get().GlobalSoundVolume(); }
};

TEST_F(DataManagerTest, FirstLaunchWritesTheStartingProfileInTheDeviceLanguageAndReadsItBack) {
    // German stands for a device language the game does not offer, which falls back to English.
    const std::pair<const char*, TypeLanguageEnum> cases[] = {
        {"RU", TypeLanguageEnum::Russian}, {"EN", TypeLanguageEnum::English}, {"DE", TypeLanguageEnum::English}};
    for (const auto& [code, language] : cases) {
        SCOPED_TRACE(code);
        // The previous pass left a save file and preferences behind; without clearing them this
        // would not be a first launch.
        ASSERT_TRUE(Storage::Delete(SAVE));
        Preferences::DeleteAll();
        Logs().Clear();
        DataManager* store = StartStore(StartingProfile(), code);

        GameData expected = StartingProfile()->profileData;
        // The language is the one member in which the written profile differs from the starting
        // one.
        expected.TypeLanguage = language;
        EXPECT_EQ(Saved(), expected);
        EXPECT_EQ(store->GetCurrentData(), expected);
        EXPECT_EQ(store->Money(), 50);
        EXPECT_EQ(SoundVolume(), 0.0f);
        EXPECT_EQ(Preferences::GetInt(DataManager::FIRST_SESSION_KEY), 1);
        EXPECT_GE(Logs().Count("Set default quality"), 1);
        EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 0);
        store->CloseWindowAndDestroy();
        Frames(1);
    }
}

TEST_F(DataManagerTest, TheFileIsOneLineOfBase64JsonStartingWithVersion) {
    StartStore();
    ASSERT_TRUE(Storage::Exists("MainProfile.json"));
    const std::string file = *Storage::Read("MainProfile.json");
    EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);
    const auto json = engine::Base64::Decode(file);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->find('\n'), std::string::npos);
    // The ordered variant keeps members as they stand in the file. The plain json type sorts its
    // keys, so its first key would say nothing about the file.
    const auto parsed = nlohmann::ordered_json::parse(*json);
    ASSERT_TRUE(parsed.is_object());
    EXPECT_EQ(parsed.begin().key(), "Version");
}

TEST_F(DataManagerTest, LoadsTheSavedProfileAndAppliesItsVolumes) {
    // Skins are stored as numbers from zero: 0 is Skin_1 and 5 is Skin_6.
    WriteSave(R"({"SoundValue":0.5,"MusicValue":0,"PlayerData":{"Money":77,"IdLastLevel":3,"UnlockSkins":[0,5]}})");
    const std::string before = *Storage::Read(SAVE);
    DataManager* store = StartStore();
    EXPECT_EQ(store->Money(), 77);
    EXPECT_EQ(store->LastLevel(), 3);
    EXPECT_EQ(store->PlayerData().NickName, "");
    // CheckLockSkin returns true for a skin that is still locked: Skin_6 is in the saved list and
    // Skin_2 is not.
    EXPECT_FALSE(store->CheckLockSkin(TypeSkinEnum::Skin_6));
    EXPECT_TRUE(store->CheckLockSkin(TypeSkinEnum::Skin_2));
    EXPECT_EQ(SoundVolume(), 0.5f);
    EXPECT_EQ(engine::SoundPlayer::Get().GlobalMusicVolume(), 0.0f);
    EXPECT_EQ(Preferences::GetInt(DataManager::FIRST_SESSION_KEY), 1);
    Frames(120);
    // Two seconds pass without a write, so loading alone does not count as a change. A rewrite
    // would show, because the text above leaves out members such as Version.
    EXPECT_EQ(Storage::Read(SAVE), before);
}

TEST_F(DataManagerTest, ChangesWithinOneSecondMakeOneWriteHoldingThemAll) {
    DataManager* store = StartStore();
    // With the file gone, its existence later proves that a new write took place.
    ASSERT_TRUE(Storage::Delete(SAVE));
    store->AddMoney(10);
    Frames(30);
    store->SetNewNickName("Ann");
    store->UnlockSkin(TypeSkinEnum::Skin_9);
    // Together with the 30 frames above this makes 59, one short of a second since AddMoney. The
    // two later changes must not restart the wait, so the two frames that follow are enough for
    // the write.
    Frames(29);
    EXPECT_FALSE(Storage::Exists(SAVE));
    Frames(2);
    ASSERT_TRUE(Storage::Exists(SAVE));
    EXPECT_EQ(Saved().PlayerData.Money, 60);
    EXPECT_EQ(Saved().PlayerData.NickName, "Ann");
    EXPECT_TRUE(Saved().PlayerData.Owns(TypeSkinEnum::Skin_9));

    ASSERT_TRUE(Storage::Delete(SAVE));
    // Three quiet seconds: once the changes are written, nothing is saved again until something
    // else changes.
    Frames(180);
    EXPECT_FALSE(Storage::Exists(SAVE));
    // The next change starts a new second.
    store->LevelUp();
    Frames(61);
    EXPECT_EQ(Saved().PlayerData.IdLastLevel, 1);
}

TEST_F(DataManagerTest, OperationsThatChangeNothingStillSaveUnlessTheyAreRefused) {
    struct Case {
        const char* name;
        void (*operation)(DataManager&);
        bool saves;
    };
    // The rows draw the line between a change and a refusal. Adding too much money leaves the
    // balance alone yet still asks for a save, while a spend that is too large or a skin already
    // owned does not. The last two rows turn saving off through their second argument.
    const Case cases[] = {
        {"AddMoney(0)", [](DataManager& s) { s.AddMoney(0); }, true},
        {"AddMoney over the cap", [](DataManager& s) { s.AddMoney(fidgo::PlayerData::MAX_MONEY); }, true},
        {"SpendMoney(Money + 1)", [](DataManager& s) { EXPECT_FALSE(s.SpendMoney(s.Money() + 1)); }, false},
        {"UnlockSkin of an owned skin", [](DataManager& s) { s.UnlockSkin(TypeSkinEnum::Skin_2); }, false},
        {"SetCurrentSkin of the worn skin", [](DataManager& s) { s.SetCurrentSkin(TypeSkinEnum::Skin_1); }, true},
        {"SetLanguage without autoSave", [](DataManager& s) { s.SetLanguage(TypeLanguageEnum::English, false); }, false},
        {"SetVibrationValue without autoSave", [](DataManager& s) { s.SetVibrationValue(true, false); }, false},
    };
    DataManager* store = StartStore();
    std::vector<std::string> calls;
    MoneyRecorder recorder(&calls, "m");
    store->AddMoneyListener(&recorder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Storage::Delete(SAVE));
        c.operation(*store);
        // Seventy frames are safely past the one-second delay, so a missing file means that no
        // save was asked for.
        Frames(70);
        EXPECT_EQ(Storage::Exists(SAVE), c.saves);
        EXPECT_EQ(store->Money(), 50);
    }
    // No row moves the money away from 50, so the listener must not have been called, even where a
    // save was made.
    EXPECT_TRUE(calls.empty());
}

TEST_F(DataManagerTest, MoneyStaysBelowTheCapAndNeverBelowZero) {
    DataManager* store = StartStore();
    std::vector<std::string> calls;
    MoneyRecorder first(&calls, "a"), second(&calls, "b");
    EXPECT_TRUE(store->AddMoneyListener(&first));
    EXPECT_TRUE(store->AddMoneyListener(&second));
    EXPECT_FALSE(store->AddMoneyListener(&first));

    store->AddMoney(2147483647 - 50);  // would reach the cap: dropped whole
    EXPECT_EQ(store->Money(), 50);
    // The largest amount that fits: 50 + 2147483647 - 51 = 2147483646, one below the cap. Adding 1
    // more would reach the cap and is dropped.
    store->AddMoney(2147483647 - 51);
    EXPECT_EQ(store->Money(), 2147483646);
    store->AddMoney(1);
    EXPECT_EQ(store->Money(), 2147483646);
    EXPECT_TRUE(store->CheckForSpend(2147483646));
    EXPECT_TRUE(store->SpendMoney(2147483646));
    EXPECT_EQ(store->Money(), 0);
    // Spending nothing succeeds even with an empty purse, while spending 1 is refused.
    EXPECT_TRUE(store->SpendMoney(0));
    EXPECT_FALSE(store->SpendMoney(1));
    store->SetMoney(0);  // tells even when equal
    store->AddMoney(-5);
    EXPECT_EQ(store->Money(), 0);
    // Listeners are told in the order they were added. The single pair of 0->0 entries belongs to
    // SetMoney(0); spending 0, the refused spend and adding -5 told nobody.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:50->2147483646", "b:50->2147483646", "a:2147483646->0",
                                               "b:2147483646->0", "a:0->0", "b:0->0"}));

    store->RemoveMoneyListener(&first);
    store->SetMoney(20);
    EXPECT_TRUE(store->SpendMoney(20));
    EXPECT_EQ(store->Money(), 0);
    EXPECT_EQ(calls.back(), "b:20->0");
    Frames(70);
    EXPECT_EQ(Saved().PlayerData.Money, 0);
}

TEST_F(DataManagerTest, SettingsApplyToTheSoundPlayerAndSaveAtOnceWhenAsked) {
    DataManager* store = StartStore();
    // The second argument asks for an immediate write, which is why the file is read below without
    // stepping a frame.
    store->SetSoundValue(1, true);
    store->SetMusicValue(0, true);
    store->SetVibrationValue(false, true);
    EXPECT_EQ(SoundVolume(), 1.0f);
    EXPECT_EQ(engine::SoundPlayer::Get().GlobalMusicVolume(), 0.0f);
    const GameData saved = Saved();
    EXPECT_EQ(saved.SoundValue, 1.0f);
    EXPECT_EQ(saved.MusicValue, 0.0f);
    EXPECT_FALSE(saved.Vibration);
    EXPECT_FALSE(store->Vibration());

    // Without saving, the new volume reaches the sound player at once, but the file still holds 1
    // after the usual delay has passed.
    store->SetSoundValue(0.25f, false);
    EXPECT_EQ(SoundVolume(), 0.25f);
    Frames(70);
    EXPECT_EQ(Saved().SoundValue, 1.0f);
}

TEST_F(DataManagerTest, SetLanguageTellsThePreferenceTheTextTableAndTheListeners) {
    DataManager* store = StartStore();
    // A text table that keeps the language it is told (the automatic one follows the device).
    auto* texts = engine::GameObject::Create("texts")->AddComponent<fidgo::DLocalizationManager>();
    texts->resource = fidgo::DLocalizationManager::RESOURCE_NAME;
    texts->runtimeLanguageDefinition = false;
    LanguageRecorder first, second;
    store->AddLanguageListener(&first);
    store->AddLanguageListener(&second);
    // A repeated registration must be ignored; otherwise the first recorder would see each
    // language twice.
    store->AddLanguageListener(&first);

    store->SetLanguage(TypeLanguageEnum::Russian, true);
    // Russian is stored as 0, so the default of -1 is needed to tell it from a preference that was
    // not written.
    EXPECT_EQ(Preferences::GetInt(DataManager::LANGUAGE_KEY, -1), 0);
    EXPECT_EQ(texts->Language(), "RU");
    // Removed between the two changes, so the second recorder ends with Russian alone.
    store->RemoveLanguageListener(&second);
    store->SetLanguage(TypeLanguageEnum::English, true);
    EXPECT_EQ(Preferences::GetInt(DataManager::LANGUAGE_KEY, -1), 1);
    EXPECT_EQ(texts->Language(), "EN");

    EXPECT_EQ(first.seen, (std::vector{TypeLanguageEnum::Russian, TypeLanguageEnum::English}));
    EXPECT_EQ(second.seen, std::vector{TypeLanguageEnum::Russian});
    Frames(70);
    EXPECT_EQ(Saved().TypeLanguage, TypeLanguageEnum::English);
}

TEST_F(DataManagerTest, ADamagedSaveFileIsKeptAsideAndTheStartingProfileUsed) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Builds an object with 5000 unknown members ahead of a valid PlayerData, so that its width is
    // the one thing wrong with it.
    std::string manyKeys = "{";
    for (int i = 0; i < 5000; ++i) manyKeys += "\"k" + std::to_string(i) + "\":0,";
    manyKeys += "\"PlayerData\":{\"Money\":5}}";
    const std::string damaged[] = {
        "not a save file",
        engine::Base64::Encode("[1]"),
        engine::Base64::Encode("{\"Mo"),
        "",
        // Values nested so deep, or objects so wide, that reading them could crash or stall the
        // game at every start.
        engine::Base64::Encode(R"({"PlayerData":{"Money":5,"CurrentTypeSkin":)" + deep + "}}"),
        engine::Base64::Encode(R"({"PlayerData":{"Money":5,"UnlockSkins":[)" + deep + "]}}"),
        engine::Base64::Encode(R"({"Unknown":)" + deep + R"(,"Version":"1.0","PlayerData":{"Money":5}})"),
        engine::Base64::Encode(manyKeys),
    };
    // Files put aside stay there from pass to pass, so each pass must find the next free name:
    // pass 0 uses .corrupt, pass 1 .corrupt.1, and so on.
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Storage::Write(SAVE, damaged[i]));
        Logs().Clear();
        DataManager* store = StartStore();

        const std::string aside = i == 0 ? "MainProfile.json.corrupt" : "MainProfile.json.corrupt." + std::to_string(i);
        EXPECT_EQ(Storage::Read(aside), damaged[i]);
        EXPECT_EQ(Logs().CountContaining("kept as " + aside), 1);
        // Some of these files hold 200,000 brackets; the limit makes sure a log message does not
        // carry the content along.
        for (const auto& entry : Logs().Entries()) EXPECT_LT(entry.message.size(), 300u) << entry.message.substr(0, 300);
        EXPECT_EQ(store->Money(), 50);
        // A new save file, made from the starting profile, has taken the damaged one's place.
        EXPECT_EQ(Saved(), store->GetCurrentData());
        store->CloseWindowAndDestroy();
        Frames(1);
    }
    // The first file put aside must still be intact after the later ones arrived.
    EXPECT_EQ(Storage::Read("MainProfile.json.corrupt"), damaged[0]);
}

TEST_F(DataManagerTest, ANameThatIsNotUtf8IsRepairedAndTheRestOfTheProfileKept) {
    // The first name holds a raw byte 0xFF; its literal is split because the b that follows is a
    // hex digit and would be read as part of the escape. The second is a JSON escape for half of a
    // surrogate pair, which has no UTF-8 form.
    const std::string names[] = {"Bo\xff" "b", "\\ud800"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Logs().Clear();
        WriteSave(R"({"PlayerData":{"Money":777,"IdLastLevel":4,"NickName":")" + name + R"("}})");
        DataManager* store = StartStore();
        EXPECT_EQ(store->Money(), 777);
        EXPECT_EQ(store->LastLevel(), 4);
        // These three bytes are U+FFFD, the replacement character, left where the bad part of the
        // name was.
        EXPECT_NE(store->PlayerData().NickName.find("\xEF\xBF\xBD"), std::string::npos);
        EXPECT_EQ(Logs().CountContaining("MainProfile.json: PlayerData.NickName: held bytes that are not UTF-8"), 1);
        EXPECT_FALSE(Storage::Exists("MainProfile.json.corrupt"));
        store->CloseWindowAndDestroy();
        Frames(1);
    }
}

TEST_F(DataManagerTest, ASaveFileThatCannotBeReadOrKeptAsideIsNeverWrittenOver) {
    using Operation = Storage::OperationType;
    struct Case {
        const char* name;
        std::string file;  // written as the save file's bytes, unless a directory stands there
        bool directory;
        // Returns 0 to let an operation through, or an errno value to make it fail with that
        // error.
        Storage::FaultHook fault;
        std::int64_t money;  // the session's money: the file's when it could be read
        const char* said;
    };
    const std::string damaged = "not a save file";
    const std::string readable = engine::Base64::Encode(R"({"PlayerData":{"Money":999}})");
    int reads = 0;
    const Case cases[] = {
        {"damaged, and the move aside fails", damaged, false,
         [](Operation operation, const std::string&) { return operation == Operation::Move ? EACCES : 0; }, 50,
         "could not be moved aside"},
        {"damaged, and every name aside is taken", damaged, false, {}, 50, "could not be moved aside"},
        {"without read permission", readable, false,
         [](Operation operation, const std::string& name) { return operation == Operation::Read && name == SAVE ? EACCES : 0; },
         50, "cannot be read (Permission denied)"},
        {"failing while it is read", readable, false,
         [&reads](Operation operation, const std::string& name) {
             // The counter goes up just for reads of the save file, because the conditions before
             // it are checked first. The first read succeeds and the second fails with EIO.
             return operation == Operation::Read && name == SAVE && ++reads == 2 ? EIO : 0;
         },
         50, "cannot be read"},
        {"a directory in its place", "", true, {}, 50, "cannot be read (it is a directory, not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = Storage::Directory() / SAVE;
        std::filesystem::remove_all(path);
        if (c.directory) {
            // The inner directory makes the path non-empty and serves as a marker: if it is still
            // there at the end, nothing removed or replaced the directory.
            std::filesystem::create_directories(path / "inside");
        } else {
            ASSERT_TRUE(Storage::Write(SAVE, c.file));
        }
        if (std::string(c.name).find("every name") != std::string::npos) {
            // Takes up .corrupt and then .corrupt.1 to .corrupt.9999, so the store finds no free
            // name. Constructing the stream is enough to create each empty file.
            for (int i = 0; i < 10000; ++i) {
                std::ofstream(Storage::Directory() / (std::string(SAVE) + ".corrupt" + (i ? "." + std::to_string(i) : "")));
            }
        }
        // Set after the file is in place, so the fault meets the store's operations and not the
        // preparation.
        Storage::SetFaultHook(c.fault);
        Logs().Clear();
        DataManager* store = StartStore();

        EXPECT_EQ(store->Money(), c.money);
        EXPECT_TRUE(store->IsSavingRefused());
        EXPECT_EQ(Logs().CountContaining(c.said), 1);
        EXPECT_EQ(Logs().CountContaining("nothing is saved until the game starts again"), 1);
        // Changes, deferred saves, settings saved at once and the way out write nothing.
        store->AddMoney(5);
        store->SetSoundValue(1, true);
        Frames(70);
        store->CloseWindowAndDestroy();
        Frames(1);
        // Must be cleared before the check below, since two of the hooks make reading the save
        // file fail.
        Storage::SetFaultHook({});
        if (c.directory) {
            EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
        } else {
            EXPECT_EQ(Storage::Read(SAVE), c.file);
        }
        // Clears the names for the next case. Removing a file that does not exist is no error, so
        // this can run after each case.
        for (int i = 0; i < 10000; ++i) {
            std::filesystem::remove(Storage::Directory() / (std::string(SAVE) + ".corrupt" + (i ? "." + std::to_string(i) : "")));
        }
    }
}

TEST_F(DataManagerTest, AProfileAnotherInstanceHoldsIsReadButNeverWritten) {
    WriteSave(R"({"PlayerData":{"Money":999}})");
    const std::string before = *Storage::Read(SAVE);
    Storage::SetDirectory(Storage::Directory());
    // A flock lock belongs to the open file description, so a separate open in this same process
    // conflicts with the store just as a second process would.
    const int other = ::open((Storage::Directory() / Storage::LOCK_FILE_NAME).c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    // LOCK_NB makes the call fail at once instead of waiting if the lock is already held, so the
    // test cannot hang here.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    DataManager* store = StartStore();
    EXPECT_EQ(store->Money(), 999);
    EXPECT_TRUE(store->IsSavingRefused());
    EXPECT_EQ(Logs().CountContaining("another instance of the game is playing this profile"), 1);
    store->AddMoney(5);
    Frames(70);
    // Quitting normally writes unsaved changes, so it is tried here as well as the delayed save.
    Engine().NotifyApplicationQuit();
    EXPECT_EQ(Storage::Read(SAVE), before);
    ::close(other);
}

TEST_F(DataManagerTest, DamagedMembersAreRepairedWithAWarningNamingTheField) {
    // Three things are wrong with the skins: 0 is listed twice, 12 is not a known skin, and the
    // worn skin 3 (Skin_4) is missing from the list. The repair drops the first two and adds the
    // third, giving Skin_1 and Skin_4 and three warnings. Money above the cap is cut down to it.
    WriteSave(R"({"PlayerData":{"Money":99999999999,"CurrentTypeSkin":3,"UnlockSkins":[0,0,12]}})");
    DataManager* store = StartStore();
    EXPECT_EQ(store->Money(), fidgo::PlayerData::MAX_MONEY);
    EXPECT_EQ(store->PlayerData().UnlockSkins, (std::vector{TypeSkinEnum::Skin_1, TypeSkinEnum::Skin_4}));
    EXPECT_EQ(Logs().CountContaining("MainProfile.json: PlayerData.Money:"), 1);
    EXPECT_EQ(Logs().CountContaining("MainProfile.json: PlayerData.UnlockSkins"), 3);
    EXPECT_FALSE(Storage::Exists("MainProfile.json.corrupt"));
}

TEST_F(DataManagerTest, AFailedWriteKeepsTheOldFileAndIsRetried) {
    DataManager* store = StartStore();
    const std::string before = *Storage::Read(SAVE);
    // Returning false makes that step fail, so the write breaks off partway and the old file must
    // survive whole.
    engine::AtomicFile::SetStepHook([](engine::AtomicFile::StepType step) {
        return step != engine::AtomicFile::StepType::WriteRest;
    });
    store->AddMoney(5);
    Frames(70);
    EXPECT_EQ(Storage::Read(SAVE), before);
    EXPECT_GE(Logs().CountContaining("could not be saved"), 1);

    engine::AtomicFile::SetStepHook({});
    Frames(70);
    store->AddMoney(1);
    Frames(70);
    // The failed change was kept in memory and not lost: 50 + 5 + 1 = 56.
    EXPECT_EQ(Saved().PlayerData.Money, 56);
}

TEST_F(DataManagerTest, AnUnsavedChangeIsWrittenAtQuitOrWhenTheStoreGoes) {
    DataManager* store = StartStore();
    store->AddMoney(5);
    // No frame has passed since AddMoney, so the delayed save is not yet due and quitting itself
    // must write the change.
    Engine().NotifyApplicationQuit();
    EXPECT_EQ(Saved().PlayerData.Money, 55);

    store = StartStore();
    store->SetNewNickName("Zoe");
    store->CloseWindowAndDestroy();
    Frames(1);
    EXPECT_EQ(Saved().PlayerData.NickName, "Zoe");

    // And a failed write is tried once more on the way out.
    store = StartStore();
    engine::AtomicFile::SetStepHook([](engine::AtomicFile::StepType) { return false; });
    store->LevelUp();
    // Long enough for the delayed save to be tried and to fail, which leaves the level change
    // unsaved.
    Frames(70);
    engine::AtomicFile::SetStepHook({});
    // Switching the object off is also a way out, and with the hook cleared the save tried here
    // succeeds.
    store->GetGameObject()->SetActive(false);
    EXPECT_EQ(Saved().PlayerData.IdLastLevel, 1);
}

TEST_F(DataManagerTest, TheStoreSurvivesWorldLoads) {
    DataManager* store = StartStore();
    Engine().RegisterWorld("next", [] {});
    Engine().LoadWorld("next");
    Frames(2);
    EXPECT_TRUE(DataManager::IsAwake());
    // The same pointer shows that the store was carried over, not created again by Instance().
    EXPECT_EQ(DataManager::Instance(), store);
    EXPECT_EQ(store->Money(), 50);
}

TEST_F(DataManagerTest, WipingOnStartIsForDevelopmentBuildsOnly) {
    // Both passes ask for a wipe, but it is carried out only in the development one. There the
    // save of 999 gives way to the starting 50, and the unrelated preference goes too.
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        WriteSave(R"({"PlayerData":{"Money":999}})");
        Preferences::SetInt("Other", 3);
        Engine().SetDevelopment(development);
        DataManager* store = StartStore(StartingProfile(), "EN", true);
        EXPECT_EQ(store->Money(), development ? 50 : 999);
        EXPECT_EQ(Saved().PlayerData.Money, development ? 50 : 999);
        EXPECT_EQ(Preferences::HasKey("Other"), !development);
        EXPECT_EQ(Preferences::GetInt(DataManager::FIRST_SESSION_KEY), 1);
        store->CloseWindowAndDestroy();
        Frames(1);
    }
}

TEST_F(DataManagerTest, DeleteSaveRemovesTheFileAndTheFirstSessionButKeepsTheProfile) {
    DataManager* store = StartStore();
    store->DeleteSave();
    EXPECT_FALSE(Storage::Exists(SAVE));
    EXPECT_FALSE(Preferences::HasKey(DataManager::FIRST_SESSION_KEY));
    // The profile in memory is untouched; just the file and the first-session mark are gone.
    EXPECT_EQ(store->Money(), 50);
    // Deleting again with no file present must do no harm.
    store->DeleteSave();
    EXPECT_FALSE(Storage::Exists(SAVE));
}

TEST_F(DataManagerTest, WithoutAStartingProfileANewPlayerGetsANewRecordInTheDeviceLanguage) {
    // With a null profile the store falls back to a default GameData, changing just its language,
    // and logs the lack once.
    DataManager* store = StartStore(nullptr, "RU");
    GameData expected;
    expected.TypeLanguage = TypeLanguageEnum::Russian;
    EXPECT_EQ(store->GetCurrentData(), expected);
    EXPECT_EQ(Saved(), expected);
    EXPECT_EQ(Logs().CountContaining("no starting profile"), 1);
}

TEST_F(DataManagerTest, AProfileNameThatIsNotAFileNameFallsBackToTheDefault) {
    DataManager* store = DataManager::Instance();
    // As part of a path this name would lead out of the storage directory. It is replaced as a
    // whole by the default, not trimmed to its last part.
    store->Init("../elsewhere", false, StartingProfile(), "EN");
    Frames(1);
    EXPECT_EQ(store->SaveFileName(), "MainProfile.json");
    EXPECT_TRUE(Storage::Exists(SAVE));
    EXPECT_FALSE(std::filesystem::exists(Storage::Directory().parent_path() / "elsewhere.json"));
}

TEST_F(DataManagerTest, TheShippedStartingProfileLoads) {
    const auto profile = DefaultProfile::Load();
    ASSERT_TRUE(profile);
    // The shipped profile must equal a default GameData, so a default changed in the code has to
    // be changed in the shipped data as well.
    EXPECT_EQ(profile->profileData, GameData());
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 0);
}

}  // namespace
