#include "platform/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace pc::detail {
namespace {

constexpr int kAudioRate = 22050;

// Sends the error output to nowhere while it lives: the audio libraries (ALSA above all) print a
// screenful of errors when they look for a sound card that is not there.
class QuietErrorOutput {
  public:
    QuietErrorOutput() {
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietErrorOutput() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietErrorOutput(const QuietErrorOutput&) = delete;
    QuietErrorOutput& operator=(const QuietErrorOutput&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

bool SpeakerAudio::open() {
    const QuietErrorOutput quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SpeakerAudio::playSquareWave(int hertz, int milliseconds) {
    if (device_ == 0 || hertz <= 0) return;
    const int samples = kAudioRate * milliseconds / 1000;
    std::vector<int16_t> wave(static_cast<size_t>(samples));
    const double halfPeriod = kAudioRate / (2.0 * hertz);
    for (int index = 0; index < samples; ++index) {
        const bool high = static_cast<long>(std::floor((phase_ + index) / halfPeriod)) % 2 == 0;
        wave[static_cast<size_t>(index)] = high ? 6000 : -6000;
    }
    phase_ += samples;
    SDL_QueueAudio(device_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(int16_t)));
}

bool SpeakerAudio::playing() const {
    return device_ != 0 && SDL_GetQueuedAudioSize(device_) != 0;
}

void SpeakerAudio::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

}  // namespace pc::detail
