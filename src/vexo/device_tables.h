#pragma once

#include <string>

#include "libs/funcs/lists.h"
#include "vexocore/engine/devices.h"

namespace vexo::app {

/// The host APIs and their sound cards as the audio library listed them at the last device search;
/// the setup page offers them. A plain copy, made where the search runs and handed to the UI
/// thread by value.
struct DeviceTables {
  Stringlist APIS;            ///< Sorted.
  core::DeviceTable DEVICES;  ///< By API name.
  std::string DefaultApi;     ///< That of the library's default output device; empty for none.

  bool operator==(const DeviceTables&) const = default;
};

/// What a device search found.
struct DeviceSearch {
  /// Empty when the library could not start; as far as it could list them on a failure.
  DeviceTables tables;
  /// For the operator, when the library could not start or neither the chosen nor a default
  /// device is there; empty otherwise.
  std::string message;
};

/// Starts the audio library, lists its devices and ends it again, so only while the engine is
/// stopped or from the engine start's own thread. A device that `api` lacks is no failure: the
/// default device serves in its place.
DeviceSearch FindDevice(const std::string& api, const std::string& inname,
                        const std::string& outname, bool useDefault);

}  // namespace vexo::app
