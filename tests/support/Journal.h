#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The analytics journal's lines, each parsed; a line that is not a JSON object reads as null.
inline std::vector<nlohmann::json> ReadJournal(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        records.push_back(record.is_object() ? record : nlohmann::json());
    }
    return records;
}

// The "name" of every line, in order.
inline std::vector<std::string> JournalNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const nlohmann::json& record : ReadJournal(file)) names.push_back(record.value("name", std::string("?")));
    return names;
}

}  // namespace testing_support
