// What every spot tool of the facial level counts to: a step ends at this many counted spots.
#pragma once

namespace facial_steps {

inline constexpr int kSpotsPerStep = 40;

}  // namespace facial_steps
