/*
 * Names the possible outcomes of a dependency check and turns each into fixed text, for instance
 * for a log line.
 */
#pragma once

#include <string_view>

namespace analytics {

// What the client's dependency check found on the device; 0 means everything it needs is there.
enum class DependencyStatus {
    // Zero is the only success value, so a plain comparison with it separates usable from
    // unusable.
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

// The views point at string literals and stay valid for the whole run.
constexpr std::string_view statusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        // Shares the final return with values outside the enum, so a cast 42 also reads
        // "UnavailableOther".
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

}  // namespace analytics
