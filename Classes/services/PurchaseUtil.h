#pragma once

#include <string>

class CharactarManager;
class GameSettings;
class PetManager;
class PowerManager;
class PropsManager;

/// The shell's store side: server date, user id, sound state, channel flags, gift codes and usage reports, and
/// the granting of gift-code results. Main thread only, except postCdKeyResult.
class PurchaseUtil {
public:
    /// The player state a gift-code result changes; none for each means the game's own, looked up on first need.
    struct Player {
        GameSettings* settings = nullptr;
        PropsManager* props = nullptr;
        PowerManager* power = nullptr;
        PetManager* pets = nullptr;
        CharactarManager* charactars = nullptr;
    };

    /// The game's instance, made on first use and never destroyed.
    static PurchaseUtil* getInstance();

    /// An instance over this player state (the game uses getInstance).
    explicit PurchaseUtil(const Player& player);
    PurchaseUtil(const PurchaseUtil&) = delete;
    PurchaseUtil& operator=(const PurchaseUtil&) = delete;

    /// The server's date text, compared with stored dates for daily offers.
    std::string getSerTime();
    /// The player's id shown on the home screen.
    std::string getUid();
    /// Whether sound should start on.
    bool getMusciState();
    /// Whether the home screen shows its more-games button.
    bool isShowMoreGame();
    /// Opens the shell's more-games page.
    void moreGame();
    /// Whether the home screen shows its customer-service button.
    bool isShowKefu();
    /// Opens customer service.
    void showKeFu();
    /// Whether this is the telecom channel's build (selects the about dialog).
    bool isChannel_Dianxin();
    /// Asks the shell to end the application.
    void exitGame();
    /// Hands a typed gift code to the shell; its answer arrives through postCdKeyResult.
    void sendCDKey(const std::string& code);
    /// Usage report of the lottery wheel.
    void setCollectLog(int a, int b);
    /// Usage report at the end of a game.
    void setDeadtLog(int a, int b, int c, int d, int e, int f, int g);
    /// Usage report of a diamond purchase, sent with the player's current diamonds.
    void setBuyLogParam(int a, int b, int c);

    /// Applies a gift-code result (kind 1 grants, kind 3 sets; other kinds change nothing); everything is saved.
    void cdKeyResult(int kind, int type, int amount);
    /// The shell's answer to a gift code, from any thread: logged, then applied by the game's instance on the main
    /// thread.
    static void postCdKeyResult(int kind, int type, int amount);
    /// Raises the VIP level to `level` (1 to 3) with its power cap, filled, and its goods, all saved; a level the
    /// player already holds brings its goods and fills the power without lowering anything.
    void grantVip(int level);

private:
    void grant(int type, int amount);
    void set(int type, int amount);

    GameSettings* settings();
    PropsManager* props();
    PowerManager* power();
    PetManager* pets();
    CharactarManager* charactars();

    Player player_;
};
