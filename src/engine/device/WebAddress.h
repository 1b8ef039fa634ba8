#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An address the browser may be asked to open, read strictly: "https://" (the scheme in any
// case), a host name, then an optional path, query and fragment. Anything else is no address:
//   - more than MAX_LENGTH bytes, or any byte that is not printable ASCII (controls, spaces,
//     zero bytes, bidirectional marks, line separators, other UTF-8, invalid UTF-8);
//   - user info ("https://trusted@evil/"), a port, an empty host;
//   - a host that is not dot-separated labels of letters, digits and hyphens (punycode
//     "xn--" labels are such), a label that starts or ends with a hyphen or is over 63 bytes,
//     a host of one label ("localhost") or with a numeric last label (IPv4 addresses in any
//     notation), and the name "localhost" under any domain;
//   - in the rest, characters outside A-Z a-z 0-9 - . _ ~ / ? # % = & + , : @, or a "%" not
//     followed by two hex digits.
class WebAddress {
public:
    static constexpr std::size_t MAX_LENGTH = 2048;

    static std::optional<WebAddress> Parse(std::string_view text);

    // The host in lower case.
    const std::string& Host() const { return _host; }
    // The address as it is opened: "https://", the host in lower case, the rest as given.
    std::string ToString() const { return "https://" + _host + _rest; }

private:
    std::string _host;
    std::string _rest;
};

}  // namespace engine
