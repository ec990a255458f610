#pragma once

namespace ads {

// The Chartboost adapter. It holds nothing and does nothing: Chartboost entries of a list are
// passed over.
class ChartboostInit {};

}  // namespace ads
