// The text table over any text: the asset is loaded as the game loads it, in every language,
// and every entry is looked up by its position, some by their keys. Nothing may crash or stall.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "game/localization/DTextSource.h"

namespace {

// A text source whose table is the fuzz input, written where the assets are looked for.
class FuzzTable {
public:
    FuzzTable() {
        std::filesystem::create_directories(fuzz::FuzzWorld::Get().Scratch() / "data");
        _source = engine::GameObject::Create("texts")->AddComponent<fidgo::DTextSource>();
        _source->resource = "FuzzTable";
        _source->runtimeLanguageDefinition = false;
    }
    fidgo::DTextSource& Load(const std::string& text, const std::string& language) {
        const auto previous = engine::Assets::DataDirectory();
        engine::Assets::SetDataDirectory(fuzz::FuzzWorld::Get().Scratch() / "data");
        std::ofstream(fuzz::FuzzWorld::Get().Scratch() / "data" / "FuzzTable.xml", std::ios::binary | std::ios::trunc) << text;
        _source->ChangeLanguage(language);
        engine::Assets::SetDataDirectory(previous);
        return *_source;
    }

private:
    fidgo::DTextSource* _source;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld::Get();
    static FuzzTable table;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* language : {"EN", "RU", "CN", "JP", "DE", "PT"}) {
        fidgo::DTextSource& source = table.Load(text, language);
        for (int i = 0; i <= source.KeysTotal(); ++i) source.GetLocalText(i);
        source.GetLocalText("name_player");
        source.GetLocalText("name_player", {"menu", "short"});
        if (source.KeysTotal() > static_cast<int>(size)) std::abort();
    }
    return 0;
}
