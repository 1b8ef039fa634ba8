#pragma once

#include <cstdint>

namespace fidgo {

// Told by DataManager when the player's money changes (SetMoney tells even when it stays equal).
class IMoneyListener {
public:
    virtual ~IMoneyListener() = default;
    virtual void OnMoneyChange(std::int64_t newMoney, std::int64_t oldMoney) = 0;
};

}  // namespace fidgo
