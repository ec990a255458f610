/*
 * Answers balance reads from a map filled from the database once, in the constructor. Changes meet
 * in store, which tries the database row first and then updates the map even if that write failed
 * with a DatabaseError, so the session goes on with the new amount. One mutex guards the map and
 * the failure count.
 */
#include "platform/wallet/Wallet.hpp"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.hpp"

namespace wallet {
namespace {
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS balances ("
    " currency TEXT PRIMARY KEY NOT NULL,"
    " amount INTEGER NOT NULL)";
}  // namespace

Wallet::Wallet(const std::filesystem::path& file, engine::Log& log, std::int32_t startingBalance)
    : log_(log), db_(file, kSchema, &log), startingBalance_(std::max(startingBalance, 0)) {
    auto rows = db_.prepare("SELECT currency, amount FROM balances");
    while (rows.step()) {
        // Clamped while still 64 bits wide, as narrowing first could wrap: a stored 3000000000
        // loads as 2147483647 and -5 as 0.
        auto amount = std::clamp<std::int64_t>(rows.columnInt(1), 0,
                                               std::numeric_limits<std::int32_t>::max());
        balances_[rows.columnText(0)] = static_cast<std::int32_t>(amount);
    }
}

std::int32_t Wallet::clampedSum(std::int32_t balance, std::int32_t delta) {
    // Widening one operand makes the addition 64-bit: 2147483647 + 1 gives 2147483648, which the
    // clamp turns back into 2147483647 instead of overflowing.
    std::int64_t sum = std::int64_t{balance} + delta;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Wallet::getCoins(std::string_view currency) const {
    std::lock_guard lock(mutex_);
    auto it = balances_.find(currency);
    return it == balances_.end() ? startingBalance_ : it->second;
}

void Wallet::setCoins(std::string_view currency, std::int32_t value) {
    std::lock_guard lock(mutex_);
    store(currency, std::max(value, 0));
}

std::int32_t Wallet::addCoins(std::string_view currency, std::int32_t delta) {
    std::lock_guard lock(mutex_);
    // Looked up here because getCoins would lock the same non-recursive mutex again. One lock over
    // the read and the write keeps two concurrent additions from losing one.
    auto it = balances_.find(currency);
    std::int32_t balance = it == balances_.end() ? startingBalance_ : it->second;
    std::int32_t updated = clampedSum(balance, delta);
    store(currency, updated);
    return updated;
}

// Takes no lock itself: the caller must already hold mutex_, as setCoins and addCoins do.
void Wallet::store(std::string_view currency, std::int32_t amount) {
    try {
        auto upsert = db_.prepare(
            "INSERT INTO balances(currency, amount) VALUES(?1, ?2)"
            " ON CONFLICT(currency) DO UPDATE SET amount = ?2");
        upsert.bind(1, currency).bind(2, std::int64_t{amount}).run();
    } catch (const engine::DatabaseError& e) {
        ++failedWrites_;
        log_.error("coins not saved to " + db_.path().string() + ": " + std::string(e.what()));
    }
    auto it = balances_.find(currency);
    if (it == balances_.end()) {
        balances_.emplace(std::string(currency), amount);
    } else {
        it->second = amount;
    }
}

int Wallet::failedWrites() const {
    std::lock_guard lock(mutex_);
    return failedWrites_;
}

std::vector<Wallet::Balance> Wallet::balances() const {
    std::lock_guard lock(mutex_);
    std::vector<Balance> out;
    for (const auto& [currency, amount] : balances_) {
        out.push_back({currency, amount});
    }
    return out;
}

}  // namespace wallet
