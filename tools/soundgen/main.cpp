// soundgen IN.txt OUT.wav: renders one sound definition (docs/sounds.md).

#include "soundgen/synth.hpp"
#include "soundgen/wav_file.hpp"

#include <exception>
#include <iostream>

// Exits with 2 for a wrong argument count and 1 when loading, rendering or writing throws.
// Rendering is complete before writeWav() is called, so a bad definition never gets that far.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundgen IN.txt OUT.wav\n";
        return 2;
    }
    try {
        const auto samples = soundgen::render(soundgen::Definition::load(argv[1]));
        soundgen::writeWav(argv[2], samples, soundgen::kSampleRate);
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
