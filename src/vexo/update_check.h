#pragma once

#include <string_view>

namespace vexo::app {

/// Whether the update server's reply, such as "Vexo 26.3", names a version after `running`.
bool CheckForUpdate(std::string_view reply, std::string_view running);

}  // namespace vexo::app
