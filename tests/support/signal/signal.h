#pragma once

#include <complex>
#include <functional>
#include <span>
#include <vector>

// A signal generator and an analyser for tests. Frequencies are in Hz, full scale is 1.
namespace vexo::test {

using Signal = std::vector<double>;

Signal Sine(double frequency, double amplitude, double srate, size_t length);

/// White noise, evenly spread over ±`amplitude`; the same for the same seed on every system.
Signal Noise(double amplitude, size_t length, unsigned seed = 1);

double Db(double gain);
double Peak(std::span<const double> signal);
double Rms(std::span<const double> signal);
double Mean(std::span<const double> signal);

/// The last `length` samples: what is left once a process has settled.
std::span<const double> Tail(std::span<const double> signal, size_t length);

/// The amplitude of one frequency, and its phase against a sine that starts with the signal. Other
/// tones are ignored when they are some five cycles per length away.
std::complex<double> Tone(std::span<const double> signal, double frequency, double srate);

/// The level of `Tone` against full scale.
double ToneDb(std::span<const double> signal, double frequency, double srate);

/// How far a receiver keeps a tone that the multiplex `mpx` carries in one channel out of the
/// other, in dB. It decodes as a receiver does: the sum from the baseband, the difference by
/// synchronous demodulation at 38 kHz, in phase with the 19 kHz pilot that it finds in `mpx`.
double SeparationDb(std::span<const double> mpx, double frequency, double srate);

/// The gain of a sample-by-sample process for a quiet sine, after half a second to settle.
double GainDb(const std::function<double(double)>& process, double frequency, double srate);

}  // namespace vexo::test
