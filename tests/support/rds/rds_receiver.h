#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vexo::test {

/// The four information words of a group that arrived whole.
struct ReceivedGroup {
  int Type() const { return words[1] >> 12; }

  std::array<uint16_t, 4> words;
  double seconds;  // When it ended, from the start of the signal.
};

/// What a radio would make of a signal. Texts and codes are the last ones received.
struct RdsReception {
  std::vector<ReceivedGroup> OfType(int type) const;

  std::vector<ReceivedGroup> groups;
  int block_errors = 0;  // Failed check words after the first whole group.
  int pi = -1, pty = -1;
  std::string ps;          // In UTF-8, as the radio shows them.
  std::string radio_text;  // Up to the carriage return.
};

/// What a radio shows for the codes of the RDS character set, in UTF-8.
std::string FromRdsCharacters(std::string_view codes);

/// Demodulates and decodes the 57 kHz subcarrier of a multiplex at 192 kHz. It finds the carrier's
/// phase, the bit clock and the group boundaries by itself, and shares no code with the encoder.
RdsReception ReceiveRds(std::span<const double> multiplex);

}  // namespace vexo::test
