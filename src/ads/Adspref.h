// The kinds of interstitial placement: where in the game a placement sits, which picks the
// stored network selector it reads.
#pragma once

#include <utility>

#include "engine/Fields.h"

enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3 };

template <>
struct engine::EnumNames<Adspref> {
  static constexpr std::pair<const char*, Adspref> values[] = {{"Menu", Adspref::Menu},
                                                               {"Selection", Adspref::Selection},
                                                               {"GameEnd", Adspref::GameEnd},
                                                               {"GamePause", Adspref::GamePause}};
};
