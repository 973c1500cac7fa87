/*
 * Plays music and effects through SDL_mixer. Opening brings up SDL's audio subsystem and then the
 * mixer, with a second attempt on the dummy driver, and a backend object is built only after one
 * attempt worked, so the destructor can close both without checks. Files are loaded on first use
 * and kept by path in two maps that own the mixer objects, so a play call also loads what is not
 * there yet. Channel numbers come from the caller and go straight to the mixer.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// The sound libraries below SDL (ALSA above all) print their own lines to stderr when a device is missing; our
// one log line says it plainly, so their output is dropped while the device opens.
class QuietStderr {
public:
    // dup gives -1 on failure; stderr is then never redirected, and the destructor has nothing to
    // restore.
    QuietStderr() : saved_(::dup(STDERR_FILENO))
    {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        // Descriptor 2 now refers to /dev/null by itself, so this extra descriptor can go.
        if (null >= 0) ::close(null);
    }
    ~QuietStderr()
    {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

bool openDevice()
{
    // Lives until the function returns, so stderr is back before the caller logs the outcome.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) return true;
    // Undoes the successful init above, so a second attempt chooses its driver afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open()
{
    if (!openDevice()) {
        // Machines without a sound card (CI, servers) still run the real mixer, into nothing.
        log("AudioEngine: no sound device (%s), using the dummy driver", SDL_GetError());
        // Override priority makes the hint win even over a driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool opened = openDevice();
        // Reset on success and failure alike, so the forced driver does not stick to later opens.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            log("AudioEngine: the dummy driver failed too (%s)", SDL_GetError());
            return nullptr;
        }
    }
    // A missing MP3 decoder is only logged, since other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("AudioEngine: no MP3 decoder (%s)", Mix_GetError());
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The mixer returns how many channels it really allocated, and that is the count callers see.
    backend->channels_ = Mix_AllocateChannels(kChannels);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Playback stops first, then the loaded objects are freed while the mixer is still open; -1
    // means every channel.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    for (auto& entry : music_) Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::name() const
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("sdl:") + (driver ? driver : "none");
}

Mix_Music* SdlAudioBackend::music(const std::string& path)
{
    auto found = music_.find(path);
    if (found != music_.end()) return found->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    // A failure is not cached, so the next call for this path tries the file again.
    if (!m) {
        log("AudioEngine: cannot decode music %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    music_[path] = m;
    return m;
}

bool SdlAudioBackend::loadMusic(const std::string& path) { return music(path) != nullptr; }

bool SdlAudioBackend::playMusic(const std::string& path, bool loop)
{
    Mix_Music* m = music(path);
    if (!m) return false;
    // Music counts total plays, so 1 is once and -1 is endless.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::stopMusic() { Mix_HaltMusic(); }
void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
// Paused music still counts as active.
bool SdlAudioBackend::musicActive() const { return Mix_PlayingMusic() != 0; }

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path)
{
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        log("AudioEngine: cannot decode effect %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

bool SdlAudioBackend::loadEffect(const std::string& path) { return chunk(path) != nullptr; }

void SdlAudioBackend::unloadEffect(const std::string& path)
{
    auto found = chunks_.find(path);
    if (found == chunks_.end()) return;
    // SDL_mixer halts a channel still playing this chunk before freeing it.
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

bool SdlAudioBackend::playEffect(int channel, const std::string& path, bool loop, float pan, float gain)
{
    Mix_Chunk* c = chunk(path);
    if (!c) return false;
    // SDL_mixer cannot shift pitch; pan and gain map onto its panning and channel volume.
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan is lowered: pan 0.5 gives left 127 and right 255, and pan 0
    // leaves both at 255.
    auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - pan));
    auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right);
    // Channel volume outlasts a sound, so it is set for each play; gain 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // Unlike music, the count here is of extra repeats, so 0 plays once.
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play effect %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::stopChannel(int channel) { Mix_HaltChannel(channel); }
void SdlAudioBackend::pauseChannel(int channel) { Mix_Pause(channel); }
void SdlAudioBackend::resumeChannel(int channel) { Mix_Resume(channel); }
bool SdlAudioBackend::channelActive(int channel) const { return Mix_Playing(channel) != 0; }

} // namespace engine
