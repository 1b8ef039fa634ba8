/*
 * Keeps one profile in memory and mirrors it to a save file. Init must come before Start, which
 * either wipes or loads the profile; a load without a usable file falls back to the starting
 * profile. Setters change the live data first and then save, at once or through a routine that
 * gathers changes. The dirty flag links the two ways: a successful write clears it, and the
 * shutdown hooks write only while it is set. Once saving is refused, the whole session runs in
 * memory.
 */
#include "game/profile/DataManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Preferences.h"
#include "engine/device/Storage.h"
#include "game/localization/DLocalizationManager.h"
#include "game/profile/SaveFile.h"

namespace fidgo {
namespace {

constexpr const char* CORRUPT_SUFFIX = ".corrupt";

std::int64_t ClampMoney(std::int64_t money) { return std::clamp<std::int64_t>(money, 0, PlayerData::MAX_MONEY); }

float ClampVolume(float volume) {
    assert(!std::isnan(volume) && "a volume must be a number");
    // The NaN test is needed where asserts are compiled out: comparisons with NaN are false, so
    // std::clamp would pass it through to the sound player.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void DataManager::Awake() { engine::Engine::Current().MarkPersistent(*GetGameObject()); }

void DataManager::Init(const std::string& profileName, bool clearProfileOnStart,
                       std::shared_ptr<DefaultProfile> defaultProfile, const std::string& instanceLanguage) {
    // The name is checked with its suffix, as that is what reaches the storage; an empty name
    // needs its own test because the suffix hides it.
    if (engine::Storage::IsValidName(profileName + ".json") && !profileName.empty()) {
        _profileName = profileName;
    } else {
        engine::Log::Errorf("DataManager: '{}' cannot name a save file; the profile \"{}\" is used", profileName,
                            DEFAULT_PROFILE_NAME);
        _profileName = DEFAULT_PROFILE_NAME;
    }
    _saveFileName = _profileName + ".json";
    _clearProfileOnStart = clearProfileOnStart;
    _defaultProfile = std::move(defaultProfile);
    if (!_defaultProfile) {
        engine::Log::Warning("DataManager: no starting profile; a new player starts from an empty profile");
        _defaultProfile = std::make_shared<DefaultProfile>();
    }
    // Written into the starting profile itself, so each Clear brings the device language along.
    // Only the exact text "RU" selects Russian.
    _defaultProfile->profileData.TypeLanguage = instanceLanguage == "RU" ? TypeLanguageEnum::Russian
                                                                         : TypeLanguageEnum::English;
    // Guards both uses of the flag: the wipe in Start and the deletion of all preferences in
    // CheckFirstSession.
    if (!engine::Engine::Current().IsDevelopment()) _clearProfileOnStart = false;
}

void DataManager::Start() {
    if (_clearProfileOnStart) {
        Clear();
    } else {
        Load();
    }
}

// ---------------------------------------------------------------------------------------------
// The save file.

bool DataManager::Save() {
    if (_savingRefused) {
        // The change stays marked as unsaved, although no later save in this session will write
        // it.
        _dataDirty = true;
        return false;
    }
    if (engine::Storage::Write(_saveFileName, SaveFile::Encode(_data))) {
        _dataDirty = false;
        return true;
    }
    _dataDirty = true;
    engine::Log::Errorf("{}: the profile could not be saved; it stays in memory and the next save tries again",
                        _saveFileName);
    return false;
}

void DataManager::Load() { LoadProfile(true); }

void DataManager::LoadProfile(bool clearWhenUnusable) {
    if (auto data = ReadSaveFile()) {
        _data = std::move(*data);
        ApplyVolumes();
    } else if (clearWhenUnusable) {
        Clear();
    }
    // Runs whether or not a profile was read, so a new player's first-session preference is set
    // too.
    CheckFirstSession();
}

void DataManager::Clear() {
    _data = _defaultProfile ? _defaultProfile->profileData : GameData();
    // The live profile is the copy read back from the file. When the file could not be written or
    // read back, the starting profile stays live (unsaved, so the next save writes it).
    if (Save() && engine::Storage::Exists(_saveFileName)) LoadProfile(false);
    // Needed when the read-back was skipped or failed; after a successful one it sets the same
    // volumes again.
    ApplyVolumes();
}

void DataManager::RefuseSaving(const std::string& why) {
    engine::Log::Errorf("{}: {}; nothing is saved until the game starts again", _saveFileName, why);
    // Nothing in this class resets the flag, so the refusal lasts as long as the store does.
    _savingRefused = true;
}

std::optional<GameData> DataManager::ReadSaveFile() {
    // Another instance may be about to write the file: this one reads it, and only reads.
    if (engine::Storage::Lock() == engine::Storage::LockStateType::HeldElsewhere) {
        RefuseSaving("another instance of the game is playing this profile");
    }
    std::string reason;
    switch (engine::Storage::StateOf(_saveFileName, &reason)) {
        // No refusal here: with nothing to overwrite, the caller's Clear may write the first save
        // file.
        case engine::Storage::FileStateType::Missing: return std::nullopt;
        case engine::Storage::FileStateType::NotAFile:
        case engine::Storage::FileStateType::Unreadable:
            // Neither absent nor damaged: the player's progress may well be in it.
            RefuseSaving("the save file cannot be read (" + reason + "); it is left as it is and the starting profile is played");
            return std::nullopt;
        case engine::Storage::FileStateType::File: break;
    }
    const auto text = engine::Storage::Read(_saveFileName);
    // The state check above does not guarantee the read, which can still fail; the file is then
    // protected in the same way.
    if (!text) {
        RefuseSaving("the save file cannot be read; it is left as it is and the starting profile is played");
        return std::nullopt;
    }
    std::string error;
    // Problems with single members arrive through the callback and are only logged; an empty
    // result means the text as a whole could not be used, with the cause in error.
    auto data = SaveFile::Decode(*text, [this](const std::string& field, const std::string& problem) {
        if (field.empty()) {
            engine::Log::Warningf("{}: {}", _saveFileName, problem);
        } else {
            engine::Log::Warningf("{}: {}: {}", _saveFileName, field, problem);
        }
    }, &error);
    if (data) return data;
    // Moved aside before anything can write a new profile over the player's only copy; when it
    // cannot be moved, nothing may be written over it.
    if (const auto aside = engine::Storage::KeepAside(_saveFileName, CORRUPT_SUFFIX)) {
        // Saving stays allowed here, because the name is free again and Clear can write a new
        // profile under it.
        engine::Log::Errorf("{}: the save file is damaged ({}); it is kept as {} and the starting profile is used",
                            _saveFileName, error, *aside);
    } else {
        RefuseSaving("the save file is damaged (" + error +
                     ") and could not be moved aside; it is left as it is and the starting profile is played");
    }
    return std::nullopt;
}

void DataManager::CheckFirstSession() {
    // Must come before the key test below, so that a wipe also ends with the first-session key
    // written anew.
    if (_clearProfileOnStart) engine::Preferences::DeleteAll();
    if (!engine::Preferences::HasKey(FIRST_SESSION_KEY)) engine::Preferences::SetInt(FIRST_SESSION_KEY, 1);
    engine::Preferences::Save();
    engine::Log::Info("Set default quality");
}

// Does not touch the live profile, so a later save can create the file again from it.
void DataManager::DeleteSave() {
    if (engine::Preferences::HasKey(FIRST_SESSION_KEY)) engine::Preferences::DeleteKey(FIRST_SESSION_KEY);
    engine::Preferences::Save();
    if (engine::Storage::Exists(_saveFileName)) engine::Storage::Delete(_saveFileName);
}

// ---------------------------------------------------------------------------------------------
// The deferred save.

void DataManager::ScheduleSave() {
    _dataDirty = true;
    // The pending routine will write this change too, and its delay is not restarted: changes at
    // 0, 0.4 and 0.9 seconds make one write about a second after the first.
    if (_saveRoutine != 0) return;
    _saveRoutine = StartRoutine(DefferSave());
    // An inactive store runs no routines: write now rather than never.
    if (_saveRoutine == 0) Save();
}

engine::Routine DataManager::DefferSave() {
    co_await engine::WaitSeconds(DEFFER_SAVE_DELAY);
    // Cleared before saving, so that the next change starts a new routine instead of counting on
    // this finished one.
    _saveRoutine = 0;
    // An immediate Save during the wait may already have written everything; the flag then spares
    // a second write.
    if (_dataDirty) Save();
}

void DataManager::FlushPendingSave() {
    if (_saveRoutine != 0) {
        StopRoutine(_saveRoutine);
        // Left nonzero, the id would make ScheduleSave return early and no deferred save would
        // start again.
        _saveRoutine = 0;
    }
    if (_dataDirty) Save();
}

void DataManager::OnDisable() {
    FlushPendingSave();
    Singleton<DataManager>::OnDisable();
}

void DataManager::OnDestroy() { FlushPendingSave(); }

void DataManager::OnApplicationQuit() {
    FlushPendingSave();
    Singleton<DataManager>::OnApplicationQuit();
}

// ---------------------------------------------------------------------------------------------
// Settings.

void DataManager::ApplyVolumes() {
    // No automatic save: these values come from the profile being loaded or reset, and going
    // through the setters also clamps them.
    SetSoundValue(_data.SoundValue, false);
    SetMusicValue(_data.MusicValue, false);
}

void DataManager::SetSoundValue(float soundValue, bool autoSave) {
    _data.SoundValue = ClampVolume(soundValue);
    engine::SoundPlayer::Get().SetGlobalSoundVolume(_data.SoundValue);
    if (autoSave) Save();
}

void DataManager::SetMusicValue(float musicValue, bool autoSave) {
    _data.MusicValue = ClampVolume(musicValue);
    engine::SoundPlayer::Get().SetGlobalMusicVolume(_data.MusicValue);
    if (autoSave) Save();
}

void DataManager::SetVibrationValue(bool vibrationValue, bool autoSave) {
    _data.Vibration = vibrationValue;
    if (autoSave) Save();
}

// The listeners come last, so they find the profile, the preference and the text table already
// switched.
void DataManager::SetLanguage(TypeLanguageEnum language, bool autoSave) {
    _data.TypeLanguage = language;
    const bool russian = language == TypeLanguageEnum::Russian;
    engine::Preferences::SetInt(LANGUAGE_KEY, russian ? 0 : 1);
    if (DLocalizationManager* localization = DLocalizationManager::Instance()) {
        localization->ChangeLanguage(russian ? "RU" : "EN");
    }
    // Passes the stored language rather than the argument, so if a listener changes it again,
    // those after it are told the current one.
    _languageListeners.ForEach([this](ILanguageListener& listener) { listener.OnLanguageChange(_data.TypeLanguage); });
    if (autoSave) ScheduleSave();
}

// ---------------------------------------------------------------------------------------------
// Money.

void DataManager::SetMoneyAndNotify(std::int64_t money, bool notifyWhenEqual) {
    const std::int64_t oldMoney = _data.PlayerData.Money;
    _data.PlayerData.Money = ClampMoney(money);
    if (notifyWhenEqual || _data.PlayerData.Money != oldMoney) {
        // A copy, so that all listeners get the same pair of amounts even if one of them changes
        // the money during the round.
        const std::int64_t newMoney = _data.PlayerData.Money;
        _moneyListeners.ForEach([&](IMoneyListener& listener) { listener.OnMoneyChange(newMoney, oldMoney); });
    }
    ScheduleSave();
}

void DataManager::SetMoney(std::int64_t money) { SetMoneyAndNotify(money, true); }

// If the limit were 100 and the player had 90, adding 9 would give 99, but adding 10 would leave
// 90, since the total must stay below the limit. A negative amount subtracts, down to zero at
// most.
void DataManager::AddMoney(std::int64_t money) {
    const std::int64_t current = Money();
    // Money is within 0..MAX_MONEY, so neither side of the test nor the sum can overflow.
    SetMoneyAndNotify(money < PlayerData::MAX_MONEY - current ? current + money : current, false);
}

bool DataManager::SpendMoney(std::int64_t money) {
    if (!CheckForSpend(money)) return false;
    std::int64_t rest = 0;
    // The amount is at most Money() here, so only a hugely negative one can overflow, and always
    // upwards; the result is then held at the limit.
    if (__builtin_sub_overflow(Money(), money, &rest)) rest = PlayerData::MAX_MONEY;
    SetMoneyAndNotify(rest, false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Progress.

void DataManager::SetIdLevel(std::int32_t id) {
    assert(id >= 0 && "a level index is never negative");
    // Where asserts are compiled out, a negative index is stored as 0.
    _data.PlayerData.IdLastLevel = std::max(id, 0);
    ScheduleSave();
}

void DataManager::LevelUp() {
    // Stays at the largest value, because signed overflow is undefined behaviour.
    if (_data.PlayerData.IdLastLevel < std::numeric_limits<std::int32_t>::max()) ++_data.PlayerData.IdLastLevel;
    ScheduleSave();
}

void DataManager::UnlockSkin(TypeSkinEnum skin) {
    assert(IsTypeSkinCode(static_cast<int>(skin)) && "not a skin");
    // Keeps the list free of duplicates and avoids a save that would change nothing.
    if (_data.PlayerData.Owns(skin)) return;
    _data.PlayerData.UnlockSkins.push_back(skin);
    ScheduleSave();
}

void DataManager::SetCurrentSkin(TypeSkinEnum skin) {
    assert(IsTypeSkinCode(static_cast<int>(skin)) && "not a skin");
    _data.PlayerData.CurrentTypeSkin = skin;
    ScheduleSave();
}

void DataManager::SetNewNickName(const std::string& nickName) {
    _data.PlayerData.NickName = nickName;
    ScheduleSave();
}

}  // namespace fidgo
