// The rich-text markup over any text. The runs hold exactly the text that is shown, every run
// a stretch that differs from its neighbour, and the plain text that is shown, parsed again,
// shows itself unless pieces of it read as a tag once the tags between them are gone ("<#f" and
// "ff>" around "<#fff>"): then it shows less, never more. Text without "<" always shows itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

namespace {

std::string PlainText(const std::vector<engine::RichText::Run>& runs) {
    std::string plain;
    for (const auto& run : runs) plain += run.text;
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const auto runs = engine::RichText::Parse(markup);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].text.empty()) std::abort();
        if (i > 0 && runs[i].color == runs[i - 1].color && runs[i].link == runs[i - 1].link) std::abort();
    }
    const std::string plain = PlainText(runs);
    if (plain.size() > markup.size()) std::abort();
    if (markup.find('<') == std::string_view::npos && plain != markup) std::abort();
    const std::string again = PlainText(engine::RichText::Parse(plain));
    if (plain.find('<') == std::string::npos ? again != plain : again.size() > plain.size()) std::abort();
    return 0;
}
