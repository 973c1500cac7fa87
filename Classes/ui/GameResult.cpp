/*
 * Fills in and runs the dialog after a won level. The caller creates it, which binds the widgets
 * and buttons, and then calls show with the actual result, which sets the stars and score and
 * builds a card for each rescued animal kind. The buttons leave through one guarded path that
 * closes the dialog first and opens the world map from the closed callback. The map and stage
 * numbers kept here decide which stage that map is given.
 */
#include "ui/GameResult.h"

#include "InGame/LevelData.h"
#include "engine/actions/actions.h"
#include "engine/core/core.h"
#include "services/LanguageUtil.h"
#include "state/StageManager.h"
#include "ui/ScreenLinks.h"

namespace {
constexpr int kKinds = 5;
// The position is the animal kind, in the same order as the counts in Animals, so the two must be
// changed together with kKinds.
const char* const kAnimals[kKinds] = {"ui/m_houzi.png", "ui/m_dishu.png", "ui/m_tuzi.png", "ui/m_xiong.png",
                                      "ui/m_manyu.png"};

std::string text(const char* key) { return LanguageUtil::getInstance()->getLocalizedString(key); }
} // namespace

void addEmptyText(engine::Node* node, const std::string& text)
{
    // Centred and wrapped to the node, so the longer languages stay inside it.
    engine::Size size = node->getContentSize();
    // The wrap width leaves 20 units free on each side, and a height of 0 lets the label grow with
    // its lines.
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", 30, engine::Size(size.width - 40, 0),
                                                               engine::TextHAlignment::CENTER);
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(size.width / 2, size.height / 2 + 10);
    node->addChild(label);
}

// An empty text floats nothing. The dialog is autoreleased, so the caller must show it or retain
// it to keep it.
GameResult* GameResult::create(const LevelData& levelData, const std::string& text)
{
    auto* dialog = new GameResult(levelData.missionIndex, levelData.stageIndex);
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    if (!text.empty()) dialog->floatText(text);
    return dialog;
}

// Kinds outside 0 to 4 fall back to the first picture, so the table is never read out of bounds.
const char* GameResult::animalPicture(int kind) { return kAnimals[kind >= 0 && kind < kKinds ? kind : 0]; }

bool GameResult::init()
{
    if (!LayoutDialog::init()) return false;
    setDismissOnClickOutbounds(false, true);
    const std::string root = "Image_29/";
    const char* starNames[3] = {"Panel_39/Image_43", "Panel_39/Image_40", "Panel_39/Image_44"};
    for (int i = 0; i < 3; ++i) stars_[i] = widget<engine::ui::Widget>(root + starNames[i]);
    drops_ = widget<engine::ui::Widget>(root + "Panel_43/Image_44");
    more_ = widget<engine::ui::Button>(root + "Panel_43/Image_44/Button_34");
    auto* close = widget<engine::ui::Widget>(root + "Panel_35/Button_33");
    auto* again = widget<engine::ui::Button>(root + "Panel_58/Button_59");
    auto* next = widget<engine::ui::Button>(root + "Panel_58_0/Button_59");
    auto* title = widget<engine::ui::Text>("TitleLabel");
    auto* rescued = widget<engine::ui::Text>("RescuedLabel");
    scoreText_ = widget<engine::ui::Text>("ScoreLabel");
    // One missing widget makes create return null, so the other methods can use these pointers
    // unchecked.
    if (!stars_[0] || !stars_[1] || !stars_[2] || !drops_ || !more_ || !close || !again || !next || !title ||
        !rescued || !scoreText_)
        return false;
    title->setString(text("result_title"));
    rescued->setString(text("result_rescued"));
    again->setTitleText(text("result_again"));
    next->setTitleText(text("result_next"));
    static_cast<engine::ui::Button*>(more_)->setTitleText(text("result_more"));
    for (auto* button : {again, next, static_cast<engine::ui::Button*>(more_)}) button->setTitleFontSize(30);
    onTapped(next, [this] { nextStage(); });
    onTapped(again, [this] { playAgain(); });
    onTapped(close, [this] { leave(); });
    onTapped(more_, [this] { rescueMore(); });
    // Hidden on the first two stages of map 0. This runs before show, so it relies on the numbers
    // given to the constructor.
    more_->setVisible(!(map_ == 0 && stage_ <= 1));
    return true;
}

void GameResult::floatText(const std::string& message)
{
    engine::Label* label = engine::Label::createWithSystemFont(message, "Arial", 40);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(320, 500);
    addChild(label, 10);
    // The text rises 200 units in 2 seconds, rests for 1, snaps to 0.35 of its size, then grows to
    // 0.7 while fading for 0.3 and removes itself, about 3.3 seconds in all.
    label->runAction(engine::Sequence::create(
        engine::MoveBy::create(2, engine::Vec2(0, 200)), engine::DelayTime::create(1), engine::ScaleTo::create(0, 0.35f),
        engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.7f)),
        engine::RemoveSelf::create()));
}

// Meant for one call per dialog: the cards or the empty text are added to drops_ and not cleared
// here.
void GameResult::show(int stars, int seconds, int score, const LevelData& levelData, const Animals& animals)
{
    starCount_ = stars;
    seconds_ = seconds;
    score_ = score;
    map_ = levelData.missionIndex;
    stage_ = levelData.stageIndex;
    // With 2 stars, the first two images show and the third is hidden.
    for (int i = 0; i < 3; ++i) stars_[i]->setVisible(i < stars);
    scoreText_->setString(LanguageUtil::getInstance()->getLocalizedString("result_score") + std::to_string(score));
    int total = 0;
    for (int count : animals) total += count;
    if (total < 1) {
        addEmptyText(drops_, text("noProps"));
    } else {
        float x = 10;
        float middle = drops_->getContentSize().height / 2;
        for (int kind = 0; kind < kKinds; ++kind) {
            if (animals[kind] <= 0) continue;
            engine::ui::Widget* card = createDropCard(kind, animals[kind]);
            card->setAnchorPoint(engine::Vec2(0, 0.5f));
            card->setPosition(x, middle);
            drops_->addChild(card);
            // Each step is half the card's width plus 30, so after a card 100 wide at x 10 the
            // next one starts at 90. Kinds with no animals take no room.
            x += card->getContentSize().width / 2 + 30;
        }
    }
    DialogLayer::show(false);
}

engine::ui::Widget* GameResult::createDropCard(int kind, int count)
{
    auto* card = engine::ui::Layout::create();
    auto* picture = engine::ui::ImageView::create(animalPicture(kind));
    picture->setScale(0.6f);
    // Read after scaling, so the box has the shrunken size: a 100 by 100 picture gives a 60 by 60
    // card.
    engine::Rect box = picture->getBoundingBox();
    card->setContentSize(box.size);
    picture->setPosition(box.size.width / 2, box.size.height / 2);
    card->addChild(picture);
    engine::Label* number = engine::Label::createWithBMFont("fonts/num_5.fnt", "*" + std::to_string(count));
    number->setAnchorPoint(engine::Vec2(1, 0));
    number->setPosition(box.size.width, 0);
    card->addChild(number, 1);
    return card;
}

// The first exit wins and later taps do nothing. The callback is registered before dismiss, so it
// is in place by the time the dialog closes.
void GameResult::leaveThen(std::function<void()> afterClosed)
{
    if (leaving_) return;
    leaving_ = true;
    onDimissed(std::move(afterClosed));
    dismiss(true);
}

void GameResult::nextStage()
{
    // Copied into locals so the callback carries its own numbers and doesn't reach into the dialog
    // after it has closed.
    int map = map_, stage = stage_;
    leaveThen([map, stage] {
        ScreenLinks::showWorldMap(StageManager::getInstance()->getNextStageDataById(map, stage));
    });
}

void GameResult::playAgain()
{
    int map = map_, stage = stage_;
    leaveThen([map, stage] {
        ScreenLinks::showWorldMap(StageManager::getInstance()->GetCurrentStageDataById(map, stage));
    });
}

void GameResult::leave()
{
    leaveThen([] { ScreenLinks::showWorldMap(nullptr); });
}

void GameResult::rescueMore()
{
    leaveThen([] { ScreenLinks::showWorldMapWithPets(); });
}

void GameResult::backKeyPressed()
{
    // Shares the guard with leaveThen, but asks for the map right after dismiss instead of from
    // the closed callback.
    if (leaving_) return;
    leaving_ = true;
    dismiss(true);
    ScreenLinks::showWorldMap(nullptr);
}
