/*
 * Plays music and effects by asset name through one backend, either SDL or silent. Names are
 * resolved to full paths before mutex_ is taken, and the backend is then called under the lock.
 * slots_ mirrors the backend's channels, one slot for each, and a handle finds its effect by a
 * search through them. Sound that ended by itself is noticed only when refreshLocked or
 * musicStateLocked asks the backend. Methods ending in Locked expect the caller to hold mutex_,
 * which can't be locked twice by one thread.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

AudioEngine* AudioEngine::getInstance()
{
    // Never destroyed: closing the device during static destruction could outlive SDL itself.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

// slots_ is sized from backend_, which works because the class declares backend_ before slots_.
AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()), slots_(backend_->channelCount()) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::init(bool headless)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The old backend is destroyed before the new one opens, so the two never exist at once.
    closeLocked();
    if (!headless) backend_ = SdlAudioBackend::open();
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    slots_.assign(backend_->channelCount(), Slot{});
    log("AudioEngine: %s", backend_->name().c_str());
}

void AudioEngine::end()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closeLocked();
    backend_ = std::make_unique<SilentAudioBackend>();
    slots_.assign(backend_->channelCount(), Slot{});
}

// Leaves backend_ null, so the caller must set a new one before giving up the lock; the other
// methods use it unchecked. nextHandle_ isn't reset, so numbering goes on and a handle from before
// doesn't point at a new effect.
void AudioEngine::closeLocked()
{
    backend_.reset();
    slots_.clear();
    musicFile_.clear();
    musicState_ = State::stopped;
}

std::string AudioEngine::backendName() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return backend_->name();
}

std::string AudioEngine::resolve(const std::string& file, const char* what) const
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) log("AudioEngine: %s %s not found", what, file.c_str());
    return path;
}

// ---- music

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    std::string path = resolve(file, "music");
    std::lock_guard<std::mutex> lock(mutex_);
    if (!path.empty()) backend_->loadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    std::string path = resolve(file, "music");
    std::lock_guard<std::mutex> lock(mutex_);
    // The old music stops even when the new file is missing, and musicFile_ then still names the
    // file asked for.
    backend_->stopMusic();
    musicFile_ = file;
    musicState_ = !path.empty() && backend_->playMusic(path, loop) ? State::playing : State::stopped;
}

void AudioEngine::stopBackgroundMusic()
{
    std::lock_guard<std::mutex> lock(mutex_);
    backend_->stopMusic();
    musicState_ = State::stopped;
}

void AudioEngine::pauseBackgroundMusic()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Asking through musicStateLocked keeps a piece that has already ended from being marked
    // paused.
    if (musicStateLocked() != State::playing) return;
    backend_->pauseMusic();
    musicState_ = State::paused;
}

void AudioEngine::resumeBackgroundMusic()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (musicStateLocked() != State::paused) return;
    backend_->resumeMusic();
    musicState_ = State::playing;
}

AudioEngine::State AudioEngine::musicStateLocked() const
{
    // Music played without looping ends by itself.
    if (musicState_ != State::stopped && !backend_->musicActive()) musicState_ = State::stopped;
    return musicState_;
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backgroundMusicState() == State::playing; }

AudioEngine::State AudioEngine::backgroundMusicState() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return musicStateLocked();
}

std::string AudioEngine::backgroundMusicFile() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return musicFile_;
}

// ---- effects

void AudioEngine::refreshLocked() const
{
    for (size_t ch = 0; ch < slots_.size(); ++ch)
        if (slots_[ch].handle != 0 && !backend_->channelActive(static_cast<int>(ch))) slots_[ch] = Slot{};
}

int AudioEngine::channelOfLocked(unsigned handle) const
{
    // 0 marks a free slot, so without this check it would match the first empty channel.
    if (handle == 0) return -1;
    refreshLocked();
    for (size_t ch = 0; ch < slots_.size(); ++ch)
        if (slots_[ch].handle == handle) return static_cast<int>(ch);
    return -1;
}

int AudioEngine::channelForNewEffectLocked() const
{
    refreshLocked();
    // A free channel; else the oldest one-shot; else the oldest loop. Handles grow, so smaller is older.
    int oldestShot = -1;
    int oldest = -1;
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        const Slot& s = slots_[ch];
        if (s.handle == 0) return static_cast<int>(ch);
        if (!s.loop && (oldestShot < 0 || s.handle < slots_[oldestShot].handle)) oldestShot = static_cast<int>(ch);
        if (oldest < 0 || s.handle < slots_[oldest].handle) oldest = static_cast<int>(ch);
    }
    // With every channel taken by handles 5 (a loop), 7 and 9 (one-shots), 7 gives way; if all
    // were loops, 5 would. The result is -1 only when there are no slots, which playEffect rules
    // out beforehand.
    return oldestShot >= 0 ? oldestShot : oldest;
}

void AudioEngine::preloadEffect(const std::string& file)
{
    std::string path = resolve(file, "effect");
    std::lock_guard<std::mutex> lock(mutex_);
    if (!path.empty()) backend_->loadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& file)
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    std::lock_guard<std::mutex> lock(mutex_);
    // Channels go first, as the backend wants them stopped before the effect is dropped. The match
    // is on the name given to playEffect, not on the resolved path.
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        if (slots_[ch].handle != 0 && slots_[ch].file == file) {
            backend_->stopChannel(static_cast<int>(ch));
            slots_[ch] = Slot{};
        }
    }
    if (!path.empty()) backend_->unloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain)
{
    std::string path = resolve(file, "effect");
    if (path.empty()) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    if (slots_.empty()) return 0;
    int ch = channelForNewEffectLocked();
    if (slots_[ch].handle != 0) backend_->stopChannel(ch);
    // Cleared before the start, so a failed start leaves the slot free instead of holding the
    // handle of the effect just stopped.
    slots_[ch] = Slot{};
    if (!backend_->playEffect(ch, path, loop, pan, gain)) return 0;
    unsigned handle = nextHandle_++;
    // After the largest unsigned value the counter wraps to 0, which means failure to callers and
    // a free slot here, so 0 is skipped.
    if (nextHandle_ == 0) nextHandle_ = 1;
    slots_[ch] = Slot{handle, loop, false, file};
    return handle;
}

void AudioEngine::stopEffect(unsigned handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A handle whose effect has ended gives -1 here, so a late stop can't hit another effect that
    // took over the channel.
    int ch = channelOfLocked(handle);
    if (ch < 0) return;
    backend_->stopChannel(ch);
    slots_[ch] = Slot{};
}

void AudioEngine::pauseEffect(unsigned handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    int ch = channelOfLocked(handle);
    if (ch < 0 || slots_[ch].paused) return;
    backend_->pauseChannel(ch);
    slots_[ch].paused = true;
}

void AudioEngine::resumeEffect(unsigned handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    int ch = channelOfLocked(handle);
    if (ch < 0 || !slots_[ch].paused) return;
    backend_->resumeChannel(ch);
    slots_[ch].paused = false;
}

void AudioEngine::pauseAllEffects()
{
    std::lock_guard<std::mutex> lock(mutex_);
    refreshLocked();
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        if (slots_[ch].handle == 0 || slots_[ch].paused) continue;
        backend_->pauseChannel(static_cast<int>(ch));
        slots_[ch].paused = true;
    }
}

void AudioEngine::resumeAllEffects()
{
    std::lock_guard<std::mutex> lock(mutex_);
    refreshLocked();
    // One flag serves both ways of pausing, so this also resumes effects paused singly by
    // pauseEffect.
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        if (slots_[ch].handle == 0 || !slots_[ch].paused) continue;
        backend_->resumeChannel(static_cast<int>(ch));
        slots_[ch].paused = false;
    }
}

void AudioEngine::stopAllEffects()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // No refresh is needed first: a slot whose effect has already ended is stopped and cleared
    // like the others.
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        if (slots_[ch].handle == 0) continue;
        backend_->stopChannel(static_cast<int>(ch));
        slots_[ch] = Slot{};
    }
}

AudioEngine::State AudioEngine::effectState(unsigned handle) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    int ch = channelOfLocked(handle);
    if (ch < 0) return State::stopped;
    return slots_[ch].paused ? State::paused : State::playing;
}

std::vector<unsigned> AudioEngine::activeEffects() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    refreshLocked();
    std::vector<unsigned> handles;
    for (const Slot& s : slots_)
        if (s.handle != 0) handles.push_back(s.handle);
    // Slots stand in channel order, while handles follow the order of starting: 9 on channel 0 and
    // 4 on channel 1 come back as 4, 9.
    std::sort(handles.begin(), handles.end());
    return handles;
}

} // namespace engine
