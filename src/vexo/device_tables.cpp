#include "vexo/device_tables.h"

#include <tuple>

namespace vexo::app {

DeviceSearch FindDevice(const std::string& api, const std::string& inname,
                        const std::string& outname, bool useDefault) {
  const core::AudioLibrary library;
  if (!library.Status()) return {.message = library.Status().error()};

  DeviceSearch search;
  const Result<core::DeviceTable> listed = library.LoadDevices();
  if (!listed) return {.message = listed.error()};
  search.tables.DEVICES = *listed;
  for (const auto& [name, devices] : search.tables.DEVICES) search.tables.APIS.push_back(name);
  if (const Result<core::AudioDevice> fallback = library.DefaultDevice(core::Direction::kOutput)) {
    search.tables.DefaultApi = fallback->API;
  }
  const auto found = search.tables.DEVICES.find(api);
  const std::vector<core::AudioDevice> apidevs =
      found == search.tables.DEVICES.end() ? std::vector<core::AudioDevice>() : found->second;

  for (const auto& [direction, word, name] :
       {std::tuple(core::Direction::kInput, "input", inname),
        std::tuple(core::Direction::kOutput, "output", outname)}) {
    if (!useDefault && core::FindDeviceByName(name, direction, apidevs)) continue;
    if (const Result<core::AudioDevice> fallback = library.DefaultDevice(direction); !fallback) {
      search.message = fmt::format("Couldn't find {0} device.\nUsing default {0} device: {1}\n",
                                   word, fallback.error());
      return search;
    }
  }
  return search;
}

}  // namespace vexo::app
