/*
 * Keeps the device services' settings, callbacks and events in one shared DeviceState, which the
 * static methods read and change. Platform calls go to SDL, while the URL opener, the haptic
 * handler and the back key taker are replaceable callbacks. Addresses pass through WebAddress both
 * when a host is allowed and when one is opened, so the hosts to be compared come from the same
 * parser. Hosts must be allowed before OpenUrl can succeed, as the set starts empty.
 */
#include "engine/device/Device.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/device/WebAddress.h"

namespace engine {
namespace {

struct DeviceState {
    std::optional<SystemLanguage> languageOverride;
    bool keepAwake = false;
    bool backKeyDown = false;
    std::function<void()> backKeyTaker;
    std::function<bool(const std::string&)> urlOpener;
    std::set<std::string> allowedHosts;
    std::function<void()> hapticHandler;
    int haptics = 0;
    bool shown = true;
    Event<> shownEvent;
    Event<> hiddenEvent;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Takes the first variable that yields a known language. LANGUAGE may hold a list, of which only
// the first entry counts: "de:en" is parsed as "de". An entry that is not recognised moves on to
// the next variable, not to the rest of its list.
SystemLanguage FromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == 0) continue;
        std::string first(value);
        first = first.substr(0, first.find(':'));
        if (first == "C" || first == "POSIX") continue;
        const SystemLanguage language = ParseSystemLanguage(first);
        if (language != SystemLanguage::Unknown) return language;
    }
    return SystemLanguage::Unknown;
}

}  // namespace

SystemLanguage Device::Language() {
    if (State().languageOverride) return *State().languageOverride;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        SystemLanguage found = SystemLanguage::Unknown;
        // SDL ends the list with an entry whose language is null. The country is optional: "pt"
        // with "BR" is parsed as "pt_BR", without it as "pt". The whole list is a single
        // allocation, released by one SDL_free after the loop.
        for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
            std::string tag = l->language;
            if (l->country) tag += std::string("_") + l->country;
            found = ParseSystemLanguage(tag);
            if (found != SystemLanguage::Unknown) break;
        }
        SDL_free(locales);
        if (found != SystemLanguage::Unknown) return found;
    }
    return FromEnvironment();
}

void Device::SetLanguageOverride(SystemLanguage language) { State().languageOverride = language; }
void Device::ClearLanguageOverride() { State().languageOverride.reset(); }

void Device::SetKeepAwake(bool keepAwake) {
    State().keepAwake = keepAwake;
    // Without SDL's video subsystem only the flag changes, so IsKeepAwake still answers headless.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (keepAwake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
}

bool Device::IsKeepAwake() { return State().keepAwake; }

bool Device::BackKeyDown() { return State().backKeyDown; }
void Device::SetBackKeyDown(bool down) {
    // Only presses go to the taker; a release falls through and clears the flag even while a taker
    // is set.
    if (down && State().backKeyTaker) {
        // A copy: the taker may give the key back.
        const std::function<void()> taker = State().backKeyTaker;
        taker();
        return;
    }
    State().backKeyDown = down;
}

void Device::SetBackKeyTaker(std::function<void()> taker) { State().backKeyTaker = std::move(taker); }

bool Device::OpenUrl(const std::string& url) {
    const auto address = WebAddress::Parse(url);
    if (!address) {
        // The address itself may be anything: it is not repeated.
        Log::Warningf("Refused to open an address of {} bytes: not a plain https address", url.size());
        return false;
    }
    if (!State().allowedHosts.contains(address->Host())) {
        Log::Warningf("Refused to open an address on {}: the game does not link there", address->Host());
        return false;
    }
    // What was checked is what is opened.
    const std::string opened = address->ToString();
    // A replaced opener gets the address only after both checks, and its result becomes the return
    // value.
    if (State().urlOpener) return State().urlOpener(opened);
    return SDL_OpenURL(opened.c_str()) == 0;
}

bool Device::AllowAddressHost(const std::string& url) {
    const auto address = WebAddress::Parse(url);
    if (!address) return false;
    State().allowedHosts.insert(address->Host());
    return true;
}

void Device::ClearAllowedHosts() { State().allowedHosts.clear(); }

void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) { State().urlOpener = std::move(opener); }

void Device::HapticMedium() {
    // Counted even when no handler is set, so the count shows requests, not vibrations played.
    ++State().haptics;
    if (State().hapticHandler) State().hapticHandler();
}

int Device::HapticCount() { return State().haptics; }

void Device::SetHapticHandler(std::function<void()> handler) { State().hapticHandler = std::move(handler); }

bool Device::IsShown() { return State().shown; }

void Device::SetShown(bool shown) {
    if (shown == State().shown) return;
    // Stored before the event is raised, so listeners that call IsShown already see the new value.
    State().shown = shown;
    Log::Infof("Device: the game is {}", shown ? "shown" : "hidden");
    (shown ? State().shownEvent : State().hiddenEvent).Invoke();
}

Event<>& Device::Shown() { return State().shownEvent; }

Event<>& Device::Hidden() { return State().hiddenEvent; }

}  // namespace engine
