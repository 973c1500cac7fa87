// The JVM test's own door into the game library: a library of the test, linked against the game's JNI library,
// so the game's library stays as shipped. The thread that calls step() is the game's main thread; questions are
// handed to it through the scheduler and answered there.
#include <jni.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "services/DeviceUtil.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "services/VideoPlayer.h"
#include "services/jni/AnalyticsKit.h"
#include "services/jni/JniContext.h"
#include "state/GameSettings.h"
#include "state/JsonConfigMan.h"

// Declared here because number() calls it directly for "onLoadVersion"; the definition comes from
// the library this one is linked against.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// Written at each step() and read from whichever thread a callback arrives on, hence atomic. Until
// the first step it holds the id of no thread, so onMain() is false everywhere.
std::atomic<std::thread::id> mainThread{};
std::atomic<int> diamondChangesOffMain{0};
int videoCallbacks = 0;       // main thread only
int videoCallbacksOffMain = 0; // main thread only
// Guards logText, which recordLog appends to on the logging thread while query("log") may be
// copying it on another.
std::mutex logMutex;
std::string logText;

void recordLog(const std::string& line)
{
    std::lock_guard<std::mutex> lock(logMutex);
    logText += line + "\n";
}

bool onMain() { return std::this_thread::get_id() == mainThread.load(); }

// Runs work on the game's main thread and waits for it.
template <class T> T onMainThread(std::function<T()> work)
{
    // A packaged_task can only be moved, while std::function needs a callable that can be copied,
    // so the lambda holds it through a shared pointer. That also keeps the task alive until the
    // scheduler has run it.
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
    std::future<T> answer = task->get_future();
    // The work runs when the main loop gets to it, so another thread has to keep calling step()
    // while this one waits.
    engine::Director::getInstance()->getScheduler()->performInMainThread([task] { (*task)(); });
    // A main loop that has stopped stepping would block the caller forever; after 20 seconds the
    // whole process is ended instead.
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        engine::log("JNI test: the main loop did not answer");
        std::abort();
    }
    // An exception thrown by the work is rethrown here, on the asking thread.
    return answer.get();
}

std::string plain(JNIEnv* env, jstring text)
{
    // The characters belong to the JVM and are valid only until the release, so they are copied
    // first. They come as modified UTF-8, which differs from standard UTF-8 for emoji and embedded
    // zeros.
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Reads settings.json from disk rather than asking GameSettings, so the saved queries show what
// was really written and not what is in memory.
Json::Value saveFile()
{
    auto* files = engine::FileUtils::getInstance();
    Json::Value document;
    JsonConfigMan::decodeDocument(files->getStringFromFile(files->getWritablePath() + "settings.json"), document);
    return document;
}

const char* musicState()
{
    switch (engine::AudioEngine::getInstance()->backgroundMusicState()) {
    case engine::AudioEngine::State::playing:
        return "playing";
    case engine::AudioEngine::State::paused:
        return "paused";
    default:
        return "stopped";
    }
}

std::string query(const std::string& name)
{
    // Answered on the calling thread under the lock, so the log can be read even while the main
    // loop is not stepping.
    if (name == "log") {
        std::lock_guard<std::mutex> lock(logMutex);
        return logText;
    }
    if (name == "channel") return AnalyticsKit::channel();
    if (name == "music") return musicState();
    // The remaining names touch game objects and are answered on the main thread. The name is
    // captured by value, as the work runs on another thread.
    return onMainThread<std::string>([name]() -> std::string {
        PurchaseUtil* purchase = PurchaseUtil::getInstance();
        if (name == "deviceId") return DeviceUtil::deviceId();
        if (name == "appVersion") return DeviceUtil::runningAppVersion();
        if (name == "uid") return purchase->getUid();
        if (name == "serverDate") return purchase->getSerTime();
        if (name == "savedDeviceId") {
            GameSettings::getInstance(); // the first run writes it
            return saveFile()["KEY5001"].asString();
        }
        return "unknown query " + name;
    });
}

int number(const std::string& name)
{
    if (name == "onLoadVersion") return JNI_OnLoad(JniContext::vm(), nullptr);
    if (name == "activityKept") return JniContext::activity() ? 1 : 0;
    if (name == "diamondChangesOffMain") return diamondChangesOffMain.load();
    return onMainThread<int>([name]() -> int {
        PurchaseUtil* purchase = PurchaseUtil::getInstance();
        if (name == "diamonds") return GameSettings::getInstance()->getDiamondsCount();
        if (name == "savedDiamonds") return saveFile()["KEY1001"].asInt();
        if (name == "musicState") return purchase->getMusciState();
        if (name == "showMoreGame") return purchase->isShowMoreGame();
        if (name == "showKefu") return purchase->isShowKefu();
        if (name == "dianxin") return purchase->isChannel_Dianxin();
        if (name == "videoCallbacks") return videoCallbacks;
        if (name == "videoCallbacksOffMain") return videoCallbacksOffMain;
        // Marks an unknown name, the counterpart of the "unknown query" text in query().
        return -1000;
    });
}

void act(const std::string& name)
{
    // The bool carries no information; waiting for it means act() returns only after the action
    // has run. An unknown name does nothing.
    onMainThread<bool>([name] {
        PurchaseUtil* purchase = PurchaseUtil::getInstance();
        if (name == "watchDiamonds") {
            // Only the address matters: it identifies who attached the callback. Being static, it
            // stays valid and the same for the whole run.
            static int owner;
            GameSettings::getInstance()->gsAttachValueChangedCallback("KEY1001", &owner, [] {
                if (!onMain()) ++diamondChangesOffMain;
            });
        } else if (name == "sendCDKey") {
            // The emoji takes four bytes in UTF-8 and two units in a Java string, so this text
            // shows whether the conversion on the way to Java keeps it whole.
            purchase->sendCDKey("码🎁-50");
        } else if (name == "playMusic") {
            SoundManager::getInstance()->playBackgroundMusic(2, true);
        } else if (name == "playVideo") {
            VideoPlayer::play("video/开场😀.mp4", [] {
                ++videoCallbacks;
                if (!onMain()) ++videoCallbacksOffMain;
            });
        } else if (name == "notify") {
            // Both calls use the number 2, so the cancel is aimed at the notification just
            // scheduled.
            DeviceUtil::schedulePetNotification(2, "宠物🐒", "回来了", 60);
            DeviceUtil::cancelPetNotification(2);
        } else if (name == "reports") {
            purchase->moreGame();
            purchase->showKeFu();
            purchase->setCollectLog(1, 2);
            // Seven different values, so that arguments passed on in the wrong order can be told
            // apart.
            purchase->setDeadtLog(1, 2, 3, 4, 5, 6, 7);
            purchase->setBuyLogParam(4, 15, 6);
            purchase->exitGame();
        }
        return true;
    });
}

// Hands over the raw bytes instead of a jstring, because NewStringUTF expects modified UTF-8 and
// standard UTF-8 with emoji is not that. The Java side has to decode them.
jbyteArray bytes(JNIEnv* env, const std::string& text)
{
    jbyteArray array = env->NewByteArray(static_cast<jsize>(text.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    return array;
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_zelk_quillotop_TestGame_start(JNIEnv* env, jclass, jstring assets, jstring writable)
{
    // Set first, so that lines logged during the rest of the setup are recorded too.
    engine::Log::setObserver(&recordLog);
    auto* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(plain(env, assets));
    files->setSearchPaths({"images"});
    files->setWritablePath(plain(env, writable));
    engine::AudioEngine::getInstance()->init(true);
}

JNIEXPORT void JNICALL Java_com_zelk_quillotop_TestGame_step(JNIEnv*, jclass)
{
    // Stored before the step, so that work and callbacks run within it already find themselves on
    // the main thread.
    mainThread = std::this_thread::get_id();
    engine::Director::getInstance()->step();
}

JNIEXPORT jbyteArray JNICALL Java_com_zelk_quillotop_TestGame_query(JNIEnv* env, jclass, jstring name)
{
    return bytes(env, query(plain(env, name)));
}

JNIEXPORT jint JNICALL Java_com_zelk_quillotop_TestGame_number(JNIEnv* env, jclass, jstring name)
{
    return number(plain(env, name));
}

JNIEXPORT void JNICALL Java_com_zelk_quillotop_TestGame_act(JNIEnv* env, jclass, jstring name)
{
    act(plain(env, name));
}

} // extern "C"
