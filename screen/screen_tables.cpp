// STUB
#include "screen/screen_tables.hpp"
namespace morvante {
ScreenTables buildScreenTables() { return {}; }
}  // namespace morvante
