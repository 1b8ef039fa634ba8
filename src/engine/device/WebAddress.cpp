/*
 * Decides whether a text is a strict https address and splits it into a lower-case host and the
 * rest. Parse checks length, bytes and scheme first, then hands the host to IsHostName and
 * everything from the first "/", "?" or "#" to IsRest. A WebAddress is filled only after every
 * check has passed, so Parse never returns a partly valid one.
 */
#include "engine/device/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr std::string_view SCHEME = "https://";
constexpr std::size_t MAX_HOST_LENGTH = 253;
constexpr std::size_t MAX_LABEL_LENGTH = 63;

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool IsLabel(std::string_view label) {
    // The empty test must come first, since front() and back() are undefined on an empty view.
    // Empty labels come from hosts such as "a..b" or "a.com.".
    if (label.empty() || label.size() > MAX_LABEL_LENGTH || label.front() == '-' || label.back() == '-') return false;
    return std::all_of(label.begin(), label.end(), [](char c) { return IsAsciiLetterOrDigit(c) || c == '-'; });
}

bool IsNumeric(std::string_view label) {
    return std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects a host already in lower case, because the "localhost" comparison is exact.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > MAX_HOST_LENGTH) return false;
    std::size_t labels = 0;
    std::string_view last;
    for (std::size_t start = 0;;) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!IsLabel(label) || label == "localhost") return false;
        ++labels;
        last = label;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // A name of one label only resolves locally; a numeric last label makes an IPv4 address.
    return labels >= 2 && !IsNumeric(last);
}

bool IsRest(std::string_view rest) {
    if (!rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#') return false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (IsAsciiLetterOrDigit(c) || std::string_view("-._~/?#=&+,:@").find(c) != std::string_view::npos) continue;
        // The bound keeps both digits inside the text: in "/a%2" the "%" is at 2 and 4 < 4 fails,
        // so it is refused.
        if (c == '%' && i + 2 < rest.size() && IsHexDigit(rest[i + 1]) && IsHexDigit(rest[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view text) {
    if (text.size() > MAX_LENGTH || text.size() < SCHEME.size()) return std::nullopt;
    // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7E).
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; })) return std::nullopt;
    if (Lower(text.substr(0, SCHEME.size())) != SCHEME) return std::nullopt;
    const std::string_view afterScheme = text.substr(SCHEME.size());
    const std::size_t end = afterScheme.find_first_of("/?#");
    // A port or user info stays in the host here, and IsLabel then refuses its ":" or "@".
    const std::string_view host = afterScheme.substr(0, end);
    const std::string_view rest = end == std::string_view::npos ? std::string_view() : afterScheme.substr(end);
    if (!IsHostName(Lower(host)) || !IsRest(rest)) return std::nullopt;
    WebAddress address;
    address._host = Lower(host);
    // Kept as given, since paths and queries can be case-sensitive.
    address._rest = rest;
    return address;
}

}  // namespace engine
