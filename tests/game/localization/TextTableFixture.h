#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "support/EngineFixture.h"

namespace fidgo_test {

// A headless engine whose data directory is a fresh temporary folder; tests write their own
// text tables into it. The device language is pinned for each test and released afterwards.
class TextTableFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _previousData = engine::Assets::DataDirectory();
        _directory = std::filesystem::temp_directory_path() /
                     ("fidgo-texts-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(_directory);
        engine::Assets::SetDataDirectory(_directory);
        SetDevice(engine::SystemLanguage::English);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Device::ClearLanguageOverride();
        engine::Assets::SetDataDirectory(_previousData);
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }

    void SetDevice(engine::SystemLanguage language) { engine::Device::SetLanguageOverride(language); }

    // Writes data/<name>.xml; an XML declaration and a root element are added around `entries`.
    void WriteTable(const std::string& name, const std::string& entries) {
        WriteRaw(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Texts>\n" + entries + "\n</Texts>\n");
    }
    void WriteRaw(const std::string& name, const std::string& content) {
        std::ofstream(_directory / (name + ".xml"), std::ios::binary) << content;
        engine::Assets::ClearCache();
    }

private:
    std::filesystem::path _previousData;
    std::filesystem::path _directory;
};

}  // namespace fidgo_test
