/*
 * Turns the common dialog into a question with two outcomes. OK runs its callback through
 * onOkTapped, while the close button and the back key share backKeyPressed; both paths end by
 * dismissing the dialog. With a tip, addTip lays a spotlight over the OK button once the caption
 * and question are in place.
 */
#include "ui/QueryDialog.h"

#include <cmath>

#include "ui/ControlFlags.h"
#include "ui/TutorialTipLayer.h"

namespace {
constexpr float kCaptionSize = 28;
constexpr float kCaptionScale = 1.5f;
constexpr float kQuestionSize = 24;
constexpr int kTipOrder = 255;
} // namespace

QueryDialog* QueryDialog::create(const std::string& message, const std::string& okCaption, Callback onOk,
                                 Callback onCancel, bool tip)
{
    auto* dialog = new QueryDialog();
    return engine::autoreleasedIfInit(dialog,
                                      dialog->init(message, okCaption, std::move(onOk), std::move(onCancel), tip));
}

bool QueryDialog::init(const std::string& message, const std::string& okCaption, Callback onOk, Callback onCancel,
                       bool tip)
{
    if (!CommonDialog::init()) return false;
    // Either callback may be empty; both are tested before they are called.
    onOk_ = std::move(onOk);
    onCancel_ = std::move(onCancel);
    onTapped(closeButton_, [this] { backKeyPressed(); });
    onTapped(okButton_, [this] { onOkTapped(); });

    engine::Size button = okButton_->getContentSize();
    auto* caption = engine::Label::createWithSystemFont(okCaption, "Arial", kCaptionSize);
    caption->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    caption->setScale(kCaptionScale);
    caption->setPosition(button.width / 2, button.height / 2);
    okButton_->addChild(caption);

    // The question wraps in the message widget's own area, so a long one in any language stays inside the panel.
    msgLabel_->setString("");
    engine::Size area = msgLabel_->getContentSize();
    auto* question = engine::Label::createWithSystemFont(message, "Arial", kQuestionSize, area,
                                                         engine::TextHAlignment::CENTER,
                                                         engine::TextVAlignment::CENTER);
    question->setPosition(area.width / 2, area.height / 2);
    msgLabel_->addChild(question);

    if (tip) addTip();
    return true;
}

void QueryDialog::addTip()
{
    // the button's place in the layout, not its momentary size: the opening animation pops it in from nothing
    engine::Rect box(okButton_->getPosition() - okButton_->getAnchorPointInPoints(), okButton_->getContentSize());
    // Applies the parent's transform, so the box is in world space before it is converted back for
    // this dialog.
    box = okButton_->getParent()->getNodeToWorldTransform().apply(box);
    engine::Vec2 centre(box.getMidX(), box.getMidY());
    // Half the height plus a margin of 20: a button 80 high gives 60.
    int radius = static_cast<int>(box.size.height * 0.5f + 20);
    tip_ = TutorialTipLayer::create(convertToNodeSpace(centre), radius, "", -1, false, 80, nullptr, false, true);
    addChild(tip_, kTipOrder);
    m_id_Control_backKey = true;
}

void QueryDialog::onOkTapped()
{
    // The spotlight goes first, so it is not left over whatever the callback opens. The callback
    // runs before the dismissal, while this dialog still exists.
    TutorialTipLayer::remove(tip_);
    if (onOk_) onOk_();
    dismiss(true);
}

void QueryDialog::backKeyPressed()
{
    if (onCancel_) onCancel_();
    dismiss(true);
}
