#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/LayoutDialog.h"

/// A layout dialog that sells something for diamonds. It is never closed by a touch outside, grants its goods at
/// most once, and when diamonds are short steps aside for the diamond offer and comes back when that closes.
class ShopDialog : public LayoutDialog {
public:
    /// Takes a bool: true when the goods were bought.
    using ResultCallback = std::function<void(bool bought)>;

    /// Whether this dialog has granted its goods (or been closed without them): it acts no more.
    bool isSettled() const { return settled_; }
    /// Closes without buying, once; the close button and the back key both come here.
    virtual void close() { settle(nullptr); }
    /// The back key closes like the close button, so whoever waits for the dialog hears that it was not bought.
    void backKeyPressed() override { close(); }

protected:
    explicit ShopDialog(std::string file, std::string opening = "dakai")
        : LayoutDialog(std::move(file), std::move(opening), true)
    {
    }
    bool init() override;

    /// Settles the dialog once: runs what and closes it; false (doing nothing) when it had already settled.
    bool settle(const std::function<void()>& what);
    /// Takes the price and grants the goods (then closes), once; short of diamonds opens the diamond offer
    /// instead, whose bought pack completes the purchase when completeAfterOffer is set.
    void purchase(int price, int offer, std::function<void()> grant, bool completeAfterOffer);
    /// Hides the content, opens the diamond offer of the given pack, and shows the content again when the offer
    /// closes; with a callback the bought pack completes the interrupted purchase.
    void offerDiamonds(int offer, std::function<void()> completePurchase = nullptr);
    /// A text that floats up from the dialog's middle and fades away.
    void floatingNote(const std::string& text, float size);
    /// Turns a widget forever, once round every two seconds.
    static void spinForever(engine::Node* node);
    /// The pack layouts' shared part: title and description from their text keys, the buy button's caption, the
    /// turning glow, and the close and buy buttons wired; false when one of their widgets is missing.
    bool setUpPack(const char* titleKey, const char* descKey, std::function<void()> onClose,
                   std::function<void()> onBuy);

private:
    bool settled_ = false;
};
