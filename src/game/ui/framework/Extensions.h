#pragma once

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fidgo {

// Small utilities over sequences and texts.
class Extensions {
public:
    template <class T>
    struct IndexerPair {
        T item;
        int index = 0;
    };

    // Calls `action` on every element in order; an empty action calls nothing.
    template <class Sequence, class Action>
    static void Each(const Sequence& sequence, const Action& action) {
        if constexpr (std::is_constructible_v<bool, Action>) {
            if (!action) return;
        }
        for (const auto& item : sequence) action(item);
    }

    // One pair per element, its index counting from 0.
    template <class Sequence>
    static auto Enumerated(const Sequence& sequence) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        std::vector<IndexerPair<T>> pairs;
        int index = 0;
        for (const auto& item : sequence) pairs.push_back({item, index++});
        return pairs;
    }

    // 0, 1, 2, ... one number per element.
    template <class Sequence>
    static std::vector<int> GetIndexes(const Sequence& sequence) {
        std::vector<int> indexes;
        int index = 0;
        for (auto it = std::begin(sequence); it != std::end(sequence); ++it) indexes.push_back(index++);
        return indexes;
    }

    // A new list with the same elements in random order (Fisher-Yates from the end); the given
    // list is left as it is. Its random source is seeded from the clock, apart from the game's
    // seeded one, so that a shuffle never changes a match.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<T> shuffled = list;
        std::mt19937 random(static_cast<std::mt19937::result_type>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        for (std::size_t n = shuffled.size(); n >= 2; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::swap(shuffled[pick(random)], shuffled[n - 1]);
        }
        return shuffled;
    }

    // Every backslash followed by the letter n becomes a line break.
    static std::string ParceOnNewLine(const std::string& str);
    // Lower case, then the first character upper case (Latin, Latin-1 and Cyrillic letters).
    static std::string ToLowerFirstUp(const std::string& str);
};

}  // namespace fidgo
