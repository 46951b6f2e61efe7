#pragma once

namespace ui {

// A 1-pixel bevel: lowered has its shadow above and left, raised the other way round.
enum class BevelStyle { None, Lowered, Raised };

} // namespace ui
