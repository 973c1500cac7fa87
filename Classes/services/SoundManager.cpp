/*
 * Turns music and effect numbers into file paths and passes them to the audio engine when the
 * player's switches allow it. The effects switch is read from the settings on each playEffect,
 * while the music switch is also mirrored in an atomic flag that the window handlers read instead
 * of the settings. The last music id asked for is kept even when nothing starts, so switching
 * music on later can play it. Effects pass a second gate, a count that effectCountFlag arms and
 * resets.
 */
#include "services/SoundManager.h"

#include <cassert>

#include "engine/audio/audio.h"
#include "engine/base/base.h"
#include "state/GameSettings.h"

namespace {

const char* const kMusicOnKey = "KEY2000";
const char* const kEffectOnKey = "KEY2001";
// While a character's voice plays, only this many further effects sound.
const int kEffectLimit = 2;

const std::map<int, std::string>& musicTable()
{
    static const std::map<int, std::string> table = {
        {1, "music/bg1_general.mp3"}, // in a game
        {2, "music/bg4_map.mp3"},     // home screen and world map
    };
    return table;
}

// The numbering has gaps, such as 6 and 10; playEffect answers 0 for an id without an entry.
const std::map<int, std::string>& effectTable()
{
    static const std::map<int, std::string> table = {
        {1, "sound/pop5.mp3"},
        {2, "sound/pop8.mp3"},
        {3, "sound/warning.mp3"},
        {4, "sound/jelly.mp3"},
        {5, "sound/collision_pot.mp3"},
        {7, "sound/intopot.mp3"},
        {8, "sound/shoot.mp3"},
        {9, "sound/lighting.mp3"},
        {11, "sound/equip_prop.mp3"},
        {12, "sound/burning.mp3"},
        {13, "sound/fire_shoot.mp3"},
        {14, "sound/rainbow.mp3"},
        {15, "sound/rainbow_shoot.mp3"},
        {16, "sound/skillready.mp3"},
        {27, "sound/blackhole_into.mp3"},
        {28, "sound/blackhole_explode.mp3"},
        {29, "sound/bomb.mp3"},
        {30, "sound/dissipate.mp3"},
        {32, "sound/fail1.mp3"},
        {33, "sound/fail2.mp3"},
        {34, "sound/fail3.mp3"},
        {35, "sound/power_up.mp3"},
        {37, "sound/replace.mp3"},
        {38, "sound/save_animals.mp3"},
        {39, "sound/bolling.mp3"},
        {40, "sound/star1.mp3"},
        {41, "sound/star2.mp3"},
        {42, "sound/star3.mp3"},
        {43, "sound/get_star.mp3"},
        {48, "sound/jelly_blue.mp3"},
        {49, "sound/jelly_green.mp3"},
        {50, "sound/jelly_yellow.mp3"},
        {51, "sound/cut_bubble.mp3"},
        {53, "sound/win.mp3"},
        {54, "sound/click.mp3"}, // every button
        {55, "sound/upgrade.mp3"},
        {58, "sound/dialog.mp3"},
        {59, "sound/hello_m.mp3"},
        {60, "sound/me_s.mp3"},
        {61, "sound/play_f.mp3"},
        {62, "sound/nuli_m.mp3"},
        {63, "sound/jiayou_m.mp3"},
        {64, "sound/perfect_m.mp3"},
        {65, "sound/bang_m.mp3"},
        {66, "sound/laugh_m.mp3"},
        {67, "sound/jixu_m.mp3"},
        {68, "sound/fail_m.mp3"},
        {69, "sound/ok_f.mp3"},
        {70, "sound/nitian_f.mp3"},
        {71, "sound/oktoo_f.mp3"},
        {72, "sound/laugh2_f.mp3"},
        {73, "sound/laugh3_f.mp3"},
        {74, "sound/laugh1_f.mp3"},
        {75, "sound/fail_f.mp3"},
        {76, "sound/best_s.mp3"},
        {77, "sound/bang_s.mp3"},
        {78, "sound/lihai_s.mp3"},
        {79, "sound/laugh2_s.mp3"},
        {80, "sound/laugh3_s.mp3"},
        {81, "sound/all_s.mp3"},
        {82, "sound/goon_s.mp3"},
        {83, "sound/get_choujiang.mp3"},
        {84, "sound/sg_bomb.mp3"},
    };
    return table;
}

} // namespace

SoundManager* SoundManager::getInstance()
{
    static SoundManager* instance = new SoundManager(nullptr, engine::AudioEngine::getInstance());
    return instance;
}

SoundManager::SoundManager(GameSettings* settings, engine::AudioEngine* audio)
    : settings_(settings), audio_(audio), musicFiles_(musicTable()), effectFiles_(effectTable())
{
    // Only the audio engine must be given; null settings are filled in by settings() on first
    // need.
    assert(audio_);
}

GameSettings* SoundManager::settings()
{
    if (!settings_) settings_ = GameSettings::getInstance();
    return settings_;
}

void SoundManager::preload()
{
    for (const auto& entry : musicFiles_) audio_->preloadBackgroundMusic(entry.second);
    for (const auto& entry : effectFiles_) audio_->preloadEffect(entry.second);
}

void SoundManager::playBackgroundMusic(int musicId, bool loop)
{
    // Stored before the switch is looked at, so music asked for while off is what setMusicOn(true)
    // starts.
    currentMusic_ = musicId;
    // The old music stops in every case, so an id without a file, or a switch that is off, leaves
    // silence.
    audio_->stopBackgroundMusic();
    bool on = settings()->getBoolForKey(kMusicOnKey);
    // Refreshes the copy that the window handlers read on the platform's thread.
    musicOn_ = on;
    auto file = musicFiles_.find(musicId);
    if (on && file != musicFiles_.end()) audio_->playBackgroundMusic(file->second, loop);
}

void SoundManager::setMusicOn(bool on)
{
    // The switch must be stored before the restart below, because playBackgroundMusic reads it
    // back from the settings and would otherwise still see it off.
    settings()->setBoolForKey(kMusicOnKey, on, true);
    musicOn_ = on;
    if (on) {
        // Before any music was asked for the id is 0, which has no file, so nothing starts.
        playBackgroundMusic(currentMusic_, true);
    } else {
        audio_->stopBackgroundMusic();
    }
}

void SoundManager::setEffectOn(bool on)
{
    settings()->setBoolForKey(kEffectOnKey, on, true);
    if (on) {
        audio_->resumeAllEffects();
    } else {
        audio_->stopAllEffects();
    }
}

unsigned SoundManager::playEffect(int effectId, bool loop)
{
    if (!settings()->getBoolForKey(kEffectOnKey)) return 0;
    // The count moves only while the flag is set: calls one and two pass, the third makes it 3 and
    // is refused. It is taken before the file lookup, so an unknown id uses up a place too.
    if (limitFlag_ && ++limitCount_ > kEffectLimit) return 0;
    auto file = effectFiles_.find(effectId);
    if (file == effectFiles_.end()) return 0;
    return audio_->playEffect(file->second, loop, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopEffect(unsigned handle) { audio_->stopEffect(handle); }

void SoundManager::effectCountFlag(bool flag)
{
    limitFlag_ = flag;
    // Setting the flag again while it is already set therefore grants two more effects.
    limitCount_ = 0;
}

void SoundManager::handleForeground()
{
    // The flag starts false, so a window event that comes before the music switch was ever read or
    // written does nothing here.
    if (!musicOn_) return;
    engine::log("handleForeground %s ", audio_->backgroundMusicFile().c_str());
    audio_->resumeBackgroundMusic();
}

void SoundManager::handleBackground()
{
    // Paused rather than stopped, so that handleForeground can resume the same music.
    if (musicOn_) audio_->pauseBackgroundMusic();
    audio_->pauseAllEffects();
}
