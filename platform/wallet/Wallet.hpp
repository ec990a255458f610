#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SqliteDb.hpp"

namespace engine {
class Log;
}

namespace wallet {

// Virtual-currency balances, one per currency name, kept in SQLite and written through at once.
// A balance never goes below 0, and sums that would pass the 32-bit limits stop at them.
class Wallet {
public:
    // `startingBalance` is what a currency holds before anything was stored for it.
    Wallet(const std::filesystem::path& file, engine::Log& log, std::int32_t startingBalance = 0);

    std::int32_t getCoins(std::string_view currency) const;
    // A negative value is stored as 0.
    void setCoins(std::string_view currency, std::int32_t value);
    // Returns the new balance: balance + delta, 0 if that is negative.
    std::int32_t addCoins(std::string_view currency, std::int32_t delta);

    struct Balance {
        std::string currency;
        std::int32_t amount;
    };
    std::vector<Balance> balances() const;
    // How many changes of this run did not reach the disk (they still hold in memory).
    int failedWrites() const;

    static std::int32_t clampedSum(std::int32_t balance, std::int32_t delta);

private:
    void store(std::string_view currency, std::int32_t amount);

    engine::Log& log_;
    engine::SqliteDb db_;
    std::int32_t startingBalance_;
    mutable std::mutex mutex_;
    std::map<std::string, std::int32_t, std::less<>> balances_;
    int failedWrites_ = 0;
};

}  // namespace wallet
