#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ListenerList.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/profile/DefaultProfile.h"
#include "game/profile/GameData.h"
#include "game/profile/ILanguageListener.h"
#include "game/profile/IMoneyListener.h"
#include "game/profile/TypeLanguageEnum.h"
#include "game/profile/TypeSkinEnum.h"

namespace fidgo {

// The profile store: owns the live profile (GameData), reads it from and writes it to the save
// file "<profile name>.json" in the Storage directory, applies the volumes to the sound player
// and tells listeners when the money or the language changes. It survives world loads. Every
// other part of the game reads the profile through it and changes it only through it.
//
// Start-up: Init hands it the profile name, the wipe flag, the starting profile and the device
// language; the profile is read in the store's Start (Clear when wiping, else Load).
//
// Changes are saved one second of game time later (DefferSave), coalesced: any number of changes
// within that second make one write. A failed write is logged and retried by the next save; a
// change still unsaved when the store is disabled, destroyed or told the application quits is
// written then, so no change is lost.
//
// A save file is never overwritten unless it was read. A damaged one (not Base64, not a JSON
// object) is moved aside as "<name>.json.corrupt" (numbered when one exists), an error is logged
// and the player starts from the starting profile. When it cannot be moved aside, or the file
// cannot be read at all (permissions, I/O errors, a directory in its place), or another instance
// of the game holds the profile's directory, it is left as it is: the session plays on the
// starting profile in memory and saves nothing (said once in the log). Damaged members of a
// readable file are repaired member by member (GameData::FromJson) with a warning each.
class DataManager : public Singleton<DataManager> {
public:
    static constexpr const char* DEFAULT_PROFILE_NAME = "MainProfile";
    static constexpr const char* FIRST_SESSION_KEY = "FirstSession";
    static constexpr const char* LANGUAGE_KEY = "language";
    static constexpr float DEFFER_SAVE_DELAY = 1.0f;

    // Stores the profile name, the wipe flag (forced off outside development builds) and the
    // starting profile, whose TypeLanguage becomes Russian for "RU" and English otherwise. Without
    // a starting profile (logged) a new player starts from a new record in that language.
    void Init(const std::string& profileName, bool clearProfileOnStart, std::shared_ptr<DefaultProfile> defaultProfile,
              const std::string& instanceLanguage);

    // Writes the save file now; false when the write failed (logged) or saving is refused.
    bool Save();
    // Resets the profile to the starting profile, writes it and reads it back.
    void Clear();
    // Reads the save file (or Clear when there is none), then the first-session check.
    void Load();
    // Removes the "FirstSession" preference and the save file; the live profile is kept.
    void DeleteSave();

    const GameData& GetCurrentData() const { return _data; }
    const fidgo::PlayerData& PlayerData() const { return _data.PlayerData; }
    const std::string& SaveFileName() const { return _saveFileName; }
    // The save file found at start could not be read or set aside: nothing is written this session.
    bool IsSavingRefused() const { return _savingRefused; }

    // Settings. The volume and vibration setters save at once when `autoSave`.
    float SoundValue() const { return _data.SoundValue; }
    float MusicValue() const { return _data.MusicValue; }
    bool Vibration() const { return _data.Vibration; }
    void SetSoundValue(float soundValue, bool autoSave);
    void SetMusicValue(float musicValue, bool autoSave);
    void SetVibrationValue(bool vibrationValue, bool autoSave);

    // Language: stored, the "language" preference written (0 Russian, 1 English), the text table
    // switched to "RU" or "EN", the listeners told in order; a deferred save when `autoSave`.
    TypeLanguageEnum TypeLanguage() const { return _data.TypeLanguage; }
    void SetLanguage(TypeLanguageEnum language, bool autoSave);
    bool AddLanguageListener(ILanguageListener* listener) { return _languageListeners.Add(listener); }
    bool RemoveLanguageListener(ILanguageListener* listener) { return _languageListeners.Remove(listener); }

    // Money stays within 0..PlayerData::MAX_MONEY. Every operation schedules a deferred save.
    std::int64_t Money() const { return _data.PlayerData.Money; }
    // Tells the listeners even when the value stays the same.
    void SetMoney(std::int64_t money);
    // Adds only when the total stays below MAX_MONEY; otherwise drops the addition whole.
    // Listeners are told only when the value changed.
    void AddMoney(std::int64_t money);
    bool CheckForSpend(std::int64_t money) const { return Money() >= money; }
    // False, changing nothing, when CheckForSpend fails; else subtracts (never below zero).
    bool SpendMoney(std::int64_t money);
    bool AddMoneyListener(IMoneyListener* listener) { return _moneyListeners.Add(listener); }
    bool RemoveMoneyListener(IMoneyListener* listener) { return _moneyListeners.Remove(listener); }

    // Progress. Each change schedules a deferred save; an owned skin's UnlockSkin changes nothing.
    std::int32_t LastLevel() const { return _data.PlayerData.IdLastLevel; }
    void SetIdLevel(std::int32_t id);
    void LevelUp();
    bool CheckLockSkin(TypeSkinEnum skin) const { return !_data.PlayerData.Owns(skin); }
    void UnlockSkin(TypeSkinEnum skin);
    // No ownership check.
    void SetCurrentSkin(TypeSkinEnum skin);
    // Stored as typed (the save file writes invalid UTF-8 as U+FFFD).
    void SetNewNickName(const std::string& nickName);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // Marks the profile changed and schedules DefferSave unless one is pending.
    void ScheduleSave();
    engine::Routine DefferSave();
    // Writes a change still unsaved and cancels the pending DefferSave.
    void FlushPendingSave();

    // Load, with Clear as the fallback only when `clearWhenUnusable` (Clear's own read-back must
    // not start another Clear).
    void LoadProfile(bool clearWhenUnusable);
    // The save file's profile; nullopt when there is none or it cannot be used (then moved aside,
    // or saving is refused).
    std::optional<GameData> ReadSaveFile();
    // From now on nothing is written over the save file; `why` is logged.
    void RefuseSaving(const std::string& why);
    void CheckFirstSession();
    void ApplyVolumes();
    void SetMoneyAndNotify(std::int64_t money, bool notifyWhenEqual);

    std::string _profileName = DEFAULT_PROFILE_NAME;
    std::string _saveFileName = std::string(DEFAULT_PROFILE_NAME) + ".json";
    bool _clearProfileOnStart = false;
    GameData _data;
    // The live profile holds changes that are not in the file yet.
    bool _dataDirty = false;
    bool _savingRefused = false;
    // The pending DefferSave, 0 when none.
    engine::RoutineId _saveRoutine = 0;
    std::shared_ptr<DefaultProfile> _defaultProfile;
    engine::ListenerList<IMoneyListener> _moneyListeners;
    engine::ListenerList<ILanguageListener> _languageListeners;
};

}  // namespace fidgo
