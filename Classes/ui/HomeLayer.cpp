/*
 * Builds the title screen and picks between two covers by one saved flag. While the flag is unset,
 * init() plays the opening, whose logo sets the flag when it completes and then calls
 * DaiJiVideo(). Once the flag is set, DaiJiVideo() runs straight from init() and adds the idle
 * cover, the start area and the buttons, so none of these exist during the opening. The list
 * buttons start transparent and off the screen, and get their place and touch handler when the
 * toggle unfolds them. Whether the list is open is read from a button's opacity, not kept in a
 * field.
 */
#include "ui/HomeLayer.h"

#include "app/ScreenSwitch.h"
#include "engine/actions/actions.h"
#include "services/EngineUtil.h"
#include "services/PurchaseUtil.h"
#include "services/SoundManager.h"
#include "state/GameSettings.h"
#include "ui/FrontEndLinks.h"
#include "ui/MapsLayer.h"

namespace {
const char* const COVER_FILE = "ui/cover/cover.ExportJson";
const char* const FIRST_START_DONE = "KEY2011";
constexpr int CLICK_SOUND = 54;
constexpr int MAP_MUSIC = 2;

bool firstStartDone() { return GameSettings::getInstance()->getBoolForKey(FIRST_START_DONE); }

// Half a second of waiting and one second of fading, so a button is fully visible 1.5 s after it
// is made. It needs a node that starts at opacity 0.
engine::FiniteTimeAction* fadeInLater()
{
    return engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeIn::create(1.0f));
}
} // namespace

// The heights on the way are fractions of the target's y, so the bounce grows with the height. For
// a target y of 240 the node passes 120, 160, 260 and 235 before it rests at 240. After the delay
// this takes 0.55 s: 0.05 s of fading and five moves of 0.1 s.
engine::Action* createShowAction(float delay, const engine::Vec2& target)
{
    float x = target.x, y = target.y;
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.05f),
                                    engine::MoveTo::create(0.1f, engine::Vec2(x, y / 3 + 40)),
                                    engine::MoveTo::create(0.1f, engine::Vec2(x, y / 2 + 40)),
                                    engine::MoveTo::create(0.1f, engine::Vec2(x, y + 20)),
                                    engine::MoveTo::create(0.1f, engine::Vec2(x, y - 5)),
                                    engine::MoveTo::create(0.1f, engine::Vec2(x, y)));
}

HomeLayer* HomeLayer::create() { return engine::createWithInit<HomeLayer>(); }

// Pairs with the addArmatureFileInfo() call in init(), so the cover's data is held only as long as
// the screen.
HomeLayer::~HomeLayer() { engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(COVER_FILE); }

bool HomeLayer::init()
{
    if (!engine::Layer::init()) return false;
    setName("HomeLayer");
    // Must come before the two cover calls below, which create armatures from this file.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(COVER_FILE);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::KEY_BACK || code == engine::KeyCode::KEY_ENTER)
            PurchaseUtil::getInstance()->exitGame();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // Each digit is a ListKind value that cmpStr() looks up; a kind whose digit is left out would
    // be neither unfolded nor folded.
    listKinds_ = "1234";
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("ui/background.png");
    background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    // The order matters: if the opening has no logo, KaiChangVideo() sets the flag itself, and
    // DaiJiVideo() then shows the idle cover at once. Otherwise only one of the two calls does
    // anything here.
    KaiChangVideo();
    DaiJiVideo();

    if (engine::ParticleSystem* bubbles = engine::ParticleSystem::create("ingame/paopaoty.plist")) {
        bubbles->setPosition(320, 0);
        addChild(bubbles);
    }
    PurchaseUtil* platform = PurchaseUtil::getInstance();
    // Along the top edge, clear of the mascot's face at the bottom and of the logo below it.
    engine::Label* id = engine::Label::createWithSystemFont("ID:" + platform->getUid(), "Arial", 18);
    id->setPosition(win.width / 2, win.height - 18);
    id->setOpacity(210);
    addChild(id, 10);

    // One platform setting drives both music and effects, and both switches are set before the map
    // music is requested.
    bool soundOn = platform->getMusciState();
    SoundManager* sound = SoundManager::getInstance();
    sound->setMusicOn(soundOn);
    sound->setEffectOn(soundOn);
    sound->playBackgroundMusic(MAP_MUSIC, true);
    return true;
}

engine::Armature* HomeLayer::makeCover(const std::string& movement, const engine::Vec2& anchor,
                                       const engine::Vec2& position)
{
    // May give none, so callers that use the result check it first. The layer owns the armature as
    // its child.
    engine::Armature* cover = engine::Armature::create("cover");
    if (!cover) return nullptr;
    cover->setAnchorPoint(anchor);
    cover->setScale(1);
    cover->setPosition(position);
    cover->getAnimation()->play(movement);
    addChild(cover);
    return cover;
}

void HomeLayer::KaiChangVideo()
{
    if (firstStartDone()) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    openingLogo_ = makeCover("kaichang_logo", engine::Vec2(0.5f, 1), engine::Vec2(win.width / 2, win.height + 120));
    engine::Armature* head = makeCover("kaichang_datou", engine::Vec2(0.5f, 0), engine::Vec2(win.width / 2, -115));
    engine::Armature* ready = makeCover("kaichang_ready", engine::Vec2(0.5f, 0.5f),
                                        engine::Vec2(win.width / 2, win.height / 2));
    // Played again with a loop count of 0, so this movement runs through once instead of following
    // the loop setting in its data.
    if (ready) ready->getAnimation()->play("kaichang_ready", -1, 0);
    // Without a logo no completion event would ever arrive, and the screen would stay without a
    // start area or buttons.
    if (!openingLogo_) {
        GameSettings::getInstance()->setBoolForKey(FIRST_START_DONE, true, false);
        return;
    }
    openingLogo_->getAnimation()->setMovementEventCallFunc(
        [this, head, ready](engine::Armature* logo, engine::MovementEventType type, const std::string&) {
            // Start and loop events also come through this callback; only the end of the movement
            // may swap the covers.
            if (type != engine::MovementEventType::COMPLETE) return;
            // The idle cover takes over the opening's places, so the opening's last poses go with the logo.
            logo->removeFromParent();
            if (head) head->removeFromParent();
            if (ready) ready->removeFromParent();
            openingLogo_ = nullptr;
            // Has to be set before DaiJiVideo(), which returns at once while the flag is unset.
            GameSettings::getInstance()->setBoolForKey(FIRST_START_DONE, true, false);
            DaiJiVideo();
        });
}

// Uses the same anchors and positions as the opening, so the change of cover does not jump. Each
// full run adds new covers, a menu and buttons, so it should get past the flag check only once per
// layer.
void HomeLayer::DaiJiVideo()
{
    if (!firstStartDone()) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    makeCover("normal_logo", engine::Vec2(0.5f, 1), engine::Vec2(win.width / 2, win.height + 120));
    makeCover("normal_head", engine::Vec2(0.5f, 0), engine::Vec2(win.width / 2, -115));
    makeCover("normal_ready", engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2, win.height / 2));
    showStartButton_xor();
    ShowIcon();
}

void HomeLayer::showStartButton_xor()
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* face = engine::Sprite::create("ui/xuanzepao.png");
    auto* menu = engine::Menu::create();
    startItem_ = engine::MenuItemLabel::create(face, [menu](engine::Ref*) {
        GameSettings::getInstance()->setBoolForKey(FIRST_START_DONE, true, false);
        // Stops a second tap from scheduling another scene switch.
        menu->setEnabled(false);
        // The switch is handed to the scheduler instead of running inside the menu item's own
        // callback. The function captures nothing, so it does not depend on this layer still being
        // there.
        EngineUtil::scheduleFunction([] { ScreenSwitch::show(MapsLayer::create(nullptr, false, false)); }, 0);
        SoundManager::getInstance()->playEffect(CLICK_SOUND, false);
    });
    startItem_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    startItem_->setPosition(win.width / 2, win.height / 2 + 20);
    // Opacity does not affect a menu item's hit test, so the picture only gives the touch area its
    // size while the cover shows through.
    startItem_->setOpacity(0);
    menu->addChild(startItem_);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 5);
}

// Registers the button by tag for getButton(); a second button with the same tag would take over
// the entry. The maps hold plain pointers, and the layer keeps the buttons alive as its children.
engine::ui::Button* HomeLayer::makeButton(int tag, const std::string& picture, float scale)
{
    engine::ui::Button* button = engine::ui::Button::create(picture);
    button->setTag(tag);
    button->setScale(scale);
    button->setCascadeOpacityEnabled(true);
    buttons_[tag] = button;
    addChild(button, 6);
    return button;
}

void HomeLayer::ShowIcon()
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // The position function receives the size after scaling. A settings picture 100 wide at scale
    // 0.7 gives w = 70, so its centre lies at x = 45 and its left edge 10 from the screen's edge.
    auto placed = [this](int tag, const std::string& picture, float scale, engine::Vec2 anchor,
                         std::function<engine::Vec2(float, float)> where) {
        engine::ui::Button* button = makeButton(tag, picture, scale);
        engine::Size size = button->getContentSize();
        button->setAnchorPoint(anchor);
        button->setPosition(where(size.width * scale, size.height * scale));
        button->setOpacity(0);
        button->runAction(fadeInLater());
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
        return button;
    };
    placed(tag_setting, "ui/zc-ma-shezhi.png", 0.7f, engine::Vec2::ANCHOR_MIDDLE,
           [](float w, float h) { return engine::Vec2(w / 2 + 10, h / 2 + 10); });
    placed(tag_exit, "ui/anniu-3.png", 0.75f, engine::Vec2::ZERO,
           [win](float w, float h) { return engine::Vec2(win.width - w / 2 - 30, win.height - h / 2 - 35); });
    placed(tag_redeem, "ui/buttonlist/duihuama.png", 1, engine::Vec2::ANCHOR_MIDDLE,
           [win](float w, float h) { return engine::Vec2(win.width - w / 2 - 5, h / 2 + 15); });
    toggle_ = placed(tag_toggle, "ui/buttonlist/set.png", 1, engine::Vec2::ANCHOR_MIDDLE,
                     [win](float w, float h) { return engine::Vec2(win.width - w / 2, h / 2 + 100); });

    struct ListButton {
        int kind, tag;
        const char* picture;
        bool shown;
    };
    PurchaseUtil* platform = PurchaseUtil::getInstance();
    const ListButton list[] = {{kind_help, tag_help, "ui/buttonlist/help.png", true},
                               {kind_kefu, tag_kefu, "ui/buttonlist/kefu.png", platform->isShowKefu()},
                               {kind_more, tag_more, "ui/buttonlist/more.png", platform->isShowMoreGame()},
                               {kind_about, tag_about, "ui/buttonlist/about.png", true}};
    for (const ListButton& entry : list) {
        // A kind the platform does not offer is never created, so getButton() returns none for it
        // and the unfolded list has no gap.
        if (!entry.shown) continue;
        engine::ui::Button* button = makeButton(entry.tag, entry.picture, 1);
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        button->setOpacity(0);
        // Placed when the list first unfolds; until then it sits off the screen.
        button->setPosition(-200, -200);
        buttonList_[entry.kind] = button;
    }
}

engine::ui::Button* HomeLayer::getButton(int tag) const
{
    auto found = buttons_.find(tag);
    return found == buttons_.end() ? nullptr : found->second;
}

// Turns the kind into its digit, so kind 2 looks for '2'. This works for single-digit kinds only.
bool HomeLayer::cmpStr(int kind) const { return listKinds_.find(static_cast<char>('0' + kind)) != std::string::npos; }

bool HomeLayer::JugeOpacity() const
{
    // The first listed button answers for the whole list, since they fold and unfold together.
    // While it is still fading out its opacity is above 0, so the list counts as shown until the
    // fade ends.
    for (const auto& [kind, button] : buttonList_)
        if (cmpStr(kind)) return button->getOpacity() != 0;
    return false;
}

void HomeLayer::ButtonRep()
{
    if (!toggle_) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Size toggle = toggle_->getContentSize();
    float x = win.width - toggle.width / 2;
    float y0 = toggle.height + 70;
    int d = 0;
    // The map runs in ascending kind, which sets the order from the bottom up. Only placed buttons
    // raise d: with a toggle 90 high y0 is 160, and the rows rest at 240, 320 and so on, even when
    // a kind is absent.
    for (const auto& [kind, button] : buttonList_) {
        if (!cmpStr(kind)) continue;
        ++d;
        button->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onListButtonTouched(sender, type);
        });
        // Ends a fade-out still running, which would otherwise work against the new fade-in.
        button->stopAllActions();
        button->setPosition(x, y0 - 8);
        button->runAction(createShowAction(0.2f, engine::Vec2(x, y0 + 80.0f * static_cast<float>(d))));
    }
}

void HomeLayer::buttonHide()
{
    for (const auto& [kind, button] : buttonList_) {
        if (!cmpStr(kind)) continue;
        // Ends an unfolding still under way, so a button fades out wherever it has got to; the
        // next ButtonRep() puts it back at the start.
        button->stopAllActions();
        button->runAction(engine::FadeOut::create(0.5f));
    }
}

void HomeLayer::onButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    switch (static_cast<engine::Node*>(sender)->getTag()) {
    case tag_setting: FrontEndLinks::openSettingDialog(0); break;
    case tag_exit: PurchaseUtil::getInstance()->exitGame(); break;
    case tag_toggle:
        SoundManager::getInstance()->playEffect(CLICK_SOUND, false);
        if (JugeOpacity()) buttonHide();
        else ButtonRep();
        break;
    case tag_redeem: FrontEndLinks::openRedeemCodeDialog(); break;
    default: break;
    }
}

void HomeLayer::onListButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    SoundManager::getInstance()->playEffect(CLICK_SOUND, false);
    // Folded buttons keep their place and their touch handler, so a tap on an invisible one must
    // open nothing.
    if (!JugeOpacity()) return;
    PurchaseUtil* platform = PurchaseUtil::getInstance();
    switch (static_cast<engine::Node*>(sender)->getTag()) {
    case tag_help: FrontEndLinks::openHelpDialog(); break;
    case tag_more: platform->moreGame(); break;
    case tag_about: FrontEndLinks::openAboutDialog(platform->isChannel_Dianxin()); break;
    case tag_kefu: platform->showKeFu(); break;
    default: break;
    }
}
